/*
 * Reads and writes whole files through POSIX calls and puts a reason in *why on failure. Reading
 * opens first and then examines the descriptor, so the type and size checked belong to the file
 * being read. Both loops go on after interrupted or partial transfers.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string* text,
                           std::string* why) {
  // Non-blocking, so that opening a FIFO returns at once; fstat then refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *why = std::strerror(errno);
    return errno == ENOENT ? ReadResult::missing : ReadResult::refused;
  }
  struct stat st {};
  // Starts as refused, so failing branches need only set *why; reaching the end of the file is
  // what turns it to ok.
  ReadResult result = ReadResult::refused;
  if (::fstat(fd, &st) != 0) {
    *why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    *why = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    *why = "it is larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    text->clear();
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        *why = std::strerror(errno);
        break;
      }
      if (n == 0) {
        result = ReadResult::ok;
        break;
      }
      text->append(buffer, static_cast<size_t>(n));
      // Exactly maxBytes still passes. Testing after each chunk keeps *text within one buffer,
      // 65536 bytes, of the limit.
      if (text->size() > maxBytes) {  // it grew while being read
        *why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        break;
      }
    }
  }
  ::close(fd);
  return result;
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* why) {
  // An existing file is emptied here, so after a failed write it holds only what was written so
  // far.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  size_t written = 0;
  bool ok = true;
  while (written < bytes.size()) {
    // May take fewer bytes than offered: if 4096 of 10000 go out, the next call offers the other
    // 5904.
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *why = n < 0 ? std::strerror(errno) : "nothing more could be written";
      ok = false;
      break;
    }
    written += static_cast<size_t>(n);
  }
  // close() can report a late write error, so it counts too. It stands first in the condition to
  // run even after a failed write, whose message is kept.
  if (::close(fd) != 0 && ok) {
    *why = std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace engine
