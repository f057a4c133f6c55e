#pragma once
// Plinkplink_Basic: the plinkplink, the flying creature the player keeps in the air (pool and
// object name "plinkplink", display group 4). A pooled object: made once with its skeleton
// "plinkplink", its particle emitter and its alerts holder, then handed out again and again.
//
// A life: onRecycle draws the colour type, faces the far tower, dresses the view and walks in
// (the body off); 2.5 s later the view switches the body on and calls the type's starting
// launch. From then on the creature moves only by launches (a velocity of 0, then one force
// for one physics step), gravity and what it touches. onDispose ends the life.
//
// Collision phases (the fixture's whole filter): 1/256 on its tower, 4/7616 left-bound,
// 8/7616 right-bound, 2/512 dead. In flight the bound phase matches the facing.
//
// update() runs the per-frame steps in their order: emitter, rotation, expression, alerts,
// bottom record, dash, slow motion, glide start, glide push, arena phase, bounds (a creature
// leaving the stage is killed; below the stage, or sideways while dead, it sends "gameOver").
//
// Launches (angle in degrees from +x toward +y, y down; gauge a strength factor): jump,
// swoopJump, featherJump, shadowJump, strikeJump, zoom, timeJump; and fly(). The catalogue
// names them (startingJumpName, specialJumpName); launchByName reaches them by that name and
// knowsLaunch says whether a name is one of them.
//
// W and H are the base stage's 1334 x 750.
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Events.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/render/Geometry.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "game/elements/PooledActor.h"
#include "game/elements/Unlockable_Character.h"
#include "game/sprites/Plinkplink_Basic_InState.h"

class ActorLevel;

class Plinkplink_Basic : public PooledActor {
 public:
  static constexpr double RADIUS = 15;  // px

  explicit Plinkplink_Basic(ActorLevel& level);
  ~Plinkplink_Basic() override;

  // At every hand-out, after x and y were set: a fresh view, the alerts holder on top of the
  // level, the skeleton on the running clock, the emitter in the particle layer.
  void initialize(const engine::Params& params) override;
  // Starts a life (after initialize).
  void onRecycle() override;
  // Ends a life.
  void onDispose() override;
  void update(double timeDelta) override;
  void handleBeginContact(engine::PhysicsContact& contact) override;

  // --- Launches (Plinkplink_Launches.cpp).
  void jump(double angle, double gaugeValue);
  void swoopJump(double angle, double gaugeValue);
  void featherJump(double angle, double gaugeValue);
  void shadowJump(double angle, double gaugeValue);
  void strikeJump(double angle, double gaugeValue);
  void zoom(double angle, double gaugeValue);
  void timeJump(double angle, double gaugeValue);
  void fly();
  void cancelJumpStatuses();
  // Density 1 (mass recomputed), sleeping allowed, no damping, dynamic.
  void resetPhysicsProperties();

  // The launch of that catalogue name; false (with a log line) for a name that is none.
  bool launchByName(std::string_view name, double angle, double gaugeValue);
  static bool knowsLaunch(std::string_view name);

  // The launch strength at a height y (px): 100 at the roof line, 320 at the floor line, not
  // clamped.
  static double boostAt(double y);
  // The force (N) of a launch at `angle` with `gauge` from height y.
  static engine::Vec2 forceFor(double y, double angle, double gauge);

  // The bottom edge recorded by the previous update.
  double previousBottomY() const { return bottoms_.size() > 1 ? bottoms_.front() : y() + RADIUS; }
  // The fixture's category, the creature's phase.
  int32_t category() const;
  void setFilter(int32_t category, int32_t mask);
  engine::Vec2 velocity() const;
  void setVelocity(engine::Vec2 v);
  void applyImpulse(engine::Vec2 ns);
  // The game object of the contact's other body (null for a body without one).
  static const engine::GameObject* contactOther(const engine::PhysicsContact& contact);
  bool isPink() const { return currentType && currentType->charSubType() == "pink"; }
  ActorLevel& level() const { return level_; }
  // The rotation shown (degrees).
  double rotation() const { return rotation_; }
  // The emitter's texture while it emits ("" when stopped).
  const std::string& emitterTexture() const { return emitterTexture_; }

  // --- Public fields (their meaning is the creature's Data model).
  Plinkplink_Basic_InState* plinkplink_sprite = nullptr;
  std::shared_ptr<Unlockable_Character> currentType;
  std::string directionToFace;  // "left" or "right"; empty between lives
  std::string specialJump_name;
  bool hasReachedGoal = false;
  bool hasJumped = false;
  std::string currentExpression;
  std::string newExpression;
  bool isStriking = false;
  bool isStrikeReady = false;
  bool isInSlowMo = false;
  bool isSwooping = false;
  bool isSwoopReady = false;
  bool isDisposed = true;
  bool isInStorm = false;
  engine::ArmatureDisplay* plinkplink_db_image = nullptr;
  engine::DisplayObjectContainer* alerts_sprite = nullptr;
  engine::Rect rectangle_helper;

  // The skeleton display while no view holds it (the view takes it in prepPlinkplink).
  std::unique_ptr<engine::ArmatureDisplay> takeSkeleton() { return std::move(dbOwned_); }

  // The walk-in offset, starting angle and gauge of this life (read by tests and the view).
  double walkStartPoint() const { return walkStart_; }
  double startingAngle() const { return startAngle_; }
  double startingGauge() const { return startGauge_; }
  double swoopConstant() const { return swoopConstant_; }

 private:
  void chooseAPlinkPlink();
  void updateRotation();
  void updateExpression();
  bool facingRight() const { return directionToFace == "right"; }
  bool towardFacing(double fx) const { return facingRight() ? fx > 0 : fx < 0; }
  // The common end of a launch: velocity 0, the force for one step, "justJumped".
  void launch(engine::Vec2 force);
  void restartEmitter(const std::string& texture);
  void stopEmitter(bool clear = false);
  void playExpression(const std::string& animation, int playTimes = -1);
  const std::string& lastAnimation() const;
  // The end of fly(): when "c_trying" completes, the creature rises out of play.
  void onTryingComplete(const engine::Event& e);

  ActorLevel& level_;
  std::unique_ptr<engine::DisplayObjectContainer> alertsOwned_;  // while off the level
  std::unique_ptr<engine::ArmatureDisplay> dbOwned_;             // while in no view
  std::unique_ptr<engine::ParticleDisplay> emitterOwned_;        // while in no layer
  engine::ParticleDisplay* emitter_ = nullptr;
  std::string emitterTexture_;
  double walkStart_ = 0, startAngle_ = 0, startGauge_ = 0;
  double lastAngle_ = 0, lastBoost_ = 0;
  double swoopConstant_ = 1;
  double rotation_ = 0;
  uint64_t launchStep_ = 0;  // the world's step count at the last launch
  std::deque<double> bottoms_;
};
