/*
 * Keeps a scene object's position and group in step with the display object that shows it. view_
 * points at the view wherever it lives, while ownedView_ holds it only when no parent does.
 * Ownership passes to the scene in setView() and comes back through takeBack().
 */
#include "engine/framework/GameObject.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/StateObjects.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // An owned view dies with the object; one in a layer goes to the layer's trash.
  if (DisplayObject* v = liveView()) {
    // Cleared first, or removeChild() would hand the view back to an object that is being
    // destroyed.
    v->setKeeper(nullptr);
    if (!ownedView_ && v->parent()) v->parent()->removeChild(v);
  }
}

DisplayObject* GameObject::liveView() {
  if (view_ && !viewWatch_.alive()) {
    view_ = nullptr;
    viewWatch_ = {};
  }
  return view_;
}

void GameObject::takeBack(std::unique_ptr<DisplayObject> v) {
  if (v.get() != view_) return;  // not ours (cannot happen: only our view names us)
  ownedView_ = std::move(v);
}

bool GameObject::setProperty(std::string_view name, const ParamValue& v) {
  if (name == "name") {
    name_ = v.text();
    return true;
  }
  if (name == "x") {
    // Goes through the virtual setter, so a derived class's own setX() also handles record values.
    setX(v.number(x()));
    return true;
  }
  if (name == "y") {
    setY(v.number(y()));
    return true;
  }
  if (name == "group") {
    setGroup(static_cast<int>(v.number(group_)));
    return true;
  }
  return false;
}

void GameObject::setX(double v) {
  x_ = v;
  if (DisplayObject* view = liveView()) view->x = static_cast<float>(v);
}

void GameObject::setY(double v) {
  y_ = v;
  if (DisplayObject* view = liveView()) view->y = static_cast<float>(v);
}

void GameObject::setGroup(int g) {
  // Clamping comes before the comparison: 12 becomes 9, so an object already in group 9 is not
  // moved.
  g = std::clamp(g, 0, kDisplayGroups - 1);
  if (g == group_) return;
  group_ = g;
  if (state_) state_->moveViewToGroup(*this);
}

void GameObject::setView(std::unique_ptr<DisplayObject> v) {
  if (DisplayObject* old = liveView()) {
    old->setKeeper(nullptr);
    if (ownedView_)
      ownedView_.reset();
    else if (old->parent())
      old->parent()->removeChild(old);
  }
  ownedView_.reset();
  view_ = nullptr;
  viewWatch_ = {};
  if (!v) return;
  view_ = v.get();
  viewWatch_ = view_->lifetime().watch();
  // The keeper and position are set before the view is placed, so it enters its layer at the right
  // spot.
  view_->setKeeper(this);
  view_->x = static_cast<float>(x());
  view_->y = static_cast<float>(y());
  if (state_)
    state_->placeView(*this, std::move(v));
  else
    ownedView_ = std::move(v);
}

}  // namespace engine
