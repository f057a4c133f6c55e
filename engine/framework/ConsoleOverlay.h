#pragma once
// ConsoleOverlay: the developer console's typing line, drawn over everything (the host puts it
// on the engine's native layer). A key of the window host toggles it; while it is open the host
// hands it the typed text and the editing keys instead of the game. Enter runs the line
// through the console (with its log line for an unknown name), Escape closes it.
// It opens only while the console is enabled.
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

  // The line is drawn in the font `kFontName` of `fonts` (the hosts register the debug font).
  ConsoleOverlay(Console& console, const FontLibrary& fonts, float stageWidth);

  bool isOpen() const { return visible; }
  // Opens (when the console is enabled) or closes; answers whether it is open now.
  bool toggle();
  void close();
  void type(const std::string& utf8);
  // Deletes the last character (a whole UTF-8 sequence).
  void backspace();
  // Runs the line and clears it; the overlay stays open.
  void submit();
  const std::string& line() const { return line_; }

  const char* typeName() const override { return "ConsoleOverlay"; }

 private:
  void refresh();
  Console& console_;
  Quad* back_ = nullptr;
  TextField* text_ = nullptr;
  std::string line_;
};

}  // namespace engine
