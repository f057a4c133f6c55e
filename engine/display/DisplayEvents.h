#pragma once
// The event names of the display list. Every display object is an EventDispatcher:
//   "added" / "removed"                 the object joined / left a container (no datum)
//   "addedToStage" / "removedFromStage" the object (or an ancestor) joined / left the stage
//   "enterFrame"                        once a frame (frame step 5), to objects on the stage
//   "touch"                             a TouchEvent record (see Touch.h); bubbles
//   "triggered"                         a Button was tapped; the actor is the button; bubbles
namespace engine::display_events {

inline constexpr const char* kAdded = "added";
inline constexpr const char* kRemoved = "removed";
inline constexpr const char* kAddedToStage = "addedToStage";
inline constexpr const char* kRemovedFromStage = "removedFromStage";
inline constexpr const char* kEnterFrame = "enterFrame";
inline constexpr const char* kTouch = "touch";
inline constexpr const char* kTriggered = "triggered";

}  // namespace engine::display_events
