#pragma once
// World1_InfiniteLevel: the game's one level, the play state of a run. Its initialize builds the
// whole run in a fixed order: the base play state (console, physics world), a black stage, the
// backdrop, the skeleton data, the nineteen object pools, the arena, the HUD and overlays, then
// the rules manager (gpm), its own "gameOver" and "repairBridge" hearers, the playing flag, the
// music, the 100 ms XP refresh and its console commands.
//
// Sections of the implementation:
//   World1_InfiniteLevel.cpp        build order, backdrop, skeleton data, arena, console, update
//   World1_InfiniteLevel_Pools.cpp  the pools, their handlers and the placers
//   World1_InfiniteLevel_HUD.cpp    the HUD and overlays and their show/hide operations
//   World1_InfiniteLevel_Run.cpp    the holds, the game over, restart and disposal
//
// Lifetime: a level is built once and torn down once or more (disposeShit). From the teardown
// on it stays current for up to 1000 ms (until its loader's next level arrives): its update and
// every handler do nothing, its pools are empty, and every timer it started (the fader's delay,
// the XP refresh) is tied to the level's run, so none of them reaches a torn-down level.
//
// Arena, by scene object name (W, H the stage size; F = H x 460/750 the floor line):
//   group 0 "background", "stormAtmosphere"; 1 "backFence"; 2 "towerL_body", "towerR_image",
//   the window images; 3 "particles"; 4 the roof and window-frame images; 5 "pit mist";
//   6 "pit mist" (the platform); 7 "row_bunntails"; 8 "row_purrpaws"; 9 "flashFX".
//   Bodies: "towerL_roof", "towerL_roofWall", "towerL_window", "towerL_windowWall" and their
//   right twins, "stormCloud", "pit", "drawBridge".
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/SoundManager.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/framework/Pool.h"
#include "engine/framework/StateObjects.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/ui/Screen.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/core/SpriteObject.h"
#include "game/elements/ActorLevel.h"
#include "game/states/PlayState.h"

class DrawBridge_Basic;
class FX_FlightBlast;
class FX_FlightWings;
class FX_JeebBlob;
class FX_Lightning;
class FX_PuffCloud;
class FX_StormWaterDrop;
class FX_Stub;
class FX_SwordClash;
class FX_TeleportPoof;
class GamePlayManager;
class GoldCoin;
class HUD_BonusLevelResults_Screen;
class HUD_BonusLevel_Alert;
class HUD_BonusLevel_Icon;
class HUD_BonusLevel_Timer;
class HUD_Button_Equip;
class HUD_GameOverShields;
class HUD_GameOver_BonusGold;
class HUD_ItemEffectIcons;
class HUD_LevelUp_Alert;
class HUD_LevelUp_Screen;
class HUD_MultiplierAlert;
class HUD_PawsdShield;
class HUD_ProTips;
class HUD_SpringGauge;
class HUD_TopBoard;
class HUD_TutorialAnimation;
class HUD_XP;
class Item;
class ItemChest;
class Jeebjeeb_Basic;
class Jeebomb;
class PlinkTrail_Bunntail;
class PlinkTrail_Purrpaw;
class Plinkplink_Basic;
class Row_Bunntails;
class Row_Purrpaws;
class StormCloud_Basic;
class Unlockable_Item;

class World1_InfiniteLevel : public PlayState {
 public:
  World1_InfiniteLevel();
  ~World1_InfiniteLevel() override;

  void initialize() override;
  // The base play state's update, then the rules manager's; nothing once disposing.
  void update(double timeDelta) override;
  const char* typeName() const override { return "World1_InfiniteLevel"; }

  // The game-over screen stands this much higher than built: room for the banner below it. Its
  // backdrop reaches as far below the stage, so the field stays dimmed where no banner shows.
  static constexpr float kGameOverBannerRoom = 40;

  // --- Members other parts of the run use.
  std::unique_ptr<GamePlayManager> gpm;
  DrawBridge_Basic* drawBridge = nullptr;
  StormCloud_Basic* stormCloud = nullptr;
  engine::Pool<Plinkplink_Basic>* plinkplink_pool = nullptr;
  engine::Pool<Jeebjeeb_Basic>* jeebjeeb_pool = nullptr;
  engine::Pool<GoldCoin>* goldcoin_pool = nullptr;
  engine::Pool<Jeebomb>* jeebomb_pool = nullptr;
  engine::Pool<ItemChest>* itemChest_pool = nullptr;
  engine::Pool<Item>* item_pool = nullptr;
  HUD_BonusLevel_Icon* bonusLvl_icon_drawbridge = nullptr;
  HUD_BonusLevel_Icon* bonusLvl_icon_jeebjeeb = nullptr;
  HUD_BonusLevel_Icon* bonusLvl_icon_bunntail = nullptr;
  HUD_BonusLevel_Icon* bonusLvl_icon_purrpaw = nullptr;
  HUD_BonusLevel_Icon* bonusLvl_icon_warriorOfWuv = nullptr;
  HUD_BonusLevel_Icon* bonusLvl_icon_bossjeeb = nullptr;
  // The icon named "bonusLvl_icon_" + type, or null.
  HUD_BonusLevel_Icon* bonusLevelIcon(const std::string& type) const;
  std::shared_ptr<engine::Sound> bgm_sound, bgmIntro_sound;
  std::shared_ptr<engine::SoundInstance> bgm_soundInstance, bgmIntro_soundInstance;
  // The first-enemy caption (made by the HUD build, off the stage until the tutorial adds it).
  engine::Image* alert_tutSession_copy_jeebjeeb = nullptr;
  bool isPaused = false;
  // The scene's overlay clock: the engine advances it one frame's time each frame while the
  // game is held, so the overlays shown during a hold keep moving.
  engine::WorldClock& pausedState_animClock;
  SpriteObject* particles_container = nullptr;
  Row_Bunntails* bunntailsRow() const { return row_bunntails; }
  Row_Purrpaws* purrpawsRow() const { return row_purrpaws; }
  bool isDisposing() const { return isDisposing_; }
  // The level's run: what the HUD ties to it (console commands, timers) dies at the teardown.
  engine::LifeWatch runWatch() const { return run_.watch(); }

  // --- HUD (World1_InfiniteLevel_HUD.cpp).
  HUD_TopBoard* hud_topBoard = nullptr;
  HUD_SpringGauge* hud_springGauge = nullptr;
  SpriteObject* alerts_container = nullptr;
  engine::Sprite* alerts_container_sprite = nullptr;
  HUD_LevelUp_Alert* hud_levelUp_alert = nullptr;
  HUD_BonusLevel_Alert* hud_bonusLevel_alert = nullptr;
  SpriteObject* bonusLevelIcons_container = nullptr;
  engine::Sprite* bonusLevelIcons_container_sprite = nullptr;
  SpriteObject* bonusLevelTimer_container = nullptr;
  engine::Sprite* bonusLevelTimer_container_sprite = nullptr;
  HUD_BonusLevel_Timer* hud_bonusLevel_timer = nullptr;
  engine::Screen* pause_screen = nullptr;
  HUD_PawsdShield* pawsd_shield = nullptr;
  HUD_ProTips* pause_proTips = nullptr;
  engine::StackScreenNavigator* equip_screen = nullptr;
  engine::Screen* gameOver_screen = nullptr;
  HUD_GameOverShields* gameOver_shields = nullptr;
  HUD_GameOver_BonusGold* gameOver_bonusGold = nullptr;
  HUD_ProTips* gameOver_proTips = nullptr;
  HUD_LevelUp_Screen* levelUp_screen = nullptr;
  HUD_BonusLevelResults_Screen* bonusLevelResults_screen = nullptr;
  HUD_Button_Equip* equipBtn_bunntails = nullptr;
  HUD_Button_Equip* equipBtn_purrpaws = nullptr;
  HUD_ItemEffectIcons* hud_itemEffectIcons = nullptr;
  engine::Button* pauseBtn = nullptr;
  // The tutorial's overlay, a direct child of the level once the tutorial builds it.
  HUD_TutorialAnimation* tutorial_animation = nullptr;
  // Room under the game-over pro tips for a tablet's banner: 100 on an iPad, else 0.
  float tablet_adsSpace = 0;

  void showTopBoard();
  void hideTopBoard();
  void showPauseButton();
  void hidePauseButton();
  void showEffectIcons();
  void hideEffectIcons();
  // Hides the row, ends the effect of every item in use, then takes every icon off the row.
  void hideAndCancelEffectIcons();
  void showLevelUpAlert(const engine::Params& unlockedStuff);
  void showBonusLevelAlert(const std::string& bonusLevel_type);
  void enableBonusLevelIcons();
  void showBonusLevelIcons();
  void hideBonusLevelIcons();

  // --- Placers (World1_InfiniteLevel_Pools.cpp). Positions in stage pixels.
  void place_a_plinkplink(double xPos, double yPos);
  void place_a_jeebjeeb(double xPos, double yPos);
  // Skipped, with "COIN ALREADY IN PLACE" once per coin found, when a coin in use stands exactly
  // at (xPos, yPos).
  void place_a_goldcoin(double xPos, double yPos, bool getCollected = false);
  void place_a_jeebomb();
  void place_an_itemChest(const std::string& chestType);
  // Skipped, with "ITEM ALREADY IN PLACE" once per item found, when an item in use stands
  // exactly at (xPos, yPos).
  void place_an_item(double xPos, double yPos, std::shared_ptr<const Unlockable_Item> itemObject,
                     bool getCollected = false);
  void place_a_bunntail_plinktrail(double xPos, double yPos);
  void place_a_purrpaw_plinktrail(double xPos, double yPos);
  void place_a_hud_xp(double xPos, double yPos, int amount, const std::string& direction);
  void place_a_multiplier_alert(double xPos, double yPos, const std::string& direction);
  void place_a_swordClash(double xPos, double yPos);
  void place_a_stub(double xPos, double yPos);
  void place_a_puffCloud(double xPos, double yPos);
  void place_a_lightning(double xPos, double yPos);
  // At (xPos, yPos - 10).
  void place_a_flightBlast(double xPos, double yPos, const std::string& direction);
  // At (xPos, yPos - 40).
  void place_a_flightWingsFX(double xPos, double yPos);
  void place_a_teleportDisappear(double xPos, double yPos);
  void place_a_jeebBlob(double xPos, double yPos);
  void place_a_stormWaterDrop(double xPos, double yPos);

  // --- Holds, game over and the run's end (World1_InfiniteLevel_Run.cpp). Every hold sets
  // isPaused, hides the pause button, the top board, the effect icons, the bonus-level strip
  // and the equip buttons, puts the level back at rest, clears the engine's playing flag and
  // pauses one clock of the rules manager. Nothing once disposing.
  // The pause (queued save first; the pause screen, its tip, 10 ms later its shield) or, with
  // "bunntail" / "purrpaw", the tutorial overlay's tower screen 10 ms later. Stops the bonus
  // clock during a bonus level, else the play clock.
  void pauseGame(const std::string& tutScreen = "");
  // Leaves the pause and the other overlays (the equip hold first, when it shows). Outside a
  // bonus level: "gameplayResumed", the XP refresh 100 ms later, the mode becomes "resume"
  // (not "newStuff" nor a tutorial step), and the mode starts again with the play HUD; in a
  // tutorial step only the play clock runs again. In a bonus level only the bonus clock.
  void resumeGame();
  // The in-play equip navigator; a given type ("bunntails", else purrpaws) ends on its own
  // tab shown afresh, no type on the tab other than the active one. Stops the play clock.
  void showEquipScreen(const std::string& type = "");
  // Back to play from the equip navigator: gold redrawn, the play HUD shown, the mode
  // "resume" (unless "newStuff") started again.
  void hideEquipScreen();
  // The level-up screen 10 ms later with the record, then the field emptied (prepSession).
  void showLevelUpScreen(const engine::Params& unlockedStuff);
  // The bonus results 10 ms later with the rewards record.
  void showBonusLevelResultsScreen(const engine::Params& rewards);
  // Ignored while the game is over or the mode is a bonus level. Otherwise: a banner, the
  // full-screen ad's cadence (3 game overs, or 240 play ticks of this run), the game-over
  // screen 40 px up with its tip and gold line (which banks the run), every unlocked
  // bonus-level fill back to 0, the play clock paused and 10 ms later the shields.
  void callGameOver();
  // The tutorial modes stay, any other becomes "normal"; a queued save; the game-over screen
  // untouchable and isGameOver false; the fader on top fades to opaque in 0.3 s, then the
  // game-over screen hides, the paused-state clock stops, the save queue is flushed and
  // restartLevel fires.
  void restartGame();
  // The level's per-frame hearer while a hold is up (attached by every hold, detached by
  // resumeGame, hideEquipScreen and the restart's fade). The engine itself advances
  // pausedState_animClock by one frame while the game is held, so the hearer adds nothing.
  void run_pausedStateClock(const engine::Event& e) {}
  // Releases the level: sounds stopped, both animation clocks and the skeleton factory cleared,
  // every tween dropped (every call); the pools, the rules manager's play time, every hearer,
  // every scene object and display child but the fader, and the level's timers (first call).
  void disposeShit() override;

  // --- Tutorial presentation and music (World1_InfiniteLevel_Tutorial.cpp).
  // Music: the tutorial's "bgMusic2" at the record's music volume, or the intro "bgmIntro" at
  // 0.75, whose end sets the "BGM" group to the music volume - 0.1 (the group clamps at 0),
  // plays "bgMusic1" and sends "trumpetsPlayed".
  void playTutMusic();
  void initializeMusic();
  // Builds the strips, captions, the lesson skeleton, the four mechanics buttons, the bridge
  // sign and the overlay; outside the bunntail and purrpaw steps starts the mechanics part.
  // Leaves the mode "tut_mechanics" (saved) in every case.
  void initializeTutElements();
  // The overlay's help step confirmed: full rows, the play clock, then the bunntail step.
  void finishTutorial();
  // The two steps: the row's strip and captions, the tower arrows, the tutorial creature, the
  // mode ("tut_bunntail" / "tut_purrpaw", saved) and the overlay's step.
  void showCopy_bunntail();
  void showCopy_purrpaw();
  // The tutorial's end: the left arrows fade; 0.3 s later the flag is cleared, the mode is
  // "normal", tutorialSessions grows by 1 and the play clock runs.
  void removeCopy_purrpaw();
  // The question after one or two completed tutorials: "btn_yup" or "btn_nah".
  void showRepeatTutScreen();
  // The first-enemy caption fades in (into the alerts holder) or out (and leaves it).
  void showCopy_jeebjeeb();
  void removeCopy_jeebjeeb();

  // Tutorial members (null while not built).
  engine::Quad* tutSession_boxRow_bunntail = nullptr;
  engine::Quad* tutSession_boxRow_purrpaw = nullptr;
  engine::Image* tutSession_arrow_bunntailL = nullptr;
  engine::Image* tutSession_arrow_bunntailR = nullptr;
  engine::Image* tutSession_arrow_purrpawL = nullptr;
  engine::Image* tutSession_arrow_purrpawR = nullptr;
  engine::Sprite* bunntailRowBox_sprite = nullptr;
  engine::Sprite* purrpawRowBox_sprite = nullptr;
  engine::Image* tutSession_copy1 = nullptr;
  engine::Image* tutSession_copy2 = nullptr;
  engine::Image* tutSession_copy3 = nullptr;
  engine::Button* tutSession_btn_gotIt = nullptr;
  engine::Button* tutSession_btn_whut = nullptr;
  engine::Button* tutSession_btn_exit = nullptr;
  engine::Button* tutSession_btn_skip = nullptr;
  engine::Image* tutSession_tutBridgeSign = nullptr;
  engine::Image* tutSession_copy_repeatTut = nullptr;
  engine::Button* tutSession_btn_yup = nullptr;
  engine::Button* tutSession_btn_nah = nullptr;
  // The level's own lesson skeleton (the step hints), in the alerts holder during the steps.
  engine::ArmatureDisplay* tutSession_animation = nullptr;

  // What the flying actors ask of the level (World1_InfiniteLevel_Actors.cpp).
  ActorLevel& actors();

 private:
  class Actors;
  std::unique_ptr<ActorLevel> actors_;
  void drawBG();
  void initializeSkeletonData();
  void createPools();
  void initializeElements();
  void initializeUI();
  void drawBonusLevelIcons();
  void initializeConsole();
  // A framework sprite object of the level added to the scene at once.
  SpriteObject* addSprite(std::string name, int group, std::unique_ptr<engine::DisplayObject> view,
                          bool touchable);
  // An image of the loaded texture (an empty one, logged, when the bundle lacks it).
  static std::unique_ptr<engine::Image> image(const char* texture);
  // Runs `fn` after `ms` unless the level has been torn down meanwhile.
  void afterDelay(double ms, std::function<void()> fn);
  void sendXpRefresh();
  // A hold's first steps (isPaused, pause button, offset) and its last (the play HUD hidden,
  // effects ended when `endEffects`, the engine held, the bonus or the play clock paused, the
  // paused-state hearer on).
  void beginHold();
  void holdGame(bool endEffects, bool bonusClock);
  // A hold's end: the paused-state hearer off and the sounds a "deactivate" held played again.
  void endHold();
  void showButtonsContainer();
  void hideButtonsContainer();
  void resetBonusLevelIconFills();
  void repairBridge(const engine::Event& e);
  // After the teardown: every pointer into what it released is cleared.
  void forgetReleased();
  void forgetTutorial();
  void onPauseButton(const engine::Event& e);
  // Tutorial parts (World1_InfiniteLevel_Tutorial.cpp).
  void playTutorial();
  // The fader stays the level's last child when the tutorial adds its pieces.
  void keepFaderOnTop();
  void repeatTutorial();
  void removeCopy_bunntail();
  // What the two steps share, for the rabbits' step (true) or the cats'.
  void enterStep(bool bunntail);
  // The rows' touches and the four mechanics buttons, to the tutorial's handlers or not.
  void listenToTutorialTouches(bool on);
  void onTutScreenTouched(const engine::Event& e);
  void onTutButton(const engine::Event& e);
  void hideBunntailStrip(const engine::Event& e);
  void hidePurrpawStrip(const engine::Event& e);
  void showBunntailStrip();
  void showPurrpawStrip();
  void onIntroEnded(const engine::Event& e);
  void putLessonInAlerts(const char* animation);
  void removeLessonFromAlerts();
  void putArrow(const char* name, float edgeX, bool rightEdge, float middleY);
  void fadeOutArrow(const char* name, std::function<void()> then);
  void bobCaptions(engine::Image* first, engine::Image* second);
  void dropIn(engine::Button* b, double ms);
  // Fades `o` out (200 ms unless said) and takes it off its parent, then runs `then`.
  void fadeAndRemove(engine::DisplayObject* o, std::function<void()> then = {}, double ms = 200);
  // A tutorial button (a touch that began on it acts wherever it ends) added to the level.
  static std::unique_ptr<engine::Button> tutButton(const char* name, const char* texture);

  // Pool handlers.
  void plinkplink_onCreate(Plinkplink_Basic&) {}
  void jeebjeeb_onCreate(Jeebjeeb_Basic&) {}
  void plinkplink_onRecycle(Plinkplink_Basic& o);
  void jeebjeeb_onRecycle(Jeebjeeb_Basic& o);
  void goldcoin_onRecycle(GoldCoin& o);
  void jeebomb_onRecycle(Jeebomb& o);
  void itemChest_onRecycle(ItemChest& o);
  void item_onRecycle(Item& o);
  void plinktrail_bunntail_onRecycle(PlinkTrail_Bunntail& o);
  void plinktrail_purrpaw_onRecycle(PlinkTrail_Purrpaw& o);
  void hud_xp_onRecycle(HUD_XP& o);
  void multiplier_copy_onRecycle(HUD_MultiplierAlert& o);
  void fx_swordClash_onRecycle(FX_SwordClash& o);
  void fx_stub_onRecycle(FX_Stub& o);
  void fx_puffCloud_onRecycle(FX_PuffCloud& o);
  void fx_lightning_onRecycle(FX_Lightning& o);
  void fx_flightBlast_onRecycle(FX_FlightBlast& o);
  void fx_flightWings_onRecycle(FX_FlightWings& o);
  void fx_teleportDisappear_onRecycle(FX_TeleportPoof& o);
  void fx_jeebBlob_onRecycle(FX_JeebBlob& o);
  void fx_stormWaterDrop_onRecycle(FX_StormWaterDrop& o);
  void plinkplink_onDispose(Plinkplink_Basic& o);
  void jeebjeeb_onDispose(Jeebjeeb_Basic& o);
  void goldcoin_onDispose(GoldCoin& o);
  void jeebomb_onDispose(Jeebomb& o);
  void itemChest_onDispose(ItemChest& o);
  void item_onDispose(Item& o);
  void fx_flightWings_onDispose(FX_FlightWings& o);
  void fx_jeebBlob_onDispose(FX_JeebBlob& o);
  void fx_stormWaterDrop_onDispose(FX_StormWaterDrop& o);
  void hud_xp_onDispose(HUD_XP&) {}
  void multiplier_copy_onDispose(HUD_MultiplierAlert&) {}
  void fx_swordClash_onDispose(FX_SwordClash&) {}
  void fx_stub_onDispose(FX_Stub&) {}
  void fx_puffCloud_onDispose(FX_PuffCloud&) {}
  void fx_lightning_onDispose(FX_Lightning&) {}
  void fx_flightBlast_onDispose(FX_FlightBlast&) {}
  void fx_teleportDisappear_onDispose(FX_TeleportPoof&) {}

  Row_Bunntails* row_bunntails = nullptr;
  Row_Purrpaws* row_purrpaws = nullptr;
  SpriteObject* flash = nullptr;
  bool isDisposing_ = false;
  bool released_ = false;

  engine::Pool<PlinkTrail_Bunntail>* plinktrail_bunntail_pool = nullptr;
  engine::Pool<PlinkTrail_Purrpaw>* plinktrail_purrpaw_pool = nullptr;
  engine::Pool<HUD_XP>* hud_xp_pool = nullptr;
  engine::Pool<HUD_MultiplierAlert>* multiplier_alert_pool = nullptr;
  engine::Pool<FX_SwordClash>* fx_swordClash_pool = nullptr;
  engine::Pool<FX_Stub>* fx_stub_pool = nullptr;
  engine::Pool<FX_PuffCloud>* fx_puffCloud_pool = nullptr;
  engine::Pool<FX_Lightning>* fx_lightning_pool = nullptr;
  engine::Pool<FX_FlightBlast>* fx_flightBlast_pool = nullptr;
  engine::Pool<FX_FlightWings>* fx_flightWings_pool = nullptr;
  engine::Pool<FX_TeleportPoof>* fx_teleportDisappear_pool = nullptr;
  engine::Pool<FX_JeebBlob>* fx_jeebBlob_pool = nullptr;
  engine::Pool<FX_StormWaterDrop>* fx_stormWaterDrop_pool = nullptr;

  // Made with the level, added to the scene by initializeUI.
  std::unique_ptr<SpriteObject> particles_holder_;
  // The first-enemy caption while it is off the stage.
  std::unique_ptr<engine::Image> jeebjeebCaption_;
  // Tutorial pieces while they are off the stage: the four launch captions and the lesson
  // skeleton.
  std::unique_ptr<engine::Image> launchCaptions_[4];
  engine::Image* launchCaption_[4] = {};
  std::unique_ptr<engine::ArmatureDisplay> lessonHeld_;
  // Where the two drop-in buttons rest.
  float gotItY_ = 0, whutY_ = 0;
  // The level's run: timers the level starts die with it at the teardown.
  engine::Lifetime run_;
};
