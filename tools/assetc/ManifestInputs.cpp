// manifest-inputs MANIFEST SRC OUT: writes the build's view of the manifest (Inputs.h,
// cmakeInputs) to OUT for the build to include. Run by CMake at configure time; the manifest's
// own faults are left to the compiler's steps, which name them.
#include <cstdio>
#include <fstream>

#include "tools/assetc/Inputs.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: manifest-inputs MANIFEST SRC OUT\n");
    return 2;
  }
  const assetc::Manifest m = assetc::Manifest::load(argv[1]);
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << assetc::cmakeInputs(m, assetc::Paths{argv[2], "", ""});
  if (!out) {
    std::fprintf(stderr, "manifest-inputs: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
