#pragma once
// Plinkplink_Basic_InState: what the player sees of one life of a plinkplink. Built by the
// creature at every hand-out; it shows the creature's skeleton (carried over from view to view),
// dressed in the colours and crown of its type and turned toward its facing, hops it in from
// its tower's edge for two seconds and, half a second later, sets it off with its type's
// starting launch. It also holds `reference_shape`, the invisible 30 x 30 square the knights
// strike, and puts its two signs into the creature's alerts holder: the wrong-way arrow and,
// when a tutorial runs at its construction, the tutorial marker.
//
// Children: `reference_shape` first, the skeleton display second (after prepPlinkplink).
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/Texture.h"

namespace engine {
class ArmatureDisplay;
struct Event;
}  // namespace engine

class Plinkplink_Basic;

// A picture of the atlases registered as "elements" (or of the asset manager), or an empty one
// (an image that draws nothing) with a log line.
engine::TextureRegion plinkTexture(const std::string& name);

class Plinkplink_Basic_InState : public engine::Sprite {
 public:
  static constexpr double walkTime = 2;  // seconds

  explicit Plinkplink_Basic_InState(Plinkplink_Basic& plinkplink);
  ~Plinkplink_Basic_InState() override;

  // Dresses the skeleton in the creature's colour and crown, mirrors it for "left", puts it
  // `walkStartPoint` px out toward its stage edge and 15 px down, and plays "c_bounce_ascend".
  void prepPlinkplink(const std::string& directionToFace, double walkStartPoint);
  // The walk-in: four hops home over 2 s, then the charge; 500 ms later, still in play, the
  // body on and the type's starting launch with this angle and gauge.
  void animateWalk(double starting_boost_angle, double starting_boost);
  // "wrongWay": three blinks of the arrow beside the creature for `directionToFace` ("right":
  // mirrored at x +50; otherwise at x -50). Any other type does nothing.
  void animateAlert(const std::string& alertType, const std::string& directionToFace);

  engine::Quad* reference_shape = nullptr;
  Plinkplink_Basic& plinkplink() const { return plinkplink_; }
  // The signs over the creature. They live in the creature's `alerts_sprite`, which is emptied
  // at its goal and at its next life: each is used only while its watch says it is alive.
  engine::Image* alert_wrongWay = nullptr;
  engine::Image* alert_tutorial = nullptr;  // only when a tutorial ran at construction

  const char* typeName() const override { return "Plinkplink_Basic_InState"; }

  // The texture each of the nine slots shows for a colour key ("" = nothing).
  static std::string slotTexture(const std::string& colour, const std::string& slot);
  // The seven colour slots and the two crown slots.
  static const char* const kColourSlots[7];

 private:
  void takeDownTutorialAlert();
  engine::LifeWatch wrongWayAlive_, tutorialAlive_;
  void onSkeletonComplete(const engine::Event& e);
  double hopPan() const { return facing_ == "left" ? 0.85 : -0.85; }

  Plinkplink_Basic& plinkplink_;
  std::string facing_;
  bool landAfterAscend_ = false;
};
