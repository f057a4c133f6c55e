/*
 * Ties the purrpaw row to its save list, request event and console command.
 */
#include "game/sprites/Row_Purrpaws.h"

#include "game/core/GameEvents.h"
#include "game/core/SaveGame.h"

const RowKind Row_Purrpaws::kKind = {
    "row_purrpaws",  false, "p_", &SaveGame::unlocked_purrpaws, GameEvents::newPurrpawRequested,
    "requestPurrpaw"};
