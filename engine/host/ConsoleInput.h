#pragma once
// ConsoleInput: the window host's keys for the developer console. It puts the console's typing
// line on the engine's native layer; ` (kConsoleKey) opens and closes it while the console is
// enabled; while it is open, typed text, Backspace, Enter (the line goes to the next frame's
// input, like a script's console line) and Escape (closes) are the console's. The key's own
// character never reaches the line or the game while the console is enabled.
#include <SDL.h>

#include "engine/core/Lifetime.h"

namespace engine {

class ConsoleOverlay;
class Engine;

class ConsoleInput {
 public:
  static constexpr SDL_Keycode kConsoleKey = SDLK_BACKQUOTE;

  explicit ConsoleInput(Engine& engine);
  // True when the event was the console's (the host then passes it on no further).
  bool handle(const SDL_Event& e);
  // The typing line while it lives, else null.
  ConsoleOverlay* overlay() const;

 private:
  Engine& engine_;
  ConsoleOverlay* overlay_ = nullptr;
  LifeWatch alive_;
};

}  // namespace engine
