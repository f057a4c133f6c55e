#pragma once
// Panel_EquipSkin: a skin card of the skin picker, made with one owned skin record: its icon,
// "<skin> skin" and "EQUIPPED" (green; greyed) when the selected knight wears it, else "N/A".
// A tap dresses the knight: its record entry's `equippedSkin` becomes the skin and its
// `iconName` the skin's icon, a save is queued and, in play, the knight in its row is re-dressed
// at once. No event is sent: a skin carries no effect. Several knights may wear one skin.
#include "game/elements/Unlockable_Skin.h"
#include "game/sprites/Panel_EquipCard.h"

class Panel_EquipSkin : public Panel_EquipCard {
 public:
  explicit Panel_EquipSkin(std::shared_ptr<Unlockable_Skin> skin);
  const std::shared_ptr<Unlockable_Skin>& skin() const { return skin_; }
  const char* typeName() const override { return "Panel_EquipSkin"; }

 protected:
  void addFace() override;
  bool isGreyed() const override;
  void equip() override;

 private:
  bool worn() const;
  std::shared_ptr<Unlockable_Skin> skin_;
};
