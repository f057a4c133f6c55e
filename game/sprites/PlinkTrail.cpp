/*
 * Drives one trail dot through each of its uses: the picture is built once, shrinks away, then
 * kill ends that use.
 */
#include "game/sprites/PlinkTrail.h"

#include "engine/display/Image.h"
#include "engine/tween/Tween.h"
#include "game/elements/ActorLevel.h"

PlinkTrail::PlinkTrail(ActorLevel& level, const std::string& texture) : PooledEffect(level, 0) {
  dot_ = view_->addChild(picture(texture));
}

void PlinkTrail::onRecycle() {
  dot_->setScale(1);
  level_.tweens().tween(dot_, kShrinkMs).to("scale", 0).ease("easeInBack").onComplete([this] {
    kill = true;
  });
}
