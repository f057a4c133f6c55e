// The level's nineteen object pools, their handlers and the placers that hand their objects
// out. Nothing of these kinds is made or destroyed one by one during play.
#include "engine/core/Log.h"
#include "engine/framework/StateObjects.h"
#include "game/elements/GoldCoin.h"
#include "game/elements/Item.h"
#include "game/elements/ItemChest.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Jeebomb.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/FX_FlightBlast.h"
#include "game/sprites/FX_FlightWings.h"
#include "game/sprites/FX_JeebBlob.h"
#include "game/sprites/FX_Lightning.h"
#include "game/sprites/FX_PuffCloud.h"
#include "game/sprites/FX_StormWaterDrop.h"
#include "game/sprites/FX_Stub.h"
#include "game/sprites/FX_SwordClash.h"
#include "game/sprites/FX_TeleportPoof.h"
#include "game/sprites/HUD_MultiplierAlert.h"
#include "game/sprites/HUD_XP.h"
#include "game/sprites/PlinkTrail_Bunntail.h"
#include "game/sprites/PlinkTrail_Purrpaw.h"

namespace {

// A pool of `T` named `name` on `scene` with its recycle (and dispose) handler; `premade`
// objects are made once the handlers are set.
template <class T, class Make, class Recycle, class Dispose>
engine::Pool<T>* makePool(engine::StateObjects& scene, const char* name, size_t premade, Make make,
                          Recycle recycle, Dispose dispose) {
  // The scene owns the pool; the pointer returned from here is only borrowed and is valid as long
  // as the scene keeps it.
  auto* pool = scene.makePool<engine::Pool<T>>(engine::Params{{"name", name}}, std::move(make));
  // The request's parameters stop here: the level's handlers get the object alone, so one that
  // needs a value must read it from the object.
  pool->onRecycle = [recycle](T& o, const engine::Params&) { recycle(o); };
  // A kind without a dispose step passes nullptr. The test has to be made at compile time, because
  // calling a nullptr would not compile even in a branch that never runs.
  if constexpr (!std::is_same_v<Dispose, std::nullptr_t>)
    pool->onDispose = [dispose](T& o) { dispose(o); };
  pool->premake(premade);
  return pool;
}

// Visits the objects of `pool` in use standing exactly at (x, y): one log line for each.
template <class T>
bool alreadyInPlace(engine::Pool<T>* pool, double x, double y, const char* line) {
  bool found = false;
  pool->forEachInUse([&](T& o) {
    // Exact comparison: an object at x = 100.5 does not block a request for x = 100, and one that
    // has moved off its spot no longer counts. The check stops precise repeats, not overlaps.
    if (double(o.x()) == x && double(o.y()) == y) {
      engine::log(line);
      found = true;
    }
  });
  return found;
}

}  // namespace

// Sets up every pool the placers below draw from; until a pool's member is assigned, its placer
// does nothing. Handlers and factories capture the level by pointer, so the pools must not call
// them once the level is gone. The number in each call is how many objects are made ahead of play.
void World1_InfiniteLevel::createPools() {
  auto& scene = objects();
  // Takes a typed null pointer merely to learn T from it; the pointer is never read. What comes
  // back is a factory that builds T without arguments, for the two kinds that need nothing from
  // the level.
  auto sprite = []<class T>(T*) { return [] { return std::make_unique<T>(); }; };
  // The same trick for kinds built with the level's actor interface. actors() is called when an
  // object is made, not when the factory is, and it returns the same adapter each time.
  auto effect = [this]<class T>(T*) { return [this] { return std::make_unique<T>(actors()); }; };
// Turns a member handler into a lambda on this level. The parameter is `auto&`, so one macro
// serves every object type, and the #undef at the end keeps the short name inside this function.
#define PLINK_HANDLER(fn) [this](auto& o) { fn(o); }
  // This pool and the jeebjeeb one are set up by hand because they also have an onCreate handler,
  // which the makePool helper has no parameter for.
  plinkplink_pool = scene.makePool<engine::Pool<Plinkplink_Basic>>(
      engine::Params{{"name", "plinkplink"}},
      [this] { return std::make_unique<Plinkplink_Basic>(actors()); });
  // Assigned before premake, like the other two handlers, so that the 20 objects made ahead go
  // through it too.
  plinkplink_pool->onCreate = PLINK_HANDLER(plinkplink_onCreate);
  plinkplink_pool->onRecycle = [this](Plinkplink_Basic& o, const engine::Params&) {
    plinkplink_onRecycle(o);
  };
  plinkplink_pool->onDispose = PLINK_HANDLER(plinkplink_onDispose);
  plinkplink_pool->premake(20);
  jeebjeeb_pool = scene.makePool<engine::Pool<Jeebjeeb_Basic>>(
      engine::Params{{"name", "jeebjeeb"}},
      [this] { return std::make_unique<Jeebjeeb_Basic>(actors()); });
  // Same order as above: a handler assigned after premake would come too late for the objects
  // already made.
  jeebjeeb_pool->onCreate = PLINK_HANDLER(jeebjeeb_onCreate);
  jeebjeeb_pool->onRecycle = [this](Jeebjeeb_Basic& o, const engine::Params&) {
    jeebjeeb_onRecycle(o);
  };
  jeebjeeb_pool->onDispose = PLINK_HANDLER(jeebjeeb_onDispose);
  jeebjeeb_pool->premake(20);
  goldcoin_pool = makePool<GoldCoin>(
      scene, "goldcoin", 20, [this] { return std::make_unique<GoldCoin>(actors()); },
      PLINK_HANDLER(goldcoin_onRecycle), PLINK_HANDLER(goldcoin_onDispose));
  jeebomb_pool = makePool<Jeebomb>(
      scene, "jeebomb", 7, [this] { return std::make_unique<Jeebomb>(actors()); },
      PLINK_HANDLER(jeebomb_onRecycle), PLINK_HANDLER(jeebomb_onDispose));
  // The chest is built from the level itself instead of the actor interface, the only kind here
  // that is. Its constructor therefore ties it to this class.
  itemChest_pool = makePool<ItemChest>(
      scene, "itemChest", 7, [this] { return std::make_unique<ItemChest>(*this); },
      PLINK_HANDLER(itemChest_onRecycle), PLINK_HANDLER(itemChest_onDispose));
  item_pool = makePool<Item>(
      scene, "item", 20, [this] { return std::make_unique<Item>(actors()); },
      PLINK_HANDLER(item_onRecycle), PLINK_HANDLER(item_onDispose));
  // The two trail kinds pass nullptr for dispose, so their pools get no onDispose handler at all.
  plinktrail_bunntail_pool = makePool<PlinkTrail_Bunntail>(
      scene, "plinktrail_bunntail", 20, effect((PlinkTrail_Bunntail*)nullptr),
      PLINK_HANDLER(plinktrail_bunntail_onRecycle), nullptr);
  plinktrail_purrpaw_pool = makePool<PlinkTrail_Purrpaw>(
      scene, "plinktrail_purrpaw", 20, effect((PlinkTrail_Purrpaw*)nullptr),
      PLINK_HANDLER(plinktrail_purrpaw_onRecycle), nullptr);
  hud_xp_pool = makePool<HUD_XP>(scene, "hud_xp", 10, sprite((HUD_XP*)nullptr),
                                 PLINK_HANDLER(hud_xp_onRecycle), PLINK_HANDLER(hud_xp_onDispose));
  multiplier_alert_pool = makePool<HUD_MultiplierAlert>(
      scene, "multiplier_copy", 5, sprite((HUD_MultiplierAlert*)nullptr),
      PLINK_HANDLER(multiplier_copy_onRecycle), PLINK_HANDLER(multiplier_copy_onDispose));
  fx_swordClash_pool = makePool<FX_SwordClash>(
      scene, "swordClash", 5, effect((FX_SwordClash*)nullptr),
      PLINK_HANDLER(fx_swordClash_onRecycle), PLINK_HANDLER(fx_swordClash_onDispose));
  fx_stub_pool =
      makePool<FX_Stub>(scene, "stub", 20, effect((FX_Stub*)nullptr),
                        PLINK_HANDLER(fx_stub_onRecycle), PLINK_HANDLER(fx_stub_onDispose));
  fx_puffCloud_pool = makePool<FX_PuffCloud>(scene, "puffCloud", 30, effect((FX_PuffCloud*)nullptr),
                                             PLINK_HANDLER(fx_puffCloud_onRecycle),
                                             PLINK_HANDLER(fx_puffCloud_onDispose));
  fx_lightning_pool = makePool<FX_Lightning>(scene, "lightning", 5, effect((FX_Lightning*)nullptr),
                                             PLINK_HANDLER(fx_lightning_onRecycle),
                                             PLINK_HANDLER(fx_lightning_onDispose));
  fx_flightBlast_pool = makePool<FX_FlightBlast>(
      scene, "flightBlast", 5, effect((FX_FlightBlast*)nullptr),
      PLINK_HANDLER(fx_flightBlast_onRecycle), PLINK_HANDLER(fx_flightBlast_onDispose));
  fx_flightWings_pool = makePool<FX_FlightWings>(
      scene, "flightWings", 5, effect((FX_FlightWings*)nullptr),
      PLINK_HANDLER(fx_flightWings_onRecycle), PLINK_HANDLER(fx_flightWings_onDispose));
  fx_teleportDisappear_pool = makePool<FX_TeleportPoof>(
      scene, "teleport", 5, effect((FX_TeleportPoof*)nullptr),
      PLINK_HANDLER(fx_teleportDisappear_onRecycle), PLINK_HANDLER(fx_teleportDisappear_onDispose));
  fx_jeebBlob_pool = makePool<FX_JeebBlob>(scene, "jeebBlob", 5, effect((FX_JeebBlob*)nullptr),
                                           PLINK_HANDLER(fx_jeebBlob_onRecycle),
                                           PLINK_HANDLER(fx_jeebBlob_onDispose));
  fx_stormWaterDrop_pool = makePool<FX_StormWaterDrop>(
      scene, "stormWaterDrop", 5, effect((FX_StormWaterDrop*)nullptr),
      PLINK_HANDLER(fx_stormWaterDrop_onRecycle), PLINK_HANDLER(fx_stormWaterDrop_onDispose));
#undef PLINK_HANDLER
}

// ---- handlers ------------------------------------------------------------------------------

void World1_InfiniteLevel::plinkplink_onRecycle(Plinkplink_Basic& o) {
  // The recycle handlers run as an object is handed out, and most simply pass the call on. They
  // are separate members so that the level can put its own condition in front, as the coin, chest
  // and item do.
  o.onRecycle();
}
void World1_InfiniteLevel::jeebjeeb_onRecycle(Jeebjeeb_Basic& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::goldcoin_onRecycle(GoldCoin& o) {
  // A late request after the teardown began hands a coin out but never starts it.
  if (!isDisposing_) o.onRecycle();
}
void World1_InfiniteLevel::jeebomb_onRecycle(Jeebomb& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::itemChest_onRecycle(ItemChest& o) {
  // The same teardown guard as the coin's: the pool still gives out a chest, but its onRecycle is
  // skipped. Code that takes a chest at that stage cannot count on it having been started.
  if (!isDisposing_) o.onRecycle();
}
void World1_InfiniteLevel::item_onRecycle(Item& o) {
  // Guarded as well; the handlers without this test start their object even while the level is
  // being disposed.
  if (!isDisposing_) o.onRecycle();
}
void World1_InfiniteLevel::plinktrail_bunntail_onRecycle(PlinkTrail_Bunntail& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::plinktrail_purrpaw_onRecycle(PlinkTrail_Purrpaw& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::hud_xp_onRecycle(HUD_XP& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::multiplier_copy_onRecycle(HUD_MultiplierAlert& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::fx_swordClash_onRecycle(FX_SwordClash& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::fx_stub_onRecycle(FX_Stub& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::fx_puffCloud_onRecycle(FX_PuffCloud& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::fx_lightning_onRecycle(FX_Lightning& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::fx_flightBlast_onRecycle(FX_FlightBlast& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::fx_flightWings_onRecycle(FX_FlightWings& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::fx_teleportDisappear_onRecycle(FX_TeleportPoof& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::fx_jeebBlob_onRecycle(FX_JeebBlob& o) {
  o.onRecycle();
}
void World1_InfiniteLevel::fx_stormWaterDrop_onRecycle(FX_StormWaterDrop& o) {
  o.onRecycle();
}
// Dispose handlers do not look at isDisposing_, in contrast to the guarded recycle ones: cleanup
// has to go ahead during the teardown too.
void World1_InfiniteLevel::plinkplink_onDispose(Plinkplink_Basic& o) {
  o.onDispose();
}
void World1_InfiniteLevel::jeebjeeb_onDispose(Jeebjeeb_Basic& o) {
  o.onDispose();
}
void World1_InfiniteLevel::goldcoin_onDispose(GoldCoin& o) {
  o.onDispose();
}
void World1_InfiniteLevel::jeebomb_onDispose(Jeebomb& o) {
  o.onDispose();
}
void World1_InfiniteLevel::itemChest_onDispose(ItemChest& o) {
  o.onDispose();
}
void World1_InfiniteLevel::item_onDispose(Item& o) {
  o.onDispose();
}
void World1_InfiniteLevel::fx_flightWings_onDispose(FX_FlightWings& o) {
  o.onDispose();
}
void World1_InfiniteLevel::fx_jeebBlob_onDispose(FX_JeebBlob& o) {
  o.onDispose();
}
void World1_InfiniteLevel::fx_stormWaterDrop_onDispose(FX_StormWaterDrop& o) {
  o.onDispose();
}

// ---- placers -------------------------------------------------------------------------------

void World1_InfiniteLevel::place_a_plinkplink(double xPos, double yPos) {
  // The object returned by get() is not kept; the pool tracks what is in use, and forEachInUse is
  // how the level finds it again. The keys "x" and "y" are plain strings, so a misspelt one would
  // not be caught by the compiler.
  if (plinkplink_pool) plinkplink_pool->get({{"x", xPos}, {"y", yPos}});
}

void World1_InfiniteLevel::place_a_jeebjeeb(double xPos, double yPos) {
  if (jeebjeeb_pool) jeebjeeb_pool->get({{"x", xPos}, {"y", yPos}});
}

// Refuses a second coin on a spot already taken. The whole request is then dropped, including
// getCollected, so the coin standing there is not collected by the call.
void World1_InfiniteLevel::place_a_goldcoin(double xPos, double yPos, bool getCollected) {
  // Comes first because alreadyInPlace uses the pool without testing it.
  if (!goldcoin_pool) return;
  if (alreadyInPlace(goldcoin_pool, xPos, yPos, "COIN ALREADY IN PLACE")) return;
  goldcoin_pool->get({{"x", xPos}, {"y", yPos}, {"getCollectedImmediately", getCollected}});
}

void World1_InfiniteLevel::place_a_jeebomb() {
  // No parameters are passed, so nothing here decides where the bomb appears.
  if (jeebomb_pool) jeebomb_pool->get();
}

void World1_InfiniteLevel::place_an_itemChest(const std::string& chestType) {
  // Only the type is given; like the bomb, the chest gets no position from this call.
  if (itemChest_pool) itemChest_pool->get({{"chestType", chestType}});
}

void World1_InfiniteLevel::place_an_item(double xPos, double yPos,
                                         std::shared_ptr<const Unlockable_Item> itemObject,
                                         bool getCollected) {
  if (!item_pool) return;
  // Tested before the parameters are built, so on a refused request the shared item object is
  // simply released when the function returns.
  if (alreadyInPlace(item_pool, xPos, yPos, "ITEM ALREADY IN PLACE")) return;
  engine::Params p{{"x", xPos}, {"y", yPos}};
  // The record is moved into the parameters, which leaves `itemObject` empty below this line.
  // Shared ownership keeps the item description alive for as long as the parameters or anyone
  // copying the pointer hold it.
  p.set("itemObject", engine::ParamValue::record(std::move(itemObject)));
  p.set("getCollectedImmediately", getCollected);
  item_pool->get(p);
}

void World1_InfiniteLevel::place_a_bunntail_plinktrail(double xPos, double yPos) {
  if (plinktrail_bunntail_pool) plinktrail_bunntail_pool->get({{"x", xPos}, {"y", yPos}});
}

void World1_InfiniteLevel::place_a_purrpaw_plinktrail(double xPos, double yPos) {
  if (plinktrail_purrpaw_pool) plinktrail_purrpaw_pool->get({{"x", xPos}, {"y", yPos}});
}

void World1_InfiniteLevel::place_a_hud_xp(double xPos, double yPos, int amount,
                                          const std::string& direction) {
  if (hud_xp_pool)
    hud_xp_pool->get({{"x", xPos}, {"y", yPos}, {"amount", amount}, {"direction", direction}});
}

void World1_InfiniteLevel::place_a_multiplier_alert(double xPos, double yPos,
                                                    const std::string& direction) {
  if (multiplier_alert_pool)
    multiplier_alert_pool->get({{"x", xPos}, {"y", yPos}, {"direction", direction}});
}

void World1_InfiniteLevel::place_a_swordClash(double xPos, double yPos) {
  if (fx_swordClash_pool) fx_swordClash_pool->get({{"x", xPos}, {"y", yPos}});
}

void World1_InfiniteLevel::place_a_stub(double xPos, double yPos) {
  if (fx_stub_pool) fx_stub_pool->get({{"x", xPos}, {"y", yPos}});
}

void World1_InfiniteLevel::place_a_puffCloud(double xPos, double yPos) {
  if (fx_puffCloud_pool) fx_puffCloud_pool->get({{"x", xPos}, {"y", yPos}});
}

void World1_InfiniteLevel::place_a_lightning(double xPos, double yPos) {
  if (fx_lightning_pool) fx_lightning_pool->get({{"x", xPos}, {"y", yPos}});
}

void World1_InfiniteLevel::place_a_flightBlast(double xPos, double yPos,
                                               const std::string& direction) {
  // Placed 10 px above the point asked for, since y grows downwards: a request at y = 300 gives a
  // blast at 290. Callers pass the actor's point and must not subtract it themselves.
  if (fx_flightBlast_pool)
    fx_flightBlast_pool->get({{"x", xPos}, {"y", yPos - 10}, {"direction", direction}});
}

void World1_InfiniteLevel::place_a_flightWingsFX(double xPos, double yPos) {
  // Raised by 40 px in the same way, so y = 300 becomes 260. The flying actors reach this placer
  // and the blast's through the actor interface, which adds no shift of its own.
  if (fx_flightWings_pool) fx_flightWings_pool->get({{"x", xPos}, {"y", yPos - 40}});
}

void World1_InfiniteLevel::place_a_teleportDisappear(double xPos, double yPos) {
  if (fx_teleportDisappear_pool) fx_teleportDisappear_pool->get({{"x", xPos}, {"y", yPos}});
}

void World1_InfiniteLevel::place_a_jeebBlob(double xPos, double yPos) {
  if (fx_jeebBlob_pool) fx_jeebBlob_pool->get({{"x", xPos}, {"y", yPos}});
}

// The point is used as given, without the shift of the two flight effects. There is no check for
// one already in place either, as only coins and items have that, so two drops may share a spot.
void World1_InfiniteLevel::place_a_stormWaterDrop(double xPos, double yPos) {
  if (fx_stormWaterDrop_pool) fx_stormWaterDrop_pool->get({{"x", xPos}, {"y", yPos}});
}
