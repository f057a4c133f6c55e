// The creature's view: its dress by colour, its walk-in and take-off, its alerts; and the
// armature it needs from the bundle.
#include <gtest/gtest.h>

#include "engine/display/Trash.h"

#include "engine/skeleton/ArmatureDisplay.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/sprites/Plinkplink_Basic_InState.h"
#include "support/FlightRig.h"

namespace {

// Places a creature in a test level, moves time on by counted frames at 60 to the second, then
// reads its armature, body, sounds and alert images. A colour is written to the save before
// place(), which takes only a position. Timed events are mostly bracketed, with one check a frame
// or so before the event is due and one just after. A second life of the same creature comes from
// onDispose() followed by recycle(), and the tutorial tests rely on that order.
constexpr double W = Specs::base_screenWidth;

// Names the armature test looks up in the bundle. Playback of most of them is not exercised here,
// so a name dropped from this list loses its check.
const char* const kAnimations[] = {"c_bounce_ascend", "c_bounce_land", "c_jump_charge",
                                   "c_fly_ascend",    "c_fly_scared",  "c_fly_descend",
                                   "c_glide",         "c_hurt",        "c_stand",
                                   "c_trying",        "c_bounce"};

TEST(PlinkplinkArmature, HasEverySlotAndAnimationTheCreaturePlays) {
  FlightRig rig;
  auto data = rig.factory.skeletonData("elements");
  ASSERT_TRUE(data);
  // Points into data->armatures, so data has to stay in scope for as long as arm is used.
  const engine::ArmatureData* arm = nullptr;
  for (const auto& a : data->armatures)
    if (a.name == "plinkplink") arm = &a;
  // Stops the test when no armature has the name, because the checks below dereference arm.
  ASSERT_TRUE(arm);
  for (const char* slot : Plinkplink_Basic_InState::kColourSlots)
    EXPECT_GE(arm->slotIndex(slot), 0) << slot;
  for (const char* slot : {"crown", "crown_outline"}) EXPECT_GE(arm->slotIndex(slot), 0) << slot;
  for (const char* a : kAnimations) EXPECT_TRUE(arm->animation(a)) << a;
  // Counted plays end (the walk-in and learning to fly wait for "complete").
  for (const char* a : {"c_bounce_ascend", "c_trying", "c_hurt", "c_bounce", "c_jump_charge"})
    EXPECT_EQ(arm->animation(a)->playTimes, 1) << a;
}

TEST(PlinkplinkView, DressesTheSkeletonInItsColourAndCrown) {
  struct Case {
    const char* colour;
    const char* crown;  // "" = none
  };
  // Six colours share three crowns, and green has none. Red, for example, expects
  // elements_common_plink_crown1 in the crown slot and elements_common_plink_crown1_outline in the
  // outline slot.
  const std::vector<Case> cases = {{"red", "crown1"},  {"yellow", "crown2"}, {"blue", "crown2"},
                                   {"pink", "crown3"}, {"black", "crown3"},  {"green", ""}};
  for (const Case& c : cases) {
    // A new rig for each colour keeps one case's unlock and save from reaching the next.
    FlightRig rig;
    rig.unlock(c.colour);
    rig.seams.save().plinkplink_onDemand = c.colour;
    Plinkplink_Basic* p = rig.place(85, 325);
    const engine::Armature& arm = p->plinkplink_db_image->armature();
    using O = engine::Armature::SlotState::Override;
    for (const char* slot : Plinkplink_Basic_InState::kColourSlots) {
      const auto& st = arm.slots()[size_t(arm.slotIndex(slot))];
      EXPECT_EQ(st.override, O::Texture) << c.colour << " " << slot;
      EXPECT_EQ(st.texture, std::string("elements_plink_basic_") + c.colour + "_" + slot);
    }
    for (const char* slot : {"crown", "crown_outline"}) {
      const auto& st = arm.slots()[size_t(arm.slotIndex(slot))];
      if (*c.crown == 0) {
        // Without a crown both slots must be overridden as Empty, which is not the same as having
        // no override: a slot left alone would not pass.
        EXPECT_EQ(st.override, O::Empty) << c.colour << " " << slot;
      } else {
        const std::string want = std::string("elements_common_plink_") + c.crown +
                                 (std::string(slot) == "crown" ? "" : "_outline");
        EXPECT_EQ(st.texture, want) << c.colour;
      }
    }
  }
}

// Counts frames through the whole entrance: 119 (1.98 s) is still walking, 121 (2.02 s) is home
// and charging, 151 (2.52 s) is past the take-off, and two more let the launch show its effect.
TEST(PlinkplinkView, WalksInMirroredByItsTowerThenTakesOffWithItsStartingJump) {
  struct Case {
    const char* colour;
    double x;
    // What the starting launch leaves behind at take-off.
    std::function<bool(const Plinkplink_Basic&)> launched;
  };
  // Each predicate tests a trace that the colour's own launch leaves on the creature, so a colour
  // launched in another's way can fail here.
  const std::vector<Case> cases = {
      {"red", 85, [](const Plinkplink_Basic& p) { return p.currentExpression == "justJumped"; }},
      {"blue", W - 85,
       [](const Plinkplink_Basic& p) { return p.currentExpression == "justJumped"; }},
      {"yellow", 85, [](const Plinkplink_Basic& p) { return p.currentExpression == "justJumped"; }},
      {"pink", W - 85, [](const Plinkplink_Basic& p) { return p.hasJumped; }},
      {"black", 85, [](const Plinkplink_Basic& p) { return p.hasJumped && p.y() <= 60; }},
      {"green", W - 85, [](const Plinkplink_Basic& p) { return p.isSwoopReady; }},
  };
  for (const Case& c : cases) {
    FlightRig rig;
    rig.unlock(c.colour);
    rig.seams.save().plinkplink_onDemand = c.colour;
    Plinkplink_Basic* p = rig.place(c.x, 325);
    // True for a creature placed in the right half, which faces left: it is mirrored, starts 100
    // px to the right of home and walks back to 0. One placed at 85 starts at -100, unmirrored.
    const bool left = c.x > W / 2;
    engine::ArmatureDisplay* db = p->plinkplink_db_image;
    EXPECT_EQ(db->scaleX, left ? -1 : 1) << c.colour;
    EXPECT_EQ(db->x, left ? 100 : -100) << c.colour;
    EXPECT_EQ(db->y, 15) << c.colour;
    EXPECT_EQ(db->parent(), p->plinkplink_sprite) << c.colour;
    EXPECT_EQ(p->plinkplink_sprite->getChildIndex(db), 1) << c.colour;
    rig.frames_(119);
    EXPECT_FALSE(p->body()->isEnabled()) << c.colour;
    rig.frames_(2);  // 2 s: home, charging
    EXPECT_NEAR(db->x, 0, 1e-3) << c.colour;
    EXPECT_EQ(db->armature().lastAnimationName(), "c_jump_charge") << c.colour;
    // The sounds are panned to the side the creature stands on, so the sign is the opposite of its
    // starting offset: -0.85 for x = 85.
    const std::string pan = left ? "0.85" : "-0.85";
    EXPECT_EQ(rig.level.sounds.size(), 4u) << c.colour;  // four hops
    for (const std::string& s : rig.level.sounds)
      EXPECT_EQ(s, "plinkplink_soft_bounce 1 " + pan) << c.colour;
    // Both sides are booleans: black must have placed something by now, and the other colours
    // nothing.
    EXPECT_EQ(rig.level.placed.empty(), std::string(c.colour) != "black") << c.colour;
    rig.frames_(30);  // 500 ms later: the take-off
    EXPECT_TRUE(p->body()->isEnabled()) << c.colour;
    // Index 4 is the fifth sound, the first after the four hops.
    EXPECT_EQ(rig.level.sounds[4], "plinkplink_jump 1 " + pan) << c.colour;
    rig.frames_(2);
    EXPECT_TRUE(c.launched(*p)) << c.colour;
  }
}

TEST(PlinkplinkView, ADisposedCreatureNeverTakesOff) {
  // Frame 60 is 1 s, halfway through the walk-in; frame 130 is 2.17 s, between the arrival at 2 s
  // and the take-off at 2.5 s. The 200 frames that follow run well past that moment in both cases.
  for (int disposeAt : {60, 130}) {  // during the walk-in; during the last 500 ms
    FlightRig rig;
    Plinkplink_Basic* p = rig.place(85, 325);
    rig.frames_(disposeAt);
    p->onDispose();
    rig.frames_(200);
    EXPECT_FALSE(p->body()->isEnabled()) << disposeAt;
    // Hops played before the disposal may be in the list, so only the jump is ruled out.
    for (const std::string& s : rig.level.sounds)
      EXPECT_EQ(s.find("plinkplink_jump"), std::string::npos) << disposeAt;
  }
}

// The first run would end 1.2 s (72 frames) after it began, which is 60 frames after the restart.
// An arrow still visible at 71 shows that the old run was dropped and not left to hide it early.
TEST(PlinkplinkView, WrongWayBlinksThreeTimesAndRestartsFromNothing) {
  FlightRig rig;
  Plinkplink_Basic* p = rig.flying(600, 200, "right", 8);
  engine::Image* arrow = p->plinkplink_sprite->alert_wrongWay;
  // An alert of another kind must leave the arrow hidden.
  p->plinkplink_sprite->animateAlert("gotHurt", "right");
  EXPECT_FALSE(arrow->visible);
  p->plinkplink_sprite->animateAlert("wrongWay", "right");
  EXPECT_TRUE(arrow->visible);
  EXPECT_EQ(arrow->scaleX, -1);
  EXPECT_EQ(arrow->x, 50);
  EXPECT_EQ(arrow->y, -15);
  rig.frames_(12);  // 0.2 s: fully shown
  EXPECT_NEAR(arrow->alpha, 1, 1e-3);
  p->plinkplink_sprite->animateAlert("wrongWay", "left");
  EXPECT_EQ(arrow->alpha, 0);
  EXPECT_EQ(arrow->x, -50);
  EXPECT_EQ(arrow->scaleX, 1);
  rig.frames_(71);
  EXPECT_TRUE(arrow->visible);
  rig.frames_(2);  // 1.2 s after the restart
  EXPECT_FALSE(arrow->visible);
}

// The marker is decided when a life begins: switching the tutorial on during the first life adds
// nothing, and the recycled life has it.
TEST(PlinkplinkView, TheTutorialMarkerBelongsToLivesBegunInTheTutorial) {
  FlightRig rig;
  Plinkplink_Basic* p = rig.place(85, 325);
  EXPECT_EQ(p->plinkplink_sprite->alert_tutorial, nullptr);
  rig.level.tutorial = true;
  EXPECT_EQ(p->plinkplink_sprite->alert_tutorial, nullptr) << "a tutorial begun later";
  p->onDispose();
  rig.recycle(*p, 85, 325);
  engine::Image* marker = p->plinkplink_sprite->alert_tutorial;
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->parent(), p->alerts_sprite);
  EXPECT_EQ(marker->y, -20);
  // A pivot at the image's full height makes y the position of its bottom edge, so the marker
  // stands above that point whatever its size.
  EXPECT_EQ(marker->pivotY, marker->height());
  // Shown over the creature only while it flies in a bound phase.
  p->update(1.0 / 60);
  EXPECT_FALSE(p->alerts_sprite->visible);
  p->setFilter(8, 7616);
  p->update(1.0 / 60);
  EXPECT_TRUE(p->alerts_sprite->visible);
  EXPECT_EQ(p->alerts_sprite->x, p->x());
  // The tutorial's end must remove the image and also clear the pointer to it, leaving the arrow
  // in the holder.
  rig.level.state.dispatchEvent(GameEvents::tutorial_finished);
  EXPECT_EQ(p->plinkplink_sprite->alert_tutorial, nullptr);
  EXPECT_EQ(p->alerts_sprite->numChildren(), 1);  // the arrow is left
  // At its goal the holder is emptied.
  p->hasReachedGoal = true;
  p->update(1.0 / 60);
  EXPECT_EQ(p->alerts_sprite->numChildren(), 0);
}

// A tutorial creature that scores has its signs taken down at the goal; the tutorial's end
// after that must leave the gone marker alone.
TEST(PlinkplinkView, TheTutorialsEndAfterTheGoalLeavesTheGoneMarkerAlone) {
  engine::Trash trash;  // outlives the rig, whose root sends what it drops there
  FlightRig rig;
  rig.level.tutorial = true;
  Plinkplink_Basic* p = rig.place(85, 325);
  p->onDispose();
  rig.recycle(*p, 85, 325);
  ASSERT_NE(p->plinkplink_sprite->alert_tutorial, nullptr);
  // What is taken down goes at the frame's end, as the engine's trash does it.
  rig.level.root.setTrash(&trash);
  p->setFilter(8, 7616);
  p->hasReachedGoal = true;
  // This update sees the goal reached and empties the holder; the removed images wait in the
  // trash.
  p->update(1.0 / 60);
  ASSERT_EQ(p->alerts_sprite->numChildren(), 0);
  // Emptying the trash before the event is the point of the test: from here on, a pointer kept to
  // a removed image would refer to a destroyed object.
  trash.empty();
  rig.level.state.dispatchEvent(GameEvents::tutorial_finished);
  EXPECT_EQ(p->plinkplink_sprite->alert_tutorial, nullptr);
  // Asking for an alert after the goal must neither touch the old arrow nor put a new one in the
  // holder.
  p->plinkplink_sprite->animateAlert("wrongWay", "right");  // its arrow went with it too
  EXPECT_EQ(p->alerts_sprite->numChildren(), 0);
}

}  // namespace
