#pragma once
// Touches: one finger (or the mouse) on the stage, delivered as "touch" events.
//
// TouchProcessor promises: a touch goes to the object hit where it began, for all its phases
// (moved and ended go there even when the finger left the object); hover (a mouse moving
// with no button down) goes to the object under it, and once more to the object it was over
// when it leaves that one (or a press begins elsewhere). Every touch that began gets exactly one
// ended: a second began for an open id first ends the open one, and endAll() ends every open
// touch at its last position (focus lost). The event bubbles from the target up to the root;
// a hearer may call stopPropagation() to stop it going further up. Coordinates are stage
// pixels, with the previous position of the same touch.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/display/DisplayObject.h"

namespace engine {

class DisplayObjectContainer;

enum class TouchPhase { Began, Moved, Ended, Hover };
const char* touchPhaseName(TouchPhase p);

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  float globalX = 0, globalY = 0;
  float previousGlobalX = 0, previousGlobalY = 0;
  DisplayObject* target = nullptr;

  // The position in `space` (null: stage coordinates).
  Point getLocation(const DisplayObject* space) const;
  Point getPreviousLocation(const DisplayObject* space) const;
};

// The datum of a "touch" event: one record shared by every hearer along the bubbling path.
class TouchEvent {
 public:
  Touch touch;
  DisplayObject* target = nullptr;         // where the touch is delivered
  DisplayObject* currentTarget = nullptr;  // the object whose hearers run now

  // The touch when it concerns `object` (its target is the object or inside it) and, when
  // given, is in `phase`; else null.
  const Touch* getTouch(const DisplayObject* object,
                        std::optional<TouchPhase> phase = std::nullopt) const;
  void stopPropagation() { stopped_ = true; }
  bool stopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

// Sends `type` with `data` to `target` and then to each ancestor, stopping when `stop` (if
// given) reports true. Objects whose life ended meanwhile are skipped.
void bubbleEvent(DisplayObject* target, std::string_view type, const EventData& data,
                 const std::function<bool()>& stop = {});

class TouchProcessor {
 public:
  // Delivers one touch at stage point (x, y); `roots` are hit tested in order (top first).
  void process(const std::vector<DisplayObjectContainer*>& roots, int id, TouchPhase phase, float x,
               float y);
  void process(DisplayObjectContainer& root, int id, TouchPhase phase, float x, float y) {
    process(std::vector<DisplayObjectContainer*>{&root}, id, phase, x, y);
  }
  // Ends every open touch at its last position.
  void endAll();
  // Forgets open touches without ending them (the stage was replaced).
  void reset() {
    open_.clear();
    hovered_.clear();
  }
  size_t openCount() const { return open_.size(); }

 private:
  struct Open {
    DisplayObject* target = nullptr;
    LifeWatch watch;
    float x = 0, y = 0;
  };
  void deliver(DisplayObject* target, const LifeWatch& watch, const Touch& t);
  static DisplayObject* hit(const std::vector<DisplayObjectContainer*>& roots, float x, float y);
  std::map<int, Open> open_;
  // Sends the last hovered object of `id` a hover from (x, y) when the pointer left it.
  void leaveHovered(int id, DisplayObject* now, float x, float y);
  std::map<int, Point> lastHover_;
  std::map<int, Open> hovered_;
};

}  // namespace engine
