#pragma once
// DataFolderLock: one copy of the game per data folder. take() locks the file kFileName in the
// folder (flock, exclusive, without waiting); the lock is held until the object goes or the
// process ends in any way, a kill included, since the system drops it with the process.
#include <string>

namespace engine {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "plinkplink.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // False, with `why`, when another holder has the folder or the lock file cannot be made (a
  // folder that cannot hold files is let through: the services then say what they cannot keep).
  bool take(const std::string& folder, std::string* why);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
