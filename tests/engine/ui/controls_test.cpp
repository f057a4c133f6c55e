/*
 * Plays a finger and a keyboard against the UI controls and checks what they report. Touches go
 * through a TouchProcessor to a root marked as the stage, the control under them reacts, and small
 * handler structs note its events in a local vector or counter. Text arrives through a Notifier
 * that the input listens to, and a scroll throw runs on a TweenManager advanced by hand. The
 * handlers hold plain pointers to those locals, which are set before the first touch is sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/ReleaseButton.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/ToggleButton.h"
#include "support/DisplayFixtures.h"

using namespace engine;

namespace {

// A stage root with one touch processor, as the engine has.
struct Stage {
  DisplayObjectContainer root;
  TouchProcessor touches;
  Stage() { root.setIsStage(true); }
  // Every call passes the same id 0, so a Stage follows one finger, and its phases have to come in
  // order: Began, any Moved, then Ended.
  void touch(TouchPhase p, float x, float y) { touches.process(root, 0, p, x, y); }
};

}  // namespace

TEST(Slider, ValuesFollowTheDragAndClamp) {
  Stage st;
  auto* s = st.root.addChild(std::make_unique<Slider>(
      Slider::Direction::Horizontal, 300.f, std::make_unique<Quad>(300, 10),
      std::make_unique<Quad>(300, 10, 0xFF0000), std::make_unique<Quad>(30, 30)));
  s->x = 100;
  s->y = 100;
  s->maximum = 1.5;
  std::vector<double> changes;
  struct H : Object {
    std::vector<double>* out;
    void on(const Event& e) { out->push_back(e.data.number()); }
  } h;
  h.out = &changes;
  s->addEventListener("change", &h, &H::on);
  // The track starts at x = 100 and is 300 long, so the value is (x - 100) / 300 * 1.5: 200 gives
  // 0.5 and 370 gives 1.35. Positions past either end, 900 and 40, hold at the maximum and the
  // minimum.
  struct Case {
    TouchPhase phase;
    float x;
    double value;
  } cases[] = {{TouchPhase::Began, 100, 0},    {TouchPhase::Moved, 200, 0.5},
               {TouchPhase::Moved, 250, 0.75}, {TouchPhase::Moved, 900, 1.5},
               {TouchPhase::Moved, 40, 0},     {TouchPhase::Ended, 370, 1.35}};
  for (const Case& c : cases) {
    st.touch(c.phase, c.x, 100);
    EXPECT_NEAR(s->value(), c.value, 1e-6) << c.x;
  }
  EXPECT_EQ(changes.size(), 5u);  // live, and only on a change (the first touch kept 0)
  EXPECT_FALSE(s->isDragging());

  // Skins may be null here, as valueAt works from the length: at y = 50 the distance from the
  // bottom is 150 of 200, or 0.75 of the default range.
  Slider vertical(Slider::Direction::Vertical, 200, nullptr, nullptr, nullptr);
  EXPECT_NEAR(vertical.valueAt({0, 200}), 0, 1e-9);  // the minimum is at the bottom
  EXPECT_NEAR(vertical.valueAt({0, 50}), 0.75, 1e-9);
}

TEST(ToggleButton, TogglesOnTriggerAndShrinksWhilePressed) {
  Stage st;
  auto* t = st.root.addChild(std::make_unique<ToggleButton>(
      std::make_unique<Quad>(100, 50), std::make_unique<Quad>(100, 50, 0xFF0000)));
  std::vector<std::string> trace;
  struct H : Object {
    std::vector<std::string>* out;
    void trig() { out->push_back("triggered"); }
    void change() { out->push_back("change"); }
  } h;
  h.out = &trace;
  t->addEventListener("triggered", &h, &H::trig);
  t->addEventListener("change", &h, &H::change);
  st.touch(TouchPhase::Began, 50, 25);
  EXPECT_FLOAT_EQ(t->scaleX, 0.9f);
  EXPECT_NEAR(t->getBounds(nullptr).x, 5, 1e-4);  // shrunk about its centre
  st.touch(TouchPhase::Ended, 50, 25);
  EXPECT_FLOAT_EQ(t->scaleX, 1);
  EXPECT_TRUE(t->isSelected());
  EXPECT_TRUE(t->selectedSkin()->visible);
  EXPECT_FALSE(t->defaultSkin()->visible);
  EXPECT_EQ(trace, (std::vector<std::string>{"triggered", "change"}));
  // Released outside: nothing.
  st.touch(TouchPhase::Began, 50, 25);
  st.touch(TouchPhase::Ended, 300, 300);
  EXPECT_TRUE(t->isSelected());
  t->setSelected(false);
  EXPECT_EQ(trace.back(), "change");
}

TEST(TextInput, FilterKeepsAllowedCharactersUpToTheMaximum) {
  FontLibrary fonts;
  Notifier<std::string> typed;
  TextInput in(fonts, typed, 300, 40, "none", 20, 0x000000);
  in.maxChars = 16;
  in.setRestrict("a-zA-Z0-9");
  // Each backspace removes one character from the text so far, so two of them turn "Bob" into "B"
  // before x is added. The last input is split into two literals because a hex escape takes in all
  // hex digits after it, and b is one.
  struct Case {
    std::string before, typed, after;
  } cases[] = {
      {"Sir", " ", "Sir"},
      {"Sir", "-", "Sir"},
      {"Sir", "\xC3\xA9", "Sir"},                        // é as one character
      {"Sir", "e\xCC\x81", "Sire"},                      // é composed: e and a combining accent
      {"abcdefghijklmnop", "q", "abcdefghijklmnop"},     // a 17th character
      {"", "Bob the 2nd!-\xC3\xA9xyz", "Bobthe2ndxyz"},  // a pasted mixed string
      {"Bob", "\b\bx", "Bx"},
      {"Bo",
       "\xFF"
       "b",
       "Bob"},  // a byte that is no UTF-8 is dropped
  };
  for (const Case& c : cases) EXPECT_EQ(in.filtered(c.before, c.typed), c.after) << c.typed;

  // Typing reaches the field only while it has focus; the text stays while hidden.
  in.prompt = "Name";
  typed.fire("Hop");
  EXPECT_EQ(in.text(), "");
  in.setFocus();
  typed.fire("Hop");
  typed.fire("py!");
  EXPECT_EQ(in.text(), "Hoppy");
  in.visible = false;
  in.clearFocus();
  typed.fire("zz");
  EXPECT_EQ(in.text(), "Hoppy");
  // A restriction with a literal dash and a space.
  in.setRestrict("a-z\\- ");
  // The new set replaces the old one: the capital D, allowed before, is dropped along with the
  // underscore. The backslash makes the dash a character of its own, not a range.
  EXPECT_EQ(in.filtered("", "a-b c_D"), "a-b c");
}

TEST(ScrollContainer, ScriptedDragStartsThrowsAndSettles) {
  Stage st;
  TweenManager tweens;
  auto* sc = st.root.addChild(std::make_unique<ScrollContainer>(&tweens));
  sc->viewWidth = 400;
  sc->viewHeight = 100;
  sc->content().layout.gap = 10;
  std::vector<Quad*> cards;
  for (int i = 0; i < 8; ++i)
    cards.push_back(sc->content().addChild(std::make_unique<Quad>(90, 100)));
  sc->setScrollPosition(250);  // valid right after the items went in
  EXPECT_FLOAT_EQ(sc->scrollPosition(), 250);
  // Eight cards of 90 with seven gaps of 10 make 790; less the view of 400, that leaves 390 to
  // scroll.
  EXPECT_FLOAT_EQ(sc->maxScrollPosition(), 8 * 90 + 7 * 10 - 400);
  sc->setScrollPosition(0);

  std::vector<std::string> trace;
  int cardTouches = 0;
  struct H : Object {
    std::vector<std::string>* out;
    int* cardTouches;
    void start() { out->push_back("scrollStart"); }
    void done() { out->push_back("scrollComplete"); }
    void card() { ++*cardTouches; }
  } h;
  h.out = &trace;
  h.cardTouches = &cardTouches;
  sc->addEventListener("scrollStart", &h, &H::start);
  sc->addEventListener("scrollComplete", &h, &H::done);
  cards[1]->addEventListener("touch", &h, &H::card);
  // A tap: no scroll.
  st.touch(TouchPhase::Began, 150, 50);
  st.touch(TouchPhase::Moved, 153, 50);
  st.touch(TouchPhase::Ended, 153, 50);
  EXPECT_TRUE(trace.empty());
  // A drag to the left, thrown on release.
  st.touch(TouchPhase::Began, 150, 50);
  for (float x = 140; x >= 60; x -= 10) st.touch(TouchPhase::Moved, x, 50);
  EXPECT_EQ(trace, (std::vector<std::string>{"scrollStart"}));
  EXPECT_FLOAT_EQ(sc->scrollPosition(), 90);
  st.touch(TouchPhase::Ended, 60, 50);
  EXPECT_TRUE(sc->isScrolling());
  // The tap gives 3 phases; the drag gives 1 Began, 9 Moved (140 down to 60) and 1 Ended. The
  // card, at first from 100 to 190, moves along with the content, so the finger stays on it.
  EXPECT_EQ(cardTouches, 3 + 11);  // the card under the finger heard every phase
  float last = sc->scrollPosition();
  for (int f = 0; f < 30; ++f) {
    tweens.advance(1000.0 / 60);
    EXPECT_GE(sc->scrollPosition(), last);
    last = sc->scrollPosition();
  }
  EXPECT_EQ(trace, (std::vector<std::string>{"scrollStart", "scrollComplete"}));
  // The drag left the list at 90; its last move was 10 pixels, and the throw adds that step
  // kThrowFrames times.
  EXPECT_FLOAT_EQ(sc->scrollPosition(), 90 + 10 * ScrollContainer::kThrowFrames);
  // Content narrower than the view is placed by the layout's alignment.
  ScrollContainer narrow(&tweens);
  narrow.viewWidth = 400;
  narrow.viewHeight = 100;
  narrow.content().layout.hAlign = HAlign::Center;
  auto* only = narrow.content().addChild(std::make_unique<Quad>(100, 100));
  // The child's x is a plain field that cannot ask for a layout, so validate has to run before it
  // is read: (400 - 100) / 2 = 150.
  narrow.validate();
  EXPECT_FLOAT_EQ(only->x, 150);
  EXPECT_FLOAT_EQ(narrow.maxScrollPosition(), 0);
}

TEST(ReleaseButton, TriggersWhenATouchThatBeganOnItEndsAnywhere) {
  NullRenderer r;
  // The texture is given no pixels; its 100 by 40 size is what makes the button cover x 10 to 110
  // in the cases below.
  auto up = TextureRegion(r.createTexture(100, 40, nullptr, "btn_up"));
  struct Case {
    const char* what;
    float beganX, endedX;
    bool moveOut, enabled;
    int triggered;
  } cases[] = {
      {"tap", 20, 25, false, true, 1},
      {"ends off the button", 20, 600, false, true, 1},
      {"slides off and ends there", 20, 600, true, true, 1},
      {"began elsewhere", 300, 20, false, true, 0},
      {"disabled", 20, 20, false, false, 0},
  };
  for (const Case& c : cases) {
    Stage st;
    auto* b = st.root.addChild(std::make_unique<ReleaseButton>(up));
    b->x = 10;
    b->y = 10;
    b->setEnabled(c.enabled);
    int n = 0;
    struct H : Object {
      int* n;
      void on(const Event&) { ++*n; }
    } h, onStage;
    h.n = &n;
    int bubbled = 0;
    onStage.n = &bubbled;
    b->addEventListener(display_events::kTriggered, &h, &H::on);
    // The root listens too, so the event has to bubble up to the stage exactly as often as the
    // button sends it.
    st.root.addEventListener(display_events::kTriggered, &onStage, &H::on);
    st.touch(TouchPhase::Began, c.beganX, 20);
    if (c.moveOut) {
      st.touch(TouchPhase::Moved, 700, 20);
      EXPECT_EQ(b->pressed(), c.enabled) << c.what << ": still pressed off the button";
    }
    st.touch(TouchPhase::Ended, c.endedX, 20);
    EXPECT_EQ(n, c.triggered) << c.what;
    EXPECT_EQ(bubbled, c.triggered) << c.what << " (bubbled)";
    EXPECT_FALSE(b->pressed()) << c.what;
  }
}
