/*
 * Checks how touches find and reach display objects: hit testing, delivery up the parent chain,
 * hover, and the button that builds on them. The touch processor is fed a stage, a touch id, a
 * phase and a position. A began phase picks the target by its position, and later phases of the
 * same id go to that target until the touch ends, wherever it moves. Events are recorded as text
 * lines, so order, position and target are compared together.
 */
#include <gtest/gtest.h>

#include "engine/display/Button.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/display/Trash.h"
#include "engine/render/NullRenderer.h"

using namespace engine;

namespace {

// Records the touches an object hears: "<name>:<phase>@x,y<-px,py".
struct Recorder {
  std::vector<std::string> heard;
  bool stopAt = false;
  std::string stopName;
  void onTouch(const Event& e) {
    auto ev = e.data.record<TouchEvent>();
    // A failed assertion leaves only this handler, not the test that sent the touch.
    ASSERT_TRUE(ev);
    const Touch& t = ev->touch;
    // currentTarget is the object whose listener is running and t.target the one that was hit;
    // they differ once the event has bubbled to a parent.
    heard.push_back(ev->currentTarget->name + ":" + touchPhaseName(t.phase) + "@" +
                    std::to_string(int(t.globalX)) + "," + std::to_string(int(t.globalY)) + "<-" +
                    std::to_string(int(t.previousGlobalX)) + "," +
                    std::to_string(int(t.previousGlobalY)) + " target " + t.target->name);
    // Stopping comes after recording, so the named object is still in the list and only its
    // ancestors are missing.
    if (ev->currentTarget->name == stopName) ev->stopPropagation();
  }
  // One recorder can listen to several objects, and `heard` then shows the order across them.
  void listen(DisplayObject* o) {
    o->addEventListener(display_events::kTouch, this, &Recorder::onTouch);
  }
};

// In stage space, under covers 0 to 200 both ways, clear 50 to 100 both ways, and hidden x 110 to
// 160 and y 50 to 100. So (60, 60) lies in clear and under, and (120, 60) in hidden and under. The
// panel is added after under and is therefore hit first.
struct Scene {
  // Comes before the stage, because members are destroyed in reverse order and the stage is given
  // its address.
  Trash trash;
  DisplayObjectContainer stage;
  DisplayObjectContainer* panel;
  Quad* clear;   // alpha 0: still takes touches
  Quad* hidden;  // invisible: never hit
  Quad* under;
  Scene() {
    stage.name = "stage";
    stage.setTrash(&trash);
    stage.setIsStage(true);
    under = stage.addChild(std::make_unique<Quad>(200, 200));
    under->name = "under";
    panel = stage.addChild(std::make_unique<DisplayObjectContainer>());
    panel->name = "panel";
    panel->x = 50;
    panel->y = 50;
    clear = panel->addChild(std::make_unique<Quad>(50, 50));
    clear->name = "clear";
    clear->alpha = 0;
    hidden = panel->addChild(std::make_unique<Quad>(50, 50));
    hidden->name = "hidden";
    hidden->x = 60;
    hidden->visible = false;
  }
};

}  // namespace

TEST(Touches, HitTestRules) {
  struct Case {
    const char* what;
    float x, y;
    bool panelTouchable;
    const char* hit;
  } cases[] = {
      {"alpha 0 quad takes touches", 60, 60, true, "clear"},
      {"invisible quad lets it through", 120, 60, true, "under"},
      {"untouchable container drops its subtree", 60, 60, false, "under"},
      {"nothing there", 300, 300, true, ""},
  };
  for (const Case& c : cases) {
    Scene s;
    s.panel->touchable = c.panelTouchable;
    DisplayObject* hit = s.stage.hitTest({c.x, c.y});
    // A miss is written as an empty name. At (300, 300) even the stage is not returned, so a
    // container without a child at that point is no hit.
    EXPECT_EQ(hit ? hit->name : "", c.hit) << c.what;
  }
}

TEST(Touches, DeliveredToTheObjectHitAtBeganAndBubbling) {
  Scene s;
  Recorder rec;
  rec.listen(s.clear);
  rec.listen(s.panel);
  rec.listen(&s.stage);
  TouchProcessor tp;
  tp.process(s.stage, 1, TouchPhase::Began, 60, 60);
  tp.process(s.stage, 1, TouchPhase::Moved, 400, 10);  // far outside: still the same target
  tp.process(s.stage, 1, TouchPhase::Ended, 401, 11);
  tp.process(s.stage, 1, TouchPhase::Ended, 401, 11);  // a second end is ignored
  tp.process(s.stage, 2, TouchPhase::Moved, 60, 60);   // no began: ignored
  // Each phase goes from the object hit up to the stage. The previous position is the last one
  // sent for that touch: began repeats its own, and ended carries 400,10 from the move.
  EXPECT_EQ(rec.heard, (std::vector<std::string>{
                           "clear:began@60,60<-60,60 target clear",
                           "panel:began@60,60<-60,60 target clear",
                           "stage:began@60,60<-60,60 target clear",
                           "clear:moved@400,10<-60,60 target clear",
                           "panel:moved@400,10<-60,60 target clear",
                           "stage:moved@400,10<-60,60 target clear",
                           "clear:ended@401,11<-400,10 target clear",
                           "panel:ended@401,11<-400,10 target clear",
                           "stage:ended@401,11<-400,10 target clear",
                       }));
  // stopPropagation at the panel keeps the stage from hearing it.
  rec.heard.clear();
  rec.stopName = "panel";
  tp.process(s.stage, 3, TouchPhase::Began, 60, 60);
  EXPECT_EQ(rec.heard.size(), 2u);
  // A touch that began and was left open ends exactly once when everything ends (focus lost).
  rec.heard.clear();
  tp.endAll();
  // The first call closed the touch, so the second must add nothing to the list.
  tp.endAll();
  // The end is sent at the last known position. The recorder still stops events at the panel, so
  // the stage is absent here too.
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"clear:ended@60,60<-60,60 target clear",
                                                 "panel:ended@60,60<-60,60 target clear"}));
  EXPECT_EQ(tp.openCount(), 0u);
}

TEST(Touches, HoverGoesToWhatIsUnderTheMouseThenOnceToWhatItLeftAndARemovedTargetHearsNothingMore) {
  Scene s;
  Recorder rec;
  rec.listen(s.clear);
  rec.listen(s.under);
  TouchProcessor tp;
  tp.process(s.stage, 0, TouchPhase::Hover, 10, 10);
  tp.process(s.stage, 0, TouchPhase::Hover, 60, 60);
  // The object the mouse left hears it once more, from outside.
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"under:hover@10,10<-10,10 target under",
                                                 "under:hover@60,60<-10,10 target under",
                                                 "clear:hover@60,60<-10,10 target clear"}));
  rec.heard.clear();
  tp.process(s.stage, 0, TouchPhase::Hover, 61, 60);  // still over the same object
  // Nothing for under this time: its one notice of being left was already sent.
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"clear:hover@61,60<-60,60 target clear"}));
  rec.heard.clear();
  tp.process(s.stage, 0, TouchPhase::Began, 60, 60);
  // Began takes its own position as the previous one, not the 61,60 of the last hover.
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"clear:began@60,60<-60,60 target clear"}));
  rec.heard.clear();
  s.clear->removeFromParent();
  // This destroys the quad while its touch is still open. s.clear dangles from here on, and the
  // processor must not reach its old target.
  s.trash.empty();
  tp.process(s.stage, 0, TouchPhase::Ended, 60, 60);
  // The end is not passed on to under either, although it lies at that point and is listened to.
  EXPECT_TRUE(rec.heard.empty());
  EXPECT_EQ(tp.openCount(), 0u);
}

TEST(Touches, ButtonTriggersOnlyForATouchThatBeganOnItAndEndsInside) {
  NullRenderer r;
  // At (10, 10) the 100 x 40 button covers x 10 to 110 and y 10 to 50, so (20, 20) is inside and x
  // 300 is outside.
  auto up = TextureRegion(r.createTexture(100, 40, nullptr, "btn_up"));
  struct Step {
    TouchPhase phase;
    float x, y;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool enabled;
    int triggered;
  } cases[] = {
      {"tap", {{TouchPhase::Began, 20, 20}, {TouchPhase::Ended, 25, 25}}, true, 1},
      {"drag out and back",
       {{TouchPhase::Began, 20, 20}, {TouchPhase::Moved, 300, 20}, {TouchPhase::Ended, 30, 20}},
       true,
       1},
      {"end outside", {{TouchPhase::Began, 20, 20}, {TouchPhase::Ended, 300, 20}}, true, 0},
      {"began elsewhere",
       {{TouchPhase::Began, 300, 300}, {TouchPhase::Moved, 20, 20}, {TouchPhase::Ended, 20, 20}},
       true,
       0},
      {"disabled", {{TouchPhase::Began, 20, 20}, {TouchPhase::Ended, 20, 20}}, false, 0},
  };
  for (const Case& c : cases) {
    Trash trash;
    DisplayObjectContainer stage;
    stage.setTrash(&trash);
    stage.setIsStage(true);
    auto* button = stage.addChild(std::make_unique<Button>(up));
    button->x = 10;
    button->y = 10;
    button->setEnabled(c.enabled);
    struct Counter {
      int n = 0;
      DisplayObject* actor = nullptr;
      void onTriggered(const Event& e) {
        ++n;
        // The event carries the button as its actor, so the stage can tell which object was
        // triggered after bubbling.
        actor = e.data.actor<DisplayObject>();
      }
    } onButton, onStage;
    button->addEventListener(display_events::kTriggered, &onButton, &Counter::onTriggered);
    stage.addEventListener(display_events::kTriggered, &onStage, &Counter::onTriggered);
    TouchProcessor tp;
    for (const Step& st : c.steps) tp.process(stage, 0, st.phase, st.x, st.y);
    EXPECT_EQ(onButton.n, c.triggered) << c.what;
    EXPECT_EQ(onStage.n, c.triggered) << c.what << " (bubbled)";
    if (c.triggered) {
      EXPECT_EQ(onStage.actor, button) << c.what;
    }
    // The pressed state must be gone after each sequence, including those that end outside or
    // trigger nothing.
    EXPECT_FALSE(button->pressed()) << c.what;
  }
}
