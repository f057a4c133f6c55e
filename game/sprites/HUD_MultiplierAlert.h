#pragma once
// HUD_MultiplierAlert: the gold streak's alert ("multiplier_copy", display group 0, in front of
// the backdrop only): one of five shouted pictures, picked at random from the run's random
// source, with "GOLD x" and the tier, or "S CLASS", 30 px above the picture's top. Placed by the
// level's placer with {x, y, direction} next to the tower where the streak stepped up.
//
// Direction "right" anchors the picture's and the text's left edges on the alert's x (text
// left-aligned) and brings them in from 250 px to the left; "left" (the initial value, and what
// any other word means) anchors their right edges there (text right-aligned) and brings them in
// from the right. Each part starts at a tenth of its width and alpha 0, slides home while it
// widens, then holds, fades and hands the alert back to its pool (HUD_PopUp).
//
// The five pictures are made once; the copy (picture, text, alignment) is chosen on every use,
// after the rules manager has set HUD_TopBoard's streak figures for the new step. An alert
// still in stock shows no picture and draws nothing from the random source, so stocking the
// pool leaves the run's random stream alone. The only thing a use leaves behind is the picture
// it showed, which the next choice takes out first.
#include <array>
#include <memory>
#include <string>

#include "game/sprites/HUD_PopUp.h"

namespace engine {
class TextField;
}

class HUD_MultiplierAlert : public HUD_PopUp {
 public:
  static constexpr std::array<const char*, 5> kCopies = {
      "elements_multiplier_copy_kaching", "elements_multiplier_copy_gohohold",
      "elements_multiplier_copy_moGold", "elements_multiplier_copy_goldBonus",
      "elements_multiplier_copy_uBallin"};
  static constexpr float kEntry = 250;  // how far to the side a part starts
  static constexpr float kTextY = -30;
  static constexpr float kTextWidth = 150;
  static constexpr float kTextHeight = 50;
  static constexpr float kStartWidth = 0.1f;  // the horizontal scale a part starts from

  HUD_MultiplierAlert();
  ~HUD_MultiplierAlert() override;

  std::string direction = "left";

  void onRecycle() override;
  // Takes the shown picture out, picks one of the five, writes the text from the streak figures
  // and anchors both on the alert's x by direction.
  void chooseCopy();

  // The text for the streak figures.
  static std::string copyText(int tier, bool sClass);

  // The picture shown (0 to 4 in kCopies order), its display object, and the text.
  int shownIndex() const { return shown_; }
  engine::Image* shownPicture() const { return shown_ < 0 ? nullptr : pictures_[size_t(shown_)]; }
  engine::TextField* amountText() const { return amountText_; }

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name != "direction") return false;
    direction = v.text();
    return true;
  }

 private:
  std::array<engine::Image*, kCopies.size()> pictures_{};
  std::array<std::unique_ptr<engine::DisplayObject>, kCopies.size()> offView_;
  engine::TextField* amountText_ = nullptr;
  int shown_ = -1;
};
