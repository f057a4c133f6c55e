#pragma once
// ConsoleOverlay: the developer console's typing line, drawn over everything (the host puts it
// on the engine's native layer). A key of the window host toggles it; while it is open the host
// hands it the typed text and the editing keys instead of the game. Enter runs the line
// through the console (with its log line for an unknown name), Escape closes it.
// It opens only while the console is enabled.
#include <functional>
#include <string>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {

class Console;
class FontLibrary;
class Quad;
class TextField;

class ConsoleOverlay : public DisplayObjectContainer {
 public:
  static constexpr const char* kFontName = "debug";
  static constexpr float kHeight = 28;

  // The line is drawn in the font `kFontName` of `fonts` (the engine's debug font). `run`
  // takes a finished line (the window host queues it for the next frame's input, like a
  // script line); without it the line runs at once.
  ConsoleOverlay(Console& console, const FontLibrary& fonts, float stageWidth,
                 std::function<void(const std::string&)> run = {});

  bool isOpen() const { return visible; }
  // Opens (when the console is enabled) or closes; answers whether it is open now.
  bool toggle();
  void close();
  void type(const std::string& utf8);
  // Deletes the last character (a whole UTF-8 sequence).
  void backspace();
  // Hands the line on and clears it; the overlay stays open.
  void submit();
  const std::string& line() const { return line_; }

  const char* typeName() const override { return "ConsoleOverlay"; }

 private:
  void refresh();
  Console& console_;
  std::function<void(const std::string&)> run_;
  Quad* back_ = nullptr;
  TextField* text_ = nullptr;
  std::string line_;
};

}  // namespace engine
