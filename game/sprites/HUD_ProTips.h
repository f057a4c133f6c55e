#pragma once
// HUD_ProTips ("proTips"): the line at the foot of the pause and game-over screens, "PRO TIP: "
// and one of the game's tips (Specs::PRO_TIP), the label bobbing while the screen is up. The
// line's origin is the middle of its bottom edge; nothing of it takes touches.
//
// Pieces (built when first added to the stage; W is the stage width):
// - an invisible (W - 40) x 100 reference area whose bottom-centre is the origin;
// - the label "PRO TIP: " (250 x 105, right-aligned), growing and moving from its bottom-right
//   corner, which rests at (-W/2 + 350, 0);
// - the tip (W - 470 wide, 100 high, left-aligned) from (-W/2 + 370, 0) rightwards; it shows the
//   first tip until the first draw. A tip is set at 25 px, smaller (down to 19 px) when it would
//   take a third line: three lines reach the top of the box and, on the game-over screen, the
//   run's figures just above it.
//
// Promises:
// - showRandomTip(): each of the tips with the same chance, drawn from the run's one random
//   source (independent draws: a tip may come twice in a row); the label bobs from rest to 5 px
//   higher and 1.1 times its height and back, 0.3 s each way, without end, wherever an earlier
//   bob left it.
// - stopRandomTipAnimation(): the bob stops; the label stays where it was.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

namespace engine {
class TextField;
}

class HUD_ProTips : public engine::Sprite {
 public:
  HUD_ProTips();
  ~HUD_ProTips() override;

  void showRandomTip();
  void stopRandomTipAnimation();
  const char* typeName() const override { return "HUD_ProTips"; }

  // Null until built.
  engine::TextField* label() const { return label_; }
  engine::TextField* tip() const { return tip_; }

 private:
  void build();
  void showTip(const std::string& text);

  engine::TextField* label_ = nullptr;
  engine::TextField* tip_ = nullptr;
};
