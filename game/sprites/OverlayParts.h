#pragma once
// What the level-up and bonus-level overlays share: the fanfare that ducks the run's music, the
// skeleton each of them shows, the random exclamation on its slot "message1", and the ribbons
// that drop in one after another.
//
// Music: during a run the "BGM" group plays at the saved music volume - 0.1; a fanfare lowers it
// to the saved volume - 0.4 and sets it back to - 0.1 when the fanfare's sound ends. The group is
// one setting, so when two fanfares overlap the first to end restores the level while the other
// still plays. The group clamps a level below 0 to silence.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {
class Armature;
class ArmatureDisplay;
class DisplayObject;
class DisplayObjectContainer;
}  // namespace engine

class HUD_LevelUp_Ribbon_Normal;

namespace overlay {

// Plays `sound` with the music ducked as above.
void playFanfare(const char* sound);
// Plays a sound once (nothing without an engine).
void playSound(const char* sound);

// The skeleton `armature` of the data registered as "elements", untouchable; null (logged,
// naming `who`) when the factory or the armature is missing.
std::unique_ptr<engine::ArmatureDisplay> buildSkeleton(const char* armature, const char* who);

// One of `words`, each equally likely (the run's random source), shown on the slot "message1"
// as the texture `prefix` + word. Answers the word.
std::string showRandomMessage(engine::Armature* skeleton, const std::string& prefix,
                              const std::vector<const char*>& words);

// Ribbon k (from 1) of a showing: `line` on it, centred on the stage at y = top + k x its
// height, hidden at alpha 0, on top of `owner`'s children.
void placeRibbon(engine::DisplayObjectContainer& owner, HUD_LevelUp_Ribbon_Normal& ribbon,
                 const std::string& line, float top, int k);

// Drops `ribbons` in, in order: each is moved 20 px up, set to alpha 0 and shown, then tweened
// back to its place at alpha 1 in `ms` with bounce-out; when one lands the next starts, and
// `done` runs after the last (at once when there is none). A ribbon gone meanwhile is skipped;
// nothing runs once `owner` is gone.
void dropIn(std::vector<engine::DisplayObject*> ribbons, double ms, engine::LifeWatch owner,
            std::function<void()> done = {});

}  // namespace overlay
