/*
 * Carries a pooled item from its placement on a tower through collection to the end of its effect.
 * initialize builds the picture and icon from the record and turns the duration type into flags,
 * onRecycle shows the item, and getCollected hands the icon and gauge to the HUD row and starts
 * the effect. Effects send level events, and units are then taken off by use or by frames until
 * deactivateEffect ends the item. The icon and gauge may live outside the item, so watches tell
 * whether their raw pointers still hold. Delayed callbacks compare the generation or the picture
 * before they act.
 */
#include "game/elements/Item.h"

#include <algorithm>
#include <map>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/ActorParticles.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/sprites/HUD_ItemEffectIcons.h"
#include "game/sprites/HUD_ItemEffect_DurationBar.h"

namespace {

using Effect = void (Item::*)(const engine::EventData&);
// The effects by the catalogue's effectName.
const std::map<std::string, Effect, std::less<>>& effects() {
  // hasEffect and runEffect both read this table, so a new effect needs its entry here to be known
  // and to run.
  static const std::map<std::string, Effect, std::less<>> table = {
      {"returnAllBunntails", &Item::returnAllBunntails},
      {"returnAllPurrpaws", &Item::returnAllPurrpaws},
      {"repairBridge", &Item::repairBridge},
      {"earnGoldOnPlinkHit", &Item::earnGoldOnPlinkHit},
      {"saveAPlink", &Item::saveAPlink},
      {"summonJeebjeebs", &Item::summonJeebjeebs},
      {"summonStorm", &Item::summonStorm}};
  return table;
}

// Only these types get duration flags in initialize. For any other type both flags stay false, so
// collecting it plays the pick-up but neither acquires nor runs anything.
bool isCarried(const std::string& itemType) {
  return itemType == "sword" || itemType == "shield" || itemType == "handicap" ||
         itemType == "powerup";
}

// The texture of the bundle, else the picture of the skeleton data "elements", else none.
const engine::TextureRegion* findTexture(const std::string& name) {
  if (PlinkPlink::assetManager)
    if (const engine::TextureRegion* t = PlinkPlink::assetManager->getTexture(name)) return t;
  if (PlinkPlink::dbFactory)
    if (const engine::TextureRegion* t = PlinkPlink::dbFactory->getTexture(name)) return t;
  return nullptr;
}

// Gives back an image even when the texture is missing, so callers need no null check. The centred
// pivot makes scaling grow and shrink the picture around the item's own centre.
std::unique_ptr<engine::Image> centredImage(const std::string& texture, const char* what) {
  const engine::TextureRegion* t = findTexture(texture);
  if (!t) engine::log("item: no texture \"", texture, "\" for its ", what, "; it stays empty");
  auto img = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  img->name = texture;
  img->touchable = false;
  img->pivotX = img->width() / 2;
  img->pivotY = img->height() / 2;
  return img;
}

engine::ParticleSettings flameSettings() {
  return bundleParticleSettings("particle_radialFlame", "item");
}

}  // namespace

bool Item::hasEffect(const std::string& effectName) {
  return effects().count(effectName) > 0;
}

// Receives an icon or gauge handed back to its keeper and parks it in the box for later use. Once
// the box is gone, the object is destroyed on return.
void Item::Stash::takeBack(std::unique_ptr<engine::DisplayObject> o) {
  if (box) box->addChild(std::move(o));
}

Item::Item(ActorLevel& level) : PooledActor(level.world(), 5), level_(level) {
  makeBody(engine::BodyType::Static, kRadius, 0, 0, Specs::CATEGORY_GOLDCOIN,
           Specs::MASK_WALLS_AND_PLINKS, true);
  body()->setFixedRotation(true);
  fixture()->setFriction(0);
  fixture()->setRestitution(0.3);
  beginContactEnabled = false;
  // Frame updates stay off until earnGoldOnPlinkHit starts a timed effect, and go off again when
  // it ends.
  updateCallEnabled = false;
  stash_.box = std::make_unique<engine::Sprite>();
  stash_.box->name = "item_stash";
  makeBar();

  auto gem = centredImage("elements_orb_itemGem", "gem");
  gem->visible = false;
  itemGem_ = view_->addChild(std::move(gem));
  static const engine::FontLibrary noFonts;
  const engine::FontLibrary& fonts = PlinkPlink::engine ? PlinkPlink::engine->fonts() : noFonts;
  auto caption =
      std::make_unique<engine::TextField>(fonts, 200, 70, "", "neuzeit_black_alert", 30, 0xFFFFFF);
  caption->name = "itemName_alert";
  caption->touchable = false;
  caption->setLeading(-10);
  // Centred on the item, its top edge on the item's centre line.
  caption->x = -100;
  caption->visible = false;
  itemName_alert_ = view_->addChild(std::move(caption));

  // The particles need the run's random source. Without one emitter_ stays null, burst does
  // nothing, and onRecycle shows the picture directly.
  if (PlinkPlink::random) {
    const engine::TextureRegion* spark = findTexture("elements_spark_brightFlame");
    if (!spark) engine::log("item: no texture \"elements_spark_brightFlame\" for its burst");
    emitterOwned_ = std::make_unique<engine::ParticleDisplay>(
        flameSettings(), spark ? *spark : engine::TextureRegion{}, *PlinkPlink::random);
    emitterOwned_->name = "item_emitter";
    emitter_ = emitterOwned_.get();
  }
}

Item::~Item() {
  // What the row still shows outlives the item: it is no longer handed back.
  if (bar_ && barWatch_.alive()) bar_->setKeeper(nullptr);
  if (effectIcon_ && iconWatch_.alive()) effectIcon_->setKeeper(nullptr);
}

// The stash owns the new gauge and is also its keeper, so a gauge leaving the HUD row can come
// back here. barWatch_ must be renewed along with bar_, or icon_durationBar would judge the wrong
// object.
void Item::makeBar() {
  auto bar = std::make_unique<HUD_ItemEffect_DurationBar>();
  bar->setKeeper(&stash_);
  bar_ = stash_.box->addChild(std::move(bar));
  barWatch_ = bar_->lifetime().watch();
}

// Answers null once the gauge has been destroyed, so callers go through this instead of reading
// bar_ directly.
HUD_ItemEffect_DurationBar* Item::icon_durationBar() const {
  return bar_ && barWatch_.alive() ? bar_ : nullptr;
}

const std::string& Item::durationType() const {
  static const std::string none;
  return itemObject ? itemObject->durationType() : none;
}

void Item::dispatch(const char* event, engine::EventData data) {
  level_.events().dispatchEvent(event, std::move(data));
}

// ---- a use -----------------------------------------------------------------------------------

void Item::initialize(const engine::Params&) {
  setGroup(5);
  view_->touchable = false;
  // The gauge may have been destroyed outside the item since the last use. It has to exist before
  // updateGauge is called on it further down.
  if (!icon_durationBar()) makeBar();
  fireEffectOnCollision = shouldHandleEvent = false;
  timeCounter = 0;
  if (itemObject && !itemObject->itemSubType().empty()) {
    // A pooled item can be set up with another record, so what it still holds from the previous
    // one goes first.
    dropPicture();
    dropIcon();
    if (itemObject->imageName()) {
      auto picture = centredImage(*itemObject->imageName(), "picture");
      // The picture starts at scale 0 and stays invisible until popIn, or a collection at once,
      // enlarges it. It is added at index 0, behind the gem and the caption.
      picture->scaleX = picture->scaleY = 0;
      image_ = view_->addChildAt(std::move(picture), 0);
    }
    auto icon = centredImage(itemObject->iconName(), "icon");
    // The icons are drawn large for the store's cards; the row's slots are 50 px apart.
    if (const float side = std::max(icon->width(), icon->height()); side > kIconSide)
      icon->scaleX = icon->scaleY = kIconSide / side;
    icon->setKeeper(&stash_);
    effectIcon_ = stash_.box->addChild(std::move(icon));
    iconWatch_ = effectIcon_->lifetime().watch();
    // Marks the icon as the item's own to destroy. Collection clears the mark when the row takes
    // over.
    holdsIcon_ = true;
    if (isCarried(itemObject->itemType())) {
      // "always" fires on touch and has no count. "instant" and "time" fire on touch and count
      // down from the record's duration. Any other text is taken as the name of a level event that
      // has to happen before the effect runs.
      const std::string& type = durationType();
      if (type == "always") {
        fireEffectOnCollision = true;
      } else {
        (type == "instant" || type == "time" ? fireEffectOnCollision : shouldHandleEvent) = true;
        effect_totalDuration = effect_currentDuration = itemObject->duration();
      }
    }
    icon_durationBar()->updateGauge(1);
  }
  if (image_) {
    image_->x = image_->y = 0;
    image_->alpha = 1;
    itemGem_->x = itemGem_->y = 0;
    itemGem_->alpha = 1;
    itemGem_->scaleX = itemGem_->scaleY = 0.1f;
    itemGem_->visible = false;
    itemName_alert_->setText(itemObject->itemName());
    itemName_alert_->visible = false;
    // Picture, gem, caption: in that order.
    view_->addChild(itemGem_);
    view_->addChild(itemName_alert_);
  }
  // Resets the settings because burst changes the emitter type in place.
  if (emitter_) emitter_->system().settings() = flameSettings();
  joinParticleLayer(level_, emitterOwned_, emitter_, 50);
}

void Item::onRecycle() {
  // Without a record there is nothing to show or to run, so the item asks to leave before it
  // enables contacts or starts timers.
  if (!itemObject) {
    engine::log("item: placed without a record; it leaves at once");
    kill = true;
    return;
  }
  beginContactEnabled = true;
  // This branch depends on canDispose still being true, as onDispose leaves it. It must come
  // before the settling step below, which would make getCollected refuse.
  if (getCollectedImmediately) {
    getCollected();
    return;
  }
  canDispose = false;
  const uint32_t use = generation();
  level_.timers().setTimeout(
      kSettleMs,
      [this, use] {
        // The timer may outlast this use, and the generation tells whether the item has since been
        // placed again.
        if (use == generation() && !kill) canDispose = true;
      },
      lifetime().watch());
  const std::string& type = itemObject->itemType();
  if ((type == "sword" || type == "shield") && itemGem_) {
    itemGem_->visible = true;
    level_.tweens().tween(itemGem_, 1000).to("scale", 1).ease("easeOutBack");
  }
  level_.playSound("item_appear", 1, Utils::soundPan(x()));
  if (!emitter_) return popIn();
  // Dropping the earlier connection first keeps two listeners from answering the same burst. The
  // listener also disconnects itself, so a later contact burst does not pop the picture in again.
  emitter_->system().onComplete.disconnect(emitterListener_);
  emitterListener_ = emitter_->system().onComplete.connect(
      [this, use] {
        emitter_->system().onComplete.disconnect(emitterListener_);
        emitterListener_ = 0;
        if (use == generation()) popIn();
      },
      this, lifetime().watch());
  burst(true, 1);
}

// The emitter is moved to the item's place by hand because it is not a child of the item's view.
// The radial form marks the appearance and the gravity form a creature's touch.
void Item::burst(bool radial, double seconds) {
  if (!emitter_) return;
  emitter_->x = float(x());
  emitter_->y = float(y());
  emitter_->system().settings().emitterType = radial
                                                  ? engine::ParticleSettings::EmitterType::Radial
                                                  : engine::ParticleSettings::EmitterType::Gravity;
  emitter_->start(seconds);
}

// Grows the picture to full size in 300 ms, then pulses it towards 1.1. The second tween starts
// only if the same picture is still shown, since it may have been dropped in the meantime.
void Item::popIn() {
  if (!image_) return;
  engine::Image* picture = image_;
  picture->alpha = 1;
  level_.tweens()
      .tween(picture, 300)
      .to("scale", 1)
      .ease("easeOutBack")
      .onComplete([this, picture] {
        if (image_ != picture) return;
        level_.tweens().tween(picture, 300).to("scale", 1.1).ease("easeOut").repeat(0).reverse();
      });
}

// Puts the gem and caption back to rest, because both are kept for the next use while the picture
// is rebuilt. The icon is dropped only while holdsIcon_ is set: after a collection the HUD row
// owns it.
void Item::onDispose() {
  if (emitter_) {
    emitter_->system().onComplete.disconnect(emitterListener_);
    emitterListener_ = 0;
  }
  dropPicture();
  level_.tweens().removeTweens(itemName_alert_);
  itemName_alert_->scaleX = itemName_alert_->scaleY = 1;
  itemName_alert_->y = 0;
  itemName_alert_->visible = false;
  level_.tweens().removeTweens(itemGem_);
  itemGem_->scaleX = itemGem_->scaleY = 1;
  itemGem_->visible = false;
  if (holdsIcon_) dropIcon();
  canDispose = true;
  beginContactEnabled = false;
  updateCallEnabled = false;
  fireEffectOnCollision = shouldHandleEvent = false;
  getCollectedImmediately = false;
}

void Item::dropPicture() {
  if (!image_) return;
  // Tweens go before the picture is removed, so that none keeps writing to an object that may be
  // gone.
  level_.tweens().removeTweens(image_);
  if (image_->parent()) image_->parent()->removeChild(image_);
  image_ = nullptr;
}

void Item::dropIcon() {
  if (effectIcon_ && iconWatch_.alive()) {
    // The keeper is cleared before the removal, otherwise the icon would be handed back to the
    // stash instead of being let go.
    effectIcon_->setKeeper(nullptr);
    if (effectIcon_->parent()) effectIcon_->parent()->removeChild(effectIcon_);
  }
  effectIcon_ = nullptr;
  holdsIcon_ = false;
}

void Item::handleBeginContact(engine::PhysicsContact& contact) {
  const auto* creature = contact.otherObject<Plinkplink_Basic>();
  if (!creature || creature->hasReachedGoal) return;
  burst(false, 0.5);
  getCollected();
}

// ---- collection ------------------------------------------------------------------------------

void Item::getCollected() {
  // Refuses while the item settles, and also when it has no picture, because the whole pick-up
  // sequence runs on the picture.
  if (!canDispose || !image_ || !itemObject) return;
  const std::string& subType = itemObject->itemSubType();
  auto& listed = HUD_ItemEffectIcons::items_inEffect;
  // An effect of this subtype is already running, so the item does not start a second one. It pays
  // gold at its own position and leaves play.
  if (std::find(listed.begin(), listed.end(), subType) != listed.end()) {
    auto reward = std::make_shared<GameEvents::GoldReward>();
    reward->location = "onSpot";
    reward->spotX = x();
    reward->spotY = y();
    dispatch(GameEvents::goldReward, engine::EventData::record(reward));
    kill = true;
    return;
  }
  // The item stays in view for about another second, and without this a further creature could
  // collect it again.
  beginContactEnabled = false;
  const std::string& type = itemObject->itemType();
  level_.playSound(type == "powerup"    ? "item_acquire_powerup"
                   : type == "handicap" ? "item_acquire_handicap"
                                        : "item_acquire_equip",
                   1, Utils::soundPan(x()));

  engine::Image* picture = image_;
  // Stops the pulse, which would otherwise fight the tweens below over the scale. The picture then
  // rises 75 px in 100 ms and fades over 1000 ms.
  level_.tweens().removeTweens(picture);
  auto& tweens = level_.tweens();
  tweens.tween(picture, 100)
      .to("y", picture->y - 75)
      .ease("easeOutBack")
      .onStart([this, picture] {
        picture->alpha = 1;
        // An item collected at once never went through popIn, so its picture is still at scale 0
        // here.
        picture->scaleX = picture->scaleY = 1;
        itemGem_->alpha = 1;
        level_.tweens().tween(itemGem_, 250).to("alpha", 0).ease("easeIn");
      })
      .onComplete([this, picture] {
        if (image_ != picture) return;
        // The row owns the icon from now on.
        if (effectIcon_ && iconWatch_.alive()) effectIcon_->setKeeper(nullptr);
        // From here on onDispose leaves the icon alone. If the item ends before the 100 ms rise is
        // over, the icon is still its own and goes with it.
        holdsIcon_ = false;
        itemGem_->visible = false;
        level_.tweens()
            .tween(picture, 1000)
            .to("alpha", 0)
            .ease("easeIn")
            .onComplete([this, picture] {
              if (image_ != picture) return;
              dropPicture();
              // An "always" item has no countdown to end it, so it leaves once its picture has
              // faded. The others stay in play, invisible, until deactivateEffect ends them.
              if (durationType() == "always") kill = true;
            });
      });
  engine::TextField* caption = itemName_alert_;
  caption->visible = true;
  caption->alpha = 1;
  caption->scaleX = caption->scaleY = 1;
  tweens.tween(caption, 100)
      .to("y", caption->y - 60)
      .ease("easeOutBack")
      .onComplete(
          [this, caption] { level_.tweens().tween(caption, 500).to("alpha", 0).ease("easeIn"); });

  // Sent before the effect runs, so listeners already have the icon and gauge when an immediate
  // effect changes the gauge. The icon is null if it no longer exists.
  auto collected = std::make_shared<GameEvents::ItemCollected>();
  collected->itemType = type;
  collected->itemSubType = subType;
  collected->icon = effectIcon_ && iconWatch_.alive() ? effectIcon_ : nullptr;
  collected->durationBar = icon_durationBar();
  dispatch(GameEvents::itemCollected, engine::EventData::record(collected));

  if (fireEffectOnCollision) {
    // An "always" item is only added to the player's stock here, and its effect is not run. The
    // others run at once with empty data, as no event triggered them.
    const bool weapon = durationType() == "always";
    acquire();
    if (!weapon) runEffect({});
    fireEffectOnCollision = false;
  }
  if (shouldHandleEvent) {
    acquire();
    // From now on each event of that name runs the effect, until deactivateEffect removes the
    // listener.
    level_.events().addEventListener(durationType(), this, &Item::resolveEffect);
    shouldHandleEvent = false;
  }
}

// Records the item for the player and announces it. Only "always" items raise the owned quantity,
// so collecting any other kind leaves an existing entry unchanged. Without a save the announcement
// still goes out.
void Item::acquire() {
  const std::string& subType = itemObject->itemSubType();
  if (SaveGame* save = PlinkPlink::saveGame.get()) {
    // The player's entry is a copy of the record: the store's list never changes here.
    save->unlocked_items.addIfAbsent(subType, *itemObject);
    if (durationType() == "always")
      if (std::shared_ptr<Unlockable_Item> owned = save->unlocked_items.get(subType))
        owned->quantity(owned->quantity() + 1);
  }
  auto acquired = std::make_shared<GameEvents::ItemAcquired>();
  acquired->itemObject = itemObject;
  acquired->spotX = x();
  acquired->spotY = y();
  dispatch(GameEvents::itemAcquired, engine::EventData::record(acquired));
}

// ---- effects ---------------------------------------------------------------------------------

void Item::resolveEffect(const engine::Event& e) {
  runEffect(e.data);
}

void Item::runEffect(const engine::EventData& datum) {
  const std::string& name = itemObject ? itemObject->effectName() : std::string();
  auto it = effects().find(name);
  // An unknown effect name would leave the item waiting with nothing to count it down, so it is
  // ended instead.
  if (it == effects().end()) {
    engine::log("item: no effect \"", name, "\"; the item ends at once");
    deactivateEffect();
    return;
  }
  (this->*(it->second))(datum);
}

void Item::returnAllBunntails(const engine::EventData&) {
  dispatch(GameEvents::returnAllBunntails);
  // One run costs one unit: with a duration of 1 the count drops to 0 and the item ends within
  // this call, with 3 it can run twice more.
  decreaseDurationBar_byCounter();
}

void Item::returnAllPurrpaws(const engine::EventData&) {
  dispatch(GameEvents::returnAllPurrpaws);
  decreaseDurationBar_byCounter();
}

void Item::repairBridge(const engine::EventData&) {
  const std::string& subType = itemObject->itemSubType();
  static const std::string prefix = "drawbridge";
  // "drawbridge100" is matched first because the two-character cut below would turn it into "10".
  // "drawbridge50" gives "50". A subtype without the prefix gives an empty text, for which the
  // bridge only runs its floating check.
  std::string sections = subType == "drawbridge100"      ? "fullRestore"
                         : subType.rfind(prefix, 0) == 0 ? subType.substr(prefix.size(), 2)
                                                         : std::string();
  dispatch(GameEvents::repairBridge, sections);
  decreaseDurationBar_byCounter();
}

void Item::earnGoldOnPlinkHit(const engine::EventData&) {
  // No unit is taken here. update does that as frames pass, and deactivateEffect later sends the
  // same property with false.
  updateCallEnabled = true;
  engine::log("TIMER STARTED! true");
  auto on = std::make_shared<GameEvents::TimeTypePowerUp>();
  on->propertyName = itemObject->effectName();
  on->propertyValue = true;
  dispatch(GameEvents::timeTypePowerUpCollected, engine::EventData::record(on));
}

void Item::saveAPlink(const engine::EventData& datum) {
  auto* creature = datum.actor<Plinkplink_Basic>();
  // An event without a creature does nothing and costs no unit, so the item waits for the next
  // one.
  if (!creature) return;
  creature->setFilter(creature->directionToFace == "right" ? Specs::CATEGORY_PLINKPLINK_RBOUND
                                                           : Specs::CATEGORY_PLINKPLINK_LBOUND,
                      Specs::MASK_WALLS_AND_JEEBS);
  // The fall is stopped first, so the upward force (negative y) acts on a resting body. Pink
  // creatures get a far smaller push, -4 against -300.
  creature->setVelocity({0, 0});
  if (creature->body()) creature->body()->applyForce({0, creature->isPink() ? -4.0 : -300.0});
  auto spot = std::make_shared<GameEvents::Spot>();
  spot->x = creature->x();
  spot->y = creature->y();
  dispatch(GameEvents::poofed, engine::EventData::record(spot));
  decreaseDurationBar_byCounter();
}

void Item::summonJeebjeebs(const engine::EventData&) {
  dispatch(GameEvents::summonJeebjeebs);
  decreaseDurationBar_byCounter();
}

void Item::summonStorm(const engine::EventData&) {
  // The storm event carries the item's x as its data.
  dispatch(GameEvents::callStorm, x());
  decreaseDurationBar_byCounter();
}

// ---- durations -------------------------------------------------------------------------------

void Item::update(double) {
  if (++timeCounter < kFramesPerUnit) return;
  timeCounter = 0;
  decreaseDurationBar_byTime();
}

void Item::decreaseDurationBar_byCounter() {
  if (effect_currentDuration - 1 <= 0) engine::log("DEACTIVATING");
  takeUnit();
}

void Item::decreaseDurationBar_byTime() {
  takeUnit();
}

// Both kinds of countdown end here. With 4 units in total and 3 left the gauge shows 0.75. A total
// of 0 is kept out of the division, and a missing gauge does not stop the count.
void Item::takeUnit() {
  effect_currentDuration -= 1;
  HUD_ItemEffect_DurationBar* bar = icon_durationBar();
  if (effect_currentDuration <= 0) {
    if (bar) bar->updateGauge(0.01);
    deactivateEffect();
  } else if (bar && effect_totalDuration > 0) {
    bar->updateGauge(double(effect_currentDuration) / effect_totalDuration);
  }
}

// Undoes what started the effect: a timed one stops its updates and sends its property as false,
// an event-driven one removes its listener. "always" and "instant" have neither to undo.
void Item::deactivateEffect() {
  const std::string type = durationType();
  if (type == "time") {
    updateCallEnabled = false;
    auto off = std::make_shared<GameEvents::TimeTypePowerUp>();
    off->propertyName = itemObject->effectName();
    off->propertyValue = false;
    dispatch(GameEvents::timeTypePowerUpCollected, engine::EventData::record(off));
    engine::log("TIMER STOPPED!");
  } else if (!type.empty() && type != "always" && type != "instant") {
    level_.events().removeEventListener(type, this, &Item::resolveEffect);
  }
  if (HUD_ItemEffect_DurationBar* bar = icon_durationBar()) bar->updateGauge(0);
  dispatch(GameEvents::itemEffectFinished);
  // Taking the subtype off the list lets the next item of its kind run its effect again instead of
  // paying gold. Only one entry is erased.
  if (itemObject) {
    auto& listed = HUD_ItemEffectIcons::items_inEffect;
    auto it = std::find(listed.begin(), listed.end(), itemObject->itemSubType());
    if (it != listed.end()) listed.erase(it);
  }
  fireEffectOnCollision = false;
  // An instant effect can finish inside getCollected itself, while the picture and caption are
  // just starting to move. Killing the item now would cut them off, so it leaves after a delay,
  // unless it has already been killed or placed again.
  if (type != "instant") {
    kill = true;
    return;
  }
  const uint32_t use = generation();
  level_.timers().setTimeout(
      kInstantKillMs,
      [this, use] {
        if (use == generation() && !kill) kill = true;
      },
      lifetime().watch());
}
