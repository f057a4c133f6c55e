#pragma once
// Unlockable_Item: a sword, shield, power-up, handicap, bonus level or game element of the
// catalogue. Every field is given at construction, in the order below, and read through an
// accessor named as the field; `quantity` alone can be written (quantity(v)), which replaces
// the value and does nothing else: whoever changes an entry of the saved record queues the
// save. The key of an item in the saved record's maps is `itemSubType`; the two game elements
// share the sub-type "basic" and are keyed by their `itemType` instead.
#include <cstdint>
#include <optional>
#include <string>

class Unlockable_Item {
 public:
  Unlockable_Item(std::string itemType, std::string itemSubType, std::string itemName,
                  std::optional<std::string> imageName, std::string iconName,
                  std::string itemDescription, std::string wielderType, int32_t cost,
                  int32_t quantity, std::string durationType, int32_t duration,
                  std::optional<std::string> effectListener, std::string effectName)
      : itemType_(std::move(itemType)),
        itemSubType_(std::move(itemSubType)),
        itemName_(std::move(itemName)),
        imageName_(std::move(imageName)),
        iconName_(std::move(iconName)),
        itemDescription_(std::move(itemDescription)),
        wielderType_(std::move(wielderType)),
        cost_(cost),
        quantity_(quantity),
        durationType_(std::move(durationType)),
        duration_(duration),
        effectListener_(std::move(effectListener)),
        effectName_(std::move(effectName)) {}

  // "sword", "shield", "powerup", "handicap", "bonusLevel", "jeebomb" or "itemChest".
  const std::string& itemType() const { return itemType_; }
  // The item's key; for a bonus level its type word ("drawbridge", "jeebjeeb", ...).
  const std::string& itemSubType() const { return itemSubType_; }
  const std::string& itemName() const { return itemName_; }
  // Texture name of the item's picture; none for a bonus level.
  const std::optional<std::string>& imageName() const { return imageName_; }
  const std::string& iconName() const { return iconName_; }
  const std::string& itemDescription() const { return itemDescription_; }
  // "bunntail" or "purrpaw" for weapons, "NA" for everything else.
  const std::string& wielderType() const { return wielderType_; }
  // Price in gold; -1 for things never sold.
  int32_t cost() const { return cost_; }
  // Weapons: spare copies owned and carried by no knight (0 in the catalogue); others -1.
  int32_t quantity() const { return quantity_; }
  void quantity(int32_t v) { quantity_ = v; }
  // "always", "instant", "time", "NA", or the name of the play-state event that runs the effect.
  const std::string& durationType() const { return durationType_; }
  int32_t duration() const { return duration_; }
  // Weapons: the play-state event the carrier's effect listens to; none for a flag effect.
  const std::optional<std::string>& effectListener() const { return effectListener_; }
  // The knight's operation or flag, or the collected item's operation, that makes the effect.
  const std::string& effectName() const { return effectName_; }

  bool operator==(const Unlockable_Item&) const = default;

 private:
  std::string itemType_;
  std::string itemSubType_;
  std::string itemName_;
  std::optional<std::string> imageName_;
  std::string iconName_;
  std::string itemDescription_;
  std::string wielderType_;
  int32_t cost_;
  int32_t quantity_;
  std::string durationType_;
  int32_t duration_;
  std::optional<std::string> effectListener_;
  std::string effectName_;
};
