/*
 * Gives the overlays their sounds, skeletons, random words and dropping ribbons. Ribbons go
 * through two steps: placeRibbon fixes the resting place and hides the ribbon, and dropIn later
 * reads that place as the target of its tween. dropIn works as a chain in which the completion of
 * one tween starts the next ribbon. What waits for a later moment, a fanfare's end or a ribbon's
 * landing, is tied to a lifetime.
 */
#include "game/sprites/OverlayParts.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Engine.h"
#include "engine/render/StageSize.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/configs/Utils.h"
#include "game/core/PlinkPlink.h"
#include "game/sprites/HUD_LevelUp_Ribbon_Normal.h"

namespace overlay {

namespace {

double savedMusicVolume() {
  return PlinkPlink::saveGame ? PlinkPlink::saveGame->bgMusic_volume : 0.5;
}

// Heard on a fanfare's instance: its end sets the run's music level again.
struct FanfareEnd {};
// Only its address matters: it tags the listener key in playFanfare.
FanfareEnd kFanfareEnd;

}  // namespace

void playFanfare(const char* sound) {
  engine::Engine* e = PlinkPlink::engine;
  if (!e) return;
  engine::SoundManager& sounds = e->sounds();
  sounds.group("BGM").setVolume(savedMusicVolume() - 0.4);
  std::shared_ptr<engine::SoundInstance> fanfare = sounds.playSound(sound);
  if (!fanfare) return;
  engine::SoundManager* owner = &sounds;
  // The saved volume is read again when the sound ends, so a change made during the fanfare
  // counts. With 0.5 saved, the music plays at 0.1 under the fanfare and at 0.4 after it.
  fanfare->addListener(
      engine::SoundInstance::kEnded, engine::ListenerKey::tagged(&kFanfareEnd, "fanfareEnd"),
      [owner](const engine::Event&) { owner->group("BGM").setVolume(savedMusicVolume() - 0.1); },
      fanfare->lifetime().watch());
}

void playSound(const char* sound) {
  if (PlinkPlink::engine) PlinkPlink::engine->sounds().playSound(sound);
}

std::unique_ptr<engine::ArmatureDisplay> buildSkeleton(const char* armature, const char* who) {
  std::unique_ptr<engine::ArmatureDisplay> display;
  if (PlinkPlink::dbFactory)
    display = PlinkPlink::dbFactory->buildArmatureDisplay(armature, "elements");
  if (!display) {
    engine::log(who, ": no skeleton \"", armature, "\"; it shows without its animation");
    return nullptr;
  }
  display->name = armature;
  display->touchable = false;
  return display;
}

std::string showRandomMessage(engine::Armature* skeleton, const std::string& prefix,
                              const std::vector<const char*>& words) {
  // An empty list has no valid index to draw, so it answers an empty string and leaves the slot as
  // it is.
  if (words.empty()) return {};
  const std::string word = words[size_t(Utils::randomNumber(0, int(words.size()) - 1))];
  if (skeleton) skeleton->replaceSlotDisplay("message1", prefix + word);
  return word;
}

void placeRibbon(engine::DisplayObjectContainer& owner, HUD_LevelUp_Ribbon_Normal& ribbon,
                 const std::string& line, float top, int k) {
  // The text is set before the height is measured below. With top 100 and a height of 40, ribbon 2
  // rests at y 180.
  ribbon.message(line);
  ribbon.x = engine::kStageWidth / 2;
  ribbon.y = top + float(k) * ribbon.getBounds(&ribbon).height;
  ribbon.alpha = 0;
  ribbon.visible = false;
  owner.addChild(&ribbon);
}

void dropIn(std::vector<engine::DisplayObject*> ribbons, double ms, engine::LifeWatch owner,
            std::function<void()> done) {
  engine::Engine* e = PlinkPlink::engine;
  if (!owner.alive()) return;
  // The ribbons still to come, each with its own watch so that one removed meanwhile is skipped.
  struct Next {
    engine::DisplayObject* ribbon;
    engine::LifeWatch alive;
  };
  auto queue = std::make_shared<std::vector<Next>>();
  for (engine::DisplayObject* r : ribbons)
    if (r) queue->push_back({r, r->lifetime().watch()});
  // Each step holds itself only weakly; the tween that waits for a ribbon holds it strongly,
  // so the chain lives exactly as long as a ribbon is on its way.
  auto step = std::make_shared<std::function<void(size_t)>>();
  *step = [e, ms, owner, queue, done, weak = std::weak_ptr(step)](size_t i) {
    // Checked at every step, because the owner may have gone while the previous ribbon was
    // falling.
    if (!owner.alive()) return;
    while (i < queue->size() && !(*queue)[i].alive.alive()) ++i;
    if (i >= queue->size()) {
      if (done) done();
      return;
    }
    engine::DisplayObject* r = (*queue)[i].ribbon;
    // The current y is the resting place, so the ribbon must already be placed: one resting at 180
    // starts at 160 and falls back to 180.
    const float restY = r->y;
    r->y = restY - 20;
    r->alpha = 0;
    r->visible = true;
    auto self = weak.lock();
    // Without an engine there are no tweens, so the ribbon is put at rest and the next one follows
    // within the same call.
    if (!e) {
      r->y = restY;
      r->alpha = 1;
      if (self) (*self)(i + 1);
      return;
    }
    e->tweens()
        .tween(r, ms)
        .to("y", restY)
        .to("alpha", 1)
        .ease("easeOutBounce")
        .onComplete([self, i] {
          if (self) (*self)(i + 1);
        });
  };
  (*step)(0);
}

}  // namespace overlay
