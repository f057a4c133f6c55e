// The bonus-level widgets over a real level on the built bundle: the icon's fill, activation
// and tap, the timer's number, the alert's caption, and the results screen's rewards, strip
// arrows and buttons.
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/display/Touch.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/ReleaseButton.h"
#include "engine/ui/ScrollContainer.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/elements/Unlockable_Item.h"
#include "game/sprites/HUD_BonusLevelResults_Screen.h"
#include "game/sprites/HUD_BonusLevel_Alert.h"
#include "game/sprites/HUD_BonusLevel_Icon.h"
#include "game/sprites/HUD_BonusLevel_Timer.h"
#include "game/sprites/HUD_LevelUp_Ribbon_Normal.h"
#include "support/PlayRig.h"

namespace {

// Keeps the payloads of the events it listens for as text, in order of arrival, so a test can
// check the value and the number of dispatches in one comparison.
struct Heard : engine::Object {
  std::vector<std::string> data;
  void listen(engine::EventDispatcher& on, const char* event) {
    // The callback writes into this object, so the listener is registered with the object's own
    // lifetime watch. The tests also declare their Heard after the rig, so it is destroyed first.
    on.addListener(
        event, engine::ListenerKey::tagged(this, event),
        [this](const engine::Event& e) {
          // Numbers are cut to whole ones before they become text: a repair of 30 is kept as "30",
          // while a text payload such as "drawbridge" is kept as it is.
          data.push_back(e.data.isNumber() ? std::to_string(int(e.data.number())) : e.data.text());
        },
        lifetime().watch());
  }
};

// A run whose record has the drawbridge bonus level unlocked, its icon filled to `fill` (set
// after the title, which empties the fills).
struct BonusRig : PlayRig {
  World1_InfiniteLevel* level = nullptr;
  // The fill has to be in the record before enterRun, because the icon takes its starting value
  // from there. The 30 frames let the run's start settle before a test looks at it.
  explicit BonusRig(int drawbridgeFill = 0) : PlayRig(recordWithBonus()) {
    record().currentFill_drawbridge = drawbridgeFill;
    level = enterRun();
    frames(30);
  }
  // Static because it runs in the initializer list, before the PlayRig base exists.
  static SaveGame recordWithBonus() {
    SaveGame r = normalPlayRecord();
    r.unlocked_bonusLevels.addIfAbsent("drawbridge", Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE);
    return r;
  }
  HUD_BonusLevel_Icon* icon() const { return level->bonusLvl_icon_drawbridge; }
  // Tells whether the sound is playing, as 1 or 0; it does not count overlapping plays.
  int sounds(const char* id) { return engine.sounds().isPlaying(id) ? 1 : 0; }
  // Runs one frame per phase, so the touch has been handled when this returns. The fixed id 0
  // makes a Began and the Ended after it the same finger.
  void touch(engine::TouchPhase phase, engine::Point at) {
    engine.queueTouch(0, phase, at.x, at.y);
    frames(1);
  }
  engine::Point middleOf(const engine::DisplayObject* o) const {
    const engine::Rect r = o->getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
};

}  // namespace

// A fill counts double: updateFill(1) adds 2, so 98 becomes 100 and the icon activates. The
// activating fill is not written to the record, which stays at 98.
TEST(BonusLevelIcon, FillingFrom98ByOneActivatesOnceAndTheRecordKeeps98) {
  BonusRig rig(98);
  ASSERT_TRUE(rig.level);
  HUD_BonusLevel_Icon* icon = rig.icon();
  ASSERT_TRUE(icon->visible) << "unlocked";
  // The XP refresh at the run's start has already filled it.
  ASSERT_TRUE(icon->isEnabled);
  EXPECT_EQ(icon->fill, 100);
  EXPECT_EQ(rig.record().currentFill_drawbridge, 98);
  EXPECT_TRUE(icon->touchable);
  EXPECT_EQ(icon->skeleton()->lastAnimationName(), "activated");
  const int playing = rig.sounds("bonusLevel_iconEnabled");
  // An enabled icon ignores further fills; otherwise this one would take it to 112.
  icon->updateFill(6);
  EXPECT_EQ(icon->fill, 100);
  EXPECT_EQ(rig.record().currentFill_drawbridge, 98);
  EXPECT_EQ(icon->skeleton()->lastAnimationName(), "activated");
  EXPECT_EQ(rig.sounds("bonusLevel_iconEnabled"), playing) << "no second sound";
}

TEST(BonusLevelIcon, ActivationDependsOnTheIconsOwnVisibilityAndAHiddenFillShowsTheLastFrame) {
  BonusRig rig(90);
  ASSERT_TRUE(rig.level);
  HUD_BonusLevel_Icon* icon = rig.icon();
  // The strip hidden (as during a hold): the icon itself is visible, so it activates.
  rig.level->hideBonusLevelIcons();
  // Adds 20 to a fill of at least 90, which passes 100. Hiding the strip leaves the icon's own
  // visible flag set, and that flag decides activation.
  icon->updateFill(10);
  EXPECT_TRUE(icon->isEnabled);

  // A locked icon is hidden: it grows past 100, writes every value and shows its last frame.
  HUD_BonusLevel_Icon* hidden = rig.level->bonusLvl_icon_jeebjeeb;
  ASSERT_FALSE(hidden->visible);
  // The record and the icon start apart on purpose. The fill goes 96 + 2 x 10 = 116 and the record
  // ends at 116 too, not at 20, so the icon's value overwrites the record's.
  rig.record().currentFill_jeebjeeb = 0;
  hidden->fill = 96;
  hidden->updateFill(10);
  EXPECT_FALSE(hidden->isEnabled);
  EXPECT_EQ(hidden->fill, 116);
  EXPECT_EQ(rig.record().currentFill_jeebjeeb, 116);
  const engine::AnimationData* gauge = hidden->skeleton()->data().animation("disabled");
  ASSERT_TRUE(gauge);
  EXPECT_EQ(gauge->duration, 100) << "frame n shows a fill of n";
  EXPECT_EQ(hidden->skeleton()->lastAnimationName(), "disabled");
  // The gauge has no frame for 116, so it stops at its last one, 100.
  EXPECT_DOUBLE_EQ(hidden->skeleton()->currentFrame(), gauge->duration);
  // Shown with 100 or more, the next fill activates it at once.
  hidden->visible = true;
  hidden->updateFill(1);
  EXPECT_TRUE(hidden->isEnabled);
}

// Pressing only shrinks the icon; where the finger lifts decides. Lifting elsewhere restores the
// scale and keeps the icon enabled, so the second tap can still start the level.
TEST(BonusLevelIcon, ATapThatEndsOnTheIconStartsItsLevelAndOneThatEndsElsewhereDoesNot) {
  BonusRig rig(100);
  ASSERT_TRUE(rig.level);
  HUD_BonusLevel_Icon* icon = rig.icon();
  ASSERT_TRUE(icon->isEnabled);
  Heard heard;
  heard.listen(*rig.level, GameEvents::bonusLevelTriggered);
  const engine::Point on = rig.middleOf(icon->reference_quad);

  rig.touch(engine::TouchPhase::Began, on);
  EXPECT_NEAR(icon->scaleX, 0.9, 1e-6);
  rig.touch(engine::TouchPhase::Ended, {on.x - 300, on.y - 300});
  EXPECT_NEAR(icon->scaleX, 1, 1e-6);
  EXPECT_TRUE(icon->isEnabled);
  EXPECT_TRUE(heard.data.empty());

  rig.touch(engine::TouchPhase::Began, on);
  rig.touch(engine::TouchPhase::Ended, on);
  // Exactly one entry: the cancelled tap sent nothing and the completed one sent its type once.
  EXPECT_EQ(heard.data, (std::vector<std::string>{"drawbridge"}));
  EXPECT_FALSE(icon->isEnabled);
  EXPECT_FALSE(icon->touchable);
  EXPECT_EQ(icon->fill, 0);
  EXPECT_DOUBLE_EQ(icon->skeleton()->currentFrame(), 0);
  // The record is written by the next fill.
  icon->updateFill(1);
  // The icon was emptied by the tap, so this is 0 + 2 x 1, with nothing left of the earlier 100.
  EXPECT_EQ(rig.record().currentFill_drawbridge, 2);
}

TEST(BonusLevelTimerAndAlert, TheNumberHasNoLeadingZeroAndTheCaptionIsTheTypesAfterTheSkeleton) {
  BonusRig rig;
  ASSERT_TRUE(rig.level);
  HUD_BonusLevel_Timer* timer = rig.level->hud_bonusLevel_timer;
  ASSERT_TRUE(timer->number);
  EXPECT_EQ(timer->number->text(), "00");
  // The built text is "00", but an update writes the plain number, so 9 shows as "9" and 0 as "0".
  for (int t : {40, 9, 0}) {
    timer->updateTimeDisplayed(t);
    EXPECT_EQ(timer->number->text(), std::to_string(t));
  }

  HUD_BonusLevel_Alert* alert = rig.level->hud_bonusLevel_alert;
  // The skeleton plays first and the caption of the given type follows it. The checks below are
  // spaced to fall in each stage: at once, after 150 frames and after 450, when all is hidden
  // again.
  alert->animateAppear("jeebjeeb");
  EXPECT_FALSE(alert->touchable);
  EXPECT_TRUE(alert->skeletonDisplay()->visible);
  rig.frames(150);  // "appear" and "disappear" are over
  EXPECT_FALSE(alert->skeletonDisplay()->visible);
  EXPECT_TRUE(alert->caption("jeebjeeb")->visible);
  EXPECT_FALSE(alert->caption("drawbridge")->visible);
  rig.frames(300);
  EXPECT_FALSE(alert->visible);
  EXPECT_FALSE(alert->caption("jeebjeeb")->visible);
}

// ---- results ---------------------------------------------------------------------------------

namespace {

// The results screen's parameters. With no swords the item list is still passed, only empty.
engine::Params rewards(int xp, int gold, int bridge, int swords) {
  auto items = std::make_shared<HUD_BonusLevelResults_Screen::BonusItems>();
  for (int i = 0; i < swords; ++i)
    items->push_back(std::make_shared<Unlockable_Item>(Unlockables::ITEM_SWORD_CATANA));
  return engine::Params{{"bonusXP", xp},
                        {"bonusGold", gold},
                        {"drawbridge", bridge},
                        {"item", engine::Value::record(items)}};
}

// The messages of the visible ribbons in the fixed order XP, gold, bridge; a hidden ribbon leaves
// no gap.
std::vector<std::string> lines(HUD_BonusLevelResults_Screen* s) {
  std::vector<std::string> out;
  for (HUD_LevelUp_Ribbon_Normal* r :
       {s->bonusXP_ribbon, s->bonusGold_ribbon, s->drawbridge_ribbon})
    if (r->visible) out.push_back(r->message());
  return out;
}

}  // namespace

// Eight cards fit the strip and nine overflow it. The case {11, 9} credits 22 XP and 110 gold, so
// the record goes from 1 to 23 and from 5 to 115.
TEST(BonusLevelResults, CreditsWhatItShowsAndShowsArrowsOnlyWhenTheCardsOverflow) {
  struct Case {
    int count, cards;
    bool arrows;
  } cases[] = {{0, 0, false}, {10, 8, false}, {11, 9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    BonusRig rig;
    ASSERT_TRUE(rig.level);
    HUD_BonusLevelResults_Screen* screen = rig.level->bonusLevelResults_screen;
    Heard repairs;
    // Listening has to start before the screen is shown, since showing it sends the repair.
    repairs.listen(*rig.level, GameEvents::repairBridge);
    // Starting values other than zero tell adding to the record from overwriting it.
    rig.record().currentXP = 1;
    rig.record().goldEarned = 5;
    const int bridge = c.count >= 10 ? 30 : 20;
    rig.level->showBonusLevelResultsScreen(rewards(2 * c.count, 10 * c.count, bridge, c.cards));
    rig.frames(60);
    EXPECT_TRUE(screen->visible && screen->touchable);
    EXPECT_EQ(rig.record().currentXP, 1 + 2 * c.count);
    EXPECT_EQ(rig.record().goldEarned, 5 + 10 * c.count);
    EXPECT_EQ(repairs.data, (std::vector<std::string>{std::to_string(bridge)}));
    // The ribbons show even for a reward of zero: the first case expects "bonus XP + 0".
    EXPECT_EQ(lines(screen),
              (std::vector<std::string>{"bonus XP + " + std::to_string(2 * c.count),
                                        "bonus gold + " + std::to_string(10 * c.count),
                                        "bridge +" + std::to_string(bridge) + "% restored"}));
    EXPECT_EQ(screen->item_strip->content().children().size(), size_t(c.cards));
    EXPECT_EQ(screen->arrow_left->visible, c.arrows);
    EXPECT_EQ(screen->arrow_right->visible, c.arrows);
    if (c.arrows) {
      // The arrows sway outward and back.
      const float left = screen->arrow_left->x;
      rig.frames(15);
      EXPECT_LT(screen->arrow_left->x, left);
    }
  }
}

TEST(BonusLevelResults, ResumeGoesOnInTheNewStuffModeAndExitLeavesFromATouchLiftedAnywhere) {
  for (bool exit : {false, true}) {
    SCOPED_TRACE(exit ? "exit" : "resume");
    BonusRig rig;
    ASSERT_TRUE(rig.level);
    HUD_BonusLevelResults_Screen* screen = rig.level->bonusLevelResults_screen;
    // Set to the bonus level's session so that the "normal" expected after resuming is a real
    // change.
    rig.record().currentSession = "bonusLevel_drawbridge";
    rig.record().currentPlinkGoals = 3;
    rig.record().goldEarned = 0;
    // Nine cards bring up the arrows and fill the strip, so resuming has something to hide and
    // empty.
    rig.level->showBonusLevelResultsScreen(rewards(4, 20, 20, 9));
    rig.frames(60);
    engine::ReleaseButton* b = exit ? screen->btn_exit : screen->btn_resume;
    rig.touch(engine::TouchPhase::Began, rig.middleOf(b));
    // Unlike the icon, these buttons act even when the finger lifts far from them.
    rig.touch(engine::TouchPhase::Ended, {5, 5});
    EXPECT_FALSE(screen->touchable) << "one press acts";
    if (exit) {
      EXPECT_EQ(rig.record().currentPlinkGoals, 0);
      // Leaving banks the run's goals on top of the reward: at level 1 that is 20 + 3 x 1 = 23.
      // The goals are then cleared so they cannot be paid twice.
      EXPECT_EQ(rig.record().goldEarned, 20 + 3 * rig.record().currentLevel);
      EXPECT_TRUE(rig.runUntilTitle(200));
    } else {
      EXPECT_FALSE(screen->visible);
      EXPECT_FALSE(screen->arrow_left->visible);
      EXPECT_TRUE(screen->item_strip->content().children().empty());
      EXPECT_EQ(rig.level->plinkplink_pool->inUseCount(), 1u) << "a creature at once";
      EXPECT_EQ(rig.record().currentSession, "normal");
    }
  }
}
