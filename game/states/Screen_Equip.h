#pragma once
// Screen_Equip: the root screen "equipScreen" of an equip navigator: in play the level's
// "equip_screenNavigator" (the root for the whole run, hidden between visits), outside play
// pushed by the store root onto "store_screenNavigator" (its exit pops back with "complete").
//
// Its item's property bag, the equip bag, carries `selectedCharacter` (the record's own entry
// of the knight being equipped, or no knight) and the four lists of weapons just won in play:
// `justAdded_bunntail_swords`, `justAdded_bunntail_shields`, `justAdded_purrpaw_swords`,
// `justAdded_purrpaw_shields` (sub-types, one entry per win). The lists are the bag's own list
// objects, so a change through the bag shows here and the other way round.
//
// It shows the tab bar ("tab_bunntails", "tab_purrpaws") over the tab navigator `tabNavigator`
// of the two card pages, the sign, the exit and two swinging arrows on a tinted backdrop
// (#476378; #FD2951 on the bunntails tab, #A849E5 on the purrpaws tab). 1 ms after the build
// it shows `scrollScreenCurrentTab` at `scrollScreenPosition`. The character cards push
// "equipSkin", "equipSword" and "equipShield" with {scrollScreenCurrentTab,
// scrollScreenPosition}, which the navigator gives back to the root it makes on the pop.
//
// The exit, in play: the navigator hidden, the level's hideEquipScreen(), every knight of the
// run re-dressed and faded into its idle animation (purrpaws, then bunntails), and each equip
// button's new-stuff tag hidden when both lists of its kind are empty. Outside play:
// "complete". Either way the selected knight is cleared.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/ui/TabBar.h"
#include "game/states/Screen_EquipFrame.h"

class Screen_Equip : public Screen_EquipFrame {
 public:
  // The equip bag's keys.
  static constexpr const char* selectedCharacter = "selectedCharacter";
  static constexpr const char* justAddedLists[4] = {
      "justAdded_bunntail_swords", "justAdded_bunntail_shields", "justAdded_purrpaw_swords",
      "justAdded_purrpaw_shields"};
  static constexpr uint32_t kBackdrop = 0x476378, kBunntailsBackdrop = 0xFD2951,
                            kPurrpawsBackdrop = 0xA849E5;

  // A new equip bag's contents: an empty selected record and the four lists empty.
  static void presetBag(engine::Params& bag) {
    bag.set(selectedCharacter, engine::ParamValue::record(std::make_shared<engine::Params>()));
    for (const char* list : justAddedLists)
      bag.set(list, engine::ParamValue::record(std::make_shared<std::vector<std::string>>()));
  }

  Screen_Equip();
  ~Screen_Equip() override;

  // The tab shown at first; its page opens at scrollScreenPosition. The pages set and clear
  // scrollScreenMoved, the character cards read it.
  std::string scrollScreenCurrentTab = "tab_purrpaws";

  engine::TabBar* tabBar = nullptr;
  engine::TabNavigator* tabNavigator = nullptr;
  engine::Quad* backdrop = nullptr;
  engine::Button* btn_exit = nullptr;

  // The horizontal scroll position of the page shown (0 without one).
  float pageScrollPosition() const;

  void initialize() override;
  void setProperty(std::string_view name, const engine::ParamValue& value) override;
  const char* typeName() const override { return "Screen_Equip"; }

 private:
  void firstShow();
  void onTabChange(const engine::Event& e);
  void onTabTriggered(const engine::Event& e);
  void exitEquip(const engine::Event& e);
  // Hides the in-play buttons' tags of the kinds whose two lists are empty.
  void hideEmptyTags();
};
