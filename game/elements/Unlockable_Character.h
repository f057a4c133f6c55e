#pragma once
// Unlockable_Character: a plinkplink colour, the jeebjeeb or a bunntail or purrpaw knight of
// the catalogue. Every field is given at construction, in the order below, and read through
// an accessor named as the field. The fields a player changes (`charName`, `equippedSkin`,
// `equippedSword`, `equippedShield`, `iconName`) have a write accessor of the same name, which
// replaces the value and does nothing else: whoever changes an entry of the saved record
// queues the save. The key of a character in the saved record's maps is `charSubType`.
#include <optional>
#include <string>
#include <string_view>

#include "game/elements/Unlockable_Skin.h"

class Unlockable_Character {
 public:
  Unlockable_Character(std::string charType, std::string charSubType, std::string charName,
                       std::optional<Unlockable_Skin> equippedSkin, std::string equippedSword,
                       std::string equippedShield, std::string iconName, double spawnRate,
                       std::string startingJumpName, std::string specialJumpName)
      : charType_(std::move(charType)),
        charSubType_(std::move(charSubType)),
        charName_(std::move(charName)),
        equippedSkin_(std::move(equippedSkin)),
        equippedSword_(std::move(equippedSword)),
        equippedShield_(std::move(equippedShield)),
        iconName_(std::move(iconName)),
        spawnRate_(spawnRate),
        startingJumpName_(std::move(startingJumpName)),
        specialJumpName_(std::move(specialJumpName)) {}

  // "plinkplink", "jeebjeeb", "bunntail" or "purrpaw".
  const std::string& charType() const { return charType_; }
  // The key within its kind: a colour, "basic", or a knight's name word.
  const std::string& charSubType() const { return charSubType_; }
  // Display name ("Sir Gubby", "eeko").
  const std::string& charName() const { return charName_; }
  void charName(std::string v) { charName_ = std::move(v); }
  // Knights: the skin worn; plinkplinks and the jeebjeeb hold none.
  const std::optional<Unlockable_Skin>& equippedSkin() const { return equippedSkin_; }
  void equippedSkin(std::optional<Unlockable_Skin> v) { equippedSkin_ = std::move(v); }
  // Knights: the `itemSubType` of the sword carried, a key of `unlocked_items`; others "NA".
  const std::string& equippedSword() const { return equippedSword_; }
  void equippedSword(std::string v) { equippedSword_ = std::move(v); }
  const std::string& equippedShield() const { return equippedShield_; }
  void equippedShield(std::string v) { equippedShield_ = std::move(v); }
  // Texture name of the character's icon.
  const std::string& iconName() const { return iconName_; }
  void iconName(std::string v) { iconName_ = std::move(v); }
  // Plinkplinks: acceptance percentage in the spawn pick. Knights: the return counter's step.
  double spawnRate() const { return spawnRate_; }
  const std::string& startingJumpName() const { return startingJumpName_; }
  const std::string& specialJumpName() const { return specialJumpName_; }

  bool operator==(const Unlockable_Character&) const = default;

  // The rename rule: the title "Lady" when `oldName` begins with "Lady", otherwise "Sir", one
  // blank, then the new name ("Lady Almonds" + "Crumbs" -> "Lady Crumbs").
  static std::string renamed(std::string_view oldName, std::string_view newName) {
    std::string title = oldName.starts_with("Lady") ? "Lady" : "Sir";
    return title + " " + std::string(newName);
  }

 private:
  std::string charType_;
  std::string charSubType_;
  std::string charName_;
  std::optional<Unlockable_Skin> equippedSkin_;
  std::string equippedSword_;
  std::string equippedShield_;
  std::string iconName_;
  double spawnRate_;
  std::string startingJumpName_;
  std::string specialJumpName_;
};
