// The pro-tips line: where its label and tip stand, what a draw takes from the run's random
// source, and the label's bob over two pauses of a real level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/display/TextField.h"
#include "game/configs/Specs.h"
#include "game/sprites/HUD_ProTips.h"
#include "support/GameFakes.h"
#include "support/PlayRig.h"

TEST(ProTips, DrawsAreEvenIndependentAndTakeOneNumberEachFromTheRunsSource) {
  GameSeams seams(7);
  engine::Sprite stage;
  stage.setIsStage(true);
  auto* line = stage.addChild(std::make_unique<HUD_ProTips>());
  ASSERT_TRUE(line->tip());
  EXPECT_EQ(line->tip()->text(), *Specs::PRO_TIP(1)) << "the first tip until the first draw";
  EXPECT_EQ(line->label()->text(), "PRO TIP: ");

  constexpr int kDraws = Specs::PRO_TIP_COUNT * 60;
  std::map<std::string, int> seen;
  int repeats = 0;
  std::string previous;
  for (int i = 0; i < kDraws; ++i) {
    line->showRandomTip();
    const std::string& tip = line->tip()->text();
    ++seen[tip];
    if (tip == previous) ++repeats;
    previous = tip;
  }
  ASSERT_EQ(seen.size(), size_t(Specs::PRO_TIP_COUNT));
  for (int n = 1; n <= Specs::PRO_TIP_COUNT; ++n) {
    SCOPED_TRACE(n);
    const int count = seen[std::string(*Specs::PRO_TIP(n))];
    EXPECT_GT(count, 30);
    EXPECT_LT(count, 90);
  }
  EXPECT_GT(repeats, 0) << "draws are independent: a tip can come twice in a row";
  // One number of the run's source per draw: a twin source is where the run's one is now.
  engine::Random twin(7);
  for (int i = 0; i < kDraws; ++i) twin.next();
  EXPECT_EQ(twin.next(), seams.random.next());
}

TEST(ProTips, TheLabelAndTipStandWhereTheLineSaysAndTheBobRestartsFromRest) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level && level->pause_proTips);
  HUD_ProTips* line = level->pause_proTips;
  rig.frames(30);
  // Measured from the line's centre.
  const engine::Rect label = line->label()->getBounds(line);
  const engine::Rect tip = line->tip()->getBounds(line);
  EXPECT_FLOAT_EQ(label.x + label.width, -317);
  EXPECT_FLOAT_EQ(label.y + label.height, 0);
  EXPECT_FLOAT_EQ(tip.x, -297);
  EXPECT_FLOAT_EQ(tip.width, 864);
  EXPECT_FLOAT_EQ(tip.y + tip.height, 0);

  // The label's highest and lowest stand (y) and its tallest over `n` frames.
  struct Span {
    float top = 1e9f, bottom = -1e9f, tallest = 0;
  };
  auto watch = [&](int n) {
    Span s;
    for (int i = 0; i < n; ++i) {
      rig.frames(1);
      s.top = std::min(s.top, line->label()->y);
      s.bottom = std::max(s.bottom, line->label()->y);
      s.tallest = std::max(s.tallest, line->label()->scaleY);
    }
    return s;
  };
  rig.tap(level->pauseBtn);
  const Span first = watch(80);
  EXPECT_NEAR(first.top, -5, 1e-3);
  EXPECT_NEAR(first.bottom, 0, 1e-3);
  EXPECT_NEAR(first.tallest, 1.1, 1e-3);
  // Resumed halfway up: the label stays there.
  ASSERT_TRUE(rig.runUntil([&] { return line->label()->y < -2 && line->label()->y > -4; }, 40));
  level->resumeGame();
  const float left = line->label()->y;
  rig.frames(20);
  EXPECT_EQ(line->label()->y, left);

  rig.tap(level->pauseBtn);
  const Span second = watch(80);
  EXPECT_NEAR(second.top, -5, 1e-3);
  EXPECT_NEAR(second.bottom, 0, 1e-3);
  EXPECT_NEAR(second.tallest, 1.1, 1e-3);
}

TEST(ProTips, EveryTipTakesAtMostTwoLinesOfItsBoxSmallerOnlyWhereItMust) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level && level->gameOver_proTips);
  HUD_ProTips* line = level->gameOver_proTips;
  ASSERT_TRUE(line->tip());
  std::map<std::string, float> sizes;  // tip -> the size it was set at
  for (int i = 0; i < Specs::PRO_TIP_COUNT * 40; ++i) {
    line->showRandomTip();
    const engine::TextField& tip = *line->tip();
    SCOPED_TRACE(tip.text());
    const engine::TextLayout& layout = tip.layout();
    ASSERT_FALSE(layout.lineWidths.empty()) << "the tip's font is there";
    EXPECT_LE(layout.lineWidths.size(), 2u);
    EXPECT_LE(tip.textBounds().height, tip.boxHeight());
    for (float w : layout.lineWidths) EXPECT_LE(w, tip.boxWidth());
    sizes[tip.text()] = tip.fontSize();
  }
  ASSERT_EQ(sizes.size(), size_t(Specs::PRO_TIP_COUNT));
  // A tip that two lines hold at 25 px keeps that size.
  EXPECT_EQ(sizes["Tower gold coins don't appear during storms."], 25);
  int smaller = 0;
  for (const auto& [text, size] : sizes) {
    EXPECT_GE(size, 19);
    if (size < 25) ++smaller;
  }
  EXPECT_GT(smaller, 0) << "some tips are long enough to need the smaller size";
}
