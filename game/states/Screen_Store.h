#pragma once
// Screen_Store: the screen on which the player spends gold. Outside a run it is the root
// "storeScreen" of the store state's navigator; in play it is the screen "store" of the level's
// equip navigator (no equip button there, and its exit pops back to the picker).
//
// It shows three tabs of store cards ("tab_skins", "tab_arsenal", "tab_items", in that order),
// the gold balance, the equip and exit buttons and, when a card is tapped, the confirmation row
// (price, ", you sure?", yes and no). Yes buys the held entry into the record: a weapon is added
// to `unlocked_items` when absent (a copy: the store's list stays as it is) and its quantity
// grows by 1; a power-up is added when absent; a skin is added to `unlocked_skins` when absent;
// then the cost leaves `goldEarned` and a save is queued. The balance is not tested here: the
// cards accept a tap only while the gold covers their cost.
//
// Events on the screen: "confirmPurchaseHidden" after every hideConfirmPurchase (also with no
// row open); "panelSelected" (sent by a card when tapped); "equipScreen" with
// {scrollScreenCurrentTab, scrollScreenPosition} (the store state's navigator pushes the equip
// root and gives both back to the store root it makes when the equip root pops); in play,
// "complete" (the exit).
//
// The first tab shown is `scrollScreenCurrentTab`, 1 ms after the build (the back-end's
// one-shot timer), at `scrollScreenPosition`. The screen hears the tab bar's "change" before
// the tab navigator does, so it sees the page being left; it keeps that page's offset in the
// new tab's property bag (`tab_scrollPosition`). The notice line shows only on "tab_items".
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TabBar.h"
#include "game/elements/Unlockable_Item.h"
#include "game/elements/Unlockable_Skin.h"

class Screen_Store : public engine::Screen {
 public:
  // Store events.
  static constexpr const char* kConfirmPurchaseHidden = "confirmPurchaseHidden";
  static constexpr const char* kPanelSelected = "panelSelected";
  static constexpr const char* kEquipScreen = "equipScreen";
  static constexpr const char* kNotice =
      "* Unlocked powerups get acquired RANDOMLY from item chests during gameplay";

  // An entry of the store lists: an item (it has a sub-type) or a skin.
  struct Entry {
    std::shared_ptr<Unlockable_Item> item;
    std::shared_ptr<Unlockable_Skin> skin;
    bool empty() const { return !item && !skin; }
    int32_t cost() const { return item ? item->cost() : skin ? skin->cost() : 0; }
  };

  Screen_Store();
  ~Screen_Store() override;

  std::string scrollScreenCurrentTab = "tab_skins";
  double scrollScreenPosition = 0;
  bool scrollScreenMoved = false;

  void showConfirmPurchase(Entry checkoutItem);
  void hideConfirmPurchase();
  const Entry& checkoutItem() const { return checkoutItem_; }

  void initialize() override;
  void setProperty(std::string_view name, const engine::ParamValue& value) override;

  engine::TabBar* tabBar = nullptr;
  engine::TabNavigator* tabNavigator = nullptr;
  engine::TextField* notice = nullptr;
  engine::Image* sign = nullptr;
  engine::Button* btn_equip = nullptr;
  engine::Button* btn_exit = nullptr;
  engine::Sprite* goldSection = nullptr;
  engine::TextField* goldText = nullptr;
  engine::Sprite* confirmRow = nullptr;
  engine::TextField* costText = nullptr;
  engine::TextField* questionText = nullptr;
  engine::Button* btn_yeppers = nullptr;
  engine::Button* btn_nope = nullptr;
  engine::Image* arrowLeft = nullptr;
  engine::Image* arrowRight = nullptr;

  const char* typeName() const override { return "Screen_Store"; }

 private:
  void onTabChange(const engine::Event& e);
  void onTabTriggered(const engine::Event& e);
  void onButtonTouched(const engine::Event& e);
  void firstShow();
  void buy();
  void stopLeavingButtons();
  void setBalance();
  void startArrows();
  void stopArrows();
  float pageScrollPosition() const;
  void setPageScrollPosition(double p);

  Entry checkoutItem_;
  engine::Image* priceIcon_ = nullptr;
  bool inPlay_ = false;
  bool heardChange_ = false;
};
