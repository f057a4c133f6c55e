#pragma once
// ActorLevel: what the flying actors (the creature and its view) ask of the level they fly in.
// The play state World1_InfiniteLevel is one; tests give a small stand-in over a tiny physics
// world. Everything returned is owned by the level and lives as long as it does.
//
// - events(): the level as an event dispatcher; gameplay events are sent and heard there.
// - onStage(): the level is still on the stage (delayed steps check it before they act).
// - world(), animClock(), particleClock(), tweens(), timers(): the level's physics world, its
//   running skeleton clock, the clock of its particle displays, and the tween and one-shot
//   timer services of the game.
// - display(): the level's own display, over the game objects' layers (the creature's alerts
//   holder lives there); particleLayer(): the view of the level's particle layer "particles".
// - playSound(id, volume, pan): plays a registered sound once.
// - The placers hand out the one-shot effects of the level's pools at a point.
// - pauseGame(tutScreen): holds the run and opens the tutorial screen "bunntail" or "purrpaw".
// - tutorialInSession(): the rules manager's tutorial flag.
// - showsJeebjeebCaption(), removeCopy_jeebjeeb(): the first-enemy caption is on the level; it
//   fades out and leaves (a level without the caption shows none).
#include <string>

namespace engine {
class DisplayObjectContainer;
class EventDispatcher;
class ParticleClock;
class PhysicsWorld;
class TimerService;
class TweenManager;
class WorldClock;
}  // namespace engine

class ActorLevel {
 public:
  virtual ~ActorLevel() = default;

  virtual engine::EventDispatcher& events() = 0;
  virtual bool onStage() const = 0;
  virtual engine::PhysicsWorld& world() = 0;
  virtual engine::WorldClock& animClock() = 0;
  virtual engine::ParticleClock& particleClock() = 0;
  virtual engine::TweenManager& tweens() = 0;
  virtual engine::TimerService& timers() = 0;
  virtual engine::DisplayObjectContainer& display() = 0;
  virtual engine::DisplayObjectContainer* particleLayer() = 0;
  virtual void playSound(const std::string& id, double volume, double pan) = 0;

  virtual void place_a_flightBlast(double xPos, double yPos, const std::string& direction) = 0;
  virtual void place_a_puffCloud(double xPos, double yPos) = 0;
  virtual void place_a_teleportDisappear(double xPos, double yPos) = 0;
  virtual void place_a_flightWingsFX(double xPos, double yPos) = 0;
  virtual void pauseGame(const std::string& tutScreen) = 0;
  virtual bool tutorialInSession() const = 0;
  virtual bool showsJeebjeebCaption() const { return false; }
  virtual void removeCopy_jeebjeeb() {}
};
