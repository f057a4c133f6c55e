/*
 * Tests armatures without drawing: poses, frame events, fades, child armatures, slot changes,
 * clocks, and the parsing of damaged data. The Fixture builds the "arm" armature from the JSON
 * above it and writes every heard event into a trace. Tests start an animation, advance time in
 * seconds and compare bone matrices or the trace. The data runs at 10 frames a second, so 0.1 s is
 * one frame and "wave" lasts one second per play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonFactory.h"

using namespace engine;

namespace {

// A two-bone arm with a swapping slot and a child armature in a second slot.
const char* kData = R"({
  "name": "test", "frameRate": 10,
  "armatures": [
    {"name": "arm",
     "bones": [{"name": "root"}, {"name": "upper", "parent": "root", "x": 10},
               {"name": "hand", "parent": "upper", "x": 20}],
     "slots": [
       {"name": "body", "bone": "upper",
        "displays": [{"name": "tex_a"}, {"name": "tex_b"}]},
       {"name": "badge", "bone": "hand", "displays": [{"type": "armature", "name": "spinner"}]}],
     "animations": [
       {"name": "wave", "duration": 10, "playTimes": 2,
        "bones": {"upper": [{"frame": 0, "rotation": 0}, {"frame": 10, "rotation": 90}]},
        "slots": {"body": [{"frame": 0, "displayIndex": 0, "alpha": 1},
                           {"frame": 5, "displayIndex": 1, "alpha": 0}]},
        "events": [{"frame": 3, "name": "soundEvent", "sound": "swords_clash"},
                   {"frame": 7, "name": "hit"}]},
       {"name": "rest", "duration": 4, "playTimes": 0, "fadeInTime": 0.5,
        "bones": {"upper": [{"frame": 0, "rotation": 0}]}},
       {"name": "ease", "duration": 10,
        "bones": {"upper": [{"frame": 0, "x": 0, "ease": "easeIn"}, {"frame": 10, "x": 100}]},
        "events": [{"frame": 0, "name": "soundEvent", "sound": "jump_swoosh"}]}]},
    {"name": "spinner", "defaultAnimation": "spin",
     "bones": [{"name": "root"}],
     "animations": [{"name": "spin", "duration": 4, "playTimes": 0,
                     "bones": {"root": [{"frame": 0, "rotation": 0}, {"frame": 4, "rotation": 360}]}}]}
  ]})";

struct Fixture {
  SkeletonFactory factory;
  std::unique_ptr<Armature> arm;
  std::vector<std::string> trace;
  // Derives from Object so that its member functions can be registered as listeners. Each writes
  // the event and its text into the trace, so one list shows what fired and in which order.
  struct Hearer : Object {
    std::vector<std::string>* trace;
    void onComplete(const Event& e) { trace->push_back("complete:" + e.data.text()); }
    void onSound(const Event& e) { trace->push_back("sound:" + e.data.text()); }
    void onHit(const Event& e) { trace->push_back("hit:" + e.data.text()); }
  } hearer;
  Fixture() {
    factory.addSkeletonData(SkeletonData::parse(nlohmann::json::parse(kData), "test"), "elements");
    arm = factory.buildArmature("arm");
    // Set before the listeners are added, since the handlers write through this pointer without
    // checking it.
    hearer.trace = &trace;
    arm->events().addEventListener("complete", &hearer, &Hearer::onComplete);
    arm->events().addEventListener("soundEvent", &hearer, &Hearer::onSound);
    arm->events().addEventListener("hit", &hearer, &Hearer::onHit);
  }
};

double rotationOf(const Affine& m) {
  // Takes the angle from where the matrix sends the x axis. The result stays between -180 and 180
  // degrees, so a full turn reads as 0.
  return std::atan2(m.b, m.a) * 180 / 3.14159265358979;
}

}  // namespace

TEST(Armature, PoseAtGivenFrames) {
  Fixture f;
  ASSERT_TRUE(f.arm);
  struct Case {
    double frame;
    double upperRotation;
    int bodyDisplay;
    double bodyAlpha;
  } cases[] = {{0, 0, 0, 1}, {2.5, 22.5, 0, 0.5}, {5, 45, 1, 0}, {10, 90, 1, 0}, {12, 90, 1, 0}};
  for (const Case& c : cases) {
    f.arm->gotoAndStopByFrame("wave", c.frame);
    const Affine& upper = f.arm->boneWorld()[1];
    EXPECT_NEAR(rotationOf(upper), c.upperRotation, 1e-6) << c.frame;
    // The bone turns about its own origin, so its position stays at x 10 at every angle.
    EXPECT_NEAR(upper.tx, 10, 1e-9);
    EXPECT_EQ(f.arm->slots()[0].displayIndex, c.bodyDisplay) << c.frame;
    EXPECT_NEAR(f.arm->slots()[0].alpha, c.bodyAlpha, 1e-9) << c.frame;
    // The hand sits 20 px along the rotated upper bone.
    const Affine& hand = f.arm->boneWorld()[2];
    const double r = c.upperRotation * 3.14159265358979 / 180;
    // At 90 degrees this gives hand (10, 20): the 20 px along the upper bone now point along y.
    EXPECT_NEAR(hand.tx, 10 + 20 * std::cos(r), 1e-6);
    EXPECT_NEAR(hand.ty, 20 * std::sin(r), 1e-6);
  }
  // Easing per key: easeIn is below the straight line halfway.
  f.arm->gotoAndStopByFrame("ease", 5);
  // A straight line would be at 10 + 50 = 60 halfway; the extra 1 demands a visible difference,
  // not just rounding.
  EXPECT_LT(f.arm->boneWorld()[1].tx, 10 + 50 - 1);
  EXPECT_FALSE(f.arm->isPlaying());
  EXPECT_EQ(f.arm->lastAnimationName(), "ease");
}

TEST(Armature, FrameEventsAndCompleteOverCountedPlays) {
  Fixture f;
  f.arm->play("wave");  // the data's count: 2
  // Three seconds for two plays of one second each. The spare second shows that nothing more fires
  // after "complete".
  for (int i = 0; i < 30; ++i) f.arm->advanceTime(0.1);
  EXPECT_EQ(f.trace, (std::vector<std::string>{"sound:swords_clash", "hit:wave",
                                               "sound:swords_clash", "hit:wave", "complete:wave"}));
  EXPECT_TRUE(f.arm->isCompleted());
  // A finished animation stays on its last frame and does not jump back to 0.
  EXPECT_DOUBLE_EQ(f.arm->currentFrame(), 10);

  // An explicit count and a loop; a loop never completes.
  f.trace.clear();
  f.arm->play("wave", 1);
  // One step far longer than the animation: the end must not be skipped over, and "complete" must
  // come after the frame events.
  f.arm->advanceTime(5.0);
  EXPECT_EQ(f.trace.back(), "complete:wave");
  f.trace.clear();
  f.arm->play("rest");
  // Ten seconds of an animation that lasts 0.4 s. Its play count of 0 means endless, so it goes
  // round many times without completing.
  for (int i = 0; i < 100; ++i) f.arm->advanceTime(0.1);
  EXPECT_TRUE(f.trace.empty());
  EXPECT_TRUE(f.arm->isPlaying());
}

TEST(Armature, AnEventOnTheFirstFrameFiresWithTheFirstAdvanceOfEveryPlay) {
  Fixture f;
  f.arm->play("ease", 1);
  EXPECT_TRUE(f.trace.empty()) << "not before the clock moves";
  f.arm->advanceTime(1.0 / 60);
  EXPECT_EQ(f.trace, (std::vector<std::string>{"sound:jump_swoosh"}));
  f.arm->advanceTime(1.0 / 60);
  EXPECT_EQ(f.trace.size(), 1u) << "once per play";
  // Played again from its start, mid-way or after completing.
  f.arm->play("ease", 1);
  // The play is restarted one step in, so the first-frame sound fires again. The 60 steps that
  // follow take it past its one second, which gives "complete".
  f.arm->advanceTime(1.0 / 60);
  for (int i = 0; i < 60; ++i) f.arm->advanceTime(1.0 / 60);
  // Starting at frame 0 through gotoAndPlayByFrame counts as a new play and gives the third sound.
  f.arm->gotoAndPlayByFrame("ease", 0, 1);
  f.arm->advanceTime(1.0 / 60);
  EXPECT_EQ(f.trace, (std::vector<std::string>{"sound:jump_swoosh", "sound:jump_swoosh",
                                               "complete:ease", "sound:jump_swoosh"}));
}

TEST(Armature, FadeInBlendsFromThePoseItHad) {
  Fixture f;
  f.arm->gotoAndStopByFrame("wave", 10);  // upper at 90 degrees
  f.arm->fadeIn("rest");                  // the data's fade: 0.5 s, to 0 degrees
  // Time has not moved yet, so the old pose must still show in full; a jump here would be visible
  // on screen.
  EXPECT_NEAR(rotationOf(f.arm->boneWorld()[1]), 90, 1e-6);
  // Half of the 0.5 s fade: the blend is midway between 90 and 0 degrees, so 45.
  f.arm->advanceTime(0.25);
  EXPECT_NEAR(rotationOf(f.arm->boneWorld()[1]), 45, 1e-6);
  // Now 0.75 s in all, past the end of the fade, so the new animation's pose stands alone.
  f.arm->advanceTime(0.5);
  EXPECT_NEAR(rotationOf(f.arm->boneWorld()[1]), 0, 1e-6);
  // No fade given by the data: the runtime default.
  f.arm->play("wave");
  f.arm->advanceTime(Armature::kDefaultFadeInTime / 2);
  const double mid = rotationOf(f.arm->boneWorld()[1]);
  EXPECT_GT(mid, 0);
  // After t seconds "wave" itself would be at 90 * t degrees, its play lasting 1.0 s. Staying
  // below that while above 0 shows that the old pose, at 0 degrees, still pulls on the result.
  EXPECT_LT(mid, 90 * (Armature::kDefaultFadeInTime / 2) / 1.0);
}

TEST(Armature, ChildArmaturesAndSlotReplacement) {
  Fixture f;
  Armature* child = f.arm->childArmature("badge");
  ASSERT_NE(child, nullptr);
  // Nobody started it: the child plays the defaultAnimation of its own data.
  EXPECT_EQ(child->lastAnimationName(), "spin");
  f.arm->advanceTime(0.1);  // the child advances with its parent: a quarter turn
  // "spin" turns 360 degrees in 4 frames, so the single frame in 0.1 s makes 90.
  EXPECT_NEAR(rotationOf(child->boneWorld()[0]), 90, 1e-6);
  EXPECT_EQ(f.arm->childArmature("body"), nullptr);

  ASSERT_TRUE(f.arm->replaceSlotDisplay("body", "elements_icon_sword"));
  // The replacement is a bare texture name, not one of the displays listed in the data, so there
  // is no current display while texture holds the name.
  EXPECT_EQ(f.arm->currentDisplay(0), nullptr);
  EXPECT_EQ(f.arm->slots()[0].texture, "elements_icon_sword");
  // Goes back to a display from the slot's own list and thereby ends the replacement.
  ASSERT_TRUE(f.arm->showSlotDisplay("body", "tex_b"));
  f.arm->gotoAndStopByFrame("wave", 0);  // keys say display 0; the switch holds
  ASSERT_NE(f.arm->currentDisplay(0), nullptr);
  EXPECT_EQ(f.arm->currentDisplay(0)->name, "tex_b");
  ASSERT_TRUE(f.arm->clearSlotDisplay("body"));
  EXPECT_EQ(f.arm->currentDisplay(0), nullptr);

  LogCapture cap;
  // Wrong names are reported through the return value and the log; the armature stays usable. An
  // unknown armature name gives null from the factory.
  EXPECT_FALSE(f.arm->replaceSlotDisplay("nope", "x"));
  f.arm->play("missing");
  EXPECT_TRUE(cap.contains("has no slot 'nope'"));
  EXPECT_TRUE(cap.contains("has no animation 'missing'"));
  EXPECT_EQ(f.factory.buildArmature("ghost"), nullptr);
}

TEST(Armature, WorldClocksAdvanceTheirArmaturesAndDropDeadOnes) {
  Fixture f;
  WorldClock a, b;
  auto other = f.factory.buildArmature("arm");
  a.add(f.arm.get());
  // Adding twice must count once. Were it registered twice, 0.5 s would move it by ten frames
  // instead of the five expected below.
  a.add(f.arm.get());
  b.add(other.get());
  f.arm->play("wave");
  other->play("wave");
  a.advanceTime(0.5);
  EXPECT_NEAR(f.arm->currentFrame(), 5, 1e-6);
  // The other armature is playing too, but it belongs to clock b, so advancing a leaves it alone.
  EXPECT_NEAR(other->currentFrame(), 0, 1e-6);
  EXPECT_EQ(a.size(), 1u);
  // Destroyed while still on clock b. The clock does not own its armatures and must notice by
  // itself that this one is gone.
  other.reset();
  EXPECT_EQ(b.size(), 0u);
  b.advanceTime(0.1);  // nothing left to advance; no crash
  a.remove(f.arm.get());
  EXPECT_FALSE(a.contains(f.arm.get()));
}

TEST(SkeletonData, DamagedDataIsSkippedWithLogLines) {
  LogCapture cap;
  // The top level must be an object. With an array there is nothing to salvage, so the result is
  // null.
  EXPECT_EQ(SkeletonData::parse(nlohmann::json::array(), "bad.json"), nullptr);
  auto d = SkeletonData::parse(nlohmann::json::parse(R"({"armatures": [
      {"bones": []},
      {"name": "a", "bones": [{"name": "b", "parent": "zz"}],
       "animations": [{"name": "x", "bones": {"nobone": []}, "frameRate": -3}]}]})"),
                               "odd.json");
  ASSERT_NE(d, nullptr);
  // The nameless armature is dropped, while "a" survives in spite of its bad parent and its
  // unknown bone track: faults cost as little of the data as possible.
  ASSERT_EQ(d->armatures.size(), 1u);
  EXPECT_TRUE(cap.contains("an armature has no name"));
  EXPECT_TRUE(cap.contains("names a parent not listed before it"));
  EXPECT_TRUE(cap.contains("unknown bone 'nobone'"));
  // The -3 must not get through, since a frame rate of zero or less could not move an animation
  // forward.
  EXPECT_GT(d->armatures[0].animations[0].frameRate, 0);
}
