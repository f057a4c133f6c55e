#pragma once
// Purrpaw_Basic: a purrpaw knight, made by its row; it has no physics body. It shows through its
// in-row view (Purrpaw_Basic_InRow) and a flight view of its own. Jumping, striking, its gear and
// its dressing are the knight's own rules.
#include <memory>

#include "engine/framework/GameObject.h"
#include "game/elements/Unlockable_Character.h"

namespace engine {
class Armature;
}

class Purrpaw_Basic : public engine::GameObject {
 public:
  explicit Purrpaw_Basic(std::shared_ptr<Unlockable_Character> type)
      : engine::GameObject("purrpaw"), purrpaw_type(std::move(type)) {}

  // Re-dresses the knight's skeleton from its record.
  void updateEquipDisplay() {}

  // The knight's record, the very entry the saved record holds under its charSubType.
  std::shared_ptr<Unlockable_Character> purrpaw_type;
  engine::Armature* purrpaw_db = nullptr;
};
