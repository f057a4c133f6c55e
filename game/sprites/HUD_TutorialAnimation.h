#pragma once
// HUD_TutorialAnimation ("tutorial_animation"): the tutorial's full-stage overlay. It shows the
// animated lessons of the mechanics part (launch, aim, help a creature) and the two
// now-you-know screens opened when the tutorial creature reaches a tower, and its one got-it
// button steps the tutorial on. It also raises the level's bridge sign ("tutBridgeSign", an
// image of that name in the view of the level's scene object of that name) and at the very
// end lets it fall, restores the game music and sends "tutorial_finished".
//
// Promises:
// - Built the first time it joins the stage; hidden and untouchable until a show operation.
// - The lesson skeleton "tutorial" runs on the level's main skeleton clock; the got-it button
//   is a plain button (a touch that began on it must end inside it) and acts on `sequence`:
//   "start" -> the aim lesson, then "aim"; "aim" -> fade out, the sign up, "help_plinkplink";
//   "help_plinkplink" -> fade out, the lesson skeleton leaves its clock, finishTutorial;
//   "bunntail" -> mode "tut_purrpaw", showCopy_purrpaw, resumeGame; "purrpaw" -> the tutorial
//   music stopped, initializeMusic, removeCopy_purrpaw, resumeGame, "tutorial_finished" (once,
//   before the fade ends), and after the fade the sign falls and the overlay leaves the level.
//   Each press that acts plays "btn_positive_enter" after its step; after the purrpaw step the
//   button does nothing.
// - Without its skeleton the overlay still steps through the tutorial (one log line).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Screen.h"

namespace engine {
class Armature;
class ArmatureDisplay;
class Button;
class Image;
class Quad;
}  // namespace engine

class World1_InfiniteLevel;

class HUD_TutorialAnimation : public engine::Screen {
 public:
  explicit HUD_TutorialAnimation(World1_InfiniteLevel* level);
  ~HUD_TutorialAnimation() override;

  // The run-wide step ("start", "aim", "help_plinkplink", "bunntail", "purrpaw"); it outlives
  // the overlay, so a restarted run keeps it until it is set again.
  static inline std::string sequence = "start";

  void initialize() override;

  void showStartAnimation();
  void showHelpPlinkAnimation();
  void showBunntailRightScreen();
  void showPurrpawLeftScreen();
  void putUp_tutBridgeSign();

  // The lesson skeleton and the knight in its slot "bunntail" (null without the art).
  engine::Armature* lesson() const;
  engine::Armature* knight() const { return knight_; }
  engine::Button* gotItButton() const { return btn_gotIt_; }

  const char* typeName() const override { return "HUD_TutorialAnimation"; }

 private:
  void onGotIt(const engine::Event& e);
  void showTowerScreen(engine::Image* copy, engine::Image* picture, uint32_t colour);
  void fadeOut(std::function<void()> done);
  void releaseLesson();
  void dropBridgeSign();
  engine::DisplayObject* bridgeSign() const;
  std::unique_ptr<engine::Image> picture(const char* texture) const;

  World1_InfiniteLevel* level_;
  engine::Quad* background_ = nullptr;
  engine::ArmatureDisplay* lesson_ = nullptr;
  engine::Armature* knight_ = nullptr;
  engine::Image* nowUKnow_ = nullptr;
  engine::Image* bunntailCopy_ = nullptr;
  engine::Image* bunntailPicture_ = nullptr;
  engine::Image* purrpawCopy_ = nullptr;
  engine::Image* purrpawPicture_ = nullptr;
  engine::Button* btn_gotIt_ = nullptr;
  bool done_ = false;  // the purrpaw step has run: the button no longer acts
};
