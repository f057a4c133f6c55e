#pragma once
// Atlas: packs named images into one page with stb_rect_pack and describes it in the
// TexturePacker hash layout ({"frames": {name: {"frame": {x,y,w,h}, ...}}, "meta": {...}}).
// Frames are 2 px apart and each image's edge pixels are repeated into the gap, so filtering
// never bleeds a neighbour in. The page is the narrowest power of two wide into which the
// frames pack no taller than wide (at most 4096 x 4096), and only as tall as its frames need:
// textures take no memory for empty rows.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetc/Image.h"

namespace assetc {

struct Frame {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
};

struct PackedAtlas {
  Image page;
  std::vector<Frame> frames;  // in the order given
};

struct NamedImage {
  std::string name;
  Image image;
};

// Packs `images`. Returns false (with `error`) when they do not fit into 4096 x 4096.
bool packAtlas(const std::vector<NamedImage>& images, PackedAtlas& out, std::string* error);

// The description of a packed atlas whose page file is `imageFile`.
nlohmann::ordered_json describeAtlas(const PackedAtlas& atlas, const std::string& imageFile);

}  // namespace assetc
