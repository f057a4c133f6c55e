#pragma once
// BackendEntity: what a record the back-end keeps is to its owner: a type, an id and a stored
// form. The game's saved records derive from it; Backend.h has the back-end itself.
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Base of the game's saved records: gives a record its type, its id and its stored form.
class BackendEntity {
 public:
  explicit BackendEntity(std::string type) : type_(std::move(type)) {}
  virtual ~BackendEntity() = default;

  const std::string& entityType() const { return type_; }
  const std::string& id() const { return id_; }
  void setId(std::string id) { id_ = std::move(id); }

  // The whole record as a JSON object, taken at the moment of a queued save.
  virtual nlohmann::ordered_json toStored() const = 0;

 private:
  std::string type_;
  std::string id_;
};

}  // namespace engine
