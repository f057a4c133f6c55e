#pragma once
// Answers: how a platform service hands its answers back. A phone platform answers a call on a
// later frame, never inside the call; our services do the same through an AnswerPoster, which
// the engine provides (its frame step 1 runs what was posted) and tests replace with an
// AnswerQueue they deliver by hand.
//
// AnswerChannel is what a service holds: it posts through the poster and drops every answer
// still on its way once the service is gone, so no answer reaches a destroyed service.
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

#include "engine/core/Lifetime.h"

namespace engine {

// Runs `answer` on a later frame, on the main thread.
using AnswerPoster = std::function<void(std::function<void()>)>;

// A poster whose answers wait until deliver(): one deliver() is one frame's step 1.
class AnswerQueue {
 public:
  AnswerPoster poster() {
    return [this](std::function<void()> fn) { pending_.push_back(std::move(fn)); };
  }
  // Runs the answers posted before the call; answers posted while they run wait for the next
  // deliver(). Returns how many ran.
  size_t deliver() {
    std::deque<std::function<void()>> now;
    now.swap(pending_);
    for (auto& fn : now) fn();
    return now.size();
  }
  // Delivers frame after frame until nothing is pending (at most `maxFrames`); returns the
  // number of frames that delivered something.
  int deliverAll(int maxFrames = 100) {
    int frames = 0;
    while (!pending_.empty() && frames < maxFrames) {
      deliver();
      ++frames;
    }
    return frames;
  }
  size_t pending() const { return pending_.size(); }

 private:
  std::deque<std::function<void()>> pending_;
};

class AnswerChannel {
 public:
  explicit AnswerChannel(AnswerPoster poster) : poster_(std::move(poster)) {}
  AnswerChannel(const AnswerChannel&) = delete;
  AnswerChannel& operator=(const AnswerChannel&) = delete;

  // Posts `fn` for a later frame; it never runs once this channel is destroyed.
  void post(std::function<void()> fn) {
    if (!poster_) return;
    poster_([watch = life_.watch(), fn = std::move(fn)] {
      if (watch.alive()) fn();
    });
  }

 private:
  AnswerPoster poster_;
  Lifetime life_;
};

}  // namespace engine
