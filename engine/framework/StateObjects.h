#pragma once
// StateObjects: a state's game objects and pools, and its ten display layers.
//
// Owns the objects added to it directly and the pools made on it; pooled objects in use are on
// it too, in the order they were handed out. The layers are the first ten children of the
// state's display root (group 0 rearmost); display objects added to the root afterwards draw
// over every group, later over earlier.
//
// Promises:
// - update() (frame step 3, only while the engine plays): first each pool, in creation order,
//   takes back its objects whose kill flag is set (dispose handler, off the state); then the
//   killed direct objects leave the state; then every object on the state whose update is
//   switched on updates, in the order they joined. Objects that join during the pass first
//   update on the next frame; one that leaves during it is not updated afterwards.
// - Objects leave with their views, which come back to them; removed direct objects are
//   destroyed at the start of the next update (or with the scene), never while a callback of
//   theirs may run.
// - getObjectByName answers the first object on the state of that name, in joining order.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/framework/GameObject.h"
#include "engine/framework/Params.h"

namespace engine {

class DisplayObject;
class DisplayObjectContainer;
class PoolBase;

class StateObjects {
 public:
  // Builds the ten layers at the bottom of `root` (named "group0" to "group9").
  explicit StateObjects(DisplayObjectContainer& root);
  ~StateObjects();
  StateObjects(const StateObjects&) = delete;
  StateObjects& operator=(const StateObjects&) = delete;

  // Adds an object the scene owns from now on: sets the record's named properties, puts it on
  // the state (its view into its layer), then runs its initialize with the record.
  template <class T>
  T* add(std::unique_ptr<T> obj, const Params& params = {}) {
    T* raw = obj.get();
    addOwned(std::unique_ptr<GameObject>(std::move(obj)), params);
    return raw;
  }
  // Takes the object off the state: a pooled one goes back to its pool (dispose handler), a
  // direct one is destroyed at a safe point.
  void remove(GameObject* obj);

  // Makes a pool owned by this scene (see Pool.h).
  template <class P, class... Args>
  P* makePool(Args&&... args) {
    auto p = std::make_unique<P>(*this, std::forward<Args>(args)...);
    P* raw = p.get();
    pools_.push_back(std::move(p));
    return raw;
  }

  GameObject* getObjectByName(std::string_view name) const;
  std::vector<GameObject*> getObjectsByName(std::string_view name) const;
  // Every object on the state, in joining order.
  const std::vector<GameObject*>& objects() const { return objects_; }
  size_t size() const { return objects_.size(); }

  // Sets every object's kill flag (they leave at the next update).
  void killAll();
  // Takes every object off at once: pooled ones back to their pools, direct ones destroyed.
  void removeAll();

  // timeDelta in seconds (1/60).
  void update(double timeDelta);

  // The layer of group g (0 to 9).
  DisplayObjectContainer& layer(int g) const;
  const std::vector<std::unique_ptr<PoolBase>>& pools() const { return pools_; }

 private:
  friend class GameObject;
  friend class PoolBase;
  void addOwned(std::unique_ptr<GameObject> obj, const Params& params);
  // Puts an object on the state / takes it off (views follow); no ownership change.
  void attach(GameObject& obj);
  void detach(GameObject& obj);
  void placeView(GameObject& obj, std::unique_ptr<DisplayObject> view);
  void moveViewToGroup(GameObject& obj);
  void destroyOwned(GameObject* obj);

  DisplayObjectContainer& root_;
  DisplayObjectContainer* layers_[kDisplayGroups] = {};
  std::vector<GameObject*> objects_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<PoolBase>> pools_;
  uint64_t joinSeq_ = 0;
};

}  // namespace engine
