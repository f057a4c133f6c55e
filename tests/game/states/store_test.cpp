// The store: its pages' grouping and order, the cards' looks against the balance, a purchase
// into the record, the confirmation row and what closes it, the notice line, the exit, the
// equip round trip and the skeletal factory around the store, on the built bundle with touches
// delivered through the engine.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/configs/Unlockables.h"
#include "game/core/SaveGameCodec.h"
#include "game/sprites/Panel_StoreArsenals.h"
#include "game/states/MainMenuState.h"
#include "game/states/Screen_Equip.h"
#include "game/states/Screen_Store.h"
#include "game/states/Screen_Store_Pages.h"
#include "game/states/Screen_TitleScreen.h"
#include "game/states/StoreState.h"
#include "support/PlayRig.h"
#include "support/ShellRig.h"

namespace {

using engine::TouchPhase;

// Gubby is the one thing unlocked here. Nothing else is set, so the swords, items and skins the
// store lists all start out unbought.
SaveGame playedRecord() {
  SaveGame r;
  r.unlocked_bunntails.addIfAbsent("gubby", Unlockables::BUNNTAIL_GUBBY);
  return r;
}

// The accessors look the state, the root and the page up again on each call instead of keeping
// pointers, because a trip to the equip screen and back gives a different root. root() is null
// while another screen is active, and page() is null with it.
struct StoreRig : ShellRig {
  // Starts on the title with `record`, sets the gold, and enters the store (its first tab shown).
  explicit StoreRig(int gold = 1000, SaveGame record = playedRecord()) {
    // The record has to be in the back-end before the start, since the load on the way to the
    // title reads it from there under the guest's id.
    backend.putStored("SaveGame", "guest-1-savegame", SaveGameCodec::toJson(record));
    playGames.startAnswers = {3};
    start(engine::Platform::Other, bundle());
    EXPECT_TRUE(runUntilTitle(600));
    frames(5);
    // The gold goes straight into the live record, after the load that would replace it and before
    // the store is built, so the cards are first checked against this balance.
    PlinkPlink::saveGame->goldEarned = gold;
    app->changeState(std::make_unique<StoreState>());
    // Waiting for the page as well as the state matters because cards() uses page() without a null
    // check.
    EXPECT_TRUE(runUntil([this] { return current<StoreState>() && root() && page(); }, 200));
    frames(2);
  }
  SaveGame& record() { return *PlinkPlink::saveGame; }
  Screen_Store* root() {
    auto* s = current<StoreState>();
    return s && s->navigator() ? dynamic_cast<Screen_Store*>(s->navigator()->activeScreen())
                               : nullptr;
  }
  Screen_Store_Page* page() {
    Screen_Store* r = root();
    return r && r->tabNavigator ? dynamic_cast<Screen_Store_Page*>(r->tabNavigator->activePage())
                                : nullptr;
  }
  // Returns the cards in the order the page holds them, so front() is the first entry of the tab.
  // A child that is not a card would come out as null. The page's content owns the cards, so fetch
  // them again after changing tabs.
  std::vector<Panel_StoreCard*> cards() {
    std::vector<Panel_StoreCard*> out;
    for (const auto& c : page()->scroller().content().children())
      out.push_back(dynamic_cast<Panel_StoreCard*>(c.get()));
    return out;
  }
  // This is a real touch on the tab, so naming the tab already shown tests a tap on the selected
  // one.
  void showTab(const std::string& id) {
    tap(root()->tabBar->tab(id));
    frames(1);
  }
  // A drag from the middle of `target` by dx px (four moves), released where it ends.
  void drag(const engine::DisplayObject* target, float dx) {
    // The bounds are read once, before the finger goes down, so the path stays straight even when
    // the target scrolls along under it.
    const engine::Rect r = target->getBounds(nullptr);
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    engine.queueTouch(0, TouchPhase::Began, x, y);
    engine.runFrame(false);
    // With dx = -40 the moves land at -10, -20, -30 and -40, each in a frame of its own, so the
    // scroller sees a gradual drag and not one jump.
    for (int i = 1; i <= 4; ++i) {
      engine.queueTouch(0, TouchPhase::Moved, x + dx * float(i) / 4, y);
      engine.runFrame(false);
    }
    engine.queueTouch(0, TouchPhase::Ended, x + dx, y);
    engine.runFrame(false);
  }
};

// A card without a status field reads as an empty string, so comparisons need no null check.
std::string statusOf(const Panel_StoreCard* c) {
  return c->status ? c->status->text() : "";
}

}  // namespace

// The entries() functions are static and take just a record, so the grouping is tested without
// starting the game.
TEST(StorePages, GroupsInOrderAndSortsByNameIgnoringCase) {
  SaveGame r;
  // Cost and the remaining fields are the same for all items, which leaves type, wielder and name
  // as the things that can decide grouping and order.
  auto item = [](std::string type, std::string sub, std::string name, std::string wielder) {
    return Unlockable_Item(type, sub, name, std::nullopt, "icon", "", wielder, 100, 0, "always", -1,
                           std::nullopt, "none");
  };
  // The rows are shuffled on purpose. The jeebjeeb sword and the handicap appear in none of the
  // expected lists: an unknown wielder or type is left out, not put at the end.
  for (const Unlockable_Item& it :
       {item("shield", "s1", "zed Shield", "bunntail"), item("sword", "p1", "Able", "purrpaw"),
        item("sword", "b2", "basic", "bunntail"), item("sword", "b1", "Axe", "bunntail"),
        item("sword", "b3", "+5 Blade", "bunntail"), item("shield", "q1", "Cup", "purrpaw"),
        item("sword", "x1", "Nobody's", "jeebjeeb"), item("handicap", "h1", "Storm", "NA"),
        item("powerup", "u2", "zoom", "NA"), item("powerup", "u1", "+20% Bridge", "NA"),
        item("powerup", "u3", "Armour", "NA")})
    r.unlockable_items.addIfAbsent(it.itemSubType(), it);
  // Almonds must come before Zohbel although a capital Z sorts before a small a in plain character
  // order, so this pair fails if case is not ignored. The plinkplink skin belongs to neither group
  // and must drop out.
  for (const Unlockable_Skin& s :
       {Unlockable_Skin("purrpaw", "neo", 1, ""), Unlockable_Skin("bunntail", "Zohbel", 1, ""),
        Unlockable_Skin("bunntail", "almonds", 1, ""), Unlockable_Skin("plinkplink", "eeko", 1, ""),
        Unlockable_Skin("purrpaw", "Cashew", 1, "")})
    r.unlockable_skins.addIfAbsent(s.skinName(), s);

  auto subs = [](const auto& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e->itemSubType());
    return out;
  };
  // Bunntail swords, bunntail shields, purrpaw swords, purrpaw shields; "+" and digits first.
  EXPECT_EQ(subs(Screen_Store_Arsenal::entries(r)),
            (std::vector<std::string>{"b3", "b1", "b2", "s1", "p1", "q1"}));
  EXPECT_EQ(subs(Screen_Store_Items::entries(r)), (std::vector<std::string>{"u1", "u3", "u2"}));
  std::vector<std::string> skins;
  for (const auto& s : Screen_Store_Skins::entries(r)) skins.push_back(s->skinName());
  // Bunntail skins come first, then purrpaw skins. One sort over all the names would have put
  // Cashew between almonds and Zohbel.
  EXPECT_EQ(skins, (std::vector<std::string>{"almonds", "Zohbel", "Cashew", "neo"}));
  EXPECT_TRUE(Screen_Store_Items::entries(SaveGame{}).empty());
}

// The first sword costs 100, so 99 and 100 sit on either side of the limit: a balance equal to the
// cost is enough.
TEST(StoreCards, ACostIsCoveredByExactlyItsGold) {
  struct Case {
    int gold;
    bool taps;
    float alpha;
  };
  for (const Case c : {Case{99, false, 0.4f}, Case{100, true, 1.f}}) {
    SCOPED_TRACE(c.gold);
    // A new rig per case sets the gold before the store is entered, so this checks the look a card
    // gets when it is built.
    StoreRig rig(c.gold);
    rig.showTab("tab_arsenal");
    Panel_StoreCard* sword = rig.cards().front();
    // If the first card were another item, its cost could differ and the two balances would prove
    // nothing, so the test stops here.
    ASSERT_EQ(sword->entry().item->itemSubType(), "basicSword_bunntail");
    EXPECT_EQ(sword->acceptsTaps(), c.taps);
    EXPECT_FLOAT_EQ(sword->alpha, c.alpha);
    EXPECT_EQ(sword->downHighlighter->visible, !c.taps);
    // The touch goes through the engine even to the greyed card, which shows that the card itself
    // refuses it and not just that it looks disabled.
    rig.tap(sword->panelBtn);
    EXPECT_EQ(rig.root()->confirmRow->visible, c.taps);
  }
}

TEST(StoreCards, APurchaseCopiesTheEntryIntoTheRecordAndEveryCardChecksAgain) {
  StoreRig rig(1000);
  rig.showTab("tab_arsenal");
  // This pointer is kept across the purchase. Its status going from x0 to x1 shows that the
  // existing card is updated in place.
  Panel_StoreCard* sword = rig.cards().front();
  EXPECT_EQ(statusOf(sword), "x0");
  rig.tap(sword->panelBtn);
  Screen_Store* root = rig.root();
  ASSERT_TRUE(root->confirmRow->visible);
  EXPECT_EQ(root->costText->text(), "100");
  EXPECT_FALSE(root->btn_exit->visible);
  engine::LogCapture log;
  // The count is taken before the confirming tap, so exactly one save must come from the purchase
  // itself.
  const size_t saves = rig.backend.saves().size();
  rig.tap(root->btn_yeppers);
  EXPECT_TRUE(log.contains("ITEM TO PURCHASE IS: basicSword_bunntail"));
  EXPECT_FALSE(root->confirmRow->visible);
  EXPECT_TRUE(root->btn_exit->visible);
  EXPECT_EQ(root->goldText->text(), "900");
  EXPECT_EQ(statusOf(sword), "x1");
  // The reference stays valid for the second purchase below, because both change the same live
  // record.
  SaveGame& r = rig.record();
  EXPECT_EQ(r.goldEarned, 900);
  ASSERT_TRUE(r.unlocked_items.has("basicSword_bunntail"));
  // The bought copy counts 1 while the entry in the unlockable list stays at 0. If both shared one
  // object, raising the count would change the list too.
  EXPECT_EQ(r.unlocked_items.get("basicSword_bunntail")->quantity(), 1);
  EXPECT_EQ(r.unlockable_items.get("basicSword_bunntail")->quantity(), 0)
      << "the list is unchanged";
  EXPECT_EQ(rig.backend.saves().size(), saves + 1);
  // Cards above the new balance grey out at once.
  for (Panel_StoreCard* c : rig.cards())
    EXPECT_EQ(c->acceptsTaps(), c->entry().cost() <= 900) << c->entry().item->itemSubType();

  // A power-up bought is owned: "already unlocked", no more taps, its quantity untouched.
  rig.showTab("tab_items");
  // The first item has to cost no more than the 900 gold left after the sword, or its tap would
  // open no row.
  Panel_StoreCard* item = rig.cards().front();
  const std::string sub = item->entry().item->itemSubType();
  rig.tap(item->panelBtn);
  rig.tap(rig.root()->btn_yeppers);
  EXPECT_EQ(statusOf(rig.cards().front()), "already unlocked");
  EXPECT_FALSE(rig.cards().front()->acceptsTaps());
  // A sword's quantity goes from 0 to 1 when bought, but a power-up keeps its -1, so its card
  // reports ownership instead of a count.
  EXPECT_EQ(r.unlocked_items.get(sub)->quantity(), -1);
}

TEST(StoreCards, ATapThatEndsADragIsIgnoredAndClearsTheDrag) {
  StoreRig rig(1000);
  rig.showTab("tab_arsenal");
  // An affordable card past the first, so the page can scroll under it.
  Panel_StoreCard* sword = nullptr;
  // The last condition keeps the first match, so the nearest affordable card is used and stays
  // within reach of the touches.
  for (Panel_StoreCard* c : rig.cards())
    if (c != rig.cards().front() && c->acceptsTaps() && !sword) sword = c;
  ASSERT_TRUE(sword);
  // The finger goes down and comes up on the same button, which would otherwise count as a tap.
  // The scroll in between is what must cancel it.
  rig.drag(sword->panelBtn, -40);
  EXPECT_FALSE(rig.root()->confirmRow->visible);
  // If the flag stayed set after the release, the next honest tap would be swallowed as well,
  // which the second half of the test checks.
  EXPECT_FALSE(rig.root()->scrollScreenMoved);
  EXPECT_GT(rig.page()->tab_scrollPosition(), 0) << "the page scrolled";
  rig.frames(40);  // the throw settles
  rig.tap(sword->panelBtn);
  EXPECT_TRUE(rig.root()->confirmRow->visible);
  EXPECT_EQ(rig.root()->checkoutItem().item, sword->entry().item);
}

TEST(StoreRoot, ATabTapOrAScrollStartClosesTheRow) {
  // Each way of closing gets its own rig, because the row has to be open at the start and the
  // first close would end that.
  for (const char* how : {"tab tap", "selected tab tap", "scroll start"}) {
    SCOPED_TRACE(how);
    StoreRig rig(1000);
    rig.showTab("tab_arsenal");
    Panel_StoreCard* sword = rig.cards().front();
    rig.tap(sword->panelBtn);
    ASSERT_TRUE(rig.root()->confirmRow->visible);
    // The picked card's square is half opaque while the row is open. Closing the row must bring it
    // back to 0.
    EXPECT_FLOAT_EQ(sword->panelBtn->alpha, 0.5f);
    // Made a string so that the comparisons below look at the text and not at the pointers.
    const std::string how_ = how;
    if (how_ == "tab tap")
      rig.showTab("tab_skins");
    else if (how_ == "selected tab tap")
      rig.showTab("tab_arsenal");
    else
      rig.drag(rig.cards()[2]->panelBtn, -40);
    EXPECT_FALSE(rig.root()->confirmRow->visible);
    EXPECT_TRUE(rig.root()->checkoutItem().empty());
    EXPECT_TRUE(rig.root()->sign->visible);
    EXPECT_TRUE(rig.root()->btn_equip->visible);
    EXPECT_EQ(rig.record().goldEarned, 1000) << "nothing bought";
    // After a tap on another tab, cards() returns the skins page's cards, which were not picked,
    // so the reset is checked where the arsenal is still shown.
    if (how_ != "tab tap") {
      EXPECT_FLOAT_EQ(rig.cards().front()->panelBtn->alpha, 0);
    }
  }
}

TEST(StoreRoot, TheNoticeLineShowsOnlyOnTheItemsTab) {
  StoreRig rig;
  EXPECT_EQ(rig.root()->tabNavigator->activeTabId(), "tab_skins");
  EXPECT_FALSE(rig.root()->notice->visible);
  // The items tab is visited twice, with another tab between, so the notice has to come back after
  // being hidden and not just appear once.
  for (const auto& [tab, shown] : std::vector<std::pair<std::string, bool>>{{"tab_items", true},
                                                                            {"tab_arsenal", false},
                                                                            {"tab_items", true},
                                                                            {"tab_skins", false}}) {
    rig.showTab(tab);
    EXPECT_EQ(rig.root()->tabNavigator->activeTabId(), tab);
    EXPECT_EQ(rig.root()->notice->visible, shown) << tab;
  }
}

TEST(StoreRoot, TheEquipRoundTripComesBackOnTheTabAndOffsetLeft) {
  StoreRig rig;
  // Passing through the items tab first shows the notice once, so finding it hidden after the
  // return means more than that it was never shown.
  rig.showTab("tab_items");
  rig.showTab("tab_arsenal");
  rig.page()->setTab_scrollPosition(300);
  rig.tap(rig.root()->btn_equip);
  // The navigator outlives the trip, so this pointer serves both rounds, while the root is looked
  // up again after each return.
  auto* nav = rig.current<StoreState>()->navigator();
  ASSERT_EQ(nav->activeScreenId(), "equipScreen");
  rig.frames(30);
  // The equip screen's own event is sent directly, so the test does not depend on how that
  // screen's buttons are laid out.
  nav->activeScreen()->dispatchEvent("complete");
  rig.frames(30);
  ASSERT_TRUE(rig.root());
  EXPECT_EQ(rig.root()->tabNavigator->activeTabId(), "tab_arsenal");
  EXPECT_FLOAT_EQ(rig.page()->tab_scrollPosition(), 300);
  EXPECT_FALSE(rig.root()->notice->visible);

  // Rebuilt on the items tab, the notice follows it though the bar was already there.
  rig.showTab("tab_items");
  rig.tap(rig.root()->btn_equip);
  rig.frames(30);
  nav->activeScreen()->dispatchEvent("complete");
  rig.frames(30);
  EXPECT_EQ(rig.root()->tabNavigator->activeTabId(), "tab_items");
  EXPECT_TRUE(rig.root()->notice->visible);
}

TEST(StoreState, TheExitActsOnceAndLeavesAnEmptyFactoryForTheTitle) {
  StoreRig rig;
  ASSERT_TRUE(PlinkPlink::dbFactory->hasSkeletonData("elements"));
  // A value other than 0 is needed to see the exit reset it.
  rig.record().currentPlinkGoals = 4;
  const int flushes = rig.backend.flushCount();
  engine::LogCapture log;
  Screen_Store* root = rig.root();
  rig.tap(root->btn_exit);
  // The second tap comes while the store is already leaving. A second flush would show that the
  // exit had run twice.
  rig.tap(root->btn_exit);
  EXPECT_EQ(rig.backend.flushCount(), flushes + 1);
  EXPECT_EQ(rig.record().currentPlinkGoals, 0);
  ASSERT_TRUE(rig.runUntil([&] { return log.contains("AM I GETTING DISPOSED?!?!?!"); }, 60));
  EXPECT_FALSE(PlinkPlink::dbFactory->hasSkeletonData("elements")) << "the factory is emptied";
  EXPECT_FALSE(PlinkPlink::dbFactory->hasTextureAtlas("elements"));
  rig.frames(3);
  EXPECT_EQ(log.count("AM I GETTING DISPOSED?!?!?!"), 1u);
  // The title registers its own data again; its skeleton's pictures still come from the
  // atlases, which stayed with the asset manager.
  MainMenuState* title = rig.current<MainMenuState>();
  ASSERT_TRUE(title);
  EXPECT_TRUE(PlinkPlink::dbFactory->hasSkeletonData("elements"));
  // Having the data registered is not enough: a width above 0 shows that the skeleton was built
  // and found its pictures.
  ASSERT_TRUE(title->title_screen && title->title_screen->titleScreen_db);
  EXPECT_GT(title->title_screen->titleScreen_db->getBounds(nullptr).width, 0);
  EXPECT_GT(title->title_screen->btn_play->width(), 0);
}

TEST(StoreRoot, InPlayItHasNoEquipButtonAndItsExitPopsBackToThePicker) {
  PlayRig rig;
  ASSERT_TRUE(rig.titleReached);
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  rig.record().currentPlinkGoals = 2;
  engine::StackScreenNavigator* nav = level->equip_screen;
  nav->visible = true;
  // The store needs a screen under it on the stack, because its exit pops and this is where it
  // must land.
  nav->pushScreen("equipSword");
  auto* store = dynamic_cast<Screen_Store*>(nav->pushScreen("store"));
  ASSERT_TRUE(store);
  rig.frames(2);
  EXPECT_FALSE(store->btn_equip->visible);
  EXPECT_EQ(store->tabNavigator->activeTabId(), "tab_skins");
  // The cards find this store root through the level's navigator.
  auto* page = dynamic_cast<Screen_Store_Page*>(store->tabNavigator->activePage());
  ASSERT_TRUE(page);
  auto* card = dynamic_cast<Panel_StoreCard*>(page->scroller().content().getChildAt(0));
  ASSERT_TRUE(card);
  // The card is marked as picked by hand. If it had not found this root, the call below would not
  // reach it and the value would stay at 0.5.
  card->panelBtn->alpha = 0.5f;
  store->hideConfirmPurchase();  // the card hears the root it found and resets its square
  EXPECT_NE(card->panelBtn->alpha, 0.5f);
  // A purchase closes the row and keeps the equip button hidden.
  store->showConfirmPurchase(card->entry());
  store->hideConfirmPurchase();
  EXPECT_FALSE(store->btn_equip->visible);

  const int flushes = rig.backend.flushCount();
  // The event is dispatched on the button itself, so no touch has to find its way through the
  // level's layers.
  store->btn_exit->dispatchEvent(engine::display_events::kTriggered,
                                 engine::EventData::actor(store->btn_exit));
  EXPECT_EQ(nav->activeScreenId(), "equipSword");
  EXPECT_EQ(rig.backend.flushCount(), flushes + 1);
  // The same button resets the goals to 0 when the store is its own state. Inside a run it must
  // leave them alone, as play continues afterwards.
  EXPECT_EQ(rig.record().currentPlinkGoals, 2) << "a run's goals stay";
  EXPECT_TRUE(rig.current<World1_InfiniteLevel>());
}

TEST(StoreCards, ASkinShowsItsUnlockTextUntilBoughtThenIsOwned) {
  StoreRig rig(1000);
  Panel_StoreCard* skin = nullptr;
  // Skins are on the tab shown at entry, so no tab is tapped first. The null check skips entries
  // that hold no skin.
  for (Panel_StoreCard* c : rig.cards())
    if (c->entry().skin && c->entry().skin->skinName() == "almonds") skin = c;
  ASSERT_TRUE(skin);
  EXPECT_EQ(statusOf(skin), "lvl 1 unlockable");
  EXPECT_TRUE(skin->acceptsTaps());
  rig.tap(skin->panelBtn);
  rig.tap(rig.root()->btn_yeppers);
  EXPECT_TRUE(rig.record().unlocked_skins.has("almonds"));
  EXPECT_EQ(rig.record().goldEarned, 900);
  EXPECT_EQ(statusOf(skin), "already unlocked");
  EXPECT_EQ(skin->status->color.rgb(), 0x00FF00u);
  EXPECT_FALSE(skin->acceptsTaps());
  // An owned skin keeps its square fully opaque, unlike the 0 of a card not picked and the 0.5 of
  // one waiting for confirmation.
  EXPECT_FLOAT_EQ(skin->panelBtn->alpha, 1);
  EXPECT_TRUE(skin->downHighlighter->visible);
}

TEST(StoreCards, EveryTitleTakesOneLineOfItsCard) {
  StoreRig rig(1000);
  for (const char* tab : {"tab_skins", "tab_arsenal", "tab_items"}) {
    rig.showTab(tab);
    for (Panel_StoreCard* card : rig.cards()) {
      auto* title = dynamic_cast<engine::TextField*>(card->getChildByName("panel_title"));
      ASSERT_TRUE(title) << tab;
      SCOPED_TRACE(title->text());
      // One measured width means the text did not wrap. The next two checks add that it fits its
      // box and that the font may shrink from 30 but not grow.
      EXPECT_EQ(title->layout().lineWidths.size(), 1u);
      EXPECT_LE(title->layout().lineWidths.front(), title->boxWidth());
      EXPECT_LE(title->fontSize(), 30.f);
    }
  }
}
