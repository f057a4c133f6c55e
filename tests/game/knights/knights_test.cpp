// The launch rows and their knights in a built level: slots, the pick, the pull and the launch,
// the rise's height, the strikes from below (creature before enemy before chest, criticals
// against knocks), the weapons' bindings and their handlers, and a return mid-rise.
#include <gtest/gtest.h>

#include <set>

#include "engine/display/Touch.h"
#include "engine/framework/Pool.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/tween/Tween.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"
#include "support/GameFakes.h"
#include "support/PlayRig.h"

namespace {

constexpr double W = engine::kStageWidth;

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
  void touch(engine::TouchPhase phase, float x, float y) {
    rig.engine.queueTouch(0, phase, x, y);
    rig.engine.runFrame(false);
  }
  // Began inside the bunntails' band, ended `pull` below their reference line.
  void tap(float x, double pull) {
    const float y = float(row().referenceY() + pull);
    touch(engine::TouchPhase::Began, x, std::min(y, 540.0f));
    touch(engine::TouchPhase::Ended, x, y);
  }
  size_t count(const char* type) const {
    size_t n = 0;
    for (const engine::Event& e : heard.events) n += e.type == type;
    return n;
  }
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
    p->setX(x);
    p->setY(y);
    p->directionToFace = "left";
    p->hasJumped = true;
    p->setFilter(Specs::CATEGORY_PLINKPLINK_LBOUND, Specs::MASK_WALLS_AND_JEEBS);
    p->body()->setEnabled(true);
    p->body()->setGravityScale(0);
    p->setVelocity({0, 0});
    p->specialJump_name = "jump";
    return *p;
  }
  Jeebjeeb_Basic& enemyAt(double x, double y) {
    auto* j = static_cast<Jeebjeeb_Basic*>(level->jeebjeeb_pool->get({{"x", x}, {"y", y}}));
    j->fixture()->setFilter(uint16_t(Specs::CATEGORY_JEEBJEEB_INSTATE),
                            uint16_t(Specs::MASK_WALLS));
    j->previousBottomY = y + 15;
    return *j;
  }
  void frames(int n) { rig.frames(n); }
};

}  // namespace

TEST(LaunchRow, StartingKnightsStandInTheirSlots) {
  KnightRig k;
  ASSERT_TRUE(k.level);
  std::vector<float> xs;
  for (Bunntail_Basic* b : k.row().bunntails_array) xs.push_back(b->inRow_sprite()->x);
  EXPECT_EQ(xs, (std::vector<float>{560.6875f, 631.5625f, 702.4375f, 773.3125f}));
  // The slot formula at the two ends of the row's size.
  EXPECT_DOUBLE_EQ(k.row().slotX(0, 1), W / 2);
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
    record.bunntails_ammo = c.ammo;
    KnightRig k(record);
    ASSERT_TRUE(k.level);
    EXPECT_EQ(k.row().bunntails_array_ALL.size(), c.knights) << c.ammo;
    if (c.knights == 1) EXPECT_EQ(k.row().bunntails_array[0]->inRow_sprite()->x, W / 2);
  }
}

TEST(LaunchRow, ThePullDecidesCancelOrStrength) {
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
    EXPECT_EQ(k.row().bunntails_array.size(), c.launched ? 3u : 4u);
    if (c.launched) EXPECT_DOUBLE_EQ(first->jump_gauge, c.strength);
    EXPECT_FALSE(k.row().isOnTouch);
  }
}

TEST(LaunchRow, PickTiesGoToTheEarlierKnightAndDragsStayOffTheTowers) {
  KnightRig k;
  auto& standing = k.row().bunntails_array;
  // Halfway between the first two knights.
  const float mid = (standing[0]->inRow_sprite()->x + standing[1]->inRow_sprite()->x) / 2;
  k.touch(engine::TouchPhase::Began, mid, 530);
  EXPECT_EQ(k.row().nearest_bunntail, standing[0]);
  ASSERT_TRUE(k.lastPoof());
  EXPECT_EQ(k.lastPoof()->x, 560.6875);
  EXPECT_EQ(k.lastPoof()->y, 523);
  k.touch(engine::TouchPhase::Moved, 5, 540);
  EXPECT_EQ(standing[0]->inRow_sprite()->x, 122.5f);
  k.touch(engine::TouchPhase::Moved, 1330, 540);
  EXPECT_EQ(standing[0]->inRow_sprite()->x, float(W - 122.5));
  Bunntail_Basic* launched = standing[0];
  k.touch(engine::TouchPhase::Ended, 1330, 540);
  // The launch starts where the knight was last shown.
  EXPECT_EQ(launched->inState_sprite()->x, float(W - 122.5));
  EXPECT_EQ(k.lastPoof()->x, W - 122.5);
  EXPECT_EQ(k.lastPoof()->y, 513);
  // The others close up once the row settles.
  k.frames(30);
  std::vector<float> xs;
  for (Bunntail_Basic* b : standing) xs.push_back(b->inRow_sprite()->x);
  EXPECT_EQ(xs, (std::vector<float>{596.125f, 667, 737.875f}));
}

TEST(LaunchRow, ARequestAddsTheFirstMissingKnightWhoFadesInOnceTheRowSettles) {
  KnightRig k;
  k.level->dispatchEvent(GameEvents::newBunntailRequested);
  EXPECT_EQ(k.row().bunntails_array_ALL.size(), 4u) << "every saved knight is in the row";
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
  EXPECT_FALSE(k.level->hasEventListener(GameEvents::trumpetsPlayed,
                                         static_cast<LaunchRow<Bunntail_Basic>*>(&k.row()),
                                         &LaunchRow<Bunntail_Basic>::onTrumpetsPlayed))
      << "heard once";
}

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
    EXPECT_EQ(b->recordedYs_array.front(), 486);
    k.frames(28);
    EXPECT_GT(b->inState_sprite()->y, c.apex);
    k.frames(1);
    EXPECT_EQ(b->inState_sprite()->y, c.apex) << c.pull;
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
    Jeebjeeb_Basic* j = c.withEnemy ? &k.enemyAt(560.6875, 300) : nullptr;
    Bunntail_Basic* b = k.row().bunntails_array[0];
    k.tap(560, 100);
    k.frames(29);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(k.count(GameEvents::plinkplinkBoosted), c.boosts);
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
    GamePlayManager::bonusLevel_inSession = c.bonus;
    k.tap(560, c.pull);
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
  struct Step {
    const char* sword;
    bool critical, teach, goldOnKill;
  } steps[] = {{"masabunneh", true, false, false},
               {"bunnstard", false, true, false},
               {"munny", false, false, true},
               {"munny", false, false, true}};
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
  kill(other);
  EXPECT_EQ(k.count(GameEvents::goldReward), 0u);
  GamePlayManager::bonusLevel_inSession = true;
  kill(b);
  GamePlayManager::bonusLevel_inSession = false;
  EXPECT_EQ(k.count(GameEvents::goldReward), 0u);
  kill(b);
  ASSERT_EQ(k.count(GameEvents::goldReward), 1u);
  auto gold = k.heard.events.back().data.record<GameEvents::GoldReward>();
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->location, "onSpot");
  EXPECT_EQ(gold->spotX, 400);
}

TEST(Knight, AReturnMidRiseStopsTheFlightAndKeepsTheRiseRecord) {
  KnightRig k;
  Bunntail_Basic* b = k.row().bunntails_array[0];
  k.tap(560, 100);
  k.frames(10);
  ASSERT_FALSE(b->recordedYs_array.empty());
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
  EXPECT_EQ(std::count(standing.begin(), standing.end(), b), 1) << "back among the standing";
  // Once the row has settled it fades in where its slot is.
  k.frames(40);
  EXPECT_EQ(b->inRow_sprite()->alpha, 1);
  EXPECT_EQ(b->inRow_sprite()->x, 560.6875f);
}
