#pragma once
// HUD_UnlockedStuff_Panel: one card of an unlock record: the entry's name and picture.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

class HUD_UnlockedStuff_Panel : public engine::Sprite {
 public:
  HUD_UnlockedStuff_Panel() { name = "unlockedStuff_panel"; }

  const char* typeName() const override { return "HUD_UnlockedStuff_Panel"; }
};
