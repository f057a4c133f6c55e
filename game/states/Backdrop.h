#pragma once
// Backdrop: the texture "background" as the title and the plain states show it, scaled so its
// height is the stage's and centred across it. Not touchable.
#include <memory>

#include "engine/display/Image.h"

std::unique_ptr<engine::Image> makeBackdrop();
