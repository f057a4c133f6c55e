/*
 * Puts a Box2D world behind handles that the game owns and that place things in pixels. Each
 * handle keeps its wanted state in def_ and a raw pointer to the Box2D object, whose user data
 * points back. Box2D is locked during its step, so creating, moving, enabling and destroying wait
 * in a queue until the step is over. step() runs the simulation, then the queue, then the end
 * contacts that the queued work caused. Either side may go first: a dying body withdraws from the
 * queues, and a dying world detaches its bodies.
 */
#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Only lengths and places are scaled. Velocities, gravity, forces and impulses go through toB2()
// and fromB2() unscaled, so callers give those in Box2D's own units.
b2Vec2 toMetres(Vec2 px) {
  return b2Vec2(static_cast<float>(px.x / kPixelsPerMetre),
                static_cast<float>(px.y / kPixelsPerMetre));
}
Vec2 toPixels(const b2Vec2& m) {
  return {m.x * kPixelsPerMetre, m.y * kPixelsPerMetre};
}
b2Vec2 toB2(Vec2 v) {
  return b2Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}
Vec2 fromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
  }
  return b2_dynamicBody;
}
// Null once the handle is destroyed, because ~PhysicsBody() clears the pointer while the Box2D
// fixture may live on until the step ends.
PhysicsFixture* ours(b2Fixture* f) {
  return reinterpret_cast<PhysicsFixture*>(f->GetUserData().pointer);
}

// Marks end contacts made inside its scope as deferred.
class CollectEnds {
 public:
  explicit CollectEnds(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  // Restores the old value instead of false, because scopes nest: destroyRaw() run from
  // applyQueue() must not end the outer collecting.
  ~CollectEnds() { flag_ = old_; }

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Contacts

PhysicsBody* PhysicsContact::body() const {
  return fixture ? &fixture->body() : nullptr;
}
PhysicsBody* PhysicsContact::otherBody() const {
  return otherFixture ? &otherFixture->body() : nullptr;
}
ContactHandler* PhysicsContact::otherHandler() const {
  return otherFixture ? otherFixture->body().handler() : nullptr;
}
// Box2D enables a contact again each time it updates it, so switching one off holds for the
// current step only and has to be repeated from the pre-solve handler. Without a raw contact, as
// in a deferred end, this does nothing.
void PhysicsContact::setEnabled(bool on) {
  if (raw_) raw_->SetEnabled(on);
}
bool PhysicsContact::isEnabled() const {
  return raw_ && raw_->IsEnabled();
}
bool PhysicsContact::isTouching() const {
  return raw_ && raw_->IsTouching();
}

// Turns each Box2D callback into up to two calls, one per fixture, each seeing itself as `fixture`
// and the opposite one as `otherFixture`. A side without a handle or handler is skipped.
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld* w) : w_(w) {}
  enum class Kind { Begin, End, PreSolve };

  void BeginContact(b2Contact* c) override { dispatch(c, Kind::Begin); }
  void EndContact(b2Contact* c) override { dispatch(c, Kind::End); }
  void PreSolve(b2Contact* c, const b2Manifold*) override { dispatch(c, Kind::PreSolve); }

 private:
  void dispatch(b2Contact* c, Kind kind) {
    PhysicsFixture* a = ours(c->GetFixtureA());
    PhysicsFixture* b = ours(c->GetFixtureB());
    // A body whose handle is gone (its destruction waits for the step's end) only matters to
    // the other side's end contact.
    if ((!a || !b) && kind != Kind::End) return;
    std::vector<Vec2> points;
    // Sensors produce no contact points, and an ended contact has none left, so `points` stays
    // empty for both.
    if (kind != Kind::End && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      // The world manifold's array has a fixed size; only the first pointCount entries are filled
      // in.
      for (int i = 0; i < c->GetManifold()->pointCount; ++i)
        points.push_back(toPixels(wm.points[i]));
    }
    side(c, a, b, points, kind);
    side(c, b, a, points, kind);
  }

  void side(b2Contact* c, PhysicsFixture* mine, PhysicsFixture* other,
            const std::vector<Vec2>& points, Kind kind) {
    if (!mine) return;
    ContactHandler* h = mine->body().handler();
    if (!h) return;
    PhysicsContact pc;
    pc.fixture = mine;
    pc.otherFixture = other;
    pc.userData = mine->userData();
    pc.otherUserData = other ? other->userData() : nullptr;
    if (kind == Kind::End && w_->collectEnds_) {
      // Stored without the raw contact, which Box2D may free as soon as the callback returns. The
      // watch is stored too, since the handler may be gone by delivery.
      w_->pendingEnds_.push_back({h, h->contactWatch(), std::move(pc)});
      return;
    }
    if (!h->contactWatch().alive()) return;
    pc.worldPoints = points;
    pc.raw_ = c;
    switch (kind) {
      case Kind::Begin:
        if (h->beginContactEnabled) h->handleBeginContact(pc);
        break;
      case Kind::End:
        pc.worldPoints.clear();
        if (h->endContactEnabled) h->handleEndContact(pc);
        break;
      case Kind::PreSolve:
        if (h->preSolveEnabled) h->handlePreSolve(pc);
        break;
    }
  }

  PhysicsWorld* w_;
};

// ---------------------------------------------------------------------------------------------
// Fixtures

void PhysicsFixture::attach(b2Body* b) {
  // The shapes can be locals because CreateFixture() clones them. Everything comes from def_, so
  // changes made before the fixture exists are included.
  b2FixtureDef fd;
  b2PolygonShape box;
  b2CircleShape circle;
  if (def_.shape == FixtureDef::Shape::Circle) {
    circle.m_radius = static_cast<float>(def_.radius / kPixelsPerMetre);
    circle.m_p = toMetres(def_.offset);
    fd.shape = &circle;
  } else {
    // SetAsBox() takes half extents: a width of 100 px is passed as 50 px in metres. The angle is
    // already in radians.
    box.SetAsBox(static_cast<float>(def_.width / 2 / kPixelsPerMetre),
                 static_cast<float>(def_.height / 2 / kPixelsPerMetre), toMetres(def_.offset),
                 static_cast<float>(def_.angle));
    fd.shape = &box;
  }
  fd.density = static_cast<float>(def_.density);
  fd.friction = static_cast<float>(def_.friction);
  fd.restitution = static_cast<float>(def_.restitution);
  fd.restitutionThreshold = static_cast<float>(kRestitutionThreshold);
  fd.isSensor = def_.sensor;
  fd.filter.categoryBits = def_.category;
  fd.filter.maskBits = def_.mask;
  fd.filter.groupIndex = 0;
  // Box2D keeps this address, so the fixture must not move; the body holds it by unique_ptr for
  // that.
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  raw_ = b->CreateFixture(&fd);
}

void PhysicsFixture::setFilter(uint16_t category, uint16_t mask) {
  def_.category = category;
  def_.mask = mask;
  if (raw_) {
    b2Filter f;
    f.categoryBits = category;
    f.maskBits = mask;
    f.groupIndex = 0;
    // Makes Box2D filter the fixture's existing contacts again, so the new bits also count for
    // pairs already touching.
    raw_->SetFilterData(f);
  }
}

void PhysicsFixture::setSensor(bool on) {
  def_.sensor = on;
  if (raw_) raw_->SetSensor(on);
}

void PhysicsFixture::setDensity(double d) {
  def_.density = d;
  if (raw_) {
    raw_->SetDensity(static_cast<float>(d));
    // SetDensity() alone leaves the body's mass as it was.
    raw_->GetBody()->ResetMassData();
  }
}

void PhysicsFixture::setFriction(double f) {
  def_.friction = f;
  // Box2D mixes friction into a contact when it is made, so contacts that already exist keep the
  // old value. Restitution below works the same way.
  if (raw_) raw_->SetFriction(static_cast<float>(f));
}

void PhysicsFixture::setRestitution(double r) {
  def_.restitution = r;
  if (raw_) raw_->SetRestitution(static_cast<float>(r));
}

// Like Box2D's own test but with kPointTolerance, in metres, added around the shape. A fixture not
// attached yet contains nothing.
bool PhysicsFixture::containsPoint(Vec2 px) const {
  if (!raw_) return false;
  const b2Vec2 local = raw_->GetBody()->GetLocalPoint(toMetres(px));
  const b2Shape* shape = raw_->GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* c = static_cast<const b2CircleShape*>(shape);
    const double dx = local.x - c->m_p.x, dy = local.y - c->m_p.y;
    return std::sqrt(dx * dx + dy * dy) <= c->m_radius + kPointTolerance;
  }
  if (shape->GetType() == b2Shape::e_polygon) {
    const auto* p = static_cast<const b2PolygonShape*>(shape);
    for (int i = 0; i < p->m_count; ++i) {
      // Signed distance from edge i, positive on the outside. For an edge at x = 1 with normal (1,
      // 0), a point at x = 1.5 gives 0.5. Being too far outside one edge is enough to miss a
      // convex shape.
      const double s = double(p->m_normals[i].x) * (local.x - p->m_vertices[i].x) +
                       double(p->m_normals[i].y) * (local.y - p->m_vertices[i].y);
      if (s > kPointTolerance) return false;
    }
    return true;
  }
  return raw_->TestPoint(toMetres(px));
}

// ---------------------------------------------------------------------------------------------
// Bodies

PhysicsBody::PhysicsBody(PhysicsWorld* w, const BodyDef& def, ContactHandler* h)
    : world_(w), def_(def), handler_(h) {
  for (const FixtureDef& fd : def.fixtures)
    fixtures_.push_back(std::unique_ptr<PhysicsFixture>(new PhysicsFixture(this, fd)));
  // fixtures_ holds the definitions from here on; a second copy would go stale with the first
  // setter call.
  def_.fixtures.clear();
}

PhysicsBody::~PhysicsBody() {
  // Null when the world was destroyed first; it has already detached this body.
  if (!world_) return;
  // Must come first: queued operations capture `this`, and forgetBody() still reads the fixtures.
  // For a body that was never made, this also cancels its creation.
  world_->forgetBody(this);
  if (!raw_) return;
  // The handle goes now; Box2D's body may have to wait for the step's end, so it must no
  // longer point at us.
  for (auto& f : fixtures_)
    if (f->raw_) f->raw_->GetUserData().pointer = 0;
  raw_->GetUserData().pointer = 0;
  b2Body* raw = raw_;
  raw_ = nullptr;
  // The queued destruction has no target, so it survives forgetBody() and works on the raw pointer
  // alone.
  if (world_->isLocked())
    world_->queue_.push_back({nullptr, [w = world_, raw] { w->destroyRaw(raw); }});
  else
    world_->destroyRaw(raw);
}

void PhysicsBody::create() {
  if (!world_) return;
  b2BodyDef bd;
  bd.type = toB2(def_.type);
  bd.position = toMetres(def_.position);
  bd.angle = static_cast<float>(def_.angle);
  bd.enabled = def_.enabled;
  bd.awake = def_.awake;
  bd.allowSleep = def_.allowSleep;
  bd.fixedRotation = def_.fixedRotation;
  bd.bullet = def_.bullet;
  bd.linearDamping = static_cast<float>(def_.linearDamping);
  bd.angularDamping = static_cast<float>(def_.angularDamping);
  bd.gravityScale = static_cast<float>(def_.gravityScale);
  bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  raw_ = world_->world_->CreateBody(&bd);
  // Remembers the floats Box2D holds after placing. While they are unchanged, position() and
  // angle() can return the exact values the caller set.
  placedX_ = raw_->GetPosition().x;
  placedY_ = raw_->GetPosition().y;
  placedAngle_ = raw_->GetAngle();
  for (auto& f : fixtures_) f->attach(raw_);
}

void PhysicsBody::whenUnlocked(std::function<void()> op) {
  if (!world_) return;
  // A body without a raw object is still waiting for its own create(), which was queued earlier,
  // so `op` runs after it and may use raw_.
  if (world_->isLocked() || !raw_)
    world_->queue_.push_back({this, std::move(op)});
  else
    op();
}

// Brings Box2D in line with def_ for the parts named in `bits`. During a step the bits gather in
// pending_ behind a single queued operation, so a handler that moves a body twice and then
// disables it causes one apply() with the final values.
void PhysicsBody::change(unsigned bits) {
  // A body not made yet is made from def_, which holds every change already.
  if (!world_ || !raw_) return;
  if (!world_->isLocked()) {
    apply(bits);
    return;
  }
  if (!pending_)
    world_->queue_.push_back({this, [this] {
                                // Taken and cleared before applying, so a later change finds
                                // pending_ empty and queues a new operation.
                                const unsigned b = pending_;
                                pending_ = 0;
                                apply(b);
                              }});
  pending_ |= bits;
}

void PhysicsBody::apply(unsigned bits) {
  if (!raw_) return;
  // Disabling a body or changing its type ends its contacts inside the Box2D call. Collecting them
  // keeps handlers from running while the change is half done.
  CollectEnds collect(world_->collectEnds_);
  // Off before the move and on after it, so the broad phase only sees the final place.
  if ((bits & kEnabled) && !def_.enabled) raw_->SetEnabled(false);
  if (bits & kType) raw_->SetType(toB2(def_.type));
  if (bits & kTransform) {
    raw_->SetTransform(toMetres(def_.position), static_cast<float>(def_.angle));
    placedX_ = raw_->GetPosition().x;
    placedY_ = raw_->GetPosition().y;
    placedAngle_ = raw_->GetAngle();
  }
  if ((bits & kEnabled) && def_.enabled) raw_->SetEnabled(true);
}

BodyType PhysicsBody::type() const {
  return def_.type;
}

void PhysicsBody::setType(BodyType t) {
  if (t == def_.type) return;
  def_.type = t;
  change(kType);
}

// Returns the caller's own doubles until the simulation moves the body, which avoids the rounding
// of a trip through float metres. A move still pending already reads as done.
Vec2 PhysicsBody::position() const {
  if (!raw_ || (pending_ & kTransform)) return def_.position;
  const b2Vec2& p = raw_->GetPosition();
  if (p.x == placedX_ && p.y == placedY_) return def_.position;
  return toPixels(p);
}
double PhysicsBody::angle() const {
  if (!raw_ || (pending_ & kTransform) || raw_->GetAngle() == placedAngle_) return def_.angle;
  return raw_->GetAngle();
}

// Has no early return for equal values as setType() has, because def_ goes stale once the
// simulation moves the body; setting the old place again is then a real move.
void PhysicsBody::setTransform(Vec2 px, double a) {
  def_.position = px;
  def_.angle = a;
  change(kTransform);
}

bool PhysicsBody::isEnabled() const {
  return def_.enabled;
}

void PhysicsBody::setEnabled(bool on) {
  if (on == def_.enabled) return;
  def_.enabled = on;
  change(kEnabled);
}

Vec2 PhysicsBody::linearVelocity() const {
  return raw_ ? fromB2(raw_->GetLinearVelocity()) : Vec2{};
}
// Box2D accepts velocities, forces and impulses during a step, so these go straight through. Only
// a body not made yet has to queue them, since def_ is not given them, and until then
// linearVelocity() reads zero.
void PhysicsBody::setLinearVelocity(Vec2 v) {
  if (raw_)
    raw_->SetLinearVelocity(toB2(v));
  else
    whenUnlocked([this, v] { raw_->SetLinearVelocity(toB2(v)); });
}
double PhysicsBody::angularVelocity() const {
  return raw_ ? raw_->GetAngularVelocity() : 0;
}
void PhysicsBody::setAngularVelocity(double w) {
  if (raw_)
    raw_->SetAngularVelocity(static_cast<float>(w));
  else
    whenUnlocked([this, w] { raw_->SetAngularVelocity(static_cast<float>(w)); });
}
void PhysicsBody::applyLinearImpulse(Vec2 ns) {
  // The `true` wakes a sleeping body, which would otherwise ignore the push.
  if (raw_)
    raw_->ApplyLinearImpulseToCenter(toB2(ns), true);
  else
    whenUnlocked([this, ns] { raw_->ApplyLinearImpulseToCenter(toB2(ns), true); });
}
void PhysicsBody::applyForce(Vec2 n) {
  if (raw_)
    raw_->ApplyForceToCenter(toB2(n), true);
  else
    whenUnlocked([this, n] { raw_->ApplyForceToCenter(toB2(n), true); });
}
bool PhysicsBody::isAwake() const {
  return raw_ ? raw_->IsAwake() : def_.awake;
}
void PhysicsBody::setAwake(bool on) {
  // create() reads this for a body not made yet. Afterwards Box2D decides, which is why isAwake()
  // asks it first.
  def_.awake = on;
  if (raw_) raw_->SetAwake(on);
}
void PhysicsBody::setSleepingAllowed(bool on) {
  def_.allowSleep = on;
  if (raw_) raw_->SetSleepingAllowed(on);
}
void PhysicsBody::setFixedRotation(bool on) {
  def_.fixedRotation = on;
  if (raw_) raw_->SetFixedRotation(on);
}
void PhysicsBody::setLinearDamping(double d) {
  def_.linearDamping = d;
  if (raw_) raw_->SetLinearDamping(static_cast<float>(d));
}
void PhysicsBody::setAngularDamping(double d) {
  def_.angularDamping = d;
  if (raw_) raw_->SetAngularDamping(static_cast<float>(d));
}
void PhysicsBody::setGravityScale(double s) {
  def_.gravityScale = s;
  if (raw_) raw_->SetGravityScale(static_cast<float>(s));
}
double PhysicsBody::mass() const {
  return raw_ ? raw_->GetMass() : 0;
}

PhysicsFixture* PhysicsBody::addFixture(const FixtureDef& def) {
  fixtures_.push_back(std::unique_ptr<PhysicsFixture>(new PhysicsFixture(this, def)));
  PhysicsFixture* f = fixtures_.back().get();
  // Without a raw body nothing is queued: create() attaches everything in fixtures_, and queueing
  // here as well would attach this one twice. During a step the fixture exists at once but
  // collides only after it.
  if (raw_) whenUnlocked([this, f] { f->attach(raw_); });
  return f;
}

std::vector<PhysicsFixture*> PhysicsBody::touchingFixtures() const {
  std::vector<PhysicsFixture*> out;
  if (!raw_) return out;
  for (b2ContactEdge* e = raw_->GetContactList(); e; e = e->next) {
    // Box2D lists a contact as soon as the bounding boxes overlap, so the shapes may still be
    // apart.
    if (!e->contact->IsTouching()) continue;
    b2Fixture* a = e->contact->GetFixtureA();
    b2Fixture* b = e->contact->GetFixtureB();
    b2Fixture* other = a->GetBody() == raw_ ? b : a;
    // A fixture touching two fixtures of this body is listed twice; one whose handle is gone is
    // left out.
    if (PhysicsFixture* f = ours(other)) out.push_back(f);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// World

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : settings_(settings),
      world_(std::make_unique<b2World>(toB2(settings.gravity))),
      listener_(std::make_unique<Listener>(this)) {
  world_->SetContactListener(listener_.get());
  world_->SetAllowSleeping(settings.allowSleep);
  // Forces are dropped after each step, so a lasting push has to be applied again before every
  // step.
  world_->SetAutoClearForces(true);
}

PhysicsWorld::~PhysicsWorld() {
  // Handles that outlive the world become inert.
  world_->SetContactListener(nullptr);
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    auto* handle = reinterpret_cast<PhysicsBody*>(b->GetUserData().pointer);
    if (!handle) continue;
    // Reads the last place while the raw body still exists, so the detached handle keeps answering
    // with it.
    handle->def_.position = handle->position();
    handle->def_.angle = handle->angle();
    handle->world_ = nullptr;
    handle->raw_ = nullptr;
    handle->pending_ = 0;
    for (auto& f : handle->fixtures_) f->raw_ = nullptr;
  }
  // Bodies whose creation is still queued are not in Box2D's list and can be reached only through
  // their operations.
  for (Op& op : queue_)
    if (op.target) op.target->world_ = nullptr;
}

void PhysicsWorld::setGravity(Vec2 g) {
  settings_.gravity = g;
  // Box2D does not wake sleeping bodies for this; they keep resting until something else wakes
  // them.
  world_->SetGravity(toB2(g));
}

// The caller owns the handle, and destroying it removes the body. Called during a step, it returns
// a usable handle at once, and the Box2D body follows when the queue runs.
std::unique_ptr<PhysicsBody> PhysicsWorld::createBody(const BodyDef& def, ContactHandler* handler) {
  std::unique_ptr<PhysicsBody> body(new PhysicsBody(this, def, handler));
  PhysicsBody* b = body.get();
  if (isLocked()) {
    queue_.push_back({b, [b] { b->create(); }});
  } else {
    b->create();
  }
  return body;
}

bool PhysicsWorld::isLocked() const {
  return world_->IsLocked();
}

void PhysicsWorld::onPlayedFrame() {
  // Steps on frames 0, 2, 4 and so on, half as often as frames are played.
  if (playedFrames_ % 2 == 0) step();
  ++playedFrames_;
}

void PhysicsWorld::step() {
  world_->Step(static_cast<float>(settings_.stepSeconds), settings_.velocityIterations,
               settings_.positionIterations);
  ++steps_;
  // Only after Step(), when the world is unlocked; the ends this collects are delivered next, once
  // the whole queue is through.
  applyQueue();
  deliverPendingEnds();
}

void PhysicsWorld::applyQueue() {
  CollectEnds collect(collectEnds_);
  // Ops may queue more ops (a body made, then moved); run until none is left.
  for (size_t i = 0; i < queue_.size(); ++i) {
    // Moved out first, because running it may add to queue_ and reallocate the storage it sits in.
    // One blanked by forgetBody() has no function and is passed over.
    Op op = std::move(queue_[i]);
    if (op.run) op.run();
  }
  queue_.clear();
}

void PhysicsWorld::deliverPendingEnds() {
  // Handlers may disable or retype bodies, and the ends this causes land in pendingEnds_ for
  // another round. The limit stops handlers that keep setting each other off.
  for (int round = 0; round < 64 && !pendingEnds_.empty(); ++round) {
    std::vector<PendingEnd> batch;
    batch.swap(pendingEnds_);
    for (PendingEnd& p : batch) {
      // The watch is tested first because the handler pointer may no longer be valid. A null
      // `fixture` means the receiver's own body is gone; if only the other body is gone, the end
      // is still delivered, with a null otherFixture.
      if (!p.watch.alive() || !p.handler->endContactEnabled || !p.contact.fixture) continue;
      p.handler->handleEndContact(p.contact);
    }
  }
  if (!pendingEnds_.empty()) {
    log("physics: end contacts kept causing more end contacts; ", pendingEnds_.size(), " dropped");
    pendingEnds_.clear();
  }
}

void PhysicsWorld::forgetBody(PhysicsBody* b) {
  // Blanked and not erased, since applyQueue() may be walking the queue by index.
  for (Op& op : queue_)
    if (op.target == b) op = Op{};
  for (PendingEnd& p : pendingEnds_) {
    if (p.contact.fixture && &p.contact.fixture->body() == b) p.contact.fixture = nullptr;
    if (p.contact.otherFixture && &p.contact.otherFixture->body() == b) {
      p.contact.otherFixture = nullptr;
      p.contact.otherUserData = nullptr;
    }
  }
}

void PhysicsWorld::destroyRaw(b2Body* b) {
  // Destroying a body ends its contacts, and bodies that touched it still hear of that, once the
  // queue is through.
  CollectEnds collect(collectEnds_);
  world_->DestroyBody(b);
  // The ends just collected name this body's fixtures: they were already cleared from the
  // Box2D side, so the pending entries hold null for it.
}

// Finds candidates with a small box in Box2D's broad phase, then tests each one exactly. The box
// reaches twice the tolerance, so a fixture that containsPoint() would accept at its very edge is
// not missed.
std::vector<PhysicsFixture*> PhysicsWorld::queryPoint(Vec2 px) const {
  struct Query : b2QueryCallback {
    Vec2 point;
    std::vector<PhysicsFixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      PhysicsFixture* pf = ours(f);
      if (pf && pf->containsPoint(point)) found.push_back(pf);
      // True asks Box2D to go on, so overlapping fixtures are all collected.
      return true;
    }
  } q;
  q.point = px;
  const b2Vec2 m = toMetres(px);
  const float tol = static_cast<float>(kPointTolerance * 2);
  b2AABB box;
  box.lowerBound = b2Vec2(m.x - tol, m.y - tol);
  box.upperBound = b2Vec2(m.x + tol, m.y + tol);
  world_->QueryAABB(&q, box);
  return q.found;
}

// The first in the order Box2D's search reports them, which says nothing about which is drawn on
// top.
PhysicsFixture* PhysicsWorld::firstFixtureAt(Vec2 px) const {
  auto all = queryPoint(px);
  return all.empty() ? nullptr : all.front();
}

// Counts Box2D's bodies and not handles: one awaiting destruction is included, one awaiting
// creation is not.
size_t PhysicsWorld::bodyCount() const {
  return static_cast<size_t>(world_->GetBodyCount());
}

}  // namespace engine
