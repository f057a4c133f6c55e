#pragma once
// Bunntail_Basic: a bunntail knight, made by its row; it has no physics body. It shows through its
// in-row view (Bunntail_Basic_InRow) and a flight view of its own. Jumping, striking, its gear and
// its dressing are the knight's own rules.
#include <memory>

#include "engine/framework/GameObject.h"
#include "game/elements/Unlockable_Character.h"

namespace engine {
class Armature;
}

class Bunntail_Basic : public engine::GameObject {
 public:
  explicit Bunntail_Basic(std::shared_ptr<Unlockable_Character> type)
      : engine::GameObject("bunntail"), bunntail_type(std::move(type)) {}

  // Re-dresses the knight's skeleton from its record.
  void updateEquipDisplay() {}

  // The knight's record, the very entry the saved record holds under its charSubType.
  std::shared_ptr<Unlockable_Character> bunntail_type;
  engine::Armature* bunntail_db = nullptr;
};
