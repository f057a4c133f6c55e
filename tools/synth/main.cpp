// plink_synth RECIPE.json OUT.wav [--solo TRACK]: synthesises one sound of the bundle from its
// recipe (or, with --solo, one of its tracks at its level in the mix). The asset name is the
// recipe file's stem. A broken recipe prints what is wrong and exits 1, so
// the build stops at the recipe instead of shipping a wrong sound.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Recipe.h"
#include "Render.h"
#include "Wav.h"

int main(int argc, char** argv) {
  std::string solo;
  if (argc == 5 && std::string(argv[3]) == "--solo") solo = argv[4];
  if (argc != 3 && solo.empty()) {
    std::cerr << "usage: plink_synth RECIPE.json OUT.wav [--solo TRACK]\n";
    return 2;
  }
  const std::filesystem::path recipePath = argv[1], outPath = argv[2];
  std::ifstream in(recipePath);
  if (!in) {
    std::cerr << "plink_synth: cannot read " << recipePath.string() << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  synth::Audio audio;
  try {
    audio = synth::render(synth::parseRecipe(recipePath.stem().string(), text.str()), solo);
  } catch (const synth::RecipeError& e) {
    std::cerr << "plink_synth: " << recipePath.string() << ": " << e.what() << "\n";
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(outPath.parent_path(), ec);
  std::string error;
  if (!synth::writeWav(outPath.string(), audio, error)) {
    std::cerr << "plink_synth: " << error << "\n";
    return 1;
  }
  return 0;
}
