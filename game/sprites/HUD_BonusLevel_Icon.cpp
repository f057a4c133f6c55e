/*
 * Shows a bonus level's progress as a gauge that turns into a button when full. updateFill adds
 * progress and stores it in the save record until a visible icon reaches 100, when activate
 * switches touches on. A completed tap empties the gauge, switches touches off and tells the level
 * which bonus to start. isEnabled, touchable and the quad's touch listener change together, so
 * code that alters one must alter the others.
 */
#include "game/sprites/HUD_BonusLevel_Icon.h"

#include <algorithm>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"
#include "engine/framework/Console.h"
#include "engine/framework/Engine.h"
#include "engine/framework/StateObjects.h"
#include "engine/render/StageSize.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/OverlayParts.h"

namespace {
constexpr float W = engine::kStageWidth;

// Returns a pointer into the save record, so callers read and write the stored fill through it. It
// can be null and is tested at each use.
int32_t* savedFill(const std::string& type) {
  return PlinkPlink::saveGame ? PlinkPlink::saveGame->fillByName("currentFill_" + type) : nullptr;
}
}  // namespace

HUD_BonusLevel_Icon::HUD_BonusLevel_Icon(std::string bonusType, World1_InfiniteLevel* level)
    : type(std::move(bonusType)), level_(level) {
  name = "bonusLevel_icon";
  touchable = false;
  reference_quad = addReferenceQuad(*this, 70, 70, "reference_quad");

  if (auto display = overlay::buildSkeleton("icon_bonusLevel", "bonus-level icon")) {
    display->name = "bonusLevel_icon_" + type;
    skeleton_ = addChild(std::move(display));
    engine::Armature& a = skeleton_->armature();
    a.play("base", 1);
    a.replaceSlotDisplay("icon", "elements_icon_bonusLevel_" + type + "_icon");
    a.replaceSlotDisplay("fill", "elements_icon_bonusLevel_" + type + "_fill");
    if (level_) level_->objects().skeletonClock().add(&a);
  }
  // A stored fill of 100 or more doesn't activate the icon here; the next updateFill does so if
  // the icon is visible.
  if (const int32_t* saved = savedFill(type)) fill = *saved;
  showGauge();

  if (level_ && level_->engine())
    level_->engine()->console().registerCommand(
        "bonusLevel",
        [this, self = lifetime().watch()](const std::string&) {
          // The watch is tested first because level_ is a member and can't be read once the icon
          // is gone.
          if (self.alive() && level_)
            level_->dispatchEvent(GameEvents::bonusLevelTriggered, std::string("jeebjeeb"));
        },
        level_->runWatch(), this);
}

engine::Armature* HUD_BonusLevel_Icon::skeleton() const {
  return skeleton_ ? &skeleton_->armature() : nullptr;
}

void HUD_BonusLevel_Icon::showGauge() {
  engine::Armature* a = skeleton();
  if (!a) return;
  const engine::AnimationData* gauge = a->data().animation("disabled");
  // Only a hidden icon passes 100: it shows its last frame.
  const double last = gauge ? gauge->duration : 100;
  // With a last frame of 100, a fill of 130 shows frame 100 and a negative one shows frame 0.
  a->gotoAndStopByFrame("disabled", std::clamp(double(fill), 0.0, last));
}

void HUD_BonusLevel_Icon::updateFill(double amount) {
  // Fractions are dropped on each call: an amount of 1.4 adds 2, and 0.4 adds nothing.
  fill += int(fill_multiplier * amount);
  // From 97, an amount of 2 makes 101: a visible icon is held at 100 and activated, while a hidden
  // one keeps and saves 101. The early return also keeps showGauge from replacing the "activated"
  // animation.
  if (fill >= 100 && visible) {
    fill = 100;
    if (!isEnabled) activate();
    return;
  }
  showGauge();
  if (int32_t* saved = savedFill(type)) *saved = fill;
}

void HUD_BonusLevel_Icon::activate() {
  if (engine::Armature* a = skeleton()) a->play("activated", 1);
  touchable = true;
  reference_quad->addEventListener(engine::display_events::kTouch, this,
                                   &HUD_BonusLevel_Icon::onTouch);
  isEnabled = true;
  // The pan runs from -1 at the left edge through 0 at mid-stage to 1 at the right edge.
  if (PlinkPlink::engine)
    PlinkPlink::engine->sounds().playSound("bonusLevel_iconEnabled", 1, (x - W / 2) / (W / 2));
}

void HUD_BonusLevel_Icon::onTouch(const engine::Event& e) {
  auto te = e.data.record<engine::TouchEvent>();
  if (!te || !isEnabled) return;
  const engine::Touch* t = te->getTouch(reference_quad);
  if (!t) return;
  te->stopPropagation();
  if (t->phase == engine::TouchPhase::Began) {
    setScale(0.9f);
    return;
  }
  if (t->phase != engine::TouchPhase::Ended) return;
  setScale(1);
  // Measured after the scale is back to 1, so the release is tested against the full quad, not the
  // pressed one at 0.9.
  const engine::Rect r = reference_quad->getBounds(nullptr);
  if (!r.contains({t->globalX, t->globalY})) return;
  overlay::playSound("btn_positive_enter");
  fill = 0;
  isEnabled = false;
  touchable = false;
  reference_quad->removeEventListener(engine::display_events::kTouch, this,
                                      &HUD_BonusLevel_Icon::onTouch);
  showGauge();
  // Sent last, so listeners find the icon already emptied and disabled.
  if (level_) level_->dispatchEvent(GameEvents::bonusLevelTriggered, type);
}
