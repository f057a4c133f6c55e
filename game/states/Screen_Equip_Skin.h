#pragma once
// Screen_Equip_Skin: the skin picker "equipSkin" of the equip flow: the owned skins of the
// selected knight's kind by name (no just-added group), the knight's name, and "btn_changeName",
// which opens the rename screen (pushing "changeName" with {scrollScreenPosition}, sliding up)
// and is enabled only when the record holds 500 gold or more as the picker is built (else at
// 30 % and untouchable). In play it can push "store"; it is popped by "complete".
#include "engine/display/TextField.h"
#include "game/elements/Unlockable_Skin.h"
#include "game/states/Screen_Equip_Picker.h"

class Screen_Equip_Skin : public Screen_Equip_Picker {
 public:
  static constexpr int32_t kRenamePrice = 500;

  Screen_Equip_Skin() { name = "equipSkin"; }
  // The skins listed for the kind `charType`, in order.
  static std::vector<std::shared_ptr<Unlockable_Skin>> entries(const SaveGame& record,
                                                               const std::string& charType);

  engine::TextField* knightName = nullptr;
  engine::Button* btn_changeName = nullptr;
  const char* typeName() const override { return "Screen_Equip_Skin"; }

 protected:
  std::string titleTexture() const override { return "elements_equip_copy_selectSkin"; }
  bool hasSign() const override { return false; }
  float doneCentreInPlay() const override;
  void addCards() override;
  void afterRow() override;
  bool pressed(engine::Button* b) override;
};
