#pragma once
// Screen_Equip: the root screen "equipScreen" of an equip navigator (in play the level's
// "equip_screenNavigator"). Its item's property bag, the equip bag, carries `selectedCharacter`
// (the knight's record being edited, or an empty record) and the four lists of weapons just
// won in play: `justAdded_bunntail_swords`, `justAdded_bunntail_shields`,
// `justAdded_purrpaw_swords`, `justAdded_purrpaw_shields` (texts, one entry per win). Its
// `tabNavigator` shows the tab "tab_bunntails" or "tab_purrpaws". The knight cards, the pickers
// they open and the exit are the equip flow's own rules.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Screen.h"

class Screen_Equip : public engine::Screen {
 public:
  // The equip bag's keys.
  static constexpr const char* selectedCharacter = "selectedCharacter";
  static constexpr const char* justAddedLists[4] = {
      "justAdded_bunntail_swords", "justAdded_bunntail_shields", "justAdded_purrpaw_swords",
      "justAdded_purrpaw_shields"};

  // The two tabs; which one shows.
  struct TabNavigator {
    std::string activeTabId = "tab_purrpaws";
    void showTab(const std::string& id) { activeTabId = id; }
  };

  // A new equip bag's contents: an empty selected record and the four lists empty.
  static void presetBag(engine::Params& bag) {
    bag.set(selectedCharacter, engine::ParamValue::record(std::make_shared<engine::Params>()));
    for (const char* list : justAddedLists)
      bag.set(list, engine::ParamValue::record(std::make_shared<std::vector<std::string>>()));
  }

  Screen_Equip() { name = "equipScreen"; }
  TabNavigator tabNavigator;
  const char* typeName() const override { return "Screen_Equip"; }
};
