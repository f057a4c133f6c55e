/*
 * Turns pointer input on the stage into touch events and sends them up the display list. A press
 * or hover picks its target by hit test; moves and ends reuse the target remembered for that touch
 * id. Every delivery makes one shared record that bubbles from the target through its ancestors.
 * As hearers may destroy objects, targets are kept with a life watch that is checked before
 * dispatch.
 */
#include "engine/display/Touch.h"

#include "engine/display/DisplayEvents.h"
#include "engine/display/DisplayObjectContainer.h"

namespace engine {

const char* touchPhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Hover:
      return "hover";
  }
  return "?";
}

Point Touch::getLocation(const DisplayObject* space) const {
  return space ? space->globalToLocal({globalX, globalY}) : Point{globalX, globalY};
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
  return space ? space->globalToLocal({previousGlobalX, previousGlobalY})
               : Point{previousGlobalX, previousGlobalY};
}

const Touch* TouchEvent::getTouch(const DisplayObject* object,
                                  std::optional<TouchPhase> phase) const {
  if (phase && touch.phase != *phase) return nullptr;
  // Climbs from the target, so a container also gets the touches of what is inside it. A null
  // object matches nothing.
  for (const DisplayObject* o = touch.target; o; o = o->parent())
    if (o == object) return &touch;
  return nullptr;
}

void bubbleEvent(DisplayObject* target, std::string_view type, const EventData& data,
                 const std::function<bool()>& stop) {
  // The path is fixed before anyone hears the event, as hearers may move things around.
  std::vector<std::pair<DisplayObject*, LifeWatch>> path;
  // Each object is paired with its life watch, as an earlier hearer may destroy one further up.
  for (DisplayObject* o = target; o; o = o->parent()) path.emplace_back(o, o->lifetime().watch());
  for (auto& [o, watch] : path) {
    if (!watch.alive()) continue;
    if (auto ev = data.record<TouchEvent>()) ev->currentTarget = o;
    o->dispatchEvent(type, data);
    // Asked after the dispatch, so the object that stopped the event is the last to hear it.
    if (stop && stop()) break;
  }
}

void TouchProcessor::deliver(DisplayObject* target, const LifeWatch& watch, const Touch& t) {
  if (!target || !watch.alive()) return;
  auto ev = std::make_shared<TouchEvent>();
  ev->touch = t;
  ev->touch.target = target;
  ev->target = target;
  bubbleEvent(target, display_events::kTouch, EventData::record(ev),
              [&ev] { return ev->stopped(); });
}

DisplayObject* TouchProcessor::hit(const std::vector<DisplayObjectContainer*>& roots, float x,
                                   float y) {
  for (DisplayObjectContainer* root : roots) {
    if (!root) continue;
    // The stage point is taken back through the root's own matrix, as the hit test works in the
    // root's space.
    const Point local = root->transformationMatrix().inverted().apply({x, y});
    if (DisplayObject* h = root->hitTest(local)) return h;
  }
  return nullptr;
}

void TouchProcessor::process(const std::vector<DisplayObjectContainer*>& roots, int id,
                             TouchPhase phase, float x, float y) {
  auto it = open_.find(id);
  switch (phase) {
    case TouchPhase::Began: {
      if (it != open_.end()) process(roots, id, TouchPhase::Ended, it->second.x, it->second.y);
      DisplayObject* h = hit(roots, x, y);
      leaveHovered(id, h, x, y);
      Open o{h, h ? h->lifetime().watch() : LifeWatch{}, x, y};
      open_[id] = o;
      lastHover_.erase(id);
      deliver(o.target, o.watch, Touch{id, phase, x, y, x, y, nullptr});
      break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Ended: {
      if (it == open_.end()) return;  // no began: nothing to continue or end
      // A copy, as the entry is erased or overwritten below. Pressed at (10, 10) and moved to (15,
      // 12), the touch reports (10, 10) as previous; the next one reports (15, 12).
      Open o = it->second;
      const Touch t{id, phase, x, y, o.x, o.y, nullptr};
      if (phase == TouchPhase::Ended) {
        // Erased before delivery, so a hearer of the end finds the id closed already.
        open_.erase(it);
      } else {
        it->second.x = x;
        it->second.y = y;
      }
      deliver(o.target, o.watch, t);
      break;
    }
    case TouchPhase::Hover: {
      if (it != open_.end()) return;  // a pressed mouse moves, it does not hover
      DisplayObject* h = hit(roots, x, y);
      Point prev{x, y};
      // The first hover, or the first after a press, has no earlier point and gives its own as
      // previous.
      if (auto last = lastHover_.find(id); last != lastHover_.end()) prev = last->second;
      lastHover_[id] = {x, y};
      leaveHovered(id, h, x, y);
      if (h) {
        hovered_[id] = Open{h, h->lifetime().watch(), x, y};
        deliver(h, h->lifetime().watch(), Touch{id, phase, x, y, prev.x, prev.y, nullptr});
      }
      break;
    }
  }
}

void TouchProcessor::leaveHovered(int id, DisplayObject* now, float x, float y) {
  auto it = hovered_.find(id);
  if (it == hovered_.end()) return;
  const Open was = it->second;
  // Still over the same object, so nothing is left. A null `now` means the pointer is over
  // nothing, which counts as leaving.
  if (was.target == now && now) return;
  hovered_.erase(it);
  // The object the pointer was over hears it once more, from outside, so it can stop showing
  // its hover look.
  if (was.target && was.watch.alive())
    deliver(was.target, was.watch, Touch{id, TouchPhase::Hover, x, y, was.x, was.y, nullptr});
}

void TouchProcessor::endAll() {
  while (!open_.empty()) {
    auto it = open_.begin();
    // An end needs no roots, as it does no hit test. The first entry is looked up afresh each turn
    // because hearers may change the map.
    process(std::vector<DisplayObjectContainer*>{}, it->first, TouchPhase::Ended, it->second.x,
            it->second.y);
  }
}

}  // namespace engine
