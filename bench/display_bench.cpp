// The display list's two budgets, measured in one run:
// - Drawing: a scene of 2,000 images from one atlas plus 200 text fields (font page in that
//   atlas) through our display list and renderer, against the very same quads submitted as raw
//   batched SDL_RenderGeometry calls, on SDL's software renderer. Budget: ours <= 1.5 x raw
//   (checked). Measured at the full stage size and on a tiny surface, where rasterising costs
//   next to nothing and the submission overhead shows.
// - Updating: one engine frame of a tree of 5,000 display objects with nothing to draw
//   (null renderer), 100 of them hearing the frame event. Budget: under 1 ms (printed).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "Budget.h"

#include "engine/display/DisplayEvents.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/framework/State.h"
#include "engine/host/ViewportRule.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "support/DisplayFixtures.h"

using namespace engine;

namespace {

// A 512 x 512 atlas: 16 pictures of 32 x 32 in the top rows, the mono font's page below.
std::shared_ptr<Texture> makeAtlas(Renderer& r) {
  std::vector<uint8_t> px(512 * 512 * 4);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      uint8_t* p = &px[(size_t(y) * 512 + x) * 4];
      p[0] = uint8_t(x * 7);
      p[1] = uint8_t(y * 5);
      p[2] = uint8_t((x ^ y) * 3);
      p[3] = ((x % 32) < 28 && (y % 32) < 28) ? 255 : 0;
    }
  return r.createTexture(512, 512, px.data(), "bench_atlas");
}

// Builds the drawing scene on `root` with fonts from `fonts`.
void buildScene(Renderer& r, DisplayObjectContainer& root, FontLibrary& fonts) {
  auto atlas = makeAtlas(r);
  auto font = BitmapFont::parse(fixtures::monoFontText(), "mono");
  font->setPage(0, TextureRegion(atlas, Rect{0, 256, 160, 120}));
  fonts.add("mono", std::move(font));
  uint32_t seed = 12345;
  auto rnd = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % uint32_t(n));
  };
  for (int i = 0; i < 2000; ++i) {
    const int k = i % 16;
    auto img = std::make_unique<Image>(
        TextureRegion(atlas, Rect{float(k % 8) * 32, float(k / 8) * 32, 32, 32}));
    img->x = float(rnd(1300));
    img->y = float(rnd(720));
    img->rotation = (i % 3) * 0.3f;
    root.addChild(std::move(img));
  }
  for (int i = 0; i < 200; ++i) {
    auto t = std::make_unique<TextField>(fonts, 200, 30, "Score " + std::to_string(10000 + i),
                                         "mono", 16, 0xFFFFFF);
    t->x = float(rnd(1150));
    t->y = float(rnd(720));
    root.addChild(std::move(t));
  }
}

struct Batch {
  std::vector<Vertex> vertices;
  BlendMode mode;
};

// The same scene's batches, as our renderer would send them.
std::vector<Batch> recordBatches(const Viewport& v) {
  NullRenderer rec;
  rec.setViewport(v);
  DisplayObjectContainer root;
  FontLibrary fonts;
  buildScene(rec, root, fonts);
  rec.beginFrame({});
  root.renderTree({&rec, rec.baseMatrix(), 1, BlendMode::Normal});
  rec.endFrame();
  std::vector<Batch> out;
  for (const auto& b : rec.batches()) out.push_back({b.vertices, b.mode});
  return out;
}

// Both sides drawn in turn, one frame each per iteration, so that the load of a shared machine
// falls on both alike; the counters are each side's median frame in ms and their ratio.
void BM_DrawAgainstRaw(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  auto r = SdlRenderer::offscreen(w, h);
  const Viewport v = viewportFor(w, h);
  r->setViewport(v);
  DisplayObjectContainer root;
  FontLibrary fonts;
  buildScene(*r, root, fonts);
  // The raw side: the very batches the display list makes, on a texture of the same pixels,
  // every quad split on its top-left to bottom-right diagonal (SDL's rectangle-copy layout).
  auto atlas = makeAtlas(*r);
  const std::vector<Batch> batches = recordBatches(v);
  size_t maxQuads = 0;
  for (const Batch& b : batches) maxQuads = std::max(maxQuads, b.vertices.size() / 4);
  std::vector<int> indices;
  growQuadIndices(indices, maxQuads);
  SDL_Renderer* sdl = r->sdl();
  SDL_Texture* tex = atlas->sdlTexture();
  auto ours = [&] {
    r->beginFrame(Color::fromRgb(0x203040));
    root.renderTree({r.get(), r->baseMatrix(), 1, BlendMode::Normal});
    r->endFrame();
    SDL_RenderFlush(sdl);
  };
  auto raw = [&] {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0x20, 0x30, 0x40, 255);
    SDL_FRect stage{v.offsetX, v.offsetY, kStageWidth * v.scaleX, kStageHeight * v.scaleY};
    SDL_RenderFillRectF(sdl, &stage);
    for (const Batch& b : batches) {
      SDL_SetTextureBlendMode(tex, toSdlBlendMode(b.mode));
      SDL_RenderGeometry(sdl, tex, toSdlVertices(b.vertices.data()), int(b.vertices.size()),
                         indices.data(), int(b.vertices.size() / 4 * 6));
    }
    SDL_RenderFlush(sdl);
  };
  std::vector<double> oursMs, rawMs;
  auto timed = [](auto&& draw) {
    const auto t0 = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  for (auto _ : state) {
    oursMs.push_back(timed(ours));
    rawMs.push_back(timed(raw));
  }
  const double o = bench::median(oursMs), w0 = bench::median(rawMs);
  state.counters["ours_ms"] = o;
  state.counters["raw_ms"] = w0;
  state.counters["ratio"] = w0 > 0 ? o / w0 : 0;
  state.counters["batches"] = r->lastFrameBatches();
}
BENCHMARK(BM_DrawAgainstRaw)
    ->Args({1334, 750})
    ->Args({67, 38})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// 50 containers of 99 quads each (5,000 objects with the root's children), two hearers of
// the frame event per container.
void BM_UpdateTree5000(benchmark::State& state) {
  NullRenderer r;
  r.setKeepVertices(false);
  Engine engine(r);
  struct Busy : State {
    int beats = 0;
    void beat() { ++beats; }
    void initialize() override {
      for (int c = 0; c < 50; ++c) {
        auto* box = addChild(std::make_unique<DisplayObjectContainer>());
        box->x = float(c * 20);
        box->addEventListener(display_events::kEnterFrame, this, &Busy::beat);
        for (int i = 0; i < 99; ++i) {
          auto* q = box->addChild(std::make_unique<Quad>(4, 4));
          q->y = float(i * 7);
          q->visible = false;  // nothing to draw
          if (i == 0) q->addEventListener(display_events::kEnterFrame, this, &Busy::beat);
        }
      }
    }
  };
  engine.makeCurrent(std::make_unique<Busy>());
  engine.runFrame(false);
  for (auto _ : state) engine.runFrame(true);
  state.counters["objects"] = 1 + 50 * 100;
}
BENCHMARK(BM_UpdateTree5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithBudgets(argc, argv, [](bench::TimeReporter& reporter) {
    using bench::Gate;
    auto show = [&](const char* what, const std::string& name) {
      if (!reporter.has(name)) return;
      auto& c = reporter.counters[name];
      bench::budgetLine(Gate::Checked, c["ratio"] <= 1.5, what, "at most 1.50",
                        "display list %.3f ms, raw geometry %.3f ms, ratio %.2f", c["ours_ms"],
                        c["raw_ms"], c["ratio"]);
    };
    show("drawing at 1334x750 against raw SDL", "BM_DrawAgainstRaw/1334/750");
    show("drawing on a tiny surface against raw SDL", "BM_DrawAgainstRaw/67/38");
    if (reporter.has("BM_UpdateTree5000")) {
      const double t = reporter.ms["BM_UpdateTree5000"];
      bench::budgetLine(Gate::Printed, t < 1.0, "updating 5,000 display objects", "under 1 ms",
                        "%.3f ms a frame", t);
    }
  });
}
