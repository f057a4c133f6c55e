#pragma once
// HUD_LevelUp_Ribbon_Normal: a ribbon picture carrying one line of text ("bonus gold + 20"),
// shared by the level-up alert, the level-up screen and the bonus results. Everything is made in
// the constructor: the picture "elements_levelUp_ribbon_normal" centred on the origin and, 3 px
// below it, the line (as wide as the picture, 30 px high, "neuzeit_black" at 0.75 of its baked
// size, white, centred both ways), which shows "-" until a message is set. It takes no touches;
// its owner places, animates and removes it. Its height (picture and line together) is what
// the owners stack ribbons by.
#include <string>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {
class Image;
class TextField;
}  // namespace engine

class HUD_LevelUp_Ribbon_Normal : public engine::Sprite {
 public:
  HUD_LevelUp_Ribbon_Normal();

  const std::string& message() const { return message_; }
  void message(std::string line);

  engine::Image* ribbon = nullptr;
  engine::TextField* line = nullptr;
  const char* typeName() const override { return "HUD_LevelUp_Ribbon_Normal"; }

 private:
  std::string message_ = "-";
};
