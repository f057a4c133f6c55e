#pragma once
// HUD_GameOverShields ("gameOver_shields"): the menu of the game-over screen. A banner skeleton
// "gameOver" with three shields hanging under it (exit to the title, try again, store), each
// pressed through a transparent touch quad of its own name whose top edge lies on the widget's
// origin. The skeleton runs on the level's paused-state clock and takes no touches.
//
// Promises:
// - Built when first added to the stage; every skeleton then stands at frame 0 of "appear".
// - animateAppear(): the trumpet, the banner's "appear" once; its end makes the widget touchable.
// - A shield is pressed as ShieldPresses says; letting go makes the whole widget untouchable,
//   and the end of the shield's "up" runs its action: sounds stopped, then exit (tutorial steps and
//   "resume" become "normal"; goals 0, saved, flushed; to the title), try again (goals 0; the level
//   restarts) or store (goals 0, saved, flushed; to the store); after any of them a loaded
//   full-screen ad is discarded and the banner ad hidden. No shield banks gold: the game over has
//   done that.
// - Touchable when built; untouchable from a press until the end of the next entrance.
// - Without its skeleton (or a shield's), the widget still works: the log says so once, an
//   entrance ends at once, and a shield acts as soon as its touch ends.
// - The console command "gameOver" runs animateAppear while the level's run lasts.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"
#include "game/sprites/ShieldPresses.h"

namespace engine {
class Armature;
class ArmatureDisplay;
}  // namespace engine

class World1_InfiniteLevel;

class HUD_GameOverShields : public engine::Sprite {
 public:
  explicit HUD_GameOverShields(World1_InfiniteLevel* level);

  void animateAppear();
  const char* typeName() const override { return "HUD_GameOverShields"; }

  // The banner skeleton, or null when the bundle has none.
  engine::Armature* banner() const;
  // The shield skeleton of that quad name ("shield_exit", ...), or null.
  engine::Armature* shield(const std::string& name) const;

 private:
  void onAddedToStage();
  void build();
  void onBannerComplete(const engine::Event& e);
  void act(const ShieldPresses::Piece& s);

  World1_InfiniteLevel* level_;
  engine::ArmatureDisplay* banner_ = nullptr;
  ShieldPresses shields_;
};
