/*
 * Announces a level-up with a skeleton, a random word and a ribbon for each gold or bridge gain.
 * Every call of animateAppear takes the next number from showing_, and its ribbons and its timeout
 * carry that number, so overlapping showings remove just their own ribbons. The ribbons drop in
 * when "appear" completes; the timeout later plays "disappear" and shrinks them away.
 */
#include "game/sprites/HUD_LevelUp_Alert.h"

#include <algorithm>

#include "engine/core/Timers.h"
#include "engine/display/DisplayEvents.h"
#include "engine/framework/Engine.h"
#include "engine/framework/StateObjects.h"
#include "engine/render/StageSize.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/HUD_LevelUp_Ribbon_Normal.h"
#include "game/sprites/OverlayParts.h"
#include "game/sprites/ShieldPresses.h"

namespace {
constexpr float W = engine::kStageWidth;
constexpr float kSkeletonY = 200;
const std::vector<const char*> kWords = {"yayy", "noice", "whuuut", "woohoo", "yiiyii", "booyah"};
}  // namespace

HUD_LevelUp_Alert::HUD_LevelUp_Alert(World1_InfiniteLevel* level) : level_(level) {
  name = "levelUp_alert";
  touchable = false;
  addEventListener(engine::display_events::kAddedToStage, this, &HUD_LevelUp_Alert::build);
}

engine::Armature* HUD_LevelUp_Alert::skeleton() const {
  return skeleton_ ? &skeleton_->armature() : nullptr;
}

std::vector<HUD_LevelUp_Ribbon_Normal*> HUD_LevelUp_Alert::ribbons() const {
  std::vector<HUD_LevelUp_Ribbon_Normal*> out;
  for (const Shown& s : ribbons_) out.push_back(s.ribbon);
  return out;
}

void HUD_LevelUp_Alert::build() {
  removeEventListener(engine::display_events::kAddedToStage, this, &HUD_LevelUp_Alert::build);
  // Without the skeleton skeleton_ stays null, and the ribbons and the timeout still do their
  // work.
  if (auto display = overlay::buildSkeleton("levelUp", "level-up alert")) {
    display->x = W / 2;
    display->y = kSkeletonY;
    skeleton_ = addChild(std::move(display));
    engine::Armature& a = skeleton_->armature();
    a.events().addEventListener("complete", this, &HUD_LevelUp_Alert::onSkeletonComplete);
    if (level_) level_->objects().skeletonClock().add(&a);
  }
  visible = false;
}

void HUD_LevelUp_Alert::animateAppear(const engine::Params& unlockedStuff) {
  overlay::playFanfare("levelUp_simple");
  // The number is copied to a local so that the timeout keeps this showing's value when a later
  // call raises showing_.
  const int showing = ++showing_;
  // k counts the ribbons made, not the entries read, so a skipped key leaves no gap: the first
  // ribbon gets 1, the next 2.
  int k = 0;
  for (const auto& [key, value] : unlockedStuff.entries()) {
    std::string line;
    if (key == "bonusGold") {
      // The conversion drops the fraction, so 12.9 is shown as 12.
      line = "bonus gold + " + std::to_string(int(value.number()));
      // This just notifies the level's listeners; no gold is added here.
      if (level_) level_->dispatchEvent(GameEvents::goldCollected);
    } else if (key == "bridgeStrength") {
      line = "bridge strength + " + std::to_string(int(value.number()));
    } else {
      continue;
    }
    HUD_LevelUp_Ribbon_Normal* ribbon = addChild(std::make_unique<HUD_LevelUp_Ribbon_Normal>());
    overlay::placeRibbon(*this, *ribbon, line, kSkeletonY + 25, ++k);
    ribbons_.push_back({showing, ribbon});
  }

  engine::Armature* a = skeleton();
  if (hasAnimation(a, "base")) a->play("base", 1);
  overlay::showRandomMessage(a, "elements_levelUp_message_", kWords);
  visible = true;
  // Without "appear" no completion event will come to release the ribbons, so they drop at once.
  if (hasAnimation(a, "appear"))
    a->play("appear", 1);
  else
    dropRibbonsOf(showing);

  // The lifetime watch goes with the timer because the callback holds a bare this and the alert
  // may be gone by then.
  if (PlinkPlink::engine)
    PlinkPlink::engine->timers().setTimeout(
        kShowMs, [this, showing] { endShowing(showing); }, lifetime().watch());
}

void HUD_LevelUp_Alert::onSkeletonComplete(const engine::Event& e) {
  if (e.data.text() == "appear") {
    // The event carries the animation's name but no showing number, so the newest showing is
    // taken.
    dropRibbonsOf(showing_);
  } else if (e.data.text() == "disappear") {
    visible = false;
  }
}

void HUD_LevelUp_Alert::dropRibbonsOf(int showing) {
  std::vector<engine::DisplayObject*> drop;
  for (const Shown& s : ribbons_)
    if (s.showing == showing) drop.push_back(s.ribbon);
  overlay::dropIn(drop, kDropMs, lifetime().watch());
}

void HUD_LevelUp_Alert::endShowing(int showing) {
  // The run was left in the meantime.
  if (!onStage()) return;
  // When "disappear" exists, hiding is left to onSkeletonComplete at its end; otherwise the alert
  // hides now.
  if (engine::Armature* a = skeleton(); hasAnimation(a, "disappear"))
    a->play("disappear", 1);
  else
    visible = false;
  engine::Engine* e = PlinkPlink::engine;
  for (const Shown& s : ribbons_) {
    if (s.showing != showing) continue;
    HUD_LevelUp_Ribbon_Normal* r = s.ribbon;
    // A drop-in tween may still be moving the ribbon, so it is cleared before the shrink starts.
    e->tweens().removeTweens(r);
    // The erase happens when the shrink completes, not during this loop, which would invalidate
    // its iteration. The entry leaves ribbons_ before the ribbon leaves its parent, so ribbons()
    // does not hand out a pointer to a released one.
    e->tweens().tween(r, kShrinkMs).to("scale", 0).ease("easeInBack").onComplete([this, r] {
      ribbons_.erase(std::remove_if(ribbons_.begin(), ribbons_.end(),
                                    [r](const Shown& s) { return s.ribbon == r; }),
                     ribbons_.end());
      r->removeFromParent();
    });
  }
}
