/*
 * Looks up the numbered constants by composed name and holds the pro-tip texts. A name is split by
 * numberAfter(), which checks only its form; the numbered lookup then checks the family's range,
 * so either step can end in nullopt.
 */
#include "game/configs/Specs.h"

#include <array>

namespace {

// Tip n sits at index n - 1. Neighbouring literals join into one tip and only a comma ends it, so
// a lost comma would merge two tips and leave the last entry empty.
constexpr std::array<std::string_view, Specs::PRO_TIP_COUNT> kProTips = {
    "The gauge that appears when you’re launching a character indicates how strong the jump will "
    "be. A blinking gauge means the jump will be at maximum strength.",
    "The character nearest to where you touch will be the one to launch. This way, you can pick "
    "and choose which character will jump.",
    "You can cancel a character launch by dragging your touch all the way up until an ' X ' shows "
    "up on the gauge.",
    "To destroy jeebjeebs, wait until they're descending fast then launch a character at them at "
    "max strength.",
    "Tower gold coins don't appear during storms.",
    "Acquiring tower gold consecutive times triggers gold bonus multipliers. The higher your "
    "streak, the bigger the multiplier becomes.",
    "Tower goals forces a character to return to row. The right tower returns bunntails while the "
    "left tower returns purrpaws.",
    "A section of the bridge gets restored for each successful tower goal.",
    "The pillar sections of the bridge are more important than decks. If a pillar collapses, so "
    "will any decks left hanging.",
    "Don't let jeebjeebs touch item chests or the item inside will get corrupted. Corrupted items "
    "can summon more jeebjeebs or even call the storm.",
    "Jeebjeebs will try to summon a storm if they fall into the pit. Three fallen jeebjeebs will "
    "successfully make a storm appear.",
    "You get special items from item chests when your multiplier reaches S Class.",
    "Triggering the bonus levels can be utilized to your advantage. Use it to cancel a storm or "
    "save your self on the brink of a game over.",
    "Getting too difficult? Unlock the power of the legendary Bunnstard and Excalipurr swords! "
    "(Check in store for details.)",
    "Uhmm... oh hey, 'sup!     tip: check this spot on GameOver or Pause screen to get useful "
    "random tips.    soooo yeaaaahhh...    stay awesome! thx bye.",
    "You can reset the game's difficulty in the Settings menu. Don't worry! You will not lose any "
    "purchased items nor any bunntails or purrpaws you've already unlocked!",
    "Need to review the mechanics? You can always access the tutorial sequence from the main title "
    "screen (find 'tut' button).",
};

// The number after `prefix` in `name`: plain decimal digits, no sign, no leading zero.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  std::string_view digits = name.substr(prefix.size());
  // Four digits at most keep n within 9999, so the sum below cannot overflow. Refusing a leading
  // zero gives each number one spelling: "PRO_TIP3" is found, "PRO_TIP03" and "PRO_TIP0" are not.
  if (digits.empty() || digits.size() > 4 || digits[0] == '0') return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::optional<int32_t> Specs::xpGoalByName(std::string_view composedName) {
  // "XPGOAL_LEVEL10" gives 10 and so a goal of 20. "XPGOAL_LEVEL51" parses as well, but the range
  // check in XPGOAL_LEVEL() turns it into nullopt.
  std::optional<int> n = numberAfter(composedName, "XPGOAL_LEVEL");
  return n ? XPGOAL_LEVEL(*n) : std::nullopt;
}

std::optional<std::string_view> Specs::PRO_TIP(int n) {
  // Must come before the array access, which has no bounds check of its own. The view returned
  // points at a string literal and stays valid for the whole run.
  if (n < 1 || n > PRO_TIP_COUNT) return std::nullopt;
  return kProTips[n - 1];
}

std::optional<std::string_view> Specs::proTipByName(std::string_view composedName) {
  std::optional<int> n = numberAfter(composedName, "PRO_TIP");
  return n ? PRO_TIP(*n) : std::nullopt;
}
