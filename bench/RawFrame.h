#pragma once
// RawFrame: one frame's draw batches as raw SDL draws them, the baseline of the draw budget
// (ours at most 1.5 x raw, for the same quads and textures): the SDL texture, blend mode, clip,
// vertices and the indices our renderer gives them (each quad split on its top-left to
// bottom-right diagonal on screen), prepared ahead from a recording renderer so that only the
// submission is timed. msOf() times a call on the steady clock.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace bench {

struct RawFrame {
  struct Batch {
    SDL_Texture* texture;
    SDL_BlendMode mode;
    bool clipped;
    SDL_Rect clip;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
  };
  engine::Color background;
  SDL_FRect stage;
  std::vector<Batch> batches;

  // Takes the batches `rec` recorded; false when one draws into a render texture (the raw side
  // draws on the screen only).
  bool take(const engine::NullRenderer& rec, engine::Color bg) {
    background = bg;
    const engine::Rect s = rec.stageRect();
    stage = {s.x, s.y, s.width, s.height};
    batches.clear();
    for (const auto& b : rec.batches()) {
      if (b.target) return false;
      SDL_Texture* tex = b.texture ? b.texture->sdlTexture() : nullptr;
      if (b.texture && !tex) continue;  // draws nothing on our side either
      Batch out{tex, engine::toSdlBlendMode(b.mode), b.clipped, {}, b.vertices, {}};
      if (b.clipped) {
        out.clip.x = int(std::floor(b.clip.x));
        out.clip.y = int(std::floor(b.clip.y));
        out.clip.w = std::max(0, int(std::ceil(b.clip.right())) - out.clip.x);
        out.clip.h = std::max(0, int(std::ceil(b.clip.bottom())) - out.clip.y);
      }
      engine::appendQuadIndices(out.indices, out.vertices.data(), out.vertices.size() / 4);
      batches.push_back(std::move(out));
    }
    return true;
  }

  void draw(SDL_Renderer* sdl) const {
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, background.r, background.g, background.b, 255);
    SDL_RenderFillRectF(sdl, &stage);
    const SDL_Rect* clip = nullptr;
    for (const Batch& b : batches) {
      const SDL_Rect* want = b.clipped ? &b.clip : nullptr;
      if (want != clip && (!want || !clip || !SDL_RectEquals(want, clip)))
        SDL_RenderSetClipRect(sdl, want);
      clip = want;
      if (b.texture)
        SDL_SetTextureBlendMode(b.texture, b.mode);
      else
        SDL_SetRenderDrawBlendMode(sdl, b.mode);
      SDL_RenderGeometry(sdl, b.texture, engine::toSdlVertices(b.vertices.data()),
                         int(b.vertices.size()), b.indices.data(), int(b.indices.size()));
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderFlush(sdl);
  }
};

// The milliseconds `fn` takes.
template <class F>
double msOf(F&& fn) {
  const auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace bench
