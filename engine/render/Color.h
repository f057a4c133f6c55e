#pragma once
// Color: an 8-bit RGBA colour. The game writes colours as 0xRRGGBB numbers (fromRgb); alpha is
// kept apart on display objects, so a colour's own alpha is mostly 255.
#include <cstdint>

namespace engine {

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  static constexpr Color fromRgb(uint32_t rgb, uint8_t alpha = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb), alpha};
  }
  constexpr uint32_t rgb() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }
  bool operator==(const Color&) const = default;
};

}  // namespace engine
