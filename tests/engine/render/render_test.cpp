#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/TextField.h"
#include "engine/render/BlendMode.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureAtlas.h"
#include "support/DisplayFixtures.h"

using namespace engine;

namespace {

RenderState rootState(Renderer& r) {
  return {&r, r.baseMatrix(), 1, BlendMode::Normal};
}

}  // namespace

// Consecutive draws with one texture and blend mode are one batch; any change starts another.
TEST(RenderBatching, MergesRunsOfOneTextureAndBlendMode) {
  NullRenderer r;
  auto atlas = r.createTexture(64, 64, nullptr, "atlas");
  auto other = r.createTexture(8, 8, nullptr, "other");
  FontLibrary fonts;
  auto font = fixtures::monoFont(r);
  // The font's page is a region of the atlas, as a packed bundle has it.
  font->setPage(0, TextureRegion(atlas, Rect{0, 0, 64, 64}));
  fonts.add("mono", font);

  struct Case {
    const char* what;
    std::vector<char> scene;  // a: atlas image, o: other image, q: quad, t: text, +: additive atlas
    int batches;
  } cases[] = {
      {"one texture", {'a', 'a', 'a'}, 1},
      {"images and text on one atlas", {'a', 't', 'a', 't'}, 1},
      {"texture switches", {'a', 'o', 'a'}, 3},
      {"quads batch together", {'q', 'q', 'a', 'q'}, 3},
      {"blend change splits", {'a', '+', '+', 'a'}, 3},
      {"empty", {}, 0},
      {"image without a texture draws nothing", {'a', 'n', 'a'}, 1},
  };
  for (const Case& c : cases) {
    DisplayObjectContainer root;
    for (char k : c.scene) {
      switch (k) {
        case 'a':
          root.addChild(std::make_unique<Image>(TextureRegion(atlas)));
          break;
        case 'o':
          root.addChild(std::make_unique<Image>(TextureRegion(other)));
          break;
        case 'q':
          root.addChild(std::make_unique<Quad>(4, 4));
          break;
        case 'n':
          root.addChild(std::make_unique<Image>(TextureRegion()));
          break;
        case 't':
          root.addChild(std::make_unique<TextField>(fonts, 100, 20, "ab", "mono"));
          break;
        case '+':
          root.addChild(std::make_unique<Image>(TextureRegion(atlas)))->blendMode =
              BlendMode::Additive;
          break;
      }
    }
    r.beginFrame({});
    root.renderTree(rootState(r));
    r.endFrame();
    EXPECT_EQ(r.lastFrameBatches(), c.batches) << c.what;
    EXPECT_EQ(int(r.batches().size()), c.batches) << c.what;
  }
}

TEST(RenderBatching, HiddenAndClippedObjectsDrawNothingAndClipsNest) {
  NullRenderer r;
  DisplayObjectContainer root;
  auto* hidden = root.addChild(std::make_unique<Quad>(4, 4));
  hidden->visible = false;
  auto* clear = root.addChild(std::make_unique<Quad>(4, 4));
  clear->alpha = 0;
  auto* box = root.addChild(std::make_unique<DisplayObjectContainer>());
  box->x = 100;
  box->clipRect = Rect{0, 0, 50, 50};
  auto* inner = box->addChild(std::make_unique<DisplayObjectContainer>());
  inner->clipRect = Rect{25, 25, 100, 100};
  inner->addChild(std::make_unique<Quad>(200, 200));
  auto* outside = box->addChild(std::make_unique<DisplayObjectContainer>());
  outside->clipRect = Rect{60, 0, 10, 10};  // does not meet the box's clip
  outside->addChild(std::make_unique<Quad>(10, 10));
  r.beginFrame({});
  root.renderTree(rootState(r));
  r.endFrame();
  ASSERT_EQ(r.batches().size(), 1u);
  EXPECT_TRUE(r.batches()[0].clipped);
  EXPECT_EQ(r.batches()[0].clip, (Rect{125, 25, 25, 25}));
}

// A row of cards that each draw a picture, a second picture and a plain quad draws run by run
// across the cards: the three kinds of run, each card's own order kept; a card that clips
// inside the row, or a row with no row flag, draws card after card.
TEST(RenderBatching, ARowDrawsItsCardsRunByRunAndACardThatClipsDrawsInOrder) {
  NullRenderer r;
  r.setKeepVertices(true);
  auto a = r.createTexture(8, 8, nullptr, "a");
  auto b = r.createTexture(8, 8, nullptr, "b");
  struct Case {
    const char* what;
    bool row, clipInside, nested;
    std::vector<std::string> batches;  // texture name ("-" plain) and the cards' x, in order
  } cases[] = {
      {"a row", true, false, false, {"a 0 100 200", "b 0 100 200", "- 0 100 200"}},
      {"no row flag",
       false,
       false,
       false,
       {"a 0", "b 0", "- 0", "a 100", "b 100", "- 100", "a 200", "b 200", "- 200"}},
      {"a card that clips",
       true,
       true,
       false,
       {"a 0", "b 0", "- 0", "a 100", "b 100", "- 100", "a 200", "b 200", "- 200"}},
      {"a row inside a card is that card's",
       true,
       false,
       true,
       {"a 0 100 200", "b 0 100 200", "- 0 100 200"}},
  };
  for (const Case& c : cases) {
    DisplayObjectContainer root;
    auto* row = root.addChild(std::make_unique<DisplayObjectContainer>());
    row->drawsAsRow = c.row;
    for (int i = 0; i < 3; ++i) {
      auto* card = row->addChild(std::make_unique<DisplayObjectContainer>());
      card->x = float(100 * i);
      DisplayObjectContainer* in = card;
      if (c.nested) {
        in = card->addChild(std::make_unique<DisplayObjectContainer>());
        in->drawsAsRow = true;
      }
      if (c.clipInside && i == 1) in->clipRect = Rect{0, 0, 50, 50};
      in->addChild(std::make_unique<Image>(TextureRegion(a)));
      in->addChild(std::make_unique<Image>(TextureRegion(b)))->y = 10;
      in->addChild(std::make_unique<Quad>(4, 4))->y = 20;
    }
    r.beginFrame({});
    root.renderTree(rootState(r));
    r.endFrame();
    std::vector<std::string> got;
    for (const auto& batch : r.batches()) {
      std::string line = batch.texture ? batch.texture->name() : "-";
      for (size_t q = 0; q < batch.vertices.size(); q += 4)
        line += " " + std::to_string(int(batch.vertices[q].position.x));
      got.push_back(line);
    }
    EXPECT_EQ(got, c.batches) << c.what;
    EXPECT_EQ(r.lastFrameBatches(), int(c.batches.size())) << c.what;
  }
}

// On the software renderer a row of cards whose pictures overlap inside each card (half see-
// through, so their order shows) gives the same pixels drawn as a row or card after card.
TEST(RenderBatching, ARowDrawsTheSamePixelsAsCardAfterCard) {
  auto r = SdlRenderer::offscreen(kStageWidth, kStageHeight);
  ASSERT_TRUE(r);
  std::vector<uint8_t> red(16 * 16 * 4), blue(16 * 16 * 4);
  for (size_t i = 0; i < red.size(); i += 4) {
    red[i] = 255, red[i + 3] = 160;
    blue[i + 2] = 255, blue[i + 3] = 160;
  }
  auto a = r->createTexture(16, 16, red.data(), "red");
  auto b = r->createTexture(16, 16, blue.data(), "blue");
  std::vector<uint8_t> pictures[2];
  for (int asRow = 0; asRow < 2; ++asRow) {
    DisplayObjectContainer root;
    auto* row = root.addChild(std::make_unique<DisplayObjectContainer>());
    row->drawsAsRow = asRow == 1;
    for (int i = 0; i < 4; ++i) {
      auto* card = row->addChild(std::make_unique<DisplayObjectContainer>());
      card->x = float(40 * i);
      card->addChild(std::make_unique<Image>(TextureRegion(a)))->setScale(2);
      auto* over = card->addChild(std::make_unique<Image>(TextureRegion(b)));
      over->x = over->y = 8;
      card->addChild(std::make_unique<Quad>(10, 10, 0x00FF00))->alpha = 0.5f;
      card->addChild(std::make_unique<Image>(TextureRegion(a)))->y = 4;
    }
    r->beginFrame({});
    root.renderTree(rootState(*r));
    r->endFrame();
    int w = 0, h = 0;
    ASSERT_TRUE(r->readPixels(pictures[asRow], w, h));
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST(BlendModes, ParticleFactorPairsMapToOneBuiltInMode) {
  using F = BlendFactor;
  struct Case {
    F src, dst;
    BlendMode mode;
  } cases[] = {
      {F::One, F::One, BlendMode::Additive},
      {F::SrcAlpha, F::One, BlendMode::Additive},
      {F::SrcAlpha, F::OneMinusSrcAlpha, BlendMode::Normal},
      {F::One, F::OneMinusSrcAlpha, BlendMode::Normal},
      {F::DstColor, F::Zero, BlendMode::Multiply},
      {F::One, F::Zero, BlendMode::None},
      {F::DstAlpha, F::OneMinusDstColor, BlendMode::Normal},
  };
  for (const Case& c : cases) EXPECT_EQ(blendModeForFactors(c.src, c.dst), c.mode);
  EXPECT_EQ(blendFactorFromGl(770), F::SrcAlpha);
  EXPECT_EQ(blendFactorFromName("GL_ONE_MINUS_SRC_ALPHA"), F::OneMinusSrcAlpha);
}

// A small scene drawn by the software SDL backend, read back pixel by pixel.
TEST(Screenshot, SmallSceneGivesTheExpectedPixels) {
  auto r = SdlRenderer::offscreen(40, 20);
  ASSERT_TRUE(r);
  // The stage squeezed into 40 x 20: scale 40/1334 by 20/750; draw in stage units.
  Viewport v;
  v.screenWidth = 40;
  v.screenHeight = 20;
  v.scaleX = 40.f / kStageWidth;
  v.scaleY = 20.f / kStageHeight;
  r->setViewport(v);
  DisplayObjectContainer root;
  auto* red = root.addChild(std::make_unique<Quad>(kStageWidth / 2.f, kStageHeight, 0xFF0000));
  (void)red;
  auto* img = root.addChild(
      std::make_unique<Image>(TextureRegion(fixtures::solidTexture(*r, 4, 4, 0x0000FF, "blue"))));
  img->x = kStageWidth / 2.f;
  img->y = kStageHeight / 2.f;
  img->scaleX = (kStageWidth / 2.f) / 4;
  img->scaleY = (kStageHeight / 2.f) / 4;
  auto* half =
      root.addChild(std::make_unique<Quad>(kStageWidth / 2.f, kStageHeight / 2.f, 0xFFFFFF));
  half->x = kStageWidth / 2.f;
  half->alpha = 0.5f;
  r->beginFrame(Color::fromRgb(0x00FF00));
  root.renderTree({r.get(), r->baseMatrix(), 1, BlendMode::Normal});
  r->endFrame();

  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->readPixels(px, w, h));
  ASSERT_EQ(w, 40);
  ASSERT_EQ(h, 20);
  auto at = [&](int x, int y) {
    const uint8_t* p = &px[(size_t(y) * w + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  struct Probe {
    int x, y;
    std::array<int, 3> rgb;
  } probes[] = {
      {5, 5, {255, 0, 0}},  // red quad, left half
      {5, 15, {255, 0, 0}},
      {30, 15, {0, 0, 255}},     // blue image, bottom right
      {30, 5, {128, 255, 128}},  // half-white over the green stage
  };
  for (const Probe& p : probes) {
    auto got = at(p.x, p.y);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(got[i], p.rgb[i], 2) << p.x << "," << p.y << " ch " << i;
  }
  // The same picture through a PNG file.
  const std::string path =
      (std::filesystem::temp_directory_path() / "plink_render_test.png").string();
  ASSERT_TRUE(r->saveScreenshot(path));
  std::vector<uint8_t> back;
  int bw = 0, bh = 0;
  ASSERT_TRUE(readPng(path, back, bw, bh));
  EXPECT_EQ(back, px);
  std::filesystem::remove(path);
}

TEST(RenderTexture, DrawsObjectsIntoATextureShownByAnImage) {
  auto r = SdlRenderer::offscreen(20, 20);
  ASSERT_TRUE(r);
  RenderTexture rt(*r, 10, 10, "canvas");
  Quad dot(5, 5, 0xFFFF00);
  dot.x = 5;
  rt.draw(dot);
  Image shown(rt.region());
  shown.setScale(2);
  r->beginFrame(Color::fromRgb(0x000000));
  shown.renderTree({r.get(), Matrix{}, 1, BlendMode::Normal});
  r->endFrame();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->readPixels(px, w, h));
  auto red = [&](int x, int y) { return px[(size_t(y) * w + x) * 4]; };
  auto green = [&](int x, int y) { return px[(size_t(y) * w + x) * 4 + 1]; };
  EXPECT_EQ(red(15, 5), 255);  // the dot, scaled by 2 from (5..10, 0..5)
  EXPECT_EQ(green(15, 5), 255);
  EXPECT_EQ(red(5, 5), 0);  // left of it: transparent, black stage
  EXPECT_EQ(red(15, 15), 0);
}

TEST(Screenshot, MissingPixelsOrUnwritablePathIsALogLine) {
  NullRenderer n;
  LogCapture cap;
  EXPECT_FALSE(n.saveScreenshot("/tmp/never.png"));
  EXPECT_TRUE(cap.contains("no pixels"));
  auto r = SdlRenderer::offscreen(4, 4);
  r->beginFrame({});
  r->endFrame();
  EXPECT_FALSE(r->saveScreenshot("/nonexistent-dir/x.png"));
  EXPECT_TRUE(cap.contains("could not write"));
}

TEST(TextureAtlas, RegionsKeepTrimAndListByPrefixInOrder) {
  NullRenderer r;
  TextureAtlas atlas(r.createTexture(256, 256, nullptr, "elements"));
  atlas.addRegion("walk_02", Rect{32, 0, 32, 32});
  atlas.addRegion("walk_01", Rect{0, 0, 30, 28}, Rect{1, 2, 32, 32});
  atlas.addRegion("idle", Rect{64, 0, 16, 16});
  EXPECT_EQ(atlas.namesWithPrefix("walk_"), (std::vector<std::string>{"walk_01", "walk_02"}));
  EXPECT_EQ(atlas.names(), (std::vector<std::string>{"walk_02", "walk_01", "idle"}));
  const TextureRegion* w1 = atlas.region("walk_01");
  ASSERT_TRUE(w1);
  EXPECT_EQ(w1->name, "walk_01");
  EXPECT_FLOAT_EQ(w1->width(), 32);
  EXPECT_EQ(w1->frame, (Rect{1, 2, 32, 32}));
  EXPECT_EQ(atlas.region("idle")->frame, (Rect{0, 0, 16, 16}));
  EXPECT_EQ(atlas.region("nope"), nullptr);
  // A trimmed image draws its pixels where the trim put them.
  Image img(*w1);
  r.beginFrame({});
  img.renderTree({&r, Matrix{}, 1, BlendMode::Normal});
  r.endFrame();
  ASSERT_EQ(r.batches().size(), 1u);
  const auto& v = r.batches()[0].vertices;
  EXPECT_FLOAT_EQ(v[0].position.x, 1);
  EXPECT_FLOAT_EQ(v[0].position.y, 2);
  EXPECT_FLOAT_EQ(v[3].position.x, 31);
  EXPECT_FLOAT_EQ(v[3].tex_coord.x, 30.f / 256);
}

namespace {

// A quad of `w` x `h` around (cx, cy), scaled by (sx, sy) and turned by `turn` radians.
std::vector<Vertex> placedQuad(float w, float h, float cx, float cy, float sx, float sy,
                               float turn) {
  const float cs = std::cos(turn), sn = std::sin(turn);
  const Matrix m = Matrix::translation(-w / 2, -h / 2)
                       .concat(Matrix::scaling(sx, sy))
                       .concat(Matrix{cs, sn, -sn, cs, 0, 0})
                       .concat(Matrix::translation(cx, cy));
  std::vector<Vertex> v(4);
  makeQuadVertices(v.data(), m, Rect{0, 0, w, h}, Color::fromRgb(0xFFFFFF), 1);
  return v;
}

}  // namespace

// Every quad is split on the diagonal that runs from its top-left to its bottom-right corner
// on screen, whichever way it is mirrored or turned; only axis-aligned quads of one colour
// count as rectangle copies.
TEST(QuadIndices, SplitOnTheScreensFallingDiagonal) {
  struct Case {
    const char* what;
    float sx, sy, turn;
    bool copy;
  } cases[] = {
      {"plain", 1, 1, 0, true},
      {"mirrored left-right", -1, 1, 0, true},
      {"mirrored up-down", 1, -1, 0, true},
      {"a slight turn", 2, 2, 0.2f, false},
      {"a slight turn, mirrored", -2, 2, 0.2f, false},
      {"three quarters of a turn", 1, 1, 4.6f, false},
  };
  for (const Case& c : cases) {
    std::vector<Vertex> v = placedQuad(64, 32, 300, 200, c.sx, c.sy, c.turn);
    std::vector<int> idx;
    appendQuadIndices(idx, v.data(), 1, 8);
    ASSERT_EQ(idx.size(), 6u) << c.what;
    // The two vertices both triangles use are the shared diagonal.
    std::vector<int> shared;
    for (int a = 0; a < 3; ++a)
      for (int b = 3; b < 6; ++b)
        if (idx[a] == idx[b]) shared.push_back(idx[a] - 8);
    ASSERT_EQ(shared.size(), 2u) << c.what;
    const Vertex::Point p = v[shared[0]].position, q = v[shared[1]].position;
    EXPECT_GT((q.x - p.x) * (q.y - p.y), 0) << c.what << ": the shared diagonal rises";
    EXPECT_EQ(isRectangleCopy(v.data()), c.copy) << c.what;
  }
  // The layout of unmirrored quads is the raw one, quad after quad.
  std::vector<int> raw, ours;
  growQuadIndices(raw, 2);
  std::vector<Vertex> two = placedQuad(64, 32, 300, 200, 1, 1, 0);
  std::vector<Vertex> next = placedQuad(64, 32, 400, 200, 1, 1, 0);
  two.insert(two.end(), next.begin(), next.end());
  appendQuadIndices(ours, two.data(), 2);
  EXPECT_EQ(raw, ours);
  // A shaded quad is no rectangle copy.
  two[3].color.g = 10;
  EXPECT_FALSE(isRectangleCopy(two.data()));
}

// The software renderer draws a full-stage picture (the backdrop) as it is, plain, mirrored,
// slightly turned or shaded, also where SDL itself would misdraw or crash on one large
// textured quad (turned and shaded ones, which SDL rasterises as triangles).
TEST(SdlRendering, AFullStagePictureDrawsWhole) {
  auto r = SdlRenderer::offscreen(kStageWidth, kStageHeight);
  ASSERT_TRUE(r);
  std::vector<uint8_t> px(size_t(kStageWidth) * kStageHeight * 4);
  for (int y = 0; y < kStageHeight; ++y)
    for (int x = 0; x < kStageWidth; ++x) {
      uint8_t* p = &px[(size_t(y) * kStageWidth + x) * 4];
      p[0] = uint8_t(x * 255 / kStageWidth), p[1] = uint8_t(y * 255 / kStageHeight), p[2] = 90,
      p[3] = 255;
    }
  auto texture = r->createTexture(kStageWidth, kStageHeight, px.data(), "background");
  struct Case {
    const char* what;
    bool mirrored;
    float turn;
    bool shaded;
  } cases[] = {{"plain", false, 0, false},
               {"mirrored", true, 0, false},
               {"turned", false, 0.004f, false},
               {"shaded", false, 0, true}};
  for (const Case& c : cases) {
    std::vector<Vertex> v = placedQuad(kStageWidth, kStageHeight, kStageWidth / 2.f,
                                       kStageHeight / 2.f, c.mirrored ? -1 : 1, 1, c.turn);
    if (c.shaded) v[3].color = {254, 254, 254, 255};
    for (int frame = 0; frame < 2; ++frame) {
      r->beginFrame({});
      r->drawQuad(texture.get(), BlendMode::Normal, v.data());
      r->endFrame();
    }
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    ASSERT_TRUE(r->readPixels(out, w, h));
    for (auto [x, y] : {std::pair{30, 30}, {667, 375}, {1300, 720}, {520, 700}, {1200, 100}}) {
      const uint8_t* got = &out[(size_t(y) * w + x) * 4];
      const int sx = c.mirrored ? kStageWidth - 1 - x : x;
      const uint8_t* want = &px[(size_t(y) * kStageWidth + sx) * 4];
      for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(got[ch], want[ch], 4) << c.what << " " << x << "," << y << " channel " << ch;
    }
  }
}
