#pragma once
// Panel_StoreItems: a power-up card of the store (brown square): name, picture, description,
// cost, and "already unlocked" (green) once `unlocked_items` holds it, else "unlockable".
#include "game/sprites/Panel_StoreCard.h"

class Panel_StoreItems : public Panel_StoreCard {
 public:
  explicit Panel_StoreItems(std::shared_ptr<Unlockable_Item> item);
  const char* typeName() const override { return "Panel_StoreItems"; }

 protected:
  void addContent() override;
  bool owned() const override;
  std::string statusText() const override;
  uint32_t statusColor() const override;
  uint32_t squareColor() const override { return 0x6B4226; }
};
