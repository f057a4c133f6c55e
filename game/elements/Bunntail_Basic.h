/*
 * Supplies the constants that turn the shared knight behaviour into the rabbit knight; the class
 * adds no state or rules of its own, and its constructor hands the constants, the unlocked record
 * and the level to Knight_Basic.
 */
#pragma once
// Bunntail_Basic: the rabbit knight (object name "bunntail", skeleton "bunntail"), a Knight_Basic
// that sends what it strikes up and to the right (-70 degrees), made by Row_Bunntails from a
// record of the saved map `unlocked_bunntails`.
#include "game/elements/Knight_Basic.h"
#include "game/sprites/KnightInRow.h"

using Bunntail_Basic_InRow = Knight_InRow;
using Bunntail_Basic_InState = Knight_InState;

class Bunntail_Basic : public Knight_Basic {
 public:
  // The values are matched to KnightKind's fields by position, so adding or moving a field there
  // means changing this list too. With y growing downward, -70 degrees points along about (0.34,
  // -0.94): steeply up and slightly right.
  static constexpr KnightKind kKind = {"bunntail",
                                       "b_",
                                       -70,
                                       "aBunntailJumped",
                                       "bunntailBoosted",
                                       "elements_bunntail_",
                                       "basicSword_bunntail",
                                       "basicShield_bunntail",
                                       "elements_shield_basic_bunntail",
                                       "bounceRightBoundPlinks",
                                       "right",
                                       8,
                                       "HOPPELGANGER EFFECT TRIGGERED INSTEAD",
                                       "HOPPER EFFECT TRIGGERED INSTEAD",
                                       false,
                                       {"goldenFeather10", "savePlink2", "hoppelganger", "hopper",
                                        "bunnckler", "masabunneh", "meepsyrr", "fauxfurr"},
                                       "bunntail_inRow",
                                       "bunntail_inState"};

  Bunntail_Basic(std::shared_ptr<Unlockable_Character> type, World1_InfiniteLevel* level)
      : Knight_Basic(kKind, std::move(type), level) {}

  // This accessor and the next forward to the base's type() and db_image() under the rabbit's own
  // names, so there is no second copy to keep in step.
  const std::shared_ptr<Unlockable_Character>& bunntail_type() const { return type(); }
  engine::ArmatureDisplay* bunntail_db_image() const { return db_image(); }
};
