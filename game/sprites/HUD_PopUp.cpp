/*
 * Takes each part of a pooled label through a chain of callbacks: the end of its slide calls
 * hold(), the timer there starts the fade, and the end of the fade calls faded(). Parts pass
 * through the chain independently and share only the count in fading_. The static helpers give a
 * usable value even when a font or texture is absent, so callers need no check of their own.
 */
#include "game/sprites/HUD_PopUp.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/Image.h"
#include "engine/framework/Engine.h"
#include "engine/tween/Tween.h"
#include "game/core/PlinkPlink.h"

float HUD_PopUp::nativeSize(std::string_view font, float fallback) {
  const engine::BitmapFont* f =
      PlinkPlink::engine ? PlinkPlink::engine->fonts().find(font) : nullptr;
  return f && f->size() > 0 ? f->size() : fallback;
}

std::unique_ptr<engine::Image> HUD_PopUp::picture(const std::string& texture) {
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture(texture) : nullptr;
  if (!t) engine::log("pop-up: no texture \"", texture, "\"; its picture stays empty");
  auto img = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  img->name = texture;
  img->touchable = false;
  return img;
}

void HUD_PopUp::appear(std::vector<std::pair<engine::DisplayObject*, float>> parts) {
  // Set before any tween starts, since faded() counts it down: with two parts it goes 2, 1, 0, and
  // only the last fade releases the label.
  fading_ = int(parts.size());
  engine::Engine* e = PlinkPlink::engine;
  for (auto [part, restY] : parts) {
    if (!e) {
      part->x = 0;
      part->y = restY;
      part->scaleX = 1;
      part->alpha = 1;
      continue;
    }
    e->tweens()
        .tween(part, kEnterMs)
        .to("x", 0)
        .to("y", restY)
        .to("scaleX", 1)
        .to("alpha", 1)
        .ease("easeOutBack")
        .onComplete([this, part] { hold(part); });
  }
  if (!e) kill = true;
}

void HUD_PopUp::hold(engine::DisplayObject* part) {
  PlinkPlink::engine->timers().setTimeout(
      kHoldMs,
      [this, part] {
        // The engine is looked up again because it may be gone by the time the timer fires.
        if (!PlinkPlink::engine) return;
        PlinkPlink::engine->tweens().tween(part, kFadeMs).to("alpha", 0).onComplete([this] {
          faded();
        });
      },
      lifetime().watch());
}

void HUD_PopUp::faded() {
  if (--fading_ <= 0) kill = true;
}
