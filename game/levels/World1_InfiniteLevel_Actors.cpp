// What the flying actors ask of the level (ActorLevel), answered by the level's own scene,
// placers and holds.
#include "engine/framework/Engine.h"
#include "engine/framework/StateObjects.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/ActorLevel.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"

// Adapts the level to the interface the flying actors and effects talk to, so they need nothing of
// the level's own class. It holds only a reference and looks members up again on each call, so a
// replaced world or container is picked up at once, but the adapter must not outlive the level.
// The level makes one on demand in actors(), and the pool factories pass it to the objects they
// build.
class World1_InfiniteLevel::Actors : public ActorLevel {
 public:
  explicit Actors(World1_InfiniteLevel& level) : l_(level) {}

  engine::EventDispatcher& events() override { return l_; }
  bool onStage() const override { return !l_.isDisposing() && l_.onStage(); }
  // Precondition: the level has its physics world by the time an actor asks, since the pointer is
  // turned into a reference here.
  engine::PhysicsWorld& world() override { return *l_.physicsWorld(); }
  engine::WorldClock& animClock() override { return l_.objects().skeletonClock(); }
  engine::ParticleClock& particleClock() override { return l_.objects().particleClock(); }
  engine::TweenManager& tweens() override { return l_.engine()->tweens(); }
  engine::TimerService& timers() override { return l_.engine()->timers(); }
  engine::DisplayObjectContainer& display() override { return l_; }
  engine::DisplayObjectContainer* particleLayer() override {
    // Null when there is no particle holder or its view is no container, so callers check the
    // result.
    engine::DisplayObject* v = l_.particles_container ? l_.particles_container->view() : nullptr;
    return v ? v->asContainer() : nullptr;
  }
  void playSound(const std::string& id, double volume, double pan) override {
    if (l_.engine()) l_.engine()->sounds().playSound(id, volume, pan);
  }
  void place_a_flightBlast(double x, double y, const std::string& direction) override {
    l_.place_a_flightBlast(x, y, direction);
  }
  void place_a_puffCloud(double x, double y) override { l_.place_a_puffCloud(x, y); }
  void place_a_teleportDisappear(double x, double y) override {
    l_.place_a_teleportDisappear(x, y);
  }
  void place_a_flightWingsFX(double x, double y) override { l_.place_a_flightWingsFX(x, y); }
  void pauseGame(const std::string& tutScreen) override { l_.pauseGame(tutScreen); }
  bool tutorialInSession() const override { return GamePlayManager::tutorial_inSession; }
  bool showsJeebjeebCaption() const override {
    // The image is built up front by initializeUI, so its existence proves nothing; having a
    // parent is what counts as shown.
    const engine::Image* caption = l_.alert_tutSession_copy_jeebjeeb;
    return caption && caption->parent();
  }
  void removeCopy_jeebjeeb() override { l_.removeCopy_jeebjeeb(); }

 private:
  World1_InfiniteLevel& l_;
};

ActorLevel& World1_InfiniteLevel::actors() {
  if (!actors_) actors_ = std::make_unique<Actors>(*this);
  return *actors_;
}
