/*
 * Ties the bunntail row to its save list, request event and console command.
 */
#include "game/sprites/Row_Bunntails.h"

#include "game/core/GameEvents.h"
#include "game/core/SaveGame.h"

const RowKind Row_Bunntails::kKind = {
    "row_bunntails",  true, "b_", &SaveGame::unlocked_bunntails, GameEvents::newBunntailRequested,
    "requestBunntail"};
