#pragma once
// Jeebjeeb_Basic_InState: what the player sees of one life of a jeebjeeb. Built by the enemy at
// every hand-out; it shows the enemy's skeleton (carried over from view to view), turned toward
// its facing, hops it in from behind its tower for two seconds and, half a second after its
// charge, sets it off with the enemy's first jump. It also holds `reference_shape`, the
// invisible 30 x 30 square the knights strike, centred on the body.
//
// Children: `reference_shape` first, the skeleton display second (after prepJeebjeeb).
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace engine {
struct Event;
}
class Jeebjeeb_Basic;

class Jeebjeeb_Basic_InState : public engine::Sprite {
 public:
  static constexpr double walkTime = 2;  // seconds

  explicit Jeebjeeb_Basic_InState(Jeebjeeb_Basic& jeebjeeb);
  ~Jeebjeeb_Basic_InState() override;

  // Mirrors the skeleton for "left", puts it `walkStartPoint` px out toward its stage edge and
  // 15 px down (the body's bottom), plays "j_bounce_ascend" once and shows it.
  void prepJeebjeeb(const std::string& directionToFace, double walkStartPoint);
  // Four hops home over 2 s, each landing with "jeebjeeb_bounce"; then "j_jump_charge" and,
  // 500 ms later, still in play on a level on the stage, the body on, "jeebjeeb_jump" and the
  // enemy's jump with this angle and gauge.
  void animateWalk(double starting_boost_angle, double starting_boost);

  engine::Quad* reference_shape = nullptr;
  Jeebjeeb_Basic& jeebjeeb() const { return jeebjeeb_; }
  const char* typeName() const override { return "Jeebjeeb_Basic_InState"; }

 private:
  void onSkeletonComplete(const engine::Event& e);
  double hopPan() const { return facing_ == "left" ? 0.85 : -0.85; }

  Jeebjeeb_Basic& jeebjeeb_;
  std::string facing_;
  bool landAfterAscend_ = false;
};
