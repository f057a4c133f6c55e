/*
 * Pins the exact results of the Utils conversions, screen angles and random numbers. Conversions
 * and angles are compared with tables of inputs and outputs, edge values included. The random
 * tests keep a GameSeams alive around their calls; one judges the range by counting results, the
 * other replays the draws with a twin generator of the same seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/configs/Utils.h"
#include "support/GameFakes.h"

TEST(Utils, Conversions) {
  EXPECT_EQ(Utils::P2M(30), 1);
  EXPECT_EQ(Utils::M2P(0.5), 15);
  EXPECT_EQ(Utils::P2M(Utils::M2P(7.25)), 7.25);
  EXPECT_EQ(Utils::D2R(180), 3.141592653589793);
  EXPECT_DOUBLE_EQ(Utils::D2R(90), 3.141592653589793 / 2);

  struct Case {
    double in, out;
  };
  // Whole degrees rounded down, not to the nearest.
  for (Case c :
       {Case{-0.01, -1}, Case{0.017, 0}, Case{0.0175, 1}, Case{3.141592653589793, 180}, Case{0, 0}})
    EXPECT_EQ(Utils::R2D(c.in), c.out) << c.in;
  // The opposite direction, with one subtraction only.
  for (Case c :
       {Case{0, 180}, Case{179, 359}, Case{180, 0}, Case{-90, 90}, Case{540, 360}, Case{359, 179}})
    EXPECT_EQ(Utils::D2OD(c.in), c.out) << c.in;
}

TEST(Utils, GetRadiansTurnsClockwiseOnScreenWithinZeroToTwoPi) {
  const double pi = 3.141592653589793;
  struct Case {
    double dx, dy, out;
  };
  // The signed zeros matter because a plain atan2 tells them apart: atan2(-0.0, -1) is -pi and
  // atan2(0, -0.0) is pi, yet the answers wanted here are pi and 0.
  for (Case c :
       {Case{1, 0, 0}, Case{0, 1, pi / 2}, Case{-1, 0, pi}, Case{0, -1, 3 * pi / 2}, Case{0, 0, 0},
        Case{-1, -0.0, pi}, Case{-0.0, 0, 0}, Case{1, -0.0, 0}, Case{-0.0, -0.0, 0}})
    EXPECT_EQ(Utils::getRadians(c.dx, c.dy), c.out) << c.dx << "," << c.dy;

  double justBelow = Utils::getRadians(1, -0.0001);
  EXPECT_LT(justBelow, 2 * pi);
  EXPECT_GT(justBelow, 2 * pi - 0.001);
  // So close to +x from above that adding 2 pi would round to 2 pi itself.
  EXPECT_LT(Utils::getRadians(1, -1e-20), 2 * pi);
  EXPECT_GE(Utils::getRadians(1, -1e-20), 0);
  // Whole degrees of a direction stay in 0..359, and so does their opposite.
  for (double a = 0; a < 2 * pi; a += 0.01) {
    double deg = Utils::R2D(Utils::getRadians(std::cos(a), std::sin(a)));
    EXPECT_GE(deg, 0);
    EXPECT_LE(deg, 359);
    EXPECT_GE(Utils::D2OD(deg), 0);
    EXPECT_LE(Utils::D2OD(deg), 359);
  }
  // Returning 0 would pass the two bounds above; flooring to 359 also demands a result just under
  // 2 pi.
  EXPECT_EQ(Utils::R2D(Utils::getRadians(1, -1e-20)), 359);
}

TEST(Utils, RandomNumberRanges) {
  GameSeams seams;
  struct Case {
    double low, high;
    int minSeen, maxSeen;
  };
  // The span is high - low + 1: 25.5 to 100.3 gives 75.8, so floors of 0 to 75 plus 25.5 truncate
  // to 25 to 100. For 0 to -1 the span is 0 and only low comes back.
  for (Case c : {Case{1, 17, 1, 17}, Case{0, 0, 0, 0}, Case{0, -1, 0, 0}, Case{5, 4, 5, 5},
                 Case{25.5, 100.3, 25, 100}, Case{0, 100, 0, 100}, Case{-3, 3, -3, 3}}) {
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) ++seen[Utils::randomNumber(c.low, c.high)];
    EXPECT_EQ(seen.begin()->first, c.minSeen) << c.low << ".." << c.high;
    EXPECT_EQ(seen.rbegin()->first, c.maxSeen) << c.low << ".." << c.high;
    // Whole bounds: every value in between turns up.
    if (c.low == std::floor(c.low) && c.high >= c.low)
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.maxSeen - c.minSeen + 1));
  }
  std::map<int, int> defaults;
  for (int i = 0; i < 1000; ++i) ++defaults[Utils::randomNumber()];
  EXPECT_EQ(defaults.size(), 2u);
  EXPECT_GT(defaults[0], 400);
  EXPECT_GT(defaults[1], 400);
}

TEST(Utils, RandomNumberTakesOneDrawPerCallFromTheRunsSource) {
  GameSeams seams(42);
  engine::Random twin(42);
  for (int i = 0; i < 200; ++i) {
    // The floors 0, 1 and 2 lead to -2, -1 and 0, so a result can lie above the upper bound of -1.
    double r = twin.next();
    // Negative results drop their fraction toward zero: -2.5 + 2 = -0.5 gives 0.
    EXPECT_EQ(Utils::randomNumber(-2.5, -1),
              static_cast<int>(std::trunc(std::floor(r * 2.5) - 2.5)));
  }
  // Matching next values show that both generators advanced equally, one step per call.
  EXPECT_EQ(seams.random.nextU64(), twin.nextU64());
}
