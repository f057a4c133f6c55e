#pragma once
// Png: PNG files of straight RGBA pixels (stb_image_write / stb_image, linked from libstb).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes width x height RGBA pixels; false, with a log line, when the file can't be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);
// Reads a PNG as RGBA; false, with a log line, when it can't.
bool readPng(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height);

}  // namespace engine
