// Scenario: arming and renaming a knight during a run, on the headless host with the desktop's
// services and the SQLite back-end. A player past the tutorial with a spare Masabunneh and 600
// gold enters a run, taps the bunntail equip button, gives Lady Almonds the Masabunneh from her
// card's sword half, leaves the equip screens (the run resumes and the XP bar is refreshed
// 100 ms later), comes back through her skin half to the rename screen, types "Pip" and pays
// 500 gold for "Lady Pip"; the app then loses focus and the flushed record holds all of it.
// Every target is read from a dump of the pass before.
#include <gtest/gtest.h>

#include <optional>

#include "game/configs/Unlockables.h"
#include "support/DumpQuery.h"
#include "support/PlayToGoal.h"

namespace {

using namespace dumpq;
using nlohmann::json;

// The first node named `name` of `type` in a dump.
std::optional<json> nodeOf(const json& dump, const std::string& name, const std::string& type) {
  for (const auto& n : named(dump, name))
    if (n.value("type", "") == type) return n;
  return std::nullopt;
}

// The child `part` of the card of `cardType` whose child `label` reads `text`.
std::optional<json> cardPart(const json& dump, const std::string& cardType, const char* label,
                             const std::string& text, const char* part) {
  for (const auto& card : named(dump, cardType)) {
    const json* l = child(card, label);
    const json* p = child(card, part);
    if (l && p && l->value("text", "") == text) return *p;
  }
  return std::nullopt;
}

// The frame of the first trace line for `event` at or after `from` (-1 when none).
int frameOf(const std::vector<json>& trace, const std::string& event, int from) {
  for (const auto& line : trace)
    if (line.value("event", "") == event && line.value("frame", -1) >= from)
      return line.value("frame", -1);
  return -1;
}

// The slots of the bunntail in its row whose body wears `skin`.
std::optional<json> slotsOfKnight(const json& dump, const std::string& skin) {
  for (const auto& v : named(dump, "bunntail_inRow"))
    if (const json* s = skeleton(v))
      if ((*s)["slots"].value("body", "") == "elements_bunntail_" + skin + "_body")
        return (*s)["slots"];
  return std::nullopt;
}

// The player's way through the equip screens: each step taps a node read from the last look,
// then looks `wait` frames later (the dump of the frame before), replaying the whole script.
struct Walk {
  ScenarioRun& run;
  std::string script;
  int now;  // the frame of the next tap

  void tapOn(const json& node) { script += tap(now, node); }
  json lookAfter(int wait) {
    now += wait;
    EXPECT_EQ(run.run(script, {now - 1}, now), 0);
    return run.dump(now - 1);
  }
};

}  // namespace

TEST(EquipScenario, ASwordAndANameBoughtDuringARunAreInTheFlushedRecord) {
  ScenarioRun run("plink_equip");
  SaveGame record;
  record.tutorialSessions = 3;
  record.goldEarned = 600;
  record.unlocked_items.addIfAbsent("masabunneh", Unlockables::ITEM_SWORD_MASABUNNEH);
  record.unlocked_items.get("masabunneh")->quantity(1);
  run.storeGuestRecord(record);

  std::string intoRun;
  int L = -1;
  enterRun(run, intoRun, L);
  if (HasFatalFailure()) return;
  Walk walk{run, intoRun, L};

  // The bunntail equip button, over the left tower.
  std::optional<json> equipBtn = nodeOf(walk.lookAfter(40), "equipBtn_bunntails", "Button");
  ASSERT_TRUE(equipBtn);
  EXPECT_TRUE(equipBtn->value("visible", false));

  // Its tap shows the navigator on the bunntails tab.
  walk.tapOn(*equipBtn);
  const json onRoot = walk.lookAfter(20);
  std::optional<json> nav = nodeOf(onRoot, "equip_screenNavigator", "StackScreenNavigator");
  ASSERT_TRUE(nav);
  EXPECT_TRUE(nav->value("visible", false));
  std::optional<json> tabs = nodeOf(onRoot, "equip_tabNavigator", "TabNavigator");
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->value("activeTab", ""), "tab_bunntails");
  std::optional<json> swordArea =
      cardPart(onRoot, "Panel_EquipCharacter", "panel_name", "Lady Almonds", "swordBtn");
  ASSERT_TRUE(swordArea);

  // The sword half opens the sword picker; the Masabunneh card equips it.
  walk.tapOn(*swordArea);
  std::optional<json> masabunneh = cardPart(walk.lookAfter(50), "Panel_EquipSword", "panel_name",
                                            "Masabunneh Sword", "panelBtn");
  ASSERT_TRUE(masabunneh);
  const int C = walk.now;
  walk.tapOn(*masabunneh);
  const json back = walk.lookAfter(50);
  EXPECT_GE(frameOf(run.trace(), "newWeaponEquipped_almonds", C), C);
  std::optional<json> slots = slotsOfKnight(back, "almonds");
  ASSERT_TRUE(slots);
  EXPECT_EQ(slots->value("sword", ""), "elements_sword_masabunneh");
  std::optional<json> exit = nodeOf(back, "btn_exit", "Button");
  ASSERT_TRUE(exit);

  // The exit resumes the run; the XP bar hears 0 from "bonusLevel" 100 ms later.
  const int D = walk.now;
  walk.tapOn(*exit);
  const json resumedRun = walk.lookAfter(60);
  {
    const std::vector<json> trace = run.trace();
    const int resumed = frameOf(trace, "gameplayResumed", D);
    ASSERT_GE(resumed, D);
    int xp = -1;
    for (const auto& line : trace)
      if (xp < 0 && line.value("event", "") == "xpEarned" && line.value("frame", -1) >= resumed &&
          line["datum"].value("amount", -1) == 0 &&
          line["datum"].value("source", "") == "bonusLevel")
        xp = line.value("frame", -1);
    EXPECT_EQ(xp, resumed + 6) << "100 ms later";
  }
  EXPECT_FALSE(
      nodeOf(resumedRun, "equip_screenNavigator", "StackScreenNavigator")->value("visible", true));

  // Back in: the skin half, the rename button (600 gold), "Pip", like, change.
  equipBtn = nodeOf(resumedRun, "equipBtn_bunntails", "Button");
  ASSERT_TRUE(equipBtn);
  walk.tapOn(*equipBtn);
  std::optional<json> skinArea =
      cardPart(walk.lookAfter(20), "Panel_EquipCharacter", "panel_name", "Lady Almonds", "skinBtn");
  ASSERT_TRUE(skinArea);
  walk.tapOn(*skinArea);
  std::optional<json> rename = nodeOf(walk.lookAfter(50), "btn_changeName", "Button");
  ASSERT_TRUE(rename);
  EXPECT_TRUE(rename->value("touchable", false)) << "enabled at 500 gold or more";
  walk.tapOn(*rename);
  walk.now += 50;
  walk.script += std::to_string(walk.now) + " text Pip\n";
  std::optional<json> like = nodeOf(walk.lookAfter(5), "btn_like", "Button");
  ASSERT_TRUE(like);
  EXPECT_TRUE(like->value("touchable", false)) << "the field holds text";
  walk.tapOn(*like);
  const json confirm = walk.lookAfter(15);
  std::optional<json> shown = nodeOf(confirm, "changeName_newName", "TextField");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->value("text", ""), "Lady Pip");
  std::optional<json> change = nodeOf(confirm, "btn_change", "Button");
  ASSERT_TRUE(change);
  walk.tapOn(*change);
  std::optional<json> knightName = nodeOf(walk.lookAfter(50), "picker_knightName", "TextField");
  ASSERT_TRUE(knightName);
  EXPECT_EQ(knightName->value("text", ""), "Lady Pip");

  // The app loses focus: the record is saved and flushed.
  walk.script += std::to_string(walk.now) + " deactivate\n";
  ASSERT_EQ(run.run(walk.script, {}, walk.now + 10), 0);
  const json saved = storedRecord(run);
  ASSERT_TRUE(saved.is_object());
  const json& almonds = saved["unlocked_bunntails"]["almonds"];
  EXPECT_EQ(almonds.value("charName", ""), "Lady Pip");
  EXPECT_EQ(almonds.value("equippedSword", ""), "masabunneh");
  EXPECT_EQ(saved.value("goldEarned", -1), 100);
  EXPECT_EQ(saved["unlocked_items"]["masabunneh"].value("quantity", -1), 0);
  EXPECT_EQ(saved["unlocked_items"]["basicSword_bunntail"].value("quantity", -1),
            Unlockables::ITEM_SWORD_BASIC_BUNNTAIL.quantity() + 1);
}
