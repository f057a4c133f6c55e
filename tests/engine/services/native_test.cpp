/*
 * Tests the layer of native objects that lies over the stage and is laid out in window pixels,
 * whatever the viewport does to the stage. NativeRig builds an engine with a touch-recording floor
 * on the stage and a NativeStage above it, so a test can tell which of the two got a touch. Its
 * touch helper turns window pixels into stage coordinates, queues the touch and runs a frame. On
 * top of that come buttons, placeholder ads, like buttons and service windows; the last test draws
 * with SdlRenderer and reads pixels back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/BuiltinPictures.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TreeDump.h"
#include "engine/framework/Engine.h"
#include "engine/framework/State.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/services/NativeButton.h"
#include "engine/services/NativePictures.h"
#include "engine/services/NativeServiceViews.h"
#include "engine/services/NativeStage.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// The engine with a state whose full-stage quad records the touches the stage gets, and a
// native stage on the engine's native layer.
struct NativeRig {
  // Declared before engine because members are built in declaration order and the engine takes a
  // reference to the renderer.
  NullRenderer renderer;
  Engine engine{renderer};
  // Not owned: it points at the stage that attach() puts on the engine, so it is valid while
  // engine lives.
  NativeStage* native = nullptr;
  Lines stageTouches;
  Lines log;

  explicit NativeRig(Viewport v = {}) {
    // Set before attach(), so the native stage finds the final viewport when it is created.
    renderer.setViewport(v);
    auto state = std::make_unique<State>();
    // Wider than any screen, so every touch the native layer leaves lands on it.
    Quad* floor = state->addChild(std::make_unique<Quad>(20000, 20000));
    // The quad then spans -10000 to 10000 on both axes. Negative coordinates matter: with
    // kLetterbox, window x 50 becomes stage x 50 - 333 = -283.
    floor->x = floor->y = -10000;
    floor->addListener(display_events::kTouch, ListenerKey::tagged(this, "stage"),
                       [this](const Event& e) {
                         auto ev = e.data.record<TouchEvent>();
                         stageTouches.push_back(touchPhaseName(ev->touch.phase));
                       });
    engine.makeCurrent(std::move(state));
    native = &NativeStage::attach(engine);
    engine.runFrame(false);
  }
  // A touch at window pixel (wx, wy): the host gives the engine stage coordinates.
  void touch(TouchPhase phase, float wx, float wy, int id = 1) {
    const Viewport& v = renderer.viewport();
    // Undoes the viewport's offset first and its scale second. With kHalf, window x 50 gives (50 -
    // 0) / 0.5 = stage x 100; with kLetterbox, window x 343 gives 10.
    engine.queueTouch(id, phase, (wx - v.offsetX) / v.scaleX, (wy - v.offsetY) / v.scaleY);
    engine.runFrame(false);
  }
  // Each phase gets its own frame, so a stage that receives a whole tap records two entries,
  // "began" and "ended".
  void tap(float wx, float wy) {
    touch(TouchPhase::Began, wx, wy);
    touch(TouchPhase::Ended, wx, wy);
  }
  // Appends tag to log when a touch ends on o. The key is the same for every call, so use it once
  // per object.
  void hearTouchEnd(DisplayObject* o, const std::string& tag) {
    o->addListener(NativeButton::TOUCH_END, ListenerKey::tagged(this, "end"),
                   [this, tag](const Event&) { log.push_back(tag); });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(false);
  }
};

std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  // Four bytes per pixel in the order red, green, blue, alpha. Casting w first makes the whole
  // product size_t, so it cannot overflow int.
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  return px;
}

// A letterboxed screen: 2000 x 750 shows the stage at scale 1, 333 px in from the left.
const Viewport kLetterbox{333, 0, 1, 1, 2000, 750};
// A stretched screen: 667 x 375 shows the stage at half size.
const Viewport kHalf{0, 0, 0.5f, 0.5f, 667, 375};

}  // namespace

TEST(NativeLayer, TakesTouchesBeforeTheStageInWindowPixels) {
  for (const Viewport& v : {Viewport{}, kLetterbox, kHalf}) {
    NativeRig rig(v);
    PixelPictures pictures(rig.renderer);
    pictures.add("btn", 100, 50, solid(100, 50, 200, 0, 0));
    // The second argument is the smoothed copy used for the down look, the last one the scale. The
    // native stage owns the button; the pointer is for the test's use.
    NativeButton* button = rig.native->addChild(
        NativeButton::fromPicture(pictures.picture("btn"), pictures.picture("btn", true), 1));
    button->x = 10;
    button->y = 10;  // window pixels, whatever the viewport
    rig.hearTouchEnd(button, "button");
    EXPECT_EQ(rig.native->stageWidth(), v.screenWidth);

    // The button covers 10..110 by 10..60 in window pixels. With kLetterbox this point is in the
    // bar left of the stage, so a hit there shows that native objects work outside the stage area
    // too.
    rig.tap(50, 30);  // on the button
    EXPECT_EQ(rig.log, (Lines{"button"})) << v.screenWidth;
    EXPECT_TRUE(rig.stageTouches.empty()) << v.screenWidth;
    rig.tap(700, 300);  // nothing of the native layer there: the stage's
    EXPECT_EQ(rig.stageTouches, (Lines{"began", "ended"})) << v.screenWidth;
    rig.stageTouches.clear();
    button->visible = false;  // hidden native objects let touches through
    rig.tap(50, 30);
    EXPECT_EQ(rig.log.size(), 1u);
    EXPECT_EQ(rig.stageTouches.size(), 2u);
    // With nullptr the bounds come back in stage coordinates, even though the button is hidden by
    // now. Its window x of 10 reads as 10 - 333 = -323 with kLetterbox and as 10 / 0.5 = 20 with
    // kHalf.
    const Rect inStage = button->getBounds(nullptr);
    EXPECT_NEAR(inStage.x, (10 - v.offsetX) / v.scaleX, 1e-3) << v.screenWidth;
  }
}

TEST(NativeButton, LooksAndTheEndOfATouchOnIt) {
  NativeRig rig;
  PixelPictures pictures(rig.renderer);
  pictures.add("btn", 100, 40, solid(100, 40, 0, 0, 200));
  NativeButton* b = rig.native->addChild(
      NativeButton::fromPicture(pictures.picture("btn"), pictures.picture("btn", true), 2));
  rig.hearTouchEnd(b, "end");
  EXPECT_EQ(b->hitArea().width, 200);
  // The down look: the smoothed copy shrunk to 0.9, centred in the up look's 200 x 80 box.
  DisplayObject* down = b->getChildAt(2);
  const Rect d = down->getBounds(b);
  // The up look is 100 x 40 at scale 2, so 200 x 80. Shrunk to 0.9 it is 180 x 72, which leaves
  // (200 - 180) / 2 = 10 at the sides and (80 - 72) / 2 = 4 above and below.
  EXPECT_NEAR(d.x, 10, 1e-3);
  EXPECT_NEAR(d.y, 4, 1e-3);
  EXPECT_NEAR(d.width, 180, 1e-3);
  // The cast is unchecked, so it relies on child 2 of the button being an Image.
  EXPECT_EQ(static_cast<Image*>(down)->texture().texture, pictures.picture("btn", true).texture);
  EXPECT_NE(pictures.picture("btn", true).texture, pictures.picture("btn").texture);

  // The steps run in order on one button, and each starts from the look the previous one left.
  // Reordering them changes what is tested, for instance whether a Moved belongs to a press.
  struct Step {
    TouchPhase phase;
    float x, y;
    NativeButton::Look look;
  } steps[] = {
      {TouchPhase::Hover, 50, 50, NativeButton::Look::Over},
      {TouchPhase::Hover, 500, 50, NativeButton::Look::Up},  // the mouse left it for the stage
      {TouchPhase::Hover, 50, 50, NativeButton::Look::Over},
      {TouchPhase::Began, 50, 50, NativeButton::Look::Down},
      {TouchPhase::Moved, 500, 50, NativeButton::Look::Up},  // dragged off
      {TouchPhase::Ended, 500, 50, NativeButton::Look::Up},  // released outside: no end
      {TouchPhase::Began, 20, 20, NativeButton::Look::Down},
      {TouchPhase::Moved, 500, 50, NativeButton::Look::Up},
      {TouchPhase::Moved, 150, 60, NativeButton::Look::Down},  // back on it
      {TouchPhase::Ended, 150, 60, NativeButton::Look::Up},    // released on it: the end
  };
  for (const Step& s : steps) {
    rig.touch(s.phase, s.x, s.y);
    EXPECT_EQ(b->look(), s.look) << touchPhaseName(s.phase) << " " << s.x;
  }
  // Two presses were made, but a single "end" is expected, because the first was released at x
  // 500, outside the 200 px wide button.
  EXPECT_EQ(rig.log, (Lines{"end"}));
  // The stage heard only the hover over it and the one leaving it again; the touches that left
  // the button while pressed stayed the button's.
  EXPECT_EQ(rig.stageTouches, (Lines{"hover", "hover"}));
}

TEST(NativeLayer, TheTreeDumpShowsTheNativeStageAndHiddenObjects) {
  NativeRig rig(kLetterbox);
  rig.native->backgroundColor = 0x102030;
  PixelPictures pictures(rig.renderer);
  // Must exist before picture() is called, as that call logs the warning checked below.
  LogCapture logs;
  auto* logo = rig.native->addChild(std::make_unique<Image>(pictures.picture("splash_logo")));
  logo->name = "logo";
  logo->visible = false;
  EXPECT_TRUE(logs.contains("no built-in picture 'splash_logo'; showing a placeholder"));
  const nlohmann::json dump = dumpTree(*rig.native);
  EXPECT_EQ(dump["type"], "NativeStage");
  // The window's width of 2000, not the width of the stage inside the letterbox.
  EXPECT_EQ(dump["width"], 2000);
  EXPECT_EQ(dump["backgroundColor"], "#102030");
  ASSERT_EQ(dump["children"].size(), 1u);
  EXPECT_EQ(dump["children"][0]["name"], "logo");
  // Hidden objects stay in the dump and are marked as such, so a reader of the dump can tell
  // hidden from absent.
  EXPECT_EQ(dump["children"][0]["visible"], false);
  // The placeholder keeps the requested name behind "missing:", which leaves the gap traceable in
  // a dump.
  EXPECT_EQ(dump["children"][0]["texture"], "missing:splash_logo");
}

// Three ways to end a full-screen ad: its close corner, its body, or letting it run out. Each case
// gets a fresh rig, so events and views from one cannot leak into the next.
TEST(NativeServiceViews, PlaceholderAdsAreTouchedOnTheNativeLayer) {
  enum class Touch { Close, Body, Wait };
  struct Case {
    Touch touch;
    const char* ending;
  } cases[] = {
      {Touch::Close, "adClosed"}, {Touch::Body, "adLeftApplication"}, {Touch::Wait, "adClosed"}};
  for (const Case& c : cases) {
    NativeRig rig;
    // Answers go through engine.post, so they arrive while a frame runs, and the ads use the
    // engine's timers. Time therefore passes for them through rig.frames alone.
    PlaceholderAdsNetwork ads([&](std::function<void()> fn) { rig.engine.post(std::move(fn)); },
                              rig.engine.timers());
    NativeServiceViews views(*rig.native, rig.engine.fonts());
    views.showAds(ads);
    Lines events;
    for (const char* e : {AdsNetwork::OPENED, AdsNetwork::CLOSED, AdsNetwork::LEFT_APPLICATION})
      ads.addListener(e, ListenerKey::tagged(&events, e),
                      [&](const Event& ev) { events.push_back(ev.type); });
    ads.banner().setUnit("u", 8);
    ads.banner().request({});
    ads.banner().setVisible(true);
    ads.interstitial().request({});
    // Lets the answers to both requests arrive; the banner's view and the interstitial's show()
    // below depend on them.
    rig.frames(1);
    ASSERT_NE(views.layer().getChildByName("ad_banner"), nullptr);
    ads.interstitial().show();
    rig.frames(1);
    auto* full = views.layer().getChildByName("ad_interstitial");
    ASSERT_NE(full, nullptr);
    // The last child is drawn on top, so the interstitial covers the banner.
    EXPECT_EQ(views.layer().getChildAt(views.layer().numChildren() - 1), full);
    if (c.touch == Touch::Close) rig.tap(kStageWidth - 50, 50);
    if (c.touch == Touch::Body) rig.tap(400, 400);
    // No touch at all: within these 200 frames the ad has to close by itself.
    if (c.touch == Touch::Wait) rig.frames(200);
    // Comparing the whole list also rules out a second ending, such as a close reported after the
    // player left the application.
    EXPECT_EQ(events, (Lines{"adOpened", c.ending}));
    EXPECT_EQ(views.layer().getChildByName("ad_interstitial"), nullptr);
    // The ad takes the whole tap. Its Ended half must not fall through to the stage even if the ad
    // goes away during it.
    EXPECT_TRUE(rig.stageTouches.empty());
  }
}

TEST(NativeServiceViews, LikeButtonAndStandInWindowsWork) {
  NativeRig rig;
  AnswerPoster post = [&](std::function<void()> fn) { rig.engine.post(std::move(fn)); };
  StandInSocialNetwork social("1", StandInSocialNetwork::Invite::Success, post);
  StandInPlayGames pg({}, post, "");
  NativeServiceViews views(*rig.native, rig.engine.fonts());
  views.showLikeButtons(social);
  views.showWindows(pg);
  // Made after showLikeButtons(), so the views must pick up buttons that appear later, not just
  // those present at the call.
  LikeButton& like = social.createLikeButton("page", 2, 1);
  like.setPosition(40, 40);
  int clicks = 0;
  like.clicked.connect([&] { ++clicks; });
  rig.tap(60, 50);
  EXPECT_EQ(clicks, 1);
  like.hide();
  rig.tap(60, 50);
  EXPECT_EQ(clicks, 1);
  // One tap, counted as its began and ended phases. The first tap, on the visible button, left
  // nothing here.
  EXPECT_EQ(rig.stageTouches.size(), 2u);  // hidden: the stage got it

  Lines dismissed;
  pg.addListener(PlayGames::LEADERBOARD_DISMISSED, ListenerKey::tagged(&dismissed, "d"),
                 [&](const Event& e) { dismissed.push_back(e.type); });
  pg.start();
  // Gives the answers to start() some frames to arrive before scores are submitted and the
  // leaderboard is opened.
  rig.frames(4);
  pg.submitScore("lb", 99, true);
  pg.showLeaderboard("lb", 2, 1);
  rig.frames(1);
  DisplayObject* win = views.layer().getChildByName("service_window");
  ASSERT_NE(win, nullptr);
  rig.tap(100, 100);  // on the window's shade, not its button: the window stays
  EXPECT_NE(views.layer().getChildByName("service_window"), nullptr);
  // getChildByName needs a container, so the unchecked cast relies on the window being one.
  auto* close = static_cast<DisplayObjectContainer*>(win)->getChildByName("window_close");
  ASSERT_NE(close, nullptr);
  const Rect r = close->getBounds(nullptr);
  // Taps the middle of the close button. The bounds are stage coordinates while tap() takes window
  // pixels, so this relies on the two agreeing under the default viewport.
  rig.tap(r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_EQ(dismissed, (Lines{"pgLeaderboardDismissed"}));
  EXPECT_EQ(views.layer().getChildByName("service_window"), nullptr);
  // Still the two entries from the like button test above: the window kept both taps, the one on
  // its shade and the one on its button.
  EXPECT_EQ(rig.stageTouches.size(), 2u);
}

TEST(NativePictures, TheBuiltInPicturesDecodeAtTheirSizes) {
  NullRenderer renderer;
  LogCapture logs;
  BuiltinNativePictures pictures(renderer);
  // With an empty list the loop below would check nothing and still pass.
  ASSERT_FALSE(builtinPictures().empty());
  for (const BuiltinPicture& p : builtinPictures()) {
    const TextureRegion r = pictures.picture(p.name);
    EXPECT_EQ(r.name, p.name);
    EXPECT_EQ(r.width(), p.width) << p.name;
    EXPECT_EQ(r.height(), p.height) << p.name;
  }
  // Checked by name because a picture dropped from the list would not be noticed by the loop
  // above.
  for (const char* name : {"splash_logo", "splash_copy", "signIn_text", "signIn_button"})
    EXPECT_TRUE(pictures.has(name)) << name;
  EXPECT_FALSE(logs.contains("does not decode"));
}

// Expected bars are what the 1334 x 750 stage leaves free. With kLetterbox it ends at 333 + 1334 =
// 1667, leaving 333 on the right; with an offset of 25 in a height of 800 it ends at 775, leaving
// 25 below. kHalf fills its 667 x 375 window, so it has none.
TEST(NativeLayer, ItsBackgroundColourFillsTheBarsBesideTheStage) {
  struct Case {
    Viewport v;
    std::vector<Rect> bars;  // window pixels
  } cases[] = {
      {{}, {}},
      {kLetterbox, {{0, 0, 333, 750}, {1667, 0, 333, 750}}},
      {{0, 25, 1, 1, 1334, 800}, {{0, 0, 1334, 25}, {0, 775, 1334, 25}}},
      {kHalf, {}},
  };
  for (const Case& c : cases) {
    NativeRig rig(c.v);
    rig.native->backgroundColor = 0x336699;
    // Needed before render(), since the test reads the vertices back from the batches afterwards.
    rig.renderer.setKeepVertices(true);
    rig.engine.render(false);
    std::vector<Rect> bars;
    for (const auto& b : rig.renderer.batches())
      for (size_t q = 0; q + 3 < b.vertices.size(); q += 4) {
        // A quad has four vertices, the first being its top left corner and the fourth its bottom
        // right, so these two give the whole rectangle.
        const Vertex& tl = b.vertices[q];
        const Vertex& br = b.vertices[q + 3];
        // Picks out the bars as untextured quads whose red and blue match 0x336699; everything
        // else that was drawn is skipped.
        if (b.texture || tl.color.r != 0x33 || tl.color.b != 0x99) continue;
        bars.push_back({tl.position.x, tl.position.y, br.position.x - tl.position.x,
                        br.position.y - tl.position.y});
      }
    // Stops the test on a mismatch, because the loop below indexes both lists with one counter.
    // The comparison is by position, so left comes before right and top before bottom.
    ASSERT_EQ(bars.size(), c.bars.size()) << c.v.screenWidth << "x" << c.v.screenHeight;
    for (size_t i = 0; i < bars.size(); ++i) {
      EXPECT_NEAR(bars[i].x, c.bars[i].x, 1e-3);
      EXPECT_NEAR(bars[i].y, c.bars[i].y, 1e-3);
      EXPECT_NEAR(bars[i].width, c.bars[i].width, 1e-3);
      EXPECT_NEAR(bars[i].height, c.bars[i].height, 1e-3);
    }
  }
}

// Draws with a real renderer into an offscreen picture. Stage, native background, button and quad
// have four different colours, so a single pixel tells which of them is on top.
TEST(NativeLayer, DrawsInWindowPixelsOverTheStage) {
  for (const Viewport& v : {kLetterbox, kHalf}) {
    auto renderer = SdlRenderer::offscreen(v.screenWidth, v.screenHeight);
    ASSERT_TRUE(renderer);
    renderer->setViewport(v);
    Engine engine(*renderer);
    auto state = std::make_unique<State>();
    state->backgroundColor = 0x00FF00;
    engine.makeCurrent(std::move(state));
    engine.runFrame(false);
    NativeStage& native = NativeStage::attach(engine);
    native.backgroundColor = 0x336699;
    PixelPictures pictures(*renderer);
    pictures.add("red", 100, 50, solid(100, 50, 255, 0, 0));
    auto* button = native.addChild(
        NativeButton::fromPicture(pictures.picture("red"), pictures.picture("red", true), 1));
    button->x = v.offsetX + 10;  // on the stage's area, in window pixels
    button->y = 10;
    // Covers 0..50 by 100..150 in window pixels. That is inside the left bar with kLetterbox,
    // while with kHalf, which has no bars, it lies over the stage.
    native.addChild(std::make_unique<Quad>(50, 50, 0x0000FF))->y = 100;  // left of the stage
    engine.runFrame(false);
    engine.render(false);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(px, w, h));
    // Packs red, green and blue into 0xRRGGBB and leaves alpha out. Rows are w pixels long, so the
    // pixel sits at y * w + x, times four bytes.
    auto at = [&](int x, int y) {
      const uint8_t* p = &px[(size_t(y) * w + x) * 4];
      return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    };
    const int bx = int(v.offsetX) + 10;
    EXPECT_EQ(at(bx + 1, 11), 0xFF0000u) << w;  // the button's corner, unscaled
    // Near the far corner of the 100 x 50 button, which ends at bx + 100 and y 60. Had the stage's
    // scale of 0.5 been applied, the button would be 50 px wide and this point green.
    EXPECT_EQ(at(bx + 98, 58), 0xFF0000u) << w;
    // Two pixels past the right edge; the check after it is two pixels below the bottom edge.
    // Together they show that the button is not drawn too large.
    EXPECT_EQ(at(bx + 102, 30), 0x00FF00u) << w;  // the stage beside it
    EXPECT_EQ(at(bx + 50, 62), 0x00FF00u) << w;
    if (v.offsetX > 0) {
      EXPECT_EQ(at(5, 700), 0x336699u);  // the bar: the native colour
    }
    EXPECT_EQ(at(5, 120), 0x0000FFu) << w;  // native objects draw over the bars too
  }
}
