/*
 * Announces a bonus level through a chain of callbacks. animateAppear stores the type and starts
 * the skeleton, the skeleton's completion event starts the caption, and tweens with a timer
 * between them fade the caption in, hold it and fade it out. The stored type links the first step
 * to the later ones. The pictures and skeleton are made when the alert first joins the stage, so
 * it must be on the stage before it is asked to appear.
 */
#include "game/sprites/HUD_BonusLevel_Alert.h"

#include "engine/core/Timers.h"
#include "engine/display/DisplayEvents.h"
#include "engine/framework/Engine.h"
#include "engine/framework/StateObjects.h"
#include "engine/render/StageSize.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/tween/Tween.h"
#include "game/core/PlinkPlink.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/OverlayParts.h"
#include "game/sprites/OverlayPictures.h"
#include "game/sprites/ShieldPresses.h"

namespace {
constexpr float W = engine::kStageWidth, H = engine::kStageHeight;
const std::vector<const char*> kWords = {"woah", "getReady",   "boom",
                                         "bam",  "dundundunn", "whutwhut"};
}  // namespace

HUD_BonusLevel_Alert::HUD_BonusLevel_Alert(World1_InfiniteLevel* level) : level_(level) {
  name = "bonusLevel_alert";
  touchable = false;
  addEventListener(engine::display_events::kAddedToStage, this, &HUD_BonusLevel_Alert::build);
}

// The table is made afresh on each call and so reads the current fields: before build they are all
// null. An unknown type also gives null, which showCaption tests for.
engine::Image* HUD_BonusLevel_Alert::caption(const std::string& type) const {
  const std::pair<const char*, engine::Image*> all[] = {
      {"drawbridge", bonusLVLSession_copy_drawbridge},
      {"jeebjeeb", bonusLVLSession_copy_jeebjeeb},
      {"bunntail", bonusLVLSession_copy_bunntail},
      {"purrpaw", bonusLVLSession_copy_purrpaw},
      {"warriorOfWuv", bonusLVLSession_copy_warriorOfWuv},
      {"bossjeeb", bonusLVLSession_copy_bossjeeb}};
  for (const auto& [t, img] : all)
    if (type == t) return img;
  return nullptr;
}

void HUD_BonusLevel_Alert::build() {
  // Removed at once, so leaving and rejoining the stage doesn't build a second set of parts.
  removeEventListener(engine::display_events::kAddedToStage, this, &HUD_BonusLevel_Alert::build);
  // Holds the addresses of the fields so the loop can fill them. A new type needs an entry both
  // here and in caption.
  const std::pair<const char*, engine::Image**> slots[] = {
      {"drawbridge", &bonusLVLSession_copy_drawbridge},
      {"jeebjeeb", &bonusLVLSession_copy_jeebjeeb},
      {"bunntail", &bonusLVLSession_copy_bunntail},
      {"purrpaw", &bonusLVLSession_copy_purrpaw},
      {"warriorOfWuv", &bonusLVLSession_copy_warriorOfWuv},
      {"bossjeeb", &bonusLVLSession_copy_bossjeeb}};
  for (const auto& [type, field] : slots) {
    auto img = centredPicture(std::string("elements_bonusLevel_copy_") + type, "bonus-level alert");
    img->x = W / 2;
    img->y = H / 2 - 150;
    img->visible = false;
    *field = addChild(std::move(img));
  }
  if (auto display = overlay::buildSkeleton("bonusLevel_popUp", "bonus-level alert")) {
    display->x = W / 2;
    display->y = 200;
    display->visible = false;
    skeleton_ = addChild(std::move(display));
    engine::Armature& a = skeleton_->armature();
    a.events().addEventListener("complete", this, &HUD_BonusLevel_Alert::onSkeletonComplete);
    if (level_) level_->objects().skeletonClock().add(&a);
  }
  visible = false;
  touchable = false;
}

// The type is stored first because the caption may be needed within this call or only when
// "appear" completes.
void HUD_BonusLevel_Alert::animateAppear(const std::string& bonusLevel_type) {
  type_ = bonusLevel_type;
  overlay::playFanfare("bonusLevel_appear");
  engine::Armature* a = skeleton_ ? &skeleton_->armature() : nullptr;
  if (hasAnimation(a, "base")) a->play("base", 1);
  overlay::showRandomMessage(a, "elements_bonusLevel_message_", kWords);
  visible = true;
  // A missing skeleton also takes this branch, so the caption doesn't wait for an event that can't
  // come.
  if (!hasAnimation(a, "appear")) {
    showCaption();
    return;
  }
  skeleton_->visible = true;
  a->play("appear", 1);
}

// The caption starts as "appear" ends and overlaps "disappear". Completions of other animations,
// such as "base", are ignored.
void HUD_BonusLevel_Alert::onSkeletonComplete(const engine::Event& e) {
  if (e.data.text() == "appear") {
    if (hasAnimation(&skeleton_->armature(), "disappear"))
      skeleton_->armature().play("disappear", 1);
    else
      skeleton_->visible = false;
    showCaption();
  } else if (e.data.text() == "disappear") {
    skeleton_->visible = false;
  }
}

void HUD_BonusLevel_Alert::showCaption() {
  engine::Image* c = caption(type_);
  engine::Engine* e = PlinkPlink::engine;
  if (!c || !e) return;
  // Stops a fade still running on this caption, which would otherwise compete with the new one for
  // alpha.
  e->tweens().removeTweens(c);
  // Alpha goes to 0 before the caption is made visible, so it can't flash at full strength.
  c->alpha = 0;
  c->visible = true;
  // From here the caption lasts 600 + 4000 + 300 = 4900 ms, after which it and the alert are
  // hidden.
  e->tweens().tween(c, kCaptionInMs).to("alpha", 1).onComplete([this, c, e] {
    e->timers().setTimeout(
        kCaptionHoldMs,
        [this, c, e] {
          // The alert may have been taken off the stage during the hold; then no fade-out is
          // started.
          if (!onStage()) return;
          e->tweens().tween(c, kCaptionOutMs).to("alpha", 0).onComplete([this, c] {
            c->visible = false;
            visible = false;
          });
        },
        lifetime().watch());
  });
}
