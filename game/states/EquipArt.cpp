/*
 * Makes the small display pieces of the equip screens and animates the side arrows. The arrows
 * belong to the container they are added to; the struct keeps plain pointers so that their swing
 * can be ended later.
 */
#include "game/states/EquipArt.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/StageSize.h"
#include "engine/tween/Tween.h"

namespace equip_art {

std::unique_ptr<engine::Image> picture(const std::string& texture, const std::string& name) {
  auto img = std::make_unique<engine::Image>(store_art::texture(texture));
  img->name = name;
  img->touchable = false;
  return img;
}

std::unique_ptr<engine::TextField> text(float w, float h, const std::string& s, const char* font,
                                        float size, uint32_t rgb) {
  auto t =
      std::make_unique<engine::TextField>(PlinkPlink::engine->fonts(), w, h, s, font, size, rgb);
  t->touchable = false;
  return t;
}

void Arrows::add(engine::DisplayObjectContainer& to, const std::string& prefix) {
  left = to.addChild(picture("elements_tutSession_arrow", prefix + "_arrowLeft"));
  right = to.addChild(picture("elements_tutSession_arrow", prefix + "_arrowRight"));
  left->y = right->y = 360 - left->height() / 2;
  // The mirrored picture extends to the left of its x, so placing x at the stage's width sets it
  // against the right edge.
  right->scaleX = -1;
  right->x = engine::kStageWidth;
  if (!PlinkPlink::engine) return;
  // The left arrow starts at x 0 and swings to -10, while the right one goes 10 past the stage's
  // width.
  for (engine::Image* a : {left, right}) {
    engine::DisplayObject* d = a;
    PlinkPlink::engine->tweens()
        .tween(d, 500)
        .to(d, &engine::DisplayObject::x, d->x + (a == left ? -10.f : 10.f))
        .ease("easeIn")
        .reverse()
        .repeat(0);
  }
}

void Arrows::stop() {
  if (!PlinkPlink::engine) return;
  // Either pointer is null until add has run, so stop may be called before it.
  for (engine::Image* a : {left, right})
    if (a) PlinkPlink::engine->tweens().removeTweens(a);
}

}  // namespace equip_art
