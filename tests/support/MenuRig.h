#pragma once
// MenuRig: a PlayRig that presses the quads of a shield menu (the game-over shields, the pause
// shield) as a finger does: a touch per frame, aimed at the middle of a quad's stage bounds.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/display/Touch.h"
#include "engine/skeleton/Armature.h"
#include "support/PlayRig.h"

// Frames of a held game's overlay clock (one frame's time each) that `animation` of `a` lasts
// (0 without it).
inline int framesOf(const engine::Armature* a, const char* animation) {
  const engine::AnimationData* d = a ? a->data().animation(animation) : nullptr;
  return d ? int(std::ceil(d->seconds() * 60)) : 0;
}

struct MenuRig : PlayRig {
  // The menu whose quads are pressed (set by the rig that builds the run).
  const engine::DisplayObjectContainer* menu = nullptr;

  engine::Point centreOf(const char* quad) const {
    const engine::Rect r = menu->getChildByName(quad)->getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void touch(engine::TouchPhase phase, engine::Point at, int id = 0) {
    engine.queueTouch(id, phase, at.x, at.y);
    frames(1);
  }
  // A touch that begins on `quad` and ends at `lift`.
  void press(const char* quad, engine::Point lift) {
    touch(engine::TouchPhase::Began, centreOf(quad));
    touch(engine::TouchPhase::Ended, lift);
  }
  // The last save the back-end took is of a banked run: no goals, `gold` and `session`.
  void expectLastSaveBanked(int gold, const std::string& session) {
    ASSERT_FALSE(backend.saves().empty());
    const auto& saved = backend.saves().back().data;
    EXPECT_EQ(saved["currentPlinkGoals"], 0);
    EXPECT_EQ(saved["goldEarned"], gold);
    EXPECT_EQ(saved["currentSession"], session);
  }
};
