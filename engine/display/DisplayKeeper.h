#pragma once
// DisplayKeeper: who holds a display object whenever no parent does: the game object whose view
// it is, the scene whose display group it is. A parent that removes a kept object hands it back
// to its keeper instead of to the trash. The keeper also names the use the object serves:
// display tweens of the object and of everything below it end with that use (see Tween.h).
#include <memory>

#include "engine/core/Lifetime.h"

namespace engine {

class DisplayObject;

class DisplayKeeper {
 public:
  virtual void takeBack(std::unique_ptr<DisplayObject> o) = 0;
  // The watch of the current use (untied: the object serves no use that can end).
  virtual LifeWatch useWatch() const { return {}; }

 protected:
  ~DisplayKeeper() = default;
};

}  // namespace engine
