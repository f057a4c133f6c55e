// The settings: mute toggles and volume sliders written to the sound groups and the record,
// the level reset behind its warning, the exit that acts once, and the credits, on the built
// bundle with touches delivered through the engine.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/display/Touch.h"
#include "engine/render/StageSize.h"
#include "game/configs/Unlockables.h"
#include "game/core/SaveGameCodec.h"
#include "game/states/MainMenuState.h"
#include "game/states/Screen_Settings.h"
#include "game/states/SettingsState.h"
#include "support/ShellRig.h"

namespace {

// The rig seeds the record under this key and later looks up its pending write under the same key.
// If the two differed, queued() would miss the write and fall back to the last save.
constexpr const char* kId = "guest-1-savegame";

// The common starting point of the tests that run the game: a default record that owns one
// bunntail. The reset test also relies on gubby being there, since it checks that the bunntail
// survives.
SaveGame playedRecord() {
  SaveGame r;
  r.unlocked_bunntails.addIfAbsent("gubby", Unlockables::BUNNTAIL_GUBBY);
  return r;
}

struct SettingsRig : ShellRig {
  // Starts as a guest whose stored record is `record`, goes from the title into the settings
  // and runs until the fade-in is over.
  explicit SettingsRig(const SaveGame& record) {
    // The record has to be stored before start(), because the tests expect its mutes and volumes
    // to be in force already when the settings open.
    backend.putStored("SaveGame", kId, SaveGameCodec::toJson(record));
    start(engine::Platform::Other, bundle());
    // gtest's ASSERT macros cannot be used in a constructor, so these waits use EXPECT: a timeout
    // is reported, but the constructor still runs on.
    EXPECT_TRUE(runUntilTitle(600));
    app->changeState(std::make_unique<SettingsState>());
    EXPECT_TRUE(runUntil([this] { return current<SettingsState>() != nullptr; }, 120));
    frames(40);
  }
  // Dereferences the current state unchecked, so it is valid only while the settings are current.
  // After an exit has reached the main menu, neither this nor screen() may be called.
  SettingsState& state() { return *current<SettingsState>(); }
  Screen_Settings& screen() { return *state().settings_screen; }
  // The live record is the game's static one, not a member of the rig, so two rigs should not be
  // alive at the same time.
  SaveGame& record() { return *PlinkPlink::saveGame; }
  // The record as the back-end would store it next (the pending copy, else the stored one).
  nlohmann::ordered_json queued() {
    // A pending write is newer than anything saved, so it is asked for first. With neither a
    // pending copy nor a save the result is a null JSON value.
    if (auto p = backend.pending("SaveGame", kId)) return p->data;
    return backend.saves().empty() ? nlohmann::ordered_json() : backend.saves().back().data;
  }
};

}  // namespace

TEST(SettingsScreen, MuteTogglesStartFromTheRecordAndFlipTheirGroup) {
  struct Case {
    bool music;
    bool startMuted;
  };
  for (const Case c :
       {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.music ? "music" : "effects") + (c.startMuted ? " muted" : ""));
    // Both mute fields are plain lvalues of one type, so the conditional below picks the field to
    // assign to and leaves the other at its default.
    SaveGame r = playedRecord();
    (c.music ? r.bgMusic_mute : r.soundFX_mute) = c.startMuted;
    SettingsRig rig(r);
    Screen_Settings& s = rig.screen();
    engine::ToggleButton* toggle = c.music ? s.toggle_bgMusic : s.toggle_soundFX;
    engine::SoundGroup& group = rig.engine.sounds().group(c.music ? "BGM" : "SFX");
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->isSelected(), c.startMuted);
    EXPECT_EQ(toggle->selectedSkin()->visible, c.startMuted) << "muted shows the OFF picture";
    EXPECT_EQ(group.mute(), c.startMuted) << "applied at start-up";
    // The sum counts a write whether it is still queued or already stored. The later check only
    // asks that it does not drop, because a newer pending copy may replace an older one; the
    // written value itself is checked through queued().
    const size_t saves = rig.backend.saves().size() + rig.backend.pendingCount();

    rig.tap(toggle);
    EXPECT_EQ(toggle->isSelected(), !c.startMuted);
    EXPECT_EQ(group.mute(), !c.startMuted);
    EXPECT_EQ(c.music ? rig.record().bgMusic_mute : rig.record().soundFX_mute, !c.startMuted);
    EXPECT_EQ(rig.queued()[c.music ? "bgMusic_mute" : "soundFX_mute"], !c.startMuted);
    EXPECT_GE(rig.backend.saves().size() + rig.backend.pendingCount(), saves);
    EXPECT_TRUE(rig.engine.sounds().isPlaying("btn_positive_enter"));
    // The other group is left alone.
    EXPECT_FALSE(rig.engine.sounds().group(c.music ? "SFX" : "BGM").mute());

    // The second tap must return to the starting value: a case that starts muted goes true, false,
    // true, in the group as well as in the queued record.
    rig.tap(toggle);
    EXPECT_EQ(group.mute(), c.startMuted) << "every tap flips";
    EXPECT_EQ(rig.queued()[c.music ? "bgMusic_mute" : "soundFX_mute"], c.startMuted);
  }
}

TEST(SettingsScreen, SlidersSetTheGroupVolumeLiveAndTheRecordKeepsIt) {
  struct Case {
    bool music;
    // The value is what the slider is given, and kept is what must remain after clamping to its
    // maximum: 1.4 on music gives 1.0, while 1.2 on effects stays 1.2 and 2.0 gives 1.5.
    double value, kept;
  };
  // Music up to 1, effects up to 1.5; beyond the end the slider stops at it.
  for (const Case c : {Case{true, 0.25, 0.25}, Case{true, 1.4, 1.0}, Case{false, 1.5, 1.5},
                       Case{false, 1.2, 1.2}, Case{false, 2.0, 1.5}, Case{false, 0, 0}}) {
    SCOPED_TRACE(std::string(c.music ? "music " : "effects ") + std::to_string(c.value));
    SaveGame r = playedRecord();
    // No case's kept value equals its slider's starting volume, so a slider that ignored the
    // change would fail in each of them.
    r.bgMusic_volume = 0.5;
    r.soundFX_volume = 1;
    SettingsRig rig(r);
    Screen_Settings& s = rig.screen();
    engine::Slider* slider = c.music ? s.slider_bgMusic : s.slider_soundFX;
    ASSERT_TRUE(slider);
    EXPECT_DOUBLE_EQ(slider->value(), c.music ? 0.5 : 1.0) << "starts at the saved volume";
    EXPECT_DOUBLE_EQ(slider->maximum, c.music ? 1.0 : 1.5);

    slider->setValue(c.value);  // what a drag reports, change by change
    // No frame runs between setValue and these checks, so group, record and queued copy must all
    // be updated within the call itself.
    EXPECT_DOUBLE_EQ(rig.engine.sounds().group(c.music ? "BGM" : "SFX").volume(), c.kept);
    EXPECT_DOUBLE_EQ(c.music ? rig.record().bgMusic_volume : rig.record().soundFX_volume, c.kept);
    EXPECT_DOUBLE_EQ(rig.queued()[c.music ? "bgMusic_volume" : "soundFX_volume"].get<double>(),
                     c.kept);
  }
}

TEST(SettingsScreen, TheEffectsVolumeAboveOneComesBackAtTheNextStart) {
  // Declared outside the block so that the saved JSON outlives the first rig, which is destroyed
  // before the second one starts the game again.
  nlohmann::ordered_json saved;
  {
    SettingsRig rig(playedRecord());
    rig.screen().slider_soundFX->setValue(1.5);
    // The exit flushes, which turns the pending write into a stored save; the next line guards the
    // call to back() on that list.
    rig.tap(rig.screen().btn_exit);
    ASSERT_FALSE(rig.backend.saves().empty());
    saved = rig.backend.saves().back().data;
  }
  EXPECT_DOUBLE_EQ(saved["soundFX_volume"].get<double>(), 1.5);
  SettingsRig rig(SaveGameCodec::fromJson(saved));
  EXPECT_DOUBLE_EQ(rig.engine.sounds().group("SFX").volume(), 1.5);
  EXPECT_DOUBLE_EQ(rig.screen().slider_soundFX->value(), 1.5);
}

TEST(SettingsScreen, NoExitWhileTheWarningIsUpAndOnlyYeppersResets) {
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "yeppers" : "nope");
    SaveGame r = playedRecord();
    r.currentLevel = 12;
    r.currentXP = 30;
    SettingsRig rig(r);
    Screen_Settings& s = rig.screen();
    // Measured before the reset is tapped, because the warning takes the exit button off the
    // stage.
    const engine::Rect exitPlace = s.btn_exit->getBounds(nullptr);
    rig.tap(s.btn_resetLVL);
    ASSERT_TRUE(s.warningShown());
    EXPECT_FALSE(s.btn_exit->onStage());
    EXPECT_FALSE(s.btn_resetLVL->onStage());
    for (engine::DisplayObject* o :
         std::initializer_list<engine::DisplayObject*>{s.warning_text, s.btn_yeppers, s.btn_nope})
      EXPECT_EQ(o->parent(), &s.panel_resetLVL->content()) << o->name;
    EXPECT_EQ(s.warning_text->text(), Screen_Settings::kWarning);
    // Both answers lie wholly on the stage, under the whole warning.
    for (engine::DisplayObject* b : {static_cast<engine::DisplayObject*>(s.btn_yeppers),
                                     static_cast<engine::DisplayObject*>(s.btn_nope)}) {
      // These bounds are compared with the stage height, and the top edge with the warning's y
      // plus its measured text height, so a longer warning that ran into the answers would fail
      // here.
      const engine::Rect r = b->getBounds(nullptr);
      EXPECT_GE(r.y, s.warning_text->getBounds(nullptr).y + s.warning_text->textBounds().height)
          << b->name;
      EXPECT_LE(r.y + r.height, engine::kStageHeight) << b->name;
    }

    // A tap where the exit was (on a part of its place the answers do not cover) leaves the
    // screen where it is.
    const int flushes = rig.backend.flushCount();
    const float x = exitPlace.x + exitPlace.width / 2;
    float y = -1;
    // Walks down the exit's place one unit at a time and stops at the first row free of both
    // answers. Only y is compared, so a row beside an answer counts as covered too. With the exit
    // at 100 to 140 and answers at 90 to 110, rows 101 to 110 are skipped and y becomes 111.
    for (float t = exitPlace.y + 1; t < exitPlace.y + exitPlace.height && y < 0; t += 1) {
      bool covered = false;
      for (const engine::DisplayObject* b : {static_cast<engine::DisplayObject*>(s.btn_yeppers),
                                             static_cast<engine::DisplayObject*>(s.btn_nope)}) {
        const engine::Rect r = b->getBounds(nullptr);
        covered |= t >= r.y && t <= r.y + r.height;
      }
      if (!covered) y = t;
    }
    // y is still -1 if every row was covered, and the tap below would then prove nothing.
    ASSERT_GE(y, 0) << "some of the exit's place is left uncovered";
    // The touch is queued by coordinates because the exit button is off the stage and the point
    // matters here, not the object. Began and Ended fall in separate frames.
    rig.engine.queueTouch(0, engine::TouchPhase::Began, x, y);
    rig.frames(1);
    rig.engine.queueTouch(0, engine::TouchPhase::Ended, x, y);
    // The exit tests reach the main menu within 60 frames, so a wrongly triggered exit would show
    // by now.
    rig.frames(60);
    ASSERT_TRUE(rig.current<SettingsState>());
    EXPECT_EQ(rig.backend.flushCount(), flushes);

    rig.tap(confirm ? s.btn_yeppers : s.btn_nope);
    EXPECT_FALSE(s.warningShown());
    EXPECT_TRUE(s.btn_exit->onStage());
    EXPECT_TRUE(s.btn_resetLVL->onStage());
    EXPECT_FALSE(s.btn_yeppers->onStage());
    EXPECT_EQ(rig.record().currentLevel, confirm ? 1 : 12);
    EXPECT_EQ(rig.record().currentXP, confirm ? 0 : 30);
  }
}

TEST(SettingsScreen, TheLevelResetKeepsWhatThePlayerOwns) {
  SaveGame r = playedRecord();
  // Each value differs from what the reset writes, so the change is visible: level 31 to 1, XP 77
  // to 0, and the next thresholds 9.5 to 20 and 11 to 25.
  r.currentLevel = 31;
  r.currentXP = 77;
  r.nextPlinkplink = 9.5;
  r.nextJeebjeeb = 11;
  r.goldEarned = 4321;
  r.currentHighScore = 99;
  r.unlocked_plinkplinks.addIfAbsent("red", Unlockables::PLINKPLINK_RED);
  r.unlocked_gameElements.addIfAbsent("itemChest", GameElement(Unlockables::ITEMCHEST));
  r.unlocked_bonusLevels.addIfAbsent("drawbridge", Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE);
  r.unlocked_items.addIfAbsent("basicSword_bunntail", Unlockables::ITEM_SWORD_BASIC_BUNNTAIL);
  SettingsRig rig(r);
  rig.tap(rig.screen().btn_resetLVL);
  rig.tap(rig.screen().btn_yeppers);
  const nlohmann::ordered_json q = rig.queued();
  EXPECT_EQ(q["currentLevel"], 1);
  EXPECT_EQ(q["currentXP"], 0);
  EXPECT_EQ(q["nextPlinkplink"], 20);
  EXPECT_EQ(q["nextJeebjeeb"], 25);
  // Progress unlocks are emptied, while gold, high score, bunntails and items must come through
  // unchanged.
  for (const char* map : {"unlocked_plinkplinks", "unlocked_gameElements", "unlocked_bonusLevels"})
    EXPECT_TRUE(q[map].empty()) << map;
  EXPECT_EQ(q["goldEarned"], 4321);
  EXPECT_EQ(q["currentHighScore"], 99);
  EXPECT_TRUE(q["unlocked_bunntails"].contains("gubby"));
  EXPECT_TRUE(q["unlocked_items"].contains("basicSword_bunntail"));
}

TEST(SettingsScreen, TheExitSavesFlushesAndLeavesOnce) {
  SettingsRig rig(playedRecord());
  Screen_Settings& s = rig.screen();
  engine::LogCapture log;
  const int flushes = rig.backend.flushCount();
  rig.tap(s.btn_exit);
  EXPECT_EQ(rig.backend.flushCount(), flushes + 1);
  EXPECT_EQ(rig.backend.pendingCount(), 0u);
  // A second tap during the fade does nothing; the toggles still work.
  rig.tap(s.btn_exit);
  // Once the exit has been taken, the reset button must not open the warning either.
  rig.tap(s.btn_resetLVL);
  EXPECT_FALSE(s.warningShown());
  rig.tap(s.toggle_soundFX);
  EXPECT_TRUE(rig.record().soundFX_mute);
  // Checked after the extra taps, so it covers both the second exit tap and the mute change:
  // neither may flush again.
  EXPECT_EQ(rig.backend.flushCount(), flushes + 1);
  EXPECT_FALSE(log.contains("a state change is already running"));
  EXPECT_TRUE(rig.runUntil([&] { return rig.current<MainMenuState>() != nullptr; }, 60));
}

TEST(SettingsScreen, TheScreenPlaysItsMusicAtTheSavedVolumeAndItsReleaseStopsIt) {
  SaveGame r = playedRecord();
  r.bgMusic_volume = 0.3;
  SettingsRig rig(r);
  EXPECT_TRUE(rig.engine.sounds().isPlaying("bgMusic2"));
  EXPECT_DOUBLE_EQ(rig.engine.sounds().volume("bgMusic2"), 0.3);
  rig.tap(rig.screen().btn_exit);
  // The music is expected to stop when the settings are released, so the test waits for the main
  // menu before it looks.
  ASSERT_TRUE(rig.runUntil([&] { return rig.current<MainMenuState>() != nullptr; }, 60));
  EXPECT_FALSE(rig.engine.sounds().isPlaying("bgMusic2"));
}

TEST(SettingsCredits, TheGameLinesThenEachShippedFaceOnceWithItsLicence) {
  const nlohmann::json credits = {
      {"lines", {"Plinkplink", "", "Fonts"}},
      {"licenceNames", {{"OFL-1.1", "SIL Open Font License 1.1"}}},
      {"fonts",
       {{{"font", "a"}, {"face", "Lato Black"}, {"copyright", "2010 L"}, {"licenceId", "OFL-1.1"}},
        {{"font", "b"}, {"face", "Lato Black"}, {"copyright", "2010 L"}, {"licenceId", "OFL-1.1"}},
        {{"font", "c"}, {"face", "Odd Face"}, {"licenceId", "Other-1"}}}}};
  EXPECT_EQ(Screen_Settings::creditsText(&credits),
            "Plinkplink\n\nFonts\n\nLato Black\nCopyright 2010 L\nSIL Open Font License 1.1\n\n"
            "Odd Face\nOther-1");
  engine::LogCapture log;
  // A number where the list of lines belongs must give the same fallback title as a null pointer,
  // without throwing.
  const nlohmann::json broken = {{"lines", 3}};
  EXPECT_EQ(Screen_Settings::creditsText(&broken), "Plinkplink");
  EXPECT_EQ(Screen_Settings::creditsText(nullptr), "Plinkplink");
  EXPECT_TRUE(log.contains("settings: no credits in the bundle"));
}

TEST(SettingsCredits, TheBundleCreditsTheShippedFontsUnderTheirLicence) {
  SettingsRig rig(playedRecord());
  // Only fragments are searched for, so the order and the other wording of the bundled credits can
  // change without breaking this test.
  const std::string& text = rig.screen().credits_text->text();
  for (const char* face : {"Quicksand Bold", "Quicksand Medium", "Lato Black"})
    EXPECT_NE(text.find(face), std::string::npos) << face;
  EXPECT_NE(text.find("SIL Open Font License 1.1"), std::string::npos);
  EXPECT_NE(text.find("synthesised"), std::string::npos);
}
