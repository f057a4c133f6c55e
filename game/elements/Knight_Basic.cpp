/*
 * Moves a knight between a standing view in a row and a flying view, and decides what its rise
 * strikes. The two views share one skeleton display, which is handed from one to the other. jump
 * tweens the flying view upwards and tests for hits on each update; a strike from below ends the
 * rise, acts on the target and starts the fall, and returnToRow puts the knight back. Equipment
 * works either through flags read at the strike or through handlers subscribed on the current
 * state, which answer the events that strikes dispatch.
 */
#include "game/elements/Knight_Basic.h"

#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/Image.h"
#include "engine/framework/Engine.h"
#include "engine/framework/Pool.h"
#include "engine/framework/StateObjects.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/configs/Specs.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/ItemChest.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/StormCloud_Basic.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/KnightInRow.h"
#include "game/sprites/LaunchRow.h"

namespace {
constexpr double W = engine::kStageWidth, H = engine::kStageHeight;
// Where a knight's top lies at the end of a rise of strength g.
double apexOf(double g) {
  // A stronger jump ends at a smaller y, which is higher up: g = 1 gives H * 25 / 750, g = 0.5
  // gives H * 242.5 / 750 and g = 0 gives H * 460 / 750.
  return H * (25 + (1 - g) * 435) / 750;
}
// A falling enemy struck harder than this (m/s, downwards) at full strength dies.
constexpr double kCriticalFall = 8;

// Null when there is no engine, so each caller tests the result before using it.
engine::TweenManager* tweens() {
  return PlinkPlink::engine ? &PlinkPlink::engine->tweens() : nullptr;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  const engine::Rect i = a.intersection(b);
  // Boxes that only share an edge have an intersection of zero width or height and do not count as
  // overlapping.
  return i.width > 0 && i.height > 0;
}

// The creature's launch by its catalogue name (an unknown name is logged by the creature).
void launch(Plinkplink_Basic& p, const std::string& name, double angle, double gauge) {
  p.launchByName(name, angle, gauge);
}
}  // namespace

Knight_Basic::Knight_Basic(const KnightKind& kind, std::shared_ptr<Unlockable_Character> type,
                           World1_InfiniteLevel* level)
    : engine::GameObject(kind.objectName),
      boost_angle(kind.boostAngle),
      kind_(kind),
      type_(std::move(type)),
      level_(level) {
  setGroup(7);
  auto view = std::make_unique<engine::Sprite>();
  view->touchable = false;
  view->alpha = 0;
  auto flight = std::make_unique<Knight_InState>(this, kind_.inStateName);
  flight->visible = false;
  inState_ = view->addChild(std::move(flight));
  setView(std::move(view));
  // The standing view is held apart from the knight's own view, because it is shown as a child of
  // a row; only the flying view is a child of the object's view.
  inRowOwned_ = std::make_unique<Knight_InRow>(this, kind_.inRowName);
  inRow_ = inRowOwned_.get();
}

Knight_Basic::~Knight_Basic() {
  // The rise and fall tweens call back into this knight, so they must be gone before it is.
  if (auto* t = tweens()) t->removeTweens(static_cast<engine::DisplayObject*>(inState_));
}

void Knight_Basic::initialize(const engine::Params&) {
  // The record supplies the skin, the weapons and the event name used below, so without it nothing
  // more is set up.
  if (!type_) {
    engine::log("knight: \"", kind_.objectName, "\" made without its record");
    return;
  }
  spawnRate = type_->spawnRate();
  SaveGame* save = PlinkPlink::saveGame.get();
  if (save && type_->equippedSkin() && !save->unlocked_skins.has(type_->equippedSkin()->skinName()))
    save->unlocked_skins.addIfAbsent(type_->equippedSkin()->skinName(), *type_->equippedSkin());
  std::unique_ptr<engine::ArmatureDisplay> display;
  if (PlinkPlink::dbFactory)
    display = PlinkPlink::dbFactory->buildArmatureDisplay(kind_.objectName, "elements");
  if (display) {
    display->touchable = false;
    display->x = 22.5f;
    display->y = 54;
    display->armature().soundHook = nullptr;
    display->armature().events().addEventListener("soundEvent", this, &Knight_Basic::onSound);
    db_image_ = inRow_->addChild(std::move(display));
    // The standing view has its origin in the middle of its 45 x 54 quad, so (0, 27) is the middle
    // of the bottom edge. In the flying view, whose quad starts at the origin, the same point is
    // (22.5, 54).
    db_image_->x = 0;
    db_image_->y = 27;
    playAnimation(std::string(kind_.animPrefix) + "base", 1);
    if (state()) state()->skeletonClock().add(&db_image_->armature());
  } else {
    engine::log("knight: no skeleton \"", kind_.objectName, "\"; the knight does not show");
  }
  // The first call dresses the skeleton, the second makes the weapons' effects work; neither does
  // the other's part.
  showWeapons(false);
  onNewEquip();
  // The event name ends in the character's subtype, so a knight hears only of equipment changed
  // for its own subtype.
  if (PlinkPlink::currentState)
    PlinkPlink::currentState->addEventListener(
        std::string(GameEvents::newWeaponEquipped_) + type_->charSubType(), this,
        &Knight_Basic::onNewEquip);
}

// --- skeleton --------------------------------------------------------------------------------

void Knight_Basic::playAnimation(const std::string& name, int playTimes) {
  if (db_image_) db_image_->armature().play(name, playTimes);
}

void Knight_Basic::stopAt(const std::string& name, double frame) {
  if (db_image_) db_image_->armature().gotoAndStopByFrame(name, frame);
}

std::string Knight_Basic::slotTexture(const std::string& slot) const {
  // An empty result covers three cases: no skeleton, no such slot, and a slot whose display is not
  // replaced by a texture.
  if (!db_image_) return {};
  const engine::Armature& arm = db_image_->armature();
  const int s = arm.slotIndex(slot);
  if (s < 0) return {};
  const auto& st = arm.slots()[size_t(s)];
  return st.override == engine::Armature::SlotState::Override::Texture ? st.texture : std::string();
}

void Knight_Basic::setSlot(const char* slot, const std::string& texture) {
  if (!db_image_) return;
  engine::Armature& arm = db_image_->armature();
  // A slot the skeleton lacks is passed over, so showWeapons can run the same list on skeletons
  // that differ.
  if (arm.slotIndex(slot) < 0) return;
  if (texture.empty())
    arm.clearSlotDisplay(slot);
  else
    arm.replaceSlotDisplay(slot, texture);
}

void Knight_Basic::onSound(const engine::Event& e) {
  const std::string& id = e.data.text();
  const char* sound = id == "jump_swoosh"    ? "character_jump_swoosh"
                      : id == "sword_swoosh" ? "sword_swoosh"
                      : id == "boost"        ? "boost"
                                             : nullptr;
  // Sound ids outside the three above are dropped without a log.
  if (!sound || !PlinkPlink::engine) return;
  const double x = inRow_ ? inRow_->x : W / 2;
  PlinkPlink::engine->sounds().playSound(sound, 1, Utils::soundPan(x));
}

// --- equip display ---------------------------------------------------------------------------

void Knight_Basic::showWeapons(bool basic) {
  // The skin is dressed the same way in both modes; `basic` only swaps the sword and shield
  // textures and leaves the record's equipment as it is.
  if (!type_) return;
  auto has = [](const std::string& t) {
    return PlinkPlink::dbFactory && PlinkPlink::dbFactory->getTexture(t) != nullptr;
  };
  const std::string skin = type_->equippedSkin() ? type_->equippedSkin()->skinName() : "";
  const std::string p = kind_.texturePrefix + skin;
  setSlot("body", p + "_body");
  setSlot("head", p + "_head");
  // Not all skins need a face detail. An empty name clears the slot, so the detail of an earlier
  // skin does not stay on the new one.
  setSlot("faceDetail", has(p + "_faceDetail") ? p + "_faceDetail" : "");
  setSlot("ears", p + "_ears");
  setSlot("tail", p + "_tail");
  setSlot("armR", p + "_arm");
  setSlot("armL", p + "_arm");
  if (kind_.backSlots) {
    // A skin without its own back textures shows the front ones in the back slots.
    setSlot("head_back", has(p + "_head_back") ? p + "_head_back" : p + "_head");
    setSlot("ears_back", has(p + "_ears_back") ? p + "_ears_back" : p + "_ears");
  }
  const std::string& sword = type_->equippedSword();
  const std::string& shield = type_->equippedShield();
  // The kind's basic sword is drawn with the shared name "elements_sword_basic"; any other sword
  // appends its own name. The basic shield differs in that the kind gives its whole texture name.
  setSlot("sword",
          "elements_sword_" + (basic || sword == kind_.basicSword ? std::string("basic") : sword));
  setSlot("shield", basic || shield == kind_.basicShield ? std::string(kind_.basicShieldTexture)
                                                         : "elements_shield_" + shield);
}

void Knight_Basic::updateEquipDisplay() {
  showWeapons(false);
  // Leaves the skeleton stopped on frame 0 of the charge pose, so a caller that wants the knight
  // to move must start an animation afterwards, as returnToRow does.
  stopAt(std::string(kind_.animPrefix) + "jump_charge", 0);
}

void Knight_Basic::equipBonusLevelWeapons() {
  // Only the look changes. Flags and subscriptions stay in place, and strikePlink, hitTest and
  // mine ignore them while a bonus level is in session.
  showWeapons(true);
}
void Knight_Basic::deEquipBonusLevelWeapons() {
  showWeapons(false);
}

// --- binding ---------------------------------------------------------------------------------

Knight_Basic::Handler Knight_Basic::handlerNamed(const std::string& name) const {
  // Item records name their effect as text, and this table turns the name into a member function.
  // bindWeapon and unbindEffect both go through it, so they compare the same pointer when they
  // look for a subscription.
  static const std::pair<const char*, Handler> handlers[] = {
      {"normalAttack", &Knight_Basic::normalAttack},
      {"makeItemAppear", &Knight_Basic::makeItemAppear},
      {"getGoldFromJeebHit", &Knight_Basic::getGoldFromJeebHit},
      {"cancelStormCloud", &Knight_Basic::cancelStormCloud},
      {"normalPlinkJump", &Knight_Basic::normalPlinkJump},
      {"getGoldFromPlinkHit", &Knight_Basic::getGoldFromPlinkHit},
      {"bounceAllPlinks", &Knight_Basic::bounceAllPlinks},
      {"MakeGoldAppear", &Knight_Basic::MakeGoldAppear},
  };
  for (const auto& [n, fn] : handlers)
    if (name == n) return fn;
  // Only this kind's own side-bound handler is reachable by name.
  if (name == kind_.sideHandler)
    return std::string(kind_.sideHandler) == "bounceRightBoundPlinks"
               ? &Knight_Basic::bounceRightBoundPlinks
               : &Knight_Basic::bounceLeftBoundPlinks;
  return nullptr;
}

bool* Knight_Basic::flagNamed(const std::string& name) {
  // Returns the address of the member itself, so the caller can switch the flag on; null means the
  // name is not a flag.
  if (name == "canTeachToFly") return &canTeachToFly;
  if (name == "isCriticalHitter") return &isCriticalHitter;
  if (name == "isStraightHitter") return &isStraightHitter;
  return nullptr;
}

void Knight_Basic::bindWeapon(const std::string& subType, bool sword) {
  SaveGame* save = PlinkPlink::saveGame.get();
  std::shared_ptr<Unlockable_Item> item = save ? save->unlocked_items.get(subType) : nullptr;
  // An item the save does not own binds nothing and leaves the flags and subscriptions as they
  // were.
  if (!item) {
    engine::log("knight: no owned record for the ", sword ? "sword" : "shield", " \"", subType,
                "\"; nothing bound");
    return;
  }
  // A record with an effect listener works through an event handler, one without works through a
  // flag. An earlier weapon's subscription is not removed here: that takes unbindEffect with that
  // weapon's record.
  if (item->effectListener()) {
    if (Handler h = handlerNamed(item->effectName())) {
      engine::EventDispatcher* st = PlinkPlink::currentState;
      // onNewEquip binds both weapons again when either changes, so without this test the
      // unchanged one would be subscribed twice and its effect would run twice per strike.
      if (st && !st->hasEventListener(*item->effectListener(), this, h))
        st->addEventListener(*item->effectListener(), this, h);
    } else {
      engine::log("knight: no handler \"", item->effectName(), "\"");
    }
    if (sword) {
      isCriticalHitter = false;
      canTeachToFly = false;
    } else {
      isStraightHitter = false;
    }
    return;
  }
  if (sword) {
    // The sword flags replace one another: both are cleared before the new sword's flag is set, so
    // changing from one flag sword to the other never leaves the two on together.
    isCriticalHitter = false;
    canTeachToFly = false;
  }
  if (bool* flag = flagNamed(item->effectName()))
    *flag = true;
  else
    engine::log("knight: no flag \"", item->effectName(), "\"");
}

bool Knight_Basic::unbindEffect(const Unlockable_Item& weapon) {
  // Gives true only when a subscription was really removed. Weapons that work through a flag give
  // false, and their flag is left alone.
  if (!weapon.effectListener()) return false;
  const Handler h = handlerNamed(weapon.effectName());
  engine::EventDispatcher* st = PlinkPlink::currentState;
  if (!h || !st || !st->hasEventListener(*weapon.effectListener(), this, h)) return false;
  st->removeEventListener(*weapon.effectListener(), this, h);
  return true;
}

void Knight_Basic::onNewEquip() {
  if (!type_) return;
  bindWeapon(type_->equippedSword(), true);
  bindWeapon(type_->equippedShield(), false);
}

// --- jump and hit test -----------------------------------------------------------------------

void Knight_Basic::jump(double gaugeValue, double touchPosX, double rowY) {
  jump_gauge = gaugeValue;
  inState_->visible = true;
  inState_->x = float(touchPosX);
  // rowY is the middle of the 54 px high standing view, while the flying view is placed by its
  // top, hence the 27 px.
  inState_->y = float(rowY - 27);
  // The object's view is built with alpha 0, so the first jump has to make it visible as well as
  // the flying view inside it.
  if (view()) view()->alpha = 1;
  inState_->alpha = 1;
  // Moves the skeleton out of the standing view, which keeps only its fading shadow.
  inState_->animateJump();
  inRow_->animateShadow();
  isAway = true;
  rising_ = true;
  engine::TweenManager* t = tweens();
  if (!t) return;
  t->tween(static_cast<engine::DisplayObject*>(inState_), 500)
      .to("y", apexOf(gaugeValue))
      .ease("easeOut")
      .onStart([this] {
        if (PlinkPlink::currentState) PlinkPlink::currentState->dispatchEvent(kind_.jumpedEvent);
        // Records the starting height, so that the first update already has an earlier position to
        // compare with.
        if (recordedYs_array.empty()) recordedYs_array.push_back(inState_->y);
      })
      .onUpdate([this] { onRiseUpdate(); })
      .onComplete([this] {
        // Reached only by a rise that struck nothing, since strikeCommon removes this tween.
        rising_ = false;
        recordedYs_array.clear();
        setGroup(2);
        fall();
      });
}

void Knight_Basic::fall() {
  engine::TweenManager* t = tweens();
  if (!t) return;
  // The end of the fall only hides the flying view; isAway stays true until returnToRow is called.
  t->tween(static_cast<engine::DisplayObject*>(inState_), 1000)
      .to("y", H - 54)
      .ease("easeIn")
      .onComplete([this] { inState_->alpha = 0; });
}

void Knight_Basic::onRiseUpdate() {
  if (!rising_) return;
  // The new height is recorded before the test, which then finds the previous update's height at
  // the front of the list.
  recordedYs_array.push_back(inState_->y);
  hitTest();
}

void Knight_Basic::strikeCommon(double targetBottomY) {
  rising_ = false;
  // Removing the rise also drops its completion, which would otherwise start a second fall.
  if (auto* t = tweens()) t->removeTweens(static_cast<engine::DisplayObject*>(inState_));
  recordedYs_array.clear();
  setGroup(2);
  // A fast rise can carry the knight well into its target within one update; its top is set back
  // to the target's bottom edge before it falls.
  inState_->y = float(targetBottomY);
  fall();
}

void Knight_Basic::hitTest() {
  // Keeps the last two heights. From 400 and 380, adding 355 drops 400, so the front is 380, the
  // height one update ago. A target whose bottom was at 370 then counts as hit from below, as 380
  // >= 370; one at 390 does not.
  if (recordedYs_array.size() > 2) recordedYs_array.erase(recordedYs_array.begin());
  rectangle_helper = inState_->reference_quad()->getBounds(nullptr);
  auto fromBelow = [this](double bottom) {
    return !recordedYs_array.empty() && recordedYs_array.front() >= bottom;
  };
  engine::StateObjects* st = state();
  if (!st) return;
  for (engine::GameObject* o : st->getObjectsByName("plinkplink")) {
    auto* p = dynamic_cast<Plinkplink_Basic*>(o);
    if (!p || !p->fixture() || !p->plinkplink_sprite || !p->plinkplink_sprite->reference_shape)
      continue;
    const int cat = p->category();
    // Creatures that are still starting or already dead cannot be struck, and they do not end the
    // search either.
    if (cat == Specs::CATEGORY_PLINKPLINK_START || cat == Specs::CATEGORY_PLINKPLINK_DEAD) continue;
    p->rectangle_helper = p->plinkplink_sprite->reference_shape->getBounds(nullptr);
    if (!overlaps(p->rectangle_helper, rectangle_helper)) continue;
    if (fromBelow(p->previousBottomY())) {
      strikeCommon(p->previousBottomY());
      strikePlink(*p);
    }
    // The first creature that overlaps ends this search, struck or not. If it was not hit from
    // below, rising_ is still true and the enemies are tried next.
    break;
  }
  if (!rising_) return;
  for (engine::GameObject* o : st->getObjectsByName("jeebjeeb")) {
    auto* j = dynamic_cast<Jeebjeeb_Basic*>(o);
    if (!j || !j->fixture() || !j->reference_shape) continue;
    const int cat = j->fixture()->category();
    if (cat == Specs::CATEGORY_JEEBJEEB_START || cat == Specs::CATEGORY_JEEBJEEB_DEAD) continue;
    j->rectangle_helper = j->reference_shape->getBounds(nullptr);
    if (!overlaps(j->rectangle_helper, rectangle_helper)) continue;
    if (fromBelow(j->previousBottomY)) {
      strikeCommon(j->previousBottomY);
      // A kill without a critical weapon needs both a fall faster than 8 m/s and a gauge of
      // exactly 1; a jump at 0.99 only bounces the enemy.
      const bool natural =
          j->body() && j->body()->linearVelocity().y > kCriticalFall && jump_gauge == 1;
      if (natural || (isCriticalHitter && !GamePlayManager::bonusLevel_inSession)) {
        j->body()->setLinearVelocity({0, 0});
        // The dead category makes later hit tests skip this enemy, and it is set before the event
        // goes out, so listeners already find it dead.
        j->fixture()->setFilter(uint16_t(Specs::CATEGORY_JEEBJEEB_DEAD),
                                uint16_t(Specs::MASK_NOTHING));
        j->body()->applyLinearImpulse({0, 0.1});
        if (j->jeebjeeb_db_image) j->jeebjeeb_db_image->armature().play("j_hurt", 1);
        auto data = std::make_shared<GameEvents::JeebjeebAttacked>();
        data->jeebjeeb = j;
        data->spotX = j->x();
        data->spotY = j->y();
        data->attacker = this;
        if (PlinkPlink::currentState)
          PlinkPlink::currentState->dispatchEvent(GameEvents::jeebjeebAttacked,
                                                  engine::EventData::record(data));
      } else {
        j->jump(boost_angle, jump_gauge);
        // An even draw between two looks of the same bounce; only the sword look also announces a
        // clash, 15 px above the knight's top.
        const bool sword = Utils::randomNumber(0, 1) == 1;
        if (j->jeebjeeb_db_image)
          j->jeebjeeb_db_image->armature().play(sword ? "j_jump_sword" : "j_jump_shield", 1);
        if (sword && PlinkPlink::currentState) {
          auto spot = std::make_shared<GameEvents::Spot>();
          spot->x = inState_->x;
          spot->y = inState_->y - 15;
          PlinkPlink::currentState->dispatchEvent(GameEvents::swordsClashed,
                                                  engine::EventData::record(spot));
        }
      }
      inState_->animateHit("jeeb");
    }
    break;
  }
  if (!rising_ || !level_ || !level_->itemChest_pool) return;
  // Works on a copy of the list, because breaking a chest may change which chests are in use while
  // the loop runs.
  for (engine::GameObject* o : std::vector<engine::GameObject*>(level_->itemChest_pool->inUse())) {
    auto* c = dynamic_cast<ItemChest*>(o);
    if (!c || !c->fixture() || c->fixture()->category() != Specs::CATEGORY_CHEST ||
        !c->referenceShape)
      continue;
    c->rectangle_helper = c->referenceShape->getBounds(nullptr);
    // Unlike the two searches above, an overlapping chest that was not hit from below is passed
    // over and the next one is tried.
    if (!overlaps(c->rectangle_helper, rectangle_helper) || !fromBelow(c->previousBottomY))
      continue;
    strikeCommon(c->previousBottomY);
    c->breakChest();
    inState_->animateHit("jeeb");
    return;
  }
}

void Knight_Basic::strikePlink(Plinkplink_Basic& p) {
  p.newExpression = kind_.boostedExpression;
  const bool bonus = GamePlayManager::bonusLevel_inSession;
  engine::EventDispatcher* st = PlinkPlink::currentState;
  // Tells whether a bounce effect is bound by looking for its subscription, so no separate flag
  // has to be kept in step.
  auto subscribed = [&](Handler h) {
    return st && st->hasEventListener(GameEvents::plinkplinkBoosted, this, h);
  };
  const Handler side = handlerNamed(kind_.sideHandler);
  // The first case that fits wins: flying, then the straight hit, then the bounce effects, then
  // the plain launch. In a bonus level only the plain launch is left.
  if (!bonus && canTeachToFly) {
    p.fly();
  } else if (!bonus && isStraightHitter) {
    p.zoom(boost_angle, jump_gauge);
  } else if (!bonus && subscribed(&Knight_Basic::bounceAllPlinks)) {
    // No launch here: the event sent below reaches bounceAllPlinks, which launches the creatures
    // bound left or right, so launching the struck one here as well would do it twice.
    engine::log(kind_.mirrorLog);
  } else if (!bonus && side && subscribed(side) && p.directionToFace == kind_.sideFacing) {
    // The side handler launches only creatures bound one way, so the launch is left to it just
    // when this creature faces that way; otherwise the plain launch below is used.
    engine::log(kind_.sideLog);
  } else {
    launch(p, p.specialJump_name, boost_angle, jump_gauge);
  }
  inState_->animateHit("plink");
  if (!st) return;
  // Sent last, with this knight as the booster, which is how mine() lets only the striker's
  // effects answer.
  auto data = std::make_shared<GameEvents::PlinkplinkBoosted>();
  data->spotX = p.x();
  data->spotY = p.y();
  data->booster = this;
  st->dispatchEvent(GameEvents::plinkplinkBoosted, engine::EventData::record(data));
}

// --- return ----------------------------------------------------------------------------------

void Knight_Basic::returnToRow() {
  returnTime_counter = 0;
  isAway = false;
  rising_ = false;
  // The knight may be called back in mid-flight; a fall left running would go on moving the hidden
  // view and then set its alpha.
  if (auto* t = tweens()) t->removeTweens(static_cast<engine::DisplayObject*>(inState_));
  inState_->visible = false;
  inState_->alpha = 0;
  inRow_->alpha = 0;
  inRow_->animateEnterRow();
  // The place in the row is drawn at random from 0 to 14, and the row is arranged only after the
  // knight is in it. A standing view without a KnightRow as parent is left where it is.
  if (auto* row = dynamic_cast<KnightRow*>(inRow_->parent())) {
    row->insertStanding(this, Utils::randomNumber(0, 14));
    row->arrangeRow();
  }
  // In a bonus level the equipment is not dressed again, so basic weapons put on for it stay on.
  if (GamePlayManager::bonusLevel_inSession) return;
  updateEquipDisplay();
  // updateEquipDisplay has just stopped the skeleton in the charge pose, so the idle animation
  // that animateEnterRow started must be started again.
  playAnimation(std::string(kind_.animPrefix) + "idle_stand");
}

// --- effect handlers -------------------------------------------------------------------------

bool Knight_Basic::mine(const engine::Event& e, bool attack) const {
  // The events go out on the shared state, where other knights may listen too; the handlers use
  // this test so that only the knight that made the strike acts, and none does in a bonus level.
  // `attack` selects the record type and must match the event the handler is bound to.
  if (GamePlayManager::bonusLevel_inSession) return false;
  if (attack) {
    auto d = e.data.record<GameEvents::JeebjeebAttacked>();
    return d && d->attacker == this;
  }
  auto d = e.data.record<GameEvents::PlinkplinkBoosted>();
  return d && d->booster == this;
}

void Knight_Basic::sendGold(double x, double y) {
  auto reward = std::make_shared<GameEvents::GoldReward>();
  reward->location = "onSpot";
  reward->spotX = x;
  reward->spotY = y;
  if (PlinkPlink::currentState)
    PlinkPlink::currentState->dispatchEvent(GameEvents::goldReward,
                                            engine::EventData::record(reward));
}

// These two do nothing on purpose of their name alone: having them in the handler table lets a
// weapon that names them bind without a "no handler" log.
void Knight_Basic::normalAttack(const engine::Event&) {}
void Knight_Basic::normalPlinkJump(const engine::Event&) {}

void Knight_Basic::getGoldFromJeebHit(const engine::Event& e) {
  if (!mine(e, true)) return;
  // mine() has already found a record of this type, so d is not null here.
  auto d = e.data.record<GameEvents::JeebjeebAttacked>();
  sendGold(d->spotX, d->spotY);
}

void Knight_Basic::getGoldFromPlinkHit(const engine::Event& e) {
  if (!mine(e, false)) return;
  auto d = e.data.record<GameEvents::PlinkplinkBoosted>();
  sendGold(d->spotX, d->spotY);
}

void Knight_Basic::cancelStormCloud(const engine::Event& e) {
  if (!mine(e, false) || !level_ || !level_->stormCloud) return;
  StormCloud_Basic* cloud = level_->stormCloud;
  // A cloud whose body is disabled is left alone, so a storm is ended only while its body is
  // active.
  if (cloud->body() && cloud->body()->isEnabled()) cloud->endStorm();
}

void Knight_Basic::bounce(int categoryA, int categoryB) {
  if (!level_ || !level_->plinkplink_pool) return;
  // The loop runs on a copy, so a change to the pool's list during a launch cannot upset it. The
  // creature just struck is launched here too if its category fits.
  for (engine::GameObject* o : std::vector<engine::GameObject*>(level_->plinkplink_pool->inUse())) {
    auto* p = dynamic_cast<Plinkplink_Basic*>(o);
    if (!p || !p->fixture() || p->hasReachedGoal) continue;
    const int cat = p->category();
    if (cat == categoryA || cat == categoryB)
      launch(*p, p->specialJump_name, boost_angle, jump_gauge);
  }
}

void Knight_Basic::bounceAllPlinks(const engine::Event& e) {
  if (mine(e, false)) bounce(Specs::CATEGORY_PLINKPLINK_LBOUND, Specs::CATEGORY_PLINKPLINK_RBOUND);
}
void Knight_Basic::bounceRightBoundPlinks(const engine::Event& e) {
  // One direction only: the same category is passed twice, as bounce() accepts a match with
  // either.
  if (mine(e, false)) bounce(Specs::CATEGORY_PLINKPLINK_RBOUND, Specs::CATEGORY_PLINKPLINK_RBOUND);
}
void Knight_Basic::bounceLeftBoundPlinks(const engine::Event& e) {
  if (mine(e, false)) bounce(Specs::CATEGORY_PLINKPLINK_LBOUND, Specs::CATEGORY_PLINKPLINK_LBOUND);
}

void Knight_Basic::MakeGoldAppear(const engine::Event& e) {
  // One draw in twenty succeeds, and the draw is made only for this knight's own boost.
  if (!mine(e, false) || Utils::randomNumber(1, 20) != 1) return;
  auto reward = std::make_shared<GameEvents::GoldReward>();
  reward->location = "all";
  if (PlinkPlink::currentState)
    PlinkPlink::currentState->dispatchEvent(GameEvents::goldReward,
                                            engine::EventData::record(reward));
}

void Knight_Basic::makeItemAppear(const engine::Event& e) {
  // Draws of 1 to 4 out of 10 go on, so four of this knight's kills in ten lead to an item.
  if (!mine(e, true) || Utils::randomNumber(1, 10) > 4 || !level_) return;
  SaveGame* save = PlinkPlink::saveGame.get();
  if (!save) return;
  const int x = Utils::randomNumber(150, W - 150);
  engine::GameObject* bridge = state() ? state()->getObjectByName("drawBridge") : nullptr;
  const double bridgeY = bridge ? bridge->y() : H * Specs::FLOOR_LINE_RATIO;
  // Keeps the item at least 50 px above the bridge's centre, or above the floor line when no
  // bridge is found.
  const int y = Utils::randomNumber(100, bridgeY - 50);
  std::shared_ptr<const Unlockable_Item> record;
  // Six of the eight are weapons, always in the store's list, so the draw ends; a damaged save
  // missing every one of them is given up after a bounded number of draws.
  for (int draw = 0; draw < 1000 && !record; ++draw) {
    const std::string subType = kind_.items[Utils::randomNumber(0, 7)];
    std::shared_ptr<Unlockable_Item> offer = save->unlockable_items.get(subType);
    if (!offer) {
      engine::log("knight: no store record \"", subType, "\"; drawn again");
      continue;
    }
    // Powerups and handicaps are placed with the player's owned record instead of the store's. If
    // the player does not own it, record stays null and the loop draws again.
    if (offer->itemType() == "powerup" || offer->itemType() == "handicap")
      record = save->unlocked_items.get(subType);
    else
      record = offer;
  }
  if (record) level_->place_an_item(x, y, record, false);
}

// --- views -----------------------------------------------------------------------------------

Knight_InRow::Knight_InRow(Knight_Basic* knight, const char* viewName) : knight_(knight) {
  name = viewName;
  touchable = false;
  auto q = std::make_unique<engine::Quad>(45, 54, 0xFFFFFF);
  // Invisible but kept in the display tree, so that its bounds can stand for the knight's box.
  q->alpha = 0;
  q->x = -22.5f;
  q->y = -27;
  q->name = "reference_quad";
  _reference_quad = addChild(std::move(q));
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture("elements_common_shadow")
                               : nullptr;
  if (t) {
    auto img = std::make_unique<engine::Image>(*t);
    img->pivotX = img->width() / 2;
    img->pivotY = img->height() / 2;
    shadow_ = addChild(std::move(img));
  } else {
    // An empty sprite takes the place of a missing texture, so shadow_ is never null and the
    // animations need no test.
    shadow_ = addChild(std::make_unique<engine::Sprite>());
  }
  shadow_->name = "shadow";
  shadow_->touchable = false;
  shadow_->x = 0;
  shadow_->y = 22;  // (22.5, 49) in the quad's frame
}

void Knight_InRow::animateEnterRow() {
  knight_->setGroup(7);
  if (engine::ArmatureDisplay* d = knight_->db_image()) {
    // Takes the skeleton back from the flying view; its position must be set again because the two
    // views have different origins.
    addChild(static_cast<engine::DisplayObject*>(d));
    d->x = 0;
    d->y = 27;
  }
  knight_->playAnimation(std::string(knight_->kind().animPrefix) + "idle_stand");
  // A quick return can find the fade still running, and it would shrink the shadow again after the
  // reset below.
  if (auto* t = tweens()) t->removeTweens(shadow_);
  shadow_->alpha = 1;
  shadow_->setScale(1);
}

void Knight_InRow::animateShadow() {
  // Lasts 500 ms, like the rise in jump(), so the shadow is gone when the knight reaches its
  // highest point.
  if (auto* t = tweens())
    t->tween(shadow_, 500).to("alpha", 0).to("scaleX", 0).to("scaleY", 0).ease("easeOut");
}

Knight_InState::Knight_InState(Knight_Basic* knight, const char* viewName) : knight_(knight) {
  name = viewName;
  touchable = false;
  auto q = std::make_unique<engine::Quad>(45, 54, 0xFFFFFF);
  q->alpha = 0;
  q->name = "reference_quad";
  _reference_quad = addChild(std::move(q));
  // Centres the view across only. Its y therefore remains the knight's top edge, which apexOf,
  // strikeCommon and the recorded heights rely on.
  pivotX = 22.5f;
}

void Knight_InState::animateJump() {
  if (engine::ArmatureDisplay* d = knight_->db_image()) {
    addChild(static_cast<engine::DisplayObject*>(d));
    d->x = 22.5f;
    d->y = 54;
  }
  knight_->playAnimation(std::string(knight_->kind().animPrefix) + "jump_shield", 1);
}

void Knight_InState::animateHit(const std::string& hitType) {
  knight_->setGroup(2);
  knight_->playAnimation(
      std::string(knight_->kind().animPrefix) +
          (hitType == "plink" ? "jump_shield_hit_normal" : "jump_sword_hit_normal"),
      1);
}
