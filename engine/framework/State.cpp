/*
 * Forwards the state's frame work to its scene, which is built only when objects() is first
 * called; until then the updates and clock advances do nothing.
 */
#include "engine/framework/State.h"

#include "engine/framework/StateObjects.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/Armature.h"

namespace engine {

// Defined here, where StateObjects is a complete type, as its unique_ptr needs for deletion.
State::State() = default;
State::~State() = default;

void State::update(double timeDelta) {
  if (objects_) objects_->update(timeDelta);
}

void State::advanceParticles(double ms) {
  if (objects_) objects_->particleClock().advance(ms);
}

void State::advanceOverlays(double ms) {
  // The clock takes seconds, so 500 ms goes in as 0.5.
  if (objects_) objects_->overlayClock().advanceTime(ms / 1000.0);
}

StateObjects& State::objects() {
  if (!objects_) objects_ = std::make_unique<StateObjects>(*this);
  return *objects_;
}

DisplayObject* State::hitTest(Point local) {
  if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
  if (!visible || !touchable) return nullptr;
  return Rect{0, 0, float(kStageWidth), float(kStageHeight)}.contains(local) ? this : nullptr;
}

}  // namespace engine
