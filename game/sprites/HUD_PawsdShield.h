#pragma once
// HUD_PawsdShield ("pawsd_shield"): the menu of the pause screen. The skeleton "paused_shield"
// is cut into four quarters, each pressed through a transparent touch quad of its own name
// meeting the others at the widget's origin:
//   "quad1" 240 x 260 upper left   resume the run
//   "quad2" 240 x 260 upper right  the social network's app invite
//   "quad3" 200 x 260 lower left   leave the run for the title
//   "quad4" 200 x 260 lower right  a confirmation, then leave the run for the store
// The skeleton runs on the level's paused-state clock and takes no touches; the quarter drawn in
// its slot of a quad's name is that quad's child skeleton.
//
// Promises:
// - Built when first added to the stage; every quarter then stands at frame 0 of "up" (its
//   pressed pose) and the dialogue (a stage-wide black layer and a 600 x 300 box asking
//   "Your progress will be lost.\nContinue to leave gameplay?" with "btn_yeppers" and
//   "btn_nope") is hidden.
// - animateAppear(): the shield's "appear" once and every quarter's "up" once; the quads answer.
// - A quarter is pressed as ShieldPresses says (the quad where the touch began is pressed,
//   wherever it is lifted; it acts once its "up" ends). Touches on different quads are pressed
//   independently, but the first quarter that acts makes every quad untouchable and forgets the
//   other presses still waiting, so two quarters never both act. The quads answer again at the
//   next animateAppear, after "btn_nope", and when an app invite answers.
// - quad1: the level's resumeGame(). quad2: the app invite with the deployment's link and
//   preview picture; its answer is logged as "app invite: <result>, data: <data>" and hides the
//   like button; the game stays paused. quad3: tutorial steps and "resume" become "normal", the
//   high-score test, the run banked (calculateBonusGold), saved, flushed, sounds stopped, to the
//   title, the tutorial flag cleared. quad4: the dialogue. "btn_yeppers": the level torn down at
//   once, the run banked (no high-score test, the mode kept), the tutorial flag cleared, to the
//   store. "btn_nope": the dialogue hidden.
// - Without its skeleton (or a quarter's), the widget still works: the log says so once and a
//   quarter acts as soon as its touch ends.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"
#include "game/sprites/ShieldPresses.h"

namespace engine {
class Armature;
class ArmatureDisplay;
class Button;
class Panel;
class Quad;
}  // namespace engine

class World1_InfiniteLevel;

class HUD_PawsdShield : public engine::Sprite {
 public:
  static constexpr const char* kDialogueHeader =
      "Your progress will be lost.\nContinue to leave gameplay?";

  explicit HUD_PawsdShield(World1_InfiniteLevel* level);

  void animateAppear();
  const char* typeName() const override { return "HUD_PawsdShield"; }

  // The shield skeleton, or null when the bundle has none.
  engine::Armature* shield() const;
  // The quarter skeleton of that quad name ("quad1" .. "quad4"), or null.
  engine::Armature* quarter(const std::string& name) const;
  // Whether the quads answer touches now.
  bool live() const { return live_; }
  engine::Quad* dialogueBG() const { return dialogueBG_; }
  engine::Panel* dialogueBox() const { return dialogueBox_; }
  engine::Button* btn_yeppers() const { return yeppers_; }
  engine::Button* btn_nope() const { return nope_; }

 private:
  void onAddedToStage();
  void build();
  void buildDialogue();
  void setLive(bool on);
  void showDialogue(bool on);
  void act(const ShieldPresses::Piece& quarter);
  void inviteAFriend();
  void leaveForTheTitle();
  void onDialogueButton(const engine::Event& e);

  World1_InfiniteLevel* level_;
  engine::ArmatureDisplay* shield_ = nullptr;
  engine::Quad* dialogueBG_ = nullptr;
  engine::Panel* dialogueBox_ = nullptr;
  engine::Button* yeppers_ = nullptr;
  engine::Button* nope_ = nullptr;
  bool live_ = true;
  ShieldPresses quarters_;
};
