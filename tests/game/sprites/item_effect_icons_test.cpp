// The effect-icon row of a built level: where the icons of running effects stand and how they
// close up when one ends, the label that shows with them and bounces once, what the row ignores,
// the clearing of the row, and the list of running effects a new level starts empty.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/TextField.h"
#include "engine/render/StageSize.h"
#include "game/sprites/HUD_ItemEffectIcons.h"
#include "game/sprites/HUD_ItemEffect_DurationBar.h"
#include "support/ItemRig.h"

namespace {

constexpr float H = engine::kStageHeight;

std::vector<float> iconXs(const HUD_ItemEffectIcons& row) {
  std::vector<float> xs;
  for (size_t i = 0; i < row.iconCount(); ++i) {
    EXPECT_FLOAT_EQ(row.iconAt(i)->y, H - 35);
    xs.push_back(row.iconAt(i)->x);
  }
  return xs;
}

}  // namespace

TEST(ItemEffectIcons, IconsStandInSlotsAndCloseUpWhenTheFirstEnds) {
  ItemRig rig;
  ASSERT_TRUE(rig.ready());
  HUD_ItemEffectIcons& row = *rig.level->hud_itemEffectIcons;
  engine::TextField* label = row.label();
  EXPECT_FALSE(label->visible);
  EXPECT_EQ(label->text(), "in effect : ");

  Item* feather = rig.place(rig.owned("goldenFeather10"), 300, 200, true);
  ASSERT_TRUE(feather);
  EXPECT_TRUE(label->visible);
  // The bounce: up to 15 px higher and 1.2 times its height in 0.15 s, then back.
  float top = label->y, tallest = label->scaleY;
  for (int f = 0; f < 20; ++f) {
    rig.frames(1);
    top = std::min(top, label->y);
    tallest = std::max(tallest, label->scaleY);
  }
  EXPECT_NEAR(top, H - 40 - 15, 0.5);
  EXPECT_NEAR(tallest, 1.2, 0.01);
  EXPECT_FLOAT_EQ(label->y, H - 40);

  Item* save = rig.place(rig.owned("savePlink2"), 400, 200, true);
  ASSERT_TRUE(save);
  rig.frames(3);
  EXPECT_FLOAT_EQ(label->y, H - 40) << "no bounce for the second icon";
  EXPECT_EQ(iconXs(row), (std::vector<float>{280, 330}));
  // Each holder shows the item's icon with its bar 5 px above the picture.
  engine::Sprite* second = row.iconAt(1);
  ASSERT_EQ(second->numChildren(), 2);
  EXPECT_EQ(second->getChildAt(0), save->effectIcon());
  EXPECT_EQ(second->getChildAt(1), save->icon_durationBar());
  EXPECT_FLOAT_EQ(save->icon_durationBar()->y, -(save->effectIcon()->height() / 2) - 5);
  EXPECT_LE(save->effectIcon()->height(), Item::kIconSide + 0.01f) << "fits its slot";

  // A weapon adds neither an icon nor a listing; a finish with no bar at its end removes none.
  rig.place(rig.owned("hopper"), 500, 200, true);
  rig.level->dispatchEvent(GameEvents::itemEffectFinished);
  EXPECT_EQ(row.iconCount(), 2u);
  EXPECT_EQ(HUD_ItemEffectIcons::items_inEffect,
            (std::vector<std::string>{"goldenFeather10", "savePlink2"}));

  // The first ends: the second moves to the first slot at once.
  feather->deactivateEffect();
  EXPECT_EQ(iconXs(row), (std::vector<float>{280}));
  EXPECT_EQ(row.iconAt(0), second);
  EXPECT_EQ(HUD_ItemEffectIcons::items_inEffect, (std::vector<std::string>{"savePlink2"}));
  EXPECT_TRUE(label->visible);
  save->deactivateEffect();
  EXPECT_EQ(row.iconCount(), 0u);
  EXPECT_FALSE(label->visible);
  // The bars went back to their items, ready for the next use.
  EXPECT_TRUE(feather->icon_durationBar());
  EXPECT_NE(feather->icon_durationBar()->parent(), nullptr);
}

TEST(ItemEffectIcons, HideAndCancelEndsTheEffectsAndClearsTheRow) {
  ItemRig rig;
  ASSERT_TRUE(rig.ready());
  HUD_ItemEffectIcons& row = *rig.level->hud_itemEffectIcons;
  rig.place(rig.owned("goldenFeather10"), 300, 200, true);
  rig.place(rig.owned("savePlink2"), 400, 200, true);
  rig.place(rig.owned("callStorm"), 500, 200, true);  // ended inside its collection
  ASSERT_EQ(row.iconCount(), 2u);
  rig.level->hideAndCancelEffectIcons();
  EXPECT_FALSE(row.visible);
  EXPECT_EQ(row.iconCount(), 0u);
  EXPECT_FALSE(row.label()->visible);
  EXPECT_TRUE(HUD_ItemEffectIcons::items_inEffect.empty());
  EXPECT_FALSE(rig.gpm->earnGoldOnPlinkHit);
}

TEST(ItemEffectIcons, ANewLevelStartsWithNoRunningEffects) {
  ItemRig rig;
  ASSERT_TRUE(rig.ready());
  rig.place(rig.owned("goldenFeather10"), 300, 200, true);
  ASSERT_EQ(HUD_ItemEffectIcons::items_inEffect.size(), 1u);
  // A run left from the pause releases its items without ending them; the next level's row
  // empties the list, so the first copy picked up there takes effect.
  HUD_ItemEffectIcons next(nullptr);
  EXPECT_TRUE(HUD_ItemEffectIcons::items_inEffect.empty());
  const size_t m = rig.mark();
  rig.place(rig.owned("goldenFeather10"), 500, 200, true);
  const auto got = rig.since(m);
  EXPECT_TRUE(std::count(got.begin(), got.end(), "itemCollected powerup goldenFeather10"));
}
