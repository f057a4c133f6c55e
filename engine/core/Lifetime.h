#pragma once
// Lifetime: ties timers, tweens, event registrations and console commands to an object.
// An object holds a Lifetime; others keep a LifeWatch and skip (and drop) their work once the
// watch reports the object gone. A pooled object calls renew() when it goes back to its pool:
// watches taken during the old use die, and the generation number moves on.
#include <cstdint>
#include <memory>

namespace engine {

class LifeWatch {
 public:
  LifeWatch() = default;
  // A watch of nothing is always alive (work that belongs to no object).
  bool alive() const { return !tied_ || !token_.expired(); }
  bool tied() const { return tied_; }

 private:
  friend class Lifetime;
  explicit LifeWatch(std::weak_ptr<const char> t) : token_(std::move(t)), tied_(true) {}
  std::weak_ptr<const char> token_;
  bool tied_ = false;
};

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<const char>(0)) {}
  // Copies start a life of their own.
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  LifeWatch watch() const { return LifeWatch(token_); }
  // Ends the current use: every watch taken so far dies; the generation moves on.
  void renew() {
    token_ = std::make_shared<const char>(0);
    ++generation_;
  }
  uint32_t generation() const { return generation_; }

 private:
  std::shared_ptr<const char> token_;
  uint32_t generation_ = 0;
};

// The common base of things that can be the actor of an event and own tied work: game
// objects and display objects derive from it.
class Object {
 public:
  virtual ~Object() = default;
  const Lifetime& lifetime() const { return lifetime_; }
  Lifetime& lifetime() { return lifetime_; }

 private:
  Lifetime lifetime_;
};

}  // namespace engine
