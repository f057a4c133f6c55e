#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/GameServicesFake.h"
#include "engine/services/GameServicesStandIn.h"
#include "service_recorder.h"

using namespace engine;
using servicetest::Recorder;
using Lines = std::vector<std::string>;

namespace {
// Recorder learns from this list which events to write down, so a new event has to be added here
// before expected lines can mention it. The array behind the braces lives as long as this
// variable; returning such a list from a function would leave it dangling.
const std::initializer_list<const char*> kGcEvents = {GameCenter::AUTH_SUCCEEDED,
                                                      GameCenter::AUTH_FAILED,
                                                      GameCenter::SCORES_LOADED,
                                                      GameCenter::LEADERBOARD_VIEW_OPENED,
                                                      GameCenter::LEADERBOARD_VIEW_CLOSED,
                                                      GameCenter::ACHIEVEMENTS_VIEW_OPENED,
                                                      GameCenter::ACHIEVEMENTS_VIEW_CLOSED,
                                                      GameCenter::SCORE_REPORT_SUCCEEDED,
                                                      GameCenter::SCORE_REPORT_FAILED,
                                                      GameCenter::ACHIEVEMENT_REPORT_SUCCEEDED,
                                                      GameCenter::ACHIEVEMENT_REPORT_FAILED};
const std::initializer_list<const char*> kPgEvents = {PlayGames::START_REPORT,
                                                      PlayGames::SILENT_SIGN_IN_ATTEMPT,
                                                      PlayGames::LOGIN,
                                                      PlayGames::LOGIN_ERROR,
                                                      PlayGames::LOGIN_CANCELED,
                                                      PlayGames::LEADERBOARD_DISMISSED,
                                                      PlayGames::ACHIEVEMENTS_DISMISSED};

// A fresh data folder per test, removed afterwards.
struct DataDir {
  // The process id keeps test processes running side by side apart, and the test name separates
  // tests within one process. Two of these in one test would share a path, and the second would
  // wipe the first. It must be built while a test is running, since current_test_info() is null
  // otherwise.
  DataDir() {
    path = std::filesystem::temp_directory_path() /
           ("plink_gs_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id and test name may have left, so no old
    // scores are read back.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~DataDir() { std::filesystem::remove_all(path); }
  std::string str() const { return path.string(); }
  std::filesystem::path path;
};

Settings settingsOf(std::string_view json) {
  return Settings::fromText(json, "test");
}
}  // namespace

TEST(GameCenterStandIn, LoginOutcomesFromSettingsArriveOnALaterFrame) {
  // One row per login outcome. Switched off and unsupported give the same failure text and differ
  // just in isSupported(). Each row needs at least one event, because the loop reads events[0]
  // without checking.
  struct Case {
    const char* settings;
    bool supported, available;
    Lines events;
  } cases[] = {
      {"{}", true, true, {"1 gcAuthenticationSucceeded"}},
      {R"({"gamecenter_auth":"fail"})",
       true,
       true,
       {"1 gcAuthenticationFailed The local player could not be authenticated"}},
      {R"({"gamecenter_enabled":false})",
       true,
       false,
       {"1 gcAuthenticationFailed Game Center is not available on this device"}},
      {R"({"gamecenter_supported":false})",
       false,
       false,
       {"1 gcAuthenticationFailed Game Center is not available on this device"}},
  };
  for (const Case& c : cases) {
    AnswerQueue queue;
    StandInGameCenter gc(GameCenterOutcomes::fromSettings(settingsOf(c.settings)), queue.poster(),
                         "");
    Recorder rec(gc, kGcEvents);
    EXPECT_EQ(gc.isSupported(), c.supported) << c.settings;
    EXPECT_EQ(gc.isAvailable(), c.available) << c.settings;
    gc.authenticateLocalPlayer();
    // The answer must wait for the queue: a caller may still be setting up its listeners when the
    // call returns. The authenticated state must not change early either.
    EXPECT_TRUE(rec.lines.empty()) << "answered inside the call: " << c.settings;
    EXPECT_FALSE(gc.isAuthenticated());
    rec.run(queue);
    EXPECT_EQ(rec.lines, c.events) << c.settings;
    // Derives the expected login state from the row itself: "1 gcAuthenticationSucceeded" contains
    // "Succeeded", so the player id must be set, while a failure row expects an empty one.
    const bool ok = c.events[0].find("Succeeded") != std::string::npos;
    EXPECT_EQ(gc.isAuthenticated(), ok);
    EXPECT_EQ(gc.localPlayerId(), ok ? StandInGameCenter::kPlayerId : "");
  }
}

TEST(GameCenterStandIn, ReportsNeedAuthenticationAndPersistInTheDataFolder) {
  DataDir dir;
  AnswerQueue queue;
  {
    // The inner scope destroys this service before the next one opens the folder, so the values
    // checked at the end come from disk.
    StandInGameCenter gc({}, queue.poster(), dir.str());
    Recorder rec(gc, kGcEvents);
    gc.reportScore("lb", 10);  // not authenticated yet
    gc.authenticateLocalPlayer();
    // Called before the authentication answer has been delivered, when isAuthenticated() is still
    // false, yet expected to succeed. Refusing on that flag at call time would break callers that
    // log in and report in the same frame.
    gc.reportScore("lb", 30);
    gc.reportScore("lb", 20);  // lower: the best stays
    gc.reportAchievement("ach", 50);
    gc.reportAchievement("ach", 100);
    gc.reportAchievement("ach", 40);  // reported again lower: stays complete
    rec.run(queue);
    // A report that does not beat the stored value still succeeds: 30 and then 20 give two success
    // lines, while the book keeps 30. All the calls were made before the run, so their answers
    // share frame 1 and keep call order.
    EXPECT_EQ(rec.lines,
              (Lines{"1 gcScoreReportFailed The local player is not authenticated",
                     "1 gcAuthenticationSucceeded", "1 gcScoreReportSucceeded lb",
                     "1 gcScoreReportSucceeded lb", "1 gcAchievementReportSucceeded ach",
                     "1 gcAchievementReportSucceeded ach", "1 gcAchievementReportSucceeded ach"}));
  }
  // Not authenticated, and no frame is run: the stored book is readable as soon as the service is
  // constructed.
  StandInGameCenter again({}, queue.poster(), dir.str());
  ASSERT_EQ(again.book().scores("lb").size(), 1u);
  EXPECT_EQ(again.book().scores("lb")[0].score, 30);
  EXPECT_EQ(again.book().achievements().at("ach"), 100);
}

TEST(GameCenterStandIn, ViewsOpenOnALaterFrameAndCloseByTheirButton) {
  AnswerQueue queue;
  StandInGameCenter gc({}, queue.poster(), "");
  Recorder rec(gc, kGcEvents);
  int changes = 0;
  // Counts the signal that tells the host to redraw or drop the window.
  gc.windowChanged.connect([&] { ++changes; });
  gc.authenticateLocalPlayer();
  gc.reportScore("lb", 42);
  rec.run(queue);
  gc.loadScores("lb");
  gc.showLeaderboardView("lb");
  EXPECT_EQ(gc.window(), nullptr);
  rec.run(queue);
  // ASSERT rather than EXPECT, because the next lines dereference the window.
  ASSERT_NE(gc.window(), nullptr);
  EXPECT_EQ(gc.window()->title, "Leaderboard");
  EXPECT_EQ(gc.window()->rows, (Lines{std::string("1. ") + StandInGameCenter::kPlayerId + "  42"}));
  gc.showAchievementsView();  // one window at a time
  rec.run(queue);
  EXPECT_EQ(gc.window()->title, "Leaderboard");
  gc.closeWindow();
  gc.closeWindow();  // nothing open: no second close
  gc.showAchievementsView();
  rec.run(queue);
  EXPECT_EQ(gc.window()->rows, (Lines{"No achievements yet"}));
  gc.closeWindow();
  // Closing reports at once, without another run, so its line carries the current frame number.
  // The refused achievements view used up frame 3 without an event, which is why the leaderboard
  // closes in 3 and the next view opens in 4.
  EXPECT_EQ(rec.lines,
            (Lines{"1 gcAuthenticationSucceeded", "1 gcScoreReportSucceeded lb", "2 gcScoresLoaded",
                   "2 gcLeaderboardViewOpened", "3 gcLeaderboardViewClosed",
                   "4 gcAchievementsViewOpened", "4 gcAchievementsViewClosed"}));
  // Two opens and two closes. Neither the refused view nor the second closeWindow() may signal a
  // change.
  EXPECT_EQ(changes, 4);
}

TEST(GameCenterStandIn, AchievementBannersOnlyWhereAvailable) {
  AnswerQueue queue;
  GameCenterOutcomes off;
  off.bannersAvailable = false;
  StandInGameCenter without(off, queue.poster(), "");
  // Asking for banners where they are unavailable must leave them off. The switch takes effect
  // inside the call, so no frame is run here.
  without.showAchievementBanners(true);
  EXPECT_FALSE(without.areAchievementBannersAvailable());
  EXPECT_FALSE(without.achievementBannersOn());
  StandInGameCenter with({}, queue.poster(), "");
  with.showAchievementBanners(true);
  EXPECT_TRUE(with.achievementBannersOn());
}

TEST(PlayGamesStandIn, EveryLoginRowFromSettings) {
  // The steps form a chain, one frame each: start report, silent attempt, login result. A start
  // status of 4 ends the chain after frame 1, and a silent attempt of 0 waits for signIn() before
  // anything more arrives.
  struct Case {
    const char* settings;
    bool pressSignIn;  // the sign-in screen's button, after the silent attempt failed
    Lines events;
    bool signedIn;
  } cases[] = {
      {"{}", false, {"1 pgStartReport 0", "2 pgSilentSignInAttempt 1", "3 pgLogin"}, true},
      {R"({"playgames_start_status":4})", false, {"1 pgStartReport 4"}, false},
      {R"({"playgames_silent_sign_in":false})",
       true,
       {"1 pgStartReport 0", "2 pgSilentSignInAttempt 0", "3 pgLogin"},
       true},
      {R"({"playgames_silent_sign_in":false,"playgames_sign_in":"fail"})",
       true,
       {"1 pgStartReport 0", "2 pgSilentSignInAttempt 0",
        "3 pgLoginError Sign-in failed (stand-in)"},
       false},
      {R"({"playgames_silent_sign_in":false,"playgames_sign_in":"cancel"})",
       true,
       {"1 pgStartReport 0", "2 pgSilentSignInAttempt 0",
        "3 pgLoginCanceled Sign-in cancelled by the player (stand-in)"},
       false},
  };
  for (const Case& c : cases) {
    AnswerQueue queue;
    StandInPlayGames pg(PlayGamesOutcomes::fromSettings(settingsOf(c.settings)), queue.poster(),
                        "");
    Recorder rec(pg, kPgEvents);
    // Plays the part of the player pressing the button, from inside the delivery of the silent
    // attempt. The answer to that signIn() is posted while frame 2 is being delivered and must
    // arrive in frame 3, not in the same frame.
    pg.addListener(PlayGames::SILENT_SIGN_IN_ATTEMPT, ListenerKey::tagged(&pg, "press"),
                   [&](const Event& e) {
                     if (c.pressSignIn && e.data.number() == 0) pg.signIn();
                   });
    pg.start();
    EXPECT_TRUE(rec.lines.empty());
    // A single run is enough for the whole chain, since it goes on through the answers that
    // earlier answers post.
    rec.run(queue);
    EXPECT_EQ(rec.lines, c.events) << c.settings;
    EXPECT_EQ(pg.isSignedIn(), c.signedIn) << c.settings;
  }
}

TEST(PlayGamesStandIn, LoginCarriesThePlayerAndScoresNeedSignIn) {
  DataDir dir;
  AnswerQueue queue;
  LogCapture logs;
  // Declared outside the service's scope and filled by the login event, which hands out the player
  // record as a shared pointer.
  std::shared_ptr<PlayGamesPlayer> player;
  {
    StandInPlayGames pg({}, queue.poster(), dir.str());
    pg.addListener(PlayGames::LOGIN, ListenerKey::tagged(&pg, "p"),
                   [&](const Event& e) { player = e.data.record<PlayGamesPlayer>(); });
    pg.signIn();  // before start: a log line, no answer
    EXPECT_EQ(queue.pending(), 0u);
    pg.submitScore("lb", 5, true);  // not signed in: dropped
    pg.start();
    // Drains the queue including answers posted during delivery, so one call takes the service
    // from start to login.
    queue.deliverAll();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->id, pg.playerId());
    EXPECT_EQ(player->displayName, "Stand-in Player");
    pg.submitScore("lb", 77, true);
    pg.unlockAchievement("a1");
  }
  // The logs are what prove the early calls were refused. The stored score alone could not: had
  // the 5 been kept, the later 77 from the same player would have replaced it.
  EXPECT_TRUE(logs.contains("sign-in asked before the service started"));
  EXPECT_TRUE(logs.contains("not signed in; score ignored"));
  StandInPlayGames again({}, queue.poster(), dir.str());
  ASSERT_EQ(again.book().scores("lb").size(), 1u);
  EXPECT_EQ(again.book().scores("lb")[0].score, 77);
  // Unlocking has no percentage of its own and is stored as 100.
  EXPECT_EQ(again.book().achievements().at("a1"), 100);
}

TEST(PlayGamesStandIn, WindowsNeedSignInAndAreDismissed) {
  AnswerQueue queue;
  StandInPlayGames pg({}, queue.poster(), "");
  Recorder rec(pg, kPgEvents);
  // Without a sign-in the request is refused on the spot and posts nothing, so it cannot open a
  // window later, once the player has signed in.
  pg.showLeaderboard("lb", 2, 1);  // not signed in
  EXPECT_EQ(queue.pending(), 0u);
  pg.start();
  rec.run(queue);
  pg.showLeaderboard("lb", 2, 1);
  rec.run(queue);
  ASSERT_NE(pg.window(), nullptr);
  pg.closeWindow();
  pg.showAchievements();
  rec.run(queue);
  pg.closeWindow();
  // Opening a Play Games window adds no line; only the dismissal does, straight from
  // closeWindow(). Login ends in frame 3, so the two windows open and are dismissed in frames 4
  // and 5.
  EXPECT_EQ(rec.lines, (Lines{"1 pgStartReport 0", "2 pgSilentSignInAttempt 1", "3 pgLogin",
                              "4 pgLeaderboardDismissed", "5 pgAchievementsDismissed"}));
}

TEST(DesktopGameServices, NeverStartedPlayGamesAndNoGameCenterReportNothing) {
  LogCapture logs;
  // Neither object takes a queue, so an event could only be raised inside a call, and the
  // recorders need no run to catch it.
  NeverStartedPlayGames pg;
  UnsupportedGameCenter gc;
  Recorder pgRec(pg, kPgEvents);
  Recorder gcRec(gc, kGcEvents);
  pg.signIn();
  pg.start();
  pg.submitScore("lb", 1, true);
  pg.unlockAchievement("a");
  pg.showLeaderboard("lb", 2, 1);
  pg.showAchievements();
  gc.authenticateLocalPlayer();
  gc.reportScore("lb", 1);
  EXPECT_FALSE(pg.isSignedIn());
  EXPECT_EQ(pg.playerId(), "");
  EXPECT_FALSE(gc.isSupported());
  EXPECT_FALSE(gc.isAvailable());
  EXPECT_TRUE(pgRec.lines.empty());
  EXPECT_TRUE(gcRec.lines.empty());
  EXPECT_EQ(logs.count("play games: the service was never started; sign-in request ignored"), 1u);
  // One line for each of the six Play Games calls, start() included. The sign-in line begins with
  // the same words, so it counts here as well as in the check above.
  EXPECT_EQ(logs.count("play games: the service was never started"), 6u);
  EXPECT_EQ(logs.count("game center: not on this platform"), 2u);
}

TEST(ScoreBook, DamagedFileIsMovedAsideAndTheBookStartsEmpty) {
  DataDir dir;
  const auto file = dir.path / "book.json";
  // Text that does not parse, then valid JSON of the wrong shape: a player that is a number with
  // no score beside it, a percentage given as text, and an array at the top level. Each must cost
  // the whole file, not just the bad entry.
  for (const char* damaged : {"{not json", R"({"leaderboards":{"lb":[{"player":1}]}})",
                              R"({"achievements":{"a":"x"}})", "[]"}) {
    { std::ofstream(file) << damaged; }
    // Created anew for each row and before the book is opened, so a message from an earlier row
    // cannot satisfy the check.
    LogCapture logs;
    ScoreBook book(file.string());
    EXPECT_TRUE(book.scores("lb").empty()) << damaged;
    EXPECT_TRUE(book.achievements().empty()) << damaged;
    EXPECT_TRUE(logs.contains("is damaged; moved aside to")) << damaged;
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged")) << damaged;
    book.submit("lb", "p", 3);  // and it goes on working
    // The first book is still alive while this second one reads the file, so submit() has to write
    // at once rather than on destruction.
    EXPECT_EQ(ScoreBook(file.string()).scores("lb").at(0).score, 3);
    std::filesystem::remove(file);
  }
}

TEST(ScoreBook, BestScorePerPlayerRankedBestFirst) {
  ScoreBook book("");
  // Player a rises from 10 to 40, b keeps 30 although 5 comes later, and c ties with b at 30 and
  // is listed after it.
  book.submit("lb", "a", 10);
  book.submit("lb", "b", 30);
  book.submit("lb", "a", 40);
  book.submit("lb", "c", 30);
  book.submit("lb", "b", 5);
  Lines ranked;
  for (const auto& s : book.scores("lb"))
    ranked.push_back(s.playerId + "=" + std::to_string(s.score));
  EXPECT_EQ(ranked, (Lines{"a=40", "b=30", "c=30"}));
  EXPECT_EQ(book.leaderboardWindow("lb").rows.at(0), "1. a  40");
  EXPECT_EQ(book.leaderboardWindow("other").rows, (Lines{"No scores yet"}));
  // 250 is held to 100 and therefore shown as "complete", while 30 is shown as "30%". Only x is
  // given a name, so y must fall back to the placeholder text instead of showing its id.
  book.setAchievement("x", 250);
  book.setAchievement("y", 30);
  book.nameAchievement("x", "First steps");
  EXPECT_EQ(book.achievementsWindow().rows,
            (Lines{"First steps  complete", "Unnamed achievement  30%"}))
      << "names, never ids";
}

TEST(ScoreBook, PercentagesReadFromTheFileAreClampedAsReportedOnesAre) {
  DataDir dir;
  const auto file = dir.path / "book.json";
  // Covers both sides of the 0 to 100 range. 1e300 fits no integer type, so the value must be
  // clamped before it is converted; converting first would be undefined behaviour. 42.7 becomes
  // 42, not 43: the fraction is cut off, not rounded.
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {{"-1e300", "0%"},    {"1e300", "complete"}, {"-5", "0%"},
               {"250", "complete"}, {"42.7", "42%"},       {"-9223372036854775808", "0%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    { std::ofstream(file) << R"({"achievements":{"a":)" << c.stored << "}}"; }
    ScoreBook book(file.string());
    // Names live outside the stored percentages, so the book needs one here for the row to read "A
    // 42%" rather than the placeholder.
    book.nameAchievement("a", "A");
    EXPECT_EQ(book.achievementsWindow().rows, (Lines{std::string("A  ") + c.shown}));
    EXPECT_GE(book.achievements().at("a"), 0);
    EXPECT_LE(book.achievements().at("a"), 100);
  }
}

TEST(GameServiceFakes, ScriptedAnswersInOrderAndCallsRecorded) {
  AnswerQueue queue;
  FakeGameCenter gc(queue.poster());
  Recorder gcRec(gc, kGcEvents);
  // Each call takes the next scripted answer. When the scripts run out the two lists differ:
  // authentication stays silent, while a report succeeds. Scores and achievements draw on the same
  // report list, so the score takes the single false and the achievement after it succeeds.
  gc.authAnswers = {false, true};
  gc.reportAnswers = {false};
  gc.authenticateLocalPlayer();
  gc.authenticateLocalPlayer();
  gc.authenticateLocalPlayer();  // nothing scripted: no answer
  gc.reportScore("lb", 9);
  gc.reportAchievement("a", 100);
  gcRec.run(queue);
  gc.showLeaderboardView("lb");
  gcRec.run(queue);
  gc.closeLeaderboardView();
  EXPECT_EQ(gcRec.lines,
            (Lines{"1 gcAuthenticationFailed scripted failure", "1 gcAuthenticationSucceeded",
                   "1 gcScoreReportFailed scripted failure", "1 gcAchievementReportSucceeded a",
                   "2 gcLeaderboardViewOpened", "2 gcLeaderboardViewClosed"}));
  EXPECT_EQ(gc.localPlayerId(), "G:fake-player");
  // The third authenticate is recorded although it got no answer. Closing the view is not recorded
  // as a call and shows up just as an event.
  EXPECT_EQ(gc.calls(), (Lines{"authenticate", "authenticate", "authenticate", "reportScore lb 9",
                               "reportAchievement a 100", "showLeaderboardView lb"}));

  FakePlayGames pg(queue.poster());
  // Counts frames from its own start, so its lines begin at 1 again although the shared queue has
  // already run for the other recorder.
  Recorder pgRec(pg, kPgEvents);
  // With nothing scripted for the silent attempt it reports 0, which leaves the login to the
  // signIn() calls and their two scripted answers.
  pg.startAnswers = {0};
  pg.signInAnswers = {FakePlayGames::SignIn::Cancel, FakePlayGames::SignIn::Succeed};
  pg.start();
  pgRec.run(queue);
  pg.signIn();
  pgRec.run(queue);
  pg.signIn();
  pgRec.run(queue);
  pg.submitScore("lb", 12, true);
  EXPECT_EQ(pgRec.lines, (Lines{"1 pgStartReport 0", "2 pgSilentSignInAttempt 0",
                                "3 pgLoginCanceled scripted cancel", "4 pgLogin"}));
  EXPECT_TRUE(pg.isSignedIn());
  EXPECT_EQ(pg.calls(), (Lines{"start", "signIn", "signIn", "submitScore lb 12 immediate"}));
}

TEST(GameServiceAnswers, AnAnswerNeverReachesADestroyedService) {
  AnswerQueue queue;
  {
    // Both services die with an answer still queued, while the queue lives on outside the scope.
    StandInPlayGames pg({}, queue.poster(), "");
    pg.start();
    StandInGameCenter gc({}, queue.poster(), "");
    gc.authenticateLocalPlayer();
  }
  // Destroying a service does not withdraw its answers. Both stay pending, and it is delivery that
  // must notice the owner is gone and drop them.
  EXPECT_EQ(queue.pending(), 2u);
  queue.deliverAll();  // ASan would catch a use after free
  EXPECT_EQ(queue.pending(), 0u);
}
