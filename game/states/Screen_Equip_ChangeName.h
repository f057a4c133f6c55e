#pragma once
// Screen_Equip_ChangeName: the rename screen "changeName" of the equip flow, pushed by the skin
// picker's rename button and popped by "complete". The selected knight keeps its title
// (`characterTitle`: "Lady" when its name begins with "Lady", else "Sir"); the player types the
// rest into a field that takes at most 16 of A-Z, a-z and 0-9 (typed, pasted or composed text
// alike; anything else is dropped).
//
// Entry view: heading, title, field, "btn_like" (enabled only while the field holds text) and
// "btn_eww" (closes, nothing changes). Confirm view: the new name, "you sure?", "btn_change"
// (the knight's record entry gets the new name, 500 gold leave `goldEarned`, a save is queued,
// the screen closes) and "btn_no" (back to the entry view, the text kept).
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/framework/Params.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextInput.h"

class Screen_Equip_ChangeName : public engine::Screen {
 public:
  static constexpr int32_t kPrice = 500;
  static constexpr int kMaxChars = 16;
  static constexpr const char* kAllowed = "A-Za-z0-9";
  static constexpr const char* kPrompt = "Input new name here.";

  Screen_Equip_ChangeName() { name = "changeName"; }

  std::string characterTitle = "Sir";
  // `characterTitle`, one space, the field's text.
  std::string newName() const;

  engine::Image* heading = nullptr;
  engine::TextField* titleText = nullptr;
  engine::TextInput* nameInput = nullptr;
  engine::Button* btn_like = nullptr;
  engine::Button* btn_eww = nullptr;
  engine::TextField* newNameText = nullptr;
  engine::TextField* youSure = nullptr;
  engine::Button* btn_change = nullptr;
  engine::Button* btn_no = nullptr;
  bool confirming() const { return confirming_; }

  void initialize() override;
  const char* typeName() const override { return "Screen_Equip_ChangeName"; }

 private:
  void onTextInputChange();
  void onButtonTouch(const engine::Event& e);
  void showConfirm(bool on);
  void completeSession();
  std::shared_ptr<engine::Params> bag_;
  bool confirming_ = false;
  bool closed_ = false;
};
