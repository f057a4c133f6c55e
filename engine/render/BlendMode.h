#pragma once
// BlendMode: how a display object's pixels combine with what is under them. Textures hold
// straight (not premultiplied) alpha, so each mode is one of SDL's built-in modes:
//   Normal   = src * srcAlpha + dst * (1 - srcAlpha)
//   Additive = src * srcAlpha + dst
//   Multiply = src * dst
// Auto inherits the parent's mode (the stage counts as Normal).
// Particle settings name their blending as a pair of factors; blendModeForFactors maps each
// pair the game uses onto one of the modes above.
#include <string_view>

namespace engine {

enum class BlendMode { Auto, Normal, Additive, Multiply, None };

enum class BlendFactor {
  Zero,
  One,
  SrcColor,
  OneMinusSrcColor,
  SrcAlpha,
  OneMinusSrcAlpha,
  DstAlpha,
  OneMinusDstAlpha,
  DstColor,
  OneMinusDstColor,
};

// ONE/ONE and SRC_ALPHA/ONE draw additively; ONE/ONE_MINUS_SRC_ALPHA and
// SRC_ALPHA/ONE_MINUS_SRC_ALPHA draw normally; DST_COLOR/ZERO (and ZERO/SRC_COLOR) multiply;
// ONE/ZERO replaces. Any other pair falls back to Normal.
BlendMode blendModeForFactors(BlendFactor src, BlendFactor dst);

// "normal", "add"/"additive", "multiply", "none", "auto"; anything else is Normal.
BlendMode blendModeFromName(std::string_view name);
const char* blendModeName(BlendMode mode);

// The factor names of particle settings (the GL constants' names and their numbers, e.g.
// "ONE", "SRC_ALPHA", 770). An unknown name is One.
BlendFactor blendFactorFromName(std::string_view name);
BlendFactor blendFactorFromGl(int glConstant);

}  // namespace engine
