#pragma once
// Panel_StoreSkins: a skin card of the store: "<skinName> skin", the skin's icon, its cost, and
// "already unlocked" (green) once `unlocked_skins` holds it, else the skin's unlock text.
#include "game/sprites/Panel_StoreCard.h"

class Panel_StoreSkins : public Panel_StoreCard {
 public:
  explicit Panel_StoreSkins(std::shared_ptr<Unlockable_Skin> skin);
  const char* typeName() const override { return "Panel_StoreSkins"; }

 protected:
  void addContent() override;
  bool owned() const override;
  std::string statusText() const override;
  uint32_t statusColor() const override;
};
