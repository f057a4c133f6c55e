/*
 * Turns the host's typed text into an edited, filtered line and shows it through a child
 * TextField. A finished touch focuses the field, which connects onTyped() to the shared notifier
 * until clearFocus() or destruction. Typed and programmatic text both pass through filtered(), and
 * when the result differs, text_ is stored, refresh() redraws the child and "change" is sent, in
 * that order. The child shows either the text or the prompt, so text_ is the value to read.
 */
#include "engine/ui/TextInput.h"

#include <nlohmann/json.hpp>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"
#include "engine/ui/ScrollContainer.h"

namespace engine {

// The size of the code point picks one to four bytes. For example 0xE9 takes two: 0xC0 | 3 gives
// 0xC3, and 0x80 | 0x29 gives 0xA9.
std::string utf8Encode(const std::vector<uint32_t>& cps) {
  std::string out;
  for (uint32_t cp : cps) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

TextInput::TextInput(const FontLibrary& fonts, Notifier<std::string>& typed, float width,
                     float height, const std::string& font, float fontSize, uint32_t rgb)
    : typed_(typed), width_(width), height_(height), textColor_(rgb) {
  field_ = addChild(std::make_unique<TextField>(fonts, width, height, "", font, fontSize, rgb));
  field_->setWordWrap(false);
  field_->touchable = false;
  addEventListener(display_events::kTouch, this, &TextInput::onTouch);
}

TextInput::~TextInput() {
  // The connected callback captures this, so it has to be disconnected before the object goes.
  clearFocus();
}

// "a-z\\-" becomes the range a to z plus a lone dash. A dash with nothing after it is literal, and
// reversed ends are swapped. Text already in the field is not filtered again.
void TextInput::setRestrict(const std::string& spec) {
  restrictSpec_ = spec;
  ranges_.clear();
  const auto cps = decodeUtf8(spec);
  for (size_t i = 0; i < cps.size(); ++i) {
    uint32_t lo = cps[i];
    if (lo == '\\' && i + 1 < cps.size()) lo = cps[++i];
    if (i + 2 < cps.size() && cps[i + 1] == '-') {
      uint32_t hi = cps[i + 2];
      i += 2;
      if (hi == '\\' && i + 1 < cps.size()) hi = cps[++i];
      ranges_.emplace_back(std::min(lo, hi), std::max(lo, hi));
    } else {
      ranges_.emplace_back(lo, lo);
    }
  }
}

bool TextInput::allowed(uint32_t cp) const {
  // Control characters and the stand-in for undecodable bytes never go in.
  if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return false;
  if (restrictSpec_.empty()) return true;
  for (const auto& [lo, hi] : ranges_)
    if (cp >= lo && cp <= hi) return true;
  return false;
}

std::string TextInput::filtered(const std::string& current, const std::string& incoming) const {
  std::vector<uint32_t> cps = decodeUtf8(current);
  for (uint32_t cp : decodeUtf8(incoming)) {
    // Handled before allowed(), which rejects control characters.
    if (cp == '\b') {
      if (!cps.empty()) cps.pop_back();
      continue;
    }
    if (!allowed(cp)) continue;
    // Skips rather than stops, so a later "\b" still counts: with maxChars 3, "abcd\be" drops d,
    // deletes c and ends as "abe".
    if (maxChars > 0 && int(cps.size()) >= maxChars) continue;
    cps.push_back(cp);
  }
  return utf8Encode(cps);
}

void TextInput::setText(const std::string& t) {
  const std::string next = filtered("", t);
  if (next == text_) return;
  text_ = next;
  refresh();
  dispatchEvent(ui_events::kChange, text_);
}

void TextInput::onTyped(const std::string& s) {
  if (!focused_) return;
  const std::string next = filtered(text_, s);
  if (next == text_) return;
  text_ = next;
  refresh();
  dispatchEvent(ui_events::kChange, text_);
}

void TextInput::refresh() {
  if (text_.empty()) {
    field_->setText(prompt);
    field_->color = Color::fromRgb(promptColor);
  } else {
    field_->setText(text_);
    field_->color = Color::fromRgb(textColor_);
  }
}

void TextInput::setBackgroundSkin(std::unique_ptr<DisplayObject> skin) {
  if (background_) removeChild(background_);
  background_ = skin ? addChildAt(std::move(skin), 0) : nullptr;
  if (background_) background_->touchable = false;
}

void TextInput::setFocus() {
  // A second connect would overwrite connection_ and lose the id needed to disconnect the first.
  if (focused_) return;
  focused_ = true;
  connection_ =
      typed_.connect([this](const std::string& s) { onTyped(s); }, this, lifetime().watch());
}

void TextInput::clearFocus() {
  if (!focused_) return;
  focused_ = false;
  typed_.disconnect(connection_);
}

DisplayObject* TextInput::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  return Rect{0, 0, width_, height_}.contains(local) ? this : nullptr;
}

void TextInput::onTouch(const Event& e) {
  auto te = e.data.record<TouchEvent>();
  if (!te || te->target != this) return;
  if (te->touch.phase == TouchPhase::Ended) setFocus();
}

void TextInput::render(const RenderState& s) {
  // prompt is a public field with no setter, so changes are noticed here. While a prompt is
  // showing the first test holds, and refresh() runs on each draw.
  if (field_->text().empty() != text_.empty() || (text_.empty() && field_->text() != prompt))
    refresh();
  DisplayObjectContainer::render(s);
}

void TextInput::describe(nlohmann::json& out) const {
  out["text"] = text_;
  out["focused"] = focused_;
}

}  // namespace engine
