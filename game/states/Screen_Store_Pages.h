#pragma once
// The store's three tab pages, one family: horizontally scrolling rows of store cards built
// from the record's store lists when the page first joins the stage.
//   Screen_Store_Skins   ("tab_skins")   `unlockable_skins`: bunntail skins, then purrpaw skins
//   Screen_Store_Arsenal ("tab_arsenal") `unlockable_items`: bunntail swords, bunntail shields,
//                                        purrpaw swords, purrpaw shields
//   Screen_Store_Items   ("tab_items")   `unlockable_items`: the power-ups
// Each group is sorted by name (skin name, item name) ignoring case; entries of no group are
// not shown. A page is made each time its tab shows, so it shows the record as it is then.
//
// A scroll start closes the store root's confirmation (every card re-checks) and marks the
// root's `scrollScreenMoved` at the next moving touch, so the tap that ends the drag is not
// taken for a card tap; the scroll's completion clears it. `tab_scrollPosition` (a property) is
// the horizontal offset; a value set before the build is applied once the cards are in.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "game/elements/Unlockable_Item.h"
#include "game/elements/Unlockable_Skin.h"
#include "game/states/Screen_TabPage.h"

class Screen_Store;
class SaveGame;

class Screen_Store_Page : public Screen_TabPage {
 public:
  Screen_Store_Page();
  ~Screen_Store_Page() override;

  void initialize() override;
  const char* typeName() const override { return "Screen_Store_Page"; }

 protected:
  // Adds the page's cards from the record, group by group.
  virtual void addRecordCards(const SaveGame& record) = 0;

 private:
  void addCards() override;
  void onDragStart() override;
  void setRootMoved(bool moved) override;
  Screen_Store* root_ = nullptr;
};

class Screen_Store_Skins : public Screen_Store_Page {
 public:
  // The skins shown, in order.
  static std::vector<std::shared_ptr<Unlockable_Skin>> entries(const SaveGame& record);
  const char* typeName() const override { return "Screen_Store_Skins"; }

 protected:
  void addRecordCards(const SaveGame& record) override;
};

class Screen_Store_Arsenal : public Screen_Store_Page {
 public:
  static std::vector<std::shared_ptr<Unlockable_Item>> entries(const SaveGame& record);
  const char* typeName() const override { return "Screen_Store_Arsenal"; }

 protected:
  void addRecordCards(const SaveGame& record) override;
};

class Screen_Store_Items : public Screen_Store_Page {
 public:
  static std::vector<std::shared_ptr<Unlockable_Item>> entries(const SaveGame& record);
  const char* typeName() const override { return "Screen_Store_Items"; }

 protected:
  void addRecordCards(const SaveGame& record) override;
};
