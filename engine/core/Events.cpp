/*
 * Keeps handlers in a list per event type and calls them synchronously on dispatch. A dispatch
 * runs over a copy of the list whose entries are shared with the original, so the removed flag
 * reaches a dispatch already under way. That is why removals set the flag before dropping an
 * entry. Entries with a dead owner count as absent and are swept out after a dispatch of their
 * type.
 */
#include "engine/core/Events.h"

#include <algorithm>

namespace engine {

void EventDispatcher::addListener(std::string_view type, const ListenerKey& key, Handler fn,
                                  LifeWatch owner) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) it = listeners_.emplace(std::string(type), List{}).first;
  // Only a live entry blocks a duplicate. A dead owner's entry can hold an equal key when a new
  // object takes the same address, and must not keep that object out.
  for (auto& e : it->second)
    if (!e->removed && e->owner.alive() && e->key == key) return;
  auto e = std::make_shared<Entry>();
  e->key = key;
  e->fn = std::move(fn);
  e->owner = owner;
  it->second.push_back(std::move(e));
}

void EventDispatcher::removeListener(std::string_view type, const ListenerKey& key) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  for (auto& e : it->second)
    if (e->key == key) e->removed = true;
  std::erase_if(it->second, [](const std::shared_ptr<Entry>& e) { return e->removed; });
}

bool EventDispatcher::hasListener(std::string_view type, const ListenerKey& key) const {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](const std::shared_ptr<Entry>& e) {
    return !e->removed && e->owner.alive() && e->key == key;
  });
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
  return listenerCount(type) > 0;
}

size_t EventDispatcher::listenerCount(std::string_view type) const {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return 0;
  return std::count_if(it->second.begin(), it->second.end(), [](const std::shared_ptr<Entry>& e) {
    return !e->removed && e->owner.alive();
  });
}

// Compares the owner pointer alone, so it catches member functions and tagged callbacks alike.
void EventDispatcher::removeListenersOf(const void* owner) {
  for (auto& [type, list] : listeners_) {
    for (auto& e : list)
      if (e->key.owner == owner) e->removed = true;
    std::erase_if(list, [](const std::shared_ptr<Entry>& e) { return e->removed; });
  }
}

void EventDispatcher::removeAllListeners() {
  for (auto& [type, list] : listeners_)
    for (auto& e : list) e->removed = true;
  listeners_.clear();
}

void EventDispatcher::removeAllListeners(std::string_view type) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  for (auto& e : it->second) e->removed = true;
  listeners_.erase(it);
}

void EventDispatcher::dispatchEvent(std::string_view type, EventData data) {
  if (observer_) observer_(type, data);
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  // A snapshot: hearers added now first hear the next event; removed ones are flagged.
  List snapshot = it->second;
  Event ev{std::string(type), std::move(data), this};
  for (auto& e : snapshot) {
    // Tested just before each call, since an earlier hearer may have removed this one or destroyed
    // its owner.
    if (e->removed || !e->owner.alive()) continue;
    e->fn(ev);
  }
  // Looked up again because a hearer may have erased this type's list through
  // removeAllListeners(), leaving the old iterator invalid.
  it = listeners_.find(type);
  if (it != listeners_.end())
    std::erase_if(it->second,
                  [](const std::shared_ptr<Entry>& e) { return e->removed || !e->owner.alive(); });
}

}  // namespace engine
