#pragma once
// HUD_XP: the XP label ("hud_xp", display group 2): "XP " and "+ " followed by `amount` in
// #3B596F, next to a tower that was scored on or over a struck jeebjeeb or a creature that
// learned to fly. Placed by the level's placer with {x, y, amount, direction}.
//
// The holder of the two texts is centred on the label's position. Each use it jumps kSlide px
// to the side its direction comes from ("up": above, "right": left of its place, "left": right
// of it; anything else: on its place) at alpha 0 and slides home, then holds, fades and hands
// the label back to its pool (HUD_PopUp). Everything it animates is set anew on every use.
#include <string>

#include "engine/render/Geometry.h"
#include "game/sprites/HUD_PopUp.h"

namespace engine {
class TextField;
}

class HUD_XP : public HUD_PopUp {
 public:
  static constexpr float kSlide = 50;
  static constexpr uint32_t kColour = 0x3B596F;

  HUD_XP();

  int amount = 0;
  std::string direction;

  void onRecycle() override;

  // Where the holder starts for a direction, relative to its place.
  static engine::Point startOffset(const std::string& direction);

  engine::Sprite* holder() const { return holder_; }
  engine::TextField* xpText() const { return xpText_; }
  engine::TextField* amountText() const { return amountText_; }

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name == "amount") {
      amount = int(v.number());
      return true;
    }
    if (name != "direction") return false;
    direction = v.text();
    return true;
  }

 private:
  engine::Sprite* holder_ = nullptr;
  engine::TextField* xpText_ = nullptr;
  engine::TextField* amountText_ = nullptr;
};
