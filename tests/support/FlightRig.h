#pragma once
// FlightRig: a tiny arena for the flying creature's and the enemy's tests: a physics world at the
// game's settings, a level stand-in (ActorLevel) that records the effects placed, the sounds
// played, the tutorial screens opened and every event sent on it, the skeleton data of the bundle
// in a factory, and the game's seams (record, random source). frame() runs one frame in the
// engine's order: timers, the creatures' updates, the physics step when due, the skeleton
// clock, tweens and particles.
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Timers.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/physics/Physics.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/configs/Specs.h"
#include "game/configs/Unlockables.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "support/GameFakes.h"

struct FlightLevel : ActorLevel {
  RecordingState state;
  engine::PhysicsWorld physics;
  engine::WorldClock clock;
  engine::ParticleClock particles;
  engine::TweenManager tweenManager;
  engine::TimerService* timerService = nullptr;
  engine::DisplayObjectContainer root;
  engine::DisplayObjectContainer particleRoot;
  bool stage = true;
  bool tutorial = false;
  bool caption = false;             // the first-enemy caption shows
  int captionTakeDowns = 0;         // removeCopy_jeebjeeb calls
  std::vector<std::string> placed;  // "flightBlast 85 325 right", "puffCloud ..."
  std::vector<std::string> sounds;  // "plinkplink_jump 1 -0.85"
  std::vector<std::string> paused;

  static engine::PhysicsSettings settings() {
    engine::PhysicsSettings s;
    s.gravity = {Specs::GRAVITY.x, Specs::GRAVITY.y};
    s.stepSeconds = Specs::TIME_STEP;
    return s;
  }
  FlightLevel() : physics(settings()) {}

  engine::EventDispatcher& events() override { return state; }
  bool onStage() const override { return stage; }
  engine::PhysicsWorld& world() override { return physics; }
  engine::WorldClock& animClock() override { return clock; }
  engine::ParticleClock& particleClock() override { return particles; }
  engine::TweenManager& tweens() override { return tweenManager; }
  engine::TimerService& timers() override { return *timerService; }
  engine::DisplayObjectContainer& display() override { return root; }
  engine::DisplayObjectContainer* particleLayer() override { return &particleRoot; }
  static std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  void playSound(const std::string& id, double volume, double pan) override {
    sounds.push_back(id + " " + num(volume) + " " + num(pan));
  }
  void place_a_flightBlast(double x, double y, const std::string& d) override {
    placed.push_back("flightBlast " + num(x) + " " + num(y) + " " + d);
  }
  void place_a_puffCloud(double x, double y) override {
    placed.push_back("puffCloud " + num(x) + " " + num(y));
  }
  void place_a_teleportDisappear(double x, double y) override {
    placed.push_back("teleport " + num(x) + " " + num(y));
  }
  void place_a_flightWingsFX(double x, double y) override {
    placed.push_back("flightWings " + num(x) + " " + num(y));
  }
  void pauseGame(const std::string& s) override { paused.push_back(s); }
  bool tutorialInSession() const override { return tutorial; }
  bool showsJeebjeebCaption() const override { return caption; }
  void removeCopy_jeebjeeb() override {
    caption = false;
    ++captionTakeDowns;
  }
};

struct FlightRig {
  GameSeams seams;
  FlightLevel level;
  engine::SkeletonFactory factory;
  std::vector<std::unique_ptr<engine::PhysicsObject>> objects;  // creatures and arena pieces
  std::vector<Plinkplink_Basic*> creatures;
  std::vector<Jeebjeeb_Basic*> enemies;
  uint64_t frames = 0;

  explicit FlightRig(uint64_t seed = 1) : seams(seed) {
    level.timerService = &seams.timers;
    std::ifstream in(PLINK_ASSET_DISK_DIR "/data/elements_db_ske.json");
    factory.addSkeletonData(engine::SkeletonData::parse(nlohmann::json::parse(in), "bundle"),
                            "elements");
    PlinkPlink::dbFactory = &factory;
    for (const char* key : {"red"}) unlock(key);
    for (const char* e : {"stubbed", "gameOver", "quake", "plinkplinkReachedATower",
                          "plinkplinkFell", "xpEarned", "plinkplinkFlew", "jeebjeebKilled"})
      level.state.listenTo(e);
  }
  ~FlightRig() {
    creatures.clear();
    enemies.clear();
    objects.clear();
    PlinkPlink::dbFactory = nullptr;
  }

  void unlock(const std::string& key) {
    static const std::map<std::string, const Unlockable_Character*> records = {
        {"red", &Unlockables::PLINKPLINK_RED},     {"pink", &Unlockables::PLINKPLINK_PINK},
        {"blue", &Unlockables::PLINKPLINK_BLUE},   {"yellow", &Unlockables::PLINKPLINK_YELLOW},
        {"black", &Unlockables::PLINKPLINK_BLACK}, {"green", &Unlockables::PLINKPLINK_GREEN}};
    seams.save().unlocked_plinkplinks.addIfAbsent(key, *records.at(key));
  }

  // A creature or an enemy handed out at (x, y): initialize, then onRecycle (its walk-in
  // begins).
  template <class A = Plinkplink_Basic>
  A* place(double x, double y) {
    auto made = std::make_unique<A>(level);
    A* a = made.get();
    objects.push_back(std::move(made));
    if constexpr (std::is_same_v<A, Jeebjeeb_Basic>)
      enemies.push_back(a);
    else
      creatures.push_back(a);
    recycle(*a, x, y);
    return a;
  }
  Jeebjeeb_Basic* placeEnemy(double x, double y) { return place<Jeebjeeb_Basic>(x, y); }
  // As the pool hands an object out again (its earlier use's timers die first).
  template <class A>
  void recycle(A& a, double x, double y) {
    a.kill = false;
    a.setX(x);
    a.setY(y);
    a.body()->setEnabled(true);
    a.initialize({});
    a.onRecycle();
  }
  // The pool taking an object back: its dispose, then the end of its use.
  template <class A>
  void giveBack(A& a) {
    a.onDispose();
    a.lifetime().renew();
  }
  // A creature already flying at (x, y): placed, its walk-in cut short, its body on, in the
  // phase and with the facing given, at rest.
  Plinkplink_Basic* flying(double x, double y, const std::string& facing, int32_t category) {
    Plinkplink_Basic* p = place(facing == "right" ? 85 : Specs::base_screenWidth - 85, 325);
    level.tweenManager.removeTweens(p->plinkplink_db_image);
    p->setX(x);
    p->setY(y);
    p->directionToFace = facing;
    p->hasJumped = category != Specs::CATEGORY_PLINKPLINK_START;
    p->setFilter(category, category == Specs::CATEGORY_PLINKPLINK_START ? Specs::MASK_WALLS
                           : category == Specs::CATEGORY_PLINKPLINK_DEAD
                               ? Specs::MASK_NOTHING
                               : Specs::MASK_WALLS_AND_JEEBS);
    p->body()->setEnabled(true);
    p->setVelocity({0, 0});
    return p;
  }
  template <class T, class... A>
  T* add(A&&... args) {
    auto o = std::make_unique<T>(level.physics, std::forward<A>(args)...);
    T* raw = o.get();
    objects.push_back(std::move(o));
    raw->initialize({});  // arena pieces make their bodies when they join
    return raw;
  }

  // One frame: timers, updates of the creatures in play, the physics step when due, the
  // skeleton clock, tweens and particles.
  void frame() {
    const double now = double(frames) * 1000 / 60;
    seams.timers.fireDue(now);
    for (Plinkplink_Basic* c : creatures)
      if (!c->kill && c->updateCallEnabled) c->update(1.0 / 60);
    for (Jeebjeeb_Basic* j : enemies)
      if (j->updateCallEnabled) j->update(1.0 / 60);
    level.physics.onPlayedFrame();
    for (Plinkplink_Basic* c : creatures) c->syncView();
    for (Jeebjeeb_Basic* j : enemies) j->syncView();
    level.clock.advanceTime(1.0 / 60);
    level.tweenManager.advance(1000.0 / 60);
    level.particles.advance(1000.0 / 60);
    ++frames;
  }
  void frames_(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until the next physics step has run.
  void untilStepped() {
    const uint64_t steps = level.physics.stepCount();
    while (level.physics.stepCount() == steps) frame();
  }
  std::vector<std::string> events() const { return level.state.names(); }
};
