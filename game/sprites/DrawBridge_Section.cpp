/*
 * Wears a bridge section down in steps and keeps its crack picture, solidity, animations and
 * sounds in agreement. Weight enters through tremble(), which draws on life_gauge, then on
 * breakage_counter, and at zero hands over to collapse(); restore() plays the repair, and its
 * completion event leads to reset(), the one place here that clears the collapsed state and makes
 * the fixture solid. Apart from the crack sound, sounds run the other way: the skeleton's own
 * events come back to handleSound(), which picks what to play. Without a skeleton db_image_ stays
 * null, and damage, collapse and repair still work.
 */
#include "game/sprites/DrawBridge_Section.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/framework/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/DrawBridge_Basic.h"

namespace {
// How long a collapsed section still carries bodies before it lets them through.
constexpr double kSensorDelayMs = 10;
}  // namespace

// The kind is held by reference, so it must outlive the section; the deck and pillar classes pass
// their static kKind.
DrawBridge_Section::DrawBridge_Section(DrawBridge_Basic* bridge, int number, const Kind& kind)
    : drawBridge(bridge), sectionNumber(number), kind_(kind) {
  name = "section" + std::to_string(number);
  touchable = false;
  std::unique_ptr<engine::ArmatureDisplay> display;
  if (PlinkPlink::dbFactory)
    display = PlinkPlink::dbFactory->buildArmatureDisplay(kind_.skeleton, "elements");
  if (!display) {
    engine::log("drawbridge: no skeleton \"", kind_.skeleton, "\" for section ", number,
                "; it works without its art");
    return;
  }
  engine::Armature& arm = display->armature();
  // The section answers its own sound events (a collapse plays two sounds, some set volumes).
  arm.soundHook = nullptr;
  arm.events().addEventListener("soundEvent", this, &DrawBridge_Section::handleSound);
  // Missing crack displays only cost their look; say which once.
  for (int i = 0; i < 2; ++i) {
    if (!kind_.slots[i]) continue;
    const int s = arm.slotIndex(kind_.slots[i]);
    for (int crack = 0; crack <= kind_.crackDisplays; ++crack) {
      bool found = false;
      if (s >= 0)
        for (const auto& d : arm.data().slots[size_t(s)].displays)
          found = found || d.name == displayName(i, crack);
      if (!found) {
        engine::log("drawbridge: skeleton \"", kind_.skeleton, "\" has no display \"",
                    displayName(i, crack), "\"; its cracks do not show");
        // Ends the outer loop as well once the break leaves this one, so the first gap is reported
        // and not each.
        i = 2;
        break;
      }
    }
  }
  db_image_ = addChild(std::move(display));
}

DrawBridge_Section::~DrawBridge_Section() = default;

std::string DrawBridge_Section::displayName(int slot, int crack) const {
  std::string n = kind_.isDeck ? std::string(kind_.skeleton) + "_" + kind_.slots[slot]
                               : std::string(kind_.slots[slot]);
  if (crack > 0) n += "_crack" + std::to_string(crack);
  return n;
}

std::string DrawBridge_Section::shownDisplay(int slot) const {
  if (!db_image_) return {};
  const engine::Armature& arm = db_image_->armature();
  const int s = arm.slotIndex(kind_.slots[slot]);
  const engine::DisplayData* d = s >= 0 ? arm.currentDisplay(s) : nullptr;
  return d ? d->name : std::string();
}

void DrawBridge_Section::attachClock(engine::WorldClock& clock) {
  if (db_image_ && !clock.contains(&db_image_->armature())) clock.add(&db_image_->armature());
}

void DrawBridge_Section::tremble(double weight) {
  if (hasCollapsed_) return;
  life_gauge -= weight;
  // One call takes at most one breakage: at life 5 a weight of 35 lowers the counter by one and
  // puts the gauge back to life_max, however large the excess.
  if (life_gauge <= 0) {
    breakage_counter -= 1;
    life_gauge = life_max;
    playSound("bridge_crack");
  }
  if (breakage_counter <= 0) {
    collapse();
    return;
  }
  play("tremble");
  // A section whose limit is 1 starts with one breakage left, so the first tremble it survives
  // already shows crack2; crack1 needs a counter of 2.
  showCrack(breakage_counter == 1 ? 2 : 1);
}

void DrawBridge_Section::collapse() {
  // Set before the bridge's floating check, so that hasCollapsed() already answers true while the
  // check runs.
  hasCollapsed_ = true;
  if (PlinkPlink::engine && fixture) {
    engine::PhysicsFixture* f = fixture;
    PlinkPlink::engine->timers().setTimeout(
        kSensorDelayMs, [f] { f->setSensor(true); }, life_.watch());
  } else if (fixture) {
    fixture->setSensor(true);
  }
  if (drawBridge) drawBridge->checkFloatingSections();
  play("collapse");
  if (PlinkPlink::currentState) PlinkPlink::currentState->dispatchEvent(GameEvents::quake, 10);
  if (kind_.isDeck) showCrack(3);
}

void DrawBridge_Section::restore() {
  isRestoring_ = true;
  if (!db_image_ || !db_image_->armature().data().animation("repair")) {
    engine::log("drawbridge: section ", sectionNumber,
                " has no \"repair\" animation; whole at once");
    // Without the animation no completion would arrive to finish the repair, so it is finished
    // here.
    reset();
    return;
  }
  play("repair");
  // A repair restarted midway keeps its first listener, so one completion is handled once.
  if (!listeningForRepair_) {
    listeningForRepair_ = true;
    db_image_->armature().events().addEventListener("complete", this,
                                                    &DrawBridge_Section::onRepairComplete);
  }
}

void DrawBridge_Section::onRepairComplete(const engine::Event& e) {
  // The event's text names the animation; the end of any other leaves the repair pending.
  if (e.data.text() != "repair") return;
  listeningForRepair_ = false;
  db_image_->armature().events().removeEventListener("complete", this,
                                                     &DrawBridge_Section::onRepairComplete);
  reset();
}

void DrawBridge_Section::reset() {
  life_gauge = life_max;
  breakage_counter = breakage_limit;
  if (fixture) fixture->setSensor(false);
  isRestoring_ = false;
  hasCollapsed_ = false;
  // Our skeleton runtime lets a chosen display outlast the animation keys, so the rebuilt
  // bricks are put back here.
  showCrack(0);
}

// Leaves the fixture and both state flags alone, unlike reset(), so it cannot bring a collapsed
// section back.
void DrawBridge_Section::fullRepair() {
  life_gauge = life_max;
  breakage_counter = breakage_limit;
  play("base");
  showCrack(0);
}

// A deck at life_max 5 strengthened by 20 reaches 25 and keeps one breakage; one more point makes
// 26, above its threshold, and the limit becomes 2. The gauge and the counter are not touched
// here, so the second breakage counts from the next reset() or fullRepair().
void DrawBridge_Section::updateBridgeStrength(int bridgeStrength) {
  life_max += bridgeStrength;
  if (life_max > kind_.secondBreakageAbove && breakage_limit == 1) breakage_limit = 2;
}

void DrawBridge_Section::showCrack(int crack) {
  if (!db_image_) return;
  crack = std::min(crack, kind_.crackDisplays);
  for (int slot = 0; slot < 2; ++slot)
    if (kind_.slots[slot])
      db_image_->armature().showSlotDisplay(kind_.slots[slot], displayName(slot, crack));
}

void DrawBridge_Section::play(const char* animation) {
  if (db_image_) db_image_->armature().play(animation, 1);
}

double DrawBridge_Section::stageX() const {
  return (drawBridge ? drawBridge->centreX() : 0) + double(x);
}

void DrawBridge_Section::playSound(const char* id, double volume) {
  if (!PlinkPlink::engine) return;
  engine::SoundManager& sounds = PlinkPlink::engine->sounds();
  if (volume >= 0) sounds.setVolume(id, volume);
  constexpr double halfW = engine::kStageWidth / 2.0;
  // Maps stage x onto the pan: 0 gives -1, the middle 0 and the right edge 1.
  sounds.playSound(id, 1, -(halfW - stageX()) / halfW);
}

void DrawBridge_Section::handleSound(const engine::Event& e) {
  const std::string& id = e.data.text();
  if (id == "bridge_stub") {
    playSound("bridge_stub", 0.1);
  } else if (kind_.isDeck && id == "bridge_collapse_deck") {
    playSound("bridge_stub");
    playSound("bridge_collapse_deck");
  } else if (kind_.isDeck && id == "bridge_repair_deck") {
    playSound("bridge_repair_deck", 0.1);
    playSound("bridge_tremble");
  } else if (!kind_.isDeck && id == "bridge_collapse_pillar") {
    playSound("bridge_stub");
    playSound("bridge_collapse_pillar");
  } else if (!kind_.isDeck && id == "bridge_repair") {
    playSound("bridge_repair_pillar");
  }
}
