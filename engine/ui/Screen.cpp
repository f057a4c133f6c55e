/*
 * Screens build themselves once, when they first reach a stage, and redraw lazily: setters mark
 * them invalid, and the next render or hit test calls validate(), which runs draw(). Panel
 * supplies a draw() that centres a header and gives the remaining height to a content group.
 */
#include "engine/ui/Screen.h"

#include "engine/render/Renderer.h"

namespace engine {

Screen::Screen() = default;
Screen::~Screen() = default;

void Screen::stageChanged(bool on) {
  if (on && !initialized_) {
    // Set before initialize(), so that a nested stage change cannot run it twice. The base class
    // is told last, when the children made there already exist.
    initialized_ = true;
    initialize();
    invalid_ = true;
  }
  DisplayObjectContainer::stageChanged(on);
}

void Screen::validate() {
  if (!invalid_) return;
  // Cleared before draw(), so an invalidation made while drawing survives for the next validate().
  invalid_ = false;
  draw();
  if (clipContent)
    clipRect = Rect{0, 0, viewWidth(), viewHeight()};
  else
    clipRect.reset();
}

void Screen::setBackgroundSkin(std::unique_ptr<DisplayObject> skin) {
  if (background_) removeChild(background_);
  // Index 0 puts the skin behind the other children. A null skin just removes the old one.
  background_ = skin ? addChildAt(std::move(skin), 0) : nullptr;
  invalidate();
}

void Screen::setSize(float w, float h) {
  screenWidth = w;
  screenHeight = h;
  invalidate();
}

// An explicit width wins, then the skin's width, then the stage's; 0 or less counts as unset.
float Screen::viewWidth() const {
  if (screenWidth > 0) return screenWidth;
  if (background_) return background_->width();
  return float(kStageWidth);
}

float Screen::viewHeight() const {
  if (screenHeight > 0) return screenHeight;
  if (background_) return background_->height();
  return float(kStageHeight);
}

void Screen::setProperty(std::string_view name, const ParamValue& value) {
  properties_.set(name, value);
  invalidate();
}

// Saved values are applied last, so they win over the bag where both hold the same key.
void Screen::takeProperties(std::shared_ptr<Params> bag, const Params* saved) {
  bag_ = std::move(bag);
  if (bag_)
    for (const auto& [k, v] : bag_->entries()) setProperty(k, v);
  if (saved)
    for (const auto& [k, v] : saved->entries()) setProperty(k, v);
}

Rect Screen::getBounds(const DisplayObject* targetSpace) const {
  // The screen's own box counts, whatever its children cover.
  const Rect own = getTransformationMatrix(targetSpace).transformRect(localBounds());
  return own.united(DisplayObjectContainer::getBounds(targetSpace));
}

// Validates first so that a touch meets the current layout even if nothing was rendered since the
// last change.
DisplayObject* Screen::hitTest(Point local) {
  validate();
  return DisplayObjectContainer::hitTest(local);
}

void Screen::render(const RenderState& s) {
  validate();
  DisplayObjectContainer::render(s);
}

Panel::Panel(const FontLibrary* fonts) : fonts_(fonts) {
  content_ = addChild(std::make_unique<LayoutGroup>());
  content_->name = "content";
  content_->layout = Layout::vertical();
}

// Without fonts this does nothing, and an existing header stays.
void Panel::setTitle(const std::string& text, const std::string& font, float size, uint32_t rgb) {
  if (!fonts_) return;
  auto t = std::make_unique<TextField>(*fonts_, viewWidth(), headerHeight, text, font, size, rgb);
  setCustomHeader(std::move(t));
}

void Panel::setCustomHeader(std::unique_ptr<DisplayObject> header) {
  if (header_) removeChild(header_);
  header_ = header ? addChild(std::move(header)) : nullptr;
  if (header_) header_->name = "header";
  invalidate();
}

void Panel::draw() {
  const float w = viewWidth();
  if (header_) {
    // A text header takes the panel's current width before it is measured, so the centring below
    // uses the new box.
    if (auto* t = dynamic_cast<TextField*>(header_)) t->setBoxSize(w, headerHeight);
    const Rect b = header_->getBounds(this);
    // For a 400 wide panel and a 100 wide header whose bounds start at 0, this adds 150.
    header_->x += (w - b.width) / 2 - b.x;
    header_->y += (headerHeight - b.height) / 2 - b.y;
  }
  content_->y = header_ ? headerHeight : 0;
  content_->viewWidth = w;
  // The clamp keeps a header taller than the panel from giving a negative height; the layout
  // treats 0 as "as large as the content".
  content_->viewHeight = std::max(0.f, viewHeight() - content_->y);
  content_->validate();
}

}  // namespace engine
