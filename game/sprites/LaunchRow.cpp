/*
 * Fills a row with knights, keeps them evenly spaced and turns a drag into a launch. Two lists
 * carry the state: `all` holds the knights in creation order and decides the slots, while
 * `standing` holds those a touch may pick. fill and activateOne create knights through makeKnight
 * and end in arrangeRow, which slides the views to their slots and then fades in newcomers.
 * onTouch holds arrangeRow back through isOnTouch while a finger is down, and the release either
 * launches the picked knight or rearranges the row.
 */
#include "game/sprites/LaunchRow.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"
#include "engine/framework/Console.h"
#include "engine/framework/Engine.h"
#include "engine/framework/StateObjects.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/tween/Tween.h"
#include "game/configs/Specs.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/Bunntail_Basic.h"
#include "game/elements/Purrpaw_Basic.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/HUD_SpringGauge.h"

namespace {
constexpr double W = engine::kStageWidth, H = engine::kStageHeight;
// The knights' centres stand this far from the row line: half the in-row quad's height plus 10.
constexpr double kCentreOffset = 37;
// The order matters to playIdle: index 0 is the plain stand, and 1 to 4 are the livelier idles
// drawn once the trumpets have sounded.
const char* const kIdles[5] = {"idle_stand", "idle_dance1", "idle_dance2", "idle_dance3",
                               "idle_dab"};

// Null without an engine. The callers check for it, and arrangeRow then sets the positions at once
// instead of sliding.
engine::TweenManager* tweens() {
  return PlinkPlink::engine ? &PlinkPlink::engine->tweens() : nullptr;
}

void poof(double x, double y) {
  if (!PlinkPlink::currentState) return;
  auto spot = std::make_shared<GameEvents::Spot>();
  spot->x = x;
  spot->y = y;
  PlinkPlink::currentState->dispatchEvent(GameEvents::poofed, engine::EventData::record(spot));
}
}  // namespace

template <class K>
LaunchRow<K>::LaunchRow(const RowKind& kind, World1_InfiniteLevel* level)
    : kind_(kind), level_(level) {
  // The arena is divided into max_ammo + 2 = 16 spots, so a full row of 14 still leaves one free
  // spot beside each tower. The x limits use the default halfWidth until fill measures a real
  // view.
  max_row_width = W - 2 * tower_width;
  spot_width = max_row_width / (max_ammo + 2);
  right_xLimit = W - tower_width - halfWidth;
  left_xLimit = tower_width + halfWidth;
  addEventListener(engine::display_events::kAddedToStage, this, &LaunchRow::onAddedToStage);
  if (!level_) return;
  level_->addEventListener(kind_.requestEvent, this, &LaunchRow::activateOne);
  level_->addEventListener(GameEvents::trumpetsPlayed, this, &LaunchRow::onTrumpetsPlayed);
  if (PlinkPlink::engine) {
    const char* request = kind_.requestEvent;
    // The command only dispatches the request event on whichever state is current when it is
    // typed. It captures the event name rather than the row, and is tied to life_ so that it ends
    // with the row.
    PlinkPlink::engine->console().registerCommand(
        kind_.consoleCommand,
        [request](const std::string&) {
          if (PlinkPlink::currentState) PlinkPlink::currentState->dispatchEvent(request);
        },
        life_.watch(), this);
  }
}

template <class K>
LaunchRow<K>::~LaunchRow() {
  // The in-row views are this row's children; the knights themselves may already be gone.
  if (auto* t = tweens())
    for (const auto& c : children()) t->removeTweens(c.get());
}

template <class K>
void LaunchRow<K>::onAddedToStage() {
  // Removed first, because a second arrival on the stage would otherwise add another touch quad.
  removeEventListener(engine::display_events::kAddedToStage, this, &LaunchRow::onAddedToStage);
  auto q = std::make_unique<engine::Quad>(float(W), float(H * Specs::ROW_HEIGHT_RATIO), 0xFFFFFF);
  q->name = kind_.quadName;
  q->alpha = 0;
  reference_quad = addChild(std::move(q));
  // With the pivot on the bottom edge, the row's y marks the row line for both kinds: this band
  // extends upward from it, the other one downward.
  if (kind_.above) pivotY = float(reference_quad->quadHeight);
  y = float(H * Specs::ROWY_RATIO);
  reference_quad->addEventListener(engine::display_events::kTouch, this, &LaunchRow::onTouch);
}

template <class K>
double LaunchRow<K>::rowLineY() const {
  return H * Specs::ROWY_RATIO;
}

template <class K>
double LaunchRow<K>::referenceY() const {
  return rowLineY() + (kind_.above ? -kCentreOffset : kCentreOffset);
}

// Centres n slots in the arena, so the group shifts whenever n changes. One knight stands at the
// middle, W / 2; two stand half a spot_width to either side of it.
template <class K>
double LaunchRow<K>::slotX(int i, int n) const {
  return tower_width + (max_row_width - n * spot_width) / 2 + spot_width / 2 + i * spot_width;
}

// Adds the knight to the level's objects and its in-row view to this row. For a row above the line
// the view's y depends on pivotY, which onAddedToStage sets, so the row must be on the stage
// before knights are made.
template <class K>
K* LaunchRow<K>::makeKnight(std::shared_ptr<Unlockable_Character> record) {
  if (!level_) return nullptr;
  K* k = level_->objects().add(std::make_unique<K>(std::move(record), level_));
  Knight_InRow* view = addChild(k->takeInRowView());
  // In the row's own frame the reference line lies at the row line's place plus the offset.
  view->y = float(referenceY() - rowLineY() + (kind_.above ? pivotY : 0));
  view->animateEnterRow();
  return k;
}

template <class K>
void LaunchRow<K>::fill(int count) {
  requested = count;
  SaveGame* save = PlinkPlink::saveGame.get();
  if (!save) return;
  const RecordMap<Unlockable_Character>& map = save->*kind_.saved;
  // The smallest of the three wins: 20 asked for with 9 records gives 9, with 30 records 14. A
  // count of 0 or less creates no knight.
  const int n = std::min({count, int(map.size()), max_ammo});
  if (n != count)
    engine::log("row ", kind_.quadName, ": ", count, " knights asked for, ", map.size(),
                " records; the row takes ", n);
  int i = 0;
  for (const auto& entry : map) {
    if (i++ >= n) break;
    if (K* k = makeKnight(entry.second)) {
      standing.push_back(k);
      all.push_back(k);
    }
  }
  // isStart puts the views straight into their slots, without a slide across the arena when the
  // mode begins.
  arrangeRow(true);
  if (!all.empty()) {
    halfWidth = all.front()->inRow_sprite()->reference_quad()->quadWidth / 2;
    left_xLimit = tower_width + halfWidth;
    right_xLimit = W - tower_width - halfWidth;
  }
}

// Records are matched to knights by charSubType, so each call adds at most one knight and does
// nothing once `all` is as large as the map.
template <class K>
void LaunchRow<K>::activateOne() {
  SaveGame* save = PlinkPlink::saveGame.get();
  if (!save) return;
  const RecordMap<Unlockable_Character>& map = save->*kind_.saved;
  if (all.size() >= map.size()) return;
  for (const auto& entry : map) {
    const bool present = std::any_of(all.begin(), all.end(), [&](K* k) {
      return k->type() && k->type()->charSubType() == entry.second->charSubType();
    });
    if (present) continue;
    K* k = makeKnight(entry.second);
    if (!k) return;
    // The newcomer waits invisible at the row's left end. Alpha exactly 0 is the mark by which
    // arrangeRow's completion handler finds it and fades it in. If a finger is down, the
    // arrangeRow after the release brings it in.
    k->inRow_sprite()->alpha = 0;
    k->inRow_sprite()->x = 0;
    standing.push_back(k);
    all.push_back(k);
    arrangeRow();
    return;
  }
}

template <class K>
void LaunchRow<K>::playIdle(K* k, bool danceOnly) {
  const int i = danceOnly       ? Utils::randomNumber(1, 4)
                : trumpetsHeard ? Utils::randomNumber(0, 4)
                                : 0;
  k->playAnimation(std::string(kind_.animPrefix) + kIdles[std::clamp(i, 0, 4)]);
}

// Listens for one ending only. If another animation, such as the charge, has replaced the slide,
// the listener still goes but no idle is started over it.
template <class K>
void LaunchRow<K>::onSlideComplete(K* k, const engine::Event& e) {
  engine::ListenerKey key;
  key.owner = this;
  if (k->db_image()) k->db_image()->armature().events().removeListener("complete", key);
  waitingForSlideEnd_.erase(k);
  const std::string& name = e.data.text();
  if (name == std::string(kind_.animPrefix) + "slide_L" ||
      name == std::string(kind_.animPrefix) + "slide_R")
    playIdle(k, false);
}

template <class K>
void LaunchRow<K>::arrangeRow(bool isStart) {
  if (isOnTouch) return;
  std::vector<K*> placed;
  // Slots are counted over knights that are not away, so the others close the gap a launch leaves
  // and open it again on a return.
  for (K* k : all)
    if (!k->isAway) placed.push_back(k);
  const int n = int(placed.size());
  for (int i = 0; i < n; ++i) {
    K* k = placed[size_t(i)];
    Knight_InRow* view = k->inRow_sprite();
    const double target = slotX(i, n);
    // Compared as float because x is stored as float; against the double target, a knight already
    // in place could seem off its slot and play a slide.
    if (view->x != float(target)) {
      k->playAnimation(
          std::string(kind_.animPrefix) + (view->x > float(target) ? "slide_L" : "slide_R"), 1);
      // The set admits a knight once, so a rearrangement in the middle of a slide does not add a
      // second listener.
      if (k->db_image() && waitingForSlideEnd_.insert(k).second) {
        engine::ListenerKey key;
        key.owner = this;
        k->db_image()->armature().events().addListener(
            "complete", key, [this, k](const engine::Event& e) { onSlideComplete(k, e); },
            life_.watch());
      }
    }
    engine::TweenManager* t = tweens();
    if (isStart || !t) {
      view->x = float(target);
      continue;
    }
    // The earlier slide is dropped first, or two tweens would pull x toward different slots.
    t->removeTweens(static_cast<engine::DisplayObject*>(view));
    t->tween(static_cast<engine::DisplayObject*>(view), 300)
        .to("x", target)
        .ease("easeInOut")
        .onComplete([this, placed] {
          // Runs at the end of every knight's slide, so fading_ keeps a later completion from
          // starting the same fade again. `placed` is a copy from this arrangement: a knight that
          // joined since is left for its own.
          for (K* s : all) {
            Knight_InRow* v = s->inRow_sprite();
            if (std::find(placed.begin(), placed.end(), s) == placed.end() || s->isAway ||
                v->alpha != 0 || fading_.count(v))
              continue;
            fading_.insert(v);
            if (auto* tw = tweens())
              tw->tween(static_cast<engine::DisplayObject*>(v), 300)
                  .to("alpha", 1)
                  .onComplete([this, v] { fading_.erase(v); });
            poof(v->x, rowLineY() + (kind_.above ? -27 : 54));
          }
        });
  }
}

// The cast turns away null and knights of the other kind, and one already standing is not added
// twice. With 3 standing, index 7 appends and index -1 puts it first.
template <class K>
void LaunchRow<K>::insertStanding(Knight_Basic* knight, int index) {
  auto* k = dynamic_cast<K*>(knight);
  if (!k || std::find(standing.begin(), standing.end(), k) != standing.end()) return;
  standing.insert(standing.begin() + std::clamp<ptrdiff_t>(index, 0, ptrdiff_t(standing.size())),
                  k);
}

// Works once. From here on, playIdle also draws dances after a slide; all knights start one right
// now.
template <class K>
void LaunchRow<K>::onTrumpetsPlayed() {
  if (trumpetsHeard) return;
  trumpetsHeard = true;
  if (level_)
    level_->removeEventListener(GameEvents::trumpetsPlayed, this, &LaunchRow::onTrumpetsPlayed);
  for (K* k : all) playIdle(k, true);
}

// Maps the pull to a frame from 0 to 99: 57.8 shows frame 57, 100 and beyond hold 99, and a pull
// above the reference line shows 0.
template <class K>
void LaunchRow<K>::charge(K* k, double pull) {
  const double frame = pull < 0 ? 0 : pull >= 100 ? 99 : std::floor(pull);
  k->stopAt(std::string(kind_.animPrefix) + "jump_charge", frame);
}

template <class K>
void LaunchRow<K>::onTouch(const engine::Event& e) {
  auto te = e.data.record<engine::TouchEvent>();
  if (!te || !reference_quad) return;
  const engine::Touch* touch = te->getTouch(reference_quad);
  if (!touch || touch->phase == engine::TouchPhase::Hover || standing.empty()) return;
  // Stage y grows downward, so the pull is positive below the knights' centres and negative above
  // them.
  const double pull = touch->globalY - referenceY();
  const bool up = touch->globalY < touch->previousGlobalY;
  const float clampedX = float(std::clamp(double(touch->globalX), left_xLimit, right_xLimit));
  auto follow = [&](K* k) {
    charge(k, pull);
    k->inRow_sprite()->x = clampedX;
    if (springGauge) {
      springGauge->x = clampedX;
      springGauge->animateGauge(pull, up);
    }
  };
  if (touch->phase == engine::TouchPhase::Began) {
    // From here arrangeRow returns at once, so no new slide can pull the knight away from the
    // finger.
    isOnTouch = true;
    K* pick = standing.front();
    for (K* k : standing) {
      const float d = std::abs(touch->globalX - k->inRow_sprite()->x);
      if (d < std::abs(touch->globalX - pick->inRow_sprite()->x) && k->inRow_sprite()->alpha == 1)
        pick = k;
    }
    nearest = pick;
    poof(pick->inRow_sprite()->x, rowLineY() - 27 * (kind_.above ? 1 : -2));
    if (auto* t = tweens())
      t->removeTweens(static_cast<engine::DisplayObject*>(pick->inRow_sprite()));
    // The fade may have been cut off with the other tweens, so its end is made up here: the mark
    // is cleared and the view made fully visible.
    fading_.erase(pick->inRow_sprite());
    pick->inRow_sprite()->alpha = 1;
    // Looked up afresh at each touch, so no gauge from an earlier touch is kept. Without one, the
    // knight follows the finger alone.
    springGauge = nullptr;
    if (level_)
      if (engine::GameObject* holder = level_->objects().getObjectByName("hud_springGauge"))
        if (auto* c = holder->view() ? holder->view()->asContainer() : nullptr)
          springGauge = dynamic_cast<HUD_SpringGauge*>(c->getChildByName("springGauge"));
    follow(pick);
  } else if (touch->phase == engine::TouchPhase::Moved) {
    if (nearest) follow(nearest);
  } else if (touch->phase == engine::TouchPhase::Ended) {
    // Must be cleared before the arrangeRow calls below, which would otherwise return without
    // doing anything.
    isOnTouch = false;
    if (springGauge) springGauge->animateRelease();
    K* k = nearest;
    if (!k) return;
    if (pull <= 0) {
      arrangeRow();
    } else {
      // The launch x comes from the last follow and is therefore within the limits, while the pull
      // is taken at the release itself. A pull of 60 gives strength 0.6, one of 140 gives 1.
      const double x = k->inRow_sprite()->x;
      k->jump(std::min(pull, 100.0) / 100, x, referenceY());
      poof(x, referenceY());
      standing.erase(std::remove(standing.begin(), standing.end(), k), standing.end());
      arrangeRow();
    }
    nearest = nullptr;
  }
}

// The member templates are defined in this source file, so each knight type needs its
// instantiation here; a new one without it would fail to link.
template class LaunchRow<Bunntail_Basic>;
template class LaunchRow<Purrpaw_Basic>;
