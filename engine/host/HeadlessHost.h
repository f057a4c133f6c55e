#pragma once
// HeadlessHost: runs the engine with no window and no audio device, as fast as it can,
// driven by a script. Pictures are drawn only on frames with a screenshot, by SDL's software
// renderer into an off-screen surface of --screen size (the null renderer when no screenshot
// is asked for). After the last frame it sends "exiting" and run() returns 0; a script that
// does not parse returns 2 before any frame, with the line in the log.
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

 private:
  std::string madeDataDir_;
};

}  // namespace engine
