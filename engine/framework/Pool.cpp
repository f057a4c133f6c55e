/*
 * Keeps pooled objects moving between a free queue and an in-use list, while all_ owns them, so
 * both lists hold plain pointers. A hand-out takes the front of the queue and a return goes to its
 * back, with the scene's attach and detach called inside those two moves. A kill flag only marks
 * an object; updatePool does the returning.
 */
#include "engine/framework/Pool.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/framework/StateObjects.h"

namespace engine {

PoolBase::PoolBase(StateObjects& state, Params defaults)
    : state_(state), defaults_(std::move(defaults)), name_(defaults_.text("name")) {}

PoolBase::~PoolBase() {
  for (GameObject* o : inUse_)
    if (o->state_) state_.detach(*o);
}

void PoolBase::premake(size_t n) {
  for (size_t i = 0; i < n; ++i) {
    std::unique_ptr<GameObject> o = make();
    assert(o && "a pool needs a way to make its objects");
    if (!o) return;
    o->pool_ = this;
    applyParams(*o, defaults_);
    GameObject* raw = o.get();
    all_.push_back(std::move(o));
    created(*raw);
    free_.push_back(raw);
  }
}

void PoolBase::applyParams(GameObject& o, const Params& p) const {
  for (const auto& [key, value] : p.entries())
    if (!o.setProperty(key, value)) log("pool '", name_, "': object has no property '", key, "'");
}

bool PoolBase::isInUse(const GameObject* o) const {
  return std::find(inUse_.begin(), inUse_.end(), o) != inUse_.end();
}

GameObject* PoolBase::getObject(const Params& params) {
  if (free_.empty()) premake(1);
  if (free_.empty()) return nullptr;
  GameObject* o = free_.front();
  free_.pop_front();
  o->kill = false;
  // Applied at every hand-out, not just in premake, so a named default that the last use changed
  // is set back before the caller's record goes over it.
  applyParams(*o, defaults_);
  applyParams(*o, params);
  inUse_.push_back(o);
  peakInUse_ = std::max(peakInUse_, inUse_.size());
  o->onHandOut();
  state_.attach(*o);
  Params full = defaults_;
  full.merge(params);
  o->initialize(full);
  recycled(*o, params);
  return o;
}

void PoolBase::giveBack(GameObject* o) {
  auto it = std::find(inUse_.begin(), inUse_.end(), o);
  if (it == inUse_.end()) return;
  // Out of the list before the dispose handler runs, so a nested return of the same object finds
  // nothing and stops.
  inUse_.erase(it);
  disposed(*o);
  if (o->state_) state_.detach(*o);
  o->onReturn();
  o->kill = false;
  o->lifetime().renew();
  free_.push_back(o);
}

void PoolBase::updatePool() {
  // Works on a copy because giveBack erases from inUse_; isInUse then skips objects that a dispose
  // handler has already returned.
  std::vector<GameObject*> snap = inUse_;
  for (GameObject* o : snap)
    if (o->kill && isInUse(o)) giveBack(o);
}

void PoolBase::killAll() {
  for (GameObject* o : inUse_) o->kill = true;
}

void PoolBase::disposeAll() {
  std::vector<GameObject*> snap = inUse_;
  for (GameObject* o : snap) giveBack(o);
}

}  // namespace engine
