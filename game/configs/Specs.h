#pragma once
// Specs: the game's tunable constants. Read-only, no state, usable before anything runs.
// Stage lines are fractions of the stage height H; the physics world runs at 30 px a metre
// (Utils). Every fixture carries one CATEGORY_ bit and one MASK_; two fixtures meet only when
// the mask of each holds the category of the other (Specs::meets).
//
// The two numbered families are tables: XPGOAL_LEVEL(n) for n in 1..50 and PRO_TIP(n) for n in
// 1..17, also reachable by their composed names ("XPGOAL_LEVEL10", "PRO_TIP3"). A number or a
// name outside a family finds nothing; a missing XP goal is a goal never reached.
#include <cstdint>
#include <optional>
#include <string_view>

class Specs {
 public:
  // Base stage on which the whole game is laid out.
  static constexpr double base_screenWidth = 1334;
  static constexpr double base_screenHeight = 750;

  // Arena lines (fractions of H): the highest knight jump, the pit line, the height of each
  // knight row, and the line between the two rows.
  static constexpr double ROOF_LINE_RATIO = 25.0 / 750;
  static constexpr double FLOOR_LINE_RATIO = 460.0 / 750;
  static constexpr double ROW_HEIGHT_RATIO = 200.0 / 750;
  static constexpr double ROWY_RATIO = 550.0 / 750;

  // Physics world: fixed step in seconds, solver iterations, sleeping, and gravity in metres
  // per second squared (y grows toward the bottom of the screen).
  static constexpr double TIME_STEP = 1.0 / 30;
  static constexpr int32_t VELOCITY_ITERATIONS = 10;
  static constexpr int32_t POSITION_ITERATIONS = 10;
  static constexpr bool DO_SLEEP = true;
  struct Vec2 {
    double x, y;
  };
  static constexpr Vec2 GRAVITY{0, 5};

  // Build flags. The game is made for these two values.
  static constexpr bool IS_TESTING = false;
  static constexpr bool IS_IN_DEVICE = true;

  // Collision categories: one bit per phase of an object.
  static constexpr int32_t CATEGORY_PLINKPLINK_START = 1;
  static constexpr int32_t CATEGORY_PLINKPLINK_DEAD = 2;
  static constexpr int32_t CATEGORY_PLINKPLINK_LBOUND = 4;
  static constexpr int32_t CATEGORY_PLINKPLINK_RBOUND = 8;
  static constexpr int32_t CATEGORY_JEEBJEEB_START = 16;
  static constexpr int32_t CATEGORY_JEEBJEEB_DEAD = 32;
  static constexpr int32_t CATEGORY_JEEBJEEB_INSTATE = 64;
  static constexpr int32_t CATEGORY_GOLDCOIN = 128;
  static constexpr int32_t CATEGORY_WALL = 256;
  static constexpr int32_t CATEGORY_NOTHING = 512;
  static constexpr int32_t CATEGORY_STORMCLOUD = 1024;
  static constexpr int32_t CATEGORY_CHEST = 2048;
  static constexpr int32_t CATEGORY_JEEBOMB = 4096;
  static constexpr int32_t CATEGORY_JEEBOMB_LIT = 8192;

  // Collision masks: the categories each phase admits.
  static constexpr int32_t MASK_EVERYTHING = 15837;
  static constexpr int32_t MASK_NOTHING = 512;
  static constexpr int32_t MASK_WALLS = 256;
  static constexpr int32_t MASK_WALLS_AND_PLINKS = 6412;
  static constexpr int32_t MASK_WALLS_AND_JEEBS = 7616;
  static constexpr int32_t MASK_PLINKPLINKS = 12;
  static constexpr int32_t MASK_WALLS_PLINKS_AND_JEEBS = 332;

  // The meeting rule of two fixtures given as (category, mask) pairs.
  static constexpr bool meets(int32_t categoryA, int32_t maskA, int32_t categoryB, int32_t maskB) {
    return (maskA & categoryB) != 0 && (maskB & categoryA) != 0;
  }

  // XP needed to rise from level n - 1 to level n (2 x n), for n in 1..50.
  static constexpr int32_t XPGOAL_LEVEL_COUNT = 50;
  static constexpr std::optional<int32_t> XPGOAL_LEVEL(int n) {
    if (n < 1 || n > XPGOAL_LEVEL_COUNT) return std::nullopt;
    return 2 * n;
  }
  // "XPGOAL_LEVEL" followed by the level number.
  static std::optional<int32_t> xpGoalByName(std::string_view composedName);

  // The pro-tip texts, n in 1..17.
  static constexpr int PRO_TIP_COUNT = 17;
  static std::optional<std::string_view> PRO_TIP(int n);
  // "PRO_TIP" followed by the tip number.
  static std::optional<std::string_view> proTipByName(std::string_view composedName);
};
