#pragma once
// Panel_StoreArsenals: a sword or shield card of the store: the wielder band, the name, icon,
// description, cost, and "x" + the spare copies owned ("x0" when `unlocked_items` has none).
// Weapons are never "owned" for the store: they can be bought again and again.
#include "game/sprites/Panel_StoreCard.h"

class Panel_StoreArsenals : public Panel_StoreCard {
 public:
  explicit Panel_StoreArsenals(std::shared_ptr<Unlockable_Item> item);
  const char* typeName() const override { return "Panel_StoreArsenals"; }

 protected:
  void addContent() override;
  bool owned() const override { return false; }
  std::string statusText() const override;
};
