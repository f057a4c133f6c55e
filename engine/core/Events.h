#pragma once
// Events: the dispatcher every state is, and the notifiers (callback lists).
//
// EventDispatcher promises: sending is synchronous; hearers run in registration order; an
// event sent from inside a hearer is delivered completely before the outer one goes on; a
// hearer removed during a dispatch is not called afterwards, one added during a dispatch first
// hears the next event. A handler is identified by its owner and its member function, so a
// duplicate registration is ignored and remove/has work by (owner, function). A hearer whose
// owner derives from engine::Object is dropped once that object is gone.
//
// An event carries one datum (EventData): nothing, a number, a text, a small record (the same
// shared object for every hearer) or a pointer to the actor concerned.
#include <cassert>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Value.h"

namespace engine {

// The datum of an event (see Value.h).
using EventData = Value;

class EventDispatcher;

struct Event {
  std::string type;
  EventData data;
  EventDispatcher* target = nullptr;
};

// Identity of a handler: its owner and the bytes and type of its member function.
struct ListenerKey {
  const void* owner = nullptr;
  std::type_index fnType = std::type_index(typeid(void));
  unsigned char fn[32] = {};
  size_t fnSize = 0;

  template <class C, class M>
  static ListenerKey of(const C* owner, M fn) {
    static_assert(sizeof(M) <= sizeof(ListenerKey::fn), "member function pointer too large");
    ListenerKey k;
    k.owner = owner;
    k.fnType = std::type_index(typeid(M));
    std::memcpy(k.fn, &fn, sizeof(M));
    k.fnSize = sizeof(M);
    return k;
  }
  // A key for a plain callback: its owner and a caller-chosen tag.
  static ListenerKey tagged(const void* owner, const char* tag) {
    ListenerKey k;
    k.owner = owner;
    k.fnType = std::type_index(typeid(const char*));
    std::memcpy(k.fn, &tag, sizeof(tag));
    k.fnSize = sizeof(tag);
    return k;
  }
  bool operator==(const ListenerKey& o) const {
    return owner == o.owner && fnType == o.fnType && fnSize == o.fnSize &&
           std::memcmp(fn, o.fn, fnSize) == 0;
  }
};

template <class C>
LifeWatch watchOf(const C* owner) {
  if constexpr (std::is_base_of_v<Object, C>) {
    return owner ? owner->lifetime().watch() : LifeWatch{};
  } else {
    return LifeWatch{};
  }
}

class EventDispatcher {
 public:
  using Handler = std::function<void(const Event&)>;

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher() = default;

  template <class C>
  void addEventListener(std::string_view type, C* owner, void (C::*fn)(const Event&)) {
    addListener(
        type, ListenerKey::of(owner, fn), [owner, fn](const Event& e) { (owner->*fn)(e); },
        watchOf(owner));
  }
  template <class C>
  void addEventListener(std::string_view type, C* owner, void (C::*fn)()) {
    addListener(
        type, ListenerKey::of(owner, fn), [owner, fn](const Event&) { (owner->*fn)(); },
        watchOf(owner));
  }
  template <class C, class M>
  void removeEventListener(std::string_view type, C* owner, M fn) {
    removeListener(type, ListenerKey::of(owner, fn));
  }
  template <class C, class M>
  bool hasEventListener(std::string_view type, C* owner, M fn) const {
    return hasListener(type, ListenerKey::of(owner, fn));
  }
  bool hasEventListener(std::string_view type) const;

  // The general forms: a handler under an explicit key, tied to `owner`'s life when given.
  void addListener(std::string_view type, const ListenerKey& key, Handler fn, LifeWatch owner = {});
  void removeListener(std::string_view type, const ListenerKey& key);
  bool hasListener(std::string_view type, const ListenerKey& key) const;
  // Removes every handler of `owner`, for all events.
  void removeListenersOf(const void* owner);

  void removeAllListeners();
  void removeAllListeners(std::string_view type);

  void dispatchEvent(std::string_view type, EventData data = {});
  // Hearer count of one event (live hearers only).
  size_t listenerCount(std::string_view type) const;

  // Sees every event dispatched on this dispatcher, before its hearers and also when it has
  // none (the event trace). One observer at a time; an empty function removes it.
  using DispatchObserver = std::function<void(std::string_view type, const EventData& data)>;
  void setDispatchObserver(DispatchObserver fn) { observer_ = std::move(fn); }

 private:
  struct Entry {
    ListenerKey key;
    Handler fn;
    LifeWatch owner;
    bool removed = false;
  };
  using List = std::vector<std::shared_ptr<Entry>>;
  std::map<std::string, List, std::less<>> listeners_;
  DispatchObserver observer_;
};

// A one-to-many callback list fired with at most one datum. Connections are identified by a
// number, or by their owner for disconnectAll(owner); a connection tied to a dead owner is
// dropped. Firing works on a snapshot, like the dispatcher.
template <class... Args>
class Notifier {
  static_assert(sizeof...(Args) <= 1, "a notifier carries at most one datum");

 public:
  using Fn = std::function<void(const Args&...)>;
  using Id = uint64_t;

  Id connect(Fn fn, const void* owner = nullptr, LifeWatch watch = {}) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->fn = std::move(fn);
    e->owner = owner;
    e->watch = watch;
    entries_.push_back(e);
    return e->id;
  }
  template <class C>
  Id connect(C* owner, void (C::*fn)(Args...)) {
    return connect([owner, fn](const Args&... a) { (owner->*fn)(a...); }, owner, watchOf(owner));
  }
  void disconnect(Id id) {
    for (auto& e : entries_)
      if (e->id == id) e->removed = true;
    prune();
  }
  void disconnectAll(const void* owner) {
    for (auto& e : entries_)
      if (e->owner == owner) e->removed = true;
    prune();
  }
  void disconnectAll() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  size_t size() const {
    size_t n = 0;
    for (auto& e : entries_) n += (!e->removed && e->watch.alive()) ? 1 : 0;
    return n;
  }
  void fire(const Args&... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e->removed && e->watch.alive()) e->fn(args...);
    prune();
  }

 private:
  struct Entry {
    Id id;
    Fn fn;
    const void* owner;
    LifeWatch watch;
    bool removed = false;
  };
  void prune() {
    std::erase_if(entries_,
                  [](const std::shared_ptr<Entry>& e) { return e->removed || !e->watch.alive(); });
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  Id nextId_ = 1;
};

}  // namespace engine
