/*
 * Prepares the ground a level builds on: the base state's start comes first, then the console, the
 * physics world with its settings taken from Specs, and the listeners for the two end-of-level
 * events. The world is created and looked up under the same fixed name, so both places must keep
 * using kPhysicsName.
 */
#include "game/states/PlayState.h"

#include "engine/framework/Console.h"
#include "engine/framework/Engine.h"
#include "engine/framework/StateObjects.h"
#include "engine/physics/PhysicsWorldObject.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"

PlayState::PlayState() = default;
PlayState::~PlayState() = default;

void PlayState::initialize() {
  GameState::initialize();
  // Without an engine the console setup is skipped, but the physics world is still made.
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
  world_ = &objects().createPhysicsWorld(kPhysicsName, settings);
  PlayState::initializeHero();
  PlayState::initializeUI();
  initializePools();
  PlayState::initializeScreens();
  addEventListener(GameEvents::gameOver, this, &PlayState::onGameOver);
  addEventListener(GameEvents::levelComplete, this, &PlayState::onLevelComplete);
}

engine::PhysicsWorld* PlayState::findPhysics(engine::State& state) {
  return engine::PhysicsWorldObject::find(state.objects(), kPhysicsName);
}
