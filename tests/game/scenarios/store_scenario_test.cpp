// Scenario: a purchase in the store, on the headless host with the desktop's services and the
// SQLite back-end. A player after one run, with 1000 gold, goes from the title into the store,
// opens the arsenal tab, taps the first card (the bunntail's Basic Sword at 100), confirms, and
// leaves for the title: the flushed record holds the sword once, 900 gold, no goals of a run
// left, and the store's own list as it was. Every target is read from a dump of the pass before.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "game/configs/Unlockables.h"
#include "support/DumpQuery.h"
#include "support/GuestStore.h"

namespace {

using namespace dumpq;
using nlohmann::json;

// The first of `nodes` of `type` (none when there is none).
std::optional<json> first(const std::vector<json>& nodes, const std::string& type) {
  for (const auto& n : nodes)
    if (n.value("type", "") == type) return n;
  return std::nullopt;
}

json storedRecord(const ScenarioRun& run) {
  auto stored = loadGuestRecord(run.dir / "data");
  return stored ? json::parse(stored->data.dump(), nullptr, false) : json();
}

// The named child of the first arsenal card of a dump (null when none).
std::optional<json> cardChild(const json& dump, const std::string& name) {
  std::vector<json> cards = named(dump, "Panel_StoreArsenals");
  if (cards.empty()) return std::nullopt;
  const json* c = child(cards.front(), name);
  return c ? std::optional<json>(*c) : std::nullopt;
}

}  // namespace

TEST(StoreScenario, ASwordBoughtInTheStoreIsInTheFlushedRecord) {
  ScenarioRun run("plink_store");
  SaveGame record;
  record.tutorialSessions = 3;
  record.unlocked_bunntails.addIfAbsent("gubby", Unlockables::BUNNTAIL_GUBBY);
  record.goldEarned = 1000;
  record.currentPlinkGoals = 3;
  run.storeGuestRecord(record);

  // The title, and the way into the store.
  ASSERT_EQ(run.run("", {190}, 191), 0);
  const json list = storedRecord(run)["unlockable_items"];  // the title's copy of the catalogue
  ASSERT_EQ(list.size(), 32u);
  std::vector<json> store = named(run.dump(190), "btn_store");
  ASSERT_FALSE(store.empty());
  std::string script = tap(200, store.front());
  ASSERT_EQ(run.run(script, {280}, 281), 0);
  const json inStore = run.dump(280);
  EXPECT_EQ(stateOf(inStore), "StoreState");
  std::vector<json> nav = named(inStore, "store_screenNavigator");
  ASSERT_FALSE(nav.empty());
  EXPECT_TRUE(nav.front().value("visible", false));
  std::optional<json> arsenalTab = first(named(inStore, "tab_arsenal"), "ToggleButton");
  ASSERT_TRUE(arsenalTab);

  // The arsenal tab; its first card.
  script += tap(290, *arsenalTab);
  ASSERT_EQ(run.run(script, {300}, 301), 0);
  const json onArsenal = run.dump(300);
  std::optional<json> panelBtn = cardChild(onArsenal, "panelBtn");
  ASSERT_TRUE(panelBtn);
  std::optional<json> title = cardChild(onArsenal, "panel_title");
  ASSERT_TRUE(title);
  EXPECT_EQ((*title)["text"], "Basic Sword");
  std::optional<json> band = cardChild(onArsenal, "panel_wielder");
  ASSERT_TRUE(band);
  EXPECT_EQ((*band)["text"], "wielder: bunntail");
  std::optional<json> status = cardChild(onArsenal, "panel_status");
  ASSERT_TRUE(status);
  EXPECT_EQ((*status)["text"], "x0");

  // The tap opens the confirmation: "100" and ", you sure?".
  script += tap(310, *panelBtn);
  ASSERT_EQ(run.run(script, {320}, 321), 0);
  const json confirming = run.dump(320);
  std::vector<json> row = named(confirming, "store_confirmRow");
  ASSERT_FALSE(row.empty());
  EXPECT_TRUE(row.front().value("visible", false));
  std::vector<json> cost = named(confirming, "store_costText");
  std::vector<json> question = named(confirming, "store_questionText");
  ASSERT_FALSE(cost.empty());
  ASSERT_FALSE(question.empty());
  EXPECT_EQ(cost.front()["text"], "100");
  EXPECT_EQ(question.front()["text"], ", you sure?");
  std::vector<json> yes = named(confirming, "btn_yeppers");
  ASSERT_FALSE(yes.empty());

  // Yes: the purchase, the card reads "x1"; then the exit.
  script += tap(330, yes.front());
  engine::LogCapture log;
  ASSERT_EQ(run.run(script, {340}, 341), 0);
  EXPECT_TRUE(log.contains("ITEM TO PURCHASE IS: basicSword_bunntail"));
  const json bought = run.dump(340);
  std::optional<json> x1 = cardChild(bought, "panel_status");
  ASSERT_TRUE(x1);
  EXPECT_EQ((*x1)["text"], "x1");
  std::vector<json> exit = named(bought, "btn_exit");
  ASSERT_FALSE(exit.empty());
  EXPECT_TRUE(exit.front().value("visible", false));

  script += tap(350, exit.front());
  ASSERT_EQ(run.run(script, {440}, 441), 0);
  EXPECT_EQ(stateOf(run.dump(440)), "MainMenuState");
  const json saved = storedRecord(run);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["goldEarned"], 900);
  EXPECT_EQ(saved["currentPlinkGoals"], 0);
  ASSERT_TRUE(saved["unlocked_items"].contains("basicSword_bunntail"));
  EXPECT_EQ(saved["unlocked_items"]["basicSword_bunntail"]["quantity"], 1);
  // The store's list is as the title left it: the purchase copied its entry.
  EXPECT_EQ(saved["unlockable_items"], list);
  EXPECT_EQ(list["basicSword_bunntail"]["quantity"], 0);
}
