/*
 * Keeps one line of typed text and shows it after a "> " prompt on a translucent black strip.
 * type() and backspace() edit line_ and then call refresh(), which rebuilds the shown text.
 * submit() passes the line to run_, or straight to the console when no run_ was given. Closing
 * only hides the overlay, so an unfinished line is still there when it opens again.
 */
#include "engine/framework/ConsoleOverlay.h"

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/framework/Console.h"

namespace engine {

ConsoleOverlay::ConsoleOverlay(Console& console, const FontLibrary& fonts, float stageWidth,
                               std::function<void(const std::string&)> run)
    : console_(console), run_(std::move(run)) {
  name = "console";
  visible = false;
  const float w = console.width() > 0 ? static_cast<float>(console.width()) : stageWidth;
  back_ = addChild(std::make_unique<Quad>(w, kHeight, 0x000000));
  back_->alpha = 0.7f;
  text_ =
      addChild(std::make_unique<TextField>(fonts, w - 12, kHeight, "> ", kFontName, 16, 0xFFFFFF));
  text_->x = 6;
  text_->setHAlign(HAlign::Left);
  text_->setWordWrap(false);
}

bool ConsoleOverlay::toggle() {
  visible = !visible && console_.enabled();
  if (visible && console_.width() > 0) {
    back_->quadWidth = static_cast<float>(console_.width());
    text_->setBoxSize(back_->quadWidth - 12, kHeight);
  }
  return visible;
}

void ConsoleOverlay::close() {
  visible = false;
}

void ConsoleOverlay::type(const std::string& utf8) {
  if (!visible) return;
  line_ += utf8;
  refresh();
}

void ConsoleOverlay::backspace() {
  if (line_.empty()) return;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: for "aé" (61 C3 A9) cut
  // goes from 2 to 1, and "a" remains.
  size_t cut = line_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(line_[cut]) & 0xC0) == 0x80) --cut;
  line_.erase(cut);
  refresh();
}

void ConsoleOverlay::submit() {
  // Copied and cleared before it runs, so text a command types into the overlay is not wiped
  // afterwards.
  const std::string l = line_;
  line_.clear();
  refresh();
  if (run_)
    run_(l);
  else
    console_.execute(l);
}

void ConsoleOverlay::refresh() {
  text_->setText("> " + line_);
}

}  // namespace engine
