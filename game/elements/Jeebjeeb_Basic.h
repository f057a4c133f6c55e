#pragma once
// Jeebjeeb_Basic: the enemy (pool and object name "jeebjeeb", display group 4): a dynamic circle
// of 15 px at density 1 in the level's world, starting in its tower phase (category 16, meeting
// only the walls), its body off until it takes off. Its view `jeebjeeb_sprite` holds the
// transparent 30 x 30 `reference_shape` that the knights strike. Walk-in, jump and bounds test
// are the enemy's own rules; until they come it stands where it was placed.
#include <string>

#include "engine/render/Geometry.h"
#include "game/configs/Specs.h"
#include "game/elements/PooledActor.h"

namespace engine {
class ArmatureDisplay;
}

class Jeebjeeb_Basic : public PooledActor {
 public:
  explicit Jeebjeeb_Basic(engine::PhysicsWorld& world) : PooledActor(world, 4) {
    makeBody(engine::BodyType::Dynamic, 15, 0, 0, Specs::CATEGORY_JEEBJEEB_START, Specs::MASK_WALLS,
             false);
    // The body stays off through the walk-in, until the take-off.
    enableBodyOnHandOut = false;
    jeebjeeb_sprite = view_;
    reference_shape = addReferenceShape(30, 30);
  }

  void onDispose() override {
    hasJumped = false;
    isDestroyed = false;
    newExpression.clear();
    directionToFace.clear();
    if (fixture())
      fixture()->setFilter(uint16_t(Specs::CATEGORY_JEEBJEEB_START), uint16_t(Specs::MASK_WALLS));
    if (body()) body()->setEnabled(false);
  }

  // Velocity 0, then the creature's launch force (angle in degrees, gauge 0 to 1).
  void jump(double angle, double gauge) {}

  bool hasJumped = false;
  bool isDestroyed = false;
  std::string newExpression;
  std::string directionToFace;
  double previousBottomY = 0;
  engine::Rect rectangle_helper;
  engine::Sprite* jeebjeeb_sprite = nullptr;
  engine::Quad* reference_shape = nullptr;
  engine::ArmatureDisplay* jeebjeeb_db_image = nullptr;
};
