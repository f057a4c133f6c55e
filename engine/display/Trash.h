#pragma once
// Trash: what was released during a frame, destroyed at the frame's end (step 7), so nothing is
// deleted while one of its callbacks may still be on the stack. The engine owns one; display
// containers on a state hand removed children to it.
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

class Trash {
 public:
  Trash() = default;
  Trash(const Trash&) = delete;
  Trash& operator=(const Trash&) = delete;
  ~Trash() { empty(); }

  void add(std::unique_ptr<Object> o) {
    if (o) items_.push_back(std::move(o));
  }
  // Destroys everything in release order (also what destructors release meanwhile).
  void empty() {
    while (!items_.empty()) {
      std::vector<std::unique_ptr<Object>> now;
      now.swap(items_);
      now.clear();
    }
  }
  size_t size() const { return items_.size(); }

 private:
  std::vector<std::unique_ptr<Object>> items_;
};

}  // namespace engine
