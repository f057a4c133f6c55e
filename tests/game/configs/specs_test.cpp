/*
 * Checks the constants of Specs: stage ratios, physics settings, collision bits and masks, XP
 * goals and tips. The two collision tests share the table kPhases, whose order stands for the bit
 * numbers. The first ties categories and masks to their bits, and the second runs the table's
 * pairs through Specs::meets and compares the outcome with a written list. XP goals and tips are
 * read both by number and by composed name, and the two ways have to agree, also on where the
 * numbers end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/configs/Specs.h"

namespace {

// Every collision phase of the game: its category and the mask it is paired with.
struct Phase {
  // Becomes part of the pair names in the meeting test, so two phases must not share a name.
  const char* name;
  int32_t category;
  int32_t mask;
};
// The position in this list is the bit number of the category: plinkStart is at 0 and has the
// value 1, coin is at 7 and has 128. A new phase goes at the end with the next bit, 1 << 14, and
// swapping two rows fails the category test.
const std::vector<Phase> kPhases = {
    {"plinkStart", Specs::CATEGORY_PLINKPLINK_START, Specs::MASK_WALLS},
    {"plinkDead", Specs::CATEGORY_PLINKPLINK_DEAD, Specs::MASK_NOTHING},
    {"plinkLeft", Specs::CATEGORY_PLINKPLINK_LBOUND, Specs::MASK_WALLS_AND_JEEBS},
    {"plinkRight", Specs::CATEGORY_PLINKPLINK_RBOUND, Specs::MASK_WALLS_AND_JEEBS},
    {"jeebStart", Specs::CATEGORY_JEEBJEEB_START, Specs::MASK_WALLS},
    {"jeebDead", Specs::CATEGORY_JEEBJEEB_DEAD, Specs::MASK_NOTHING},
    {"jeebArena", Specs::CATEGORY_JEEBJEEB_INSTATE, Specs::MASK_WALLS_AND_PLINKS},
    {"coin", Specs::CATEGORY_GOLDCOIN, Specs::MASK_WALLS_AND_PLINKS},
    {"wall", Specs::CATEGORY_WALL, Specs::MASK_EVERYTHING},
    {"inert", Specs::CATEGORY_NOTHING, Specs::MASK_NOTHING},
    {"storm", Specs::CATEGORY_STORMCLOUD, Specs::MASK_PLINKPLINKS},
    {"chest", Specs::CATEGORY_CHEST, Specs::MASK_WALLS_PLINKS_AND_JEEBS},
    {"bomb", Specs::CATEGORY_JEEBOMB, Specs::MASK_WALLS_PLINKS_AND_JEEBS},
    {"litBomb", Specs::CATEGORY_JEEBOMB_LIT, Specs::MASK_WALLS},
};

}  // namespace

TEST(Specs, StageLinesAndPhysicsWorld) {
  EXPECT_EQ(Specs::base_screenWidth, 1334);
  EXPECT_EQ(Specs::base_screenHeight, 750);
  // The ratios as 64-bit numbers, and the lines they give on the base stage.
  EXPECT_EQ(Specs::ROOF_LINE_RATIO, 0.03333333333333333);
  // EXPECT_EQ wants the exact double, so a ratio stored as a float fails. The products below are
  // rounded, and EXPECT_DOUBLE_EQ allows them a few units in the last place.
  EXPECT_EQ(Specs::FLOOR_LINE_RATIO, 0.6133333333333333);
  EXPECT_EQ(Specs::ROW_HEIGHT_RATIO, 0.26666666666666666);
  EXPECT_EQ(Specs::ROWY_RATIO, 0.7333333333333333);
  EXPECT_DOUBLE_EQ(Specs::ROOF_LINE_RATIO * 750, 25);
  EXPECT_DOUBLE_EQ(Specs::FLOOR_LINE_RATIO * 750, 460);
  EXPECT_DOUBLE_EQ(Specs::ROW_HEIGHT_RATIO * 750, 200);
  EXPECT_DOUBLE_EQ(Specs::ROWY_RATIO * 750, 550);

  // Written with 1.0 because 1 / 30 in integers is 0.
  EXPECT_EQ(Specs::TIME_STEP, 1.0 / 30);
  EXPECT_EQ(Specs::VELOCITY_ITERATIONS, 10);
  EXPECT_EQ(Specs::POSITION_ITERATIONS, 10);
  EXPECT_TRUE(Specs::DO_SLEEP);
  EXPECT_EQ(Specs::GRAVITY.x, 0);
  EXPECT_EQ(Specs::GRAVITY.y, 5);
  EXPECT_FALSE(Specs::IS_TESTING);
  EXPECT_TRUE(Specs::IS_IN_DEVICE);
}

TEST(Specs, CategoriesAreOneBitEachInOrderAndMasksAdmitTheirListedCategories) {
  for (size_t bit = 0; bit < kPhases.size(); ++bit)
    EXPECT_EQ(kPhases[bit].category, 1 << bit) << kPhases[bit].name;

  // 0x3FFF is the fourteen bits together. Taking out plinkDead (0x2), jeebDead (0x20) and
  // CATEGORY_NOTHING (0x200) removes 0x222 and leaves 0x3DDD.
  EXPECT_EQ(Specs::MASK_EVERYTHING, 0x3DDD);
  EXPECT_EQ(Specs::MASK_EVERYTHING,
            0x3FFF & ~(Specs::CATEGORY_PLINKPLINK_DEAD | Specs::CATEGORY_JEEBJEEB_DEAD |
                       Specs::CATEGORY_NOTHING));
  // This mask is not zero: it holds the single bit 0x200.
  EXPECT_EQ(Specs::MASK_NOTHING, Specs::CATEGORY_NOTHING);
  EXPECT_EQ(Specs::MASK_WALLS, Specs::CATEGORY_WALL);
  // 0x4 + 0x8 + 0x100 + 0x800 + 0x1000. The number fixes the bits and the OR below fixes which
  // categories they are, so changing one of them alone is noticed.
  EXPECT_EQ(Specs::MASK_WALLS_AND_PLINKS, 0x190C);
  EXPECT_EQ(Specs::MASK_WALLS_AND_PLINKS,
            Specs::CATEGORY_PLINKPLINK_LBOUND | Specs::CATEGORY_PLINKPLINK_RBOUND |
                Specs::CATEGORY_WALL | Specs::CATEGORY_CHEST | Specs::CATEGORY_JEEBOMB);
  EXPECT_EQ(Specs::MASK_WALLS_AND_JEEBS, 0x1DC0);
  EXPECT_EQ(Specs::MASK_WALLS_AND_JEEBS,
            Specs::CATEGORY_JEEBJEEB_INSTATE | Specs::CATEGORY_GOLDCOIN | Specs::CATEGORY_WALL |
                Specs::CATEGORY_STORMCLOUD | Specs::CATEGORY_CHEST | Specs::CATEGORY_JEEBOMB);
  EXPECT_EQ(Specs::MASK_PLINKPLINKS,
            Specs::CATEGORY_PLINKPLINK_LBOUND | Specs::CATEGORY_PLINKPLINK_RBOUND);
  // 0x4 + 0x8 + 0x40 + 0x100. The coin is not in this mask, although the coin's own mask lists
  // chests and bombs, and such a one-sided listing makes no meeting.
  EXPECT_EQ(Specs::MASK_WALLS_PLINKS_AND_JEEBS, 0x14C);
  EXPECT_EQ(Specs::MASK_WALLS_PLINKS_AND_JEEBS,
            Specs::CATEGORY_PLINKPLINK_LBOUND | Specs::CATEGORY_PLINKPLINK_RBOUND |
                Specs::CATEGORY_JEEBJEEB_INSTATE | Specs::CATEGORY_WALL);
}

// Which phases meet which, over all fourteen: dead things meet nothing; arena plinkplinks
// never meet each other but meet arena jeebjeebs; on-spot actors and lit bombs meet only the
// fixed arena; the storm meets only arena plinkplinks; coins and items meet the arena and
// arena plinkplinks but no jeebjeeb; chests and bombs meet arena actors and the arena.
// Two inert objects (chests or bombs still above the arena) do meet: both carry
// CATEGORY_NOTHING with MASK_NOTHING.
TEST(Specs, MeetingMatrixOverAllPhases) {
  // In a pair the phase that comes first in kPhases is named first, so "coin-wall" can match and
  // "wall-coin" cannot.
  const std::set<std::string> expected = {
      "plinkStart-wall", "plinkLeft-jeebArena", "plinkLeft-coin",   "plinkLeft-wall",
      "plinkLeft-storm", "plinkLeft-chest",     "plinkLeft-bomb",   "plinkRight-jeebArena",
      "plinkRight-coin", "plinkRight-wall",     "plinkRight-storm", "plinkRight-chest",
      "plinkRight-bomb", "jeebStart-wall",      "jeebArena-wall",   "jeebArena-chest",
      "jeebArena-bomb",  "coin-wall",           "wall-wall",        "wall-chest",
      "wall-bomb",       "wall-litBomb",        "inert-inert",
  };
  std::set<std::string> actual;
  for (size_t a = 0; a < kPhases.size(); ++a) {
    // Starting at a takes each unordered pair once and includes a phase with itself, which makes
    // 14 * 15 / 2 = 105 pairs. Without the self-pairs, "wall-wall" and "inert-inert" would be
    // lost.
    for (size_t b = a; b < kPhases.size(); ++b) {
      const Phase& p = kPhases[a];
      const Phase& q = kPhases[b];
      // Both masks have to agree. The wall's mask holds the storm's bit, but the storm's mask has
      // just the two arena plinkplinks, so the pair stays out.
      bool ab = Specs::meets(p.category, p.mask, q.category, q.mask);
      EXPECT_EQ(ab, Specs::meets(q.category, q.mask, p.category, p.mask)) << "not symmetric";
      if (ab) actual.insert(std::string(p.name) + "-" + q.name);
    }
  }
  EXPECT_EQ(actual, expected);
}

TEST(Specs, XpGoalsByNumberAndByComposedName) {
  for (int n = 1; n <= 50; ++n) {
    EXPECT_EQ(Specs::XPGOAL_LEVEL(n), 2 * n);
    EXPECT_EQ(Specs::xpGoalByName("XPGOAL_LEVEL" + std::to_string(n)), 2 * n);
  }
  EXPECT_EQ(Specs::XPGOAL_LEVEL(2), 4);
  EXPECT_EQ(Specs::XPGOAL_LEVEL(50), 100);
  // Outside 1 to 50 the result is empty and not clamped, so 51 does not give 100.
  for (int n : {0, 51, -1, 100}) EXPECT_FALSE(Specs::XPGOAL_LEVEL(n)) << n;
  // Near misses that must be refused: numbers out of range, a leading zero, no digits, a trailing
  // letter, a sign, a number too large for 32 bits, and the name of a tip.
  for (const char* name :
       {"XPGOAL_LEVEL51", "XPGOAL_LEVEL0", "XPGOAL_LEVEL010", "XPGOAL_LEVEL", "XPGOAL_LEVEL1x",
        "XPGOAL_LEVEL-1", "XPGOAL_LEVEL99999999999", "PRO_TIP1"})
    EXPECT_FALSE(Specs::xpGoalByName(name)) << name;
}

TEST(Specs, ProTips) {
  for (int n = 1; n <= 17; ++n) {
    ASSERT_TRUE(Specs::PRO_TIP(n)) << n;
    EXPECT_FALSE(Specs::PRO_TIP(n)->empty());
    EXPECT_EQ(Specs::proTipByName("PRO_TIP" + std::to_string(n)), Specs::PRO_TIP(n));
  }
  for (int n : {0, 18}) EXPECT_FALSE(Specs::PRO_TIP(n));
  EXPECT_FALSE(Specs::proTipByName("PRO_TIP18"));
  EXPECT_FALSE(Specs::proTipByName("XPGOAL_LEVEL3"));

  // The texts are compared byte for byte. This one has the curly apostrophe U+2019, while tip 5
  // has the plain one.
  EXPECT_EQ(*Specs::PRO_TIP(1),
            "The gauge that appears when you\u2019re launching a character indicates how strong "
            "the jump will be. A blinking gauge means the jump will be at maximum strength.");
  EXPECT_EQ(*Specs::PRO_TIP(5), "Tower gold coins don't appear during storms.");
  EXPECT_EQ(*Specs::PRO_TIP(15),
            "Uhmm... oh hey, 'sup!     tip: check this spot on GameOver or Pause screen to get "
            "useful random tips.    soooo yeaaaahhh...    stay awesome! thx bye.");
  EXPECT_EQ(*Specs::PRO_TIP(17),
            "Need to review the mechanics? You can always access the tutorial sequence from the "
            "main title screen (find 'tut' button).");
  // The set holds views and no text of its own, so it relies on the tips' characters outliving the
  // value that PRO_TIP returns.
  std::set<std::string_view> distinct;
  for (int n = 1; n <= 17; ++n) distinct.insert(*Specs::PRO_TIP(n));
  EXPECT_EQ(distinct.size(), 17u);
}
