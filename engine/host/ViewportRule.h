#pragma once
// The viewport rule: where the 1334 x 750 stage lands on a screen of width x height pixels.
// When width / height is 2 or more (2.0 included) the stage keeps its shape, fills the height
// and is centred with bars left and right (letterbox); otherwise it is stretched to fill the
// whole screen.
#include "engine/render/Renderer.h"

namespace engine {

Viewport viewportFor(int screenWidth, int screenHeight);
// A screen point to stage coordinates under `v`.
Point screenToStage(const Viewport& v, float sx, float sy);

}  // namespace engine
