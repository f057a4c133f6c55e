#pragma once
// Pools: objects of one class that come and go during play without being made or destroyed.
//
// A pool owns its objects; each is free or in use. It is made with a default record (its
// `name` is the pool's name, so every object carries it), a pre-made count and handlers.
// Hand-out (get): takes the free object returned longest ago (pre-made ones in creation order)
// or makes one when none is free, sets the default record's and then the given record's named
// properties, calls the object's onHandOut (physics objects switch their body on unless they
// ask to keep it off), puts it on the state, runs its initialize with the record, then the
// recycle handler.
// Return: an object whose kill flag is set goes back at the pool's next update (the state
// runs it in frame step 3, only while playing): the dispose handler runs, the object leaves the
// state, onReturn runs, and its lifetime is renewed, so its generation moves on and whatever
// was tied to the old use dies. disposeAll() returns every object in use at once.
//
// Pre-made objects are made by premake(n), after the handlers are set (the create handler runs
// for every object made). Handlers get the object as its own class. Generic over the class: physics
// objects need nothing more than the onHandOut/onReturn hooks of GameObject.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/GameObject.h"
#include "engine/framework/Params.h"

namespace engine {

class StateObjects;

class PoolBase {
 public:
  virtual ~PoolBase();
  PoolBase(const PoolBase&) = delete;
  PoolBase& operator=(const PoolBase&) = delete;

  const std::string& name() const { return name_; }
  // Makes `n` more free objects.
  void premake(size_t n);
  // The hand-out described above.
  GameObject* getObject(const Params& params = {});
  // Takes back the killed objects in use (the state calls this while playing).
  void updatePool();
  // Sets the kill flag of every object in use.
  void killAll();
  // Returns every object in use at once.
  void disposeAll();

  // Objects in use, in hand-out order.
  const std::vector<GameObject*>& inUse() const { return inUse_; }
  size_t inUseCount() const { return inUse_.size(); }
  size_t freeCount() const { return free_.size(); }
  size_t size() const { return all_.size(); }
  // The most objects in use at once since the pool was made (read-only: soak runs report it).
  size_t peakInUse() const { return peakInUse_; }
  bool isInUse(const GameObject* o) const;

 protected:
  PoolBase(StateObjects& state, Params defaults);
  virtual std::unique_ptr<GameObject> make() = 0;
  virtual void created(GameObject&) {}
  virtual void recycled(GameObject&, const Params&) {}
  virtual void disposed(GameObject&) {}

 private:
  friend class StateObjects;
  void giveBack(GameObject* o);  // dispose handler, off the state, renewed; free again
  void applyParams(GameObject& o, const Params& p) const;

  StateObjects& state_;
  Params defaults_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> all_;
  std::deque<GameObject*> free_;
  std::vector<GameObject*> inUse_;
  size_t peakInUse_ = 0;
};

template <class T>
class Pool : public PoolBase {
 public:
  using Make = std::function<std::unique_ptr<T>()>;
  using Handler = std::function<void(T&)>;
  using RecycleHandler = std::function<void(T&, const Params&)>;

  // `defaults` should carry the pool's "name". `make` builds one object (default: T()). Set
  // the handlers, then premake() the starting count.
  Pool(StateObjects& state, Params defaults, Make make = {})
      : PoolBase(state, std::move(defaults)), make_(std::move(make)) {}

  Handler onCreate;
  RecycleHandler onRecycle;
  Handler onDispose;

  T* get(const Params& params = {}) { return static_cast<T*>(getObject(params)); }
  // Visits the objects in use, in hand-out order (on a snapshot: the visitor may kill or get).
  void forEachInUse(const std::function<void(T&)>& fn) const {
    std::vector<GameObject*> snap = inUse();
    for (GameObject* o : snap)
      if (isInUse(o)) fn(static_cast<T&>(*o));
  }

 protected:
  std::unique_ptr<GameObject> make() override {
    if (make_) return make_();
    if constexpr (std::is_default_constructible_v<T>) return std::make_unique<T>();
    return nullptr;
  }
  void created(GameObject& o) override {
    if (onCreate) onCreate(static_cast<T&>(o));
  }
  void recycled(GameObject& o, const Params& p) override {
    if (onRecycle) onRecycle(static_cast<T&>(o), p);
  }
  void disposed(GameObject& o) override {
    if (onDispose) onDispose(static_cast<T&>(o));
  }

 private:
  Make make_;
};

}  // namespace engine
