#pragma once
// StateObjects: a state's scene: its game objects and pools, its ten display layers, its
// physics world (when it has one) and its clocks.
//
// Owns the objects added to it directly and the pools made on it; pooled objects in use are on
// it too, in the order they were handed out. The layers are the first ten children of the
// state's display root (group 0 rearmost); display objects added to the root afterwards draw
// over every group, later over earlier. The layers belong to the scene: removing them from the
// root (a teardown's remove-all) hands them back to the scene whole, off the display list, so
// objects handed out or leaving later still find their layer.
//
// The clocks, advanced by the engine's frame (see Engine.h):
// - skeletonClock(): the main skeleton clock, advanced at the end of update(), so only while
//   the engine plays (frame step 3, after the physics step);
// - overlayClock(): the skeletons of the overlays shown while the game is held, advanced by the
//   engine one frame's time at frame step 5 while its playing flag is clear;
// - particleClock(): the scene's particle displays, advanced at frame step 4, also while held.
//
// Promises:
// - update() (frame step 3, only while the engine plays): first each pool, in creation order,
//   takes back its objects whose kill flag is set (dispose handler, off the state); then the
//   killed direct objects leave the state; then every object on the state whose update is
//   switched on updates, in the order they joined. Objects that join during the pass first
//   update on the next frame; one that leaves during it is not updated afterwards. Then the
//   physics world steps when a step is due (with its contact callbacks) and every physics
//   object on the state moves its view to its body; last the main skeleton clock advances.
// - The physics world (createPhysicsWorld) is a named object of the scene, found by its name
//   like any other (PhysicsWorldObject::find). The world itself belongs to the scene and lives
//   as long as it does, also when its named object is killed or removed (a teardown): bodies
//   made on it never outlive it.
// - Objects leave with their views, which come back to them; removed direct objects are
//   destroyed at the start of the next update (or with the scene), never while a callback of
//   theirs may run.
// - getObjectByName answers the first object on the state of that name, in joining order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/GameObject.h"
#include "engine/framework/Params.h"

namespace engine {

class DisplayObject;
class DisplayObjectContainer;
class ParticleClock;
class PhysicsWorld;
class PoolBase;
class WorldClock;
struct PhysicsSettings;

class StateObjects : private DisplayKeeper {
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

  // The layer of group g (0 to 9). Always valid while the scene lives.
  DisplayObjectContainer& layer(int g) const;
  const std::vector<std::unique_ptr<PoolBase>>& pools() const { return pools_; }

  // Makes the scene's physics world and adds its named object (a PhysicsWorldObject). A scene
  // has one world: asking again answers the one made first (with a log line).
  PhysicsWorld& createPhysicsWorld(std::string name, const PhysicsSettings& settings);
  // The scene's physics world, or null before createPhysicsWorld.
  PhysicsWorld* physics() const { return physics_.get(); }

  WorldClock& skeletonClock() const { return *skeletonClock_; }
  WorldClock& overlayClock() const { return *overlayClock_; }
  ParticleClock& particleClock() const { return *particleClock_; }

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
  void takeBack(std::unique_ptr<DisplayObject> layer) override;

  DisplayObjectContainer& root_;
  // Each layer is a child of the root or, once taken off it, kept in keptLayers_.
  DisplayObjectContainer* layers_[kDisplayGroups] = {};
  std::vector<std::unique_ptr<DisplayObject>> keptLayers_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<WorldClock> skeletonClock_, overlayClock_;
  std::unique_ptr<ParticleClock> particleClock_;
  std::vector<GameObject*> objects_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<PoolBase>> pools_;
  uint64_t joinSeq_ = 0;
};

}  // namespace engine
