#include "game/states/PlayState.h"

#include "engine/framework/Engine.h"
#include "engine/framework/StateObjects.h"
#include "engine/physics/PhysicsObject.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"

namespace {

// The physics world as a scene object, so that it is found by name like the arena.
class PhysicsWorldObject : public engine::GameObject {
 public:
  explicit PhysicsWorldObject(const engine::PhysicsSettings& s)
      : engine::GameObject(PlayState::kPhysicsName),
        world(std::make_shared<engine::PhysicsWorld>(s)) {
    updateCallEnabled = false;  // the state steps it after the other objects
  }
  std::shared_ptr<engine::PhysicsWorld> world;
};

}  // namespace

PlayState::PlayState() = default;
PlayState::~PlayState() = default;

void PlayState::initialize() {
  GameState::initialize();
  if (engine()) {
    engine()->console().setEnabled(true);
    engine()->console().setWidth(engine::kStageWidth);
  }
  engine::PhysicsSettings settings;
  settings.gravity = {Specs::GRAVITY.x, Specs::GRAVITY.y};
  settings.stepSeconds = Specs::TIME_STEP;
  settings.velocityIterations = Specs::VELOCITY_ITERATIONS;
  settings.positionIterations = Specs::POSITION_ITERATIONS;
  settings.allowSleep = Specs::DO_SLEEP;
  auto* physics = objects().add(std::make_unique<PhysicsWorldObject>(settings));
  world_ = physics->world;
  PlayState::initializeHero();
  PlayState::initializeUI();
  initializePools();
  PlayState::initializeScreens();
  addEventListener(GameEvents::gameOver, this, &PlayState::onGameOver);
  addEventListener(GameEvents::levelComplete, this, &PlayState::onLevelComplete);
}

void PlayState::update(double timeDelta) {
  GameState::update(timeDelta);
  // The world may have left with a torn-down scene: look it up, never keep it blindly.
  if (engine::PhysicsWorld* w = findPhysics(*this)) engine::stepPhysics(*w, objects());
}

engine::PhysicsWorld* PlayState::findPhysics(const engine::State& state) {
  auto& objs = const_cast<engine::State&>(state).objects();
  auto* o = dynamic_cast<PhysicsWorldObject*>(objs.getObjectByName(kPhysicsName));
  return o ? o->world.get() : nullptr;
}
