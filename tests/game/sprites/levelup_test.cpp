// The level-up pieces over a real level on the built bundle: the card's name and picture by kind
// of record, the ribbon's first line, the alert's ribbons and its cut-short second showing, the
// shared music ducking, and the level-up screen's cards, knight requests, two-press resume with
// its ads wait (closed, failed, or no answer for 5 s) and its exit.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/Layout.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/sprites/HUD_BonusLevel_Alert.h"
#include "game/sprites/HUD_LevelUp_Alert.h"
#include "game/sprites/HUD_LevelUp_Ribbon_Normal.h"
#include "game/sprites/HUD_LevelUp_Screen.h"
#include "game/sprites/HUD_UnlockedStuff_Panel.h"
#include "support/PlayRig.h"

namespace {

template <class T>
engine::Value entry(const T& constant) {
  return engine::Value::record(std::make_shared<T>(constant));
}

// Counts the events of the given names sent on the level, in order.
struct Heard : engine::Object {
  std::vector<std::string> names;
  void listen(engine::EventDispatcher& on, std::initializer_list<const char*> events) {
    for (const char* e : events)
      on.addListener(
          e, engine::ListenerKey::tagged(this, e),
          [this, e](const engine::Event&) { names.push_back(e); }, lifetime().watch());
  }
  int count(const std::string& n) const { return int(std::count(names.begin(), names.end(), n)); }
};

// A run with an empty field and its play clock stopped: nothing falls, so no game over holds it.
struct LevelUpRig : PlayRig {
  World1_InfiniteLevel* level = nullptr;
  LevelUpRig() {
    level = enterRun();
    frames(30);
    if (level) level->gpm->prepSession();
  }
  double bgm() { return engine.sounds().group("BGM").volume(); }
  // Frames of the sound's length (and one more).
  int framesOfSound(const char* id) {
    return int(std::ceil(engine.sounds().getSound(id)->lengthMs() * 60 / 1000)) + 1;
  }
};

std::vector<std::string> shownLines(const engine::DisplayObjectContainer& holder) {
  std::vector<std::string> out;
  for (const auto& c : holder.children())
    if (auto* r = dynamic_cast<HUD_LevelUp_Ribbon_Normal*>(c.get()); r && r->visible)
      out.push_back(r->message());
  return out;
}

}  // namespace

TEST(UnlockedStuffCard, ShowsTheNameAndThePictureOfEachKindOfRecord) {
  LevelUpRig rig;
  ASSERT_TRUE(rig.level);
  struct Case {
    engine::Value record;
    const char* name;
    const char* picture;
  } cases[] = {
      {entry(Unlockables::BUNNTAIL_POOFS), "Sir Poofs", "elements_icon_bunntail_poofs"},
      {entry(Unlockables::PLINKPLINK_PINK), "swishie", "elements_icon_plinkplink_swishie"},
      {entry(Unlockables::JEEBJEEB_BASIC), "jeebjeeb", "elements_icon_jeebjeeb_basic"},
      {entry(Unlockables::ITEMCHEST), "item chest", "elements_itemChest_normal"},
      {entry(Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE), "Drawbridge Bonus Level",
       "elements_icon_bonusLevel_shield_drawbridge"},
      {entry(Unlockables::ITEM_SWORD_BUNNSTARD), "Bunnstard Sword",
       "elements_icon_weapon_sword_bunnstard"},
      // A power-up shows what falls in the arena, not its icon.
      {entry(Unlockables::ITEM_POWERUP_DRAWBRIDGE20), "+20% Drawbridge",
       "elements_item_drawbridge20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* card = rig.level->addChild(std::make_unique<HUD_UnlockedStuff_Panel>(c.record));
    ASSERT_TRUE(card->nameText && card->picture);
    EXPECT_EQ(card->nameText->text(), c.name);
    EXPECT_EQ(card->picture->name, c.picture);
    const engine::Rect pic = card->picture->getBounds(card);
    EXPECT_NEAR(pic.x + pic.width / 2, 75, 1e-3);
    EXPECT_NEAR(pic.y + pic.height / 2, 65, 1e-3);
    EXPECT_NEAR(card->getBounds(card).width, 150, 1e-3);
    card->removeFromParent();
  }
}

TEST(UnlockedStuffCard, ALongNameWrapsWithLinesCloserThanTheFontsAndAMissingPictureLeavesTheName) {
  LevelUpRig rig;
  ASSERT_TRUE(rig.level);
  auto knight = std::make_shared<Unlockable_Character>(Unlockables::BUNNTAIL_POOFS);
  knight->charName("Sir Fluffington of the Western Towers");
  knight->iconName("elements_icon_nothing_like_this");
  engine::LogCapture log;
  auto* card =
      rig.level->addChild(std::make_unique<HUD_UnlockedStuff_Panel>(engine::Value::record(knight)));
  ASSERT_TRUE(card->nameText);
  EXPECT_EQ(card->picture, nullptr);
  EXPECT_TRUE(log.contains("no texture \"elements_icon_nothing_like_this\""));
  const engine::TextLayout& layout = card->nameText->layout();
  ASSERT_GE(layout.lineWidths.size(), 2u);
  for (float w : layout.lineWidths) EXPECT_LE(w, 150.f);
  // The first glyph of each line: lines stand 15 px closer than the font's own spacing, at the
  // font's own size.
  std::vector<float> lineTops;
  float lastX = 1e9f;
  for (const engine::PlacedGlyph& g : layout.glyphs) {
    if (g.rect.x < lastX - 20) lineTops.push_back(g.rect.y);
    lastX = g.rect.x;
  }
  const engine::BitmapFont* font = rig.engine.fonts().find("chaloops_medium");
  ASSERT_TRUE(font);
  ASSERT_GE(lineTops.size(), 2u);
  // At the size the card chose (smaller than the font's own when one word is too wide), the
  // 15 px close up in proportion: at the full 15 a shrunk name's lines would run together.
  const float scale = card->nameText->fontSize() / font->size();
  EXPECT_LT(scale, 1.f);
  EXPECT_NEAR(lineTops[1] - lineTops[0], (font->lineHeight() - 15) * scale, 2);
}

TEST(LevelUpRibbon, ShowsADashUntilItsMessageIsSet) {
  LevelUpRig rig;
  HUD_LevelUp_Ribbon_Normal ribbon;
  EXPECT_EQ(ribbon.line->text(), "-");
  ribbon.message("bonus gold + 20");
  EXPECT_EQ(ribbon.line->text(), "bonus gold + 20");
  EXPECT_FALSE(ribbon.touchable);
}

TEST(LevelUpAlert, ShowsTheRewardsThenGoesAndASecondShowingIsCutShortByTheFirst) {
  LevelUpRig rig;
  ASSERT_TRUE(rig.level);
  HUD_LevelUp_Alert* alert = rig.level->hud_levelUp_alert;
  Heard heard;
  heard.listen(*rig.level, {GameEvents::goldCollected});

  // Nothing to announce: the skeleton alone.
  alert->animateAppear(engine::Params{{"type", "alert"}});
  rig.frames(60);
  EXPECT_TRUE(alert->visible);
  EXPECT_TRUE(alert->ribbons().empty());
  EXPECT_EQ(heard.count(GameEvents::goldCollected), 0);
  rig.frames(300 + 60);
  EXPECT_FALSE(alert->visible);

  const engine::Params rewards{{"type", "alert"}, {"bonusGold", 20}, {"bridgeStrength", 1}};
  alert->animateAppear(rewards);
  EXPECT_EQ(heard.count(GameEvents::goldCollected), 1);
  rig.frames(120);  // 2 s: both ribbons have dropped in
  EXPECT_EQ(shownLines(*alert),
            (std::vector<std::string>{"bonus gold + 20", "bridge strength + 1"}));
  alert->animateAppear(rewards);
  EXPECT_EQ(alert->ribbons().size(), 4u);
  // The first showing's timer ends the alert at its own time, 3 s into the second one.
  rig.frames(180 + 60);
  EXPECT_FALSE(alert->visible);
  EXPECT_EQ(alert->ribbons().size(), 2u) << "the first showing's ribbons shrank away";
  // The second timer plays its end later; then nothing is left.
  rig.frames(180);
  EXPECT_TRUE(alert->ribbons().empty());
  EXPECT_EQ(alert->skeleton()->lastAnimationName(), "disappear");
}

TEST(LevelUpAlert, OverlappingFanfaresShareTheMusicLevelAndTheFirstToEndRestoresIt) {
  LevelUpRig rig;
  ASSERT_TRUE(rig.level);
  const double saved = rig.record().bgMusic_volume;
  rig.level->hud_levelUp_alert->animateAppear(engine::Params{{"type", "alert"}});
  EXPECT_NEAR(rig.bgm(), std::max(0.0, saved - 0.4), 1e-9);
  rig.frames(2);
  rig.level->hud_bonusLevel_alert->animateAppear("drawbridge");
  EXPECT_NEAR(rig.bgm(), std::max(0.0, saved - 0.4), 1e-9);
  const int first = rig.framesOfSound("levelUp_simple"),
            second = rig.framesOfSound("bonusLevel_appear");
  ASSERT_LT(first, second + 2) << "the test needs the level-up fanfare to end first";
  rig.frames(first);
  EXPECT_TRUE(rig.engine.sounds().isPlaying("bonusLevel_appear"));
  EXPECT_NEAR(rig.bgm(), saved - 0.1, 1e-9) << "restored while the other fanfare still plays";
}

// ---- the level-up screen ---------------------------------------------------------------------

namespace {

struct ScreenRig : LevelUpRig {
  HUD_LevelUp_Screen* screen = nullptr;
  ScreenRig() {
    if (!level) return;
    screen = level->levelUp_screen;
  }
  // The level's own way in: held, then the screen 10 ms later.
  void open(const engine::Params& record) {
    level->showLevelUpScreen(record);
    frames(2);
  }
  void pressResume() { tap(screen->btn_resume); }
  void pressExit() { tap(screen->btn_exit); }
  size_t cards() const { return screen->cards->children().size(); }
};

engine::Params screenRecord(std::initializer_list<engine::Params::Entry> extra) {
  engine::Params p{{"type", "screen"}, {"bonusGold", 20}, {"bridgeStrength", 1}};
  for (const auto& e : extra) p.set(e.first, e.second);
  return p;
}

}  // namespace

TEST(LevelUpScreen, CardsAndKnightRequestsFollowTheRecordAndASecondShowingReusesTheRibbons) {
  ScreenRig rig;
  ASSERT_TRUE(rig.screen);
  Heard heard;
  heard.listen(*rig.level, {GameEvents::newBunntailRequested, GameEvents::newPurrpawRequested,
                            GameEvents::goldCollected});

  // Without a card key: two ribbons only, nothing requested, the new-stuff ribbon hidden.
  rig.open(screenRecord({}));
  rig.frames(90);
  EXPECT_TRUE(rig.screen->visible && rig.screen->touchable);
  EXPECT_TRUE(rig.level->isInLevelUpScreen);
  EXPECT_EQ(rig.cards(), 0u);
  EXPECT_FALSE(rig.screen->newStuff_ribbon->visible);
  EXPECT_EQ(shownLines(*rig.screen),
            (std::vector<std::string>{"bonus gold + 20", "bridge strength + 1"}));
  EXPECT_EQ(heard.names, (std::vector<std::string>{GameEvents::goldCollected}));
  HUD_LevelUp_Ribbon_Normal* gold = rig.screen->bonusGold_ribbon;

  rig.pressResume();
  rig.frames(5);
  if (rig.ads.showing()) rig.ads.closeAd();
  rig.frames(2);
  rig.pressResume();
  rig.frames(5);
  ASSERT_FALSE(rig.screen->visible);

  // A new knight of each kind and a colour: one request of each, in the record's order, and
  // the colour is the next creature's.
  heard.names.clear();
  rig.open(screenRecord({{"purrpaw", entry(Unlockables::PURRPAW_ROSE)},
                         {"plinkplink", entry(Unlockables::PLINKPLINK_PINK)},
                         {"bunntail", entry(Unlockables::BUNNTAIL_POOFS)}}));
  EXPECT_EQ(heard.names,
            (std::vector<std::string>{GameEvents::goldCollected, GameEvents::newPurrpawRequested,
                                      GameEvents::newBunntailRequested}));
  EXPECT_EQ(rig.record().plinkplink_onDemand, std::optional<std::string>("pink"));
  EXPECT_EQ(rig.cards(), 3u) << "only this level's cards";
  EXPECT_TRUE(rig.screen->newStuff_ribbon->visible);
  EXPECT_EQ(rig.screen->bonusGold_ribbon, gold);
  rig.frames(90);
  EXPECT_NEAR(rig.screen->newStuff_ribbon->scaleX, 1, 1e-6);
  EXPECT_NEAR(rig.screen->newStuff_ribbon->rotation, 0, 1e-6);
}

TEST(LevelUpScreen, ResumeTakesTwoPressesAndTheWaitForTheAdEndsOnEitherAnswerOrAfterFiveSeconds) {
  struct Case {
    const char* answer;  // what the ads network does with the first press's request
  } cases[] = {{"closed"}, {"failed"}, {"silent"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ScreenRig rig;
    ASSERT_TRUE(rig.screen);
    if (std::string(c.answer) == "failed") rig.ads.interstitialAnswers.push_back(3);
    rig.open(screenRecord({}));
    rig.frames(90);
    const int flushesBefore = rig.backend.flushCount();

    rig.pressResume();
    EXPECT_TRUE(rig.screen->hasLoadedAnInterstitial);
    EXPECT_FALSE(rig.level->touchable) << "no touch while the ad is asked for";
    EXPECT_GT(rig.backend.flushCount(), flushesBefore) << "each press saves and flushes";
    rig.frames(5);
    if (std::string(c.answer) == "closed") {
      ASSERT_TRUE(rig.ads.showing()) << "a loaded ad shows in the level-up screen";
      EXPECT_FALSE(rig.level->touchable);
      rig.ads.closeAd();
      rig.frames(2);
    } else if (std::string(c.answer) == "silent") {
      ASSERT_TRUE(rig.ads.showing());
      rig.frames(int(HUD_LevelUp_Screen::kAdWaitMs * 60 / 1000) - 10);
      EXPECT_FALSE(rig.level->touchable) << "still waiting";
      rig.frames(15);
    }
    EXPECT_TRUE(rig.level->touchable) << "the wait is over";
    EXPECT_FALSE(rig.screen->waitingForAd());
    EXPECT_TRUE(rig.screen->visible) << "the first press does not resume";
    EXPECT_EQ(rig.record().currentSession, "normal");

    const int flushes = rig.backend.flushCount();
    rig.pressResume();
    EXPECT_FALSE(rig.screen->visible);
    EXPECT_FALSE(rig.screen->touchable) << "a resume cannot come twice";
    EXPECT_FALSE(rig.level->isInLevelUpScreen);
    EXPECT_GT(rig.backend.flushCount(), flushes);
    EXPECT_FALSE(rig.level->isPaused);
    // The new-stuff mode has run: a creature at once, then back to normal play.
    EXPECT_EQ(rig.level->plinkplink_pool->inUseCount(), 1u);
    EXPECT_EQ(rig.record().currentSession, "normal");
  }
}

TEST(LevelUpScreen, ExitBanksTheRunAndRaisesTheBestOnlyWhenBeaten) {
  struct Case {
    int goals, level, best, bestAfter;
  } cases[] = {{4, 5, 19, 20}, {4, 5, 20, 20}, {0, 5, 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best);
    ScreenRig rig;
    ASSERT_TRUE(rig.screen);
    rig.record().currentPlinkGoals = c.goals;
    rig.record().currentLevel = c.level;
    rig.record().currentHighScore = c.best;
    rig.record().goldEarned = 100;
    rig.open(screenRecord({}));
    rig.frames(90);
    rig.pressExit();
    EXPECT_FALSE(rig.screen->touchable) << "nothing more once leaving";
    EXPECT_FALSE(rig.level->isInLevelUpScreen);
    EXPECT_EQ(rig.record().currentHighScore, c.bestAfter);
    EXPECT_EQ(rig.record().goldEarned, 100 + c.goals * c.level);
    EXPECT_EQ(rig.record().currentPlinkGoals, 0);
    ASSERT_TRUE(rig.runUntilTitle(200));
  }
}
