#pragma once
// HeadlessHost: runs the engine with no window and no audio device, as fast as it can,
// driven by a script. Pictures are drawn only on frames with a screenshot or a tree dump (whose
// header counts the picture's draw batches), by SDL's software renderer into an off-screen
// surface of --screen size (the null renderer when no screenshot is asked for). After the last
// frame it sends "exiting" and run() returns 0; a script that does not parse, or a screenshot or
// dump asked for a frame past the last, returns 2 before any frame, with a log line. A
// screenshot or dump that cannot be written (a bad path, a full disk) ends the run after its
// frame with "exiting" and 1, with a log line naming it; so does a run the game ends before
// every output was written.
//
// A driver (setDriver) is asked before each frame, after the script's lines of that frame were
// queued, for more script lines of that frame (docs/script-format.md, each starting with the
// frame's number); they are parsed by the engine's grammar and queued as the script's are, so a
// script holding the same lines replays the run. A line that does not parse, or is for another
// frame, is skipped with a log line.
#include <functional>
#include <string>

#include "engine/host/Host.h"

namespace engine {

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(HostOptions options);
  // A data folder the host made for the run is removed with it.
  ~HeadlessHost() override;
  int run() override;
  // The number of frames run() will run.
  uint64_t frameCount() const;
  // Answers the script lines of `frame` ("" for none); called before each frame runs.
  using Driver = std::function<std::string(uint64_t frame)>;
  void setDriver(Driver driver) { driver_ = std::move(driver); }

 private:
  void queueDriven(uint64_t frame);
  std::string madeDataDir_;
  Driver driver_;
};

}  // namespace engine
