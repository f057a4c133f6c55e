#pragma once
// Plinkplink_Basic: the flying creature (pool and object name "plinkplink", display group 4): a
// dynamic circle of 15 px at density 1 in the level's world, starting in its tower phase
// (category 1, meeting only the walls, 256), its body off until it takes off. Its view holds
// `plinkplink_sprite` (Plinkplink_Basic_InState), whose 30 x 30 `reference_shape` is what the
// knights strike. The colour draw, the walk-in and take-off, the launches, the collision phases
// and the bounds test are the creature's own rules; until they come the creature stands where it
// was placed.
#include <memory>
#include <string>

#include "engine/render/Geometry.h"
#include "game/configs/Specs.h"
#include "game/elements/PooledActor.h"
#include "game/elements/Unlockable_Character.h"
#include "game/sprites/Plinkplink_Basic_InState.h"

namespace engine {
class ArmatureDisplay;
}

class Plinkplink_Basic : public PooledActor {
 public:
  explicit Plinkplink_Basic(engine::PhysicsWorld& world) : PooledActor(world, 4) {
    makeBody(engine::BodyType::Dynamic, 15, 0, 0, Specs::CATEGORY_PLINKPLINK_START,
             Specs::MASK_WALLS, false);
    // The body stays off through the walk-in, until the take-off.
    enableBodyOnHandOut = false;
    plinkplink_sprite = view_->addChild(std::make_unique<Plinkplink_Basic_InState>());
  }

  // Called by the pool after x and y are set: a stand-in keeps its body off on its spot.
  void onDispose() override {
    hasJumped = false;
    hasReachedGoal = false;
    currentExpression.clear();
    newExpression.clear();
    directionToFace.clear();
    if (fixture())
      fixture()->setFilter(uint16_t(Specs::CATEGORY_PLINKPLINK_START), uint16_t(Specs::MASK_WALLS));
    if (body()) body()->setEnabled(false);
  }

  // Density 1, dynamic, no damping.
  void resetPhysicsProperties() {}
  // Learns to fly and rises away out of play.
  void fly() {}
  // The launches, each (angle in degrees, gauge 0 to 1); reached by the catalogue's names.
  void zoom(double angle, double gauge) {}
  void jump(double angle, double gauge) {}
  void timeJump(double angle, double gauge) {}
  void strikeJump(double angle, double gauge) {}
  void featherJump(double angle, double gauge) {}
  void shadowJump(double angle, double gauge) {}
  void swoopJump(double angle, double gauge) {}

  bool hasJumped = false;
  bool hasReachedGoal = false;
  std::string currentExpression;
  std::string newExpression;
  std::string directionToFace;
  std::shared_ptr<Unlockable_Character> currentType;
  std::string specialJump_name;
  double previousBottomY = 0;
  engine::Rect rectangle_helper;
  Plinkplink_Basic_InState* plinkplink_sprite = nullptr;
  engine::ArmatureDisplay* plinkplink_db_image = nullptr;
};
