/*
 * Takes a pooled chest through its uses and draws what it gives. onRecycle() starts the sinking
 * and the idle bounce, update() switches collisions on and off by height, and an enemy's touch or
 * an outside call leads to breakChest(), which swaps the picture, draws a record and hands it to
 * the level. fadeOut() then raises the kill flag, and onDispose() resets body, flags and views for
 * the next use. The pictures are built once and swapped by show(), which keeps shown_ and current_
 * in step; breaking and bouncing rely on both. The draw itself is static and needs only the
 * player's save.
 */
#include "game/elements/ItemChest.h"

#include <set>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/Image.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/render/StageSize.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/tween/Tween.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/ActorParticles.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/StaticPlatform.h"
#include "game/levels/World1_InfiniteLevel.h"

namespace {

constexpr double W = engine::kStageWidth;
constexpr double H = engine::kStageHeight;
constexpr float kPictureY = 13;  // the picture's bottom and the brick's top, below the centre
// Compared with the chest's centre. From the start at -100 the centre has 130 px to sink before
// the chest can be touched.
constexpr double kActiveFromY = 30;

using Entry = ItemChest::Entry;
// Weights are places in the expanded table, not percentages: here 3 + 2 makes 5 places, so
// "callStorm" fills 3 of 5.
constexpr Entry kCorruptedTable[] = {{"callStorm", 3}, {"callJeebs", 2}};
constexpr Entry kNormalTable[] = {{"drawbridge20", 1},    {"goldenFeather10", 2},
                                  {"returnBunntails", 2}, {"returnPurrpaws", 2},
                                  {"savePlink2", 2},      {"drawbridge100", 1}};
// The weights add up to 31 places: twelve single entries and 19 places for the four basic ones.
// Raising one weight therefore lowers the share of the others.
constexpr Entry kGoldenTable[] = {{"masabunneh", 1},
                                  {"catana", 1},
                                  {"meepsyrr", 1},
                                  {"meowsarr", 1},
                                  {"fauxfurr", 1},
                                  {"whisktaker", 1},
                                  {"basicSword_bunntail", 5},
                                  {"basicSword_purrpaw", 4},
                                  {"bunnckler", 1},
                                  {"purrmav", 1},
                                  {"hopper", 1},
                                  {"pouncer", 1},
                                  {"hoppelganger", 1},
                                  {"purrplexer", 1},
                                  {"basicShield_bunntail", 5},
                                  {"basicShield_purrpaw", 5}};

// In the order of the Picture enum, because the constructor uses the enum's value as the index
// here; a new picture needs its place in both.
const char* const kPictureNames[] = {
    "elements_itemChest_normal", "elements_itemChest_golden", "elements_itemChest_normal_broken",
    "elements_itemChest_golden_broken", "elements_itemChest_corrupted_broken"};

std::unique_ptr<engine::Image> picture(const char* texture) {
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture(texture) : nullptr;
  // A missing texture is only logged. The caller still gets an image, built on an empty region, so
  // the pictures and the brick are never null.
  if (!t) engine::log("item chest: no texture \"", texture, "\"; it stays empty");
  auto img = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  img->name = texture;
  img->touchable = false;
  return img;
}

// Pivot at the bottom centre, 13 px below the chest's centre, at rest.
void rest(engine::Image& img) {
  // With the pivot on the bottom edge, a change of scaleY stretches or squashes the picture upward
  // while its foot stays on the brick's top.
  img.pivotX = img.width() / 2;
  img.pivotY = img.height();
  img.x = 0;
  img.y = kPictureY;
  img.scaleX = img.scaleY = 1;
  img.alpha = 1;
}

engine::ParticleSettings debrisSettings() {
  return bundleParticleSettings("particle_debris", "item chest");
}

}  // namespace

std::span<const ItemChest::Entry> ItemChest::entries(Table t) {
  if (t == Table::corrupted) return kCorruptedTable;
  if (t == Table::golden) return kGoldenTable;
  return kNormalTable;
}

// Expands weights into repeated keys so that one random index gives a weighted choice; the normal
// table becomes 10 strings from 6 entries.
std::vector<std::string> ItemChest::table(Table t) {
  std::vector<std::string> out;
  for (const Entry& e : entries(t))
    for (int i = 0; i < e.count; ++i) out.emplace_back(e.key);
  return out;
}

std::shared_ptr<const Unlockable_Item> ItemChest::draw(Table t) {
  SaveGame* save = PlinkPlink::saveGame.get();
  const char* what = t == Table::golden ? "golden" : t == Table::corrupted ? "corrupted" : "normal";
  if (!save) {
    engine::log("item chest: no player record; the ", what, " chest gives nothing");
    return nullptr;
  }
  // The golden chest can give an item the player does not own yet, since it looks in the store's
  // list; the other two can only give what is already unlocked.
  const RecordMap<Unlockable_Item>& source =
      t == Table::golden ? save->unlockable_items : save->unlocked_items;
  const std::vector<std::string> entries = table(t);
  // A set, so a key that stands five times in the table is logged once and counted once.
  std::set<std::string> missing;
  for (const std::string& key : entries)
    if (!source.has(key) && missing.insert(key).second)
      engine::log("item chest: \"", key, "\" is not in ",
                  t == Table::golden ? "the store's list" : "the player's items", "; skipped");
  // Compares distinct keys with distinct keys. This exit must stay ahead of the loop below, which
  // would never end if the source held none of the table's keys.
  if (missing.size() == std::set<std::string>(entries.begin(), entries.end()).size()) {
    engine::log("item chest: the ", what, " table has nothing to give; no item is placed");
    return nullptr;
  }
  // Entries the source lacks are drawn again, so their chances spread over the others.
  for (;;) {
    // The upper bound is the last index, size - 1. If "savePlink2" is missing from the normal
    // table, its 2 of 10 places are passed over and "goldenFeather10" holds 2 of the 8 that count.
    const std::string& key = entries[size_t(Utils::randomNumber(0, double(entries.size()) - 1))];
    if (std::shared_ptr<Unlockable_Item> record = source.get(key)) return record;
  }
}

ItemChest::ItemChest(World1_InfiniteLevel& level)
    : PooledActor(*level.physicsWorld(), 3), level_(level) {
  makeBody(engine::BodyType::Kinematic, 0, kWidth, kHeight, Specs::CATEGORY_NOTHING,
           Specs::MASK_NOTHING, false);
  body()->setFixedRotation(true);
  fixture()->setFriction(0);
  fixture()->setRestitution(0.3);
  // Updates and contacts stay off until onRecycle(), so a chest waiting in the pool does nothing.
  updateCallEnabled = false;
  beginContactEnabled = false;
  // View: the reference quad, the picture, the brick, the emitter.
  referenceShape = addReferenceShape(float(kWidth), float(kHeight));
  // All five pictures exist from the start. owned_ holds those out of the view, while pictures_
  // keeps plain pointers that stay valid whichever side owns them.
  for (int i = 0; i < kPictures; ++i) {
    owned_[i] = picture(kPictureNames[i]);
    rest(*owned_[i]);
    pictures_[i] = owned_[i].get();
  }
  auto brick = picture("deckL_brickR_crack2");
  brick->pivotX = brick->width() / 2;
  // Only pivotX is set, so y places the brick's top edge, on the same line as the picture's foot.
  brick->y = kPictureY;
  brick_ = view_->addChild(std::move(brick));
  // Without the shared random source no emitter is made and emitter_ stays null, which is why
  // later uses of it are guarded.
  if (PlinkPlink::random) {
    const engine::TextureRegion* rock =
        PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture("elements_debris_rock")
                                 : nullptr;
    if (!rock) engine::log("item chest: no texture \"elements_debris_rock\" for its debris");
    auto emitter = std::make_unique<engine::ParticleDisplay>(
        debrisSettings(), rock ? *rock : engine::TextureRegion{}, *PlinkPlink::random);
    emitter->name = "itemChest_emitter";
    emitter->blendMode = engine::BlendMode::Normal;
    emitter->system().settings().emissionRate = 6;
    emitter->y = 15;
    emitter_ = view_->addChild(std::move(emitter));
  }
  // Index 1 slips the picture in between the reference quad and the brick, so the brick is drawn
  // over it.
  show(kNormal, 1);
}

ItemChest::~ItemChest() = default;

// Swaps the visible picture by moving ownership: the old one goes from the view back to its slot
// in owned_, then the new one goes from its slot into the view. Putting back comes first, so
// showing the picture already shown also works.
void ItemChest::show(Picture p, int index) {
  if (current_ && current_->parent())
    owned_[shown_] = std::unique_ptr<engine::Image>(
        static_cast<engine::Image*>(current_->parent()->detachChild(current_).release()));
  shown_ = p;
  current_ = pictures_[p];
  if (owned_[p]) view_->addChildAt(std::move(owned_[p]), index);
}

std::string ItemChest::chestType() const {
  return shown_ == kGolden ? "golden" : shown_ == kNormal ? "normal" : "";
}

void ItemChest::setChestType(const std::string& type) {
  // After the reference quad: the picture's place in the view.
  show(type == "golden" ? kGolden : kNormal, 1);
  rest(*current_);
}

double ItemChest::pitLowerEdge() {
  if (auto* pit = dynamic_cast<StaticPlatform*>(level_.objects().getObjectByName("pit")))
    return pit->y() + pit->height() / 2;
  return H * Specs::FLOOR_LINE_RATIO + 5;
}

void ItemChest::setActive(bool active) {
  if (!fixture()) return;
  if (active)
    fixture()->setFilter(uint16_t(Specs::CATEGORY_CHEST),
                         uint16_t(Specs::MASK_WALLS_PLINKS_AND_JEEBS));
  else
    fixture()->setFilter(uint16_t(Specs::CATEGORY_NOTHING), uint16_t(Specs::MASK_NOTHING));
}

// ---- a use -----------------------------------------------------------------------------------

void ItemChest::onRecycle() {
  view_->alpha = 0.5f;
  isDisposed = false;
  updateCallEnabled = true;
  beginContactEnabled = true;
  // Forgets the bottom edges of the last use, which would otherwise show up in previousBottomY at
  // the start of this one.
  recorded_ = 0;
  setX(Utils::randomNumber(180, W - 180));
  setY(-100);
  // Starts at -100 + 40 = -60, so the field is valid before the first update.
  previousBottomY = y() + kHeight / 2;
  setActive(false);
  idleBounce();
  // A disposed chest is static: it sinks again only once it is kinematic.
  body()->setType(engine::BodyType::Kinematic);
  body()->setLinearVelocity({0, kSinkSpeed});
}

void ItemChest::idleBounce() {
  engine::Image* pic = current_;
  if (!pic || isBroken || isDisposed) return;
  rest(*pic);
  auto& tweens = level_.actors().tweens();
  // The callbacks below outlive a use. Each compares this number with the current generation and
  // stops when the chest has been handed out again, so an old bounce cannot move the new use's
  // picture.
  const uint32_t use = generation();
  tweens.tween(pic, 200)
      .to("scaleY", 0.9)
      .to("scaleX", 1.05)
      .ease("easeOut")
      .onComplete([this, pic, use] {
        if (use != generation() || isBroken) return;
        level_.actors()
            .tweens()
            .tween(pic, 100)
            .to("scaleY", 1.15)
            .to("scaleX", 0.9)
            .to("y", kPictureY - 7)
            .ease("easeOut")
            .onComplete([this, pic, use] {
              if (use != generation() || isBroken) return;
              level_.actors()
                  .tweens()
                  .tween(pic, 300)
                  .to("scale", 1)
                  .to("y", kPictureY)
                  .ease("easeOutBounce")
                  .onComplete([this, pic, use] {
                    // One round takes 200 + 100 + 300 ms of movement and this 1000 ms pause, then
                    // idleBounce() starts the next if the same picture still shows.
                    level_.actors().timers().setTimeout(
                        1000,
                        [this, pic, use] {
                          if (use == generation() && !isDisposed && !isBroken && current_ == pic)
                            idleBounce();
                        },
                        lifetime().watch());
                  });
            });
      });
}

void ItemChest::update(double) {
  const double bottom = y() + kHeight / 2;
  // Keeps the last two bottom edges. With edges 70, 71 and 72, previousBottomY reads 70, 70 and
  // 71: the first update has no earlier edge and gives its own.
  if (recorded_ < 2) {
    recordedYs_[recorded_++] = bottom;
  } else {
    recordedYs_[0] = recordedYs_[1];
    recordedYs_[1] = bottom;
  }
  previousBottomY = recordedYs_[0];
  // The order matters: a chest below the stage also passes the two later tests, and one below the
  // pit also passes the last, which would make it active again.
  if (y() > H) {
    kill = true;
  } else if (bottom > pitLowerEdge()) {
    setActive(false);
  } else if (y() > kActiveFromY) {
    view_->alpha = 1;
    // The isBroken test keeps a broken chest inert although it still hangs in the active range;
    // the category test avoids setting the same filter again at each update.
    if (!isBroken && fixture() && fixture()->category() != Specs::CATEGORY_CHEST) setActive(true);
  }
}

void ItemChest::handleBeginContact(engine::PhysicsContact& contact) {
  level_.actors().playSound("bridge_stub", 1, Utils::soundPan(x()));
  auto* jeeb = contact.otherObject<Jeebjeeb_Basic>();
  if (!jeeb || isCorrupt) return;
  // The enemy passes through.
  contact.setEnabled(false);
  corrupt(*jeeb);
}

void ItemChest::corrupt(Jeebjeeb_Basic& jeeb) {
  // Set before breakChest(), which chooses both the broken picture and the draw table by it.
  isCorrupt = true;
  if (jeeb.jeebjeeb_db_image) jeeb.jeebjeeb_db_image->armature().play("j_jump_sword", 1);
  for (const char* event : {GameEvents::swordsClashed, GameEvents::itemCorrupted}) {
    auto spot = std::make_shared<GameEvents::Spot>();
    spot->x = jeeb.x();
    spot->y = jeeb.y();
    level_.dispatchEvent(event, engine::EventData::record(spot));
  }
  breakChest();
}

// ---- breaking --------------------------------------------------------------------------------

void ItemChest::breakChest() {
  // A second hit in the same use ends here, so one chest places at most one item.
  if (isBroken || isDisposed) return;
  isBroken = true;
  ActorLevel& a = level_.actors();
  const double pan = Utils::soundPan(x());
  a.playSound("soft_sword_clash", 0.1, pan);
  a.playSound("itemChest_break", 1, pan);
  a.playSound("itemChest_break2", 1, pan);
  body()->setLinearVelocity({0, 0});

  // Read before show() changes shown_ to a broken picture; the draw table further down still needs
  // it.
  const bool golden = shown_ == kGolden;
  // The idle bounce may be running on the old picture, which is about to leave the view.
  a.tweens().removeTweens(current_);
  show(isCorrupt ? kCorruptedBroken : golden ? kGoldenBroken : kNormalBroken, 0);
  engine::Image* broken = current_;
  rest(*broken);

  auto& tweens = a.tweens();
  brick_->y = kPictureY;
  tweens.tween(brick_, 100).to("y", kPictureY - 5).ease("easeOut").repeat(2).reverse();
  // 100 ms out and 100 ms back, then fadeOut() takes kKillFadeMs.
  tweens.tween(broken, 100)
      .to("scaleY", 1.2)
      .to("scaleX", 0.85)
      .to("y", kPictureY - 10)
      .ease("easeOut")
      .repeat(2)
      .reverse()
      .onComplete([this] { fadeOut(); });

  if (emitter_) {
    emitter_->system().settings().emitterType = engine::ParticleSettings::EmitterType::Gravity;
    emitter_->advanceTime(0.4);
    emitter_->start(0.5);
    // The chest does not take its emitter off this clock, so it may still be there from an earlier
    // use; the test prevents a second entry.
    if (!a.particleClock().contains(emitter_)) a.particleClock().add(emitter_);
  }

  // Corruption outranks gold: a golden chest touched by an enemy draws from the corrupted table.
  const Table t = isCorrupt ? Table::corrupted : golden ? Table::golden : Table::normal;
  if (std::shared_ptr<const Unlockable_Item> record = draw(t))
    level_.place_an_item(x(), y(), record, true);
  setActive(false);
}

void ItemChest::fadeOut() {
  brick_->visible = false;
  auto& tweens = level_.actors().tweens();
  tweens.tween(current_, kKillFadeMs).to("alpha", 0);
  tweens.tween(brick_, kKillFadeMs).to("alpha", 0);
  if (!emitter_) {
    kill = true;
    return;
  }
  // The kill flag waits for this fade, which lasts as long as those of the picture and the brick.
  tweens.tween(emitter_, kKillFadeMs).to("alpha", 0).onComplete([this] { kill = true; });
}

void ItemChest::onDispose() {
  if (body()) body()->setType(engine::BodyType::Static);
  isDisposed = true;
  isBroken = isCorrupt = false;
  updateCallEnabled = false;
  beginContactEnabled = false;
  brick_->visible = true;
  brick_->alpha = 1;
  brick_->y = kPictureY;
  if (emitter_) {
    emitter_->alpha = 1;
    emitter_->stop(true);
  }
  // Ends a bounce or fade still running on the picture, so that rest() has the last word. A broken
  // picture stays current until setChestType() shows another.
  level_.actors().tweens().removeTweens(current_);
  rest(*current_);
}
