/*
 * Builds the settings screen as four columns side by side (credits, music, sound effects, level
 * reset) and writes what the player changes to the player's record. initialize() takes the
 * starting values from the record, or from defaults when there is none, and the make functions
 * attach the handlers as they build each control. Toggles and sliders change the "BGM" or "SFX"
 * sound group first, then store what the group reports and save. The reset column swaps its button
 * for a warning with two answers; pieces off the display are owned by the kept_ pointers, so the
 * plain pointers to them stay valid. Leaving saves the record, flushes the save queue and changes
 * to the main menu.
 */
#include "game/states/Screen_Settings.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/framework/Engine.h"
#include "game/core/PlinkPlink.h"
#include "game/states/MainMenuState.h"

using engine::log;

namespace {

constexpr float W = engine::kStageWidth, H = engine::kStageHeight;
// Four columns fill the stage's width. A column's left edge is its index times this, so index 3
// starts at three quarters of W.
constexpr float kColumnWidth = W / 4;
constexpr float kToggleWidth = 94, kToggleHeight = 142;
constexpr float kTrackWidth = 60, kThumbSize = 60;

// The picture of `name`; a missing one stays empty, with a log line.
engine::TextureRegion texture(const char* name) {
  // A missing asset manager is treated like a missing picture, so callers get an empty region and
  // need no check of their own.
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture(name) : nullptr;
  if (!t) log("settings: no texture \"", name, "\"; its picture stays empty");
  return t ? *t : engine::TextureRegion{};
}

// A picture sized to w x h (left at its own size when it has none).
std::unique_ptr<engine::Image> sizedImage(const char* name, float w, float h) {
  auto image = std::make_unique<engine::Image>(texture(name));
  // An image made from an empty region has no size to work from, so the sizing is skipped for it.
  if (image->width() > 0 && image->height() > 0) {
    image->setWidth(w);
    image->setHeight(h);
  }
  image->touchable = false;
  return image;
}

void playSound(const char* id) {
  if (PlinkPlink::engine) PlinkPlink::engine->sounds().playSound(id);
}

void saveRecord() {
  if (PlinkPlink::saveGame) PlinkPlink::saveGame->save();
}

// Needs the engine for its fonts and does not test for it; initialize() returns early without one,
// before this can be called.
std::unique_ptr<engine::TextField> whiteText(const std::string& text, const char* font, float size,
                                             float w, float h) {
  auto t = std::make_unique<engine::TextField>(PlinkPlink::engine->fonts(), w, h, text, font, size,
                                               0xFFFFFF);
  t->setHAlign(engine::HAlign::Center);
  t->setVAlign(engine::VAlign::Top);
  t->touchable = false;
  return t;
}

}  // namespace

Screen_Settings::Screen_Settings() {
  name = "settings_screen";
}

Screen_Settings::~Screen_Settings() = default;

// ---- the level reset ---------------------------------------------------------------------

void Screen_Settings::resetLVL() {
  // Puts the level progress back to its start and saves once, after all the changes. Volumes,
  // gold, owned items and skins are not touched.
  SaveGame* record = PlinkPlink::saveGame.get();
  if (!record) {
    log("settings: no player record; the level reset does nothing");
    return;
  }
  record->currentLevel = 1;
  record->currentXP = 0;
  record->nextPlinkplink = 20;
  record->nextJeebjeeb = 25;
  // The sections themselves stay in the record; only these two values of each go back to 1 and 5.
  for (const auto& [key, section] : record->drawbridge_sections) {
    (void)key;
    section->breakage_limit = 1;
    section->life_max = 5;
  }
  record->unlocked_plinkplinks.clear();
  record->unlocked_gameElements.clear();
  record->unlocked_bonusLevels.clear();
  record->save();
}

// ---- the credits ---------------------------------------------------------------------------

std::string Screen_Settings::creditsText(const nlohmann::json* credits) {
  // A missing object, a value that is not an object, or "lines" that is not an array all end in
  // the same short text, so the column is not left blank.
  if (!credits || !credits->is_object() || !credits->contains("lines") ||
      !(*credits)["lines"].is_array()) {
    log("settings: no credits in the bundle; the credits column shows the game's name only");
    return "Plinkplink";
  }
  std::string out;
  // The break goes before a line, not after it, so the text has none at its end. Lines "A" and "B"
  // followed by the face "F" give "A", "B", an empty line, "F". On empty text a blank line adds
  // nothing, so the credits do not open with a gap.
  auto line = [&out](const std::string& s) {
    if (!out.empty()) out += '\n';
    out += s;
  };
  for (const auto& l : (*credits)["lines"])
    if (l.is_string()) line(l.get<std::string>());
  // A named object, so that the reference below can bind to it without a copy and stay valid for
  // the whole loop.
  const nlohmann::json empty = nlohmann::json::object();
  const nlohmann::json& names =
      credits->contains("licenceNames") ? (*credits)["licenceNames"] : empty;
  std::set<std::string> faces;
  if (credits->contains("fonts") && (*credits)["fonts"].is_array()) {
    for (const auto& f : (*credits)["fonts"]) {
      if (!f.is_object()) continue;
      const std::string face = f.value("face", "");
      if (face.empty() || !faces.insert(face).second) continue;
      line("");
      line(face);
      if (const std::string c = f.value("copyright", ""); !c.empty()) line("Copyright " + c);
      const std::string id = f.value("licenceId", "");
      // The id is looked up among the licence names and stands for itself when it has no entry
      // there: "X" prints as its listed name, or else as "X". An empty result adds no line.
      const std::string licence = names.is_object() ? names.value(id, id) : id;
      if (!licence.empty()) line(licence);
    }
  }
  return out;
}

// ---- building ------------------------------------------------------------------------------

engine::Panel* Screen_Settings::makeColumn(const char* columnName, int index, uint32_t backing) {
  auto panel = std::make_unique<engine::Panel>(&PlinkPlink::engine->fonts());
  panel->name = columnName;
  panel->x = index * kColumnWidth;
  panel->setSize(kColumnWidth, H);
  auto back = std::make_unique<engine::Quad>(kColumnWidth, H, backing);
  // The transparency is set on the backing alone, not on the panel, so the column's controls are
  // not faded with it.
  back->alpha = 0.8f;
  back->touchable = false;
  panel->setBackgroundSkin(std::move(back));
  engine::Layout& layout = panel->content().layout;
  // Assigning the layout replaces all its settings, so the padding and alignment must follow it.
  layout = engine::Layout::vertical(50);
  layout.paddingTop = 30;
  layout.hAlign = engine::HAlign::Center;
  layout.vAlign = engine::VAlign::Top;
  return addChild(std::move(panel));
}

std::unique_ptr<engine::ToggleButton> Screen_Settings::makeToggle(const char* toggleName,
                                                                  const char* on, const char* off,
                                                                  bool muted) {
  auto toggle = std::make_unique<engine::ToggleButton>(
      sizedImage(on, kToggleWidth, kToggleHeight), sizedImage(off, kToggleWidth, kToggleHeight));
  toggle->name = toggleName;
  // Selected means muted here: the caller passes the record's mute flag and gives the "ON" picture
  // first, the "OFF" picture second.
  toggle->setSelected(muted);
  toggle->addEventListener(engine::display_events::kTriggered, this,
                           &Screen_Settings::onToggleButtonTouched);
  return toggle;
}

std::unique_ptr<engine::Slider> Screen_Settings::makeSlider(const char* sliderName,
                                                            const char* thumb, double max,
                                                            double value) {
  const float length = 0.55f * H;
  // Track and fill are the same black bar; only the track's lower alpha tells them apart.
  auto track = std::make_unique<engine::Quad>(kTrackWidth, length, 0x000000);
  track->alpha = 0.35f;
  auto fill = std::make_unique<engine::Quad>(kTrackWidth, length, 0x000000);
  auto slider = std::make_unique<engine::Slider>(engine::Slider::Direction::Vertical, length,
                                                 std::move(track), std::move(fill),
                                                 sizedImage(thumb, kThumbSize, kThumbSize));
  slider->name = sliderName;
  // The range is set before the value, so that the start value meets the slider's own limits. The
  // effects slider, for one, goes up to 1.5.
  slider->minimum = 0;
  slider->maximum = max;
  slider->setValue(value);  // before listening: the start value is not a change
  slider->addEventListener(engine::ui_events::kChange, this, &Screen_Settings::onSliderTouched);
  return slider;
}

// Every button made here shares onButtonTouched(), which tells them apart by pointer. A new button
// needs a branch there.
std::unique_ptr<engine::Button> Screen_Settings::makeButton(const char* buttonName,
                                                            const char* tex) {
  auto b = std::make_unique<engine::Button>(texture(tex));
  b->name = buttonName;
  b->addEventListener(engine::display_events::kTriggered, this, &Screen_Settings::onButtonTouched);
  return b;
}

void Screen_Settings::initialize() {
  if (!PlinkPlink::engine) {
    log("settings: no engine; nothing to build");
    return;
  }
  // Stands in when there is no record, so the controls still get sensible places. It must live as
  // long as `record`, which may refer to it.
  const SaveGame defaults;
  const SaveGame& record = PlinkPlink::saveGame ? *PlinkPlink::saveGame : defaults;
  auto header = [](engine::Panel* p, const char* title) {
    p->headerHeight = 100;
    p->setTitle(title, "chaloops_bold", 40, 0xFFFFFF);
  };

  // Credits: the title over its picture, then the text in a column that scrolls.
  panel_credits = makeColumn("panel_credits", 0, 0x0C5175);
  panel_credits->headerHeight = 192;
  {
    auto head = std::make_unique<engine::DisplayObjectContainer>();
    auto picture = std::make_unique<engine::Image>(texture("elements_settings_creditsHeader"));
    picture->touchable = false;
    picture->x = (kColumnWidth - picture->width()) / 2;
    // Centred in the 192 px header: a picture 100 px high sits at y 46.
    picture->y = (192 - picture->height()) / 2;
    head->addChild(std::move(picture));
    auto title = std::make_unique<engine::TextField>(PlinkPlink::engine->fonts(), kColumnWidth, 192,
                                                     "Shout-outs!", "chaloops_bold", 40, 0xFFFFFF);
    title->touchable = false;
    head->addChild(std::move(title));
    panel_credits->setCustomHeader(std::move(head));
  }
  auto scroller = std::make_unique<engine::ScrollContainer>(
      &PlinkPlink::engine->tweens(), engine::ScrollContainer::Direction::Vertical);
  scroller->name = "credits_scroller";
  scroller->viewWidth = kColumnWidth;
  // What is left of the stage under the 192 px header and the column's top padding of 30 px, so
  // the scrolling view ends at the bottom edge.
  scroller->viewHeight = H - 192 - 30;
  // The text's own box is 40 px narrower than the column: 20 px on either side.
  scroller->content().layout = engine::Layout::vertical();
  scroller->content().layout.paddingLeft = 20;
  const nlohmann::json* credits =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getObject("credits") : nullptr;
  auto text = whiteText(creditsText(credits), "chaloops_medium", 30, kColumnWidth - 40, 1700);
  text->name = "credits_text";
  credits_text = scroller->content().addChild(std::move(text));
  credits_scroller = panel_credits->content().addChild(std::move(scroller));

  // The two sound columns: a mute toggle over a volume slider, their pictures named after
  // the control ("bgMusic", "soundFX").
  struct SoundColumn {
    engine::Panel*& panel;
    engine::ToggleButton*& toggle;
    engine::Slider*& slider;
    const char* kind;
    const char* title;
    uint32_t backing;
    bool muted;
    double maximum, volume;
  };
  // The first three entries of each row are references to this screen's own pointers, so the loop
  // below fills in the members through them, even though the rows are const. The music slider ends
  // at 1, the effects slider at 1.5.
  const SoundColumn columns[] = {
      {panel_bgMusic, toggle_bgMusic, slider_bgMusic, "bgMusic", "BG Music", 0x6E7517,
       record.bgMusic_mute, 1, record.bgMusic_volume},
      {panel_soundFX, toggle_soundFX, slider_soundFX, "soundFX", "Sound FX", 0xCC6E29,
       record.soundFX_mute, 1.5, record.soundFX_volume}};
  int index = 1;
  for (const SoundColumn& c : columns) {
    // The kind supplies every picture name: "bgMusic" gives "elements_settings_btn_bgMusicON" and
    // "elements_settings_sliderThumb_bgMusic". It is also the name of both the toggle and the
    // slider.
    const std::string kind = c.kind, button = "elements_settings_btn_" + kind,
                      thumb = "elements_settings_sliderThumb_" + kind;
    c.panel = makeColumn(("panel_" + kind).c_str(), index++, c.backing);
    header(c.panel, c.title);
    c.toggle = c.panel->content().addChild(
        makeToggle(c.kind, (button + "ON").c_str(), (button + "OFF").c_str(), c.muted));
    c.slider = c.panel->content().addChild(makeSlider(c.kind, thumb.c_str(), c.maximum, c.volume));
  }

  panel_resetLVL = makeColumn("panel_resetLVL", 3, 0xC75560);
  header(panel_resetLVL, "Reset LVL");
  btn_resetLVL = panel_resetLVL->content().addChild(
      makeButton("btn_resetLVL", "elements_settings_btn_resetLVL"));
  auto warning = whiteText(kWarning, "chaloops_medium", 30, kColumnWidth - 40, 380);
  warning->name = "warning_text";
  warning->setLeading(-3);
  // The warning's box ends where its text does (at most 380 px): a full 380 px box would push
  // "btn_nope" below the stage's bottom edge, out of the player's reach.
  const engine::Rect written = warning->textBounds();
  // Rounded up so that the last row of pixels is kept: text starting at y 4 and 301.2 px high
  // gives 306. Text without height leaves the box as it is.
  if (written.height > 0)
    warning->setBoxSize(warning->boxWidth(),
                        std::min(warning->boxHeight(), std::ceil(written.y + written.height)));
  // The plain pointer is taken before the move, because `warning` is empty afterwards. The warning
  // and its two answers are built now but stay out of the column until showWarning() puts them in.
  warning_text = warning.get();
  kept_warning_ = std::move(warning);
  kept_yeppers_ = makeButton("btn_yeppers", "elements_store_btn_yeppers");
  // The cast holds because makeButton() has just made the object as a Button; the keeper only
  // knows it as a display object.
  btn_yeppers = static_cast<engine::Button*>(kept_yeppers_.get());
  kept_nope_ = makeButton("btn_nope", "elements_store_btn_nope");
  btn_nope = static_cast<engine::Button*>(kept_nope_.get());

  btn_exit = addChild(makeButton("btn_exit", "elements_gameOver_button_exit"));
  // The middle of the fourth column: 3/4 W plus half a column, W / 8. The button is a child of the
  // screen, not of the panel, so the column's layout does not move it.
  btn_exit->x = 7 * W / 8 - btn_exit->width() / 2;
  btn_exit->y = H - 40 - btn_exit->height();

  // Laid out now, so that the controls' places are right before the first drawing.
  for (engine::Panel* p : {panel_credits, panel_bgMusic, panel_soundFX, panel_resetLVL})
    p->validate();

  // The music of the screen, at the saved music volume.
  if (auto music = PlinkPlink::engine->sounds().getSound("bgMusic2")) {
    music->setVolume(record.bgMusic_volume);
    music->play();
  }
}

// ---- the controls --------------------------------------------------------------------------

void Screen_Settings::onToggleButtonTouched(const engine::Event& e) {
  auto* toggle = dynamic_cast<engine::ToggleButton*>(e.data.actorObject());
  SaveGame* record = PlinkPlink::saveGame.get();
  if (!toggle || !PlinkPlink::engine) return;
  // The click is asked for before the group's mute changes, so it is started under the old
  // setting.
  playSound("btn_positive_enter");
  const bool music = toggle == toggle_bgMusic;
  engine::SoundGroup& group = PlinkPlink::engine->sounds().group(music ? "BGM" : "SFX");
  // The group's own state is flipped and then copied to the record, so the two agree whatever the
  // toggle shows. Without a record the sound still changes, but nothing is stored.
  group.setMute(!group.mute());
  if (!record) return;
  (music ? record->bgMusic_mute : record->soundFX_mute) = group.mute();
  record->save();
}

void Screen_Settings::onSliderTouched(const engine::Event& e) {
  SaveGame* record = PlinkPlink::saveGame.get();
  if (!PlinkPlink::engine) return;
  // The sender is compared as an event dispatcher, the type of e.target. Anything but the music
  // slider counts as the effects slider, which fits because only these two are listened to.
  const bool music = e.target == static_cast<engine::EventDispatcher*>(slider_bgMusic);
  engine::Slider* slider = music ? slider_bgMusic : slider_soundFX;
  engine::SoundGroup& group = PlinkPlink::engine->sounds().group(music ? "BGM" : "SFX");
  // The record takes the volume back from the group rather than from the slider, so it holds what
  // the group accepted. Each change event saves, so one drag can save many times.
  group.setVolume(slider->value());
  if (!record) return;
  (music ? record->bgMusic_volume : record->soundFX_volume) = group.volume();
  record->save();
}

void Screen_Settings::putIn(engine::DisplayObjectContainer& into,
                            std::unique_ptr<engine::DisplayObject>& keep) {
  // Moving the pointer hands ownership to the container and empties the keeper. An empty keeper
  // means the piece is already out, and nothing happens.
  if (keep) into.addChild(std::move(keep));
}

void Screen_Settings::takeOut(engine::DisplayObject* piece,
                              std::unique_ptr<engine::DisplayObject>& keep) {
  // Does nothing for a piece that was not built, is already kept or has no parent. Otherwise the
  // piece is detached rather than destroyed, and the keeper owns it until putIn().
  if (!piece || keep || !piece->parent()) return;
  keep = piece->parent()->detachChild(piece);
}

void Screen_Settings::showWarning(bool on) {
  // Asking for the state already shown changes nothing, so pieces are not moved twice.
  if (on == warningShown_) return;
  warningShown_ = on;
  engine::LayoutGroup& column = panel_resetLVL->content();
  if (on) {
    takeOut(btn_resetLVL, kept_resetLVL_);
    takeOut(btn_exit, kept_exit_);
    // The order of these calls is the order in the column: the text, then yes, then no.
    putIn(column, kept_warning_);
    putIn(column, kept_yeppers_);
    putIn(column, kept_nope_);
  } else {
    putIn(column, kept_resetLVL_);
    // Exit goes back to the screen itself, where it was built, and not into the column like the
    // others.
    putIn(*this, kept_exit_);
    takeOut(warning_text, kept_warning_);
    takeOut(btn_yeppers, kept_yeppers_);
    takeOut(btn_nope, kept_nope_);
  }
  // Laid out at once, so that the swapped pieces are in place before the next drawing.
  panel_resetLVL->invalidate();
  panel_resetLVL->validate();
}

void Screen_Settings::onButtonTouched(const engine::Event& e) {
  auto* b = dynamic_cast<engine::Button*>(e.data.actorObject());
  if (!b) return;
  if (b == btn_exit) {
    if (exiting_) return;
    exiting_ = true;
    // Only these two can be on display here: while the warning is up, Exit is taken out, so it
    // cannot be pressed with the two answers showing.
    for (engine::Button* heard : {btn_exit, btn_resetLVL})
      heard->removeEventListener(engine::display_events::kTriggered, this,
                                 &Screen_Settings::onButtonTouched);
    playSound("btn_negative_exit");
    saveRecord();
    // The save is flushed before the state changes, so the record is written out before the main
    // menu is built.
    PlinkPlink::flushSaveQueue();
    if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<MainMenuState>());
  } else if (b == btn_resetLVL) {
    playSound("btn_positive_enter");
    playSound("bonusLevel_appear");
    showWarning(true);
  } else if (b == btn_yeppers) {
    playSound("btn_positive_enter");
    // The warning is put away before the reset, so the column is back to normal even if there is
    // no record to reset.
    showWarning(false);
    resetLVL();
  } else if (b == btn_nope) {
    playSound("btn_negative_exit");
    showWarning(false);
  }
}

void Screen_Settings::disposeShit() {
  // A second call does nothing. The null checks are needed because initialize() builds no controls
  // without an engine. Buttons off the display are covered too, since their keepers still own
  // them.
  if (disposed_) return;
  disposed_ = true;
  for (engine::ToggleButton* t : {toggle_bgMusic, toggle_soundFX})
    if (t) t->removeListenersOf(this);
  for (engine::Slider* s : {slider_bgMusic, slider_soundFX})
    if (s) s->removeListenersOf(this);
  for (engine::Button* b : {btn_resetLVL, btn_yeppers, btn_nope, btn_exit})
    if (b) b->removeListenersOf(this);
}
