#pragma once
// Unlockable_Skin: a knight skin of the catalogue. Immutable: every field is given at
// construction and read through an accessor named as the field. The skin's key in the saved
// record's maps is `skinName`, unique across both knight kinds.
#include <cstdint>
#include <string>

class Unlockable_Skin {
 public:
  Unlockable_Skin(std::string charType, std::string skinName, int32_t cost, std::string unlockCopy)
      : charType_(std::move(charType)),
        skinName_(std::move(skinName)),
        cost_(cost),
        unlockCopy_(std::move(unlockCopy)) {}

  // "bunntail" or "purrpaw": the kind of knight that can wear it.
  const std::string& charType() const { return charType_; }
  // The skin's key, a knight's name word; the knights build their part textures from it.
  const std::string& skinName() const { return skinName_; }
  // Price in gold in the store.
  int32_t cost() const { return cost_; }
  // The store's status line while the skin is not owned ("lvl 5 unlockable", "buy").
  const std::string& unlockCopy() const { return unlockCopy_; }

  bool operator==(const Unlockable_Skin&) const = default;

 private:
  std::string charType_;
  std::string skinName_;
  int32_t cost_;
  std::string unlockCopy_;
};
