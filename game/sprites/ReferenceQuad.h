#pragma once
// A transparent w x h quad centred on its holder's origin: what the game measures and strikes
// an actor or a widget by (its "reference" shape), touchable like any quad.
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

inline engine::Quad* addReferenceQuad(engine::Sprite& holder, float w, float h, const char* name) {
  auto q = std::make_unique<engine::Quad>(w, h, 0xFFFFFF);
  q->name = name;
  q->alpha = 0;
  q->x = -w / 2;
  q->y = -h / 2;
  return holder.addChild(std::move(q));
}
