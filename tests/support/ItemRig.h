#pragma once
// ItemRig: a built level in normal play for the item, chest and effect-icon tests, its play
// clock held so nothing spawns unless a test asks. Every event sent on the level is heard in
// order with a short description of its datum ("repairBridge 20", "itemCollected powerup
// drawbridge20", "goldReward onSpot 300 200"); `mark()` and `since()` give what came after a
// point. Records are the catalogue's own, handed out as the placers do.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/Pool.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/elements/Item.h"
#include "game/elements/ItemChest.h"
#include "game/elements/Plinkplink_Basic.h"
#include "support/PlayRig.h"

struct ItemRig {
  PlayRig rig;
  World1_InfiniteLevel* level = nullptr;
  GamePlayManager* gpm = nullptr;
  std::vector<std::string> heard;

  explicit ItemRig(const SaveGame& record = normalPlayRecord()) : rig(record) {
    level = rig.enterRun();
    if (!level || !level->gpm) return;
    gpm = level->gpm.get();
    gpm->pausePlayTime();
    level->setDispatchObserver([this](std::string_view type, const engine::EventData& d) {
      heard.push_back(describe(type, d));
    });
  }
  ~ItemRig() {
    if (level) level->setDispatchObserver({});
  }
  bool ready() const { return gpm != nullptr; }

  static std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  static std::string describe(std::string_view type, const engine::EventData& d) {
    std::string line(type);
    if (d.isText()) line += " " + d.text();
    if (d.isNumber()) line += " " + num(d.number());
    if (auto r = d.record<GameEvents::ItemCollected>())
      line += " " + r->itemType + " " + r->itemSubType;
    if (auto r = d.record<GameEvents::ItemAcquired>())
      line += " " + (r->itemObject ? r->itemObject->itemSubType() : std::string("?"));
    if (auto r = d.record<GameEvents::GoldReward>())
      line += " " + r->location + " " + num(r->spotX) + " " + num(r->spotY);
    if (auto r = d.record<GameEvents::TimeTypePowerUp>())
      line += " " + r->propertyName + (r->propertyValue ? " true" : " false");
    if (auto r = d.record<GameEvents::Spot>()) line += " " + num(r->x) + " " + num(r->y);
    return line;
  }
  size_t mark() const { return heard.size(); }
  std::vector<std::string> since(size_t m) const {
    return {heard.begin() + std::ptrdiff_t(std::min(m, heard.size())), heard.end()};
  }
  // What came after `m`, leaving out the events `skip` names.
  std::vector<std::string> since(size_t m, const std::vector<std::string>& skip) const {
    std::vector<std::string> out;
    for (const std::string& e : since(m)) {
      bool drop = false;
      for (const std::string& s : skip) drop = drop || e.rfind(s, 0) == 0;
      if (!drop) out.push_back(e);
    }
    return out;
  }

  SaveGame& record() { return rig.record(); }
  static std::shared_ptr<const Unlockable_Item> catalogue(const std::string& subType) {
    const Unlockable_Item* i = Unlockables::findItem(subType);
    return i ? std::make_shared<const Unlockable_Item>(*i) : nullptr;
  }
  // The player's own entry (what the chests and the swords hand out), made owned first.
  std::shared_ptr<const Unlockable_Item> owned(const std::string& subType) {
    if (const Unlockable_Item* i = Unlockables::findItem(subType))
      record().unlocked_items.addIfAbsent(subType, *i);
    return record().unlocked_items.get(subType);
  }

  // The item placed last at (x, y), or null.
  Item* place(std::shared_ptr<const Unlockable_Item> r, double x, double y, bool atOnce) {
    level->place_an_item(x, y, std::move(r), atOnce);
    Item* found = nullptr;
    level->item_pool->forEachInUse([&](Item& i) {
      if (i.x() == x && i.y() == y) found = &i;
    });
    return found;
  }
  ItemChest* chest(const std::string& type = "normal") {
    level->place_an_itemChest(type);
    std::vector<ItemChest*> in;
    level->itemChest_pool->forEachInUse([&](ItemChest& c) { in.push_back(&c); });
    return in.empty() ? nullptr : in.back();
  }
  // A creature of the pool flying at (x, y) facing `facing`, at rest, in its bound phase.
  Plinkplink_Basic* flyingCreature(double x, double y, const std::string& facing) {
    level->place_a_plinkplink(facing == "right" ? 85 : 1334 - 85, 325);
    Plinkplink_Basic* p = nullptr;
    level->plinkplink_pool->forEachInUse([&](Plinkplink_Basic& c) { p = &c; });
    if (!p) return nullptr;
    if (PlinkPlink::engine && p->plinkplink_db_image)
      PlinkPlink::engine->tweens().removeTweens(p->plinkplink_db_image);
    p->setX(x);
    p->setY(y);
    p->directionToFace = facing;
    p->hasJumped = true;
    p->setFilter(
        facing == "right" ? Specs::CATEGORY_PLINKPLINK_RBOUND : Specs::CATEGORY_PLINKPLINK_LBOUND,
        Specs::MASK_WALLS_AND_JEEBS);
    p->body()->setEnabled(true);
    p->setVelocity({0, 0});
    return p;
  }
  // Still handed out (a killed object goes back at the pool's next update).
  template <class T>
  static bool inUse(const T* o) {
    return o && o->pool() &&
           std::count(o->pool()->inUse().begin(), o->pool()->inUse().end(), o) > 0;
  }
  void frames(int n) { rig.frames(n); }
  void ms(double ms) { rig.frames(int(ms * 60 / 1000) + 1); }
  bool playing() const { return rig.engine.playing(); }
};
