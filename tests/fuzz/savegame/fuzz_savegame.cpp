// Feeds arbitrary bytes to the saved record's decoder. Decoding must never crash, and what it
// makes must store and read back as itself: decode, encode, decode, encode gives the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/SaveGameCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string once = SaveGameCodec::encode(SaveGameCodec::decode(text));
  std::string twice = SaveGameCodec::encode(SaveGameCodec::decode(once));
  if (once != twice) {
    std::fprintf(stderr, "stored form changed on reload:\n%s\n%s\n", once.c_str(), twice.c_str());
    std::abort();
  }
  return 0;
}
