// The player in a run: the overlays it answers, the equip screens, and the strikes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Engine.h"
#include "tools/player/Player.h"

namespace player {
namespace {

constexpr uint64_t kSecond = 60;
constexpr float kStageW = 1334;
// The knights' sideways reach (the rows keep them 122.5 px inside each edge).
constexpr float kLeftmost = 123, kRightmost = kStageW - 123;
// A knight's jump at full pull: from 27 px above the row's reference line to y 25 in 30
// frames, easing out (cubic); its top is about 25 px above its middle.
constexpr float kApex = 25, kKnightHalf = 25;
constexpr int kRiseFrames = 30;
const char* const kRenames[] = {"Pip", "Bo", "Tumble", "Mo", "Fizz", "Nib", "Lark", "Pog"};

float riseY(float y0, int framesIn) {
  const double e = std::min(1.0, double(framesIn) / kRiseFrames);
  return float(y0 + (kApex - y0) * (1 - std::pow(1 - e, 3)));
}

}  // namespace

void Player::inRun() {
  trackTargets();
  if (frame_ < nextLook_) {
    if (engine_->playing()) lastDone_ = frame_;
    return;
  }
  if (overlayInRun()) return;
  if (engine_->playing()) play();
}

bool Player::overlayInRun() {
  // The equip screens over the run.
  if (scene_.first("equip_screenNavigator")) return inEquip();
  // Game over: the three shields.
  if (scene_.first("gameOver_screen")) {
    const double r = random_.unit();
    const char* pick = r < 0.6 ? "shield_tryAgain" : r < 0.85 ? "shield_exit" : "shield_store";
    if (engine::DisplayObject* s = scene_.tappableNamed(pick, 0)) {
      tap(s, 90, (std::string("gameOver:") + pick).c_str());
    } else {
      for (const char* any : {"shield_tryAgain", "shield_exit", "shield_store"})
        if (engine::DisplayObject* s = scene_.tappableNamed(any, 0)) {
          tap(s, 90, (std::string("gameOver:") + any).c_str());
          break;
        }
    }
    return true;
  }
  // The pause: its store question, or one of its quarters.
  if (scene_.first("pause_screen")) {
    if (engine::DisplayObject* yes = scene_.tappableNamed("btn_yeppers")) {
      engine::DisplayObject* no = scene_.tappableNamed("btn_nope");
      const bool go = random_.chance(0.7) || !no;
      tap(go ? yes : no, 90, go ? "pause:store" : nullptr);
      return true;
    }
    const double r = random_.unit();
    const char* pick = r < 0.75 ? "quad1" : r < 0.85 ? "quad3" : r < 0.95 ? "quad4" : "quad2";
    engine::DisplayObject* q = scene_.tappableNamed(pick, 0);
    if (!q) q = scene_.tappableNamed("quad1", 0);
    if (q) {
      const bool title = q->name == "quad3";
      tap(q, 40, title ? "pause:title" : q->name == "quad1" ? "pause:resume" : nullptr);
    }
    return true;
  }
  // The level-up screen and the bonus-level results: go on, now and then leave.
  if (engine::DisplayObject* resume = scene_.tappableNamed("btn_resume")) {
    engine::DisplayObject* exit = scene_.tappableNamed("btn_exit");
    if (exit && random_.chance(0.15))
      tap(exit, 90, "overlay:exit");
    else
      tap(resume, 60, "overlay:resume");
    return true;
  }
  // The tutorial's question (take the lessons again, or not), then its lessons.
  if (engine::DisplayObject* yup = scene_.tappableNamed("btn_yup")) {
    engine::DisplayObject* nah = scene_.tappableNamed("btn_nah");
    const bool again = !nah || random_.chance(0.3);
    tap(again ? yup : nah, 30, again ? "tutorial:again" : "tutorial:no");
    return true;
  }
  for (const char* b : {"btn_gotIt", "btn_skip", "btn_whut"})
    if (engine::DisplayObject* n = scene_.tappableNamed(b)) {
      if (!std::strcmp(b, "btn_whut") && random_.chance(0.7)) continue;
      tap(n, 30);
      return true;
    }
  return false;
}

bool Player::inEquip() {
  lastDone_ = frame_;
  // The rename: confirm, type, or ask.
  if (engine::DisplayObject* change = scene_.tappableNamed("btn_change")) {
    ++stats_.renames;
    renameStep_ = 0;
    tap(change, 40);
    return true;
  }
  if (renameStep_ == 1 && !scene_.ofType("TextInput").empty()) {
    at(frame_, std::string("text ") + kRenames[random_.below(std::size(kRenames))]);
    renameStep_ = 2;
    busyUntil_ = frame_ + 1;
    nextLook_ = frame_ + 10;
    return true;
  }
  if (renameStep_ == 2) {
    if (tapNamed("btn_like", 30)) {
      renameStep_ = 3;
      return true;
    }
  }
  if (renameStep_ == 0 && renameWanted_)
    if (engine::DisplayObject* ask = scene_.tappableNamed("btn_changeName")) {
      renameWanted_ = false;
      renameStep_ = 1;
      tap(ask, 40);
      return true;
    }
  // A picker: one of its cards.
  if (equipStep_ == 2) {
    std::vector<engine::DisplayObject*> cards;
    for (const Shown& s : scene_.named("panelBtn")) {
      const engine::DisplayObject* card = s.node->parent();
      if (!card || card->name.rfind("Panel_Equip", 0) != 0 || card->name == "Panel_EquipCharacter")
        continue;
      if (scene_.tappable(s.node, 0)) cards.push_back(s.node);
    }
    if (!cards.empty()) {
      ++stats_.equips;
      equipStep_ = 3;
      tap(cards[random_.below(cards.size())], 40);
      return true;
    }
  }
  // The knights' cards: a sword, shield or skin half.
  if (equipStep_ == 1) {
    // The halves of what the player owns for that row's knights (the skin half also renames).
    std::vector<engine::DisplayObject*> halves;
    const bool rename = lastGold_ >= 500 && random_.chance(0.4);
    for (const char* part : {"swordBtn", "shieldBtn", "skinBtn"}) {
      const std::string kind = std::string(part, std::strlen(part) - 3);
      if (!owned_.count(kind + ":" + equipFor_) && !(rename && kind == "skin")) continue;
      for (const Shown& s : scene_.named(part))
        if (scene_.tappable(s.node, 0)) halves.push_back(s.node);
    }
    if (!halves.empty()) {
      engine::DisplayObject* h = halves[random_.below(halves.size())];
      renameWanted_ = h->name == "skinBtn" && rename;
      equipStep_ = 2;
      tap(h, 40);
      return true;
    }
  }
  // Done here: back out.
  for (const char* back : {"btn_exit", "btn_done", "btn_no", "btn_eww", "btn_nope"})
    if (engine::DisplayObject* b = scene_.tappableNamed(back)) {
      if (!std::strcmp(back, "btn_exit")) {
        equipStep_ = 0;
        renameStep_ = 0;
      }
      tap(b, 40, !std::strcmp(back, "btn_exit") ? "equip:exit" : nullptr);
      return true;
    }
  return true;
}

// --- playing -----------------------------------------------------------------------------------

void Player::trackTargets() {
  auto update = [&](std::map<const void*, Track>& tracks, const char* viewName,
                    const char* partName) {
    std::map<const void*, Track> next;
    size_t order = 0;
    for (const Shown& s : scene_.named(viewName)) {
      if (s.alpha < 0.3f) continue;
      engine::DisplayObject* shape = Scene::child(s.node, partName);
      if (!shape) continue;
      const engine::Rect b = Scene::bounds(shape);
      Track t;
      t.x = b.x + b.width / 2;
      t.y = b.y + b.height / 2;
      t.bottom = b.y + b.height;
      t.alpha = s.alpha;
      t.seen = frame_;
      t.order = order++;
      auto old = tracks.find(s.node);
      if (old != tracks.end() && frame_ > old->second.seen) {
        const Track& o = old->second;
        const float dt = float(frame_ - o.seen);
        const float vx = (t.x - o.x) / dt, vy = (t.y - o.y) / dt;
        // Physics moves things every second frame: smooth over the last few frames.
        t.vx = o.since ? 0.6f * o.vx + 0.4f * vx : vx;
        const float nvy = o.since ? 0.6f * o.vy + 0.4f * vy : vy;
        t.ay = o.since > 2 ? std::clamp(0.8f * o.ay + 0.2f * (nvy - o.vy) / dt, -0.3f, 0.3f) : 0;
        t.vy = nvy;
        t.since = o.since + 1;
        t.falling = o.falling;
      }
      next[s.node] = t;
    }
    tracks.swap(next);
  };
  update(creatures_, "plinkplink_sprite", "reference_shape");
  update(chests_, "itemChest", "reference_shape");
  // A bomb has no reference shape: its picture is its body.
  update(bombs_, "jeebomb", "elements_jeebomb");
  // An unlit bomb sinks at well under a pixel a frame; a lit one hangs, then falls.
  for (auto& [key, b] : bombs_)
    if (!b.falling && b.since > 2 && b.vy > 2) {
      b.falling = true;
      ++stats_.bombsLit;
    }
  // Aims that have run out (their targets may be back in a pool, their addresses reused).
  for (auto it = aimedAt_.begin(); it != aimedAt_.end();)
    it = it->second <= frame_ ? aimedAt_.erase(it) : std::next(it);
}

int Player::standing(const Row& row) const {
  int n = 0;
  for (const Shown& s : scene_.named(row.knight))
    if (s.alpha > 0.9f) ++n;
  return n;
}

bool Player::strike(const Row& row, const Track& t, uint64_t lead, double urgency) {
  // The release is `lead` frames from now; find where the rising knight meets the target.
  const float y0 = row.referenceY - 27;
  for (int k = 1; k <= kRiseFrames; ++k) {
    const float dt = float(lead + k);
    const float cx = t.x + t.vx * dt;
    const float cb = t.bottom + t.vy * dt + 0.5f * t.ay * dt * dt;
    if (riseY(y0, k) - kKnightHalf > cb) continue;
    if (cx < kLeftmost || cx > kRightmost || cb < 60 || cb > y0 - 40) return false;
    // Too high to bother yet, unless it is urgent.
    if (cb < 330 - urgency * 200) return false;
    // The row must take the touch where the finger lands.
    const engine::DisplayObject* quad = nullptr;
    for (const Shown& s : scene_.named(row.quad))
      if (!std::strcmp(s.node->typeName(), "Quad")) quad = s.node;
    if (!quad || !scene_.reaches({cx, row.referenceY}, quad)) return false;
    touch(frame_, "began", cx, row.referenceY);
    touch(frame_ + lead - 1, "moved", cx, row.referenceY + 110);
    touch(frame_ + lead, "ended", cx, row.referenceY + 110);
    busyUntil_ = frame_ + lead + 1;
    lastDone_ = frame_;
    return true;
  }
  return false;
}

void Player::play() {
  lastDone_ = frame_;
  // Now and then: a pause, the equip screens, a lit bonus-level icon.
  if (frame_ >= nextPause_) {
    nextPause_ = frame_ + (90 + random_.below(300)) * kSecond;
    if (engine::DisplayObject* pause = scene_.tappableNamed("btn_pause")) {
      ++stats_.pauses;
      tap(pause, 40, "run:pause");
      return;
    }
  }
  if (frame_ >= nextEquip_) {
    nextEquip_ = ~0ull;
    // The row whose knights have something to wear, or either.
    auto has = [&](const std::string& who) {
      return owned_.count("sword:" + who) || owned_.count("shield:" + who) ||
             owned_.count("skin:" + who);
    };
    const bool b = has("bunntail"), p = has("purrpaw");
    equipFor_ = b && p ? (random_.chance(0.5) ? "bunntail" : "purrpaw")
                : b    ? "bunntail"
                : p    ? "purrpaw"
                       : (random_.chance(0.5) ? "bunntail" : "purrpaw");
    const std::string which = "equipBtn_" + equipFor_ + "s";
    if (engine::DisplayObject* b = scene_.tappableNamed(which)) {
      equipStep_ = 1;
      renameStep_ = 0;
      tap(b, 40);
      return;
    }
  }
  if (engine::DisplayObject* icon = scene_.tappableNamed("bonusLevel_icon"))
    if (random_.chance(0.02)) {
      tap(icon, 30);
      return;
    }

  static const Row kBunntails{"row_bunntails", "bunntail_inRow", 550 - 37};
  static const Row kPurrpaws{"row_purrpaws", "purrpaw_inRow", 550 + 37};
  const bool haveB = standing(kBunntails) > 0, haveP = standing(kPurrpaws) > 0;
  if (!haveB && !haveP) return;
  // The targets, the most urgent (lowest) first: creatures on their way down, chests sinking.
  struct Candidate {
    const void* key;
    const Track* track;
    double urgency;
    bool chest, underBomb = false;
  };
  std::vector<Candidate> order;
  for (const auto& [key, t] : creatures_) {
    if (t.since < 3 || t.x < 105 || t.x > kStageW - 105) continue;
    auto aimed = aimedAt_.find(key);
    if (aimed != aimedAt_.end() && aimed->second > frame_) continue;
    if (t.vy <= 0.2f && t.bottom < 380) continue;
    double urgency = std::clamp((t.bottom - 150) / 300.0, 0.0, 1.0);
    // An armed bomb above it, ahead of where the strike sends it (on its way, sideways): sent
    // up, the creature bumps it and lights it.
    bool underBomb = false;
    for (const auto& [bk, b] : bombs_) {
      const float ahead = (b.x - t.x) * (t.vx >= 0 ? 1.f : -1.f);
      if (b.alpha > 0.9f && !b.falling && b.y > 75 && b.y < t.y - 40 && ahead > -60 && ahead < 200)
        underBomb = true;
    }
    if (underBomb) urgency = std::max(urgency, 0.8);
    order.push_back({key, &t, urgency, false, underBomb});
  }
  for (const auto& [key, t] : chests_) {
    auto aimed = aimedAt_.find(key);
    if (t.since < 3 || (aimed != aimedAt_.end() && aimed->second > frame_)) continue;
    if (t.y < 120) continue;
    order.push_back({key, &t, 0.9, true});
  }
  // The lowest first; ties by place, then by display-list order (never by address).
  std::sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
    const Track &p = *a.track, &q = *b.track;
    return std::make_tuple(-p.bottom, p.x, a.chest, p.order) <
           std::make_tuple(-q.bottom, q.x, b.chest, q.order);
  });
  for (const Candidate& c : order) {
    // The knight that sends it on its way: bunntails send creatures right, purrpaws left.
    const bool right = c.track->vx >= 0;
    const Row* first = right ? &kBunntails : &kPurrpaws;
    const Row* second = right ? &kPurrpaws : &kBunntails;
    const bool firstHas = right ? haveB : haveP, secondHas = right ? haveP : haveB;
    const uint64_t lead = 2 + random_.below(2);
    if ((firstHas && strike(*first, *c.track, lead, c.urgency)) ||
        (secondHas && c.urgency > 0.6 && strike(*second, *c.track, lead, c.urgency))) {
      aimedAt_[c.key] = frame_ + 40;
      if (c.chest) ++stats_.chestStrikes;
      if (c.underBomb) ++stats_.bombStrikes;
      return;
    }
  }
}

}  // namespace player
