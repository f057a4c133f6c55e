// Start-up of the application over fakes: the platform login chain, the record load's
// answers, the asset load and the sound registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/NativeButton.h"
#include "game/core/SaveGameCodec.h"
#include "game/managers/PlayerServicesManager.h"
#include "game/states/MainMenuState.h"
#include "game/states/Screen_PlayGames_SignIn.h"
#include "game/states/Screen_Splash.h"
#include "support/ShellRig.h"

using engine::Platform;
using SignIn = engine::FakePlayGames::SignIn;

namespace {

// True when `want` appear in `lines` in this order (other lines between them allowed).
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
  // i is the index of the next wanted line, and one log line moves it on by at most one, so a line
  // wanted twice must be logged twice. With lines a, x, b and want a, b it goes 1, 1, 2 and the
  // result is true; with want b, a it stops at 1 and the result is false. An empty want is true.
  size_t i = 0;
  for (const std::string& l : lines)
    if (i < want.size() && l == want[i]) ++i;
  return i == want.size();
}

std::string printable(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "  " + l + "\n";
  return out;
}

// One scripted login. The script sets the fakes' answers before the application starts, and the
// other fields say what the log, the back-end and the application must show once the title is up.
struct LoginRow {
  const char* name;
  Platform platform;
  std::function<void(ShellRig&)> script;
  std::vector<std::string> lines;  // in this order
  const char* platformPlayer;      // external id of the back-end player, "" for the guest
  const char* servicesType;        // the PlayerServicesManager made, "" for none
};

}  // namespace

TEST(Startup, LoginChainEndsAtTheTitleAsThePlatformPlayerOrAsAGuest) {
  // Marks the fall back to the guest. When the Android service does not start, this line comes
  // before "onInit result = 3", because the guest load begins before the result is logged.
  const std::string guestLines = "loading Current PLAYER";
  const std::vector<LoginRow> rows = {
      {"other platform",
       Platform::Other,
       [](ShellRig&) {},
       {"this device is running somethinge else.", guestLines},
       "",
       ""},
      {"iOS without Game Center",
       Platform::IOS,
       [](ShellRig& r) { r.gameCenter.supported = false; },
       {"this device is not running iOS.", guestLines},
       "",
       ""},
      {"iOS, Game Center off",
       Platform::IOS,
       [](ShellRig& r) { r.gameCenter.available = false; },
       {"GameCenter is not enabled on this device.", guestLines},
       "",
       ""},
      {"iOS, authentication fails",
       Platform::IOS,
       [](ShellRig& r) { r.gameCenter.authAnswers = {false}; },
       {"GameCenter is loading!", "game center login failed.", guestLines},
       "",
       ""},
      {"iOS, authenticated",
       Platform::IOS,
       [](ShellRig& r) { r.gameCenter.authAnswers = {true}; },
       {"GameCenter is loading!", "game center logged in."},
       "G:fake-player",
       "GameCenterPlayer"},
      {"iOS, back-end refuses the player",
       Platform::IOS,
       [](ShellRig& r) {
         // Game Center accepts the player but the back-end does not. These are separate steps, and
         // a refusal at the second still has to end at the title as a guest, with no services
         // manager left in the list.
         r.gameCenter.authAnswers = {true};
         r.backend.failNextLogin("no such player");
       },
       {"game center logged in.", "Darn! Something went wrong while authenticating the player.",
        guestLines},
       "",
       ""},
      {"Android, service does not start",
       Platform::Android,
       [](ShellRig& r) { r.playGames.startAnswers = {3}; },
       {"loading GameServices! ", "GameServices can't initialize, there's something wrong!",
        guestLines, "onInit result = 3"},
       "",
       ""},
      {"Android, silent sign-in",
       Platform::Android,
       [](ShellRig& r) {
         // A start answer of 0 lets the chain go on, where the 3 of the row before ends it at the
         // guest. With silent sign-in possible, the sign-in screen is not needed.
         r.playGames.startAnswers = {0};
         r.playGames.silentSignInPossible = true;
       },
       {"loading GameServices! ", "onInit result = 0"},
       "fake-playgames-player",
       "GameServicesPlayer"},
      {"Android, back-end refuses the player",
       Platform::Android,
       [](ShellRig& r) {
         r.playGames.startAnswers = {0};
         r.playGames.silentSignInPossible = true;
         r.backend.failNextLogin("refused");
       },
       {"onInit result = 0", "Darn! Something went wrong while authenticating the player.",
        guestLines},
       "",
       ""},
      {"Android, sign-in screen, signed in",
       Platform::Android,
       [](ShellRig& r) {
         // silentSignInPossible is left alone here, so the chain stops at the sign-in screen. The
         // scripted answer is used only when the loop below taps the button.
         r.playGames.startAnswers = {0};
         r.playGames.signInAnswers = {SignIn::Succeed};
       },
       {"player cant silent login..."},
       "fake-playgames-player",
       "GameServicesPlayer"},
      {"Android, sign-in screen, error",
       Platform::Android,
       [](ShellRig& r) {
         r.playGames.startAnswers = {0};
         r.playGames.signInAnswers = {SignIn::Fail};
       },
       {"player cant silent login...", "onLoginError: scripted error", guestLines},
       "",
       ""},
      {"Android, sign-in screen, cancelled",
       Platform::Android,
       [](ShellRig& r) {
         r.playGames.startAnswers = {0};
         r.playGames.signInAnswers = {SignIn::Cancel};
       },
       {"player cant silent login...", "onCanceled: scripted cancel", guestLines},
       "",
       ""},
  };
  for (const LoginRow& row : rows) {
    SCOPED_TRACE(row.name);
    engine::LogCapture log;
    ShellRig rig;
    // The answers must be in place before the start, since the login chain begins there.
    row.script(rig);
    // White on purpose: the black found while the sign-in screen is up can then only have been set
    // after this point.
    rig.engine.stageColor = 0xFFFFFF;
    rig.start(row.platform);
    // With the sign-in screen up, nothing loads until its button is released.
    if (rig.runUntil([&] { return rig.app->signInScreen() != nullptr; }, 10)) {
      // Thirty further frames give a load that did not wait for the button time to show itself in
      // the counts below.
      rig.frames(30);
      // Shown before any state is current, it blackens the stage itself.
      EXPECT_EQ(rig.engine.currentState(), nullptr);
      EXPECT_EQ(rig.engine.stageColor, 0x000000u);
      EXPECT_EQ(rig.backend.loadCount(), 0);
      EXPECT_EQ(rig.app->splash_screen(), nullptr) << "the sign-in screen replaces the splash";
      EXPECT_FALSE(rig.app->recordLoadBegun());
      // The tap brings the scripted sign-in answer. Success, error and cancel all take the screen
      // down, and each lets the chain go on to the title.
      rig.tap(rig.app->signInScreen()->btn_GSignIn);
      EXPECT_EQ(rig.app->signInScreen(), nullptr);
    }
    ASSERT_TRUE(rig.runUntilTitle(200)) << printable(log.lines());
    EXPECT_TRUE(inOrder(log.lines(), row.lines)) << printable(log.lines());
    EXPECT_EQ(rig.backend.currentPlayer().externalId, row.platformPlayer);
    // The record's id is built from the back-end's own player id, not from the platform's external
    // id, so a guest with an empty external id still has a usable key.
    EXPECT_EQ(PlinkPlink::saveGame->id(), rig.backend.currentPlayer().id + "-savegame");
    const auto& psms = rig.app->playerServicesManagers();
    // Tests the first character: an empty string means that no services manager may have been
    // made.
    if (*row.servicesType) {
      ASSERT_EQ(psms.size(), 1u);
      EXPECT_EQ(psms[0]->serviceType, row.servicesType);
    } else {
      EXPECT_TRUE(psms.empty());
    }
    // A failed platform login followed by the guest must still count as one load chain; a second
    // one would load the record and the assets again.
    EXPECT_EQ(rig.app->loadChains(), 1);
    EXPECT_EQ(rig.app->splash_screen(), nullptr);
    EXPECT_TRUE(std::find(log.lines().begin(), log.lines().end(), "ASSETS LOADING") !=
                log.lines().end());
  }
}

TEST(Startup, GameCenterPlayerGetsAchievementBanners) {
  ShellRig rig;
  rig.gameCenter.authAnswers = {true};
  rig.start(Platform::IOS);
  ASSERT_TRUE(rig.runUntilTitle(200));
  EXPECT_TRUE(rig.gameCenter.bannersOn());
}

namespace {
// Every value set here differs from its default, so the outcomes can be told apart. Gold 777 with
// 0 goals means found and reset, gold 0 means a new record, and 5 goals with session "resume"
// means a copy taken over unchanged.
nlohmann::ordered_json storedRecord() {
  SaveGame r;
  r.currentSession = "resume";
  r.currentPlinkGoals = 5;
  r.gameOvers_sinceLastAd = 3;
  r.goldEarned = 777;
  r.currentLevel = 9;
  return SaveGameCodec::toJson(r);
}
}  // namespace

TEST(Startup, RecordLoadAnswers) {
  struct Row {
    const char* name;
    std::function<void(engine::FakeBackend&)> script;
    // What the played record holds.
    int gold, level, goals;
    const char* session;
    // False only when the load failed for a reason other than a missing record and there was no
    // cached copy. Writing the defaults then could replace a real record that was merely out of
    // reach.
    bool writable;
  };
  // Declared ahead of the rows because their scripts capture it by reference and run later, inside
  // the loop.
  const std::string id = "guest-1-savegame";
  const std::vector<Row> rows = {
      {"found: run fields reset, the rest kept",
       [&](engine::FakeBackend& b) { b.putStored("SaveGame", id, storedRecord()); }, 777, 9, 0,
       "normal", true},
      {"missing (404): every default", [](engine::FakeBackend&) {}, 0, 1, 0, "normal", true},
      {"other error: the cached copy unchanged",
       [&](engine::FakeBackend& b) {
         // The stored and the cached copy are separate in the fake. Only the cached one is filled,
         // and 503 says that the record could not be reached, which is not the same as 404 and
         // must not lead to a fresh record while a copy exists.
         b.putCached("SaveGame", id, storedRecord());
         b.failNextLoad(503, "unreachable");
       },
       777, 9, 5, "resume", true},
      {"other error, no cached copy: a new record never written",
       [](engine::FakeBackend& b) { b.failNextLoad(503, "unreachable"); }, 0, 1, 0, "normal",
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::LogCapture log;
    ShellRig rig;
    row.script(rig.backend);
    rig.make(Platform::Other);
    // What the record holds right after the load, before the title changes anything.
    std::optional<SaveGame> loaded;
    rig.app->start();
    // A set pointer marks the end of the record load, so the wait relies on it being null when
    // each row's rig starts.
    ASSERT_TRUE(rig.runUntil([&] { return PlinkPlink::saveGame != nullptr; }, 50));
    loaded = *PlinkPlink::saveGame;
    EXPECT_EQ(loaded->goldEarned, row.gold);
    EXPECT_EQ(loaded->currentLevel, row.level);
    EXPECT_EQ(loaded->currentPlinkGoals, row.goals);
    EXPECT_EQ(loaded->currentSession, row.session);
    EXPECT_EQ(loaded->id(), id);
    EXPECT_EQ(rig.app->recordWritable(), row.writable);
    ASSERT_TRUE(rig.runUntilTitle(200));
    if (row.writable) {
      // Queued and flushed before the assets load: the back-end holds it.
      ASSERT_TRUE(rig.backend.stored("SaveGame", id).has_value());
      EXPECT_GE(rig.backend.flushCount(), 1);
      EXPECT_FALSE(rig.backend.saves().empty());
      // The first save must already carry the player's record id, so the id has to be set before
      // anything is queued.
      EXPECT_EQ(rig.backend.saves().front().id, id);
    } else {
      EXPECT_TRUE(rig.backend.saves().empty()) << "nothing of the stand-in record is written";
      // Reaching the title does not change this: the record is played in memory, and neither the
      // queue nor the store receives it.
      EXPECT_FALSE(rig.backend.stored("SaveGame", id).has_value());
      EXPECT_TRUE(log.contains("with no cached copy"));
    }
  }
}

TEST(Startup, FoundRecordIsSavedAndFlushedBeforeTheAssetsLoad) {
  engine::LogCapture log;
  ShellRig rig;
  rig.backend.putStored("SaveGame", "guest-1-savegame", storedRecord());
  rig.start(Platform::Other);
  ASSERT_TRUE(rig.runUntilTitle(200));
  EXPECT_TRUE(
      inOrder(log.lines(), {"loading Current PLAYER", "new session saved", "ASSETS LOADING"}));
  const auto stored = rig.backend.stored("SaveGame", "guest-1-savegame");
  ASSERT_TRUE(stored);
  // The session is already back to "normal" while the gold is kept, which shows that the run
  // fields were reset before the save and not after it.
  EXPECT_EQ(stored->data["currentSession"], "normal");
  EXPECT_EQ(stored->data["goldEarned"], 777);
}

TEST(Startup, ANewRecordIsFoundOnTheNextStart) {
  ShellRig rig;
  rig.start(Platform::Other);
  ASSERT_TRUE(rig.runUntilTitle(200));
  PlinkPlink::saveGame->goldEarned = 42;
  PlinkPlink::saveGame->save();
  // save() only queues, so the 42 has to be flushed before the back-end restarts.
  PlinkPlink::flushSaveQueue();
  // The application goes first, then the current state, then one frame runs, so that the second
  // start on the same rig meets nothing left over from the first.
  rig.app.reset();
  rig.engine.makeCurrent(nullptr);
  rig.frames(1);
  rig.backend.restart();
  // Capturing starts only now, so the "new session saved" expected below has to come from the
  // second start.
  engine::LogCapture log;
  rig.start(Platform::Other);
  ASSERT_TRUE(rig.runUntilTitle(200));
  EXPECT_TRUE(log.contains("new session saved"));
  EXPECT_EQ(PlinkPlink::saveGame->goldEarned, 42);
}

TEST(Startup, AssetLoadShowsProgressAndCompletesOnce) {
  engine::LogCapture log;
  ShellRig rig;
  rig.start(Platform::Other, ShellRig::bundle());
  std::vector<double> seen;
  ASSERT_TRUE(rig.runUntil(
      [&] {
        // The figure is sampled inside the condition, before the title is tested, so the list also
        // holds the value seen on the last check.
        seen.push_back(rig.app->loadingProgress());
        return rig.current<MainMenuState>() != nullptr;
      },
      400));
  EXPECT_TRUE(rig.app->assetsLoaded());
  EXPECT_EQ(rig.app->loadingProgress(), 1.0);
  // Several frames of loading, the figure rising between 0 and 1.
  const auto partial =
      std::count_if(seen.begin(), seen.end(), [](double p) { return p > 0 && p < 1; });
  // More than two samples strictly between 0 and 1 rule out a load that jumps straight to the end.
  EXPECT_GT(partial, 2);
  // Equal neighbours count as sorted, so the figure may stand still for a while but may not fall.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // A second completion would show in these extra frames as another "ASSETS LOADING" line or as a
  // change of state.
  rig.frames(30);
  EXPECT_EQ(log.count("ASSETS LOADING"), 1u);
  EXPECT_NE(rig.current<MainMenuState>(), nullptr);
}

TEST(Startup, SoundsAreRegisteredWithTheRecordsMuteAndVolume) {
  ShellRig rig;
  SaveGame saved;
  // These three values differ from the defaults, while the music's mute is left false. A group
  // that read the other group's field, or no field at all, would therefore fail.
  saved.soundFX_mute = true;
  saved.soundFX_volume = 0.25;
  saved.bgMusic_volume = 0.8;
  rig.backend.putStored("SaveGame", "guest-1-savegame", SaveGameCodec::toJson(saved));
  rig.start(Platform::Other, ShellRig::bundle());
  ASSERT_TRUE(rig.runUntilTitle(400));
  engine::SoundManager& sounds = rig.engine.sounds();
  EXPECT_TRUE(sounds.group("SFX").mute());
  EXPECT_DOUBLE_EQ(sounds.group("SFX").volume(), 0.25);
  EXPECT_FALSE(sounds.group("BGM").mute());
  EXPECT_DOUBLE_EQ(sounds.group("BGM").volume(), 0.8);

  // id is the name a sound is played by and asset is its name in the bundle. They agree for the
  // effects listed below but differ for the music: bgMusic1 is the asset Plinkplink_v7.
  struct Row {
    const char* id;
    const char* asset;
    const char* group;
    bool loops, permanent;
  };
  // A sample of the effects and all five pieces of music. Among these rows storm_duration is the
  // only effect that loops, and permanent is set for the music only.
  const Row rows[] = {
      {"bridge_collapse_deck", "bridge_collapse_deck", "SFX", false, false},
      {"storm_duration", "storm_duration", "SFX", true, false},
      {"plinkplink_stub", "plinkplink_stub", "SFX", false, false},
      {"flightWings", "flightWings", "SFX", false, false},
      {"bgMusic1", "Plinkplink_v7", "BGM", true, true},
      {"bgMusic2", "Plinkplink_soft", "BGM", true, true},
      {"bgmIntro", "bgm_intro", "BGM", false, true},
      {"trumpetsTitleScreen", "trumpets_titleScreen", "BGM", false, true},
      {"bgmTitleScreen", "bgm_titleScreen", "BGM", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    auto s = sounds.getSound(row.id);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->source().name, row.asset);
    EXPECT_GT(s->lengthMs(), 0) << "the bundle's sound of that name";
    EXPECT_EQ(s->options().group, row.group);
    EXPECT_EQ(s->options().loops, row.loops);
    EXPECT_EQ(s->options().permanent, row.permanent);
    EXPECT_TRUE(s->options().preload);
  }
  // Sixty in all: 55 effects, 5 music.
  int sfx = 0, bgm = 0;
  // Whatever is not in the group "SFX" is counted as music, so a sound in a third group would push
  // that count past 5.
  for (const std::string& name : PlinkPlink::registeredSoundIds()) {
    auto s = sounds.getSound(name);
    ASSERT_TRUE(s) << name;
    (s->options().group == "SFX" ? sfx : bgm)++;
  }
  EXPECT_EQ(sfx, 55);
  EXPECT_EQ(bgm, 5);
}

TEST(Startup, FreshRecordPlaysEffectsFullAndMusicAtHalf) {
  ShellRig rig;
  // Nothing is stored beforehand, so the volumes come from a new record's defaults, 1 for effects
  // and 0.5 for music.
  rig.start(Platform::Other);
  ASSERT_TRUE(rig.runUntilTitle(200));
  engine::SoundManager& sounds = rig.engine.sounds();
  EXPECT_DOUBLE_EQ(sounds.group("SFX").volume(), 1);
  EXPECT_DOUBLE_EQ(sounds.group("BGM").volume(), 0.5);
  EXPECT_FALSE(sounds.group("SFX").mute());
  EXPECT_FALSE(sounds.group("BGM").mute());
}

TEST(Startup, SplashIsDrawnAtItsOwnSizeOnIOSAndTwiceItElsewhere) {
  for (auto [platform, scale] : {std::pair{Platform::IOS, 1.f}, std::pair{Platform::Other, 2.f}}) {
    SCOPED_TRACE(engine::platformName(platform));
    ShellRig rig;
    // The pictures are added before the start because the splash is checked straight after it.
    // Each pixel takes four bytes, hence 36 * 16 * 4.
    rig.pictures.add("splash_logo", 36, 16, std::vector<uint8_t>(36 * 16 * 4, 255));
    rig.pictures.add("splash_copy", 40, 4, std::vector<uint8_t>(40 * 4 * 4, 255));
    // Keeps the iOS turn from waiting for an authentication answer: the chain goes straight to the
    // guest and on to the title.
    rig.gameCenter.supported = false;
    rig.start(platform);
    ASSERT_TRUE(rig.app->splash_screen());
    const float sw = float(rig.native.stageWidth()), sh = float(rig.native.stageHeight());
    auto* logo = rig.app->splash_screen()->getChildAt(0);
    auto* copy = rig.app->splash_screen()->getChildAt(1);
    const engine::Rect l = logo->getBounds(rig.app->splash_screen());
    const engine::Rect c = copy->getBounds(rig.app->splash_screen());
    // The 36 pixel logo is 36 wide on iOS and 72 elsewhere. The position is worked out from the
    // scaled size, so the logo stays centred in both cases.
    EXPECT_FLOAT_EQ(l.width, 36 * scale);
    EXPECT_FLOAT_EQ(l.x, sw / 2 - l.width / 2);
    EXPECT_FLOAT_EQ(l.y, sh / 2 - l.height / 2);
    EXPECT_FLOAT_EQ(c.width, 40 * scale);
    EXPECT_FLOAT_EQ(c.bottom(), sh - 20);
    ASSERT_TRUE(rig.runUntilTitle(200));
    // Searches the stage itself, since a cleared pointer in the application would not prove that
    // the picture was taken off the display.
    for (int i = 0; i < rig.native.numChildren(); ++i)
      EXPECT_NE(rig.native.getChildAt(i)->name, "splash_screen") << "the splash has gone";
  }
}

TEST(Startup, SignInScreenShowsTextAboveAndButtonBelowTheCentreAtTwiceTheirSize) {
  ShellRig rig;
  rig.pictures.add("signIn_text", 32, 6, std::vector<uint8_t>(32 * 6 * 4, 255));
  rig.pictures.add("signIn_button", 22, 6, std::vector<uint8_t>(22 * 6 * 4, 255));
  // The service starts but silent sign-in is not set up, which is what brings the sign-in screen.
  rig.playGames.startAnswers = {0};
  rig.start(Platform::Android);
  ASSERT_TRUE(rig.runUntil([&] { return rig.app->signInScreen() != nullptr; }, 10));
  Screen_PlayGames_SignIn& screen = *rig.app->signInScreen();
  const float sw = float(rig.native.stageWidth()), sh = float(rig.native.stageHeight());
  const engine::Rect text = screen.getChildAt(0)->getBounds(&screen);
  EXPECT_FLOAT_EQ(text.width, 64);
  // The 6 pixel picture is drawn 12 high, so subtracting 6 centres it and subtracting 100 more
  // lifts it. The button below uses the same sum with 100 added.
  EXPECT_FLOAT_EQ(text.y, sh / 2 - 6 - 100);
  const engine::Rect button = screen.btn_GSignIn->getBounds(&screen);
  EXPECT_FLOAT_EQ(button.width, 44);
  EXPECT_FLOAT_EQ(button.x, sw / 2 - 22);
  EXPECT_FLOAT_EQ(button.y, sh / 2 - 6 + 100);
  // A press released away from the button signs nobody in.
  const engine::Point centre = screen.btn_GSignIn->localToGlobal({22, 6});
  // The centre is half of the button's drawn 44 by 12, given in the button's own coordinates. A
  // frame runs between press and release so that they are handled one after the other.
  rig.engine.queueTouch(0, engine::TouchPhase::Began, centre.x, centre.y);
  rig.frames(1);
  rig.engine.queueTouch(0, engine::TouchPhase::Ended, centre.x + 300, centre.y + 200);
  rig.frames(5);
  EXPECT_EQ(rig.app->signInScreen(), &screen);
  // The screen still being up is not enough; the service must not have been asked to sign in
  // either.
  EXPECT_EQ(std::count(rig.playGames.calls().begin(), rig.playGames.calls().end(), "signIn"), 0);
}

TEST(Startup, GameServicesPlayerLogsItsSignedInFlag) {
  engine::LogCapture log;
  ShellRig rig;
  rig.playGames.startAnswers = {0};
  rig.playGames.silentSignInPossible = true;
  rig.start(Platform::Android);
  ASSERT_TRUE(rig.runUntilTitle(200));
  EXPECT_TRUE(log.contains("player is logged in GameServices?: true"));
}
