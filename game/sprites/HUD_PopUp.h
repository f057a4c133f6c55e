#pragma once
// HUD_PopUp: the life the arena's two pooled labels share (the XP label and the streak alert):
// every use slides its parts in from where onRecycle put them, holds them still, fades them and
// hands the label back to its pool.
//
// appear() tweens each part to x 0, its resting y, a horizontal scale of 1 and alpha 1 in
// kEnterMs with "easeOutBack"; kHoldMs after a part's slide ends (a one-shot timer of the use)
// the part fades to alpha 0 in kFadeMs, and once every part has faded the label sets its kill
// flag. The timers and tweens are tied to the use, so a reused label never meets a fade of its
// last use. Without an engine (tools) the parts stand at rest and the label leaves at once.
#include <string_view>
#include <utility>
#include <vector>

#include "game/sprites/PooledSprite.h"

namespace engine {
class DisplayObject;
class Image;
}  // namespace engine

class HUD_PopUp : public PooledSprite {
 public:
  static constexpr double kEnterMs = 300;
  static constexpr double kHoldMs = 500;
  static constexpr double kFadeMs = 200;

  // The size a bitmap font was baked at, or `fallback` when the bundle has no such font.
  static float nativeSize(std::string_view font, float fallback = 16);
  // A picture of the bundle, untouchable; missing art is an empty picture and one log line.
  static std::unique_ptr<engine::Image> picture(const std::string& texture);

 protected:
  explicit HUD_PopUp(int group) : PooledSprite(group) {}

  // Each part with its resting y, set to its start (position, scale, alpha) by the caller.
  void appear(std::vector<std::pair<engine::DisplayObject*, float>> parts);

 private:
  void hold(engine::DisplayObject* part);
  void faded();

  int fading_ = 0;  // parts of this use not yet faded out
};
