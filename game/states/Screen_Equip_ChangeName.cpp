/*
 * Runs the rename dialogue as one screen with two views whose pieces are all created at the start
 * and then switched by showConfirm. Typing updates the accept button, accepting composes the new
 * name and opens the confirm view, and only the confirm view's change button writes to the save
 * record. Each way out goes through completeSession, which closes the dialogue for further taps
 * before it reports completion. The bag fetched at the build is kept, and the selected knight is
 * read from it again at the moment of the change.
 */
#include "game/states/Screen_Equip_ChangeName.h"

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/framework/Engine.h"
#include "engine/ui/ScrollContainer.h"
#include "game/core/SaveGame.h"
#include "game/states/EquipArt.h"
#include "game/states/EquipFlow.h"

namespace {

constexpr float W = engine::kStageWidth, H = engine::kStageHeight;

using store_art::playSound;
using store_art::texture;

// A button centred at (cx, cy).
std::unique_ptr<engine::Button> button(const char* tex, const char* name, float cx, float cy) {
  auto b = std::make_unique<engine::Button>(texture(tex));
  b->name = name;
  // A button 200 px wide with cx = 400 gets x = 300.
  b->x = cx - b->width() / 2;
  b->y = cy - b->height() / 2;
  return b;
}

void setShown(engine::DisplayObject* d, bool on) {
  d->visible = on;
  d->touchable = on;
}

}  // namespace

// "Lady" with "Rose" typed gives "Lady Rose"; an empty field gives the title with a trailing
// space, which is why onButtonTouch refuses empty text first.
std::string Screen_Equip_ChangeName::newName() const {
  return characterTitle + " " + (nameInput ? nameInput->text() : std::string());
}

void Screen_Equip_ChangeName::initialize() {
  if (!PlinkPlink::engine) {
    engine::log("rename: no engine; nothing to build");
    return;
  }
  auto tint = std::make_unique<engine::Quad>(W, H, 0x476378);
  tint->name = "changeName_backdrop";
  tint->alpha = 0.9f;
  addChild(std::move(tint));

  // 1-2. The bag and the knight's title.
  bag_ = equip_flow::bag();
  std::shared_ptr<Unlockable_Character> knight = equip_flow::selected(bag_.get());
  if (!knight) engine::log("rename: no knight selected; nothing can be renamed");
  // The test is case-sensitive and looks only at the beginning: "Lady Ann" gives "Lady", while
  // "lady Ann" or no knight at all gives "Sir".
  characterTitle = knight && knight->charName().starts_with("Lady") ? "Lady" : "Sir";

  // 3. The entry view, with the confirm view's pieces hidden.
  heading = addChild(equip_art::picture("elements_equip_copy_enterNewName", "changeName_heading"));
  heading->x = (W - heading->width()) / 2;
  heading->y = 120 - heading->height() / 2;
  // A heading without a size would leave a field of no size, so 600 by 80 stands in for it.
  const float fieldW = heading->width() > 0 ? heading->width() : 600;
  const float fieldH = heading->height() > 0 ? heading->height() : 80;
  // The title box begins 120 px left of the field, so shifting the field 60 px to the right keeps
  // title and field together centred on the stage.
  const float fieldX = (W - fieldW) / 2 + 60, fieldY = 0.45f * H - fieldH / 2;
  auto title = equip_art::text(110, fieldH, characterTitle, "chaloops_bold", 40);
  title->name = "changeName_title";
  title->setHAlign(engine::HAlign::Right);
  title->setVAlign(engine::VAlign::Center);
  // The box is 110 wide and ends 10 px before the field. With the title aligned right and the
  // typed text inset by 12, the gap between them is 22 px.
  title->x = fieldX - 120;
  title->y = fieldY;
  titleText = addChild(std::move(title));
  auto input = std::make_unique<engine::TextInput>(PlinkPlink::engine->fonts(),
                                                   PlinkPlink::engine->textInput(), fieldW, fieldH,
                                                   "chaloops_bold", 40, 0xFFFFFF);
  input->name = "changeName_input";
  input->prompt = kPrompt;
  input->promptColor = 0x4E6A7E;
  input->maxChars = kMaxChars;
  input->setRestrict(kAllowed);
  auto field = std::make_unique<engine::Quad>(fieldW, fieldH, 0x7098AB);
  field->alpha = 0.5f;
  input->setBackgroundSkin(std::move(field));
  input->field().setHAlign(engine::HAlign::Left);
  input->field().setVAlign(engine::VAlign::Center);
  // The typed name follows the title at a word's distance.
  input->field().x = 12;
  input->x = fieldX;
  input->y = fieldY;
  nameInput = addChild(std::move(input));
  nameInput->setFocus();

  // Shares its centre with btn_change below; showConfirm shows just one of the two at a time.
  btn_like = addChild(button("elements_equip_btn_like", "btn_like", 0.4f * W, 0.75f * H));
  btn_eww = addChild(button("elements_equip_btn_eww", "btn_eww", 0.6f * W, 0.75f * H));
  auto shown = equip_art::text(W, 90, "", "chaloops_bold", 60);
  shown->name = "changeName_newName";
  shown->setHAlign(engine::HAlign::Center);
  shown->setVAlign(engine::VAlign::Center);
  shown->y = 0.3f * H;
  newNameText = addChild(std::move(shown));
  auto sure = equip_art::text(W, 60, "you sure?", "chaloops_bold", 40);
  sure->name = "changeName_youSure";
  sure->setHAlign(engine::HAlign::Center);
  sure->setVAlign(engine::VAlign::Center);
  // The name's box is 90 high, so this line starts 10 px below it.
  sure->y = newNameText->y + 100;
  youSure = addChild(std::move(sure));
  btn_change = addChild(button("elements_equip_btn_changeName", "btn_change", 0.4f * W, 0.75f * H));
  btn_no = addChild(button("elements_equip_btn_eww", "btn_no", 0.63f * W, 0.75f * H));
  // Has to wait until every piece above exists, since it switches them all. It also dims btn_like,
  // as the field is still empty.
  showConfirm(false);

  // 4. The field's changes and the four buttons.
  nameInput->addEventListener(engine::ui_events::kChange, this,
                              &Screen_Equip_ChangeName::onTextInputChange);
  for (engine::Button* b : {btn_like, btn_eww, btn_change, btn_no})
    b->addEventListener(engine::display_events::kTriggered, this,
                        &Screen_Equip_ChangeName::onButtonTouch);
}

void Screen_Equip_ChangeName::showConfirm(bool on) {
  // Set before anything else because onTextInputChange, called at the end, reads it.
  confirming_ = on;
  for (engine::DisplayObject* d : {static_cast<engine::DisplayObject*>(heading),
                                   static_cast<engine::DisplayObject*>(titleText),
                                   static_cast<engine::DisplayObject*>(nameInput),
                                   static_cast<engine::DisplayObject*>(btn_eww)})
    setShown(d, !on);
  for (engine::DisplayObject* d : {static_cast<engine::DisplayObject*>(newNameText),
                                   static_cast<engine::DisplayObject*>(youSure),
                                   static_cast<engine::DisplayObject*>(btn_change),
                                   static_cast<engine::DisplayObject*>(btn_no)})
    setShown(d, on);
  // setShown has just made the texts it shows touchable; they are plain labels, so touch is turned
  // off again.
  titleText->touchable = newNameText->touchable = youSure->touchable = false;
  setShown(btn_like, !on);
  // setShown has also made btn_like touchable regardless of the text. Going by the field again
  // turns it off when nothing is typed and leaves it on when the player comes back with a name.
  if (!on) onTextInputChange();
}

void Screen_Equip_ChangeName::onTextInputChange() {
  const bool any = !nameInput->text().empty();
  btn_like->alpha = any ? 1.f : 0.5f;
  // The second condition keeps the button dead while the confirm view is up, even if the text
  // changes.
  btn_like->touchable = any && !confirming_;
}

void Screen_Equip_ChangeName::onButtonTouch(const engine::Event& e) {
  auto* b = e.data.actor<engine::Button>();
  // closed_ stops a late tap from running a branch again, so one session cannot charge for the new
  // name twice.
  if (!b || closed_) return;
  if (b == btn_like) {
    if (nameInput->text().empty()) return;
    newNameText->setText(newName());
    showConfirm(true);
    playSound("btn_positive_enter");
  } else if (b == btn_eww) {
    completeSession();
    playSound("btn_negative_exit");
  } else if (b == btn_change) {
    SaveGame* record = PlinkPlink::saveGame.get();
    std::shared_ptr<Unlockable_Character> knight = equip_flow::selected(bag_.get());
    // The map's name is put together from the knight's type: "purrpaw" leads to
    // "unlocked_purrpaws". A missing record, knight or map all end in a null entry below.
    RecordMap<Unlockable_Character>* map =
        record && knight ? record->knightMapByName("unlocked_" + knight->charType() + "s")
                         : nullptr;
    std::shared_ptr<Unlockable_Character> entry = map ? map->get(knight->charSubType()) : nullptr;
    // Name, gold and save belong together and happen only when the entry is found: 1200 gold
    // become 700. Otherwise the record stays as it was, and the screen closes in both cases.
    if (entry) {
      entry->charName(newName());
      record->goldEarned -= kPrice;
      record->save();
    } else {
      engine::log("rename: the record has no entry for the selected knight; nothing renamed");
    }
    completeSession();
    playSound("btn_purchase");
  } else if (b == btn_no) {
    showConfirm(false);
    playSound("btn_negative_exit");
  }
}

// The flag and the removal of the listeners come before the event, so whoever handles the
// completion finds a screen that no longer reacts. Focus is given up first too, which ends the
// text entry begun by setFocus.
void Screen_Equip_ChangeName::completeSession() {
  closed_ = true;
  nameInput->removeEventListener(engine::ui_events::kChange, this,
                                 &Screen_Equip_ChangeName::onTextInputChange);
  for (engine::Button* b : {btn_like, btn_eww, btn_change, btn_no})
    b->removeEventListener(engine::display_events::kTriggered, this,
                           &Screen_Equip_ChangeName::onButtonTouch);
  nameInput->clearFocus();
  dispatchEvent(engine::ui_events::kComplete);
}
