#pragma once
// PlinkTrail: a trail dot behind a flying creature, in the colours of the knights that sent it
// (display group 0). Placed by the level's placer with {x, y} at the creature's centre; each use
// its picture (pivot at its centre) starts at scale 1 and shrinks to nothing in kShrinkMs with
// "easeInBack", and the dot then leaves play.
#include <string>

#include "game/sprites/PooledEffect.h"

class PlinkTrail : public PooledEffect {
 public:
  static constexpr double kShrinkMs = 500;

  void onRecycle() override;

  engine::Image* dot() const { return dot_; }

 protected:
  PlinkTrail(ActorLevel& level, const std::string& texture);

 private:
  engine::Image* dot_ = nullptr;
};
