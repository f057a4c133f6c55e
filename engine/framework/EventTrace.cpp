/*
 * Turns state changes and the current state's events into JSON objects, which write() gives to the
 * listener and then, as text lines, to the sink. stateBecameCurrent() puts an observer on the
 * state that feeds its events to write(), and stateReplaced() takes it off.
 */
#include "engine/framework/EventTrace.h"

#include "engine/display/DisplayObject.h"
#include "engine/framework/GameObject.h"
#include "engine/framework/State.h"

namespace engine {

EventTrace::EventTrace() = default;
EventTrace::~EventTrace() = default;

nlohmann::json EventTrace::describeActor(const Object* o) {
  nlohmann::json j = nlohmann::json::object();
  if (auto* g = dynamic_cast<const GameObject*>(o)) {
    j["actor"] = g->name();
    j["x"] = g->x();
    j["y"] = g->y();
  } else if (auto* d = dynamic_cast<const DisplayObject*>(o)) {
    j["actor"] = d->name;
    j["x"] = d->x;
    j["y"] = d->y;
  } else {
    j["actor"] = nullptr;
  }
  return j;
}

nlohmann::json EventTrace::describe(const EventData& d) const {
  if (d.isNumber()) return d.number();
  if (d.isFlag()) return d.flag();
  if (d.isText()) return d.text();
  if (d.isActor()) return describeActor(d.actorObject());
  if (d.isRecord()) {
    // Describers are tried in the order they were registered and the first that recognises the
    // record wins, so a second one for the same type is not reached.
    for (const auto& fn : describers_)
      if (auto j = fn(d)) return *j;
    return nlohmann::json{{"record", "?"}};
  }
  return nullptr;
}

void EventTrace::setSink(std::unique_ptr<std::ostream> sink) {
  sink_ = std::move(sink);
}

void EventTrace::write(const nlohmann::json& line) {
  if (listener_) listener_(line);
  if (!sink_) return;
  *sink_ << line.dump() << '\n';
  // Flushed per line, so that lines already written survive if the process dies.
  sink_->flush();
}

void EventTrace::stateBecameCurrent(State& state) {
  // Checked only at the switch: a sink set later records nothing until another state becomes
  // current.
  if (!active()) return;
  write({{"frame", frame_}, {"state", state.typeName()}});
  state.setDispatchObserver([this](std::string_view type, const EventData& d) {
    write({{"frame", frame_}, {"event", std::string(type)}, {"datum", describe(d)}});
  });
}

void EventTrace::stateReplaced(State& state) {
  state.setDispatchObserver({});
}

}  // namespace engine
