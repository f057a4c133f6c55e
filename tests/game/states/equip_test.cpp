// The equip flow on the built bundle with touches delivered through the engine: the in-play
// buttons and their new-stuff tag, the root and its tabs, the character cards' pushes, the
// weapon swap and its cards (counts, badge, greyed cards, the effect hand-over in play), the
// skin cards, the rename screen (gold gate, title, input filter) and the round trip from the
// store.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/Touch.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/elements/Bunntail_Basic.h"
#include "game/sprites/HUD_Button_Equip.h"
#include "game/sprites/KnightInRow.h"
#include "game/sprites/Panel_EquipCharacter.h"
#include "game/sprites/Panel_EquipSkin.h"
#include "game/sprites/Panel_EquipWeapon.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/states/EquipFlow.h"
#include "game/states/Screen_Equip.h"
#include "game/states/Screen_Equip_ChangeName.h"
#include "game/states/Screen_Equip_Pages.h"
#include "game/states/Screen_Equip_Skin.h"
#include "game/states/Screen_Equip_Sword.h"
#include "game/states/Screen_Store.h"
#include "game/states/Screen_Store_Pages.h"
#include "game/states/StoreState.h"
#include "support/GameFakes.h"
#include "support/PlayRig.h"

namespace {

using U = Unlockables;

// A player past the tutorial with three bunntails, two purrpaws, their basic weapons, a spare
// Masabunneh and some gold.
SaveGame equipRecord(int gold = 600) {
  SaveGame r;
  r.tutorialSessions = 3;
  r.goldEarned = gold;
  // Entries are keyed by sub type, so the tests look a knight up as get("gubby") and not by the
  // shown name "Sir Gubby".
  for (const Unlockable_Character* k :
       {&U::BUNNTAIL_GUBBY, &U::BUNNTAIL_ALMONDS, &U::BUNNTAIL_BELLA})
    r.unlocked_bunntails.addIfAbsent(k->charSubType(), *k);
  for (const Unlockable_Character* k : {&U::PURRPAW_QUILLON, &U::PURRPAW_ROSE})
    r.unlocked_purrpaws.addIfAbsent(k->charSubType(), *k);
  for (const Unlockable_Item* i :
       {&U::ITEM_SWORD_BASIC_BUNNTAIL, &U::ITEM_SWORD_BASIC_PURRPAW, &U::ITEM_SHIELD_BASIC_BUNNTAIL,
        &U::ITEM_SHIELD_BASIC_PURRPAW, &U::ITEM_SWORD_MASABUNNEH})
    r.unlocked_items.addIfAbsent(i->itemSubType(), *i);
  // The quantity counts spare copies only, not the ones knights hold: equipping this sword takes
  // it from 1 to 0, and the sword given back goes up by one.
  r.unlocked_items.get("masabunneh")->quantity(1);
  // Poofs is a skin without a knight of its own in this record, so a skin picker lists more than
  // the owned knights' own looks.
  for (const Unlockable_Skin* s :
       {&U::SKIN_BUNNTAIL_GUBBY, &U::SKIN_BUNNTAIL_ALMONDS, &U::SKIN_BUNNTAIL_BELLA,
        &U::SKIN_BUNNTAIL_POOFS, &U::SKIN_PURRPAW_QUILLON, &U::SKIN_PURRPAW_ROSE})
    r.unlocked_skins.addIfAbsent(s->skinName(), *s);
  return r;
}

// Owns `sub` (from the catalogue) with `quantity` spare copies.
void own(SaveGame& r, const Unlockable_Item& item, int quantity) {
  // An entry already in the record is kept as it is, so the quantity has to be set through get()
  // afterwards; that makes the call right for new and for held items. A quantity of 0 still leaves
  // a known item, which the picker shows as a greyed "x0" card.
  r.unlocked_items.addIfAbsent(item.itemSubType(), item);
  r.unlocked_items.get(item.itemSubType())->quantity(quantity);
}

// Brings a record into a running level and finds screens, pages and cards by asking the navigator
// anew on each call. Going back to the root builds a new one, so a card pointer taken before a
// transition must not be used after it; look it up again.
struct EquipRig : PlayRig {
  World1_InfiniteLevel* level = nullptr;
  RecordingState heard;

  explicit EquipRig(const SaveGame& r = equipRecord()) : PlayRig(r) {
    // A constructor can't stop a test with ASSERT, so a failed start leaves `level` null. Each
    // test has to assert rig.level before it calls nav() or a helper built on it.
    level = enterRun();
    frames(30);
  }
  engine::StackScreenNavigator* nav() { return level->equip_screen; }
  // Null while a picker or the rename screen is on top, so asserting root() also proves that the
  // flow is back at its first screen.
  Screen_Equip* root() { return dynamic_cast<Screen_Equip*>(nav()->activeScreen()); }
  // Null when the root is not the active screen or has no tab navigator yet, which lets card() be
  // asked at any time.
  Screen_Equip_Page* page() {
    Screen_Equip* r = root();
    return r && r->tabNavigator ? dynamic_cast<Screen_Equip_Page*>(r->tabNavigator->activePage())
                                : nullptr;
  }
  template <class T>
  std::vector<T*> rowOf(engine::ScrollContainer& s) {
    std::vector<T*> out;
    for (const auto& c : s.content().children())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Uses page() unchecked, so the root must be showing; card() tests for that before it comes
  // here.
  std::vector<Panel_EquipCharacter*> characterCards() {
    return rowOf<Panel_EquipCharacter>(page()->scroller());
  }
  // Finds a card by the knight's shown name, title included. After a rename only the new name
  // matches.
  Panel_EquipCharacter* card(const std::string& charName) {
    if (!page()) return nullptr;
    for (auto* c : characterCards())
      if (c->knight()->charName() == charName) return c;
    return nullptr;
  }
  template <class P>
  P* picker() {
    return dynamic_cast<P*>(nav()->activeScreen());
  }
  template <class C>
  std::vector<C*> pickerCards() {
    auto* p = picker<Screen_Equip_Picker>();
    return p ? rowOf<C>(*p->row) : std::vector<C*>{};
  }
  // Past a screen transition.
  void settle() { frames(30); }
  // Opens the equip screens through the kind's in-play button.
  void open(const std::string& type) {
    // The in-play buttons are what gets tapped, so the equip screens must be closed; tests that
    // open twice leave through btn_exit first.
    tap(type == "bunntails" ? level->equipBtn_bunntails->button : level->equipBtn_purrpaws->button);
    frames(2);
  }
  // From the shown root, a hit area of a knight's card, to its picker.
  void pick(const std::string& charName, const char* area) {
    // An ASSERT here ends only this helper and not the calling test, so callers still check the
    // picker they expect. An area name other than "skinBtn" or "swordBtn" means the shield.
    Panel_EquipCharacter* c = card(charName);
    ASSERT_TRUE(c) << charName;
    tap(std::string(area) == "skinBtn"    ? c->skinBtn
        : std::string(area) == "swordBtn" ? c->swordBtn
                                          : c->shieldBtn);
    settle();
  }
  void win(const Unlockable_Item& item) {
    auto d = std::make_shared<GameEvents::ItemAcquired>();
    // The empty owner makes a shared pointer that points at the catalogue's static item without
    // ever deleting it. A plain shared_ptr made from &item would try to free a static object.
    d->itemObject = std::shared_ptr<const Unlockable_Item>(std::shared_ptr<void>(), &item);
    level->dispatchEvent(GameEvents::itemAcquired, engine::EventData::record(d));
  }
  // The sub types won but not yet shown, one list for each pair of kind and weapon sort. It hangs
  // on the properties of "equipScreen", so it can be read whichever screen is active, even before
  // the first opening.
  std::shared_ptr<std::vector<std::string>> list(const std::string& kind, bool sword) {
    return equip_flow::justAdded(nav()->screenProperties("equipScreen").get(), kind, sword);
  }
  template <class C>
  C* cardFor(const std::string& subType) {
    for (auto* c : pickerCards<C>())
      if (c->weapon()->itemSubType() == subType) return c;
    return nullptr;
  }
};

}  // namespace

// Both buttons are tried in one run, so the second row also shows that the first exit gave the
// level back. Sir Beans, Lady Carmela and Sir Cashew are not in equipRecord(); they join on the
// way into the run. Names sort with their title, which puts each Lady before each Sir.
TEST(EquipButtons, EachButtonOpensItsTabOnItsColourWithEveryKnightInNameOrder) {
  EquipRig rig;
  ASSERT_TRUE(rig.level);
  struct Row {
    const char* type;
    const char* tab;
    uint32_t colour;
    std::vector<std::string> names;
  } rows[] = {
      {"bunntails",
       "tab_bunntails",
       Screen_Equip::kBunntailsBackdrop,
       {"Lady Almonds", "Lady Bella", "Sir Beans", "Sir Gubby"}},
      {"purrpaws",
       "tab_purrpaws",
       Screen_Equip::kPurrpawsBackdrop,
       {"Lady Carmela", "Lady Rose", "Sir Cashew", "Sir Quillon"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    rig.open(row.type);
    EXPECT_TRUE(rig.nav()->visible);
    EXPECT_TRUE(rig.level->isPaused);
    ASSERT_TRUE(rig.root() && rig.page());
    EXPECT_EQ(rig.root()->tabNavigator->activeTabId(), row.tab);
    EXPECT_EQ(rig.root()->backdrop->color, engine::Color::fromRgb(row.colour));
    std::vector<std::string> names;
    for (auto* c : rig.characterCards()) names.push_back(c->nameText->text());
    EXPECT_EQ(names, row.names);
    rig.tap(rig.root()->btn_exit);
    EXPECT_FALSE(rig.nav()->visible);
    EXPECT_FALSE(rig.level->isPaused);
    // Every knight of the run, in its row or away, ends in its idle animation.
    for (const auto& [kind, idle] :
         {std::pair{"bunntail", "b_idle_stand"}, {"purrpaw", "p_idle_stand"}})
      for (Knight_Basic* k : equip_flow::knightsOf(*rig.level, kind)) {
        ASSERT_TRUE(k->db_image());
        EXPECT_EQ(k->db_image()->armature().lastAnimationName(), idle);
      }
  }
  // A touch that starts on the button and ends beside it opens nothing.
  const engine::Rect b = rig.level->equipBtn_bunntails->button->getBounds(nullptr);
  // Each phase gets a frame of its own, so the button sees the press before the release. The
  // release is 40 px beyond the right edge at the same height.
  rig.engine.queueTouch(0, engine::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
  rig.frames(1);
  rig.engine.queueTouch(0, engine::TouchPhase::Ended, b.x + b.width + 40, b.y + b.height / 2);
  rig.frames(1);
  EXPECT_FALSE(rig.nav()->visible);
}

TEST(EquipButtons, OnlyTheirOwnKindsWeaponsTagAndListOncePerWin) {
  EquipRig rig;
  ASSERT_TRUE(rig.level);
  HUD_Button_Equip* bunn = rig.level->equipBtn_bunntails;
  HUD_Button_Equip* purr = rig.level->equipBtn_purrpaws;
  // The rows build on each other in one run: tags and lists are never reset between them. The
  // power-up belongs to neither kind and changes nothing, the purrpaw tag from the second row is
  // still up in the third, and the repeated Munny is listed a second time, taking the count from 1
  // to 2.
  struct Win {
    const Unlockable_Item* item;
    bool bunnTag, purrTag;
    size_t bunnSwords, bunnShields, purrSwords, purrShields;
  } wins[] = {
      {&U::ITEM_POWERUP_DRAWBRIDGE20, false, false, 0, 0, 0, 0},
      {&U::ITEM_SHIELD_PURRMAV, false, true, 0, 0, 0, 1},
      {&U::ITEM_SWORD_MUNNY, true, true, 1, 0, 0, 1},
      {&U::ITEM_SWORD_MUNNY, true, true, 2, 0, 0, 1},
  };
  for (const Win& w : wins) {
    SCOPED_TRACE(w.item->itemSubType());
    rig.win(*w.item);
    EXPECT_EQ(bunn->copy_newStuff->visible, w.bunnTag);
    EXPECT_EQ(purr->copy_newStuff->visible, w.purrTag);
    EXPECT_EQ(rig.list("bunntail", true)->size(), w.bunnSwords);
    EXPECT_EQ(rig.list("bunntail", false)->size(), w.bunnShields);
    EXPECT_EQ(rig.list("purrpaw", true)->size(), w.purrSwords);
    EXPECT_EQ(rig.list("purrpaw", false)->size(), w.purrShields);
  }
  EXPECT_EQ(*rig.list("bunntail", true), (std::vector<std::string>{"munny", "munny"}));
  // The purrpaw shield left the bunntail button at rest; a bunntail win bounces it.
  rig.frames(5);
  // Rest is y 0. The check asks only that the button is off it after five frames, so it depends on
  // the bounce lasting longer than that.
  EXPECT_NE(bunn->button->y, 0.f);
}

TEST(EquipPickers, JustAddedComeFirstBadgedOnceAndTheRestByName) {
  SaveGame r = equipRecord();
  own(r, U::ITEM_SWORD_FAUXFURR, 1);
  own(r, U::ITEM_SWORD_BUNNSTARD, 0);
  own(r, U::ITEM_SWORD_MUNNY, 1);
  // These two are there to be filtered out: the Hopper is a shield and the Catana a purrpaw sword,
  // and neither may show in a bunntail's sword picker.
  own(r, U::ITEM_SHIELD_HOPPER, 1);
  own(r, U::ITEM_SWORD_CATANA, 1);
  EquipRig rig(r);
  ASSERT_TRUE(rig.level);
  // By name Munny would come last, after Masabunneh, so a first place can only come from the list
  // of wins. Winning it twice puts it in that list twice, yet one card and one badge must come
  // out.
  rig.win(U::ITEM_SWORD_MUNNY);
  rig.win(U::ITEM_SWORD_MUNNY);
  rig.open("bunntails");
  rig.pick("Lady Almonds", "swordBtn");
  ASSERT_TRUE(rig.picker<Screen_Equip_Sword>());
  // Reads sub types and badges side by side from the picker on top at the time of the call, so the
  // same lambda serves the second knight's picker too.
  auto order = [&] {
    std::vector<std::string> subs;
    std::vector<bool> badges;
    for (auto* c : rig.pickerCards<Panel_EquipWeapon>()) {
      subs.push_back(c->weapon()->itemSubType());
      badges.push_back(c->newBadge != nullptr);
    }
    return std::pair{subs, badges};
  };
  // No shields, no purrpaw swords; Munny first, then by name: Basic, Bunnstard, Fauxfurr,
  // Masabunneh.
  auto [subs, badges] = order();
  EXPECT_EQ(subs, (std::vector<std::string>{"munny", "basicSword_bunntail", "bunnstard", "fauxfurr",
                                            "masabunneh"}));
  EXPECT_EQ(badges, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_TRUE(rig.list("bunntail", true)->empty()) << "both wins left the list at the badge";
  // Done: back on the root, which clears no tag while a list of the kind... is now empty: it does.
  rig.tap(rig.picker<Screen_Equip_Sword>()->btn_done);
  rig.settle();
  ASSERT_TRUE(rig.root());
  // Another knight's picker: the same order by name, no badge any more.
  rig.pick("Sir Gubby", "swordBtn");
  auto [subs2, badges2] = order();
  EXPECT_EQ(subs2, (std::vector<std::string>{"basicSword_bunntail", "bunnstard", "fauxfurr",
                                             "masabunneh", "munny"}));
  EXPECT_EQ(std::count(badges2.begin(), badges2.end(), true), 0);
}

TEST(EquipPickers, ATagStaysUpWhileItsKindStillHasSomethingNew) {
  SaveGame r = equipRecord();
  own(r, U::ITEM_SWORD_MUNNY, 1);
  own(r, U::ITEM_SHIELD_PURRMAV, 1);
  EquipRig rig(r);
  ASSERT_TRUE(rig.level);
  rig.win(U::ITEM_SWORD_MUNNY);
  rig.win(U::ITEM_SHIELD_PURRMAV);
  rig.open("purrpaws");
  // Opening this picker uses up the purrpaw shield list only. The bunntail sword list keeps its
  // entry, so its tag has to outlast both the new root and the exit.
  rig.pick("Lady Rose", "shieldBtn");
  rig.tap(rig.picker<Screen_Equip_Picker>()->btn_done);
  rig.settle();
  ASSERT_TRUE(rig.root());
  // The new root already hid the purrpaw tag; the bunntail sword has not been shown yet.
  EXPECT_FALSE(rig.level->equipBtn_purrpaws->copy_newStuff->visible);
  EXPECT_TRUE(rig.level->equipBtn_bunntails->copy_newStuff->visible);
  rig.tap(rig.root()->btn_exit);
  EXPECT_TRUE(rig.level->equipBtn_bunntails->copy_newStuff->visible);
  EXPECT_FALSE(rig.level->equipBtn_purrpaws->copy_newStuff->visible);
}

TEST(EquipCards, CountsAndHoldersDecideTheStatusAndTheGrey) {
  SaveGame r = equipRecord();
  own(r, U::ITEM_SWORD_MUNNY, 2);
  own(r, U::ITEM_SWORD_BUNNSTARD, 0);
  // Three spares of the sword Sir Gubby already holds: being held must win over the count, so the
  // card reads "EQUIPPED" and is greyed where a count alone would give "x3".
  r.unlocked_items.get("basicSword_bunntail")->quantity(3);
  EquipRig rig(r);
  ASSERT_TRUE(rig.level);
  rig.open("bunntails");
  rig.pick("Sir Gubby", "swordBtn");
  // The cases of a card's state: no spare copy gives a greyed "x0", the knight's own weapon a
  // greyed green "EQUIPPED", and spares of another weapon a live card with their number.
  struct Row {
    const char* sub;
    const char* status;
    engine::Color colour;
    bool greyed;
  } rows[] = {
      {"bunnstard", "x0", engine::Color::fromRgb(0xFFFFFF), true},
      {"basicSword_bunntail", "EQUIPPED", engine::Color::fromRgb(0x00FF00), true},
      {"munny", "x2", engine::Color::fromRgb(0xFFFFFF), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sub);
    Panel_EquipWeapon* c = rig.cardFor<Panel_EquipWeapon>(row.sub);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->quantityText->text(), row.status);
    EXPECT_EQ(c->quantityText->color, row.colour);
    EXPECT_EQ(c->greyed(), row.greyed);
    // Greying has two parts: touchable goes off, which stops the tap, and the dark look comes from
    // the down highlight. The card's own alpha stays at 1.
    EXPECT_EQ(c->touchable, !row.greyed);
    EXPECT_EQ(c->downHighlight->visible, row.greyed);
    EXPECT_FLOAT_EQ(c->alpha, 1);
  }
  // A tap on a greyed card equips nothing.
  rig.tap(rig.cardFor<Panel_EquipWeapon>("bunnstard")->panelBtn);
  EXPECT_EQ(rig.record().unlocked_bunntails.get("gubby")->equippedSword(), "basicSword_bunntail");
  // Equipping returns to the root, so a picker still on top is a second sign that the tap did
  // nothing.
  EXPECT_TRUE(rig.picker<Screen_Equip_Sword>());
}

TEST(EquipCards, TheSwapMovesOneCopyBetweenTheKnightAndTheSparePool) {
  // Only the title is reached here, no run: the swap is called directly and works on the record
  // alone.
  PlayRig rig(equipRecord());
  ASSERT_TRUE(rig.titleReached);
  // For each row the knight holds Munny and takes the one spare Masabunneh. Munny's spares go 0 to
  // 1 or 2 to 3 when the record has it. If only the store lists it, the record gains an entry with
  // 1. If neither does, nothing is given back, but the knight still gets the new sword. The last
  // two cases are logged.
  struct Row {
    const char* name;
    bool owned;       // the record holds the weapon given back
    bool inStore;     // the store's list has it
    int givenBefore;  // its spare copies before
    int givenAfter;   // -1: still not held
    bool logged;
  } rows[] = {
      {"a held weapon goes back", true, true, 0, 1, false},
      {"with spares of its own", true, true, 2, 3, false},
      {"a damaged record gets the store's entry", false, true, 0, 1, true},
      {"neither owned nor sold", false, false, 0, -1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SaveGame& r = rig.record();
    // The record is shared by all rows, so both lists are emptied first; otherwise the Munny of an
    // earlier row would hide the damaged cases.
    r.unlocked_items.clear();
    r.unlockable_items.clear();
    if (row.inStore) r.unlockable_items.addIfAbsent("munny", U::ITEM_SWORD_MUNNY);
    if (row.owned) own(r, U::ITEM_SWORD_MUNNY, row.givenBefore);
    own(r, U::ITEM_SWORD_MASABUNNEH, 1);
    // A local copy, so neither the catalogue's knight nor the record's is changed by the swap, and
    // each row starts from the same state.
    Unlockable_Character knight = U::BUNNTAIL_ALMONDS;
    knight.equippedSword("munny");
    const size_t saves = rig.backend.saves().size();
    // Started after the set-up, so the check for "munny" speaks of the swap's own lines.
    engine::LogCapture log;
    // The last argument picks the slot: true for the sword, false for the shield. The result is
    // the entry of the weapon given back, or null when there is none to give it to.
    auto back = equip_flow::swapWeapon(r, knight, *r.unlocked_items.get("masabunneh"), true);
    EXPECT_EQ(knight.equippedSword(), "masabunneh");
    EXPECT_EQ(knight.equippedShield(), "basicShield_bunntail") << "the other slot stays";
    EXPECT_EQ(r.unlocked_items.get("masabunneh")->quantity(), 0);
    if (row.givenAfter < 0) {
      EXPECT_FALSE(back);
      EXPECT_FALSE(r.unlocked_items.has("munny"));
    } else {
      ASSERT_TRUE(back);
      // Compares pointers: the caller must get the record's own entry and not a copy, or later
      // changes to it would not reach the record.
      EXPECT_EQ(back, r.unlocked_items.get("munny"));
      EXPECT_EQ(back->quantity(), row.givenAfter);
      EXPECT_EQ(back->itemName(), "Munny Sword");
    }
    EXPECT_EQ(log.contains("\"munny\""), row.logged);
    // One save for each swap, also when the old weapon could not be given back.
    EXPECT_EQ(rig.backend.saves().size(), saves + 1);
    // The entry taken over from the store must be a copy. Were it shared, the 1 given back to the
    // record would show in the store's list as well.
    if (row.inStore)
      EXPECT_EQ(r.unlockable_items.get("munny")->quantity(), 0) << "the store's copy";
  }
}

// Follows one knight through three swaps in a live level. A weapon's effect is either a handler
// for jeebjeebAttacked on the level or a flag on the knight, and each swap has to remove the old
// form and set the new one, whichever the two are.
TEST(EquipCards, InPlayTheGivenBackHandlerGoesAndTheKnightRebindsOnItsEvent) {
  SaveGame r = equipRecord();
  own(r, U::ITEM_SWORD_MUNNY, 1);
  own(r, U::ITEM_SWORD_FAUXFURR, 1);
  EquipRig rig(r);
  ASSERT_TRUE(rig.level);
  Row_Bunntails* row = rig.level->bunntailsRow();
  Knight_Basic* almonds = nullptr;
  for (Bunntail_Basic* b : row->bunntails_array_ALL)
    if (b->bunntail_type()->charSubType() == "almonds") almonds = b;
  ASSERT_TRUE(almonds);
  rig.level->addEventListener("newWeaponEquipped_almonds", &rig.heard, &RecordingState::record);
  // Asks for this knight and this very method as listener, so another knight holding the same
  // weapon cannot make the answer true.
  auto has = [&](auto handler) {
    return rig.level->hasEventListener(GameEvents::jeebjeebAttacked, almonds, handler);
  };
  // Exactly one column is true in each row, so an effect left over from the previous weapon fails
  // the row as surely as a missing new one.
  struct Step {
    const char* to;
    bool normal, gold, items, critical;
  } steps[] = {
      // From the basic sword (a handler) to Munny (a handler), to Masabunneh (a flag), to
      // Fauxfurr: a flag weapon given back takes no handler away.
      {"munny", false, true, false, false},
      {"masabunneh", false, false, false, true},
      {"fauxfurr", false, false, true, false},
  };
  // The starting state has to hold first; without it the first row could not show that the basic
  // attack was taken away.
  ASSERT_TRUE(has(&Knight_Basic::normalAttack));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.to);
    const size_t before = rig.heard.events.size();
    rig.open("bunntails");
    rig.pick("Lady Almonds", "swordBtn");
    Panel_EquipWeapon* c = rig.cardFor<Panel_EquipWeapon>(s.to);
    ASSERT_TRUE(c);
    rig.tap(c->panelBtn);
    // Checked straight after the tap with no further frames: the event, the handlers and the
    // sword's texture are all in place by then. One more event means one announcement for each
    // swap.
    EXPECT_EQ(rig.heard.events.size(), before + 1);
    EXPECT_EQ(has(&Knight_Basic::normalAttack), s.normal);
    EXPECT_EQ(has(&Knight_Basic::getGoldFromJeebHit), s.gold);
    EXPECT_EQ(has(&Knight_Basic::makeItemAppear), s.items);
    EXPECT_EQ(almonds->isCriticalHitter, s.critical);
    EXPECT_EQ(almonds->slotTexture("sword"), std::string("elements_sword_") + s.to);
    rig.settle();
    ASSERT_TRUE(rig.root());
    rig.tap(rig.root()->btn_exit);
  }
  // Each weapon started with one spare except the basic sword, which had none. Munny and
  // Masabunneh went 1, 0 and back to 1; Fauxfurr is still held and stays at 0.
  EXPECT_EQ(rig.record().unlocked_items.get("basicSword_bunntail")->quantity(), 1);
  EXPECT_EQ(rig.record().unlocked_items.get("munny")->quantity(), 1);
  EXPECT_EQ(rig.record().unlocked_items.get("masabunneh")->quantity(), 1);
  EXPECT_EQ(rig.record().unlocked_items.get("fauxfurr")->quantity(), 0);
}

TEST(EquipCards, ASecondTapPushesOrEquipsNothingMore) {
  EquipRig rig;
  ASSERT_TRUE(rig.level);
  rig.open("bunntails");
  Panel_EquipCharacter* c = rig.card("Lady Almonds");
  ASSERT_TRUE(c);
  rig.tap(c->swordBtn);
  // This second tap comes while the sword picker is still sliding in. The stack must end at 2, the
  // root and one picker; a second push would make it 3 with the shield picker on top.
  rig.tap(c->shieldBtn);
  rig.settle();
  EXPECT_EQ(rig.nav()->activeScreenId(), "equipSword");
  EXPECT_EQ(rig.nav()->stackSize(), 2u);
  Panel_EquipWeapon* sword = rig.cardFor<Panel_EquipWeapon>("masabunneh");
  ASSERT_TRUE(sword);
  rig.tap(sword->panelBtn);
  // The first tap already equips and starts the way back, but the old picker lives on during the
  // transition, so its card can be hit again. A second swap would show in the counts, which must
  // read 0 for Masabunneh and 1 for the basic sword.
  rig.tap(sword->panelBtn);
  EXPECT_EQ(rig.record().unlocked_items.get("masabunneh")->quantity(), 0);
  EXPECT_EQ(rig.record().unlocked_items.get("basicSword_bunntail")->quantity(), 1);
  // Back on the root, the card of the knight whose picker was opened blinks; no other does.
  rig.frames(4);
  EXPECT_EQ(rig.nav()->activeScreenId(), "equipScreen");
  ASSERT_TRUE(rig.page() && rig.card("Lady Almonds") && rig.card("Sir Gubby"));
  // Only a few frames have passed, so the blink is caught while it runs; after settle() the same
  // alpha must be back at 0.
  EXPECT_GT(rig.card("Lady Almonds")->swordBtn->alpha, 0.f);
  EXPECT_FLOAT_EQ(rig.card("Sir Gubby")->swordBtn->alpha, 0.f);
  rig.settle();
  EXPECT_FLOAT_EQ(rig.card("Lady Almonds")->swordBtn->alpha, 0.f);
  // A tab tap clears the selection: the page built next blinks no card.
  rig.tap(rig.root()->tabBar->tab("tab_purrpaws"));
  EXPECT_FALSE(equip_flow::selected(rig.nav()->screenProperties("equipScreen").get()));
}

// Skins have no spare copies, so the cards not worn read "N/A" and stay live; only the worn one is
// greyed. One tap has to change the record, the icon, the live knight's texture and the save
// together.
TEST(EquipSkins, TheWornSkinIsGreyedOthersDressTheKnightAtOnce) {
  EquipRig rig;
  ASSERT_TRUE(rig.level);
  rig.open("bunntails");
  rig.pick("Lady Almonds", "skinBtn");
  ASSERT_TRUE(rig.picker<Screen_Equip_Skin>());
  std::vector<std::string> names, status;
  for (auto* c : rig.pickerCards<Panel_EquipSkin>()) {
    names.push_back(c->skin()->skinName());
    status.push_back(c->quantityText->text());
    EXPECT_EQ(c->greyed(), c->skin()->skinName() == "almonds");
  }
  // Only bunntail skins (the run's start owns "beans" too), by name.
  EXPECT_EQ(names, (std::vector<std::string>{"almonds", "beans", "bella", "gubby", "poofs"}));
  EXPECT_EQ(status, (std::vector<std::string>{"EQUIPPED", "N/A", "N/A", "N/A", "N/A"}));
  // The second card by name. The index relies on the order checked just above.
  Panel_EquipSkin* beans = rig.pickerCards<Panel_EquipSkin>()[1];
  const size_t saves = rig.backend.saves().size();
  rig.tap(beans->panelBtn);
  auto almonds = rig.record().unlocked_bunntails.get("almonds");
  EXPECT_EQ(almonds->equippedSkin()->skinName(), "beans");
  EXPECT_EQ(almonds->iconName(), "elements_icon_bunntail_beans");
  // The record's knight has a new icon, and the catalogue's must keep its own, because the other
  // records are filled from it.
  EXPECT_EQ(U::BUNNTAIL_ALMONDS.iconName(), "elements_icon_bunntail_almonds") << "the catalogue's";
  EXPECT_EQ(rig.backend.saves().size(), saves + 1);
  Knight_Basic* knight = equip_flow::knightOf(*rig.level, "bunntail", "almonds");
  ASSERT_TRUE(knight);
  EXPECT_EQ(knight->slotTexture("body"), "elements_bunntail_beans_body");
  rig.settle();
  ASSERT_TRUE(rig.card("Lady Almonds"));
  // Dressing one knight must not reach another of the same kind.
  EXPECT_EQ(rig.record().unlocked_bunntails.get("gubby")->equippedSkin()->skinName(), "gubby");
}

TEST(EquipRename, TheRenameButtonNeedsFiveHundredGold) {
  // The two sides of the limit: 499 gold keeps the button shut, 500 opens it. Each amount gets its
  // own run.
  for (int gold : {499, 500}) {
    SCOPED_TRACE(gold);
    EquipRig rig(equipRecord(gold));
    ASSERT_TRUE(rig.level);
    rig.open("bunntails");
    rig.pick("Sir Gubby", "skinBtn");
    auto* skin = rig.picker<Screen_Equip_Skin>();
    ASSERT_TRUE(skin && skin->btn_changeName);
    EXPECT_EQ(skin->knightName->text(), "Sir Gubby");
    const bool open = gold >= 500;
    EXPECT_EQ(skin->btn_changeName->touchable, open);
    // Tapped in both cases on purpose: at 499 gold the tap has to leave the skin picker where it
    // is.
    rig.tap(skin->btn_changeName);
    rig.settle();
    EXPECT_EQ(rig.nav()->activeScreenId(), open ? "changeName" : "equipSkin");
  }
}

TEST(EquipRename, TheInputTakesSixteenLettersAndDigitsWhateverWayTheyCome) {
  EquipRig rig;
  ASSERT_TRUE(rig.level);
  rig.open("bunntails");
  rig.pick("Lady Almonds", "skinBtn");
  rig.tap(rig.picker<Screen_Equip_Skin>()->btn_changeName);
  rig.settle();
  auto* screen = rig.picker<Screen_Equip_ChangeName>();
  ASSERT_TRUE(screen);
  // The rows below send text through the engine and not to the field itself, so the field must
  // hold the focus or each row would fail for the wrong reason.
  ASSERT_TRUE(screen->nameInput->hasFocus());
  // What is not an ASCII letter or digit is dropped, and a two-byte "é" goes as a whole. What is
  // left is cut at 16: the 20 characters of "ABCDEFGHIJ0123456789" end at "5". A full field takes
  // no "q", and a backspace removes the last letter.
  struct Row {
    const char* before;
    const char* incoming;
    const char* after;
  } rows[] = {
      {"", "Pip", "Pip"},
      {"", "Sir Pip", "SirPip"},
      {"", "a-b", "ab"},
      {"", "\xC3\xA9t\xC3\xA9", "t"},  // "été"
      {"", "Jo hn-9\xC3\xA9!xY_", "John9xY"},
      {"abcdefghijklmnop", "q", "abcdefghijklmnop"},
      {"", "ABCDEFGHIJ0123456789", "ABCDEFGHIJ012345"},
      {"Pip", "\b", "Pi"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.incoming);
    screen->nameInput->setText(row.before);
    rig.engine.queueTextInput(row.incoming);
    rig.frames(1);
    EXPECT_EQ(screen->nameInput->text(), row.after);
    // The like button follows the filtered text and not what was typed, so input that leaves
    // nothing would keep it off.
    EXPECT_EQ(screen->btn_like->touchable, std::string(row.after) != "");
  }
  // Text set by code must switch the button too, not only typed text.
  screen->nameInput->setText("");
  EXPECT_FALSE(screen->btn_like->touchable);
  EXPECT_FLOAT_EQ(screen->btn_like->alpha, 0.5f);
}

TEST(EquipRename, TheTitleStaysAndTheNameCostsFiveHundredGold) {
  struct Row {
    const char* knight;
    const char* charSubType;
    const char* renamed;
  } rows[] = {{"Lady Almonds", "almonds", "Lady Pip"}, {"Sir Gubby", "gubby", "Sir Pip"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.knight);
    EquipRig rig(equipRecord(700));
    ASSERT_TRUE(rig.level);
    // Walks the whole way from play to the rename screen, so the equip screens have to be closed
    // before it is called again.
    auto toRename = [&] {
      rig.open("bunntails");
      rig.pick(row.knight, "skinBtn");
      rig.tap(rig.picker<Screen_Equip_Skin>()->btn_changeName);
      rig.settle();
      return rig.picker<Screen_Equip_ChangeName>();
    };
    // Eww leaves the name and the gold as they were.
    Screen_Equip_ChangeName* screen = toRename();
    ASSERT_TRUE(screen);
    rig.engine.queueTextInput("Pip");
    rig.frames(1);
    rig.tap(screen->btn_eww);
    rig.settle();
    EXPECT_EQ(rig.nav()->activeScreenId(), "equipSkin");
    EXPECT_EQ(rig.record().goldEarned, 700);
    EXPECT_EQ(rig.record().unlocked_bunntails.get(row.charSubType)->charName(), row.knight);
    rig.tap(rig.picker<Screen_Equip_Picker>()->btn_done);
    rig.settle();
    rig.tap(rig.root()->btn_exit);

    // Like, no (the text kept), like again, change.
    screen = toRename();
    ASSERT_TRUE(screen);
    rig.engine.queueTextInput("Pip");
    rig.frames(1);
    rig.tap(screen->btn_like);
    EXPECT_TRUE(screen->confirming());
    // The title is the knight's own: only the part after "Lady" or "Sir" is replaced by the typed
    // name.
    EXPECT_EQ(screen->newNameText->text(), row.renamed);
    EXPECT_FALSE(screen->nameInput->visible);
    rig.tap(screen->btn_no);
    EXPECT_FALSE(screen->confirming());
    EXPECT_EQ(screen->nameInput->text(), "Pip");
    EXPECT_TRUE(screen->btn_like->touchable && screen->btn_eww->touchable);
    rig.tap(screen->btn_like);
    EXPECT_EQ(screen->newNameText->text(), row.renamed);
    // Counted just before the change, so that the one save expected below is that of the rename
    // and not of the steps leading to it.
    const size_t saves = rig.backend.saves().size();
    rig.tap(screen->btn_change);
    // 700 less the price of 500. The 200 left are under the limit, so the rename button of the
    // skin picker behind must come back shut.
    EXPECT_EQ(rig.record().goldEarned, 200);
    EXPECT_EQ(rig.record().unlocked_bunntails.get(row.charSubType)->charName(), row.renamed);
    EXPECT_EQ(rig.backend.saves().size(), saves + 1);
    // The record's entry changed, never the catalogue's knight.
    for (const Unlockable_Character* k : {&U::BUNNTAIL_ALMONDS, &U::BUNNTAIL_GUBBY})
      EXPECT_NE(k->charName(), row.renamed);
    rig.settle();
    auto* skin = rig.picker<Screen_Equip_Skin>();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->knightName->text(), row.renamed);
    EXPECT_FALSE(skin->btn_changeName->touchable) << "200 gold left";
  }
}

TEST(EquipFromTheStore, TheRootStartsOnPurrpawsAndItsExitRestoresTheStoresTabAndOffset) {
  PlayRig rig(equipRecord(5000));
  ASSERT_TRUE(rig.titleReached);
  rig.app->changeState(std::make_unique<StoreState>());
  // Null while an equip screen is on top or the state is not there yet. It is asked again after
  // the round trip, because the store screen met then need not be the one that was left.
  auto store = [&]() -> Screen_Store* {
    auto* s = rig.current<StoreState>();
    return s && s->navigator() ? dynamic_cast<Screen_Store*>(s->navigator()->activeScreen())
                               : nullptr;
  };
  ASSERT_TRUE(rig.runUntil([&] { return store() && store()->tabNavigator->activePage(); }, 200));
  rig.frames(2);
  RecordingState heard;
  // Listens on the store state for the event that a swap in play sends on the level; the test
  // wants this list still empty at the end.
  rig.current<StoreState>()->addEventListener("newWeaponEquipped_almonds", &heard,
                                              &RecordingState::record);
  rig.tap(store()->tabBar->tab("tab_arsenal"));
  rig.frames(1);
  auto* storePage = dynamic_cast<Screen_Store_Page*>(store()->tabNavigator->activePage());
  ASSERT_TRUE(storePage);
  // An offset that could not come about by itself: the equip root must not take it over and starts
  // at 0, while the store has to show 300 again on return.
  storePage->setTab_scrollPosition(300);
  rig.tap(store()->btn_equip);
  rig.frames(30);
  engine::StackScreenNavigator* nav = rig.current<StoreState>()->navigator();
  auto* root = dynamic_cast<Screen_Equip*>(nav->activeScreen());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->tabNavigator->activeTabId(), "tab_purrpaws");
  EXPECT_FLOAT_EQ(root->pageScrollPosition(), 0);
  EXPECT_FALSE(equip_flow::selected(nav->screenProperties("equipScreen").get()));

  // A swap outside play changes the record only.
  root->tabNavigator->showTab("tab_bunntails");
  auto* page = dynamic_cast<Screen_Equip_Page*>(root->tabNavigator->activePage());
  ASSERT_TRUE(page);
  Panel_EquipCharacter* almonds = nullptr;
  // The row is searched by hand here because EquipRig's helpers go through the level's navigator,
  // and this flow runs in the store's.
  for (const auto& c : page->scroller().content().children())
    if (auto* card = dynamic_cast<Panel_EquipCharacter*>(c.get()))
      if (card->knight()->charSubType() == "almonds") almonds = card;
  ASSERT_TRUE(almonds);
  rig.tap(almonds->swordBtn);
  rig.frames(30);
  Panel_EquipWeapon* masabunneh = nullptr;
  if (auto* picker = dynamic_cast<Screen_Equip_Picker*>(nav->activeScreen())) {
    EXPECT_FALSE(picker->btn_store->visible);
    for (const auto& c : picker->row->content().children())
      if (auto* w = dynamic_cast<Panel_EquipWeapon*>(c.get()))
        if (w->weapon()->itemSubType() == "masabunneh") masabunneh = w;
  }
  ASSERT_TRUE(masabunneh);
  rig.tap(masabunneh->panelBtn);
  rig.frames(30);
  EXPECT_EQ(rig.record().unlocked_bunntails.get("almonds")->equippedSword(), "masabunneh");
  EXPECT_TRUE(heard.events.empty()) << "no event outside play";

  root = dynamic_cast<Screen_Equip*>(nav->activeScreen());
  ASSERT_TRUE(root);
  rig.tap(root->btn_exit);
  rig.frames(30);
  ASSERT_TRUE(store());
  EXPECT_EQ(store()->tabNavigator->activeTabId(), "tab_arsenal");
  storePage = dynamic_cast<Screen_Store_Page*>(store()->tabNavigator->activePage());
  ASSERT_TRUE(storePage);
  EXPECT_FLOAT_EQ(storePage->tab_scrollPosition(), 300);
}

TEST(EquipCards, ADragThatEndsOnACardOpensAndEquipsNothingAndTheNextTapCounts) {
  SaveGame r = equipRecord();
  // With the basic sword and Masabunneh this makes five swords, to give the picker's row something
  // to scroll.
  for (const Unlockable_Item* i :
       {&U::ITEM_SWORD_MUNNY, &U::ITEM_SWORD_FAUXFURR, &U::ITEM_SWORD_BUNNSTARD})
    own(r, *i, 1);
  EquipRig rig(r);
  ASSERT_TRUE(rig.level);
  // Begun on `target`, four moves of dx / 4, released where the finger is.
  auto drag = [&](const engine::DisplayObject* target, float dx) {
    const engine::Rect b = target->getBounds(nullptr);
    const float x = b.x + b.width / 2, y = b.y + b.height / 2;
    rig.engine.queueTouch(0, engine::TouchPhase::Began, x, y);
    rig.frames(1);
    for (int i = 1; i <= 4; ++i) {
      rig.engine.queueTouch(0, engine::TouchPhase::Moved, x + dx * float(i) / 4, y);
      rig.frames(1);
    }
    rig.engine.queueTouch(0, engine::TouchPhase::Ended, x + dx, y);
    rig.frames(1);
  };
  rig.open("bunntails");
  Panel_EquipCharacter* bella = rig.card("Lady Bella");
  ASSERT_TRUE(bella);
  drag(bella->swordBtn, -40);
  EXPECT_GT(rig.page()->tab_scrollPosition(), 0.f) << "the page was dragged";
  EXPECT_EQ(rig.nav()->activeScreenId(), "equipScreen");
  EXPECT_FALSE(bella->swordHighlight->visible);
  // The flag that tells a drag from a tap must be down again once the finger is up, or the next
  // real tap would be lost.
  EXPECT_FALSE(rig.root()->scrollScreenMoved);
  rig.settle();
  rig.tap(bella->swordBtn);
  rig.settle();
  ASSERT_EQ(rig.nav()->activeScreenId(), "equipSword");

  // The same in the picker's row: the drag equips nothing, the tap after it does.
  Panel_EquipWeapon* bunnstard = rig.cardFor<Panel_EquipWeapon>("bunnstard");
  ASSERT_TRUE(bunnstard);
  drag(bunnstard->panelBtn, -40);
  EXPECT_GT(rig.picker<Screen_Equip_Sword>()->row->scrollPosition(), 0.f) << "the row was dragged";
  EXPECT_FALSE(bunnstard->downHighlight->visible);
  EXPECT_FALSE(rig.picker<Screen_Equip_Sword>()->scrollScreenMoved);
  EXPECT_EQ(rig.record().unlocked_bunntails.get("bella")->equippedSword(), "basicSword_bunntail");
  rig.settle();
  rig.tap(bunnstard->panelBtn);
  EXPECT_EQ(rig.record().unlocked_bunntails.get("bella")->equippedSword(), "bunnstard");
}

// The equip screens over a run draw in at most 40 batches on every frame: opening the root and
// pushing each picker over it and back (both on screen while one slides over the other). Their
// rows of cards draw as rows: each card's texture changes would otherwise break the batch again
// card after card.
TEST(EquipScreens, EveryFrameDrawsInAtMostFortyBatches) {
  EquipRig rig;
  ASSERT_TRUE(rig.level);
  // A second renderer that draws the same stage only to count its batches, with the rig's viewport
  // so the picture is the same. Vertices are not kept, as only the batches are read.
  engine::NullRenderer rec;
  rec.setKeepVertices(false);
  int most = 0;
  std::string worst;
  auto look = [&](const char* when) {
    rec.setViewport(rig.renderer.viewport());
    rig.engine.drawStage(rec);
    // Only a new peak goes on, so `worst` describes the first frame that reached the highest
    // count: the step's name, then each batch as texture name and quads, with "-" for no texture.
    // It is built anew for each peak.
    if (int(rec.batches().size()) <= most) return;
    most = int(rec.batches().size());
    worst = when;
    for (const auto& b : rec.batches())
      worst +=
          " " + (b.texture ? b.texture->name() : std::string("-")) + "x" + std::to_string(b.quads);
  };
  rig.tap(rig.level->equipBtn_bunntails->button);
  // The comma makes look() run after every single frame, so a peak in the middle of a slide is not
  // missed. The 40 frames go past the 30 that settle() allows for a transition.
  for (int f = 0; f < 40; ++f) rig.frames(1), look("opening:");
  for (const char* area : {"skinBtn", "swordBtn", "shieldBtn"}) {
    // Looked up again in each round, because coming back from a picker builds a new root with new
    // cards.
    Panel_EquipCharacter* c = rig.card("Lady Almonds");
    ASSERT_TRUE(c) << area;
    rig.tap(std::string(area) == "skinBtn"    ? c->skinBtn
            : std::string(area) == "swordBtn" ? c->swordBtn
                                              : c->shieldBtn);
    for (int f = 0; f < 40; ++f) rig.frames(1), look(area);
    ASSERT_TRUE(rig.picker<Screen_Equip_Picker>()) << area;
    rig.tap(rig.picker<Screen_Equip_Picker>()->btn_done);
    for (int f = 0; f < 40; ++f) rig.frames(1), look("back:");
  }
  EXPECT_LE(most, 40) << worst;
}
