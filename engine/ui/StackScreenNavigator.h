#pragma once
// StackScreenNavigator: shows one screen of a stack of screens and moves between them.
//
// Items: an id, a factory making the item's screen, push events (an event name the item's
// screen dispatches, mapped to the id of the item to push), whether "complete" pops it, and a
// property bag applied to each screen the item makes (shared by reference: every screen of the
// item sees the same bag). Screens are made when shown and destroyed when pushed away or popped.
//
// A push by an event carries the event's datum (a Params record) as the saved properties of the
// screen being pushed away; when a pop makes that screen again, they are applied after the
// item's own. A new screen is the active one from before it joins the stage (its
// initialize() and what it builds find it so). Transitions ("slide up": the new screen comes up
// from below, "slide down": it comes down from above, or none) last kTransitionMs and stay as set
// until changed. An event from a screen that is no longer active, or sent while a transition runs,
// is ignored.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Screen.h"

namespace engine {

enum class Transition { None, SlideUp, SlideDown };
// "slide up", "slide down"; anything else is None.
Transition transitionFromName(std::string_view name);

struct StackScreenItem {
  std::string id;
  std::function<std::unique_ptr<Screen>()> make;
  // Event name -> id of the item to push.
  std::map<std::string, std::string> pushEvents;
  bool popOnComplete = true;
  std::shared_ptr<Params> properties = std::make_shared<Params>();

  // An item whose screens are new S (default-made).
  template <class S>
  static StackScreenItem of(std::string id, std::map<std::string, std::string> pushes = {},
                            bool popOnComplete = true) {
    StackScreenItem it;
    it.id = std::move(id);
    it.make = [] { return std::make_unique<S>(); };
    it.pushEvents = std::move(pushes);
    it.popOnComplete = popOnComplete;
    return it;
  }
};

class StackScreenNavigator : public DisplayObjectContainer {
 public:
  static constexpr double kTransitionMs = 300;

  // `tweens` runs the transitions (null: they are instant).
  explicit StackScreenNavigator(TweenManager* tweens);
  ~StackScreenNavigator() override;

  void addScreen(StackScreenItem item);
  bool hasScreen(const std::string& id) const;
  // The item's property bag (null for an unknown id).
  std::shared_ptr<Params> screenProperties(const std::string& id) const;

  // Shows `id` as the only screen (no transition).
  void setRootScreen(const std::string& id);
  // Pushes `id`; `saved` becomes the saved properties of the screen pushed away.
  Screen* pushScreen(const std::string& id, const Params& saved = {});
  // Pops the active screen, making the one below again (its item's properties, then its saved
  // ones). The root screen is not popped.
  Screen* popScreen();
  // Pops back to the root.
  void popToRootScreen();
  // Hides the active screen and destroys every screen made.
  void clearScreens();

  Screen* activeScreen() const { return active_; }
  const std::string& activeScreenId() const;
  size_t stackSize() const { return stack_.size(); }
  bool transitioning() const { return transitioning_; }

  Transition pushTransition = Transition::None;
  Transition popTransition = Transition::None;
  float viewWidth = 1334, viewHeight = 750;

  const char* typeName() const override { return "StackScreenNavigator"; }
  void describe(nlohmann::json& out) const override;

 private:
  struct Entry {
    std::string id;
    Params saved;
  };
  const StackScreenItem* item(const std::string& id) const;
  Screen* show(const std::string& id, const Params* saved, Transition t, bool forward);
  void listenTo(Screen* s, const StackScreenItem& item);
  void onScreenEvent(Screen* sender, const std::string& type, const EventData& data);

  TweenManager* tweens_;
  std::vector<StackScreenItem> items_;
  std::vector<Entry> stack_;
  Screen* active_ = nullptr;
  bool transitioning_ = false;
};

}  // namespace engine
