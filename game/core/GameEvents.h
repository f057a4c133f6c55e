#pragma once
// GameEvents: the names of the gameplay events sent on the play state, and the records some
// of them carry. One vocabulary for the whole game; add new names here.
#include <memory>

class Unlockable_Item;

namespace GameEvents {

// The drawbridge adds the number carried (1) to the maximum life of each of its sections.
inline constexpr const char* bridgeStrengthened = "bridgeStrengthened";
// An item came into the player's possession; carries an ItemAcquired record.
inline constexpr const char* itemAcquired = "itemAcquired";

struct ItemAcquired {
  std::shared_ptr<const Unlockable_Item> itemObject;
  double spotX = 0;
  double spotY = 0;
};

}  // namespace GameEvents

namespace GameEvents {

// A full-screen ad closed (sent on the play state by AdsManager; no datum).
inline constexpr const char* interstitial_closed = "interstitial_closed";
// Loading a full-screen ad failed outside game over (sent on the play state; no datum).
inline constexpr const char* interstitial_failed = "interstitial_failed";

}  // namespace GameEvents
