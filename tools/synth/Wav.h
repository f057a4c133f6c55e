#pragma once
// Wav: the synthesiser's audio as 16-bit PCM RIFF files at 44.1 kHz, the form the bundle keeps
// its sounds in (through the engine's one WAV reader and writer, engine/assets/Wav.h).
#include <string>

#include "Render.h"

namespace synth {

// Writes `audio` (rounded, saturated to 16 bits). Returns false and fills `error` on failure.
bool writeWav(const std::string& path, const Audio& audio, std::string& error);

// Reads a 16-bit PCM file written by writeWav (or any plain 16-bit PCM WAV at 44.1 kHz).
// Returns false and fills `error` when the file is missing or not of that form.
bool readWav(const std::string& path, Audio& audio, std::string& error);

}  // namespace synth
