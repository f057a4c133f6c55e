#pragma once
// Pictures for the run's overlays (level-up, bonus levels): a texture is looked for among the
// asset manager's textures first and then in the skeleton factory's atlas "elements", so art
// packed in either place serves. Missing art is a log line and an empty picture, never a crash.
#include <memory>
#include <string>

#include "engine/display/Image.h"

// The texture of that name, or null when neither place has it.
const engine::TextureRegion* overlayTexture(const std::string& name);
// An untouchable picture named as its texture; without the art an empty one, and the log line
// says which overlay (`who`) misses what.
std::unique_ptr<engine::Image> overlayPicture(const std::string& texture, const char* who);
// The same picture with its pivot at its centre.
std::unique_ptr<engine::Image> centredPicture(const std::string& texture, const char* who);
