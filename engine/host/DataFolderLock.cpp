/*
 * Holds a folder through an open descriptor with an flock on it; closing the descriptor lets the
 * lock go.
 */
#include "engine/host/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::take(const std::string& folder, std::string* why) {
  const std::string path = folder + "/" + kFileName;
  // O_CLOEXEC keeps the descriptor out of programs this process starts, which could otherwise go
  // on holding the lock.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("data folder: cannot make the lock file ", path, " (", std::strerror(errno),
        "); going on without it");
    // True means "go on" here, not "locked": held() is unchanged.
    return true;
  }
  // Each open counts as its own holder, so a second take() of a folder already held fails even on
  // the same object.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    *why = errno == EWOULDBLOCK ? "its lock file " + path + " is held"
                                : std::string(std::strerror(errno));
    ::close(fd);
    return false;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}

}  // namespace engine
