#pragma once
// BuiltinPictures: the few pictures compiled into the program rather than loaded from the
// bundle, for what is shown before the bundle has loaded (the splash and sign-in screens of
// the native layer). The asset compiler generates their table from assets/src/art/native;
// each is a PNG file's bytes. A picture whose art is not made yet is a labelled placeholder.
#include <cstddef>
#include <span>
#include <string_view>

namespace engine {

struct BuiltinPicture {
  const char* name;
  const unsigned char* png;  // the PNG file, `size` bytes, alive for the whole run
  size_t size;
  int width, height;  // in px
  bool placeholder;
};

// Every built-in picture, in manifest order.
std::span<const BuiltinPicture> builtinPictures();
// The picture of that name, or null (with a log line) when there is none.
const BuiltinPicture* findBuiltinPicture(std::string_view name);

}  // namespace engine
