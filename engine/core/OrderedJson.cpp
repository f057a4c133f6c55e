/*
 * Builds the value from nlohmann's SAX events. open_ is the stack of objects and arrays still
 * being read, innermost last. key() leaves in slot_ the place of the next member value; put()
 * stores a value there, at the end of the open array, or in root_ when nothing is open.
 * parseOrderedJson() takes root_ only after a parse that succeeded.
 */
#include "engine/core/OrderedJson.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
using Members = Json::object_t::Container;

// Up to this many keys a scan finds a key faster than building an index would.
constexpr size_t kScanKeys = 16;

class Builder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  bool null() { return place(Json(nullptr)); }
  bool boolean(bool v) { return place(Json(v)); }
  bool number_integer(number_integer_t v) { return place(Json(v)); }
  bool number_unsigned(number_unsigned_t v) { return place(Json(v)); }
  bool number_float(number_float_t v, const string_t&) { return place(Json(v)); }
  bool string(string_t& v) { return place(Json(std::move(v))); }
  bool binary(binary_t& v) { return place(Json::binary(std::move(v))); }

  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  // Runs before the member's value arrives. A repeated key points slot_ at the old member, so
  // {"a":1,"b":2,"a":3} ends as a = 3, b = 2.
  bool key(string_t& k) {
    Open& o = open_.back();
    Members& members = o.value->get_ref<Json::object_t&>();
    // Built once, at the first key to arrive when the object already has 16 members; smaller
    // objects never pay for it.
    if (!o.index && members.size() >= kScanKeys) {
      o.index = std::make_unique<std::unordered_map<std::string, size_t>>();
      for (size_t i = 0; i < members.size(); ++i) o.index->emplace(members[i].first, i);
    }
    if (o.index) {
      // One hash lookup both finds a repeat and records a new key under the position it is about
      // to take. The index copies k, which must stay whole until it is moved into members below.
      auto [it, added] = o.index->emplace(k, members.size());
      if (!added) return slotAt(members, it->second);
    } else {
      for (size_t i = 0; i < members.size(); ++i)
        if (members[i].first == k) return slotAt(members, i);
    }
    members.emplace_back(std::move(k), nullptr);
    // Stays valid until the value arrives, since nothing is added to this object in between.
    slot_ = &members.back().second;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

  Json take() { return std::move(root_); }

 private:
  struct Open {
    Json* value;
    std::unique_ptr<std::unordered_map<std::string, size_t>> index;
  };

  bool slotAt(Members& members, size_t i) {
    slot_ = &members[i].second;
    return true;
  }

  // Puts `v` where the next value goes; returns it there.
  Json* put(Json&& v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& top = *open_.back().value;
    if (top.is_array()) {
      auto& items = top.get_ref<Json::array_t&>();
      items.push_back(std::move(v));
      return &items.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool place(Json&& v) {
    put(std::move(v));
    return true;
  }
  // Only the innermost open value ever grows, so the pointers to the outer ones stay valid.
  bool open(Json&& v) {
    // put() stores the empty container first, so the stack points at its final place and children
    // are written straight into the tree.
    open_.push_back({put(std::move(v)), nullptr});
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  Json root_;
  std::vector<Open> open_;
  Json* slot_ = nullptr;
};

}  // namespace

nlohmann::ordered_json parseOrderedJson(std::string_view text) {
  Builder builder;
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return Json(Json::value_t::discarded);
  return builder.take();
}

}  // namespace engine
