#pragma once
// Pooled<Base>: what the level's pools hand out, over a scene object `Base`: the object's view,
// an untouchable Sprite made with it, whose name follows the object's (the pool's) name, so the
// tree dump lists each one by it. A hand-out sets the record's named properties ("x", "y", "name"
// and what `Base` knows; an object adds its own through takeProperty), then the pool's recycle
// handler calls onRecycle; the dispose handler, where the level gives one, calls onDispose.
//
// PooledSprite: what the level's sprite pools hand out (trail dots, pop-ups, one-shot effects): a
// pooled scene object without a body. Each one-shot plays at its point and leaves play by itself.
// The physics pools hand out PooledActor (game/elements/PooledActor.h).
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/GameObject.h"

template <class Base>
class Pooled : public Base {
 public:
  bool setProperty(std::string_view name, const engine::ParamValue& v) override {
    if (takeProperty(name, v)) return true;
    const bool known = Base::setProperty(name, v);
    if (name == "name") view_->name = this->name();
    return known;
  }

  // Starts the object from the properties the pool has just set.
  virtual void onRecycle() {}
  // Resets the object for its next use.
  virtual void onDispose() {}

 protected:
  explicit Pooled(int group) {
    this->setGroup(group);
    auto view = std::make_unique<engine::Sprite>();
    view->touchable = false;
    view_ = view.get();
    this->setView(std::move(view));
  }

  // An object's own named properties; false for a name it does not know.
  virtual bool takeProperty(std::string_view name, const engine::ParamValue& v) { return false; }

  engine::Sprite* view_ = nullptr;
};

class PooledSprite : public Pooled<engine::GameObject> {
 public:
  explicit PooledSprite(int group) : Pooled(group) {}
};
