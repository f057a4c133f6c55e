/*
 * Carries a pooled coin through one use. canDispose gates both collecting and wasting, and ending_
 * names the animation whose end finishes the coin. onRecycle opens the use, getCollected or
 * wasteAway picks the ending, onComplete matches the finished animation against it, and finish
 * frees the tower spots and sets kill. The use number goes up at both ends of a use, which cuts
 * off a settling timer left from an earlier one.
 */
#include "game/elements/GoldCoin.h"

#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/render/StageSize.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/TowerGoalSensor.h"
#include "game/sprites/HUD_TopBoard.h"

namespace {
constexpr double kHalfStage = engine::kStageWidth / 2.0;
}

GoldCoin::GoldCoin(ActorLevel& level) : PooledActor(level.world(), 5), level_(level) {
  makeBody(engine::BodyType::Static, kRadius, 0, 0, Specs::CATEGORY_GOLDCOIN,
           Specs::MASK_WALLS_AND_PLINKS, true);
  body()->setFixedRotation(true);
  fixture()->setFriction(0);
  fixture()->setRestitution(0.3);
  beginContactEnabled = false;
  std::unique_ptr<engine::ArmatureDisplay> display;
  if (PlinkPlink::dbFactory)
    display = PlinkPlink::dbFactory->buildArmatureDisplay("coin", "elements");
  if (!display) {
    engine::log("gold coin: no skeleton \"coin\"; coins do not show");
    return;
  }
  display->touchable = false;
  display->armature().soundHook = nullptr;
  display->armature().events().addEventListener("soundEvent", this, &GoldCoin::onSound);
  db_image_ = view_->addChild(std::move(display));
}

void GoldCoin::play(const char* animation) {
  if (db_image_) db_image_->armature().play(animation, 1);
}

void GoldCoin::onRecycle() {
  ++use_;
  ending_.clear();
  beginContactEnabled = true;
  view()->visible = true;
  // The contains check keeps a skeleton that is already on the clock from being added twice.
  if (db_image_ && !level_.animClock().contains(&db_image_->armature()))
    level_.animClock().add(&db_image_->armature());
  if (getCollectedImmediately) {
    // getCollected refuses while canDispose is false, so it must be true before the call.
    canDispose = true;
    getCollected();
    return;
  }
  canDispose = false;
  play("appear");
  const uint64_t use = use_;
  level_.timers().setTimeout(
      kSettleMs,
      [this, use] {
        if (use == use_ && !kill) canDispose = true;
      },
      lifetime().watch());
}

void GoldCoin::onDispose() {
  ++use_;  // a settling timer of the ended use does nothing
  canDispose = true;
  beginContactEnabled = false;
  // Cleared here so that the next placement does not inherit the instant collection.
  getCollectedImmediately = false;
  ending_.clear();
  if (db_image_) {
    db_image_->armature().events().removeEventListener("complete", this, &GoldCoin::onComplete);
    level_.animClock().remove(&db_image_->armature());
  }
}

void GoldCoin::handleBeginContact(engine::PhysicsContact& contact) {
  const auto* creature = contact.otherObject<Plinkplink_Basic>();
  if (creature && !creature->hasReachedGoal) getCollected();
}

void GoldCoin::getCollected() {
  if (!canDispose) return;
  canDispose = false;
  if (SaveGame* record = PlinkPlink::saveGame.get())
    record->goldEarned += HUD_TopBoard::multiplier_tier;
  level_.events().dispatchEvent(GameEvents::goldCollected);
  ending_ = "flip";
  // Without a skeleton no "complete" event can arrive, so the coin finishes directly.
  if (!db_image_) return finish();
  db_image_->armature().events().addEventListener("complete", this, &GoldCoin::onComplete);
  play("flip");
}

// canDispose stays true here, so a creature can still collect the fading coin. getCollected then
// overwrites ending_ with "flip", and the end of "disappear" no longer matches.
void GoldCoin::wasteAway() {
  if (!canDispose || !ending_.empty()) return;
  ending_ = "disappear";
  if (!db_image_) return finish();
  db_image_->armature().events().addEventListener("complete", this, &GoldCoin::onComplete);
  play("disappear");
}

void GoldCoin::onComplete(const engine::Event& e) {
  if (ending_.empty() || e.data.text() != ending_) return;
  finish();
}

void GoldCoin::finish() {
  if (db_image_)
    db_image_->armature().events().removeEventListener("complete", this, &GoldCoin::onComplete);
  ending_.clear();
  // The spots are found by position, so the coin needs no pointer to them. A body without a
  // handler, or one whose object is not a tower spot, is skipped.
  for (engine::PhysicsFixture* f : level_.world().queryPoint({x(), y()})) {
    engine::ContactHandler* owner = f->body().handler();
    if (auto* spot = owner ? dynamic_cast<TowerGoalSensor*>(owner->contactObject()) : nullptr)
      spot->hasGoldCoins = false;
  }
  kill = true;
}

void GoldCoin::onSound(const engine::Event& e) {
  const std::string& id = e.data.text();
  const double volume = id == "goldCoin_appear"    ? 0.3
                        : id == "goldCoin_waste"   ? 0.1
                        : id == "goldCoin_acquire" ? 0.2
                                                   : -1;
  if (volume < 0) return;
  // The pan runs from -1 at x = 0 through 0 at mid-stage to 1 at the right edge.
  level_.playSound(id, volume, -((kHalfStage - x()) / kHalfStage));
}
