#pragma once
// SpriteObject: a scene object of the play state with a plain view and no body (the framework's
// sprite object). Its view carries the object's name, so the tree dump lists the object by it;
// the object's x and y place the view's origin, its group picks the display layer.
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/GameObject.h"

class SpriteObject : public engine::GameObject {
 public:
  // `view` null: an empty sprite.
  SpriteObject(std::string name, int group, std::unique_ptr<engine::DisplayObject> view = {},
               bool touchable = true)
      : engine::GameObject(name) {
    if (!view) view = std::make_unique<engine::Sprite>();
    view->name = std::move(name);
    view->touchable = touchable;
    setGroup(group);
    setView(std::move(view));
  }
};
