#pragma once
// Jeebjeeb_Basic: the enemy (pool and object name "jeebjeeb", display group 4, never
// touchable). A pooled object: made once with its body (a circle of 15 px, density 1, friction
// 0, restitution 0.3, fixed rotation) and its skeleton "jeebjeeb", then handed out again and
// again; every hand-out gets a fresh view (Jeebjeeb_Basic_InState).
//
// A life: onRecycle faces the far tower, draws the first jump's angle and strength and starts
// the view's walk-in (the body off); 2.5 s later the view switches the body on and calls jump.
// From then on the enemy moves only by launches (its own first jump, the knights' knocks),
// gravity and what it touches. It has no contact rules of its own: the tower sensors, walls,
// pit, bridge and knights change its phase and speed. Once it leaves the stage (sideways, or
// below) it sets its kill flag and sends "jeebjeebKilled" with itself, once in a life.
//
// Collision phases (the fixture's whole filter): 16/256 on its tower, 64/6412 in the arena,
// 32/512 dead.
//
// update() runs the per-frame steps in their order: expression, falling request, bottom
// record, bounds. While in use it plays its skeleton's sound events "jeebjeeb_die",
// "sword_swoosh" and "jeebjeeb_shield_block", panned by its x.
//
// W and H are the base stage's 1334 x 750.
#include <deque>
#include <memory>
#include <string>

#include "engine/render/Geometry.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "game/configs/Specs.h"
#include "game/elements/PooledActor.h"

class ActorLevel;
class Jeebjeeb_Basic_InState;
namespace engine {
struct Event;
}

class Jeebjeeb_Basic : public PooledActor {
 public:
  static constexpr double RADIUS = 15;  // px

  explicit Jeebjeeb_Basic(ActorLevel& level);
  ~Jeebjeeb_Basic() override;

  // At every hand-out, after x and y were set: the height lines, a fresh view, the skeleton on
  // the running clock.
  void initialize(const engine::Params& params) override;
  // Starts a life (after initialize).
  void onRecycle() override;
  // Ends a life; takes the first-enemy caption down when the level shows it.
  void onDispose() override;
  void update(double timeDelta) override;

  // Velocity 0, then the creature's launch force for one physics step: angle in degrees (0 =
  // right, 90 = down), gauge a factor (0 to 1 from a knight, up to 2 for the first jump).
  // Requests "justJumped" only in the start phase.
  void jump(double angle, double gaugeValue);

  ActorLevel& level() const { return level_; }
  // The skeleton display while no view holds it (the view takes it in prepJeebjeeb).
  std::unique_ptr<engine::ArmatureDisplay> takeSkeleton() { return std::move(dbOwned_); }

  // This life's walk-in offset, first angle and first gauge (read by tests and the view).
  double walkStartPoint() const { return walkStart_; }
  double startingAngle() const { return startAngle_; }
  double startingGauge() const { return startGauge_; }

  // --- Public fields (their meaning is the enemy's).
  std::string directionToFace;  // "left" or "right"; empty between lives
  bool hasJumped = false;
  bool isDestroyed = false;
  bool isDisposed = true;
  std::string currentExpression;
  std::string newExpression;
  // The bottom edge one update earlier (the knights' from-below test).
  double previousBottomY = 0;
  engine::Rect rectangle_helper;
  Jeebjeeb_Basic_InState* jeebjeeb_sprite = nullptr;
  // The view's hit box, kept here for the knights.
  engine::Quad* reference_shape = nullptr;
  engine::ArmatureDisplay* jeebjeeb_db_image = nullptr;

 private:
  void onSoundEvent(const engine::Event& e);
  void playExpression(const std::string& animation, int playTimes = -1);

  ActorLevel& level_;
  std::unique_ptr<engine::ArmatureDisplay> dbOwned_;  // while in no view
  double roofLine_ = 0, floorLine_ = 0;
  double walkStart_ = 0, startAngle_ = 0, startGauge_ = 0;
  std::deque<double> bottoms_;
};
