#pragma once
// EventTrace: a record of the game's events for scenario tests. While it has a sink (the host's
// --trace FILE), every event dispatched on the current state is written as one JSON line, and
// so is every change of the current state:
//   {"frame":F,"state":"TypeName"}                     a state became current
//   {"frame":F,"event":"name","datum":D}               an event on the current state
// F is the host's frame (set by the host before each frame). D is null, a number, a text, an
// actor {"actor":name,"x":x,"y":y} (a game object or display object; other actors give their
// name only when they have one), or a record: the fields that the record's describer writes
// (records without a describer are {"record":"?"}). The game registers a describer per record
// type it sends. The trace carries names and figures of the game, never a secret.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Events.h"

namespace engine {

class State;

class EventTrace {
 public:
  EventTrace();
  ~EventTrace();

  // How a record of type T is written: `fn` fills the JSON object with its fields.
  template <class T>
  void describeRecord(std::function<void(const T&, nlohmann::json&)> fn) {
    describers_.push_back([fn](const EventData& d) -> std::optional<nlohmann::json> {
      auto r = d.record<T>();
      if (!r) return std::nullopt;
      nlohmann::json j = nlohmann::json::object();
      fn(*r, j);
      return j;
    });
  }
  // A datum as written in a line.
  nlohmann::json describe(const EventData& d) const;
  // An actor as written: its object name and position.
  static nlohmann::json describeActor(const Object* o);

  // Where the lines go (null: nowhere, the trace is off).
  void setSink(std::unique_ptr<std::ostream> sink);
  // Who hears each line as it is written (empty: nobody).
  using Listener = std::function<void(const nlohmann::json& line)>;
  void setListener(Listener listener) { listener_ = std::move(listener); }
  bool active() const { return sink_ != nullptr || listener_ != nullptr; }
  void setFrame(uint64_t frame) { frame_ = frame; }

  // Called by the engine: `state` became current (it then observes its events).
  void stateBecameCurrent(State& state);
  void stateReplaced(State& state);

 private:
  void write(const nlohmann::json& line);
  std::vector<std::function<std::optional<nlohmann::json>(const EventData&)>> describers_;
  std::unique_ptr<std::ostream> sink_;
  Listener listener_;
  uint64_t frame_ = 0;
};

}  // namespace engine
