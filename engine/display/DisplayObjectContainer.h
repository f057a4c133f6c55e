#pragma once
// DisplayObjectContainer: a display object that owns an ordered list of children (drawn first to
// last, hit tested last to first). Children are owned with std::unique_ptr; removing one sends
// "removed" (and "removedFromStage" to its subtree when it was on the stage) and hands it to the
// trash of the tree's root, so it lives until the end of the frame (a child with a keeper goes
// back to its keeper instead). detachChild() gives the child back to the caller, to put it
// somewhere else.
//
// A container that is not touchable (or not visible) takes its whole subtree out of hit tests.
//
// A container whose children never overlap one another (a row of cards) can say so
// (drawsAsRow): the renderer then draws its children's quads interleaved, run by run across the
// children (Renderer::beginRow), the same picture in far fewer batches.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

class Trash;

class DisplayObjectContainer : public DisplayObject {
 public:
  DisplayObjectContainer() = default;
  ~DisplayObjectContainer() override;

  // Adds `child` on top (or at `index`, clamped); returns it for convenience.
  template <class T>
  T* addChild(std::unique_ptr<T> child) {
    T* raw = child.get();
    insert(std::unique_ptr<DisplayObject>(std::move(child)), -1);
    return raw;
  }
  template <class T>
  T* addChildAt(std::unique_ptr<T> child, int index) {
    T* raw = child.get();
    insert(std::unique_ptr<DisplayObject>(std::move(child)), index);
    return raw;
  }
  // Moves a child of any container (this one included) to this one, on top or at `index`.
  DisplayObject* addChild(DisplayObject* childOfSomeContainer, int index = -1);

  // Removes the child; it is destroyed at the end of the frame, or handed back to its keeper.
  // Not a child: nothing happens.
  void removeChild(DisplayObject* child);
  void removeChildAt(int index);
  // Removes every child.
  void removeChildren();
  void removeAll() { removeChildren(); }
  // Takes a child out and gives it to the caller (no trash).
  std::unique_ptr<DisplayObject> detachChild(DisplayObject* child);

  int numChildren() const { return int(children_.size()); }
  DisplayObject* getChildAt(int index) const;
  // The first direct child of that name, or null.
  DisplayObject* getChildByName(std::string_view name) const;
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(DisplayObject* child, int index);
  void bringToFront(DisplayObject* child) { setChildIndex(child, numChildren() - 1); }
  // True for the object itself and everything below it.
  bool contains(const DisplayObject* o) const;
  const std::vector<std::unique_ptr<DisplayObject>>& children() const { return children_; }

  // The children never overlap one another: drawn as a row (see above).
  bool drawsAsRow = false;

  Rect getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(const RenderState& s) override;
  const char* typeName() const override { return "Sprite"; }
  DisplayObjectContainer* asContainer() override { return this; }
  const DisplayObjectContainer* asContainer() const override { return this; }

  // Roots only: where removed objects go (the engine's trash). A root without one keeps them
  // until it joins a tree that has one, or is destroyed.
  void setTrash(Trash* trash);
  // Discards an object removed somewhere below this container's root.
  void discard(std::unique_ptr<DisplayObject> o);

  // Roots that are the stage (the current state, the native layer) say so; only the engine
  // sets it. Sends "addedToStage" / "removedFromStage" through the tree.
  void setIsStage(bool on);
  bool isStage() const { return isStage_; }

 protected:
  void stageChanged(bool onStage) override;

 private:
  void insert(std::unique_ptr<DisplayObject> child, int index);
  std::unique_ptr<DisplayObject> take(size_t index);
  std::vector<std::unique_ptr<DisplayObject>> children_;
  Trash* trash_ = nullptr;
  std::vector<std::unique_ptr<DisplayObject>> orphans_;
  bool isStage_ = false;
};

// The plain container the game builds its views from.
using Sprite = DisplayObjectContainer;

// Sends `type` to the object and everything below it that listens (a snapshot is taken first).
void broadcastEvent(DisplayObject& root, std::string_view type, EventData data = {});
// Every object below (and including) `root` that listens to `type`, in drawing order.
void collectListeners(DisplayObject& root, std::string_view type, std::vector<DisplayObject*>& out);

}  // namespace engine
