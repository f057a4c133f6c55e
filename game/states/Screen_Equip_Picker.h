#pragma once
// Screen_Equip_Picker: the frame the equip flow's pickers share (the sword and shield pickers,
// Screen_Equip_Weapons, and the skin picker): a backdrop (#476378 at 90 %), the title picture
// centred at y 120, a horizontally scrolling row of cards (W - 40 wide, 20 px in, top at y 200,
// 25 px apart), the sign in the bottom-left corner where the picker has one, Done
// ("btn_done") and, in play only, the store button ("btn_store") in the bottom-right corner,
// and the two swinging arrows. The navigator makes a new picker each time it shows the item,
// so the list is the record of that moment.
//
// Done pops sliding down ("complete", "btn_negative_exit"); the store button pushes "store"
// with {scrollScreenPosition} ("btn_positive_enter"). The screen takes one press per showing.
// `scrollScreenMoved` is set at the first moving touch of a drag of the row and cleared when
// the scroll ends; the cards ignore a tap while it is set and clear it after each tap.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/framework/Params.h"
#include "engine/ui/ScrollContainer.h"
#include "game/elements/Unlockable_Item.h"
#include "game/states/EquipArt.h"
#include "game/states/Screen_EquipFrame.h"

class SaveGame;
namespace engine {
class StackScreenNavigator;
}

class Screen_Equip_Picker : public Screen_EquipFrame {
 public:
  Screen_Equip_Picker();
  ~Screen_Equip_Picker() override;

  engine::ScrollContainer* row = nullptr;
  engine::Image* title = nullptr;
  engine::Button* btn_done = nullptr;
  engine::Button* btn_store = nullptr;

  void initialize() override;
  const char* typeName() const override { return "Screen_Equip_Picker"; }

 protected:
  virtual std::string titleTexture() const = 0;
  virtual bool hasSign() const { return true; }
  // Done's centre in play (outside play it sits in the corner).
  virtual float doneCentreInPlay() const;
  virtual void addCards() = 0;
  // What the picker adds once the row is placed.
  virtual void afterRow() {}
  // A press of a button of the picker's own; answers whether it took it.
  virtual bool pressed(engine::Button*) { return false; }
  void addCard(std::unique_ptr<engine::DisplayObject> card);
  // Makes the buttons deaf: the screen takes one press per showing.
  void stopButtons();
  // The push's data: {scrollScreenPosition: the row's offset}.
  std::shared_ptr<engine::Params> pushData() const;
  void listenTo(engine::Button* b);

  std::shared_ptr<engine::Params> bag_;
  engine::StackScreenNavigator* nav_ = nullptr;

 private:
  void onButton(const engine::Event& e);
  void onScrollStart();
  void onScrollComplete();
  void onNextTouch(const engine::Event& e);
  std::vector<engine::Button*> buttons_;
};

// The sword picker and the shield picker: every owned weapon of the slot for the selected
// knight's kind, those in the kind's just-added list first, each group by name ignoring case.
class Screen_Equip_Weapons : public Screen_Equip_Picker {
 public:
  explicit Screen_Equip_Weapons(bool sword) : sword_(sword) {}
  // The weapons listed for the kind `charType`, in order, with `justAdded` (may be null).
  static std::vector<std::shared_ptr<Unlockable_Item>> entries(
      const SaveGame& record, const std::string& charType, bool sword,
      const std::vector<std::string>* justAdded);

 protected:
  std::string titleTexture() const override;
  void addCards() override;

 private:
  bool sword_;
};
