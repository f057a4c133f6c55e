// The title: its gate, its buttons and where they lead, the hourly gold gift, the dialogue, its
// music, and a run from start-up into the store and the settings and back, all on the built
// bundle with touches delivered through the engine.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/framework/Calendar.h"
#include "engine/services/Social.h"
#include "game/configs/Unlockables.h"
#include "game/core/SaveGameCodec.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/PlayerServicesManager.h"
#include "game/states/MainMenuState.h"
#include "game/states/Screen_PlayGames_SignIn.h"
#include "game/states/Screen_Settings.h"
#include "game/states/Screen_Store.h"
#include "game/states/Screen_TitleScreen.h"
#include "game/states/SettingsState.h"
#include "game/states/StoreState.h"
#include "support/ShellRig.h"

using engine::Platform;

namespace {

constexpr float H = engine::kStageHeight;
// 2026-01-01T01:00:00Z, a whole minute.
constexpr int64_t kT = 1767229200;

// With gubby unlocked the title's gate holds and the other buttons appear. Adding quillon changes
// the layout too: the main row moves up by 25 px to leave ad space.
SaveGame playedRecord(bool quillon = false) {
  SaveGame r;
  r.unlocked_bunntails.addIfAbsent("gubby", Unlockables::BUNNTAIL_GUBBY);
  if (quillon) r.unlocked_purrpaws.addIfAbsent("quillon", Unlockables::PURRPAW_QUILLON);
  return r;
}

// The record, the time and the service's answer are all set before the start, because the title
// reads them as it is entered. Tests that need the first moments of the title pass waitForButtons
// as false.
struct TitleRig : ShellRig {
  // Starts as a guest whose stored record is `record` (none: a new player), with the calendar
  // at `nowS` (epoch seconds), and runs until the title's buttons are in.
  explicit TitleRig(std::optional<SaveGame> record = std::nullopt, int64_t nowS = kT,
                    Platform platform = Platform::Other, bool waitForButtons = true) {
    if (record) backend.putStored("SaveGame", "guest-1-savegame", SaveGameCodec::toJson(*record));
    // The time is tied to frame 0 and runs on with the frames, so the title is entered somewhat
    // later than nowS.
    engine.calendar().set(nowS * 1000, 0);
    // On Android the service fails to start, so the guest plays; tests sign in by hand.
    playGames.startAnswers = {3};
    start(platform, bundle());
    EXPECT_TRUE(runUntilTitle(600));
    if (waitForButtons) {  // the title's "appear" and the drop-ins
      EXPECT_TRUE(runUntil(
          [this] {
            // The store button is the last of the row to drop in, so its full opacity means the
            // row is complete. Behind a closed gate it does not come at all, and waiting for it
            // would run into the 400 frame limit.
            const Screen_TitleScreen& s = screen();
            const bool gate = Screen_TitleScreen::gateHolds();
            return s.btn_play->visible && s.btn_play->alpha == 1 &&
                   (!gate || (s.btn_store->visible && s.btn_store->alpha == 1));
          },
          400));
      frames(2);
    }
  }
  // Both accessors dereference without a check, so they may be used just while the title is the
  // current state.
  MainMenuState& state() { return *current<MainMenuState>(); }
  Screen_TitleScreen& screen() { return *state().title_screen; }
  // Passing the current frame makes the new time start from now. With frame 0, as at the start,
  // the frames already run would be added on top.
  void setNow(int64_t nowS) { engine.calendar().set(nowS * 1000, engine.clock().frame()); }
  // Presses a button and runs through the state change that may follow.
  void press(engine::Button* b, int after = 45) {
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->visible);
    tap(b);
    frames(after);
  }
};

}  // namespace

TEST(TitleScreen, ANewPlayerSeesOnlyThePlayButton) {
  TitleRig rig;
  Screen_TitleScreen& s = rig.screen();
  EXPECT_TRUE(s.btn_play->visible);
  EXPECT_FLOAT_EQ(s.btn_play->alpha, 1);
  EXPECT_FLOAT_EQ(s.btn_play->getBounds(nullptr).y, 2 * H / 3) << "no ad space";
  // Each button is named in the failure message, since the loop would otherwise not tell which one
  // was showing.
  for (engine::Button* b : {s.btn_leaderBoard, s.btn_store, s.btn_settings, s.btn_achievements,
                            s.btn_playTutorial, s.btn_goldRewards})
    EXPECT_FALSE(b->visible) << b->name;
  EXPECT_FALSE(s.rewards_countDown->visible);
  // The whole list of calls is searched, so a banner that was requested and then hidden again
  // would also fail the test.
  for (const std::string& call : rig.ads.calls())
    EXPECT_EQ(call.find("banner"), std::string::npos) << "no banner for a new player";
  ASSERT_TRUE(PlinkPlink::fbLike);
  EXPECT_TRUE(PlinkPlink::fbLike->visible());
  EXPECT_EQ(PlinkPlink::fbLike->x(), 40);
  EXPECT_EQ(PlinkPlink::fbLike->y(), 40);
  EXPECT_EQ(PlinkPlink::saveGame->currentSession, "normal");
}

TEST(TitleScreen, APlayerWhoHasPlayedSeesEveryButtonAndTheBanner) {
  struct Row {
    const char* name;
    bool quillon;
    float adSpace;
  };
  // Quillon is what makes the ad space 25 instead of 0, while the same buttons show in both rows.
  for (const Row& row : {Row{"gubby", false, 0}, Row{"gubby and quillon", true, 25}}) {
    SCOPED_TRACE(row.name);
    TitleRig rig(playedRecord(row.quillon));
    Screen_TitleScreen& s = rig.screen();
    for (engine::Button* b : {s.btn_play, s.btn_leaderBoard, s.btn_store, s.btn_settings,
                              s.btn_achievements, s.btn_playTutorial, s.btn_goldRewards})
      EXPECT_TRUE(b->visible) << b->name;
    // Taking away the ad space moves the row up, to two thirds of the stage height less 25 px in
    // the second case.
    const float rowTop = 2 * H / 3 - row.adSpace;
    for (engine::Button* b : {s.btn_play, s.btn_leaderBoard, s.btn_store})
      EXPECT_FLOAT_EQ(b->getBounds(nullptr).y, rowTop) << b->name;
    // The icon column: right edge 10 px in, 30 px apart from the top.
    const engine::Rect settings = s.btn_settings->getBounds(nullptr);
    EXPECT_FLOAT_EQ(settings.right(), engine::kStageWidth - 10);
    EXPECT_FLOAT_EQ(settings.y, 10);
    EXPECT_FLOAT_EQ(s.btn_achievements->getBounds(nullptr).y, settings.bottom() + 30);
    EXPECT_TRUE(rig.ads.banner().visible());
    EXPECT_EQ(rig.ads.calls().back(), "banner request banner-unit 8");
  }
}

TEST(TitleScreen, TheButtonsDropInAfterTheTitleAppears) {
  // TitleRig would wait until the buttons are in, so this test starts a plain rig to watch them
  // arrive.
  ShellRig rig;
  rig.backend.putStored("SaveGame", "guest-1-savegame", SaveGameCodec::toJson(playedRecord()));
  rig.start(Platform::Other, ShellRig::bundle());
  ASSERT_TRUE(rig.runUntilTitle(600));
  rig.frames(1);
  Screen_TitleScreen& s = *rig.current<MainMenuState>()->title_screen;
  ASSERT_TRUE(s.titleScreen_db);
  EXPECT_EQ(s.titleScreen_db->armature().lastAnimationName(), "appear");
  EXPECT_FALSE(s.btn_play->visible);
  EXPECT_TRUE(s.btn_settings->visible) << "the icons are there at once";
  // The play button waits for the end of the appear animation, which is why the skeleton must
  // already be in idle when it shows.
  ASSERT_TRUE(rig.runUntil([&] { return s.btn_play->visible; }, 300));
  EXPECT_EQ(s.titleScreen_db->armature().lastAnimationName(), "idle");
  EXPECT_FALSE(s.btn_leaderBoard->visible);
  // The buttons follow one another: after 16 frames the leaderboard is in and the store is not,
  // and another 16 bring the store.
  rig.frames(16);
  EXPECT_TRUE(s.btn_leaderBoard->visible);
  EXPECT_FALSE(s.btn_store->visible);
  rig.frames(16);
  EXPECT_TRUE(s.btn_store->visible);
  // Visible is not yet settled. The drop and the fade need these frames before opacity and
  // position reach their final values.
  rig.frames(40);
  EXPECT_FLOAT_EQ(s.btn_store->alpha, 1);
  EXPECT_FLOAT_EQ(s.btn_store->getBounds(nullptr).y, 2 * H / 3);
}

TEST(TitleScreen, PlayStartsARunAtLevelOneOnce) {
  SaveGame record = playedRecord();
  // With fewer sessions on record the run could go into the tutorial, and the session checked at
  // the end would not be normal.
  record.tutorialSessions = 3;  // past the tutorial, so the run stays in normal play
  TitleRig rig(record);
  engine::Button* play = rig.screen().btn_play;
  // The count is compared with its value before the press, so the two taps together must add
  // exactly 1.
  const int before = PlinkPlink::saveGame->playGames_sinceLastAd;
  rig.tap(play);
  rig.tap(play);  // a second press while the fade runs
  rig.frames(45);
  // The loader hands the run's first level over at once.
  ASSERT_TRUE(rig.current<World1_InfiniteLevel>());
  // Levels are counted from 0, so index 0 is level one.
  EXPECT_EQ(PlinkPlink::levelManager->currentIndex(), 0);
  EXPECT_EQ(PlinkPlink::saveGame->playGames_sinceLastAd, before + 1);
  EXPECT_EQ(PlinkPlink::saveGame->currentSession, "normal");
  EXPECT_FALSE(rig.ads.banner().visible());
  EXPECT_FALSE(PlinkPlink::fbLike->visible());
}

TEST(TitleScreen, GoldAndCountsAtTheirLargestValueStayThere) {
  // Adding 100 to a balance 50 below this value would pass the limit of the type and overflow. The
  // sum must stop at the limit, and a balance already there must not move.
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* button;
    // A pointer to the member lets one table drive both the gold and the play count through the
    // same code.
    int32_t SaveGame::*field;
    int32_t from, after;
  } cases[] = {
      {"btn_goldRewards", &SaveGame::goldEarned, kTop - 50, kTop},
      {"btn_goldRewards", &SaveGame::goldEarned, kTop, kTop},
      {"btn_play", &SaveGame::playGames_sinceLastAd, kTop, kTop},
      {"btn_play", &SaveGame::playGames_sinceLastAd, kTop - 1, kTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
    SaveGame r = playedRecord();
    r.*c.field = c.from;
    // The record has no gift collected yet, so the gift is due at once and its button can be
    // pressed.
    TitleRig rig(r, kT);
    Screen_TitleScreen& s = rig.screen();
    // One frame is enough, because both values change on the press itself and not after the fade.
    rig.press(std::string(c.button) == "btn_play" ? s.btn_play : s.btn_goldRewards, 1);
    EXPECT_EQ((*PlinkPlink::saveGame).*c.field, c.after);
  }
}

TEST(TitleScreen, TutorialPromptYesStartsTheTutorialAndNoClosesIt) {
  {
    SCOPED_TRACE("no");
    TitleRig rig(playedRecord());
    Screen_TitleScreen& s = rig.screen();
    // The dialogue opens over the title without a change of state, so two frames do here.
    rig.press(s.btn_playTutorial, 2);
    EXPECT_TRUE(s.dialogueBox->visible);
    EXPECT_TRUE(s.dialogueBG->visible);
    EXPECT_EQ(s.dialogueMessage->text(), "Start game with tutorial?");
    EXPECT_FALSE(s.btn_gotIt->visible);
    // Yes and no in a row, 50 apart, yes first.
    EXPECT_FLOAT_EQ(s.btn_nope->x - (s.btn_yeppers->x + s.btn_yeppers->width()), 50);
    // The backdrop takes the touches meant for what lies under it.
    rig.tap(s.btn_play);
    rig.frames(40);
    EXPECT_TRUE(rig.current<MainMenuState>());
    rig.press(s.btn_nope, 2);
    EXPECT_FALSE(s.dialogueBox->visible);
    EXPECT_FALSE(s.dialogueBG->visible);
    EXPECT_FALSE(PlinkPlink::fbLike->visible());
    EXPECT_TRUE(rig.current<MainMenuState>());
  }
  {
    SCOPED_TRACE("yes");
    // A new rig is used because the first dialogue has been answered, and the two answers should
    // not influence each other.
    TitleRig rig(playedRecord());
    rig.press(rig.screen().btn_playTutorial, 2);
    rig.press(rig.screen().btn_yeppers);
    ASSERT_TRUE(rig.current<World1_InfiniteLevel>());
    EXPECT_EQ(PlinkPlink::saveGame->currentSession, "tut_mechanics");
  }
}

TEST(TitleScreen, StoreAndSettingsLeadToTheirStatesAndBack) {
  TitleRig rig(playedRecord());
  MainMenuState* first = &rig.state();
  // A bare tap leaves the sounds to be checked before the fade has finished and the title is gone.
  rig.tap(rig.screen().btn_store);
  EXPECT_TRUE(rig.engine.sounds().isPlaying("btn_positive_enter"));
  // The button's own sound is the one still playing, so stopping the others must come before it
  // starts or spare it.
  EXPECT_EQ(rig.engine.sounds().activeCount(), 1u) << "the title's sounds are stopped";
  rig.frames(45);
  ASSERT_TRUE(rig.current<StoreState>());
  // Read inside the store, so saves made on the way there do not count towards the flush expected
  // from its exit.
  const int flushes = rig.backend.flushCount();
  auto* store = dynamic_cast<Screen_Store*>(rig.current<StoreState>()->navigator()->activeScreen());
  ASSERT_TRUE(store);
  rig.press(store->btn_exit);
  ASSERT_TRUE(rig.current<MainMenuState>());
  EXPECT_NE(rig.current<MainMenuState>(), first) << "a new title for every return";
  EXPECT_GT(rig.backend.flushCount(), flushes) << "leaving the store flushes the record";
  rig.frames(90);
  rig.press(rig.screen().btn_settings);
  ASSERT_TRUE(rig.current<SettingsState>());
  rig.frames(40);
  rig.press(rig.current<SettingsState>()->settings_screen->btn_exit);
  ASSERT_TRUE(rig.current<MainMenuState>());
}

TEST(TitleScreen, FanfareThenLoopingMusicAtTheSavedVolume) {
  SaveGame r = playedRecord();
  r.bgMusic_volume = 0.7;
  // Waiting for the buttons could run past the end of the fanfare, which has to be caught while it
  // plays.
  TitleRig rig(r, kT, Platform::Other, false);
  MainMenuState& s = rig.state();
  ASSERT_TRUE(s.trumpets_soundInstance);
  EXPECT_DOUBLE_EQ(s.trumpets_sound->volume(), 0.7);
  // The music must set its group's volume again when it starts. Without that it would play at 0.2
  // instead of the saved 0.7.
  rig.engine.sounds().group("BGM").setVolume(0.2);  // as play leaves it lowered
  // The limit is the length of the fanfare turned into frames at 60 a second, plus 10 to spare: a
  // sound of 3000 ms would allow 190 frames.
  ASSERT_TRUE(rig.runUntil([&] { return s.bgm_soundInstance != nullptr; },
                           int(s.trumpets_sound->lengthMs() / 1000 * 60) + 10));
  EXPECT_TRUE(s.bgm_soundInstance->isPlaying());
  EXPECT_EQ(s.bgm_soundInstance->id(), "bgmTitleScreen");
  EXPECT_DOUBLE_EQ(rig.engine.sounds().group("BGM").volume(), 0.7);
}

TEST(TitleScreen, LeavingBeforeTheFanfareEndsStopsItAndTheMusicNeverStarts) {
  TitleRig rig(playedRecord(), kT, Platform::Other, false);
  rig.frames(2);
  MainMenuState* title = &rig.state();
  // Copied out of the title, so that it can still be asked about after the title has been left.
  auto fanfare = title->trumpets_soundInstance;
  ASSERT_TRUE(fanfare && fanfare->isPlaying());
  rig.tap(title->title_screen->btn_settings);
  rig.frames(35);
  EXPECT_FALSE(fanfare->isPlaying());
  EXPECT_FALSE(rig.engine.sounds().isPlaying("bgmTitleScreen"));
  // Ten seconds at 60 frames a second give a late end of the fanfare time to start the music after
  // all.
  rig.frames(600);
  EXPECT_FALSE(rig.engine.sounds().isPlaying("bgmTitleScreen"));
}

TEST(TitleScreen, EnteringResetsTheUnlockedBonusLevelsFills) {
  SaveGame r = playedRecord();
  r.unlocked_bonusLevels.addIfAbsent("drawbridge", Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE);
  // Both fills start above 0, so the test tells a reset of the unlocked level from a reset of
  // everything: 7 becomes 0 and 4 stays.
  r.currentFill_drawbridge = 7;
  r.currentFill_jeebjeeb = 4;  // not unlocked: kept
  TitleRig rig(r);
  EXPECT_EQ(PlinkPlink::saveGame->currentFill_drawbridge, 0);
  EXPECT_EQ(PlinkPlink::saveGame->currentFill_jeebjeeb, 4);
}

// ---- the gold gift ----------------------------------------------------------------------

TEST(GoldGift, CountdownTextByTimeLeft) {
  struct Row {
    int64_t nowS;
    const char* text;
  };
  // From a minute upwards the text is in minutes, below that in seconds, and from the due moment
  // on it is empty. With 3570 s left, exactly 59 and a half minutes, it reads 59m. The due time is
  // passed in seconds but the present time in milliseconds.
  const Row rows[] = {
      {kT - 3600, "60m"}, {kT - 3570, "59m"},  // across a half minute
      {kT - 61, "1m"},    {kT - 60, "1m"},    {kT - 59, "59s"},
      {kT - 1, "1s"},     {kT, ""},           {kT + 5, ""},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Screen_TitleScreen::countdownText(kT, row.nowS * 1000), row.text) << row.nowS;
}

TEST(GoldGift, DueAtEntryWorksInWholeMinutes) {
  struct Row {
    const char* name;
    int64_t tsl, nowS;
    bool due;
  };
  // The two rows at 45 s have the same distance and opposite results. What differs is where the
  // present time falls in its minute: 5 s before a whole minute counts as due, 45 s before it does
  // not.
  const Row rows[] = {
      {"never collected", 0, kT, true},
      {"29 s before", kT, kT - 29, true},
      {"45 s before, late in the minute", kT + 40, kT - 5, true},
      {"45 s before, early in the minute", kT, kT - 45, false},
      {"two minutes before", kT, kT - 120, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SaveGame r = playedRecord();
    // Despite its name the field holds the moment the next gift is due, in epoch seconds, with 0
    // for a player who has not collected one.
    r.timeSinceLastReward = row.tsl;
    TitleRig rig(r, row.nowS);
    Screen_TitleScreen& s = rig.screen();
    // The three go together: a gift that is due has its button enabled, no countdown text and a
    // stopped timer, and a gift that is not due has the reverse.
    EXPECT_EQ(s.btn_goldRewards->enabled(), row.due);
    EXPECT_EQ(s.rewards_countDown->visible, !row.due);
    EXPECT_EQ(s.rewards_timer.running(), !row.due);
  }
}

TEST(GoldGift, CollectingGivesAHundredGoldAndCountsDownAnHour) {
  SaveGame r = playedRecord();
  r.goldEarned = 10;
  TitleRig rig(r, kT);
  Screen_TitleScreen& s = rig.screen();
  ASSERT_TRUE(s.btn_goldRewards->enabled());
  const int flushes = rig.backend.flushCount();
  // Read before the press, whose frames move the calendar on. The due time is therefore compared
  // with a tolerance of one second.
  const int64_t pressedAt = rig.engine.calendarNowMs() / 1000;
  rig.press(s.btn_goldRewards, 1);
  EXPECT_EQ(PlinkPlink::saveGame->goldEarned, 110);
  EXPECT_NEAR(double(PlinkPlink::saveGame->timeSinceLastReward), double(pressedAt + 3600), 1);
  EXPECT_GT(rig.backend.flushCount(), flushes);
  // The stored copy is read as well, since the record in memory would show 110 even if nothing had
  // been written.
  const auto stored = rig.backend.stored("SaveGame", "guest-1-savegame");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->data["goldEarned"], 110);
  EXPECT_FALSE(s.btn_goldRewards->enabled());
  EXPECT_TRUE(s.dialogueBox->visible);
  EXPECT_EQ(s.dialogueMessage->text(), "You've collected 100 gold!");
  EXPECT_TRUE(s.btn_gotIt->visible);
  // This dialogue just informs, so it offers one button where the tutorial prompt offers two.
  EXPECT_FALSE(s.btn_yeppers->visible);
  rig.press(s.btn_gotIt, 2);
  EXPECT_FALSE(s.dialogueBox->visible);
  // The countdown, tick by tick.
  ASSERT_TRUE(rig.runUntil([&] { return s.rewards_timer.currentCount() >= 1; }, 61));
  EXPECT_EQ(s.rewards_countDown->text(), "60m");
  const int ticks = s.rewards_timer.currentCount();
  // Starting just after a tick makes each block of 60 frames below contain exactly one tick.
  ASSERT_TRUE(rig.runUntil([&] { return s.rewards_timer.currentCount() > ticks; }, 61));
  // Right after a tick, a minute and a second before the gift is due.
  const int64_t due = PlinkPlink::saveGame->timeSinceLastReward;
  // The clock is put back to 61 s before the due time. One second later 60 s are left and the text
  // reads 1m, after another it reads 59s, and 58 seconds on it reads 1s.
  rig.setNow(due - 61);
  rig.frames(60);
  EXPECT_EQ(s.rewards_countDown->text(), "1m");
  rig.frames(60);
  EXPECT_EQ(s.rewards_countDown->text(), "59s");
  rig.frames(58 * 60);
  EXPECT_EQ(s.rewards_countDown->text(), "1s");
  EXPECT_FALSE(s.btn_goldRewards->enabled());
  // The last second runs out here, and the tick that finds the gift due enables the button, hides
  // the text and stops the timer.
  rig.frames(60);
  EXPECT_TRUE(s.btn_goldRewards->enabled());
  EXPECT_FALSE(s.rewards_countDown->visible);
  EXPECT_FALSE(s.rewards_timer.running());
}

// ---- leaderboard, achievements and a later sign-in -----------------------------------------

TEST(TitleScreen, LeaderboardWindowHidesTheBannerUntilItCloses) {
  TitleRig rig(playedRecord(), kT, Platform::Android);
  // The service failed to start in this rig, so the player is signed in by hand. Otherwise the
  // press would begin a sign-in instead of opening the leaderboard.
  rig.playGames.setSignedIn(true);
  rig.press(rig.screen().btn_leaderBoard, 1);
  EXPECT_EQ(rig.playGames.calls().back(), "showLeaderboard  2 1");
  EXPECT_FALSE(rig.ads.banner().visible());
  EXPECT_FALSE(PlinkPlink::fbLike->visible());
  // The window is closed from the fake service's side, and the title has to hear of it to bring
  // the banner and the like button back.
  rig.playGames.dismissLeaderboard();
  EXPECT_TRUE(rig.ads.banner().visible());
  EXPECT_TRUE(PlinkPlink::fbLike->visible());
  rig.press(rig.screen().btn_achievements, 1);
  EXPECT_EQ(rig.playGames.calls().back(), "showAchievements");
  EXPECT_FALSE(rig.ads.banner().visible());
  rig.playGames.dismissAchievements();
  EXPECT_TRUE(rig.ads.banner().visible());
  EXPECT_TRUE(rig.current<MainMenuState>());
}

TEST(TitleScreen, ALaterSignInReloadsThePlayersRecordAndTheTitle) {
  using SignIn = engine::FakePlayGames::SignIn;
  // The platform player's own record, from an earlier run.
  ShellRig rig;
  rig.playGames.startAnswers = {0};
  // The answers are used up in order: the failure meets the tap on the sign-in screen and leads to
  // the guest, the success meets the leaderboard button later.
  rig.playGames.signInAnswers = {SignIn::Fail, SignIn::Succeed};
  // The guest's record has gubby and the platform player has no record, so the gate tells
  // afterwards which of the two is loaded.
  rig.backend.putStored("SaveGame", "guest-1-savegame", SaveGameCodec::toJson(playedRecord()));
  rig.start(Platform::Android, ShellRig::bundle());
  ASSERT_TRUE(rig.runUntil([&] { return rig.app->signInScreen() != nullptr; }, 20));
  rig.tap(rig.app->signInScreen()->btn_GSignIn);
  ASSERT_TRUE(rig.runUntilTitle(600));  // as a guest
  rig.frames(200);
  MainMenuState* guestTitle = rig.current<MainMenuState>();
  EXPECT_EQ(PlinkPlink::saveGame->id(), "guest-1-savegame");
  EXPECT_TRUE(rig.app->playerServicesManagers().empty());

  // Lowered so that the volume of 1 seen after the reload must have been set from the new record.
  rig.engine.sounds().group("SFX").setVolume(0.3);
  // The capture begins after the first load, so the single asset line counted below belongs to the
  // second one.
  engine::LogCapture log;
  rig.tap(guestTitle->title_screen->btn_leaderBoard);  // not signed in: a sign-in
  // A title is current before and after, so the wait compares it with the guest's title to catch
  // the new one.
  ASSERT_TRUE(rig.runUntil(
      [&] { return rig.current<MainMenuState>() && rig.current<MainMenuState>() != guestTitle; },
      100));
  // One chain ran at start-up and one after the sign-in.
  EXPECT_EQ(rig.app->loadChains(), 2);
  EXPECT_EQ(rig.backend.currentPlayer().externalId, "fake-playgames-player");
  // The record's id is made from the player's id, in the same way as the guest's, so the change of
  // player leads to another record.
  EXPECT_EQ(PlinkPlink::saveGame->id(), rig.backend.currentPlayer().id + "-savegame");
  EXPECT_FALSE(Screen_TitleScreen::gateHolds()) << "the platform player's own (new) record";
  ASSERT_EQ(rig.app->playerServicesManagers().size(), 1u);
  EXPECT_EQ(rig.app->playerServicesManagers()[0]->serviceType, "GameServicesPlayer");
  EXPECT_EQ(log.count("ASSETS LOADING"), 1u);
  EXPECT_TRUE(rig.app->assetsLoaded());
  EXPECT_DOUBLE_EQ(rig.engine.sounds().group("SFX").volume(), 1) << "the new record's volume";
  rig.frames(200);
  EXPECT_TRUE(rig.current<MainMenuState>()->title_screen->btn_play->visible);
}

TEST(TitleScreen, ALaterFailedSignInOnlyLogs) {
  using SignIn = engine::FakePlayGames::SignIn;
  // Signed in silently, but the back-end refused that player: the guest plays, and the
  // service's reports are still heard.
  ShellRig rig;
  rig.playGames.startAnswers = {0};
  // The silent sign-in succeeds but the back-end turns down the next login, so the game goes on as
  // the guest while the service stays connected.
  rig.playGames.silentSignInPossible = true;
  rig.playGames.signInAnswers = {SignIn::Fail, SignIn::Cancel};
  rig.backend.failNextLogin("refused");
  rig.start(Platform::Android, ShellRig::bundle());
  ASSERT_TRUE(rig.runUntilTitle(600));
  rig.frames(200);
  // Signed out by hand, so that both calls below have to ask for a sign-in and use up the two
  // scripted answers.
  rig.playGames.setSignedIn(false);
  MainMenuState* title = rig.current<MainMenuState>();
  engine::LogCapture log;
  // The order matters: the failure is scripted first, so it falls to the achievements, and the
  // cancel to the leaderboard.
  PlayerServicesManager::showAchievements();  // a sign-in, which fails
  PlayerServicesManager::showLeaderboard(
      PlayerServicesManager::LEADERBOARD_HIGHBALLER);  // cancelled
  rig.frames(5);
  EXPECT_TRUE(log.contains("onLoginError: scripted error"));
  EXPECT_TRUE(log.contains("onCanceled: scripted cancel"));
  EXPECT_EQ(log.count("loading Current PLAYER"), 0u);
  // One chain is the start-up alone. Together with the unchanged title it shows that neither
  // answer set off a reload.
  EXPECT_EQ(rig.app->loadChains(), 1);
  EXPECT_EQ(rig.current<MainMenuState>(), title);
}
