#pragma once
// Physics: a thin layer over Box2D 2.4 for the game's arena. One PhysicsWorld per play state.
//
// Units: positions and sizes in stage pixels with y pointing down; velocities in metres per
// second, forces in newtons and impulses in newton-seconds, applied at the centre of mass; 30
// pixels per metre; angles in radians.
//
// What it promises:
// - onPlayedFrame() steps the world once (one step of `stepSeconds`) on every second played
//   frame, starting with the first, so the world runs in real time at 60 frames a second.
// - Contact callbacks (begin, end, pre-solve) go to the ContactHandler that owns each body,
//   with both fixtures, their user data and the contact's world points. Each handler can switch
//   each callback off; a contact that begins while its begin callback is off is never reported
//   later. A handler whose watch has died hears nothing.
// - What Box2D forbids while it steps (creating or destroying a body, adding a fixture,
//   enabling or disabling, moving, changing the type) is queued and applied, in order, right
//   after the step. While queued, a body keeps one pending transform, enabled flag and type:
//   its getters (position, angle, isEnabled, type) answer the pending values at once, later
//   changes replace earlier ones, and one merged change per body is applied after the step (in
//   the order the bodies were first changed). Filter, sensor, velocity, impulse, force,
//   density and damping changes apply at once. Setting a body's type to the type it has does
//   nothing.
// - Positions read back exactly: a body's position is the one it was given (in doubles) until
//   the simulation moves it; only then is it read from Box2D's float metres.
// - A contact that ends because a body was disabled, destroyed or changed type is reported
//   after the step (after the next step when that happened outside a step), never in the
//   middle of another object's code. Fixtures of a destroyed body are reported as null.
// - A contact can be switched off from the begin callback as well as from pre-solve, for the
//   step being taken only: Box2D switches every contact on again at its next update.
// - A body whose world is gone is inert: its calls do nothing and its getters answer its last
//   values.
// - Forces are cleared after each step, so a force acts for one step; forces applied on the
//   frames between two steps add up.
// - Point queries count a point on a fixture's edge as inside, within kPointTolerance metres.
// - Two fixtures meet only when the mask of each holds the other's category.
// - The restitution velocity threshold is kRestitutionThreshold for every fixture.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace engine {

constexpr double kPixelsPerMetre = 30.0;
constexpr double kPointTolerance = 5e-6;       // metres
constexpr double kRestitutionThreshold = 1.0;  // metres per second

struct Vec2 {
  double x = 0;
  double y = 0;
  bool operator==(const Vec2&) const = default;
};

struct PhysicsSettings {
  Vec2 gravity{0, 5};  // m/s^2, y down
  double stepSeconds = 1.0 / 30.0;
  int velocityIterations = 10;
  int positionIterations = 10;
  bool allowSleep = true;
};

enum class BodyType { Static, Kinematic, Dynamic };

struct FixtureDef {
  enum class Shape { Box, Circle };
  Shape shape = Shape::Box;
  double width = 0, height = 0;  // px, a box centred on `offset`
  double radius = 0;             // px, a circle centred on `offset`
  Vec2 offset;                   // px, from the body's origin
  double angle = 0;              // radians, a box's own rotation
  double density = 1, friction = 0.2, restitution = 0;
  bool sensor = false;
  uint16_t category = 1, mask = 0xFFFF;
  void* userData = nullptr;
};

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec2 position;  // px
  double angle = 0;
  bool enabled = true;
  bool awake = true;
  bool allowSleep = true;
  bool fixedRotation = false;
  bool bullet = false;
  double linearDamping = 0, angularDamping = 0;
  double gravityScale = 1;
  std::vector<FixtureDef> fixtures;
};

class ContactHandler;
class PhysicsBody;
class PhysicsFixture;
class PhysicsWorld;

// One side's view of a contact: `fixture` belongs to the handler being called.
struct PhysicsContact {
  PhysicsFixture* fixture = nullptr;
  PhysicsFixture* otherFixture = nullptr;  // null when its body was destroyed
  void* userData = nullptr;
  void* otherUserData = nullptr;
  std::vector<Vec2> worldPoints;  // px; empty for sensors and for ended contacts
  PhysicsBody* body() const;
  PhysicsBody* otherBody() const;
  // The owner of the other body, or null (no owner, or its body was destroyed).
  ContactHandler* otherHandler() const;
  // The game object owning the other body when it is a T, else null:
  //   if (auto* coin = contact.otherObject<Coin>()) ...
  template <class T>
  T* otherObject() const;
  // Begin or pre-solve: switches the contact off (or on) for the step being taken only; the
  // next step starts with it on again.
  void setEnabled(bool on);
  bool isEnabled() const;
  bool isTouching() const;

 private:
  friend class PhysicsWorld;
  b2Contact* raw_ = nullptr;
};

// The owner of bodies; the framework calls it back for its bodies' contacts.
class ContactHandler {
 public:
  virtual ~ContactHandler() = default;
  virtual void handleBeginContact(PhysicsContact&) {}
  virtual void handleEndContact(PhysicsContact&) {}
  virtual void handlePreSolve(PhysicsContact&) {}
  // Dead watches silence the handler (game objects return their lifetime's watch).
  virtual LifeWatch contactWatch() const { return {}; }
  // The object this handler is (game objects answer themselves), for otherObject<T>().
  virtual Object* contactObject() { return nullptr; }

  bool beginContactEnabled = true;
  bool endContactEnabled = true;
  bool preSolveEnabled = true;
};

class PhysicsFixture {
 public:
  PhysicsBody& body() const { return *body_; }
  void* userData() const { return def_.userData; }
  void setUserData(void* p) { def_.userData = p; }
  const FixtureDef& def() const { return def_; }

  uint16_t category() const { return def_.category; }
  uint16_t mask() const { return def_.mask; }
  void setFilter(uint16_t category, uint16_t mask);
  bool isSensor() const { return def_.sensor; }
  void setSensor(bool on);
  double density() const { return def_.density; }
  // The body's mass is recomputed at once.
  void setDensity(double d);
  void setFriction(double f);
  void setRestitution(double r);
  // True when `px` (stage pixels) lies inside or on the edge of this fixture.
  bool containsPoint(Vec2 px) const;

 private:
  friend class PhysicsBody;
  friend class PhysicsWorld;
  PhysicsFixture(PhysicsBody* body, const FixtureDef& def) : body_(body), def_(def) {}
  void attach(b2Body* b);
  PhysicsBody* body_;
  FixtureDef def_;
  b2Fixture* raw_ = nullptr;
};

// A body handle, owned by the game object it belongs to; destroying it destroys the body
// (after the step when the world is stepping).
class PhysicsBody {
 public:
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  PhysicsWorld& world() const { return *world_; }
  ContactHandler* handler() const { return handler_; }
  // True once Box2D holds the body (a body made during a step exists after it).
  bool exists() const { return raw_ != nullptr; }

  // Type, place and enabled flag answer the pending values during a step (see above).
  BodyType type() const;
  void setType(BodyType t);
  Vec2 position() const;  // px, exactly as given until the simulation moves the body
  double angle() const;
  void setTransform(Vec2 px, double angle);
  bool isEnabled() const;
  void setEnabled(bool on);

  Vec2 linearVelocity() const;  // m/s
  void setLinearVelocity(Vec2 v);
  double angularVelocity() const;
  void setAngularVelocity(double w);
  void applyLinearImpulse(Vec2 ns);  // at the centre of mass
  void applyForce(Vec2 n);           // at the centre of mass, for the next step
  bool isAwake() const;
  void setAwake(bool on);
  void setSleepingAllowed(bool on);
  void setFixedRotation(bool on);
  void setLinearDamping(double d);
  void setAngularDamping(double d);
  void setGravityScale(double s);
  double mass() const;  // kg

  PhysicsFixture* addFixture(const FixtureDef& def);
  const std::vector<std::unique_ptr<PhysicsFixture>>& fixtures() const { return fixtures_; }
  PhysicsFixture* fixture(size_t i = 0) const {
    return i < fixtures_.size() ? fixtures_[i].get() : nullptr;
  }
  // The other fixtures of every touching contact of this body.
  std::vector<PhysicsFixture*> touchingFixtures() const;

 private:
  friend class PhysicsWorld;
  friend class PhysicsFixture;
  PhysicsBody(PhysicsWorld* w, const BodyDef& def, ContactHandler* h);
  void create();
  // Runs `op` now, or after the step when the world is locked.
  void whenUnlocked(std::function<void()> op);
  enum Pending : unsigned { kTransform = 1, kType = 2, kEnabled = 4 };
  // Applies the changes in `bits` now, or merges them into the body's one queued change.
  void change(unsigned bits);
  void apply(unsigned bits);

  PhysicsWorld* world_;
  // The shadow state: the definition until the body exists; then the last transform given
  // (read back while the body stays where it was put), the enabled flag and the type.
  BodyDef def_;
  ContactHandler* handler_;
  b2Body* raw_ = nullptr;
  unsigned pending_ = 0;  // Pending bits queued for after the step
  // Where Box2D was last told to put the body (metres, radians as floats): while the body is
  // still there, the given doubles in def_ are its exact place.
  float placedX_ = 0, placedY_ = 0, placedAngle_ = 0;
  std::vector<std::unique_ptr<PhysicsFixture>> fixtures_;
};

template <class T>
T* PhysicsContact::otherObject() const {
  ContactHandler* h = otherHandler();
  return h ? dynamic_cast<T*>(h->contactObject()) : nullptr;
}

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const PhysicsSettings& settings() const { return settings_; }
  Vec2 gravity() const { return settings_.gravity; }
  void setGravity(Vec2 g);

  // Makes a body owned by `handler` (which may be null). During a step, Box2D gets it after the
  // step; until then its getters answer from the definition.
  std::unique_ptr<PhysicsBody> createBody(const BodyDef& def, ContactHandler* handler);

  // Called once per played frame (frame step 3): steps when a step is due.
  void onPlayedFrame();
  // One step now, then the queued changes and the deferred end contacts.
  void step();
  bool isLocked() const;
  uint64_t stepCount() const { return steps_; }
  uint64_t playedFrames() const { return playedFrames_; }

  // Every fixture at a point (px), edges included; and the first of them, or null.
  std::vector<PhysicsFixture*> queryPoint(Vec2 px) const;
  PhysicsFixture* firstFixtureAt(Vec2 px) const;
  size_t bodyCount() const;

 private:
  friend class PhysicsBody;
  friend class PhysicsFixture;
  class Listener;
  struct PendingEnd {
    ContactHandler* handler;
    LifeWatch watch;
    PhysicsContact contact;
  };
  struct Op {
    PhysicsBody* target;  // null for ops that outlive their body (destruction)
    std::function<void()> run;
  };
  void applyQueue();
  void deliverPendingEnds();
  void forgetBody(PhysicsBody* b);
  void destroyRaw(b2Body* b);

  PhysicsSettings settings_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Op> queue_;
  std::vector<PendingEnd> pendingEnds_;
  bool collectEnds_ = false;  // end contacts made by disabling or destroying wait
  uint64_t steps_ = 0;
  uint64_t playedFrames_ = 0;
};

}  // namespace engine
