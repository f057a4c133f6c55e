// The level's HUD and overlays: what initializeUI builds, in which order and starting state,
// and the small show and hide operations the rules, the tutorial and the holds call.
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/framework/Engine.h"
#include "engine/services/Platform.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/DrawBridge_Basic.h"
#include "game/elements/Item.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/HUD_BonusLevelResults_Screen.h"
#include "game/sprites/HUD_BonusLevel_Alert.h"
#include "game/sprites/HUD_BonusLevel_Icon.h"
#include "game/sprites/HUD_BonusLevel_Timer.h"
#include "game/sprites/HUD_Button_Equip.h"
#include "game/sprites/HUD_GameOverShields.h"
#include "game/sprites/HUD_GameOver_BonusGold.h"
#include "game/sprites/HUD_ItemEffectIcons.h"
#include "game/sprites/HUD_LevelUp_Alert.h"
#include "game/sprites/HUD_LevelUp_Screen.h"
#include "game/sprites/HUD_PawsdShield.h"
#include "game/sprites/HUD_ProTips.h"
#include "game/sprites/HUD_SpringGauge.h"
#include "game/sprites/HUD_TopBoard.h"
#include "game/sprites/Row_Purrpaws.h"
#include "game/states/Screen_Equip.h"
#include "game/states/Screen_Equip_ChangeName.h"
#include "game/states/Screen_Equip_Shield.h"
#include "game/states/Screen_Equip_Skin.h"
#include "game/states/Screen_Equip_Sword.h"
#include "game/states/Screen_Store.h"

namespace {
// Stage size as floats, because display positions are floats. Right and bottom placements are
// written as offsets from these, so W - 50 and H - 20 keep their distance from the edge if the
// stage size changes.
constexpr float W = engine::kStageWidth, H = engine::kStageHeight;

// A full-stage overlay screen on the #1E405A backdrop at alpha 0.9, hidden and untouchable; the
// backdrop reaches `below` px past the stage's bottom for a screen that is drawn higher.
std::unique_ptr<engine::Screen> overlayScreen(const char* name, float below = 0) {
  auto screen = std::make_unique<engine::Screen>();
  screen->name = name;
  auto skin = std::make_unique<engine::Quad>(W, H + below, 0x1E405A);
  // Set on the skin and not on the screen, so whatever is added to the screen later keeps its own
  // full opacity over the dimmed game.
  skin->alpha = 0.9f;
  screen->setBackgroundSkin(std::move(skin));
  screen->visible = false;
  screen->touchable = false;
  return screen;
}

template <class S>
engine::StackScreenItem navigatorItem(const char* id,
                                      std::map<std::string, std::string> pushes = {},
                                      bool popOnComplete = true) {
  return engine::StackScreenItem::of<S>(id, std::move(pushes), popOnComplete);
}

}  // namespace

// Builds the whole HUD in one pass, and the order is part of the result: among children added
// straight to the level, a later one draws over an earlier one. Members filled here are plain
// pointers to objects the display tree or scene owns, so none may be deleted by hand. Several
// steps read what an earlier one set, so move a step only after checking which members it uses.
void World1_InfiniteLevel::initializeUI() {
  // 1. The four bitmap fonts come with the bundle under their own names.
  for (const char* font : {"chaloops_bold", "chaloops_medium", "chaloops_regular", "neuzeit_black"})
    if (engine() && !engine()->fonts().get(font))
      engine::log("level: bitmap font \"", font, "\" is missing; its texts use the default font");

  // 2. Top board.
  auto board = std::make_unique<HUD_TopBoard>(this);
  // Taken before the move below, after which `board` is empty and the holder owns the HUD.
  // showTopBoard and hideTopBoard later find that holder through the board's parent.
  hud_topBoard = board.get();
  auto boardHolder = std::make_unique<engine::Sprite>();
  boardHolder->addChild(std::move(board));
  addSprite("hud_topBoard", 2, std::move(boardHolder), true);

  // 3. Spring gauge.
  auto gauge = std::make_unique<HUD_SpringGauge>();
  gauge->x = W / 2;
  gauge->y = float(H * Specs::FLOOR_LINE_RATIO);
  hud_springGauge = gauge.get();
  auto gaugeHolder = std::make_unique<engine::Sprite>();
  gaugeHolder->addChild(std::move(gauge));
  addSprite("hud_springGauge", 9, std::move(gaugeHolder), true);

  // 4. Pause screen.
  pause_screen = addChild(overlayScreen("pause_screen"));
  pawsd_shield = pause_screen->addChild(std::make_unique<HUD_PawsdShield>(this));
  pawsd_shield->x = W / 2;
  pawsd_shield->y = H / 2 - 40;
  pause_proTips = pause_screen->addChild(std::make_unique<HUD_ProTips>());
  pause_proTips->x = W / 2;
  pause_proTips->y = H - 20;

  // 5. The in-play equip navigator; its root item's bag is the equip bag.
  auto nav =
      std::make_unique<engine::StackScreenNavigator>(engine() ? &engine()->tweens() : nullptr);
  nav->name = "equip_screenNavigator";
  nav->visible = false;
  equip_screen = addChild(std::move(nav));
  // The last argument is false for this item alone: it is the bottom of the stack, with nothing
  // beneath it to pop back to. The five items after it keep the default true. The ids in the map
  // must match ids added to this same navigator.
  auto root = navigatorItem<Screen_Equip>(
      "equipScreen",
      {{"equipSword", "equipSword"}, {"equipShield", "equipShield"}, {"equipSkin", "equipSkin"}},
      false);
  // Has to come before addScreen, which takes the item by move and leaves `root` unusable.
  Screen_Equip::presetBag(*root.properties);
  equip_screen->addScreen(std::move(root));
  equip_screen->addScreen(navigatorItem<Screen_Equip_Sword>("equipSword", {{"store", "store"}}));
  equip_screen->addScreen(navigatorItem<Screen_Equip_Shield>("equipShield", {{"store", "store"}}));
  equip_screen->addScreen(navigatorItem<Screen_Equip_Skin>(
      "equipSkin", {{"store", "store"}, {"changeName", "changeName"}}));
  equip_screen->addScreen(navigatorItem<Screen_Equip_ChangeName>("changeName"));
  equip_screen->addScreen(navigatorItem<Screen_Store>("store"));
  // Names an id registered above, so it follows the addScreen calls.
  equip_screen->setRootScreen("equipScreen");

  // 6. Game-over screen; an iPad leaves room under its tips for the banner.
  const bool iPad = PlinkPlink::platform == engine::Platform::IOS && engine() &&
                    engine()->settings().getBool("tablet", false);
  // Lifts only the tips of this screen: their y is H - 120 on an iPad and H - 20 elsewhere.
  tablet_adsSpace = iPad ? 100.f : 0.f;
  gameOver_screen = addChild(overlayScreen("gameOver_screen", kGameOverBannerRoom));
  gameOver_shields = gameOver_screen->addChild(std::make_unique<HUD_GameOverShields>(this));
  gameOver_shields->x = W / 2;
  gameOver_shields->y = H / 2 - 100;
  // The line is built as it joins the stage; it is centred on that size (a later high-score
  // text does not move it).
  gameOver_bonusGold = gameOver_screen->addChild(std::make_unique<HUD_GameOver_BonusGold>());
  // Bounds are measured in the line's own space, whose origin need not be its corner or its
  // middle, so the offset of the centre is subtracted. With x = -100 and width 300 the centre lies
  // at 50, and the line goes to W / 2 - 50. The y below works the same way around a point 250 px
  // under the stage's middle.
  const engine::Rect line = gameOver_bonusGold->getBounds(gameOver_bonusGold);
  gameOver_bonusGold->x = W / 2 - (line.x + line.width / 2);
  gameOver_bonusGold->y = H / 2 + 250 - (line.y + line.height / 2);
  gameOver_proTips = gameOver_screen->addChild(std::make_unique<HUD_ProTips>());
  gameOver_proTips->x = W / 2;
  gameOver_proTips->y = H - 20 - tablet_adsSpace;

  // 7. Level-up screen, then the bonus results (both hidden by their own build).
  levelUp_screen = addChild(std::make_unique<HUD_LevelUp_Screen>(this));
  bonusLevelResults_screen = addChild(std::make_unique<HUD_BonusLevelResults_Screen>(this));

  // 8. The first-enemy caption, made now and added by the tutorial when the first enemy comes.
  jeebjeebCaption_ = image("elements_tutSession_copy_jeebjeeb");
  jeebjeebCaption_->x = W / 2 - jeebjeebCaption_->width() / 2;
  jeebjeebCaption_->y = 100 - jeebjeebCaption_->height() / 2;
  jeebjeebCaption_->touchable = false;
  jeebjeebCaption_->alpha = 0;
  // A second, plain pointer to the same image. The actors' showsJeebjeebCaption() reads it and
  // tests its parent, which is still null here because the caption has not been added to anything.
  alert_tutSession_copy_jeebjeeb = jeebjeebCaption_.get();

  // 9. Alerts holder, then the particle holder; the two alerts into the holder.
  alerts_container = addSprite("alerts_container", 2, nullptr, false);
  // No view was passed to addSprite, so this cast relies on it supplying an engine::Sprite by
  // itself; giving the holder another kind of view would make the cast invalid.
  alerts_container_sprite = static_cast<engine::Sprite*>(alerts_container->view());
  // Ownership leaves the level here, so the holder can be handed over only once. Its place after
  // the alerts holder fixes the order in which the two join the scene.
  objects().add(std::move(particles_holder_));
  hud_levelUp_alert = alerts_container_sprite->addChild(std::make_unique<HUD_LevelUp_Alert>(this));
  hud_levelUp_alert->visible = false;
  hud_bonusLevel_alert =
      alerts_container_sprite->addChild(std::make_unique<HUD_BonusLevel_Alert>(this));
  hud_bonusLevel_alert->visible = false;

  // 10. The bonus-level icon strip.
  bonusLevelIcons_container = addSprite("buttons_container", 9, nullptr, true);
  bonusLevelIcons_container_sprite =
      static_cast<engine::Sprite*>(bonusLevelIcons_container->view());
  // Adds to the container sprite assigned just above, so it cannot move ahead of that assignment.
  drawBonusLevelIcons();

  // 11. Equip buttons on the two tower columns at the row line (the navigator is there).
  const float rowLine = row_purrpaws ? row_purrpaws->y : float(H * Specs::ROWY_RATIO);
  equipBtn_bunntails = addChild(std::make_unique<HUD_Button_Equip>(this, "bunntails"));
  equipBtn_bunntails->x = 50;
  equipBtn_bunntails->y = rowLine;
  equipBtn_purrpaws = addChild(std::make_unique<HUD_Button_Equip>(this, "purrpaws"));
  equipBtn_purrpaws->x = W - 50;
  equipBtn_purrpaws->y = rowLine;

  // 12. Bonus-level countdown, hidden.
  auto timer = std::make_unique<HUD_BonusLevel_Timer>();
  hud_bonusLevel_timer = timer.get();
  auto timerHolder = std::make_unique<engine::Sprite>();
  timerHolder->addChild(std::move(timer));
  bonusLevelTimer_container = addSprite("bonusLevelTimer", 2, std::move(timerHolder), false);
  bonusLevelTimer_container_sprite =
      static_cast<engine::Sprite*>(bonusLevelTimer_container->view());
  // The flag is on the holder, not on the timer inside it, so showing the countdown means turning
  // this holder visible again.
  bonusLevelTimer_container_sprite->visible = false;

  // 13. Item-effect icon row.
  hud_itemEffectIcons = addChild(std::make_unique<HUD_ItemEffectIcons>(this));

  // 14. Pause button, its bottom-left corner at (20, H - 15).
  const engine::TextureRegion* pauseArt =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture("elements_gameplay_btn_pause")
                               : nullptr;
  if (!pauseArt) engine::log("level: no texture \"elements_gameplay_btn_pause\"");
  // Without the texture the button is still made, from an empty region, so pauseBtn is never null
  // for the lines below and the show and hide calls keep working.
  auto pause = std::make_unique<engine::Button>(pauseArt ? *pauseArt : engine::TextureRegion{});
  // onPauseButton compares this exact name before it pauses; change both together.
  pause->name = "btn_pause";
  pauseBtn = addChild(std::move(pause));
  pauseBtn->x = 20;
  // The height is taken off because y is the top edge: a button 80 px high starts at H - 95 and
  // ends at H - 15.
  pauseBtn->y = H - 15 - pauseBtn->height();
  pauseBtn->addEventListener(engine::display_events::kTriggered, this,
                             &World1_InfiniteLevel::onPauseButton);

  // 15. The fader, last: 100 ms later it fades from opaque to clear in 0.3 s.
  addScreenFader();
  afterDelay(100, [this] { fadeIn(300); });
}

// Makes an icon for every slot, locked or not, and leaves it to enableBonusLevelIcons() to show
// the unlocked ones. Icons are therefore never created during play; an unlock only turns one
// visible.
void World1_InfiniteLevel::drawBonusLevelIcons() {
  // Fixed slots right to left, 90 px apart: a locked level leaves a gap.
  struct Slot {
    const char* type;
    // Address of the level's own field for this icon, so the loop can fill six separate members.
    HUD_BonusLevel_Icon** member;
  };
  const Slot slots[] = {
      {"drawbridge", &bonusLvl_icon_drawbridge},     {"jeebjeeb", &bonusLvl_icon_jeebjeeb},
      {"bunntail", &bonusLvl_icon_bunntail},         {"purrpaw", &bonusLvl_icon_purrpaw},
      {"warriorOfWuv", &bonusLvl_icon_warriorOfWuv}, {"bossjeeb", &bonusLvl_icon_bossjeeb}};
  // The six slots land at W - 70, W - 160, W - 250, W - 340, W - 430 and W - 520. Reordering the
  // table moves the icons on screen.
  float x = W - 70;
  for (const Slot& s : slots) {
    auto icon = std::make_unique<HUD_BonusLevel_Icon>(s.type, this);
    icon->x = x;
    icon->y = H - 50;
    icon->visible = false;
    *s.member = bonusLevelIcons_container_sprite->addChild(std::move(icon));
    x -= 90;
  }
  // Must follow the loop: it finds icons through the members filled there and would skip each one
  // still null.
  enableBonusLevelIcons();
}

// Matches on the icon's own type string. The result is null for an unknown type, and for a known
// one until drawBonusLevelIcons() has run, so callers test it.
HUD_BonusLevel_Icon* World1_InfiniteLevel::bonusLevelIcon(const std::string& type) const {
  for (HUD_BonusLevel_Icon* icon :
       {bonusLvl_icon_drawbridge, bonusLvl_icon_jeebjeeb, bonusLvl_icon_bunntail,
        bonusLvl_icon_purrpaw, bonusLvl_icon_warriorOfWuv, bonusLvl_icon_bossjeeb})
    if (icon && icon->type == type) return icon;
  return nullptr;
}

// ---- show and hide -------------------------------------------------------------------------

namespace {
void setShown(engine::DisplayObject* o, bool shown) {
  if (o) o->visible = shown;
}
// Unlike setShown, this also switches touch. Something hidden with this helper needs it again to
// come back fully, as setShown would leave it visible but deaf to touches.
void setShownAndTouchable(engine::DisplayObject* o, bool on) {
  if (!o) return;
  o->visible = on;
  o->touchable = on;
}
}  // namespace

void World1_InfiniteLevel::showTopBoard() {
  // The board itself is checked first because its parent is read from it; a board without a parent
  // is then let through by setShown, which ignores null.
  if (hud_topBoard) setShown(hud_topBoard->parent(), true);
}
void World1_InfiniteLevel::hideTopBoard() {
  if (hud_topBoard) setShown(hud_topBoard->parent(), false);
}
void World1_InfiniteLevel::showPauseButton() {
  setShownAndTouchable(pauseBtn, true);
}
void World1_InfiniteLevel::hidePauseButton() {
  setShownAndTouchable(pauseBtn, false);
}
void World1_InfiniteLevel::showEffectIcons() {
  setShown(hud_itemEffectIcons, true);
}
void World1_InfiniteLevel::hideEffectIcons() {
  setShown(hud_itemEffectIcons, false);
}

// Ends the running effects, not just their display: items the pool has handed out are deactivated,
// idle ones are left alone, and the icons are removed. The row stays hidden afterwards until
// showEffectIcons() is called.
void World1_InfiniteLevel::hideAndCancelEffectIcons() {
  hideEffectIcons();
  if (item_pool) item_pool->forEachInUse([](Item& item) { item.deactivateEffect(); });
  if (hud_itemEffectIcons) hud_itemEffectIcons->removeAllIcons();
}

// Saves before the alert starts, so progress is written even if the alert is missing or the player
// quits while it plays.
void World1_InfiniteLevel::showLevelUpAlert(const engine::Params& unlockedStuff) {
  if (PlinkPlink::saveGame) PlinkPlink::saveGame->save();
  if (hud_levelUp_alert) hud_levelUp_alert->animateAppear(unlockedStuff);
}

void World1_InfiniteLevel::showBonusLevelAlert(const std::string& bonusLevel_type) {
  if (PlinkPlink::saveGame) PlinkPlink::saveGame->save();
  if (hud_bonusLevel_alert) hud_bonusLevel_alert->animateAppear(bonusLevel_type);
  // Only the two equip buttons go, while the icon strip stays as it is. showButtonsContainer()
  // brings them back with touch.
  setShownAndTouchable(equipBtn_bunntails, false);
  setShownAndTouchable(equipBtn_purrpaws, false);
}

// Only ever turns icons on, so it can be called again after each unlock without harm. It does
// nothing without a save record, and an unlocked type that has no icon is passed over.
void World1_InfiniteLevel::enableBonusLevelIcons() {
  SaveGame* record = PlinkPlink::saveGame.get();
  if (!record) return;
  for (const std::string& type : record->unlocked_bonusLevels.keys())
    if (HUD_BonusLevel_Icon* icon = bonusLevelIcon(type)) icon->visible = true;
}

// Changes visibility alone. After hideButtonsContainer() the strip is also untouchable, and then
// showButtonsContainer() is the call that restores both.
void World1_InfiniteLevel::showBonusLevelIcons() {
  if (bonusLevelIcons_container_sprite) bonusLevelIcons_container_sprite->visible = true;
}
void World1_InfiniteLevel::hideBonusLevelIcons() {
  if (bonusLevelIcons_container_sprite) bonusLevelIcons_container_sprite->visible = false;
}

void World1_InfiniteLevel::showButtonsContainer() {
  setShownAndTouchable(bonusLevelIcons_container_sprite, true);
  for (HUD_Button_Equip* b : {equipBtn_bunntails, equipBtn_purrpaws}) {
    setShownAndTouchable(b, true);
    // Hiding a button leaves the flag of its child copy as it was, so a copy still marked visible
    // means the notice was pending, and its alert is started again now that the button is back.
    if (b && b->copy_newStuff && b->copy_newStuff->visible) b->alert_newStuff();
  }
}

void World1_InfiniteLevel::hideButtonsContainer() {
  setShownAndTouchable(bonusLevelIcons_container_sprite, false);
  setShownAndTouchable(equipBtn_bunntails, false);
  setShownAndTouchable(equipBtn_purrpaws, false);
}

// Zeroes the fill of unlocked types only, each found by a built name such as
// "currentFill_bunntail". A name the record does not know gives null and is skipped. The change
// stays in memory, as nothing is saved here.
void World1_InfiniteLevel::resetBonusLevelIconFills() {
  SaveGame* record = PlinkPlink::saveGame.get();
  if (!record) return;
  for (const std::string& type : record->unlocked_bonusLevels.keys())
    if (int32_t* fill = record->fillByName("currentFill_" + type)) *fill = 0;
}

// ---- handlers ------------------------------------------------------------------------------

void World1_InfiniteLevel::repairBridge(const engine::Event& e) {
  if (isDisposing_) return;
  // Looked up by name on each event, so no pointer to a bridge is kept between events. The cast
  // gives null both for a missing object and for one of another class, and the event is then
  // dropped.
  auto* bridge = dynamic_cast<DrawBridge_Basic*>(objects().getObjectByName("drawBridge"));
  if (!bridge) return;
  // A count arrives as its text ("10"), a text as it came.
  std::string sections = e.data.isNumber() ? std::to_string(int(e.data.number())) : e.data.text();
  bridge->repairSections(sections);
}

void World1_InfiniteLevel::onPauseButton(const engine::Event& e) {
  if (isDisposing_) return;
  auto* button = e.data.actor<engine::DisplayObject>();
  // Accepts only the button named in initializeUI; an event that carries no display object, or a
  // different one, is ignored.
  if (!button || button->name != "btn_pause") return;
  pauseGame();
  if (engine()) engine()->sounds().playSound("btn_positive_enter");
}
