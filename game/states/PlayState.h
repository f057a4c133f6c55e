#pragma once
// PlayState: the base of the game's play states (the levels the level manager makes). It turns
// the developer console on, makes the run's physics world and owns the three level notifiers
// through which a level asks its loader to be replaced:
//   gotoLevel(n)   replace this level by level n
//   nextLevel      replace it by the next level
//   restartLevel   replace it by a new instance of the same level (the only one the game fires)
// Everything a level builds, it builds in its own initialize after this base's.
//
// The physics world (gravity (0, 5) m/s^2, a fixed step of 1/30 s, 10 velocity and 10 position
// iterations, 30 px a metre) belongs to the scene, found through its object named kPhysicsName
// (the rules manager finds it by that name). Per frame, update() is the scene's frame: its
// objects, the physics step with its contact callbacks and the main skeleton clock.
#include <memory>

#include "engine/core/Events.h"
#include "engine/physics/Physics.h"
#include "game/states/GameState.h"

class PlayState : public GameState {
 public:
  // The fixed object name of the physics world.
  static constexpr const char* kPhysicsName = "box2d_physics";

  PlayState();
  ~PlayState() override;

  // The base's start, the console on and as wide as the screen, the physics world, the (empty)
  // building hooks, and the state's own do-nothing hearers of "gameOver" and "levelComplete".
  void initialize() override;

  engine::Notifier<unsigned> gotoLevel;
  engine::Notifier<> nextLevel;
  engine::Notifier<> restartLevel;

  // The game-over screen is up / the level-up screen is up (the ads wrapper routes by them).
  bool isGameOver = false;
  bool isInLevelUpScreen = false;

  // The scene's physics world (null before initialize); it lives as long as the scene, also
  // after a teardown has removed its named object.
  engine::PhysicsWorld* physicsWorld() const { return world_; }
  // The physics world of `state` found by its fixed name, or null (once torn down: null).
  static engine::PhysicsWorld* findPhysics(engine::State& state);

 protected:
  // The base's building steps, empty. They are not virtual on purpose: a level builds in its own
  // initialize, so a building step of the same name in a level never runs twice.
  void initializeHero() {}
  void initializeUI() {}
  void initializeScreens() {}

 private:
  void initializePools() {}
  void onGameOver() {}
  void onLevelComplete() {}
  engine::PhysicsWorld* world_ = nullptr;
};
