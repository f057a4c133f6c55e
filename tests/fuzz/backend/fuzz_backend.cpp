// Feeds arbitrary bytes to the back-end's own decoding: stored data, entity and queue rows, the
// last good copy, and whole database and copy files met at open. The first byte picks the
// target. Whatever decodes must encode and decode back to the same value, and a store opened
// over any file must go on saving and loading.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/services/BackendCodec.h"
#include "engine/services/SqliteBackend.h"

namespace {

namespace codec = engine::backend_codec;
namespace fs = std::filesystem;

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
  }
}

// Splits at the first NUL: the field, and the rest after it.
std::string_view field(std::string_view& rest) {
  size_t cut = rest.find('\0');
  std::string_view out = rest.substr(0, cut);
  rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  return out;
}

const std::string& scratchDir() {
  // Never destroyed: the exit handler below still needs it.
  static const std::string* dir = new std::string([] {
    // In memory where the machine has it: the store syncs every write, which a disk makes slow.
    std::error_code ec;
    fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "plink-backend-fuzz-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr, "a scratch folder");
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(scratchDir(), ignored);
    });
    return pattern;
  }());
  return *dir;
}

// Opens a store over `bytes` as its database or its copy, then saves, flushes and loads.
void openOver(std::string_view bytes, const char* fileName) {
  const std::string& dir = scratchDir();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
  std::ofstream(dir + "/" + fileName, std::ios::binary).write(bytes.data(), bytes.size());
  engine::TimerService timers;
  std::vector<std::function<void()>> answers;
  engine::SqliteBackend backend(
      dir, engine::Settings{}, [&](auto fn) { answers.push_back(fn); }, timers);
  require(!backend.currentPlayer().id.empty(), "a current player");
  nlohmann::ordered_json record = {{"goldEarned", 3}, {"n", "fuzz"}};
  backend.queueSave("SaveGame", "fuzz-savegame", record);
  backend.flush();
  bool loaded = false;
  backend.load(
      "SaveGame", "fuzz-savegame",
      [&](const engine::StoredEntity& e) { loaded = e.data == record; }, nullptr);
  for (auto& fn : answers) fn();
  require(loaded, "the record just saved loads back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 0: {
      auto parsed = codec::decodeData(rest, nullptr);
      if (parsed)
        require(codec::decodeData(codec::encodeData(*parsed), nullptr) == parsed,
                "stored data decodes back to itself");
      break;
    }
    case 1: {
      int64_t updated = 0;
      if (rest.size() >= sizeof updated) {
        std::memcpy(&updated, rest.data(), sizeof updated);
        rest.remove_prefix(sizeof updated);
      }
      std::string_view type = field(rest), id = field(rest);
      auto row = codec::decodeRow(type, id, rest, updated, nullptr);
      if (row) {
        require(row->type == type && row->id == id && row->updated >= 0, "a row keeps its names");
        require(row->data.is_object(), "a row's data is an object");
      }
      break;
    }
    case 2: {
      auto copy = codec::decodeSnapshot(rest, nullptr);
      if (copy) {
        auto again = codec::decodeSnapshot(codec::encodeSnapshot(*copy), nullptr);
        require(again && again->players.size() == copy->players.size() &&
                    again->entities.size() == copy->entities.size(),
                "a copy decodes back to itself");
      }
      break;
    }
    case 3:
      openOver(rest, engine::SqliteBackend::kFileName);
      break;
    case 4:
      openOver(rest, engine::SqliteBackend::kCopyName);
      break;
  }
  return 0;
}
