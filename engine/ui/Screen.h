#pragma once
// Screen: a full view of a menu or an overlay. It builds its content once, the first time it
// joins the stage (initialize()), and lays it out in draw() whenever it was invalidated
// (properties set from outside call invalidate()); validate() runs a pending draw() now and
// runs before every drawing. A background skin sits under everything; clipContent clips to the
// screen's size (screenWidth x screenHeight; 0 means the stage's size).
//
// Properties: navigators hand a screen its item's property bag (shared by reference, so
// screens of one flow see each other's writes) and set each of its values through
// setProperty(); the base keeps every value in properties(), so a screen can read them in
// initialize(). Panel: a screen with a header (a title text, or a custom header such as an
// image) of a fixed height and a content group laid out by a layout.
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextField.h"
#include "engine/framework/Params.h"
#include "engine/ui/Layout.h"

namespace engine {

class Screen : public DisplayObjectContainer {
 public:
  Screen();
  ~Screen() override;

  // Built once, when first added to the stage.
  virtual void initialize() {}
  // Lays the screen out; runs at validate() when invalid.
  virtual void draw() {}
  void invalidate() { invalid_ = true; }
  void validate();
  bool initialized() const { return initialized_; }

  void setBackgroundSkin(std::unique_ptr<DisplayObject> skin);
  DisplayObject* backgroundSkin() const { return background_; }
  bool clipContent = false;
  float screenWidth = 0, screenHeight = 0;
  void setSize(float w, float h);
  float viewWidth() const;
  float viewHeight() const;

  // A named value from a navigator (or anyone); the base keeps it and invalidates.
  virtual void setProperty(std::string_view name, const ParamValue& value);
  const Params& properties() const { return properties_; }
  // The item's shared bag, when a navigator made this screen.
  const std::shared_ptr<Params>& propertyBag() const { return bag_; }
  void setPropertyBag(std::shared_ptr<Params> bag) { bag_ = std::move(bag); }
  // What a navigator does with a new screen: keeps the item's bag, sets each of its values,
  // then each of `saved` (may be null).
  void takeProperties(std::shared_ptr<Params> bag, const Params* saved = nullptr);

  Rect localBounds() const override { return {0, 0, viewWidth(), viewHeight()}; }
  Rect getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(const RenderState& s) override;
  const char* typeName() const override { return "Screen"; }

 protected:
  void stageChanged(bool onStage) override;

 private:
  DisplayObject* background_ = nullptr;
  Params properties_;
  std::shared_ptr<Params> bag_;
  bool initialized_ = false;
  bool invalid_ = true;
};

class Panel : public Screen {
 public:
  explicit Panel(const FontLibrary* fonts = nullptr);

  float headerHeight = 60;
  // A title text in the header (font, size and colour of the fields' own).
  void setTitle(const std::string& text, const std::string& font, float size, uint32_t rgb);
  // A header of the caller's own (an image, say) in place of the title.
  void setCustomHeader(std::unique_ptr<DisplayObject> header);
  DisplayObject* header() const { return header_; }
  // The content: add items here; they are laid out below the header.
  LayoutGroup& content() { return *content_; }

  void draw() override;
  const char* typeName() const override { return "Panel"; }

 private:
  const FontLibrary* fonts_;
  DisplayObject* header_ = nullptr;
  LayoutGroup* content_ = nullptr;
};

}  // namespace engine
