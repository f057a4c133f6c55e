/*
 * Keeps a stack of screen ids with saved properties, but only the top one as a live screen, apart
 * from the old one during a transition. Push and pop change the stack first and then call show(),
 * which makes the new screen, puts it in place of the old one and connects its events. Those
 * events come back through onScreenEvent() and lead to the next push or pop.
 */
#include "engine/ui/StackScreenNavigator.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/ScrollContainer.h"

namespace engine {

Transition transitionFromName(std::string_view name) {
  if (name == "slide up") return Transition::SlideUp;
  if (name == "slide down") return Transition::SlideDown;
  return Transition::None;
}

StackScreenNavigator::StackScreenNavigator(TweenManager* tweens) : tweens_(tweens) {}

StackScreenNavigator::~StackScreenNavigator() = default;

// An item with a known id is replaced in place. A screen already showing stays as it is; the new
// factory is used the next time one is made.
void StackScreenNavigator::addScreen(StackScreenItem item) {
  for (auto& it : items_)
    if (it.id == item.id) {
      it = std::move(item);
      return;
    }
  items_.push_back(std::move(item));
}

// The result points into items_, so it must not be kept across addScreen(), which may overwrite
// the item or move the vector's storage.
const StackScreenItem* StackScreenNavigator::item(const std::string& id) const {
  for (const auto& it : items_)
    if (it.id == id) return &it;
  return nullptr;
}

bool StackScreenNavigator::hasScreen(const std::string& id) const {
  return item(id) != nullptr;
}

std::shared_ptr<Params> StackScreenNavigator::screenProperties(const std::string& id) const {
  const StackScreenItem* it = item(id);
  return it ? it->properties : nullptr;
}

const std::string& StackScreenNavigator::activeScreenId() const {
  static const std::string none;
  return stack_.empty() ? none : stack_.back().id;
}

void StackScreenNavigator::setRootScreen(const std::string& id) {
  // Checked before anything is cleared, so an unknown id leaves the present screens alone.
  if (!item(id)) {
    log("navigator: no screen '", id, "'");
    return;
  }
  clearScreens();
  stack_.push_back({id, {}});
  show(id, nullptr, Transition::None, true);
}

Screen* StackScreenNavigator::pushScreen(const std::string& id, const Params& saved) {
  if (!item(id)) {
    log("navigator: no screen '", id, "'");
    return nullptr;
  }
  // The saved values belong to the entry being covered, so they are stored before the new entry
  // becomes the top.
  if (!stack_.empty()) stack_.back().saved = saved;
  stack_.push_back({id, {}});
  return show(id, nullptr, pushTransition, true);
}

Screen* StackScreenNavigator::popScreen() {
  if (stack_.size() < 2) return active_;
  stack_.pop_back();
  Entry& below = stack_.back();
  return show(below.id, &below.saved, popTransition, false);
}

void StackScreenNavigator::popToRootScreen() {
  if (stack_.size() < 2) return;
  // Entries between the root and the top go together with their saved values; only the root's own
  // are applied again.
  stack_.resize(1);
  show(stack_[0].id, &stack_[0].saved, popTransition, false);
}

void StackScreenNavigator::clearScreens() {
  if (tweens_) tweens_->removeTweens(this);
  transitioning_ = false;
  removeChildren();
  active_ = nullptr;
  stack_.clear();
}

Screen* StackScreenNavigator::show(const std::string& id, const Params* saved, Transition t,
                                   bool forward) {
  const StackScreenItem* it = item(id);
  // The tween's callbacks hold plain pointers to its screens, so it is removed before those
  // screens are.
  if (tweens_) tweens_->removeTweens(this);
  // A transition still running ends now: only the screen being shown stays.
  for (int i = numChildren() - 1; i >= 0; --i)
    if (getChildAt(i) != active_) removeChildAt(i);
  Screen* old = active_;
  std::unique_ptr<Screen> s = it->make ? it->make() : nullptr;
  if (!s) {
    log("navigator: screen '", id, "' could not be made");
    return nullptr;
  }
  s->name = id;
  s->takeProperties(it->properties, saved);
  // Active before it joins the stage, so what it builds then finds it as the active screen.
  Screen* screen = s.get();
  active_ = screen;
  addChild(std::move(s));
  // Listening starts after the screen has joined, so events it sends while building itself do not
  // push or pop.
  listenTo(screen, *it);

  // Without an old screen there is nothing to slide against, so the new one simply appears,
  // whatever transition was asked for.
  if (!old) return screen;
  if (t == Transition::None || !tweens_) {
    removeChild(old);
    return screen;
  }
  // The new screen slides in over the old one from below (up) or above (down).
  const float dir = t == Transition::SlideUp ? 1.f : -1.f;
  // Both screens move as one strip. For a slide up with viewHeight 750, the new screen goes from
  // 750 to 0 while the old goes from 0 to -750.
  screen->y = dir * viewHeight;
  transitioning_ = true;
  (void)forward;
  tweens_->tween(this, kTransitionMs, lifetime().watch())
      .to(TweenAccess{[screen] { return double(screen->y); },
                      [screen, old, dir, this](double v) {
                        screen->y = float(v);
                        old->y = float(v) - dir * viewHeight;
                      }},
          0)
      .ease("easeOut")
      .onComplete([this, old] {
        transitioning_ = false;
        if (old->parent() == this) removeChild(old);
      });
  return screen;
}

void StackScreenNavigator::listenTo(Screen* s, const StackScreenItem& item) {
  // The listeners are tied to the life of the screen they capture, not to the navigator's.
  const LifeWatch watch = s->lifetime().watch();
  for (const auto& [event, target] : item.pushEvents) {
    std::string type = event;
    s->addListener(
        type, ListenerKey::tagged(this, "push"),
        [this, s, type](const Event& e) { onScreenEvent(s, type, e.data); }, watch);
  }
  if (item.popOnComplete)
    s->addListener(
        ui_events::kComplete, ListenerKey::tagged(this, "pop"),
        [this, s](const Event& e) { onScreenEvent(s, ui_events::kComplete, e.data); }, watch);
}

void StackScreenNavigator::onScreenEvent(Screen* sender, const std::string& type,
                                         const EventData& data) {
  if (sender != active_ || transitioning_) return;
  // This test comes before the lookup, so "complete" pops even if the item also maps that name to
  // a push.
  if (type == ui_events::kComplete) {
    popScreen();
    return;
  }
  const StackScreenItem* it = item(activeScreenId());
  if (!it) return;
  auto target = it->pushEvents.find(type);
  if (target == it->pushEvents.end()) return;
  // Stays empty when the event carries no Params; the covered screen then gets just its item's
  // properties when it returns.
  Params saved;
  if (auto p = data.record<Params>()) saved = *p;
  pushScreen(target->second, saved);
}

void StackScreenNavigator::describe(nlohmann::json& out) const {
  out["activeScreen"] = activeScreenId();
  out["stack"] = stack_.size();
  out["transitioning"] = transitioning_;
}

}  // namespace engine
