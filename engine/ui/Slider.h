#pragma once
// Slider: picks a value between minimum and maximum by dragging its thumb along its track,
// horizontally or vertically (a vertical slider's minimum is at the bottom). A touch on the
// track jumps the thumb there. The fill skin shows the track filled up to the value (it is
// clipped to the filled part). "change" is sent on every change of value, live while dragging,
// and when the value is set by program.
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {

class Slider : public DisplayObjectContainer {
 public:
  enum class Direction { Horizontal, Vertical };

  // `length` is the track's length along the direction; the skins are placed on it.
  Slider(Direction direction, float length, std::unique_ptr<DisplayObject> trackSkin,
         std::unique_ptr<DisplayObject> fillSkin, std::unique_ptr<DisplayObject> thumbSkin);

  double minimum = 0, maximum = 1;
  double value() const { return value_; }
  // Clamped to [minimum, maximum]; sends "change" when it changed.
  void setValue(double v);
  bool isDragging() const { return dragging_; }
  Direction direction() const { return direction_; }
  float length() const { return length_; }

  // The value a touch at `local` (the slider's space) stands for.
  double valueAt(Point local) const;

  Rect localBounds() const override;
  DisplayObject* hitTest(Point local) override;
  const char* typeName() const override { return "Slider"; }
  void describe(nlohmann::json& out) const override;

 private:
  void onTouch(const Event& e);
  void placeSkins();
  Direction direction_;
  float length_;
  DisplayObject* track_ = nullptr;
  DisplayObject* fill_ = nullptr;
  DisplayObject* thumb_ = nullptr;
  double value_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
