// The launch rows and their knights in a built level: slots, the pick, the pull and the launch,
// the rise's height, the strikes from below (creature before enemy before chest, criticals
// against knocks), the weapons' bindings and their handlers, what a sword or shield does to a
// struck creature, the skeleton's skin and weapons, and a return mid-rise.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/display/Touch.h"
#include "engine/framework/Pool.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/elements/Item.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/StormCloud_Basic.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"
#include "support/GameFakes.h"
#include "support/PlayRig.h"

namespace {

// The slot numbers used below rest on this width: 14 slots at a pitch of 70.875 start one and a
// half pitches inside a margin of 100, which puts the middle of the row at 100 + 8 * 70.875 = 667.
constexpr double W = engine::kStageWidth;

// The shared rig: it enters a run and records six kinds of events in the order the level sends
// them. Tests either fly a knight with real touches and frames (tap, frames) or skip the flight
// and send the strike event themselves (boostedBy, attackedBy), then read the results from the
// knight, the creatures and the recorded list.
struct KnightRig {
  PlayRig rig;
  World1_InfiniteLevel* level = nullptr;
  RecordingState heard;

  explicit KnightRig(const SaveGame& record = normalPlayRecord()) : rig(record) {
    level = rig.enterRun();
    for (const char* e :
         {GameEvents::poofed, GameEvents::plinkplinkBoosted, GameEvents::jeebjeebAttacked,
          GameEvents::swordsClashed, GameEvents::goldReward, GameEvents::aBunntailJumped})
      level->addEventListener(e, &heard, &RecordingState::record);
  }
  Row_Bunntails& row() { return *level->bunntailsRow(); }
  // A touch takes effect in a frame, so each one is queued and a frame is run at once. A tap
  // therefore costs two frames, and frame counts in the tests start after the release's frame.
  void touch(engine::TouchPhase phase, float x, float y) {
    rig.engine.queueTouch(0, phase, x, y);
    rig.engine.runFrame(false);
  }
  // Began inside the bunntails' band, ended `pull` below their reference line.
  void tap(float x, double pull) {
    // Just the press is held to 540. The release keeps the full pull, because the strength comes
    // from where the finger lets go; capping it too would shorten the long pulls.
    const float y = float(row().referenceY() + pull);
    touch(engine::TouchPhase::Began, x, std::min(y, 540.0f));
    touch(engine::TouchPhase::Ended, x, y);
  }
  size_t count(const char* type) const {
    size_t n = 0;
    for (const engine::Event& e : heard.events) n += e.type == type;
    return n;
  }
  // Searches from the newest event back, and gives nullptr when no puff has been heard, so a test
  // asserts on it before reading the spot.
  std::shared_ptr<GameEvents::Spot> lastPoof() const {
    for (auto it = heard.events.rbegin(); it != heard.events.rend(); ++it)
      if (it->type == GameEvents::poofed) return it->data.record<GameEvents::Spot>();
    return nullptr;
  }
  // A creature in flight whose box is centred at (x, y), its bottom of the frame before at its
  // current bottom.
  Plinkplink_Basic& creatureAt(double x, double y) {
    auto* p = static_cast<Plinkplink_Basic*>(level->plinkplink_pool->get({{"x", x}, {"y", y}}));
    // In flight at once, held in the air, its walk-in cut short.
    rig.engine.tweens().removeTweens(p->plinkplink_db_image);
    // The place is set again after the tweens are gone, since a walk-in that had begun could have
    // moved the creature off the requested spot.
    p->setX(x);
    p->setY(y);
    p->directionToFace = "left";
    p->hasJumped = true;
    // The facing and the collision category go together: "left" with LBOUND here. A test that
    // wants a right-facing creature has to change both.
    p->setFilter(Specs::CATEGORY_PLINKPLINK_LBOUND, Specs::MASK_WALLS_AND_JEEBS);
    p->body()->setEnabled(true);
    // Without gravity or speed the creature hangs exactly where it was put until something
    // launches it. That lets a test compare the struck spot with 300 exactly and read any upward
    // speed as a launch.
    p->body()->setGravityScale(0);
    p->setVelocity({0, 0});
    p->specialJump_name = "jump";
    return *p;
  }
  Jeebjeeb_Basic& enemyAt(double x, double y) {
    auto* j = static_cast<Jeebjeeb_Basic*>(level->jeebjeeb_pool->get({{"x", x}, {"y", y}}));
    j->fixture()->setFilter(uint16_t(Specs::CATEGORY_JEEBJEEB_INSTATE),
                            uint16_t(Specs::MASK_WALLS));
    // The box is 30 high, so its bottom lies 15 below the centre: 265 for an enemy at y 250.
    // Strikes are judged from below against the bottom of the frame before, so this value has to
    // match the place given here.
    j->previousBottomY = y + 15;
    return *j;
  }
  void frames(int n) { rig.frames(n); }

  // `knight` owns and wears the sword or shield `sub`, bound as the in-play equip panels do.
  void equip(Knight_Basic* knight, const char* sub, bool sword) {
    // Owning comes first: the offer is copied from the unlockable items into the unlocked ones
    // unless it is already there. A name without an offer is skipped here and still passed on to
    // the knight's type.
    SaveGame& save = rig.record();
    if (auto offer = save.unlockable_items.get(sub)) save.unlocked_items.addIfAbsent(sub, *offer);
    if (sword)
      knight->type()->equippedSword(sub);
    else
      knight->type()->equippedShield(sub);
    // Setting the weapon on the type changes just the stored choice. The event, named with the
    // knight's own subtype, is what makes the knight bind the weapon's flags and handlers, so it
    // has to come after the choice is set.
    level->dispatchEvent(std::string(GameEvents::newWeaponEquipped_) +
                         knight->type()->charSubType());
  }
  // The events `knight`'s own strikes send, at (x, y).
  void boostedBy(Knight_Basic* knight, double x = 400, double y = 200) {
    strikeEvent<GameEvents::PlinkplinkBoosted>(
        GameEvents::plinkplinkBoosted, &GameEvents::PlinkplinkBoosted::booster, knight, x, y);
  }
  void attackedBy(Knight_Basic* knight, double x = 400, double y = 200) {
    strikeEvent<GameEvents::JeebjeebAttacked>(
        GameEvents::jeebjeebAttacked, &GameEvents::JeebjeebAttacked::attacker, knight, x, y);
  }
  // The two event records name their striker differently (booster and attacker), so the member to
  // fill is passed in as a pointer to member and one body serves both.
  template <class Data>
  void strikeEvent(const char* type, engine::Object* Data::*striker, Knight_Basic* knight, double x,
                   double y) {
    // Each strike gets a fresh record, as the recorder may still hold earlier ones. It carries the
    // striker and the spot and no struck creature, so handlers tested this way have to work from
    // these alone.
    auto d = std::make_shared<Data>();
    (*d).*striker = knight;
    d->spotX = x;
    d->spotY = y;
    level->dispatchEvent(type, engine::EventData::record(d));
  }
  // Gives the locations in the order the rewards were sent, so comparing the whole vector checks
  // both the number of rewards and their kind.
  std::vector<std::string> rewards() const {
    std::vector<std::string> out;
    for (const engine::Event& e : heard.events)
      if (auto r = e.data.record<GameEvents::GoldReward>(); r && e.type == GameEvents::goldReward)
        out.push_back(r->location);
    return out;
  }
};

}  // namespace

TEST(LaunchRow, StartingKnightsStandInTheirSlots) {
  KnightRig k;
  ASSERT_TRUE(k.level);
  std::vector<float> xs;
  // The positions are multiples of 1/16, which a float holds exactly, so they can be compared
  // without a tolerance. Four knights stand around 667: the first is at 667 - 1.5 * 70.875 =
  // 560.6875.
  for (Bunntail_Basic* b : k.row().bunntails_array) xs.push_back(b->inRow_sprite()->x);
  EXPECT_EQ(xs, (std::vector<float>{560.6875f, 631.5625f, 702.4375f, 773.3125f}));
  // The slot formula at the two ends of the row's size.
  EXPECT_DOUBLE_EQ(k.row().slotX(0, 1), W / 2);
  // With 14 knights the outer ones stand one and a half pitches inside the margins of 100, at
  // 206.3125 from either edge.
  EXPECT_DOUBLE_EQ(k.row().slotX(0, 14), 100 + 70.875 + 70.875 / 2);
  EXPECT_DOUBLE_EQ(k.row().slotX(13, 14), W - 100 - 70.875 - 70.875 / 2);
}

TEST(LaunchRow, TheFillIsClampedToTheSavedKnights) {
  struct Case {
    int ammo;
    size_t knights;
  } cases[] = {{1, 1}, {4, 4}, {9, 4}, {0, 0}};
  for (const Case& c : cases) {
    SaveGame record = normalPlayRecord();
    // This has to be set before the rig is built, because the rig's constructor enters the run and
    // the row is filled from the record then. A count of 9 with four saved knights still gives
    // four.
    record.bunntails_ammo = c.ammo;
    KnightRig k(record);
    ASSERT_TRUE(k.level);
    EXPECT_EQ(k.row().bunntails_array_ALL.size(), c.knights) << c.ammo;
    if (c.knights == 1) EXPECT_EQ(k.row().bunntails_array[0]->inRow_sprite()->x, W / 2);
  }
}

TEST(LaunchRow, ThePullDecidesCancelOrStrength) {
  // The strength is the pull over 100, held to 1: 50 gives 0.5, and 150 gives 1 just as 100 does.
  // A pull of 0 or less cancels, while half a pixel already launches at 0.005.
  struct Case {
    double pull;
    bool launched;
    double strength;
  } cases[] = {{-5, false, 0},  {0, false, 0},  {0.5, true, 0.005},
               {50, true, 0.5}, {100, true, 1}, {150, true, 1}};
  for (const Case& c : cases) {
    KnightRig k;
    Bunntail_Basic* first = k.row().bunntails_array[0];
    k.tap(560, c.pull);
    SCOPED_TRACE(c.pull);
    EXPECT_EQ(first->isAway, c.launched);
    // A launched knight leaves the array of standing knights, so four become three; a cancelled
    // one stays in it. Either way the touch is over and isOnTouch is cleared.
    EXPECT_EQ(k.row().bunntails_array.size(), c.launched ? 3u : 4u);
    if (c.launched) EXPECT_DOUBLE_EQ(first->jump_gauge, c.strength);
    EXPECT_FALSE(k.row().isOnTouch);
  }
}

TEST(LaunchRow, PickTiesGoToTheEarlierKnightAndDragsStayOffTheTowers) {
  KnightRig k;
  // This is a reference to the live array, so its indices shift when a knight is launched:
  // standing[0] after the release is a different knight.
  auto& standing = k.row().bunntails_array;
  // Halfway between the first two knights.
  const float mid = (standing[0]->inRow_sprite()->x + standing[1]->inRow_sprite()->x) / 2;
  // The finger is at 596.125, which is 35.4375 from both 560.6875 and 631.5625, so nothing but the
  // order in the row can decide the pick.
  k.touch(engine::TouchPhase::Began, mid, 530);
  EXPECT_EQ(k.row().nearest_bunntail, standing[0]);
  ASSERT_TRUE(k.lastPoof());
  EXPECT_EQ(k.lastPoof()->x, 560.6875);
  EXPECT_EQ(k.lastPoof()->y, 523);
  // The finger goes nearly to the stage's edge, but the dragged knight stops 122.5 from it. The
  // move to 1330 checks the same limit on the right.
  k.touch(engine::TouchPhase::Moved, 5, 540);
  EXPECT_EQ(standing[0]->inRow_sprite()->x, 122.5f);
  k.touch(engine::TouchPhase::Moved, 1330, 540);
  EXPECT_EQ(standing[0]->inRow_sprite()->x, float(W - 122.5));
  // Kept before the release, since the launch takes this knight out of the array and standing[0]
  // would then name its neighbour.
  Bunntail_Basic* launched = standing[0];
  k.touch(engine::TouchPhase::Ended, 1330, 540);
  // The launch starts where the knight was last shown.
  EXPECT_EQ(launched->inState_sprite()->x, float(W - 122.5));
  EXPECT_EQ(k.lastPoof()->x, W - 122.5);
  EXPECT_EQ(k.lastPoof()->y, 513);
  // The others close up once the row settles.
  k.frames(30);
  // Three knights are left, so the slots are worked out anew around the middle: 667 - 70.875 =
  // 596.125, then 667, then 737.875.
  std::vector<float> xs;
  for (Bunntail_Basic* b : standing) xs.push_back(b->inRow_sprite()->x);
  EXPECT_EQ(xs, (std::vector<float>{596.125f, 667, 737.875f}));
}

TEST(LaunchRow, ARequestAddsTheFirstMissingKnightWhoFadesInOnceTheRowSettles) {
  KnightRig k;
  k.level->dispatchEvent(GameEvents::newBunntailRequested);
  EXPECT_EQ(k.row().bunntails_array_ALL.size(), 4u) << "every saved knight is in the row";
  // A request picks from the saved knights that are missing from the row. With all four present it
  // adds nobody, so a fifth has to be unlocked before the next request can do anything.
  k.rig.record().unlocked_bunntails.addIfAbsent(Unlockables::BUNNTAIL_POOFS.charSubType(),
                                                Unlockables::BUNNTAIL_POOFS);
  k.level->dispatchEvent(GameEvents::newBunntailRequested);
  ASSERT_EQ(k.row().bunntails_array_ALL.size(), 5u);
  Bunntail_Basic* added = k.row().bunntails_array_ALL.back();
  EXPECT_EQ(added->bunntail_type()->charSubType(), Unlockables::BUNNTAIL_POOFS.charSubType());
  EXPECT_EQ(added->inRow_sprite()->alpha, 0);
  EXPECT_EQ(added->inRow_sprite()->x, 0) << "it comes in from the left edge";
  const size_t poofs = k.count(GameEvents::poofed);
  k.frames(40);
  EXPECT_EQ(added->inRow_sprite()->alpha, 1);
  // The last of five slots is two pitches right of the middle: 667 + 2 * 70.875 = 808.75.
  EXPECT_EQ(added->inRow_sprite()->x, float(k.row().slotX(4, 5)));
  EXPECT_EQ(k.count(GameEvents::poofed), poofs + 1) << "one puff for the one fade-in";
  k.level->dispatchEvent(GameEvents::newBunntailRequested);
  EXPECT_EQ(k.row().bunntails_array_ALL.size(), 5u);
}

TEST(LaunchRow, TrumpetsTurnTheIdlesIntoDances) {
  KnightRig k;
  k.level->dispatchEvent(GameEvents::trumpetsPlayed);
  EXPECT_TRUE(k.row().trumpetsHeard);
  const std::set<std::string> dances = {"b_idle_dance1", "b_idle_dance2", "b_idle_dance3",
                                        "b_idle_dab"};
  for (Bunntail_Basic* b : k.row().bunntails_array_ALL)
    EXPECT_EQ(dances.count(b->db_image()->armature().lastAnimationName()), 1u)
        << b->db_image()->armature().lastAnimationName();
  // A listener is looked up by its target and its method together, so the row is cast to the base
  // type that declares the handler.
  EXPECT_FALSE(k.level->hasEventListener(GameEvents::trumpetsPlayed,
                                         static_cast<LaunchRow<Bunntail_Basic>*>(&k.row()),
                                         &LaunchRow<Bunntail_Basic>::onTrumpetsPlayed))
      << "heard once";
}

// The screen's y grows downward, so a smaller apex is a higher rise. Full strength ends at 25 and
// half strength at 242.5, which is 217.5 lower.
TEST(Knight, TheRiseEndsAtItsStrengthsHeight) {
  struct Case {
    double pull;
    float apex;
  } cases[] = {{100, 25}, {50, 242.5f}};
  for (const Case& c : cases) {
    KnightRig k;
    Bunntail_Basic* b = k.row().bunntails_array[0];
    k.tap(560, c.pull);
    // The rise starts with the release's frame, from the top of the knight's place in the row.
    EXPECT_EQ(k.count(GameEvents::aBunntailJumped), 1u);
    EXPECT_LT(b->inState_sprite()->y, 486);
    // The first recorded y is the starting one, taken before the knight moves, although the knight
    // itself is already above 486 by the end of the release's frame.
    EXPECT_EQ(b->recordedYs_array.front(), 486);
    // The jump's swoosh sits on its first frame.
    k.frames(1);
    EXPECT_TRUE(k.rig.engine.sounds().isPlaying("character_jump_swoosh"));
    // Together with the single frame before, this makes 28 frames after the release, one short of
    // the top. The apex has to be reached on the 29th for both strengths, so a weaker pull rises
    // less high in the same time.
    k.frames(27);
    EXPECT_GT(b->inState_sprite()->y, c.apex);
    k.frames(1);
    EXPECT_EQ(b->inState_sprite()->y, c.apex) << c.pull;
    // Long enough for the whole fall. The knight ends transparent at 696 and still counts as away:
    // landing does not put it back in the row, returnToRow does.
    k.frames(60);
    EXPECT_FLOAT_EQ(b->inState_sprite()->y, 750 - 54);
    EXPECT_EQ(b->inState_sprite()->alpha, 0);
    EXPECT_TRUE(b->isAway) << "no return until the rules send it back";
  }
}

TEST(Knight, StrikesFromBelowOnlyAndOneTargetPerJump) {
  struct Case {
    const char* what;
    bool fromBelow;
    bool withEnemy;
    size_t boosts, attacks;
  } cases[] = {
      {"creature from below", true, false, 1, 0},
      {"creature entered from the side", false, false, 0, 0},
      {"creature and enemy in one place", true, true, 1, 0},
  };
  for (const Case& c : cases) {
    KnightRig k;
    // From the side: the creature hangs where the knight's top already is when they first
    // overlap.
    Plinkplink_Basic& p = k.creatureAt(560.6875, c.fromBelow ? 300 : 480);
    // The enemy shares the creature's spot, so both are overlapped in the same frame and the order
    // of precedence alone decides which one is struck.
    Jeebjeeb_Basic* j = c.withEnemy ? &k.enemyAt(560.6875, 300) : nullptr;
    Bunntail_Basic* b = k.row().bunntails_array[0];
    k.tap(560, 100);
    // 29 frames is the length of a full rise. A knight that struck nothing is exactly at its apex
    // of 25 now, while one that struck at 300 has turned and is falling.
    k.frames(29);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(k.count(GameEvents::plinkplinkBoosted), c.boosts);
    // A strike on an enemy is either a kill or a clash of swords, so the two counts are added to
    // show that neither happened.
    EXPECT_EQ(k.count(GameEvents::jeebjeebAttacked) + k.count(GameEvents::swordsClashed),
              c.attacks);
    if (j) EXPECT_EQ(j->fixture()->category(), Specs::CATEGORY_JEEBJEEB_INSTATE);
    if (c.boosts) {
      auto d = std::find_if(k.heard.events.begin(), k.heard.events.end(), [](const auto& e) {
                 return e.type == GameEvents::plinkplinkBoosted;
               })->data.record<GameEvents::PlinkplinkBoosted>();
      EXPECT_EQ(d->booster, b);
      // Where it hung when struck; sent on up and to the right by its own launch.
      EXPECT_EQ(d->spotX, 560.6875);
      EXPECT_EQ(d->spotY, 300);
      EXPECT_LT(p.velocity().y, 0);
      EXPECT_GT(p.velocity().x, 0);
      EXPECT_EQ(b->group(), 2);
      EXPECT_GT(b->inState_sprite()->y, 315) << "falling from the creature's bottom";
    } else {
      EXPECT_EQ(b->inState_sprite()->y, 25) << "rose on through it";
    }
  }
}

TEST(Knight, CriticalsAgainstKnocks) {
  // A kill without the critical sword needs a full pull and an enemy falling faster than 8 m/s: 9
  // with 100 kills, while 8 with 100 or 9 with 90 just knocks. The critical sword kills at 7 with
  // 90, but not in a bonus level, where the ordinary rule still holds.
  struct Case {
    double fall;  // the enemy's downward speed, m/s
    double pull;
    bool criticalSword, bonus;
    bool killed;
  } cases[] = {
      {9, 100, false, false, true}, {9, 100, false, true, true},   {7, 100, false, false, false},
      {9, 90, false, false, false}, {8, 100, false, false, false}, {7, 90, true, false, true},
      {7, 90, true, true, false},
  };
  for (const Case& c : cases) {
    KnightRig k;
    Jeebjeeb_Basic& j = k.enemyAt(560.6875, 250);
    j.body()->setEnabled(true);
    j.body()->setGravityScale(0);
    j.body()->setLinearVelocity({0, c.fall});
    Bunntail_Basic* b = k.row().bunntails_array[0];
    b->isCriticalHitter = c.criticalSword;
    // The flag is static and outlives the rig, so it is cleared again after the flight; left set,
    // it would change the cases and tests that follow.
    GamePlayManager::bonusLevel_inSession = c.bonus;
    k.tap(560, c.pull);
    // Speed and previous bottom are renewed before each frame, so the enemy meets the knight at
    // exactly the case's speed whenever they touch. The loop ends early once the knight is within
    // 5 px of the full rise's apex at 25.
    for (int f = 0; f < 30 && b->inState_sprite()->y > 30; ++f) {
      j.previousBottomY = j.y() + 15;
      j.body()->setLinearVelocity({0, c.fall});
      k.frames(1);
    }
    GamePlayManager::bonusLevel_inSession = false;
    SCOPED_TRACE(testing::Message() << c.fall << " m/s, pull " << c.pull << " critical "
                                    << c.criticalSword << " bonus " << c.bonus);
    EXPECT_EQ(k.count(GameEvents::jeebjeebAttacked), c.killed ? 1u : 0u);
    EXPECT_EQ(j.fixture()->category() == Specs::CATEGORY_JEEBJEEB_DEAD, c.killed);
    EXPECT_EQ(b->group(), 2) << "struck either way";
  }
}

TEST(Knight, WeaponBindingsSwitchFlagsAndSubscribeOnce) {
  KnightRig k;
  SaveGame& save = k.rig.record();
  for (const char* sub : {"masabunneh", "bunnstard", "munny"})
    save.unlocked_items.addIfAbsent(sub, *save.unlockable_items.get(sub));
  Bunntail_Basic* b = k.row().bunntails_array[0];
  const std::string equipped =
      std::string(GameEvents::newWeaponEquipped_) + b->bunntail_type()->charSubType();
  // Each sword turns on its own effect and must turn off the one before it, which is why the steps
  // run on the same knight. The last sword is given twice to show that binding it again adds no
  // second listener.
  struct Step {
    const char* sword;
    bool critical, teach, goldOnKill;
  } steps[] = {{"masabunneh", true, false, false},
               {"bunnstard", false, true, false},
               {"munny", false, false, true},
               {"munny", false, false, true}};
  // Holds the number of listeners after the gold sword's first binding, to compare with the number
  // after its second.
  size_t hearers = 0;
  for (const Step& s : steps) {
    b->bunntail_type()->equippedSword(s.sword);
    k.level->dispatchEvent(equipped);
    SCOPED_TRACE(s.sword);
    EXPECT_EQ(b->isCriticalHitter, s.critical);
    EXPECT_EQ(b->canTeachToFly, s.teach);
    EXPECT_EQ(k.level->hasEventListener(GameEvents::jeebjeebAttacked, static_cast<Knight_Basic*>(b),
                                        &Knight_Basic::getGoldFromJeebHit),
              s.goldOnKill);
    if (s.goldOnKill && hearers == 0)
      hearers = k.level->listenerCount(GameEvents::jeebjeebAttacked);
  }
  EXPECT_EQ(k.level->listenerCount(GameEvents::jeebjeebAttacked), hearers)
      << "no double subscription";
  // Only this knight's own kill pays; another knight's is ignored, and so is a bonus level.
  Bunntail_Basic* other = k.row().bunntails_array[1];
  auto kill = [&](Knight_Basic* attacker) {
    auto d = std::make_shared<GameEvents::JeebjeebAttacked>();
    d->attacker = attacker;
    d->spotX = 400;
    d->spotY = 200;
    k.level->dispatchEvent(GameEvents::jeebjeebAttacked, engine::EventData::record(d));
  };
  // The kills that must not pay come first, so the single reward counted at the end can come from
  // nothing but this knight's own kill outside a bonus level.
  kill(other);
  EXPECT_EQ(k.count(GameEvents::goldReward), 0u);
  GamePlayManager::bonusLevel_inSession = true;
  kill(b);
  GamePlayManager::bonusLevel_inSession = false;
  EXPECT_EQ(k.count(GameEvents::goldReward), 0u);
  kill(b);
  ASSERT_EQ(k.count(GameEvents::goldReward), 1u);
  // The reward is the newest event because it is sent while the kill is being handled, after the
  // rig has already recorded the kill itself.
  auto gold = k.heard.events.back().data.record<GameEvents::GoldReward>();
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->location, "onSpot");
  EXPECT_EQ(gold->spotX, 400);
}

TEST(Knight, ShieldHandlersActOnTheirOwnKnightsBoostOutsideBonusLevels) {
  // Each row gives the shield's whole effect: coins on the struck spot, which way the bounced
  // creatures were heading, and whether the straight flag stays on. The mirror shields bounce both
  // ways; the side shields bounce right-bound creatures for a bunntail and left-bound ones for a
  // purrpaw.
  struct Case {
    bool purrpaw;
    const char* shield;
    size_t coins;  // "goldReward" on the struck spot
    bool leftBound, rightBound, straight;
  } cases[] = {
      {false, "basicShield_bunntail", 0, false, false, false},
      {false, "wyballin", 1, false, false, false},
      {false, "bunnckler", 0, false, false, true},
      {false, "hoppelganger", 0, true, true, false},
      {false, "hopper", 0, false, true, false},
      {true, "wyrollin", 1, false, false, false},
      {true, "purrplexer", 0, true, true, false},
      {true, "pouncer", 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shield);
    KnightRig k;
    Knight_Basic* knight =
        c.purrpaw ? static_cast<Knight_Basic*>(k.level->purrpawsRow()->purrpaws_array[0])
                  : k.row().bunntails_array[0];
    Knight_Basic* other =
        c.purrpaw ? static_cast<Knight_Basic*>(k.level->purrpawsRow()->purrpaws_array[1])
                  : k.row().bunntails_array[1];
    // The straight shield's flag first: a shield with a handler takes it away again.
    k.equip(knight, c.purrpaw ? "purrmav" : "bunnckler", false);
    ASSERT_TRUE(knight->isStraightHitter);
    k.equip(knight, c.shield, false);
    EXPECT_EQ(knight->isStraightHitter, c.straight);
    // No knight is launched in this test, so the strength a pull would have given is set by hand,
    // as a full one.
    knight->jump_gauge = 1;
    Plinkplink_Basic& left = k.creatureAt(300, 200);
    auto rightBound = [&](double x) -> Plinkplink_Basic& {
      Plinkplink_Basic& p = k.creatureAt(x, 200);
      p.directionToFace = "right";
      p.setFilter(Specs::CATEGORY_PLINKPLINK_RBOUND, Specs::MASK_WALLS_AND_JEEBS);
      return p;
    };
    Plinkplink_Basic& right = rightBound(800);
    Plinkplink_Basic& home = rightBound(1000);
    home.hasReachedGoal = true;
    // Not yet jumped, whatever it stands over: the creature keeps its starting phase.
    Plinkplink_Basic& onTower = k.creatureAt(600, 120);
    onTower.hasJumped = false;
    onTower.setFilter(Specs::CATEGORY_PLINKPLINK_START, Specs::MASK_WALLS);
    // The creatures hang without gravity or speed, so any upward speed must have come from a
    // handler.
    auto launched = [&](Plinkplink_Basic& p) { return p.velocity().y < 0; };
    // Another knight's strike, and this one's in a bonus level, leave everything as it was.
    k.boostedBy(other);
    GamePlayManager::bonusLevel_inSession = true;
    k.boostedBy(knight);
    GamePlayManager::bonusLevel_inSession = false;
    k.frames(2);
    for (Plinkplink_Basic* p : {&left, &right, &home, &onTower}) EXPECT_FALSE(launched(*p));
    EXPECT_TRUE(k.rewards().empty());
    // The spot differs from the 400, 200 used for the earlier strikes, so coins at 420, 180 prove
    // that the handler took the place from this very event.
    k.boostedBy(knight, 420, 180);
    k.frames(2);
    EXPECT_EQ(launched(left), c.leftBound);
    EXPECT_EQ(launched(right), c.rightBound);
    EXPECT_FALSE(launched(home)) << "a creature at its goal is not bounced";
    EXPECT_FALSE(launched(onTower)) << "nor one still on its tower";
    EXPECT_EQ(k.rewards(), std::vector<std::string>(c.coins, "onSpot"));
    if (c.coins) {
      auto gold = k.heard.events.back().data.record<GameEvents::GoldReward>();
      ASSERT_TRUE(gold);
      EXPECT_EQ(gold->spotX, 420);
      EXPECT_EQ(gold->spotY, 180);
    }
  }
}

// Here the knight really flies into the creature, unlike the test before, so the strike's own
// launch and the shield's handler both have their chance. The logged line tells which of the two
// was left to do it.
TEST(Knight, AStruckCreatureTakesTheShieldsLaunchOrIsLeftToItsHandler) {
  struct Case {
    const char* what;
    const char* shield;
    const char* facing;
    bool bonus;
    const char* log;  // "" for none
    bool dashes;
  } cases[] = {
      {"the straight shield dashes a creature struck toward its facing", "bunnckler", "right",
       false, "", true},
      {"in a bonus level it is the creature's own jump", "bunnckler", "right", true, "", false},
      {"the mirror shield leaves the launch to its handler", "hoppelganger", "left", false,
       "HOPPELGANGER EFFECT TRIGGERED INSTEAD", false},
      {"the side shield leaves a right-facing creature to its handler", "hopper", "right", false,
       "HOPPER EFFECT TRIGGERED INSTEAD", false},
      {"and launches a left-facing one itself", "hopper", "left", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KnightRig k;
    Bunntail_Basic* b = k.row().bunntails_array[0];
    k.equip(b, c.shield, false);
    Plinkplink_Basic& p = k.creatureAt(560.6875, 300);
    p.directionToFace = c.facing;
    if (std::string(c.facing) == "right")
      p.setFilter(Specs::CATEGORY_PLINKPLINK_RBOUND, Specs::MASK_WALLS_AND_JEEBS);
    // Opened before the tap so that it catches what the strike logs. Both lines are then counted
    // in each case, so the wrong handler's line fails the test as well as a missing one.
    engine::LogCapture log;
    GamePlayManager::bonusLevel_inSession = c.bonus;
    k.tap(560, 100);
    k.frames(29);
    GamePlayManager::bonusLevel_inSession = false;
    ASSERT_EQ(k.count(GameEvents::plinkplinkBoosted), 1u);
    for (const char* line :
         {"HOPPELGANGER EFFECT TRIGGERED INSTEAD", "HOPPER EFFECT TRIGGERED INSTEAD"})
      EXPECT_EQ(log.count(line), std::string(c.log) == line ? 1u : 0u) << line;
    EXPECT_EQ(p.isStriking, c.dashes);
    // Launched once, whoever launched it: up and away to the right.
    k.frames(1);
    // A dashing creature may have a small downward speed, below 1; the others must be going up.
    EXPECT_LT(p.velocity().y, c.dashes ? 1 : 0);
    EXPECT_GT(p.velocity().x, 0);
  }
}

TEST(Knight, SwordsPlaceItemsEndStormsAndTheGoldShieldRainsCoinsNowAndThen) {
  KnightRig k;
  SaveGame& save = k.rig.record();
  Bunntail_Basic* b = k.row().bunntails_array[0];
  Bunntail_Basic* other = k.row().bunntails_array[1];
  // Items drawn from the knight's list: weapons from the store's copy, power-ups only if owned.
  k.equip(b, "fauxfurr", true);
  struct Placed {
    double x, y;
    std::shared_ptr<const Unlockable_Item> item;
  };
  std::vector<Placed> placed;
  // The pool's own callback is kept and called from the new one, so items are still set up as
  // usual. The place and the item are noted before that call.
  auto handOut = k.level->item_pool->onRecycle;
  k.level->item_pool->onRecycle = [&](Item& i, const engine::Params& p) {
    placed.push_back({i.x(), i.y(), i.itemObject});
    handOut(i, p);
  };
  // Neither power-up may be owned at the start, otherwise the later check that no power-up was
  // placed would not hold.
  ASSERT_FALSE(save.unlocked_items.has("goldenFeather10"));
  ASSERT_FALSE(save.unlocked_items.has("savePlink2"));
  k.attackedBy(other);
  EXPECT_TRUE(placed.empty()) << "another knight's kill";
  const std::set<std::string> list(std::begin(b->kind().items), std::end(b->kind().items));
  // The bridge's top, a whole pixel line (its float y may fall a hair short of it).
  const double bridgeY = std::round(k.level->objects().getObjectByName("drawBridge")->y());
  // Checks from a given index on, so the second batch can be tested after a power-up has been
  // unlocked without judging the first batch by the new record.
  auto check = [&](size_t from) {
    for (size_t i = from; i < placed.size(); ++i) {
      const Placed& it = placed[i];
      ASSERT_TRUE(it.item);
      const std::string sub = it.item->itemSubType();
      EXPECT_TRUE(list.count(sub)) << sub;
      const bool weapon = it.item->itemType() == "sword" || it.item->itemType() == "shield";
      // Compares the pointers, not the names: a weapon has to be the very object in the store's
      // list, and a power-up the one the player owns.
      EXPECT_EQ(it.item, weapon ? save.unlockable_items.get(sub) : save.unlocked_items.get(sub))
          << sub;
      EXPECT_GE(it.x, 150);
      EXPECT_LE(it.x, W - 150);
      EXPECT_GE(it.y, 100);
      EXPECT_LE(it.y, bridgeY - 50);
    }
  };
  // The drops are random, so the bounds are wide: about 60 of 150 are expected, and 38 to 81 pass.
  const int kills = 150;
  for (int i = 0; i < kills; ++i) k.attackedBy(b);
  check(0);
  // Four in ten kills.
  EXPECT_GT(placed.size(), size_t(kills) * 25 / 100);
  EXPECT_LT(placed.size(), size_t(kills) * 55 / 100);
  for (const Placed& it : placed) EXPECT_NE(it.item->itemType(), "powerup") << "none owned";
  save.unlocked_items.addIfAbsent("goldenFeather10", *save.unlockable_items.get("goldenFeather10"));
  const size_t before = placed.size();
  for (int i = 0; i < kills; ++i) k.attackedBy(b);
  check(before);
  EXPECT_TRUE(
      std::any_of(placed.begin() + std::ptrdiff_t(before), placed.end(),
                  [](const Placed& it) { return it.item->itemSubType() == "goldenFeather10"; }));

  // The storm sword ends a running storm on its own knight's strike.
  k.equip(b, "meepsyrr", true);
  StormCloud_Basic& cloud = *k.level->stormCloud;
  cloud.beginStorm("left");
  k.frames(5);
  // Another knight's strike is tried first and given the same 30 frames, so the storm's end
  // afterwards can't be put down to time passing.
  k.boostedBy(other);
  k.frames(30);
  EXPECT_TRUE(cloud.inProgress());
  k.boostedBy(b);
  k.frames(30);
  EXPECT_FALSE(cloud.inProgress());
  // With no storm it plays no cancel.
  k.level->engine()->sounds().stopSound("storm_cancel");
  k.boostedBy(b);
  EXPECT_FALSE(k.level->engine()->sounds().isPlaying("storm_cancel"));

  // One strike in twenty lays gold on every spot.
  k.equip(b, "abunndance", false);
  k.heard.events.clear();
  // About 20 rains are expected from 400 strikes, and 9 to 39 pass. The events were cleared first
  // so that earlier rewards don't count.
  const int boosts = 400;
  for (int i = 0; i < boosts; ++i) k.boostedBy(b);
  const std::vector<std::string> rain = k.rewards();
  EXPECT_TRUE(
      std::all_of(rain.begin(), rain.end(), [](const std::string& l) { return l == "all"; }));
  EXPECT_GT(rain.size(), size_t(boosts) / 50);
  EXPECT_LT(rain.size(), size_t(boosts) / 10);
}

TEST(Knight, TheSkeletonWearsItsSkinAndWeaponsAndABonusLevelsPlainOnes) {
  KnightRig k;
  struct Case {
    Knight_Basic* knight;
    const char* prefix;
    const char* sword;
    const char* shield;
    const char* basicShield;
  } cases[] = {{k.row().bunntails_array[0], "elements_bunntail_", "munny", "wyballin",
                "elements_shield_basic_bunntail"},
               {k.level->purrpawsRow()->purrpaws_array[0], "elements_purrpaw_", "cattching",
                "wyrollin", "elements_shield_basic_purrpaw"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    Knight_Basic& knight = *c.knight;
    ASSERT_TRUE(knight.db_image());
    // Body parts are looked up as prefix, skin name and part, so one skin name decides them all.
    // Both arms use the same "_arm" picture.
    const std::string skin = c.prefix + knight.type()->equippedSkin()->skinName();
    // The basic weapons have their own pictures.
    EXPECT_EQ(knight.slotTexture("sword"), "elements_sword_basic");
    EXPECT_EQ(knight.slotTexture("shield"), c.basicShield);
    // The first entry alone names std::pair; it fixes the type that the plain braces after it are
    // turned into.
    for (auto [slot, part] : {std::pair{"body", "_body"},
                              {"head", "_head"},
                              {"ears", "_ears"},
                              {"tail", "_tail"},
                              {"armR", "_arm"},
                              {"armL", "_arm"}})
      EXPECT_EQ(knight.slotTexture(slot), skin + part) << slot;
    // The case rests on this picture being absent. If one is ever drawn for this skin, the
    // assertion stops the test here instead of letting the empty slot look like a fault in the
    // knight.
    ASSERT_FALSE(PlinkPlink::dbFactory->getTexture(skin + "_faceDetail"));
    EXPECT_EQ(knight.slotTexture("faceDetail"), "") << "no face detail drawn: an empty slot";
    if (std::string(c.prefix) == "elements_purrpaw_") {
      // Skins drawn without a back head and back ears show the front ones there.
      ASSERT_FALSE(PlinkPlink::dbFactory->getTexture(skin + "_head_back"));
      ASSERT_FALSE(PlinkPlink::dbFactory->getTexture(skin + "_ears_back"));
      EXPECT_EQ(knight.slotTexture("head_back"), skin + "_head");
      EXPECT_EQ(knight.slotTexture("ears_back"), skin + "_ears");
    }
    k.equip(&knight, c.sword, true);
    k.equip(&knight, c.shield, false);
    knight.updateEquipDisplay();
    EXPECT_EQ(knight.slotTexture("sword"), std::string("elements_sword_") + c.sword);
    EXPECT_EQ(knight.slotTexture("shield"), std::string("elements_shield_") + c.shield);
    // The bonus level's weapons change what is shown and leave the knight's choice alone, which is
    // how taking them off brings the chosen sword and shield back without equipping them again.
    knight.equipBonusLevelWeapons();
    EXPECT_EQ(knight.slotTexture("sword"), "elements_sword_basic");
    EXPECT_EQ(knight.slotTexture("shield"), c.basicShield);
    EXPECT_EQ(knight.slotTexture("body"), skin + "_body") << "the skin stays";
    knight.deEquipBonusLevelWeapons();
    EXPECT_EQ(knight.slotTexture("sword"), std::string("elements_sword_") + c.sword);
    EXPECT_EQ(knight.slotTexture("shield"), std::string("elements_shield_") + c.shield);
  }
}

TEST(Knight, AReturnMidRiseStopsTheFlightAndKeepsTheRiseRecord) {
  KnightRig k;
  Bunntail_Basic* b = k.row().bunntails_array[0];
  k.tap(560, 100);
  // Ten frames into a rise of 29, so the knight is still on its way up when it is called back.
  k.frames(10);
  ASSERT_FALSE(b->recordedYs_array.empty());
  // A copy, as the knight's own array could change during the return and a reference would then
  // compare it with itself.
  const std::vector<double> stale = b->recordedYs_array;
  const float y = b->inState_sprite()->y;
  b->returnToRow();
  k.frames(5);
  EXPECT_FALSE(b->isAway);
  EXPECT_FALSE(b->inState_sprite()->visible);
  EXPECT_EQ(b->inState_sprite()->y, y) << "the rise stopped";
  EXPECT_EQ(b->recordedYs_array, stale) << "kept for the next rise";
  EXPECT_EQ(b->inRow_sprite()->alpha, 0) << "transparent until the row settles";
  auto& standing = k.row().bunntails_array;
  // Counts the knight instead of just finding it, so being put back twice would fail too.
  EXPECT_EQ(std::count(standing.begin(), standing.end(), b), 1) << "back among the standing";
  // Once the row has settled it fades in where its slot is.
  k.frames(40);
  EXPECT_EQ(b->inRow_sprite()->alpha, 1);
  // With all four standing again, the first slot is back at 560.6875, the place it was launched
  // from.
  EXPECT_EQ(b->inRow_sprite()->x, 560.6875f);
}
