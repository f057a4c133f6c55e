/*
 * Keeps the child list of a display tree and settles who owns a child as it joins, moves, leaves
 * or is thrown away. Adding goes through insert and taking out through take; both fix the links
 * first and send events afterwards. discard then passes a removed object to its keeper, to the
 * root's trash or, without one, to the root's orphan list. Stage changes travel twice: as events
 * to a snapshot of listeners, and as stageChanged calls down the children.
 */
#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cassert>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Trash.h"
#include "engine/render/Renderer.h"

namespace engine {

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children go first, while their parent is still whole; they get no notices.
  for (auto& c : children_) c->parent_ = nullptr;
  children_.clear();
  orphans_.clear();
}

void DisplayObjectContainer::insert(std::unique_ptr<DisplayObject> child, int index) {
  assert(child && "addChild needs an object");
  if (!child) return;
  assert(!child->parent_ && "an owned child has no parent yet");
  DisplayObject* raw = child.get();
  // Objects removed inside the new child's subtree while it was a root move along.
  if (auto* c = raw->asContainer()) {
    // These orphans were parked on the child because it was a root without a trash. Once it has a
    // parent, discard looks only at the new root, so they are passed on to that root now.
    auto orphans = std::move(c->orphans_);
    c->orphans_.clear();
    for (auto& o : orphans) discard(std::move(o));
  }
  // With three children, index -1 or 7 appends at 3, while index 1 goes in front of the second
  // child.
  const size_t at =
      (index < 0 || size_t(index) > children_.size()) ? children_.size() : size_t(index);
  children_.insert(children_.begin() + long(at), std::move(child));
  raw->parent_ = this;
  // Sent once the child is in the list and has its parent, so handlers see the finished tree.
  raw->dispatchEvent(display_events::kAdded);
  if (onStage()) {
    broadcastEvent(*raw, display_events::kAddedToStage);
    raw->stageChanged(true);
  }
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObject* child, int index) {
  assert(child && child->parent_ && "addChild(DisplayObject*) moves a child of some container");
  if (!child || !child->parent_) return child;
  if (child->parent_ == this) {
    // A move within the same container only reorders; no "removed" or "added" is sent.
    setChildIndex(child, index < 0 ? numChildren() - 1 : std::min(index, numChildren() - 1));
    return child;
  }
  // detachChild bypasses discard, so a kept child moves across without going back to its keeper.
  insert(child->parent_->detachChild(child), index);
  return child;
}

// The index must be valid; callers check it. `out` owns the object while the notices run, which
// keeps `raw` alive, and handlers already find its parent null.
std::unique_ptr<DisplayObject> DisplayObjectContainer::take(size_t index) {
  DisplayObject* raw = children_[index].get();
  const bool wasOnStage = onStage();
  std::unique_ptr<DisplayObject> out = std::move(children_[index]);
  children_.erase(children_.begin() + long(index));
  raw->parent_ = nullptr;
  raw->dispatchEvent(display_events::kRemoved);
  if (wasOnStage) {
    broadcastEvent(*raw, display_events::kRemovedFromStage);
    raw->stageChanged(false);
  }
  return out;
}

std::unique_ptr<DisplayObject> DisplayObjectContainer::detachChild(DisplayObject* child) {
  const int i = getChildIndex(child);
  if (i < 0) return nullptr;
  return take(size_t(i));
}

void DisplayObjectContainer::removeChild(DisplayObject* child) {
  const int i = getChildIndex(child);
  if (i >= 0) removeChildAt(i);
}

void DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return;
  auto o = take(size_t(index));
  discard(std::move(o));
}

// Removes from the end, so nothing has to shift. The list is read again on each pass, so children
// added by a "removed" handler go too.
void DisplayObjectContainer::removeChildren() {
  while (!children_.empty()) removeChildAt(numChildren() - 1);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[size_t(index)].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view n) const {
  for (auto& c : children_)
    if (c->name == n) return c.get();
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return int(i);
  return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
  const int from = getChildIndex(child);
  if (from < 0) return;
  // The target is the place after the move: in A, B, C, sending A to 2 gives B, C, A.
  const int to = std::clamp(index, 0, numChildren() - 1);
  if (from == to) return;
  auto p = std::move(children_[size_t(from)]);
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + to, std::move(p));
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
  for (; o; o = o->parent())
    if (o == this) return true;
  return false;
}

Rect DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
  if (children_.empty()) {
    // With no children, the result is a zero-size rectangle at the container's own origin.
    const Point p = getTransformationMatrix(targetSpace).apply(0, 0);
    return {p.x, p.y, 0, 0};
  }
  Rect r = children_[0]->getBounds(targetSpace);
  // Each child measures itself directly in the target space; boxing the union first and rotating
  // that box would give a looser fit. Invisible children count as well.
  for (size_t i = 1; i < children_.size(); ++i) r = r.united(children_[i]->getBounds(targetSpace));
  return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  if (clipRect && !clipRect->contains(local)) return nullptr;
  for (size_t i = children_.size(); i-- > 0;) {
    DisplayObject* c = children_[i].get();
    if (!c->visible || !c->touchable) continue;
    const Point p = c->transformationMatrix().inverted().apply(local);
    if (DisplayObject* hit = c->hitTest(p)) return hit;
  }
  // The container never reports itself, so a touch in a gap between children is a miss here.
  return nullptr;
}

void DisplayObjectContainer::render(const RenderState& s) {
  if (!drawsAsRow) {
    for (auto& c : children_) c->renderTree(s);
    return;
  }
  s.renderer->beginRow();
  for (auto& c : children_) {
    s.renderer->nextItem();
    c->renderTree(s);
  }
  s.renderer->endRow();
}

void DisplayObjectContainer::setTrash(Trash* trash) {
  trash_ = trash;
  if (trash_) {
    for (auto& o : orphans_) trash_->add(std::move(o));
    orphans_.clear();
  }
}

void DisplayObjectContainer::discard(std::unique_ptr<DisplayObject> o) {
  if (!o) return;
  if (DisplayKeeper* k = o->keeper()) {
    k->takeBack(std::move(o));
    return;
  }
  // Only the root's trash and orphan list are used, even if a container further down has its own.
  // The removed object must already be out of the list.
  auto* r = static_cast<DisplayObjectContainer*>(this);
  for (DisplayObject* p = this; p->parent_; p = p->parent_) r = p->parent_;
  if (r->trash_) {
    r->trash_->add(std::move(o));
  } else {
    r->orphans_.push_back(std::move(o));
  }
}

void DisplayObjectContainer::stageChanged(bool on) {
  // An override has to call this version, or the objects below it are not told.
  for (auto& c : children_) c->stageChanged(on);
}

void DisplayObjectContainer::setIsStage(bool on) {
  if (isStage_ == on) return;
  // Sent before the flag drops, so listeners still find themselves on stage; "addedToStage" goes
  // out after the flag is set for the same reason.
  if (!on) broadcastEvent(*this, display_events::kRemovedFromStage);
  isStage_ = on;
  stageChanged(on);
  if (on) broadcastEvent(*this, display_events::kAddedToStage);
}

void collectListeners(DisplayObject& root, std::string_view type,
                      std::vector<DisplayObject*>& out) {
  if (root.hasEventListener(type)) out.push_back(&root);
  if (auto* c = root.asContainer())
    for (auto& child : c->children()) collectListeners(*child, type, out);
}

void broadcastEvent(DisplayObject& root, std::string_view type, EventData data) {
  std::vector<DisplayObject*> hearers;
  // Handlers may add or remove children without disturbing the loop. An object removed by an
  // earlier handler still receives the event.
  collectListeners(root, type, hearers);
  // Objects cannot be destroyed before the end of the frame, so the snapshot stays valid.
  for (DisplayObject* o : hearers) o->dispatchEvent(type, data);
}

}  // namespace engine
