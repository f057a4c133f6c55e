#pragma once
// Small fixtures for display-list tests and benchmarks: a monospaced bitmap font described in
// the BMFont text format, and a texture of plain pixels.
#include <memory>
#include <string>

#include "engine/render/BitmapFont.h"
#include "engine/render/Renderer.h"

namespace fixtures {

// A font of size 20: every printable ASCII glyph is 10 x 20 px, advance 10, line height 20,
// laid out in a 160 x 120 page (16 glyphs a row). Kerning: "AV" is -2.
std::string monoFontText();
// That font, with its page made by `renderer` (white, opaque).
std::shared_ptr<engine::BitmapFont> monoFont(engine::Renderer& renderer);
// A texture of w x h opaque pixels of one colour.
std::shared_ptr<engine::Texture> solidTexture(engine::Renderer& renderer, int w, int h,
                                              uint32_t rgb, const std::string& name = "solid");

}  // namespace fixtures
