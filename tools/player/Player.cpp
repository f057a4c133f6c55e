/*
 * Plays the game by turning what the display list shows into timed script lines. startSession()
 * comes first, then act() runs once per frame: it may call look(), which refreshes the scene and
 * hands over to the handler for the current state. Handlers choose with the seeded random source
 * and plan touches for this frame or later ones, and act() hands out those due now. hear() and
 * saved() bring in the game's reports, which feed the statistics and the gold and belongings the
 * choices rest on.
 */
#include "tools/player/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Engine.h"

namespace player {
namespace {

// Times in this class are counted in frames, sixty to the second.
constexpr uint64_t kSecond = 60;
// A screen where the player finds nothing to do for this long counts as stuck.
constexpr uint64_t kStuckAfter = 60 * kSecond;

// The whole type name is compared, so a node that reports "ToggleButton" does not count here. The
// cast in enabledButton() accepts subclasses as well, and gives false for a null node.
bool isButton(const engine::DisplayObject* n) {
  return std::strcmp(n->typeName(), "Button") == 0;
}

bool enabledButton(const engine::DisplayObject* n) {
  auto* b = dynamic_cast<const engine::Button*>(n);
  return b && b->enabled();
}

}  // namespace

// The state moves on by a fixed odd step and the result is mixed from it, so a seed of zero works
// too. Each draw shifts all later ones: adding or removing a draw anywhere changes the session a
// seed gives.
uint64_t Random::next() {
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Counters add up, but maxLevel keeps the higher value: sessions that reached 4 and 7 merge to 7.
// A new field has to be entered here, in toJson() and in fromJson().
void Stats::add(const Stats& o) {
  frames += o.frames;
  sessions += o.sessions;
  runs += o.runs;
  gameOvers += o.gameOvers;
  goals += o.goals;
  strikes += o.strikes;
  levelUps += o.levelUps;
  maxLevel = std::max(maxLevel, o.maxLevel);
  purchases += o.purchases;
  pauses += o.pauses;
  chestStrikes += o.chestStrikes;
  bombStrikes += o.bombStrikes;
  bombsLit += o.bombsLit;
  bonusLevels += o.bonusLevels;
  equips += o.equips;
  renames += o.renames;
  settingsChanges += o.settingsChanges;
  levelResets += o.levelResets;
  gifts += o.gifts;
  stuck += o.stuck;
  for (const auto& [k, v] : o.exits) exits[k] += v;
}

nlohmann::json Stats::toJson() const {
  const Stats& s = *this;
  return {{"frames", s.frames},
          {"sessions", s.sessions},
          {"runs", s.runs},
          {"gameOvers", s.gameOvers},
          {"goals", s.goals},
          {"strikes", s.strikes},
          {"levelUps", s.levelUps},
          {"maxLevel", s.maxLevel},
          {"purchases", s.purchases},
          {"pauses", s.pauses},
          {"chestStrikes", s.chestStrikes},
          {"bombStrikes", s.bombStrikes},
          {"bombsLit", s.bombsLit},
          {"bonusLevels", s.bonusLevels},
          {"equips", s.equips},
          {"renames", s.renames},
          {"settingsChanges", s.settingsChanges},
          {"levelResets", s.levelResets},
          {"gifts", s.gifts},
          {"stuck", s.stuck},
          {"exits", s.exits}};
}

// Missing keys leave zero and a non-object gives empty statistics, so older or partial records can
// be read. A key whose value has an unconvertible type, such as a string for a count, makes the
// JSON library throw.
Stats Stats::fromJson(const nlohmann::json& j) {
  Stats s;
  if (!j.is_object()) return s;
  s.frames = j.value("frames", uint64_t(0));
  s.sessions = j.value("sessions", 0);
  s.runs = j.value("runs", 0);
  s.gameOvers = j.value("gameOvers", 0);
  s.goals = j.value("goals", 0);
  s.strikes = j.value("strikes", 0);
  s.levelUps = j.value("levelUps", 0);
  s.maxLevel = j.value("maxLevel", 0);
  s.purchases = j.value("purchases", 0);
  s.pauses = j.value("pauses", 0);
  s.chestStrikes = j.value("chestStrikes", 0);
  s.bombStrikes = j.value("bombStrikes", 0);
  s.bombsLit = j.value("bombsLit", 0);
  s.bonusLevels = j.value("bonusLevels", 0);
  s.equips = j.value("equips", 0);
  s.renames = j.value("renames", 0);
  s.settingsChanges = j.value("settingsChanges", 0);
  s.levelResets = j.value("levelResets", 0);
  s.gifts = j.value("gifts", 0);
  s.stuck = j.value("stuck", 0);
  if (j.contains("exits") && j["exits"].is_object())
    for (const auto& [k, v] : j["exits"].items()) s.exits[k] = v.get<int>();
  return s;
}

Player::Player(uint64_t seed, Tastes tastes) : random_(seed), tastes_(tastes) {}

// Frames count from 0 again, so planned lines and timers from the last session must go, as must
// the maps keyed by view addresses. The random source, the statistics, the last known gold and the
// owned items carry over.
void Player::startSession(uint64_t quitAt) {
  planned_.clear();
  script_.clear();
  frame_ = busyUntil_ = nextLook_ = 0;
  quitAt_ = quitAt;
  quit_ = false;
  state_.clear();
  stateSince_ = lastDone_ = 0;
  stuckCounted_ = false;
  creatures_.clear();
  chests_.clear();
  bombs_.clear();
  aimedAt_.clear();
  equipStep_ = renameStep_ = 0;
  ++stats_.sessions;
}

// --- inputs ------------------------------------------------------------------------------------

void Player::at(uint64_t frame, const std::string& line) {
  // Each line starts with its frame, as in "120 touch began 40 60". Lines planned for the same
  // frame keep the order in which they were added.
  planned_[frame].push_back(std::to_string(frame) + " " + line);
}

void Player::touch(uint64_t frame, const char* phase, float x, float y) {
  at(frame, std::string("touch ") + phase + " " + std::to_string(int(std::lround(x))) + " " +
                std::to_string(int(std::lround(y))));
}

// At frame 100 with a rest of 20, the finger goes down at 100 and up at 102, the player is busy
// until 103, and the next look outside a run waits until 123. A given `why` is counted as an exit.
void Player::tap(const engine::DisplayObject* n, uint64_t rest, const char* why) {
  const engine::Point m = Scene::middle(n);
  touch(frame_, "began", m.x, m.y);
  touch(frame_ + 2, "ended", m.x, m.y);
  busyUntil_ = frame_ + 3;
  nextLook_ = frame_ + 3 + rest;
  lastDone_ = frame_;
  if (why) ++stats_.exits[why];
}

bool Player::tapNamed(std::string_view name, uint64_t rest) {
  engine::DisplayObject* n = scene_.tappableNamed(name);
  if (!n) return false;
  tap(n, rest);
  return true;
}

std::string Player::act(uint64_t frame, engine::Engine& engine) {
  frame_ = frame;
  engine_ = &engine;
  ++stats_.frames;
  // Closing waits until the player is no longer busy, so a touch that has begun also gets its end.
  // Once quit_ is set no further look is made.
  if (!quit_ && frame >= quitAt_ && !busy()) {
    quit_ = true;
    at(frame, "exit");
    // The last look may be several frames old, so the scene is read again to name the state being
    // closed.
    scene_.refresh(engine);
    ++stats_.exits["app:close:" + scene_.state()];
  }
  if (!quit_ && !busy()) look();
  std::string out;
  // This lookup must follow look(), which may plan the start of a touch for this very frame. The
  // frame has to match exactly, so a frame the host skips loses its lines.
  auto it = planned_.find(frame);
  if (it != planned_.end()) {
    for (const std::string& line : it->second) {
      out += line;
      out += '\n';
    }
    planned_.erase(it);
    script_ += out;
  }
  return out;
}

// --- what the game reports -----------------------------------------------------------------------

void Player::hear(const nlohmann::json& line) {
  if (line.contains("state")) {
    const std::string s = line.value("state", "");
    if (s == "World1_InfiniteLevel") {
      ++stats_.runs;
      gameOverInRun_ = false;
      // The first pause falls 60 to 299 seconds into the run. In three runs of ten an equip visit
      // is set 20 to 139 seconds in; otherwise the largest frame number stands for no visit.
      nextPause_ = frame_ + (60 + random_.below(240)) * kSecond;
      nextEquip_ = random_.chance(0.3) ? frame_ + (20 + random_.below(120)) * kSecond : ~0ull;
      equipStep_ = renameStep_ = 0;
    }
    inStoreNow_ = s == "StoreState";
    return;
  }
  const std::string e = line.value("event", "");
  // Two creatures falling out at once raise two "gameOver" for one lost run: it counts once.
  if (e == "gameOver") {
    if (!gameOverInRun_) ++stats_.gameOvers;
    gameOverInRun_ = true;
  } else if (e == "plinkplinkReachedATower")
    ++stats_.goals;
  else if (e == "plinkplinkBoosted")
    ++stats_.strikes;
  else if (e == "levelUp")
    ++stats_.levelUps;
  else if (e == "bonusLevelTriggered")
    ++stats_.bonusLevels;
}

void Player::saved(const nlohmann::ordered_json& record) {
  if (!record.is_object()) return;
  const int level = record.value("currentLevel", 0);
  stats_.maxLevel = std::max(stats_.maxLevel, level);
  // The tally is rebuilt from each record, so things no longer owned drop out. An item entry adds
  // one whatever its quantity: five of one sword still count as one kind.
  owned_.clear();
  if (record.contains("unlocked_items") && record["unlocked_items"].is_object())
    for (const auto& [key, item] : record["unlocked_items"].items())
      if (item.is_object() && item.value("quantity", 0) > 0)
        ++owned_[item.value("itemType", "") + ":" + item.value("wielderType", "")];
  if (record.contains("unlocked_skins") && record["unlocked_skins"].is_object())
    for (const auto& [key, skin] : record["unlocked_skins"].items())
      if (skin.is_object()) ++owned_["skin:" + skin.value("charType", "")];
  const int32_t gold = record.value("goldEarned", 0);
  // A purchase is a save in the store that took gold.
  if (inStoreNow_ && lastGold_ >= 0 && gold < lastGold_) ++stats_.purchases;
  lastGold_ = gold;
}

// --- one look ----------------------------------------------------------------------------------

void Player::look() {
  // This is the state as of the last refresh; it decides whether to look at all, and the handler
  // is chosen from the fresh state further down.
  const bool inRunState = scene_.state() == "World1_InfiniteLevel";
  // In a run the player watches every other frame (physics moves things every second frame, and
  // it follows what flies); elsewhere it glances.
  if (frame_ < nextLook_ && !inRunState) return;
  if (inRunState && frame_ % 2) return;
  scene_.refresh(*engine_);
  if (scene_.state() != state_) {
    // A new screen drops the tracked views and the half-finished menu plans of the old one, and
    // restarts the stuck clock.
    state_ = scene_.state();
    stateSince_ = lastDone_ = frame_;
    stuckCounted_ = false;
    storeActions_ = settingsActions_ = resetStep_ = 0;
    titlePick_.clear();
    creatures_.clear();
    chests_.clear();
    bombs_.clear();
  }
  // A run passes the first wait check, so when this refresh shows that the run has just ended, the
  // rest after the last tap still has to be honoured here.
  if (frame_ < nextLook_ && state_ != "World1_InfiniteLevel") return;
  if (state_ == "MainMenuState")
    atTitle();
  else if (state_ == "StoreState")
    inStore();
  else if (state_ == "SettingsState")
    inSettings();
  else if (state_ == "World1_InfiniteLevel")
    inRun();
  else
    lastDone_ = frame_;  // the loader and the splash: nothing to do but wait
  if (!busy() && frame_ - lastDone_ > kStuckAfter) unstick();
  // A handler that found nothing to do is tried again in six frames. After a tap the player is
  // busy, so the longer rest set by the tap stands.
  if (!busy() && nextLook_ <= frame_ && state_ != "World1_InfiniteLevel") nextLook_ = frame_ + 6;
}

void Player::unstick() {
  // The count and the report are made once per visit to a screen, while the random taps below go
  // on for as long as it stays stuck.
  if (!stuckCounted_) {
    stuckCounted_ = true;
    ++stats_.stuck;
    ++stats_.exits["stuck:" + state_];
    // What was on the screen, for whoever looks into it.
    std::string buttons;
    for (const Shown& s : scene_.shown())
      if (isButton(s.node))
        buttons += " " + s.node->name + (scene_.tappable(s.node) ? "" : "(out of reach)");
    std::fprintf(stderr, "player: nothing to do for a minute at frame %llu on %s%s; buttons:%s\n",
                 static_cast<unsigned long long>(frame_), state_.c_str(),
                 engine_->playing() ? "" : " (held)", buttons.c_str());
  }
  std::vector<engine::DisplayObject*> buttons;
  for (const Shown& s : scene_.shown())
    if (isButton(s.node) && scene_.tappable(s.node)) buttons.push_back(s.node);
  if (!buttons.empty()) tap(buttons[random_.below(buttons.size())], 30);
  // This must follow tap(), which sets lastDone_ to the current frame. Moving it back by half the
  // limit brings the next attempt after about thirty seconds instead of a full minute.
  lastDone_ = frame_ - kStuckAfter / 2;
}

// --- the title ---------------------------------------------------------------------------------

void Player::atTitle() {
  // Dialogues first: the gift's and the tutorial's.
  if (tapNamed("btn_gotIt")) return;
  if (engine::DisplayObject* yes = scene_.tappableNamed("btn_yeppers")) {
    engine::DisplayObject* no = scene_.tappableNamed("btn_nope");
    // Without a "no" button the answer is yes; otherwise yes is picked four times in ten. The draw
    // is made in both cases.
    tap(random_.chance(0.4) || !no ? yes : no, 60, "title:tutorialPrompt");
    return;
  }
  engine::DisplayObject* play = scene_.tappableNamed("btn_play");
  // Nothing is chosen until the play button is nearly opaque, since it is also the fallback when
  // the chosen button does not appear.
  if (!play || scene_.alphaOf(play) < 0.99f) return;
  engine::DisplayObject* gift = scene_.tappableNamed("btn_goldRewards");
  if (gift && enabledButton(gift)) {
    ++stats_.gifts;
    tap(gift, 40);
    return;
  }
  // One choice at a time, kept until its button has come in whole (they come in one by one).
  if (titlePick_.empty()) {
    const std::pair<double, const char*> choices[] = {{tastes_.play, "btn_play"},
                                                      {tastes_.store, "btn_store"},
                                                      {tastes_.settings, "btn_settings"},
                                                      {tastes_.tutorial, "btn_playTutorial"},
                                                      {tastes_.leaderboard, "btn_leaderBoard"},
                                                      {tastes_.achievements, "btn_achievements"}};
    double sum = 0;
    for (const auto& [w, name] : choices) sum += std::max(w, 0.0);
    // A weighted draw: with the default weights and r at 0.80, taking off 0.70 for play leaves
    // 0.10, and taking off 0.13 for the store goes below zero, so the store is picked. Weights of
    // zero or less are skipped, and if none is positive the pick stays on play. Rounding at the
    // end of the range leaves the last positive choice.
    double r = random_.unit() * sum;
    titlePick_ = "btn_play";
    for (const auto& [w, name] : choices) {
      if (w <= 0) continue;
      titlePick_ = name;
      if ((r -= w) < 0) break;
    }
    titlePickSince_ = frame_;
  }
  engine::DisplayObject* b = scene_.tappableNamed(titlePick_);
  if (b && scene_.alphaOf(b) >= 0.99f) {
    tap(b, 60, ("title:" + titlePick_).c_str());
    titlePick_.clear();
  } else if (frame_ - titlePickSince_ > 10 * 60) {
    // Not on this title (a first-time player's has no store yet): play instead.
    tap(play, 60, "title:btn_play");
    titlePick_.clear();
  }
}

// --- the store ---------------------------------------------------------------------------------

void Player::inStore() {
  engine::DisplayObject* row = scene_.first("store_confirmRow");
  if (row) {
    const std::string cost = Scene::textOf(Scene::under(row, "store_costText"));
    // An empty cost text counts as a price of 2^30, which puts it out of reach of ordinary amounts
    // of gold.
    const int price = cost.empty() ? 1 << 30 : std::atoi(cost.c_str());
    const bool affordable = lastGold_ >= 0 && price <= lastGold_;
    // An affordable purchase is confirmed four times in five. A refusal, or a "yes" that cannot be
    // tapped, goes on to the "no" button.
    if (affordable && random_.chance(0.8)) {
      if (tapNamed("btn_yeppers", 30)) return;
    }
    if (tapNamed("btn_nope", 30)) return;
  }
  engine::DisplayObject* exit = scene_.tappableNamed("btn_exit");
  if (!exit) return;
  const std::string shownGold = Scene::textOf(scene_.first("store_goldText"));
  // The amount on screen replaces the one from the last save, and saved() later compares the next
  // record with it.
  if (!shownGold.empty()) lastGold_ = std::atoi(shownGold.c_str());
  // The limit is drawn anew at each look, from 3 to 8. After three actions the player leaves with
  // a chance of one in six, and after eight it leaves for certain.
  if (storeActions_ >= 3 + int(random_.below(6))) {
    tap(exit, 60, "store:exit");
    return;
  }
  // Counted before anything to tap is found, so a store with no usable tab or card still leads to
  // the exit.
  ++storeActions_;
  if (random_.chance(0.35)) {
    std::vector<engine::DisplayObject*> tabs;
    for (const Shown& s : scene_.ofType("ToggleButton"))
      if (s.node->name.rfind("tab_", 0) == 0 && scene_.tappable(s.node)) tabs.push_back(s.node);
    if (!tabs.empty()) {
      tap(tabs[random_.below(tabs.size())], 20);
      return;
    }
  }
  // A card the player can afford takes touches; the tap area itself is see-through.
  std::vector<engine::DisplayObject*> cards;
  for (const Shown& s : scene_.named("panelBtn"))
    if (s.node->parent() && scene_.alphaOf(s.node->parent()) > 0.5f && scene_.tappable(s.node, 0))
      cards.push_back(s.node);
  if (!cards.empty()) tap(cards[random_.below(cards.size())], 20);
}

// --- the settings ------------------------------------------------------------------------------

void Player::inSettings() {
  // Step 1 means the reset button was tapped and its question is awaited, step 2 that the question
  // has been dealt with. Moving to 2 before answering limits the visit to one reset attempt;
  // look() returns it to 0 when the state changes.
  if (resetStep_ == 1) {
    resetStep_ = 2;
    if (random_.chance(0.5) && tapNamed("btn_yeppers", 40)) {
      ++stats_.levelResets;
      return;
    }
    if (tapNamed("btn_nope", 40)) return;
  }
  engine::DisplayObject* exit = scene_.tappableNamed("btn_exit");
  if (!exit) return;
  // The limit is drawn afresh from 2 to 5, so the fifth action is the last before leaving.
  if (settingsActions_ >= 2 + int(random_.below(4))) {
    tap(exit, 60, "settings:exit");
    return;
  }
  ++settingsActions_;
  // One draw decides between the kinds of action: below 0.06 the level reset, below 0.5 a toggle,
  // otherwise a slider. An option that is not available falls through to the next.
  const double r = random_.unit();
  if (r < 0.06 && resetStep_ == 0) {
    if (engine::DisplayObject* reset = scene_.tappableNamed("btn_resetLVL")) {
      resetStep_ = 1;
      tap(reset, 30);
      return;
    }
  }
  if (r < 0.5) {
    std::vector<engine::DisplayObject*> toggles;
    for (const Shown& s : scene_.ofType("ToggleButton"))
      if (scene_.tappable(s.node)) toggles.push_back(s.node);
    if (!toggles.empty()) {
      ++stats_.settingsChanges;
      tap(toggles[random_.below(toggles.size())], 30);
      return;
    }
  }
  std::vector<engine::DisplayObject*> sliders;
  for (const Shown& s : scene_.ofType("Slider"))
    if (scene_.tappable(s.node, 0.2f)) sliders.push_back(s.node);
  if (sliders.empty()) return;
  // A drag along the slider, up or down by up to a third of its length.
  engine::DisplayObject* s = sliders[random_.below(sliders.size())];
  const engine::Rect b = Scene::bounds(s);
  const engine::Point m = Scene::middle(s);
  // The offset is at most 0.33 of the height either way: on a slider 200 high, a draw of 0.75
  // moves the finger 33 down. The clamp keeps the end point two units inside the slider's edges.
  const float to =
      std::clamp(m.y + float(random_.unit() - 0.5) * b.height * 0.66f, b.y + 2, b.y + b.height - 2);
  touch(frame_, "began", m.x, m.y);
  touch(frame_ + 4, "moved", m.x, (m.y + to) / 2);
  touch(frame_ + 8, "moved", m.x, to);
  touch(frame_ + 10, "ended", m.x, to);
  // The drag plans its touches itself, so it must also set the timers that tap() would set.
  // Staying busy until one frame after the finger lifts keeps other touches out of the drag.
  busyUntil_ = frame_ + 11;
  nextLook_ = frame_ + 40;
  lastDone_ = frame_;
  ++stats_.settingsChanges;
}

}  // namespace player
