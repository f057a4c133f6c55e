#pragma once
// Params: the small parameter record a pool hand-out (or a game object's set-up) carries: named
// values, each a number, a flag, a text or a shared record, in insertion order.
//
//   Params{{"x", 85}, {"y", 325}, {"getCollectedImmediately", true}}
//   Params{}.set("itemObject", ParamValue::record(item))
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class ParamValue {
 public:
  ParamValue() = default;
  ParamValue(double n) : v_(n) {}
  ParamValue(int n) : v_(static_cast<double>(n)) {}
  ParamValue(bool b) : v_(b) {}
  ParamValue(const char* s) : v_(std::string(s)) {}
  ParamValue(std::string s) : v_(std::move(s)) {}

  template <class T>
  static ParamValue record(std::shared_ptr<T> r) {
    ParamValue p;
    using U = std::remove_const_t<T>;
    p.v_ = Record{std::static_pointer_cast<void>(std::const_pointer_cast<U>(r)),
                  std::type_index(typeid(U))};
    return p;
  }

  bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isFlag() const { return std::holds_alternative<bool>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isRecord() const { return std::holds_alternative<Record>(v_); }

  // A number (a flag counts as 0 or 1), else `fallback`.
  double number(double fallback = 0) const {
    if (isNumber()) return std::get<double>(v_);
    if (isFlag()) return std::get<bool>(v_) ? 1.0 : 0.0;
    return fallback;
  }
  // A flag (a number counts as true when not 0), else `fallback`.
  bool flag(bool fallback = false) const {
    if (isFlag()) return std::get<bool>(v_);
    if (isNumber()) return std::get<double>(v_) != 0;
    return fallback;
  }
  // The text, else empty.
  const std::string& text() const {
    static const std::string empty;
    return isText() ? std::get<std::string>(v_) : empty;
  }
  // The record when it is a T, else null.
  template <class T>
  std::shared_ptr<T> record() const {
    if (!isRecord()) return nullptr;
    const Record& r = std::get<Record>(v_);
    if (r.type != std::type_index(typeid(std::remove_const_t<T>))) return nullptr;
    return std::static_pointer_cast<T>(r.ptr);
  }

 private:
  struct Record {
    std::shared_ptr<void> ptr;
    std::type_index type;
  };
  std::variant<std::monostate, double, bool, std::string, Record> v_;
};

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
