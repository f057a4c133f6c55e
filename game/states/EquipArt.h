#pragma once
// The equip screens' pieces: untouchable pictures and white texts in the game's fonts, and the
// two arrows at the side edges (y 360, the right one mirrored) that swing 10 px outward and
// back, 0.5 s each way, easing in, to tell that the row scrolls sideways.
#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "game/states/StoreArt.h"

namespace equip_art {

std::unique_ptr<engine::Image> picture(const std::string& texture, const std::string& name);
std::unique_ptr<engine::TextField> text(float w, float h, const std::string& s, const char* font,
                                        float size, uint32_t rgb = 0xFFFFFF);

struct Arrows {
  engine::Image* left = nullptr;
  engine::Image* right = nullptr;
  // Adds both to `to` and starts their swing.
  void add(engine::DisplayObjectContainer& to, const std::string& prefix);
  void stop();
};

}  // namespace equip_art
