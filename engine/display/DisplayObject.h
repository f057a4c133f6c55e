#pragma once
// DisplayObject: a node of the display list. It owns its transform, alpha, visibility,
// touchability, blend mode and clip rectangle (all plain public fields, so tweens can drive
// them), and is an EventDispatcher (see DisplayEvents.h). Its parent owns it; removal hands it
// to the engine's trash, so it is destroyed at the end of the frame, unless the object has a
// keeper (DisplayKeeper): then removal hands it back to the keeper, whole.
//
// Transform: a point p of the object lands in its parent at
//   R(rotation) * S(scaleX, scaleY) * (p - pivot) + (x, y)
// with rotation in radians, clockwise on screen (y down); a negative scale mirrors.
// clipRect, in the object's own space, clips what it and its children draw (to the axis-aligned
// box of the transformed rectangle) and what can be touched.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Events.h"
#include "engine/core/Lifetime.h"
#include "engine/display/DisplayKeeper.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Geometry.h"

namespace engine {

class DisplayObjectContainer;
class Renderer;

// What a parent passes down while drawing.
struct RenderState {
  Renderer* renderer = nullptr;
  Matrix matrix;  // object space -> render target pixels
  float alpha = 1;
  BlendMode blend = BlendMode::Normal;
};

class DisplayObject : public Object, public EventDispatcher {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  std::string name;
  float x = 0, y = 0;
  float pivotX = 0, pivotY = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // radians
  float alpha = 1;
  bool visible = true;
  bool touchable = true;
  BlendMode blendMode = BlendMode::Auto;
  std::optional<Rect> clipRect;

  DisplayObjectContainer* parent() const { return parent_; }
  // The topmost ancestor (this object when it has no parent).
  DisplayObject* root();
  const DisplayObject* root() const;
  // True when the object's root is the current state (the stage).
  bool onStage() const;

  // Local space -> parent space.
  Matrix transformationMatrix() const;
  // Local space -> `targetSpace`'s space (null: the root's space, i.e. stage coordinates).
  Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
  // The object's bounds in `targetSpace` (null: stage coordinates).
  virtual Rect getBounds(const DisplayObject* targetSpace) const;
  // The bounds in its own space before any transform (empty by default).
  virtual Rect localBounds() const { return {}; }
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;

  // Width and height in the parent's space; setting them scales the object.
  float width() const;
  float height() const;
  void setWidth(float w);
  void setHeight(float h);
  void setScale(float s) { scaleX = scaleY = s; }

  // The object hit at `local` (this object's space), or null. Invisible and untouchable
  // objects are never hit; alpha does not matter.
  virtual DisplayObject* hitTest(Point local);

  // Removes the object from its parent; it is destroyed at the end of the frame (or goes back
  // to its keeper).
  void removeFromParent();

  // The keeper (null: none). Set by the keeper itself, which clears it before it goes.
  DisplayKeeper* keeper() const { return keeper_; }
  void setKeeper(DisplayKeeper* k) { keeper_ = k; }
  // The watch of the use this object (or its nearest kept ancestor) serves; untied when none.
  LifeWatch useWatch() const;

  // Draws the object (and its children) if it is visible; called by its parent.
  void renderTree(const RenderState& parent);
  // The object's own drawing, in `s.matrix` space.
  virtual void render(const RenderState& s) {}

  // This object as a container, or null (cheaper than a cast on hot paths).
  virtual DisplayObjectContainer* asContainer() { return nullptr; }
  virtual const DisplayObjectContainer* asContainer() const { return nullptr; }

  // For the tree dump: the type name, and the object's own fields (name, bounds, ... are
  // written by the dump itself).
  virtual const char* typeName() const { return "DisplayObject"; }
  virtual void describe(nlohmann::json& out) const;

 protected:
  friend class DisplayObjectContainer;
  // Called with the new stage state after the object or an ancestor joined or left the stage.
  virtual void stageChanged(bool onStage) {}

 private:
  DisplayObjectContainer* parent_ = nullptr;
  DisplayKeeper* keeper_ = nullptr;
};

}  // namespace engine
