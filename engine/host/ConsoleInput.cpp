/*
 * Turns SDL key and text events into edits of a typing line that lives in the engine's display
 * list. The native layer owns the overlay, so the raw pointer is read through overlay(), which
 * checks its lifetime watch first. handle() answers whether the event stops here or goes on to the
 * game.
 */
#include "engine/host/ConsoleInput.h"

#include <string>

#include "engine/framework/Console.h"
#include "engine/framework/ConsoleOverlay.h"
#include "engine/framework/Engine.h"

namespace engine {

ConsoleInput::ConsoleInput(Engine& engine) : engine_(engine) {
  // The callback keeps this address, so the engine must outlive the overlay; a line is queued, not
  // run inside the key event.
  Engine* e = &engine;
  overlay_ = engine.nativeLayer().addChild(std::make_unique<ConsoleOverlay>(
      engine.console(), engine.fonts(), float(kStageWidth),
      [e](const std::string& line) { e->queueConsoleLine(line); }));
  alive_ = overlay_->lifetime().watch();
}

ConsoleOverlay* ConsoleInput::overlay() const {
  return alive_.alive() ? overlay_ : nullptr;
}

bool ConsoleInput::handle(const SDL_Event& e) {
  ConsoleOverlay* o = overlay();
  if (!o) return false;
  if (e.type == SDL_KEYDOWN) {
    if (e.key.keysym.sym == kConsoleKey) {
      if (o->toggle() && o->parent()) o->parent()->bringToFront(o);
      return engine_.console().enabled();
    }
    if (!o->isOpen()) return false;
    switch (e.key.keysym.sym) {
      case SDLK_BACKSPACE:
        o->backspace();
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        o->submit();
        break;
      case SDLK_ESCAPE:
        o->close();
        break;
      default:
        break;
    }
    // Keys without a case above are claimed too, so none leaks into the game while the line is
    // open.
    return true;
  }
  if (e.type == SDL_TEXTINPUT) {
    const std::string text = e.text.text;
    // SDL reports a key press and its character as two events; without this the backquote that
    // opened the line would be typed into it.
    if (text == "`" && engine_.console().enabled()) return true;
    if (!o->isOpen()) return false;
    o->type(text);
    return true;
  }
  return false;
}

}  // namespace engine
