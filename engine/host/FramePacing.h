#pragma once
// FramePacing: how the window host keeps to 60 frames a second on a given display.
//   Vsync          the renderer waits for the display's refresh, which is 60 Hz (59 to 61):
//                  presenting paces the frames; the host neither sleeps nor spins (it only
//                  sleeps when a present came back at once, as for a hidden window).
//   VsyncAndTimer  the renderer waits for a faster refresh (above 61 Hz): the host sleeps to
//                  the next 60 Hz tick and the present meets the refresh after it; no spinning.
//   Timer          no vsync, or a display slower than 59 Hz or of unknown rate (where waiting
//                  for the refresh would slow the game down; vsync is then switched off): the
//                  host sleeps for most of the wait and spins the last millisecond on the clock.
namespace engine {

enum class FramePacing { Vsync, VsyncAndTimer, Timer };

// `vsync`: the renderer can wait for the refresh; `refreshHz`: the display's rate (0 unknown).
FramePacing choosePacing(bool vsync, int refreshHz);
const char* pacingName(FramePacing p);

}  // namespace engine
