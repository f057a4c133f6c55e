#pragma once
// TextInput: a one-line field the player types into. While focused it takes the text the host
// delivers (SDL text input in a window, "text" script lines headless; "\b" deletes the last
// character) and keeps only what passes its filter: each character must be allowed by
// `restrict` (ranges like "a-zA-Z0-9 ", "\\-" for a dash; empty allows everything; a
// character the set does not name is dropped), and the text never grows past maxChars
// characters. Typed, pasted and composed input go through the same filter. An empty field shows
// its prompt in promptColor. "change" is sent when the text changed. The text is kept while
// the field is hidden or off the stage.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextField.h"

namespace engine {

class TextInput : public DisplayObjectContainer {
 public:
  // `typed` is where the host's text arrives (Engine::textInput()).
  TextInput(const FontLibrary& fonts, Notifier<std::string>& typed, float width, float height,
            const std::string& font, float fontSize, uint32_t rgb);
  ~TextInput() override;

  const std::string& text() const { return text_; }
  // Sets the text through the filter.
  void setText(const std::string& t);
  std::string prompt;
  uint32_t promptColor = 0x999999;
  int maxChars = 0;  // 0: no limit
  void setRestrict(const std::string& spec);
  const std::string& restrictSpec() const { return restrictSpec_; }

  void setBackgroundSkin(std::unique_ptr<DisplayObject> skin);
  bool hasFocus() const { return focused_; }
  void setFocus();
  void clearFocus();

  // What `incoming` adds to `current` under the filter (for tests and callers).
  std::string filtered(const std::string& current, const std::string& incoming) const;

  TextField& field() { return *field_; }
  DisplayObject* hitTest(Point local) override;
  void render(const RenderState& s) override;
  const char* typeName() const override { return "TextInput"; }
  void describe(nlohmann::json& out) const override;

 private:
  void onTyped(const std::string& s);
  void onTouch(const Event& e);
  bool allowed(uint32_t cp) const;
  void refresh();

  Notifier<std::string>& typed_;
  Notifier<std::string>::Id connection_ = 0;
  DisplayObject* background_ = nullptr;
  TextField* field_ = nullptr;
  std::string text_;
  std::string restrictSpec_;
  std::vector<std::pair<uint32_t, uint32_t>> ranges_;
  bool focused_ = false;
  float width_, height_;
  uint32_t textColor_;
};

// Code points back to UTF-8 (decodeUtf8 of TextField.h goes the other way).
std::string utf8Encode(const std::vector<uint32_t>& cps);

}  // namespace engine
