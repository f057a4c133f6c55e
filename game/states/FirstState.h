#pragma once
// FirstState: a first screen that shows the engine draws: a few coloured quads, an image made
// in code and a line of text in the built-in font. Replaced once the title screen exists.
#include "engine/display/Image.h"
#include "engine/framework/State.h"

namespace game {

class FirstState : public engine::State {
 public:
  void initialize() override;
  void update(double timeDelta) override;

 private:
  engine::Image* gem_ = nullptr;
};

}  // namespace game
