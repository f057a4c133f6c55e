/*
 * Supplies a cat knight as data alone: one constant table goes to the shared knight base at
 * construction, and the class adds no state or behaviour of its own. Two accessors and two aliases
 * give shared knight members and types names that match this kind.
 */
#pragma once
// Purrpaw_Basic: the cat knight (object name "purrpaw", skeleton "purrpaw"), a Knight_Basic that
// sends what it strikes up and to the left (250 degrees), made by Row_Purrpaws from a record of
// the saved map `unlocked_purrpaws`.
#include "game/elements/Knight_Basic.h"
#include "game/sprites/KnightInRow.h"

using Purrpaw_Basic_InRow = Knight_InRow;
using Purrpaw_Basic_InState = Knight_InState;

class Purrpaw_Basic : public Knight_Basic {
 public:
  // The values are matched to the fields of KnightKind by position. Neighbouring strings share a
  // type, so swapping two of them still compiles and gives the knight the wrong names.
  static constexpr KnightKind kKind = {"purrpaw",
                                       "p_",
                                       250,
                                       "aPurrpawJumped",
                                       "purrpawBoosted",
                                       "elements_purrpaw_",
                                       "basicSword_purrpaw",
                                       "basicShield_purrpaw",
                                       "elements_shield_basic_purrpaw",
                                       "bounceLeftBoundPlinks",
                                       "left",
                                       4,
                                       "PURRPLEXER EFFECT TRIGGERED INSTEAD",
                                       "POUNCER EFFECT TRIGGERED INSTEAD",
                                       true,
                                       {"goldenFeather10", "savePlink2", "purrplexer", "pouncer",
                                        "purrmav", "catana", "meowsarr", "whisktaker"},
                                       "purrpaw_inRow",
                                       "purrpaw_inState"};

  // The shared pointer is moved on to the base, which leaves this class with no copy to keep in
  // step.
  Purrpaw_Basic(std::shared_ptr<Unlockable_Character> type, World1_InfiniteLevel* level)
      : Knight_Basic(kKind, std::move(type), level) {}

  const std::shared_ptr<Unlockable_Character>& purrpaw_type() const { return type(); }
  engine::ArmatureDisplay* purrpaw_db_image() const { return db_image(); }
};
