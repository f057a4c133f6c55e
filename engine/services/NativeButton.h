#pragma once
// NativeButton: the native layer's simple button. Three looks, one shown at a time: up, over
// (a mouse hovering) and down (pressed); and a hit state, never drawn, whose area is what can
// be touched. "touchEnd" (actor: the button; bubbles) is sent when a touch that began on the
// button ends over its hit area; released elsewhere it sends nothing.
//
// fromPicture() makes the usual one: up, over and hit are the picture at `scale`; down is a
// smoothed copy shrunk to `downScale` of that size and offset by half the difference, so it
// sits centred in the up state's box.
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Touch.h"
#include "engine/render/Texture.h"

namespace engine {

class NativeButton : public DisplayObjectContainer {
 public:
  static constexpr const char* TOUCH_END = "touchEnd";
  enum class Look { Up, Over, Down };

  NativeButton(std::unique_ptr<DisplayObject> up, std::unique_ptr<DisplayObject> over,
               std::unique_ptr<DisplayObject> down, std::unique_ptr<DisplayObject> hit);
  // `smoothed` is the same picture drawn smoothed (for the down look); invalid: `picture`.
  static std::unique_ptr<NativeButton> fromPicture(const TextureRegion& picture,
                                                   const TextureRegion& smoothed, float scale,
                                                   float downScale = 0.9f);

  Look look() const { return look_; }
  // The hit state's area in the button's space.
  Rect hitArea() const;

  DisplayObject* hitTest(Point local) override;
  const char* typeName() const override { return "NativeButton"; }
  void describe(nlohmann::json& out) const override;

 private:
  void onTouch(const Event& e);
  void setLook(Look l);
  DisplayObject* up_;
  DisplayObject* over_;
  DisplayObject* down_;
  std::unique_ptr<DisplayObject> hit_;
  Look look_ = Look::Up;
};

}  // namespace engine
