#pragma once
// Value: the one small datum the engine passes around: the datum of an event (EventData) and a
// value of a parameter record (ParamValue). It is nothing, a number, a flag, a text, a shared
// record of any type (the same object for every reader) or a pointer to an actor.
//
// Reads never fail: a number read of a text answers the fallback, a record read of the wrong
// type answers null. A flag reads as the number 0 or 1 and a number as the flag "not 0".
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>

#include "engine/core/Lifetime.h"

namespace engine {

class Value {
 public:
  Value() = default;
  Value(double n) : v_(n) {}
  Value(int n) : v_(static_cast<double>(n)) {}
  Value(bool b) : v_(b) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(const char* s) : v_(std::string(s)) {}

  // A shared record; readers get the same object back as a T (const is dropped).
  template <class T>
  static Value record(std::shared_ptr<T> r) {
    using U = std::remove_const_t<T>;
    Value d;
    d.v_ = Record{std::static_pointer_cast<void>(std::const_pointer_cast<U>(r)),
                  std::type_index(typeid(U))};
    return d;
  }
  // The actor concerned (observed: it must outlive the readers of this value).
  static Value actor(Object* o) {
    Value d;
    d.v_ = o;
    return d;
  }

  bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isFlag() const { return std::holds_alternative<bool>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isRecord() const { return std::holds_alternative<Record>(v_); }
  bool isActor() const { return std::holds_alternative<Object*>(v_); }

  // The number (a flag counts as 0 or 1), else `fallback`.
  double number(double fallback = 0) const {
    if (isNumber()) return std::get<double>(v_);
    if (isFlag()) return std::get<bool>(v_) ? 1.0 : 0.0;
    return fallback;
  }
  // The flag (a number counts as true when not 0), else `fallback`.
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
  // The actor when it is a T, else null.
  template <class T>
  T* actor() const {
    return isActor() ? dynamic_cast<T*>(std::get<Object*>(v_)) : nullptr;
  }
  Object* actorObject() const { return isActor() ? std::get<Object*>(v_) : nullptr; }

 private:
  struct Record {
    std::shared_ptr<void> ptr;
    std::type_index type;
  };
  std::variant<std::monostate, double, bool, std::string, Record, Object*> v_;
};

}  // namespace engine
