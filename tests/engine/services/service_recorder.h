#pragma once
// Test helper: records the events of a service, with the frame they arrived on.
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/services/Answers.h"

namespace servicetest {

class Recorder {
 public:
  Recorder(engine::EventDispatcher& target, std::initializer_list<const char*> events) {
    for (const char* e : events)
      target.addListener(e, engine::ListenerKey::tagged(this, e), [this](const engine::Event& ev) {
        std::string line = std::to_string(frame) + " " + ev.type;
        if (ev.data.isText()) line += " " + ev.data.text();
        if (ev.data.isNumber()) line += " " + std::to_string(static_cast<int>(ev.data.number()));
        lines.push_back(line);
      });
  }
  // Delivers answers frame by frame (frame 1, 2, ...) until none is left.
  void run(engine::AnswerQueue& queue, int maxFrames = 20) {
    for (int i = 0; i < maxFrames && queue.pending(); ++i) {
      ++frame;
      queue.deliver();
    }
  }
  int frame = 0;
  std::vector<std::string> lines;
};

}  // namespace servicetest
