/*
 * Chooses how frames are timed from the display's whole-number rate, and words that choice for the
 * log.
 */
#include "engine/host/FramePacing.h"

namespace engine {

FramePacing choosePacing(bool vsync, int refreshHz) {
  // An unknown rate is 0 and so takes the timer. With vsync, 60 gives Vsync and 144 gives
  // VsyncAndTimer.
  if (!vsync || refreshHz < 59) return FramePacing::Timer;
  return refreshHz <= 61 ? FramePacing::Vsync : FramePacing::VsyncAndTimer;
}

const char* pacingName(FramePacing p) {
  switch (p) {
    case FramePacing::Vsync:
      return "the display's refresh";
    case FramePacing::VsyncAndTimer:
      return "a 60 Hz timer, presenting on the display's refresh";
    case FramePacing::Timer:
      return "a 60 Hz timer";
  }
  return "?";
}

}  // namespace engine
