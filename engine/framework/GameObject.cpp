#include "engine/framework/GameObject.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/StateObjects.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // A view still in a layer goes with the layer's trash; an owned one dies here.
  if (!ownedView_ && view_ && view_->parent()) view_->parent()->removeChild(view_);
}

bool GameObject::setProperty(std::string_view name, const ParamValue& v) {
  if (name == "name") {
    name_ = v.text();
    return true;
  }
  if (name == "x") {
    setX(static_cast<float>(v.number(x())));
    return true;
  }
  if (name == "y") {
    setY(static_cast<float>(v.number(y())));
    return true;
  }
  if (name == "group") {
    setGroup(static_cast<int>(v.number(group_)));
    return true;
  }
  return false;
}

void GameObject::setX(float v) {
  x_ = v;
  if (view_) view_->x = v;
}

void GameObject::setY(float v) {
  y_ = v;
  if (view_) view_->y = v;
}

void GameObject::setGroup(int g) {
  g = std::clamp(g, 0, kDisplayGroups - 1);
  if (g == group_) return;
  group_ = g;
  if (state_) state_->moveViewToGroup(*this);
}

void GameObject::setView(std::unique_ptr<DisplayObject> v) {
  if (view_) {
    if (ownedView_) {
      ownedView_.reset();
    } else if (view_->parent()) {
      view_->parent()->removeChild(view_);
    }
    view_ = nullptr;
  }
  if (!v) return;
  view_ = v.get();
  view_->x = x();
  view_->y = y();
  if (state_)
    state_->placeView(*this, std::move(v));
  else
    ownedView_ = std::move(v);
}

}  // namespace engine
