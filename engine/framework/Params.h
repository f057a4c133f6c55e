#pragma once
// Params: the small parameter record a pool hand-out (or a game object's set-up) carries: named
// values (see Value.h), each a number, a flag, a text or a shared record, in insertion order.
//
//   Params{{"x", 85}, {"y", 325}, {"getCollectedImmediately", true}}
//   Params{}.set("itemObject", ParamValue::record(item))
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

// A value of a parameter record (see Value.h).
using ParamValue = Value;

class Params {
 public:
  using Entry = std::pair<std::string, ParamValue>;

  Params() = default;
  Params(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
  }

  // Sets (or replaces, keeping its place) a value.
  Params& set(std::string_view name, ParamValue v) {
    for (auto& e : entries_)
      if (e.first == name) {
        e.second = std::move(v);
        return *this;
      }
    entries_.emplace_back(std::string(name), std::move(v));
    return *this;
  }
  // Every value of `other` set over these.
  Params& merge(const Params& other) {
    for (const auto& e : other.entries_) set(e.first, e.second);
    return *this;
  }

  const ParamValue* find(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.first == name) return &e.second;
    return nullptr;
  }
  bool has(std::string_view name) const { return find(name) != nullptr; }
  double number(std::string_view name, double fallback = 0) const {
    const ParamValue* v = find(name);
    return v ? v->number(fallback) : fallback;
  }
  bool flag(std::string_view name, bool fallback = false) const {
    const ParamValue* v = find(name);
    return v ? v->flag(fallback) : fallback;
  }
  std::string text(std::string_view name, std::string_view fallback = {}) const {
    const ParamValue* v = find(name);
    return v && v->isText() ? v->text() : std::string(fallback);
  }
  template <class T>
  std::shared_ptr<T> record(std::string_view name) const {
    const ParamValue* v = find(name);
    return v ? v->record<T>() : nullptr;
  }
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
