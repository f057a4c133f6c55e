// The level's build order, its backdrop, skeleton data and arena, its console commands and its
// frame.
#include "game/levels/World1_InfiniteLevel.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/framework/Console.h"
#include "engine/framework/Engine.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/configs/Specs.h"
#include "game/core/ElementsSkeletonData.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/DrawBridge_Basic.h"
#include "game/elements/Pit.h"
#include "game/elements/StormCloud_Basic.h"
#include "game/elements/TowerL_Roof.h"
#include "game/elements/TowerL_Window.h"
#include "game/elements/TowerR_Roof.h"
#include "game/elements/TowerR_Window.h"
#include "game/elements/Wall_Basic.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"

namespace {
constexpr double W = engine::kStageWidth, H = engine::kStageHeight;
// The floor line and the arena's fixed measures in pixels.
constexpr double F = H * Specs::FLOOR_LINE_RATIO;
constexpr double kTowerWidth = 100;
// Top of the playable tower wall in stage pixels. The roof sensor ends here, and the three wall
// bands share the span from here down to the floor line.
constexpr double kTowerTop = 100;
// Roof and window sensors are this much narrower than the walls: 100 - 15 = 85 px, flush with the
// stage edge. The solid walls above and below a window therefore stick out 15 px further towards
// the middle.
constexpr double kSensorInset = 15;
// Extends the roof sensor above the stage, so a creature that comes down from beyond the top edge
// still meets it.
constexpr double kRoofSensorExtra = 400;
// The backdrop's fence and mist stand 35 x 460/750 px above the floor line.
constexpr double kFenceAboveFloor = 35 * 460.0 / 750;
}  // namespace

// The clock is a reference into the scene's objects, so it is bound here and cannot be reseated.
// The particle holder has no view and stays owned by the level until the UI build adds it to the
// scene; particles_container is the plain pointer the rest of the run uses.
World1_InfiniteLevel::World1_InfiniteLevel()
    : pausedState_animClock(objects().overlayClock()),
      particles_holder_(std::make_unique<SpriteObject>("particles", 3, nullptr, false)) {
  name = "World1_InfiniteLevel";
  particles_container = particles_holder_.get();
}

// Defined here rather than in the header because the unique_ptr to GamePlayManager needs the
// complete type to delete it.
World1_InfiniteLevel::~World1_InfiniteLevel() = default;

void World1_InfiniteLevel::initialize() {
  // Has to come first: initializeElements dereferences the physics world that the base state
  // makes.
  PlayState::initialize();
  backgroundColor = 0x000000;
  drawBG();
  initializeSkeletonData();
  createPools();
  initializeElements();
  initializeUI();
  // The rules manager starts its mode only once gpm refers to it: the tutorial steps call back
  // into the level, which reaches the manager through gpm.
  gpm = std::make_unique<GamePlayManager>(this);
  gpm->start();
  addEventListener(GameEvents::gameOver, this, &World1_InfiniteLevel::callGameOver);
  addEventListener(GameEvents::repairBridge, this, &World1_InfiniteLevel::repairBridge);
  if (engine()) engine()->setPlaying(true);
  isGameOver = false;
  // Read after the manager has started, so the music matches the tutorial flag as the start left
  // it.
  if (GamePlayManager::tutorial_inSession)
    playTutMusic();
  else
    initializeMusic();
  afterDelay(100, [this] { sendXpRefresh(); });
  initializeConsole();
}

// The disposing test comes before the base update, so a torn-down level that is still current
// steps neither its scene nor its rules.
void World1_InfiniteLevel::update(double timeDelta) {
  if (isDisposing_) return;
  PlayState::update(timeDelta);
  if (gpm) gpm->update();
}

// Guarded twice: the timer is dropped when the level's run ends, and the callback also checks that
// the level is neither disposing nor off the stage. Without an engine nothing is scheduled and
// `fn` never runs.
void World1_InfiniteLevel::afterDelay(double ms, std::function<void()> fn) {
  if (!engine()) return;
  engine()->timers().setTimeout(
      ms,
      [this, fn = std::move(fn)] {
        if (!isDisposing_ && onStage()) fn();
      },
      run_.watch());
}

// An XP event with amount 0 makes the hearers of xpEarned run without granting anything.
void World1_InfiniteLevel::sendXpRefresh() {
  auto xp = std::make_shared<GameEvents::XpEarned>();
  xp->amount = 0;
  xp->source = std::string("bonusLevel");
  dispatchEvent(GameEvents::xpEarned, engine::EventData::record(xp));
}

// Never returns null. With no asset manager or no such texture the image wraps an empty region,
// which is why callers test width or height before dividing by it to find a scale.
std::unique_ptr<engine::Image> World1_InfiniteLevel::image(const char* texture) {
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture(texture) : nullptr;
  if (!t) engine::log("level: no texture \"", texture, "\"; its picture stays empty");
  auto img = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  img->name = texture;
  return img;
}

// The scene takes ownership; the returned pointer is for placing the sprite and must not outlive
// the scene object.
SpriteObject* World1_InfiniteLevel::addSprite(std::string objectName, int group,
                                              std::unique_ptr<engine::DisplayObject> view,
                                              bool touchable) {
  return objects().add(
      std::make_unique<SpriteObject>(std::move(objectName), group, std::move(view), touchable));
}

// ---- backdrop ------------------------------------------------------------------------------

void World1_InfiniteLevel::drawBG() {
  auto bg = image("background");
  if (bg->height() > 0) bg->setScale(float(H / bg->height()));
  // Centres the picture after it is scaled to the stage height. If it came out 200 px wider than
  // the stage, x would be -100 and each side would lose 100 px.
  const double bgX = -(bg->width() - W) / 2;
  addSprite("background", 0, std::move(bg), false)->setX(float(bgX));

  auto storm = image("storm_atmosphere");
  if (storm->height() > 0) storm->setScale(float(H / storm->height()));
  // Starts fully transparent, so the plain background shows until something raises its alpha.
  storm->alpha = 0;
  addSprite("stormAtmosphere", 0, std::move(storm), false)->setX(float(bgX));

  auto fence = image("back fence");
  if (fence->width() > 0) fence->setScale(float(W / fence->width()));
  addSprite("backFence", 1, std::move(fence), false)->setY(float(F - kFenceAboveFloor));
}

void World1_InfiniteLevel::initializeSkeletonData() {
  // The title registered it for the first level; a teardown empties the factory, so every
  // later level registers it again.
  registerElementsSkeletonData();
}

// ---- arena ---------------------------------------------------------------------------------

void World1_InfiniteLevel::initializeElements() {
  engine::PhysicsWorld& world = *physicsWorld();

  // Each row is wrapped in a holder sprite that the scene owns. Moving the holder does not move
  // the row itself, so the pointer kept in the member stays good.
  auto holdB = std::make_unique<engine::Sprite>();
  row_bunntails = holdB->addChild(std::make_unique<Row_Bunntails>(this));
  addSprite("row_bunntails", 7, std::move(holdB), true);
  auto holdP = std::make_unique<engine::Sprite>();
  row_purrpaws = holdP->addChild(std::make_unique<Row_Purrpaws>(this));
  addSprite("row_purrpaws", 8, std::move(holdP), true);

  // With H = 750 the floor line is 460 and b is (460 - 100) / 3 = 120: roof wall 100 to 220,
  // window 220 to 340, window wall 340 to 460. Bodies are placed by their centres, hence the
  // offsets of 0.5, 1.5 and 2.5 bands.
  const double b = (F - kTowerTop) / 3;  // the band height: a third of the tower's wall
  const double sensorW = kTowerWidth - kSensorInset;
  const double roofH = kRoofSensorExtra + kTowerTop;
  // The height is 400 + 100 = 500, so the centre is 100 - 250 = -150 and the sensor spans y -400
  // to 100.
  const double roofY = kTowerTop - roofH / 2;
  const double sensorX = sensorW / 2, wallX = kTowerWidth / 2;
  auto& scene = objects();

  // Left tower.
  auto bodyL = image("towerL body");
  // Taken before the image is moved into the scene, since the window and frame below are aligned
  // to the body's inner edge.
  const double bodyLW = bodyL->width();
  addSprite("towerL_body", 2, std::move(bodyL), false)->setY(float(kTowerTop + 3));
  scene.add(std::make_unique<TowerL_Roof>(world, "towerL_roof", sensorW, roofH, sensorX, roofY));
  scene.add(std::make_unique<Wall_Basic>(world, "towerL_roofWall", kTowerWidth, b, wallX,
                                         kTowerTop + b / 2));
  scene.add(std::make_unique<TowerL_Window>(world, "towerL_window", sensorW, b, sensorX,
                                            kTowerTop + 1.5 * b));
  scene.add(std::make_unique<Wall_Basic>(world, "towerL_windowWall", kTowerWidth, b, wallX,
                                         kTowerTop + 2.5 * b));
  addSprite("towerL_roof_image", 4, image("towerL roof"), false)->setY(float(kTowerTop - 7));
  auto windowL = image("towerL window");
  // Fits the window picture to one band, so it covers the same height as the window sensor. The
  // frame reuses this scale to keep matching it.
  const float windowLScale = windowL->height() > 0 ? float(b / windowL->height()) : 1.f;
  windowL->setScale(windowLScale);
  const double windowLX = bodyLW - 5 - windowL->width();
  const double windowY = kTowerTop + b;
  SpriteObject* wl = addSprite("towerL_window_image", 2, std::move(windowL), false);
  wl->setX(float(windowLX));
  wl->setY(float(windowY));
  auto frameL = image("towerL windowFrame");
  frameL->setScale(windowLScale);
  // The frame's inner edge lies 2 px inside the body's and the window's 5 px, so the frame
  // overhangs the window by 3 px.
  const double frameLX = bodyLW - 2 - frameL->width();
  SpriteObject* fl = addSprite("towerL_windowFrame_image", 4, std::move(frameL), false);
  fl->setX(float(frameLX));
  fl->setY(float(windowY - 15 * windowLScale));

  // Right tower, mirrored about the stage's centre line.
  auto bodyR = image("towerR body");
  const double bodyRW = bodyR->width();
  SpriteObject* br = addSprite("towerR_image", 2, std::move(bodyR), false);
  br->setX(float(W - bodyRW));
  br->setY(float(kTowerTop + 3));
  scene.add(
      std::make_unique<TowerR_Roof>(world, "towerR_roof", sensorW, roofH, W - sensorX, roofY));
  scene.add(std::make_unique<Wall_Basic>(world, "towerR_roofWall", kTowerWidth, b, W - wallX,
                                         kTowerTop + b / 2));
  scene.add(std::make_unique<TowerR_Window>(world, "towerR_window", sensorW, b, W - sensorX,
                                            kTowerTop + 1.5 * b));
  scene.add(std::make_unique<Wall_Basic>(world, "towerR_windowWall", kTowerWidth, b, W - wallX,
                                         kTowerTop + 2.5 * b));
  auto roofR = image("towerR roof");
  const double roofRW = roofR->width();
  SpriteObject* rr = addSprite("towerR_roof_image", 4, std::move(roofR), false);
  rr->setX(float(W - roofRW));
  rr->setY(float(kTowerTop - 7));
  auto windowR = image("towerR window");
  const float windowRScale = windowR->height() > 0 ? float(b / windowR->height()) : 1.f;
  windowR->setScale(windowRScale);
  SpriteObject* wr = addSprite("towerR_window_image", 2, std::move(windowR), false);
  // Mirrors the left side: W - bodyRW is the body's inner edge, and the picture starts 5 px in
  // from it, so its own width is not needed.
  wr->setX(float(W - bodyRW + 5));
  wr->setY(float(windowY));
  auto frameR = image("towerR windowFrame");
  frameR->setScale(windowRScale);
  SpriteObject* fr = addSprite("towerR_windowFrame_image", 4, std::move(frameR), false);
  fr->setX(float(W - bodyRW + 2));
  fr->setY(float(windowY - 15 * windowRScale));

  // The storm cloud waits off the left edge, from the tower top down to the stage's bottom.
  stormCloud = scene.add(std::make_unique<StormCloud_Basic>(
      actors(), engine() ? &engine()->sounds() : nullptr, 110, H - 100, -75, 100 + (H - 100) / 2));
  // Centred on the floor line, so the 10 px high pit reaches from F - 5 to F + 5.
  scene.add(std::make_unique<Pit>(world, "pit", W, 10, W / 2, F));
  // Spans the gap between the two 100 px towers, its centre 50 px above the pit's.
  drawBridge = scene.add(
      std::make_unique<DrawBridge_Basic>(world, "drawBridge", W - 200, 20, W / 2, F - 50));

  auto mist = image("pit smoke");
  if (mist->width() > 0) mist->setScale(float(W / mist->width()));
  addSprite("pit mist", 5, std::move(mist), false)->setY(float(F - kFenceAboveFloor));

  // The platform: its top 50 px above the row line, scaled so its bottom meets the stage's.
  auto platform = image("platform");
  const double platformTop = H * Specs::ROWY_RATIO - 50;
  if (platform->height() > 0) platform->setScale(float((H - platformTop) / platform->height()));
  const double platformX = -(platform->width() - W) / 2;
  SpriteObject* pm = addSprite("pit mist", 6, std::move(platform), false);
  pm->setX(float(platformX));
  pm->setY(float(platformTop));

  auto white = std::make_unique<engine::Quad>(float(W), float(H), 0xFFFFFF);
  // Invisible at rest and not touchable, so this stage-sized quad in the top group takes no
  // touches from what lies under it.
  white->alpha = 0;
  flash = addSprite("flashFX", 9, std::move(white), false);
}

// ---- console -------------------------------------------------------------------------------

void World1_InfiniteLevel::initializeConsole() {
  if (!engine()) return;
  engine::Console& console = engine()->console();
  // Commands live as long as the level's run: a torn-down level answers none of them.
  auto add = [&](const char* command, std::function<void(const std::string&)> fn) {
    console.registerCommand(command, std::move(fn), run_.watch(), this);
  };
  add("pauseGame", [this](const std::string&) { pauseGame(); });
  add("resumeGame", [this](const std::string&) { resumeGame(); });
  add("callGameOver", [this](const std::string&) { callGameOver(); });
  add("restartGame", [this](const std::string&) { restartGame(); });
  add("levelUp", [this](const std::string&) {
    // A fixed sample record, so the level-up screen can be shown without earning a level.
    showLevelUpScreen(engine::Params{{"type", "screen"}, {"bonusGold", 25}, {"bridgeStrength", 1}});
  });
  add("repairBridge", [this](const std::string& arg) {
    // The argument goes on as typed. The null tests in these commands matter because the teardown
    // clears the level's pointers.
    if (drawBridge) drawBridge->repairSections(arg);
  });
  add("bonusLevel", [this](const std::string&) {
    if (gpm) gpm->debugBonusLevel();
  });
  add("equip", [this](const std::string& arg) { showEquipScreen(arg); });
  add("multiplier", [this](const std::string& arg) {
    if (gpm) gpm->manageMultiplierAlerts(arg);
  });
  add("startStorm", [this](const std::string&) {
    if (stormCloud) stormCloud->beginStorm("left");
  });
  add("endStorm", [this](const std::string&) {
    if (stormCloud) stormCloud->endStorm();
  });
  add("hideEquipScreen", [this](const std::string&) { hideEquipScreen(); });
  add("makeGoldAppear", [this](const std::string&) {
    auto reward = std::make_shared<GameEvents::GoldReward>();
    reward->location = "all";
    dispatchEvent(GameEvents::goldReward, engine::EventData::record(reward));
  });
}
