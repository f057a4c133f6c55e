#pragma once
// GameObject: a named object of a state's scene with a per-frame update and a kill flag.
//
// Positions are doubles: what is set is read back exactly (the views' floats only show them).
//
// Owns its view (a display object) while it is off the state; on the state the view lives in
// the display layer of the object's group (0 rearmost to 9; within a group later objects draw
// over earlier ones) and comes back to the object when it leaves. The object is the view's
// keeper: a view that someone removes from its parent comes back to the object, whole, and
// view() answers null once the view was destroyed some other way (its parent destroyed), so
// the object never holds a dangling view. Setting x or y moves the view too. Derived classes
// add named properties by overriding setProperty (the pools set a hand-out record's values
// through it) and may override initialize, update and the pool hooks.
//
// A pooled object's lifetime() is renewed each time it goes back to its pool, so timers,
// tweens, listeners and commands tied to one use die with it; generation() counts the uses.
// Display tweens of the view (and of anything below it) are tied to the use as well.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Lifetime.h"
#include "engine/display/DisplayKeeper.h"
#include "engine/framework/Params.h"

namespace engine {

class DisplayObject;
class StateObjects;
class PoolBase;

constexpr int kDisplayGroups = 10;

class GameObject : public Object, private DisplayKeeper {
 public:
  explicit GameObject(std::string name = {});
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // Set-up with the record: when the object joins a state, and for a pooled object at every
  // hand-out (after its named properties were set).
  virtual void initialize(const Params& params) {}
  // Once a frame while the engine plays and updateCallEnabled is set; timeDelta in seconds.
  virtual void update(double timeDelta) {}
  // Sets a named property from a record value. The base knows "name", "x", "y" and "group";
  // answers false for a name it does not know.
  virtual bool setProperty(std::string_view name, const ParamValue& v);

  virtual double x() const { return x_; }
  virtual double y() const { return y_; }
  virtual void setX(double v);
  virtual void setY(double v);

  // Pool hooks: at a hand-out before the object joins the state (physics objects switch their
  // body on here), and at its return after the pool's dispose handler.
  virtual void onHandOut() {}
  virtual void onReturn() {}

  // Set by the object (or anyone) when it is done: a pooled object goes back to its pool at the
  // pool's next update, any other object leaves the state and is destroyed.
  bool kill = false;
  bool updateCallEnabled = true;

  int group() const { return group_; }
  // 0 to 9 (clamped); moves the view to that layer when on a state.
  void setGroup(int g);

  // The view, or null (none given, or destroyed with a parent it was moved to).
  DisplayObject* view() const { return viewWatch_.alive() ? view_ : nullptr; }
  // Gives the object its view (replacing any earlier one, which is destroyed).
  void setView(std::unique_ptr<DisplayObject> v);

  // The scene the object is on, or null.
  StateObjects* state() const { return state_; }
  bool onState() const { return state_ != nullptr; }
  // The pool the object belongs to, or null.
  PoolBase* pool() const { return pool_; }
  // The current use of a pooled object (0 before its first return).
  uint32_t generation() const { return lifetime().generation(); }

 private:
  friend class StateObjects;
  friend class PoolBase;
  void takeBack(std::unique_ptr<DisplayObject> v) override;
  LifeWatch useWatch() const override { return lifetime().watch(); }
  // The view while it lives (null otherwise, and then forgotten).
  DisplayObject* liveView();

  std::string name_;
  double x_ = 0, y_ = 0;
  int group_ = 0;
  std::unique_ptr<DisplayObject> ownedView_;  // set while no parent holds the view
  DisplayObject* view_ = nullptr;
  LifeWatch viewWatch_;
  StateObjects* state_ = nullptr;
  PoolBase* pool_ = nullptr;
  uint64_t joinSeq_ = 0;  // when it last joined a state (objects joining mid-update wait)
};

}  // namespace engine
