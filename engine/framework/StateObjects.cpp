/*
 * Runs a scene by keeping one joining-order list of the objects on it, whether a pool or the scene
 * itself owns them. attach and detach are the only ways on and off that list, and they carry each
 * object's view into its layer and back. Directly owned objects that leave wait in a graveyard
 * until the next update, so pointers held by running code stay valid meanwhile.
 */
#include "engine/framework/StateObjects.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Pool.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorldObject.h"
#include "engine/skeleton/Armature.h"

namespace engine {

StateObjects::StateObjects(DisplayObjectContainer& root)
    : root_(root),
      skeletonClock_(std::make_unique<WorldClock>()),
      overlayClock_(std::make_unique<WorldClock>()),
      particleClock_(std::make_unique<ParticleClock>()) {
  for (int g = 0; g < kDisplayGroups; ++g) {
    auto layer = std::make_unique<DisplayObjectContainer>();
    layer->name = "group" + std::to_string(g);
    layer->setKeeper(this);
    // Inserting at index g, not appending, puts the layers below any children the root already
    // has.
    layers_[g] = root_.addChildAt(std::move(layer), g);
  }
}

StateObjects::~StateObjects() {
  // Pools go first because their destructors call detach on this scene for objects still in use,
  // which needs objects_ and the layers. The remaining objects are then detached from a copy,
  // since detach erases from the list.
  pools_.clear();
  for (GameObject* o : std::vector<GameObject*>(objects_)) detach(*o);
  graveyard_.clear();
  owned_.clear();
  // Bodies went with their objects; the world goes after them.
  physics_.reset();
  // Layers still on the root go with it.
  for (DisplayObjectContainer* l : layers_) l->setKeeper(nullptr);
  keptLayers_.clear();
}

void StateObjects::takeBack(std::unique_ptr<DisplayObject> layer) {
  keptLayers_.push_back(std::move(layer));
}

PhysicsWorld& StateObjects::createPhysicsWorld(std::string name, const PhysicsSettings& settings) {
  if (physics_) {
    log("scene: a second physics world '", name, "' asked for; the scene keeps its one world");
    return *physics_;
  }
  physics_ = std::make_unique<PhysicsWorld>(settings);
  add(std::make_unique<PhysicsWorldObject>(std::move(name), *physics_));
  return *physics_;
}

DisplayObjectContainer& StateObjects::layer(int g) const {
  // Out-of-range groups land on the nearest layer: -1 gives 0 and 12 gives 9.
  return *layers_[std::clamp(g, 0, kDisplayGroups - 1)];
}

void StateObjects::addOwned(std::unique_ptr<GameObject> obj, const Params& params) {
  assert(obj && !obj->state_ && !obj->pool_ && "add() takes a new object");
  GameObject* raw = obj.get();
  // The record is set before attach because attach picks the layer from the object's group at that
  // moment.
  for (const auto& [key, value] : params.entries()) raw->setProperty(key, value);
  owned_.push_back(std::move(obj));
  attach(*raw);
  raw->initialize(params);
}

void StateObjects::attach(GameObject& o) {
  o.state_ = this;
  // Numbers grow with every join, so an object that leaves and returns gets a new, higher one;
  // update() relies on this.
  o.joinSeq_ = ++joinSeq_;
  objects_.push_back(&o);
  if (o.ownedView_) placeView(o, std::move(o.ownedView_));
}

void StateObjects::detach(GameObject& o) {
  std::erase(objects_, &o);
  o.state_ = nullptr;
  DisplayObject* v = o.liveView();
  // A view with no parent is left alone. One on a display list is handed back to the object, ready
  // for the next attach to place.
  if (v && v->parent()) o.ownedView_ = v->parent()->detachChild(v);
}

void StateObjects::placeView(GameObject& o, std::unique_ptr<DisplayObject> view) {
  layer(o.group_).addChild(std::move(view));
}

void StateObjects::moveViewToGroup(GameObject& o) {
  DisplayObject* v = o.liveView();
  if (v && v->parent()) layer(o.group_).addChild(v);
}

void StateObjects::destroyOwned(GameObject* o) {
  if (o->state_) detach(*o);
  auto it = std::find_if(owned_.begin(), owned_.end(),
                         [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
  if (it == owned_.end()) return;
  // Moved, not destroyed: the object may be the one whose callback asked for its removal.
  graveyard_.push_back(std::move(*it));
  owned_.erase(it);
}

void StateObjects::remove(GameObject* o) {
  // Ignores null and objects not on this scene, so a second remove of the same object does
  // nothing.
  if (!o || o->state_ != this) return;
  if (o->pool_)
    o->pool_->giveBack(o);
  else
    destroyOwned(o);
}

GameObject* StateObjects::getObjectByName(std::string_view name) const {
  for (GameObject* o : objects_)
    if (o->name_ == name) return o;
  return nullptr;
}

std::vector<GameObject*> StateObjects::getObjectsByName(std::string_view name) const {
  std::vector<GameObject*> out;
  for (GameObject* o : objects_)
    if (o->name_ == name) out.push_back(o);
  return out;
}

void StateObjects::killAll() {
  for (GameObject* o : objects_) o->kill = true;
}

void StateObjects::removeAll() {
  for (auto& p : pools_) p->disposeAll();
  // Direct objects remain after the pools have emptied. The loop needs a copy, as remove()
  // shortens objects_.
  for (GameObject* o : std::vector<GameObject*>(objects_)) remove(o);
}

void StateObjects::update(double timeDelta) {
  graveyard_.clear();
  // Counts by index and rereads the size, so a dispose handler that makes a new pool doesn't break
  // the loop.
  for (size_t i = 0; i < pools_.size(); ++i) pools_[i]->updatePool();
  for (GameObject* o : std::vector<GameObject*>(objects_))
    if (o->kill && !o->pool_ && o->state_ == this) destroyOwned(o);
  const std::vector<GameObject*> snap = objects_;
  // Marks where the pass begins. If joinSeq_ is 7 here, an object returned to its pool and handed
  // out again mid-pass carries 8 and is skipped, although the snapshot still lists it.
  const uint64_t passStart = joinSeq_;
  for (GameObject* o : snap) {
    // Left during the pass, or joined (again) during it: not before the next frame.
    if (o->state_ != this || o->kill || o->joinSeq_ > passStart) continue;
    if (o->updateCallEnabled) o->update(timeDelta);
  }
  if (physics_) stepPhysics(*physics_, *this);
  skeletonClock_->advanceTime(timeDelta);
}

}  // namespace engine
