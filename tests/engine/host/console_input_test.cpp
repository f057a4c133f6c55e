#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/framework/Console.h"
#include "engine/framework/ConsoleOverlay.h"
#include "engine/framework/Engine.h"
#include "engine/host/ConsoleInput.h"
#include "engine/render/NullRenderer.h"

using namespace engine;

namespace {

SDL_Event key(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}

SDL_Event text(const char* t) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, t, sizeof(e.text.text) - 1);
  return e;
}

}  // namespace

// The console key opens the line only while the console is enabled; typing, editing and Enter
// are the console's while it is open, and the line arrives at the next frame's input.
TEST(ConsoleInput, KeysTypedLineAndWhatReachesTheGame) {
  NullRenderer renderer;
  Engine engine(renderer);
  ConsoleInput input(engine);
  std::string heard;
  engine.console().registerCommand("repairBridge", [&](const std::string& a) { heard = a; });

  EXPECT_FALSE(input.handle(key(ConsoleInput::kConsoleKey))) << "off: the key is the game's";
  EXPECT_FALSE(input.handle(text("`")));
  EXPECT_FALSE(input.overlay()->isOpen());

  engine.console().setEnabled(true);
  EXPECT_TRUE(input.handle(key(ConsoleInput::kConsoleKey)));
  EXPECT_TRUE(input.overlay()->isOpen());
  EXPECT_TRUE(input.handle(text("`")));  // the key's own character is dropped
  for (const char* t : {"repairBridge 2", "x"}) EXPECT_TRUE(input.handle(text(t)));
  EXPECT_TRUE(input.handle(key(SDLK_BACKSPACE)));
  EXPECT_TRUE(input.handle(text("0")));
  EXPECT_EQ(input.overlay()->line(), "repairBridge 20");
  EXPECT_TRUE(input.handle(key(SDLK_RETURN)));
  EXPECT_EQ(heard, "") << "runs at the next frame's input, not inside the key";
  engine.runFrame(false);
  EXPECT_EQ(heard, "20");

  EXPECT_TRUE(input.handle(key(SDLK_ESCAPE)));
  EXPECT_FALSE(input.overlay()->isOpen());
  EXPECT_FALSE(input.handle(text("Sir Hops"))) << "closed: typing is the game's";
  EXPECT_FALSE(input.handle(key(SDLK_RETURN)));

  // The line taken off the native layer: the host carries on without it.
  engine.nativeLayer().removeChildren();
  engine.runFrame(false);
  EXPECT_EQ(input.overlay(), nullptr);
  EXPECT_FALSE(input.handle(key(ConsoleInput::kConsoleKey)));
}
