#pragma once
// Shared by the back-end tests: a poster that holds answers until the test steps a frame, and
// a temporary data folder.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/Backend.h"

namespace backend_test {

// Stands in for the engine's frame step 1: answers posted during a frame run at the next one.
class FramePoster {
 public:
  engine::Backend::AnswerPoster poster() {
    return [this](std::function<void()> fn) { waiting_.push_back(std::move(fn)); };
  }
  // Runs the answers posted before this call; those they post wait for the next step.
  void step() {
    std::vector<std::function<void()>> now;
    now.swap(waiting_);
    for (auto& fn : now) fn();
  }
  size_t waiting() const { return waiting_.size(); }

 private:
  std::vector<std::function<void()>> waiting_;
};

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plink-backend-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace backend_test
