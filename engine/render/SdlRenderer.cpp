/*
 * Turns batches, clips, target changes and fills into SDL calls on one SDL_Renderer, made for a
 * window or on a surface that the object then owns. Textures hold a weak link to alive_, which
 * settles whether they or the renderer free the SDL texture. submit() hands a batch straight to
 * SDL, except on the software renderer, where large textured quads that would be rasterised are
 * first cut into tiles. Blend mode, draw colour and target are state kept in SDL, so each method
 * sets what it relies on, and a method that borrows the target puts it back.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"

namespace engine {

SDL_BlendMode toSdlBlendMode(BlendMode mode) {
  switch (mode) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MOD;
    case BlendMode::None:
      return SDL_BLENDMODE_NONE;
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window) {
  // SDL reads this hint when it creates a renderer, so it has to be set before the first attempt
  // below.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Renderer* r = SDL_CreateRenderer(
      window, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  // Each attempt asks for less than the one before: acceleration goes first, then vsync. The
  // result may therefore be a software renderer, which is why submit() asks isSoftware() instead
  // of assuming acceleration for windows.
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    log("render: no renderer for the window: ", SDL_GetError());
    return nullptr;
  }
  auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
  log("render: SDL renderer '", out->name(), "'", out->vsync() ? " with vsync" : "");
  return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log("render: no off-screen surface of ", width, "x", height, ": ", SDL_GetError());
    return nullptr;
  }
  // The renderer draws into the surface without owning it, so the surface is freed here on failure
  // and otherwise by the destructor.
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    log("render: no software renderer: ", SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s));
}

SdlRenderer::~SdlRenderer() {
  alive_.reset();  // textures still held elsewhere must not free what SDL frees now
  // The renderer goes before the surface because a software renderer still refers to the surface
  // it draws into.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::outputSize(int& w, int& h) const {
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
}

std::shared_ptr<Texture> SdlRenderer::createTexture(int width, int height, const uint8_t* rgba,
                                                    std::string name) {
  auto t = std::make_shared<Texture>(width, height, std::move(name));
  t->rendererAlive_ = alive_;
  // SDL refuses a texture with a zero side, so an empty picture gets one pixel, while the Texture
  // object keeps the size that was asked for.
  t->sdl_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              std::max(1, width), std::max(1, height));
  if (!t->sdl_) {
    log("render: could not make texture '", t->name(), "' (", width, "x", height,
        "): ", SDL_GetError());
    // The caller gets a Texture even on failure, never null. Its sdl_ stays null, and submit()
    // then skips whatever is drawn with it.
    return t;
  }
  if (rgba) {
    SDL_UpdateTexture(t->sdl_, nullptr, rgba, width * 4);
  } else {
    // A new SDL texture has undefined contents, so zeros are uploaded to make it transparent.
    // Widening to size_t first keeps the byte count from overflowing int.
    std::vector<uint8_t> clear(size_t(std::max(1, width)) * std::max(1, height) * 4, 0);
    SDL_UpdateTexture(t->sdl_, nullptr, clear.data(), std::max(1, width) * 4);
  }
  SDL_SetTextureBlendMode(t->sdl_, SDL_BLENDMODE_BLEND);
  return t;
}

std::shared_ptr<Texture> SdlRenderer::createRenderTarget(int width, int height, std::string name) {
  auto t = std::make_shared<Texture>(width, height, std::move(name));
  t->rendererAlive_ = alive_;
  t->renderTarget_ = true;
  t->sdl_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                              std::max(1, width), std::max(1, height));
  if (!t->sdl_) {
    log("render: could not make render texture '", t->name(), "': ", SDL_GetError());
    return t;
  }
  SDL_SetTextureBlendMode(t->sdl_, SDL_BLENDMODE_BLEND);
  // Clearing needs the new texture to be the current target. The old one is restored afterwards,
  // so a target can be created while another is being drawn into.
  SDL_Texture* old = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, t->sdl_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, old);
  return t;
}

namespace {

// SDL's software renderer overflows (it misdraws, or reads out of bounds and crashes) when it
// rasterises textured triangles that cover a large part of a large texture, such as a rotated
// or shaded full-stage picture. Quads it draws as rectangle copies are safe at any size; others
// larger than this are drawn as tiles there, each small enough.
constexpr float kSoftwareTile = 512;

// Only three corners are used, so the fourth comes out as a + b - o and the quad has to be a
// parallelogram.
SDL_Vertex mix(const SDL_Vertex& o, const SDL_Vertex& a, const SDL_Vertex& b, float s, float t) {
  // o + s (a - o) + t (b - o): a point of the parallelogram o, a, b.
  auto lerp = [&](float vo, float va, float vb) { return vo + s * (va - vo) + t * (vb - vo); };
  auto chan = [&](uint8_t co, uint8_t ca, uint8_t cb) {
    // Adding 0.5 rounds to nearest: halfway between 0 and 255 gives 127.5 and is stored as 128.
    // The clamp is needed because a + b - o can leave the byte range, as 255 + 255 - 0 = 510 does.
    return uint8_t(std::clamp(lerp(co, ca, cb) + 0.5f, 0.f, 255.f));
  };
  SDL_Vertex r;
  r.position = {lerp(o.position.x, a.position.x, b.position.x),
                lerp(o.position.y, a.position.y, b.position.y)};
  r.tex_coord = {lerp(o.tex_coord.x, a.tex_coord.x, b.tex_coord.x),
                 lerp(o.tex_coord.y, a.tex_coord.y, b.tex_coord.y)};
  r.color = {chan(o.color.r, a.color.r, b.color.r), chan(o.color.g, a.color.g, b.color.g),
             chan(o.color.b, a.color.b, b.color.b), chan(o.color.a, a.color.a, b.color.a)};
  return r;
}

float span(const SDL_Vertex& a, const SDL_Vertex& b) {
  return std::hypot(b.position.x - a.position.x, b.position.y - a.position.y);
}

float spanSquared(const SDL_Vertex& a, const SDL_Vertex& b) {
  const float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
  return dx * dx + dy * dy;
}

// Comparing squares avoids a root for each quad of each software batch. An edge of exactly 512
// stays whole, and the rectangle test runs only for quads that are already too large.
bool needsTiles(const SDL_Vertex* q) {
  constexpr float limit = kSoftwareTile * kSoftwareTile;
  return (spanSquared(q[0], q[1]) > limit || spanSquared(q[0], q[2]) > limit) &&
         !isRectangleCopy(fromSdlVertices(q));
}

}  // namespace

// The pointer casts between the two vertex types, here and in the header, hold only while this
// does.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) &&
                  offsetof(Vertex, position) == offsetof(SDL_Vertex, position) &&
                  offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
                  offsetof(Vertex, tex_coord) == offsetof(SDL_Vertex, tex_coord),
              "Vertex must keep SDL_Vertex's layout");

void SdlRenderer::submit(const Texture* texture, BlendMode mode, const Vertex* vertices,
                         int vertexCount, const int* indices, int indexCount) {
  const SDL_Vertex* v = toSdlVertices(vertices);
  SDL_Texture* tex = texture ? texture->sdlTexture() : nullptr;
  if (texture && !tex) return;  // a failed or orphaned texture draws nothing
  const SDL_BlendMode bm = toSdlBlendMode(mode);
  if (tex) {
    SDL_SetTextureBlendMode(tex, bm);
  } else {
    // Without a texture, SDL takes the blend mode for geometry from the renderer's draw state.
    SDL_SetRenderDrawBlendMode(renderer_, bm);
  }
  bool tiles = false;
  // Tiling relies on 4 vertices and 6 indices per quad, so a batch of any other shape goes to SDL
  // unchanged.
  if (tex && isSoftware() && vertexCount % 4 == 0 && indexCount == vertexCount / 4 * 6)
    for (int q = 0; q < vertexCount && !tiles; q += 4) tiles = needsTiles(v + q);
  if (!tiles) {
    SDL_RenderGeometry(renderer_, tex, v, vertexCount, indices, indexCount);
    return;
  }
  // Quads come as 4 vertices (top-left, top-right, bottom-left, bottom-right) and 6 indices
  // each: the large ones that SDL would rasterise are cut into tiles, the others kept.
  tileVertices_.clear();
  tileIndices_.clear();
  for (int q = 0; q < vertexCount; q += 4) {
    const int base = int(tileVertices_.size());
    if (!needsTiles(v + q)) {
      tileVertices_.insert(tileVertices_.end(), v + q, v + q + 4);
      // Incoming indices count from the start of the batch, so they are moved to where the quad
      // now sits. For the second quad (q = 4) copied to base 24, index 5 becomes 24 + 5 - 4 = 25.
      for (int k = 0; k < 6; ++k) tileIndices_.push_back(base + indices[q / 4 * 6 + k] - q);
      continue;
    }
    const SDL_Vertex &o = v[q], &a = v[q + 1], &b = v[q + 2];
    // Rounding up keeps each tile side within kSoftwareTile. A rotated 1334 x 750 picture gets nx
    // = 3 and ny = 2: six tiles of about 445 x 375.
    const int nx = std::max(1, int(std::ceil(span(o, a) / kSoftwareTile)));
    const int ny = std::max(1, int(std::ceil(span(o, b) / kSoftwareTile)));
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        // One tile's s1 is computed exactly as the next one's s0, so neighbours share identical
        // edges and leave no gaps.
        const float s0 = float(i) / nx, s1 = float(i + 1) / nx;
        const float t0 = float(j) / ny, t1 = float(j + 1) / ny;
        tileVertices_.push_back(mix(o, a, b, s0, t0));
        tileVertices_.push_back(mix(o, a, b, s1, t0));
        tileVertices_.push_back(mix(o, a, b, s0, t1));
        tileVertices_.push_back(mix(o, a, b, s1, t1));
      }
    // Runs after the tiles are pushed, since it reads their positions to choose each diagonal and
    // pushing may move the vector's storage.
    appendQuadIndices(tileIndices_, fromSdlVertices(tileVertices_.data() + base), size_t(nx * ny),
                      base);
  }
  SDL_RenderGeometry(renderer_, tex, tileVertices_.data(), int(tileVertices_.size()),
                     tileIndices_.data(), int(tileIndices_.size()));
}

bool SdlRenderer::vsync() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

bool SdlRenderer::setVsync(bool on) {
  return SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0;
}

const char* SdlRenderer::name() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

// The answer is cached after the first query, a failed query counting as not software, because
// submit() asks for every textured batch.
bool SdlRenderer::isSoftware() const {
  if (softwareKnown_) return software_;
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  softwareKnown_ = true;
  return software_;
}

void SdlRenderer::applyClip(const Rect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Rounds outwards so that partly covered pixels stay inside: x = 10.4 with right = 20.2 gives x
  // = 10 and w = 21 - 10 = 11. A rectangle turned inside out ends with size 0.
  SDL_Rect r{int(std::floor(clip->x)), int(std::floor(clip->y)), 0, 0};
  r.w = std::max(0, int(std::ceil(clip->right())) - r.x);
  r.h = std::max(0, int(std::ceil(clip->bottom())) - r.y);
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::applyTarget(Texture* target) {
  SDL_SetRenderTarget(renderer_, target ? target->sdlTexture() : nullptr);
}

void SdlRenderer::clearTarget(Color c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::fillRect(const Rect& r, Color c) {
  // With blending off the colour replaces what is there, alpha included.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect fr{r.x, r.y, r.width, r.height};
  SDL_RenderFillRectF(renderer_, &fr);
}

void SdlRenderer::present() {
  // An off-screen renderer has no window to show; its picture is fetched with readPixels().
  if (!surface_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  outputSize(width, height);
  if (width <= 0 || height <= 0) return false;
  rgba.resize(size_t(width) * height * 4);
  SDL_Texture* old = SDL_GetRenderTarget(renderer_);
  // Reading takes from the current target, so the screen is selected for the call and the former
  // target restored, on failure too.
  SDL_SetRenderTarget(renderer_, nullptr);
  const int rc =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
  SDL_SetRenderTarget(renderer_, old);
  if (rc != 0) {
    log("render: could not read the screen: ", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
