#pragma once
// RecordMap: one of the saved record's maps, from a text key to a shared entry.
//
// Promises:
// - Insertion order is kept: iteration, keys() and the stored form yield the entries in the
//   order they were added. The game's behaviour and its replays depend on that order.
// - addIfAbsent copies the given record into a new shared entry; every holder of the entry
//   (a knight in play, an equip screen) shares it, so a change made through one shows on all.
//   The record passed in (usually an immutable catalogue constant) is never shared or changed.
// - An entry is identified by its key alone, never by being some particular object.
// - Looking a key up takes logarithmic time, so a map read back with many entries still loads
//   at once.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class T>
class RecordMap {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<T>>;

  bool has(std::string_view key) const { return find(key) != nullptr; }
  // The shared entry under `key`, or null.
  std::shared_ptr<T> get(std::string_view key) const {
    const Entry* e = find(key);
    return e ? e->second : nullptr;
  }
  // Adds a copy of `record` under `key` when the key is absent. Returns whether it added.
  bool addIfAbsent(std::string_view key, const T& record) {
    auto [at, added] = index_.try_emplace(std::string(key), entries_.size());
    if (!added) return false;
    entries_.emplace_back(at->first, std::make_shared<T>(record));
    return true;
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.first);
    return out;
  }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  const Entry* find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second];
  }
  std::vector<Entry> entries_;
  // Key -> place in entries_.
  std::map<std::string, size_t, std::less<>> index_;
};
