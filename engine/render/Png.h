#pragma once
// Png: PNG files of straight RGBA pixels (stb_image_write / stb_image, linked from libstb).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Releases what the PNG decoder allocated.
void freeDecoded(void* p);

// Decoded RGBA pixels as the decoder made them (no copy on the way to a texture).
struct Pixels {
  int width = 0, height = 0;
  std::unique_ptr<uint8_t, void (*)(void*)> data{nullptr, &freeDecoded};
  bool valid() const { return data && width > 0 && height > 0; }
};

// Decodes a PNG file as RGBA; invalid pixels when it can't. Quiet (callers log), and safe to
// call from several threads at once.
Pixels decodePng(const std::string& path);

// Writes width x height RGBA pixels; false, with a log line, when the file can't be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);
// Reads a PNG as RGBA; false, with a log line, when it can't.
bool readPng(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height);

}  // namespace engine
