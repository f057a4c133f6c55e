#pragma once
// Screen_Settings: the settings screen "settings_screen". Four columns side by side, each a
// quarter of the stage wide and the stage high on a backing at alpha 0.8, their items laid
// out centred from 30 px below the header, 50 px apart:
// - "panel_credits": "Shout-outs!" over the credits header picture, and the credits text
//   (from the bundle's "credits" object) in a column that scrolls up and down;
// - "panel_bgMusic" / "panel_soundFX": a mute toggle (selected = muted; OFF picture) and a
//   vertical live slider of the group's volume (music 0 to 1, effects 0 to 1.5);
// - "panel_resetLVL": "btn_resetLVL", or, while the warning is up, the warning text,
//   "btn_yeppers" and "btn_nope".
// The exit button "btn_exit" sits under the reset column, bottom centre at (7W/8, H - 40), and
// is off the screen while the warning is up.
//
// Every toggle and slider change is written into the player record and queued for saving at
// once (the back-end keeps one pending copy, so a drag costs one row). The exit queues a last
// save, flushes the back-end's queue and goes back to a new title; it acts once. While the
// screen is shown the music "bgMusic2" plays at the saved music volume.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/display/Button.h"
#include "engine/display/TextField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleButton.h"

class Screen_Settings : public engine::Screen {
 public:
  Screen_Settings();
  ~Screen_Settings() override;

  // The warning shown before a level reset.
  static constexpr const char* kWarning =
      "WARNING! This will reset your level back to ZERO. However, all your unlocked items, "
      "unlocked knights, purchases, and gold will remain.\nContinue?";

  // The confirmed level reset: level 1, no XP, spawn intervals 20 and 25 s, the unlocked
  // plinkplinks, game elements and bonus levels emptied (the drawbridge sections' start
  // values set, on an always empty map); then a queued save. Gold, knights, items, skins,
  // the store's lists, ammo, high score and sound settings stay.
  static void resetLVL();

  // The credits text composed from the bundle's credits object: its own lines, then each
  // shipped font face once with its copyright and licence. A missing or malformed object
  // gives a short fallback and a log line.
  static std::string creditsText(const nlohmann::json* credits);

  // Stops hearing every control (the state's release).
  void disposeShit();

  engine::Panel* panel_credits = nullptr;
  engine::Panel* panel_bgMusic = nullptr;
  engine::Panel* panel_soundFX = nullptr;
  engine::Panel* panel_resetLVL = nullptr;
  engine::ScrollContainer* credits_scroller = nullptr;
  engine::TextField* credits_text = nullptr;
  engine::ToggleButton* toggle_bgMusic = nullptr;
  engine::ToggleButton* toggle_soundFX = nullptr;
  engine::Slider* slider_bgMusic = nullptr;
  engine::Slider* slider_soundFX = nullptr;
  engine::Button* btn_resetLVL = nullptr;
  engine::Button* btn_yeppers = nullptr;
  engine::Button* btn_nope = nullptr;
  engine::TextField* warning_text = nullptr;
  engine::Button* btn_exit = nullptr;

  // Whether the warning and its two buttons are in the reset column.
  bool warningShown() const { return warningShown_; }

  void initialize() override;
  const char* typeName() const override { return "Screen_Settings"; }

 private:
  engine::Panel* makeColumn(const char* name, int index, uint32_t backing);
  std::unique_ptr<engine::ToggleButton> makeToggle(const char* name, const char* on,
                                                   const char* off, bool muted);
  std::unique_ptr<engine::Slider> makeSlider(const char* name, const char* thumb, double max,
                                             double value);
  std::unique_ptr<engine::Button> makeButton(const char* name, const char* texture);
  void onToggleButtonTouched(const engine::Event& e);
  void onSliderTouched(const engine::Event& e);
  void onButtonTouched(const engine::Event& e);
  void showWarning(bool on);
  // Moves a piece into `into` (at the end), or out of it into `keep`.
  static void putIn(engine::DisplayObjectContainer& into,
                    std::unique_ptr<engine::DisplayObject>& keep);
  static void takeOut(engine::DisplayObject* piece, std::unique_ptr<engine::DisplayObject>& keep);

  // The pieces of the reset column and the exit button while they are off the screen.
  std::unique_ptr<engine::DisplayObject> kept_resetLVL_, kept_warning_, kept_yeppers_, kept_nope_,
      kept_exit_;
  bool warningShown_ = false;
  bool exiting_ = false;
  bool disposed_ = false;
};
