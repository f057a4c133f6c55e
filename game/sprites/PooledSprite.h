#pragma once
// PooledSprite: what the level's sprite pools hand out (trail dots, pop-ups, one-shot effects):
// a scene object without a body whose view's name follows the object's (the pool's) name. A
// hand-out sets the record's named properties ("x", "y" and the object's own through
// takeProperty), then the pool's recycle handler calls onRecycle; the dispose handler, where the
// level gives one, calls onDispose. Each one-shot plays at its point and leaves play by itself.
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/GameObject.h"

class PooledSprite : public engine::GameObject {
 public:
  explicit PooledSprite(int group) {
    setGroup(group);
    auto view = std::make_unique<engine::Sprite>();
    view->touchable = false;
    view_ = view.get();
    setView(std::move(view));
  }

  bool setProperty(std::string_view name, const engine::ParamValue& v) override {
    if (takeProperty(name, v)) return true;
    const bool known = engine::GameObject::setProperty(name, v);
    if (name == "name") view_->name = this->name();
    return known;
  }

  virtual void onRecycle() {}
  virtual void onDispose() {}

 protected:
  virtual bool takeProperty(std::string_view name, const engine::ParamValue& v) { return false; }
  engine::Sprite* view_ = nullptr;
};
