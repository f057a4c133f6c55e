// Every control drawn once into a picture (build tree: pictures/ui-gallery.png, kept in docs/),
// and a scripted run through the engine that dumps the tree at successive frames while a
// navigator slides and a scroll settles.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/display/TreeDump.h"
#include "engine/framework/Engine.h"
#include "engine/framework/State.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StackScreenNavigator.h"
#include "engine/ui/TabBar.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/ToggleButton.h"
#include "support/DisplayFixtures.h"

using namespace engine;

namespace {

std::unique_ptr<Quad> box(float w, float h, uint32_t rgb) {
  return std::make_unique<Quad>(w, h, rgb);
}

// A screen with a coloured backdrop and a caption.
struct Card : Screen {
  // Borrowed, not owned, so the library has to outlive the card. Null is allowed and leaves the
  // caption out.
  const FontLibrary* fonts;
  uint32_t rgb;
  std::string caption;
  Card(const FontLibrary* f, uint32_t c, std::string cap)
      : fonts(f), rgb(c), caption(std::move(cap)) {
    setSize(300, 200);
  }
  void initialize() override {
    setBackgroundSkin(box(300, 200, rgb));
    if (fonts)
      addChild(std::make_unique<TextField>(*fonts, 300, 200, caption, "mono", 20, 0xFFFFFF));
  }
};

}  // namespace

TEST(UiGallery, EveryControlDrawn) {
  auto r = SdlRenderer::offscreen(kStageWidth, kStageHeight);
  ASSERT_TRUE(r);
  // The game's own fonts from the bundle, under the test's font name.
  FontLibrary fonts;
  AssetManager assets(*r);
  assets.enqueue(std::string(PLINK_ASSET_DISK_DIR) + "/fonts");
  assets.loadQueue({}, {});
  auto font = assets.getBitmapFont("chaloops_medium");
  // Falls back to a fixture font, so the gallery still draws its text when the bundle yields no
  // font by that name.
  fonts.add("mono", font ? font : fixtures::monoFont(*r));
  Notifier<std::string> typed;
  TweenManager tweens;
  DisplayObjectContainer root;
  root.setIsStage(true);
  auto label = [&](float x, float y, const std::string& t) {
    auto* f = root.addChild(std::make_unique<TextField>(fonts, 300, 24, t, "mono", 20, 0x1E405A));
    f->setHAlign(HAlign::Left);
    f->x = x;
    f->y = y;
  };

  // Panel with a title and a column of rows.
  label(20, 10, "Panel");
  auto* panel = root.addChild(std::make_unique<Panel>(&fonts));
  panel->setSize(300, 260);
  panel->x = 20;
  panel->y = 40;
  panel->setBackgroundSkin(box(300, 260, 0x476378));
  panel->setTitle("SETTINGS", "mono", 20, 0xFFCF00);
  panel->content().layout = Layout::vertical(10);
  panel->content().layout.hAlign = HAlign::Center;
  for (int i = 0; i < 3; ++i) panel->content().addChild(box(240, 40, 0x0C5175));

  // Scroll container, scrolled part of the way.
  label(360, 10, "ScrollContainer");
  auto* sc = root.addChild(std::make_unique<ScrollContainer>(&tweens));
  sc->x = 360;
  sc->y = 40;
  sc->viewWidth = 420;
  sc->viewHeight = 120;
  sc->setBackgroundSkin(box(420, 120, 0x3B596F));
  sc->content().layout = Layout::horizontal(10);
  sc->content().layout.padding(10);
  for (int i = 0; i < 8; ++i) sc->content().addChild(box(90, 100, i % 2 ? 0xA32951 : 0xFFCF00));
  // The cards lie 100 pixels apart, so 140 scrolls the first one out and cuts through the second;
  // the picture shows the clip at the left edge.
  sc->setScrollPosition(140);

  // Tab bar with its navigator.
  label(360, 180, "TabBar + TabNavigator");
  auto* bar = root.addChild(std::make_unique<TabBar>());
  bar->x = 360;
  bar->y = 210;
  bar->gap = 20;
  // The ids tie a tab to its page, so the bar and the navigator have to use the same strings.
  bar->addTab("tab_bunntails", box(120, 40, 0x476378), box(120, 40, 0xFD2951));
  bar->addTab("tab_purrpaws", box(120, 40, 0x476378), box(120, 40, 0xFD2951));
  auto* tabs = root.addChild(std::make_unique<TabNavigator>());
  tabs->x = 360;
  tabs->y = 260;
  tabs->addTab(
      {"tab_bunntails", [&] { return std::make_unique<Card>(&fonts, 0x1E405A, "bunntails"); }});
  tabs->addTab(
      {"tab_purrpaws", [&] { return std::make_unique<Card>(&fonts, 0x0C5175, "purrpaws"); }});
  tabs->setTabBar(bar);
  // The second tab is shown because its page has another colour than the first, which lets the
  // probe at (400, 300) tell which one is up.
  tabs->showTab("tab_purrpaws");

  // A stack navigator halfway through a slide up.
  label(820, 10, "StackScreenNavigator");
  auto* nav = root.addChild(std::make_unique<StackScreenNavigator>(&tweens));
  nav->x = 820;
  nav->y = 40;
  nav->viewHeight = 200;
  // The pushed screen comes in from below, so without the clip its lower part would be painted
  // past the 200-pixel view.
  nav->clipRect = Rect{0, 0, 300, 200};
  nav->addScreen({"root",
                  [&] { return std::make_unique<Card>(&fonts, 0x476378, "root"); },
                  {{"next", "next"}}});
  nav->addScreen({"next", [&] { return std::make_unique<Card>(&fonts, 0xA32951, "pushed"); }});
  nav->setRootScreen("root");
  nav->pushTransition = Transition::SlideUp;
  nav->activeScreen()->dispatchEvent("next");
  // Six frames and no more, since running the tweens to their end would leave the pushed screen at
  // rest in the picture.
  for (int i = 0; i < 6; ++i) tweens.advance(1000.0 / 60);

  // Slider, toggles, text inputs.
  label(20, 320, "Slider");
  auto* slider = root.addChild(
      std::make_unique<Slider>(Slider::Direction::Horizontal, 280.f, box(280, 12, 0x3B596F),
                               box(280, 12, 0xFFCF00), box(28, 28, 0x1E405A)));
  slider->x = 30;
  slider->y = 370;
  // The filled part ends at 30 + 280 * 0.65 = 212. The probes below sit at 114, inside it, and at
  // 282, beyond it, both clear of the 28-pixel thumb.
  slider->setValue(0.65);
  label(20, 400, "ToggleButton off / on");
  auto* off =
      root.addChild(std::make_unique<ToggleButton>(box(80, 40, 0x476378), box(80, 40, 0x33AA55)));
  off->x = 30;
  off->y = 430;
  auto* on =
      root.addChild(std::make_unique<ToggleButton>(box(80, 40, 0x476378), box(80, 40, 0x33AA55)));
  on->x = 130;
  on->y = 430;
  on->setSelected(true);
  label(20, 490, "TextInput prompt / text");
  // Both inputs are given the same notifier, but nothing fires it here: this one stays empty and
  // shows its prompt, the other gets its text through setText.
  auto* empty =
      root.addChild(std::make_unique<TextInput>(fonts, typed, 280, 40, "mono", 20, 0x1E405A));
  empty->prompt = "Name your knight";
  empty->setBackgroundSkin(box(280, 40, 0xFFFFFF));
  empty->x = 30;
  empty->y = 520;
  auto* full =
      root.addChild(std::make_unique<TextInput>(fonts, typed, 280, 40, "mono", 20, 0x1E405A));
  full->setBackgroundSkin(box(280, 40, 0xFFFFFF));
  full->setText("Sir Hops");
  full->x = 30;
  full->y = 570;

  r->beginFrame(Color::fromRgb(0xE8EEF2));
  root.renderTree({r.get(), r->baseMatrix(), 1, BlendMode::Normal});
  r->endFrame();
  const auto dir = std::filesystem::current_path() / "pictures";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(r->saveScreenshot((dir / "ui-gallery.png").string()));

  // The picture holds what the controls promise (probes in stage pixels).
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->readPixels(px, w, h));
  auto rgb = [&](int x, int y) {
    const uint8_t* p = &px[(size_t(y) * w + x) * 4];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  };
  EXPECT_EQ(rgb(30 + int(280 * 0.3), 370), 0xFFCF00u);  // filled part of the slider
  // The probe is 4 pixels above the slider's y of 370, so the 12-pixel track has to reach above
  // that line instead of starting at it.
  EXPECT_EQ(rgb(30 + int(280 * 0.9), 366), 0x3B596Fu);  // unfilled track
  EXPECT_EQ(rgb(150, 440), 0x33AA55u);                  // the selected toggle
  EXPECT_EQ(rgb(70, 440), 0x476378u);                   // the other one
  EXPECT_EQ(rgb(365, 45), 0x3B596Fu);                   // scrolled content clipped at the view
  EXPECT_EQ(rgb(400, 300), 0x0C5175u);                  // the purrpaws page
}

TEST(UiScripted, NavigatorSlideAndScrollSettleInTreeDumps) {
  NullRenderer renderer;
  Engine engine(renderer);
  struct UiState : State {
    StackScreenNavigator* nav = nullptr;
    ScrollContainer* scroll = nullptr;
    void initialize() override {
      // Sharing the engine's own TweenManager means that runFrame moves the slide and the throw;
      // the test never advances tweens itself.
      TweenManager* tw = &engine()->tweens();
      nav = addChild(std::make_unique<StackScreenNavigator>(tw));
      nav->name = "nav";
      nav->addScreen({"a", [] { return std::make_unique<Screen>(); }, {{"go", "b"}}});
      nav->addScreen({"b", [] { return std::make_unique<Screen>(); }});
      nav->pushTransition = Transition::SlideUp;
      nav->setRootScreen("a");
      scroll = addChild(std::make_unique<ScrollContainer>(tw));
      scroll->name = "scroll";
      scroll->y = 500;
      scroll->viewWidth = 400;
      scroll->viewHeight = 100;
      for (int i = 0; i < 10; ++i) scroll->content().addChild(std::make_unique<Quad>(100, 100));
    }
  };
  engine.makeCurrent(std::make_unique<UiState>());
  // The nav and scroll pointers are null until initialize has run, so one frame passes before the
  // test reaches through st.
  engine.runFrame(false);
  auto* st = static_cast<UiState*>(engine.currentState());
  st->nav->activeScreen()->dispatchEvent("go");
  engine.queueTouch(0, TouchPhase::Began, 300, 550);
  // Ten moves of 15 pixels drag the list by 150. The touches wait in the queue until the loop
  // below runs frames, after the push has already been asked for.
  for (int i = 1; i <= 10; ++i) engine.queueTouch(0, TouchPhase::Moved, 300.f - 15 * i, 550);
  engine.queueTouch(0, TouchPhase::Ended, 150, 550);

  // A lambda cannot name itself, so find receives itself as self. It searches depth first and
  // returns the first match as a pointer into the dump, or null; the return type is spelled out
  // because a pointer and nullptr would not deduce to one type.
  auto find = [](const nlohmann::json& n, const std::string& name,
                 auto& self) -> const nlohmann::json* {
    if (n.value("name", "") == name) return &n;
    // A node may have no "children", and operator[] on a const json needs the key to exist.
    if (n.contains("children"))
      for (const auto& c : n["children"])
        if (auto* f = self(c, name, self)) return f;
    return nullptr;
  };
  std::vector<double> screenY, scrollPos;
  for (int f = 0; f < 40; ++f) {
    engine.runFrame(false);
    const nlohmann::json dump = dumpTree(*engine.currentState());
    // The test sets no name on this screen, so the dump has to show it under the id given to
    // addScreen.
    const auto* b = find(dump, "b", find);
    const auto* sc = find(dump, "scroll", find);
    ASSERT_TRUE(b && sc);
    // The pointers reach into dump, which ends with this pass of the loop, so the numbers are
    // copied out.
    screenY.push_back((*b)["y"].get<double>());
    scrollPos.push_back((*sc)["scrollPosition"].get<double>());
  }
  // The pushed screen slides up and stops at 0; the list is thrown on and settles.
  for (size_t i = 1; i < screenY.size(); ++i) EXPECT_LE(screenY[i], screenY[i - 1]);
  // Still above 0 on the third frame, which a push that jumped straight to its place would fail.
  EXPECT_GT(screenY[2], 0);
  EXPECT_DOUBLE_EQ(screenY.back(), 0);
  EXPECT_GT(scrollPos[3], scrollPos[0]);
  EXPECT_DOUBLE_EQ(scrollPos[38], scrollPos[39]);
  // The finger alone moves the list by 150, so whatever lies beyond that came from the throw.
  EXPECT_GT(scrollPos.back(), 150);
}
