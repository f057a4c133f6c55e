#pragma once
// Files: whole-file reads and writes that say when they failed.
//
// readRegularFile() takes only a regular file within a size bound, so a directory, a device
// (/dev/zero never ends) or a FIFO (which blocks until someone writes) is refused at once,
// never read. writeWholeFile() checks every write and the close, so a full disk is a failure,
// never a truncated file reported as written.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class ReadResult { ok, missing, refused };

// Reads `path` into `text`. `missing` when there is no such file; `refused` (with `why`) when it
// is not a regular file, is larger than `maxBytes` or cannot be read.
ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string* text,
                           std::string* why);

// Writes `bytes` to `path`, made or emptied first; false with `why` when any of it failed.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* why);

}  // namespace engine
