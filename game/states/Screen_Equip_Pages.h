#pragma once
// The equip root's two tab pages, one family: a horizontal row of character cards, one for
// every knight of the kind in the record (`unlocked_bunntails` for Screen_Equip_Bunntails on
// "tab_bunntails", `unlocked_purrpaws` for Screen_Equip_Purrpaws on "tab_purrpaws"), sorted by
// the whole name (title included) ignoring case, built when the page first joins the stage.
//
// A drag of the page marks the root's `scrollScreenMoved` at the next moving touch, so the tap
// that ends it opens no picker; the scroll's completion clears it. `tab_scrollPosition` (a
// property) is the horizontal offset; a value set before the build is applied once the cards
// are in.
#include <memory>
#include <vector>

#include "game/core/RecordMap.h"
#include "game/elements/Unlockable_Character.h"
#include "game/states/Screen_TabPage.h"

class Screen_Equip;
class SaveGame;

class Screen_Equip_Page : public Screen_TabPage {
 public:
  static constexpr float kHeight = 525;

  Screen_Equip_Page();
  ~Screen_Equip_Page() override;

  // The knights of `map` in the page's order.
  static std::vector<std::shared_ptr<Unlockable_Character>> ordered(
      const RecordMap<Unlockable_Character>& map);

  void initialize() override;
  const char* typeName() const override { return "Screen_Equip_Page"; }

 protected:
  virtual const RecordMap<Unlockable_Character>* knights(const SaveGame& record) const = 0;

 private:
  void addCards() override;
  void setRootMoved(bool moved) override;
  Screen_Equip* root_ = nullptr;
  engine::LifeWatch rootWatch_;
};

class Screen_Equip_Bunntails : public Screen_Equip_Page {
 public:
  Screen_Equip_Bunntails() { name = "Screen_Equip_Bunntails"; }
  const char* typeName() const override { return "Screen_Equip_Bunntails"; }

 protected:
  const RecordMap<Unlockable_Character>* knights(const SaveGame& record) const override;
};

class Screen_Equip_Purrpaws : public Screen_Equip_Page {
 public:
  Screen_Equip_Purrpaws() { name = "Screen_Equip_Purrpaws"; }
  const char* typeName() const override { return "Screen_Equip_Purrpaws"; }

 protected:
  const RecordMap<Unlockable_Character>* knights(const SaveGame& record) const override;
};
