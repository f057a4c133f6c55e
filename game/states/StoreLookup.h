#pragma once
// Where the store and equip screens find their host: the navigator on the current state named
// "equip_screenNavigator" when the state has one (a run, with the game held), otherwise
// "store_screenNavigator" (the store state). A store page or card takes that navigator's
// active screen as its store root. In play means the current state is the run's level.
#include <string>

namespace engine {
class StackScreenNavigator;
}
class Screen_Store;

namespace store_lookup {

engine::StackScreenNavigator* navigator();
// The navigator's active screen when it is a store root, else null.
Screen_Store* storeRoot();
bool inPlay();
// Character by character, letter case ignored: the order of the store's and the equip
// screens' lists.
bool lessIgnoringCase(const std::string& a, const std::string& b);

}  // namespace store_lookup
