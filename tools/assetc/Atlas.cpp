#include "tools/assetc/Atlas.h"

#include <algorithm>
#include <cstring>

#include <stb_rect_pack.h>

namespace assetc {

namespace {

constexpr int kGap = 2;  // pixels between frames; the first is filled by edge extrusion
constexpr int kMaxPage = 4096;

// Repeats the border pixels of the frame at (x, y, w, h) one pixel outwards.
void extrude(Image& page, int x, int y, int w, int h) {
  for (int col = 0; col < w; ++col) {
    if (y > 0) std::memcpy(page.at(x + col, y - 1), page.at(x + col, y), 4);
    if (y + h < page.height) std::memcpy(page.at(x + col, y + h), page.at(x + col, y + h - 1), 4);
  }
  for (int row = -1; row <= h; ++row) {
    int yy = std::clamp(y + row, 0, page.height - 1);
    int src = std::clamp(y + row, y, y + h - 1);
    if (x > 0) std::memcpy(page.at(x - 1, yy), page.at(x, src), 4);
    if (x + w < page.width) std::memcpy(page.at(x + w, yy), page.at(x + w - 1, src), 4);
  }
}

bool tryPack(const std::vector<NamedImage>& images, int W, int H, std::vector<stbrp_rect>& rects) {
  rects.assign(images.size(), stbrp_rect{});
  for (size_t i = 0; i < images.size(); ++i) {
    rects[i].id = int(i);
    // Each frame keeps kGap px free on its right and bottom; the page is padded by kGap on
    // its top and left so that the first row and column can extrude too.
    rects[i].w = images[i].image.width + kGap;
    rects[i].h = images[i].image.height + kGap;
  }
  stbrp_context ctx;
  std::vector<stbrp_node> nodes(static_cast<size_t>(W));
  stbrp_init_target(&ctx, W - kGap, H - kGap, nodes.data(), int(nodes.size()));
  stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
  return stbrp_pack_rects(&ctx, rects.data(), int(rects.size())) == 1;
}

}  // namespace

bool packAtlas(const std::vector<NamedImage>& images, PackedAtlas& out, std::string* error) {
  long long area = 0;
  int widest = 0;
  for (const auto& n : images) {
    area += (long long)(n.image.width + kGap) * (n.image.height + kGap);
    widest = std::max(widest, n.image.width);
  }
  // The narrowest power-of-two width whose packing is no taller than wide, with the page cut
  // below its last frame (and that frame's gap). Narrow pages keep the software renderer's
  // texture coordinates small (see SdlRenderer.cpp).
  std::vector<stbrp_rect> best;
  int bestW = 0, bestH = 0;
  for (int W = 64; W <= kMaxPage && !bestW; W *= 2) {
    if (widest + 2 * kGap > W || (long long)W * W < area) continue;
    if (!tryPack(images, W, W, best)) continue;
    bestH = 1;
    for (const stbrp_rect& r : best) bestH = std::max(bestH, r.y + r.h + kGap);
    bestW = W;
  }
  if (!bestW) {
    if (error) *error = "the images do not fit into one 4096 x 4096 page";
    return false;
  }
  out.page = Image(bestW, bestH);
  out.frames.clear();
  for (const stbrp_rect& r : best) {
    const NamedImage& n = images[size_t(r.id)];
    Frame f{n.name, r.x + kGap, r.y + kGap, n.image.width, n.image.height};
    out.page.blit(n.image, f.x, f.y);
    extrude(out.page, f.x, f.y, f.w, f.h);
    out.frames.push_back(f);
  }
  std::sort(out.frames.begin(), out.frames.end(),
            [&](const Frame& a, const Frame& b) { return a.name < b.name; });
  return true;
}

nlohmann::ordered_json describeAtlas(const PackedAtlas& atlas, const std::string& imageFile) {
  nlohmann::ordered_json frames = nlohmann::ordered_json::object();
  for (const Frame& f : atlas.frames) {
    frames[f.name] = {{"frame", {{"x", f.x}, {"y", f.y}, {"w", f.w}, {"h", f.h}}},
                      {"rotated", false},
                      {"trimmed", false},
                      {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", f.w}, {"h", f.h}}},
                      {"sourceSize", {{"w", f.w}, {"h", f.h}}},
                      {"pivot", {{"x", 0.5}, {"y", 0.5}}}};
  }
  return {{"frames", frames},
          {"meta",
           {{"app", "assetc"},
            {"version", "1"},
            {"image", imageFile},
            {"format", "RGBA8888"},
            {"size", {{"w", atlas.page.width}, {"h", atlas.page.height}}},
            {"scale", "1"}}}};
}

}  // namespace assetc
