// The level build: the arena's bodies where the rules look for them (point queries and falling
// balls, since the walls, the pit and the sensors draw nothing), the backdrop and tower art at
// their places, and the HUD's wiring.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/assets/AssetManager.h"
#include "engine/framework/Console.h"
#include "engine/framework/StateObjects.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/elements/DrawBridge_Basic.h"
#include "game/sprites/DrawBridge_Pillar.h"
#include "game/sprites/DrawBridge_Section.h"
#include "game/sprites/HUD_BonusLevelResults_Screen.h"
#include "game/sprites/HUD_BonusLevel_Icon.h"
#include "game/sprites/HUD_Button_Equip.h"
#include "game/sprites/HUD_LevelUp_Screen.h"
#include "game/sprites/HUD_ProTips.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/states/Screen_TitleScreen.h"
#include "support/PlayRig.h"

namespace {

constexpr float W = 1334, H = 750;

std::set<std::string> piecesAt(World1_InfiniteLevel& level, double x, double y) {
  std::set<std::string> out;
  for (engine::PhysicsFixture* f : level.physicsWorld()->queryPoint({x, y}))
    if (auto* o = dynamic_cast<engine::GameObject*>(f->body().handler())) out.insert(o->name());
  return out;
}

// The stage bounds and display group of the first scene object of that name.
struct Placed {
  engine::Rect bounds;
  std::string layer;
};
Placed placed(World1_InfiniteLevel& level, const std::string& name, size_t which = 0) {
  auto objs = level.objects().getObjectsByName(name);
  if (objs.size() <= which || !objs[which]->view()) return {};
  engine::DisplayObject* v = objs[which]->view();
  return {v->getBounds(nullptr), v->parent() ? v->parent()->name : ""};
}

}  // namespace

TEST(LevelBuild, ArenaPiecesStandWhereTheRulesLookForThem) {
  PlayRig rig;
  ASSERT_TRUE(rig.titleReached);
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  struct Row {
    double x, y;
    std::set<std::string> pieces;
  };
  const Row rows[] = {
      // The four jump spots lie on the inner edges of the goal sensors.
      {85, 85, {"towerL_roof"}},
      {85, 325, {"towerL_window"}},
      {1249, 85, {"towerR_roof"}},
      {1249, 325, {"towerR_window"}},
      // The roof sensors reach 400 px above the tower top.
      {42.5, -399, {"towerL_roof"}},
      {1291.5, -399, {"towerR_roof"}},
      {42.5, -401, {}},
      // The walls span the whole tower width; the sensors leave 15 px open at the arena side.
      {95, 160, {"towerL_roofWall"}},
      {95, 280, {}},
      {1239, 280, {}},
      {1239, 400, {"towerR_windowWall"}},
      // The bridge tiles the arena between the towers; the pit lies on the floor line below.
      {100.5, 410, {"drawBridge"}},
      {1233.5, 401, {"drawBridge"}},
      {667, 421, {}},
      {667, 460, {"pit"}},
      {5, 460, {"pit", "towerL_windowWall"}},
      {667, 466, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "(" << r.x << ", " << r.y << ")");
    EXPECT_EQ(piecesAt(*level, r.x, r.y), r.pieces);
  }
}

TEST(LevelBuild, WallsAndBridgeAreSolidWhileSensorsAndPitLetBodiesThrough) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  struct Row {
    double x, y;
    double minY, maxY;  // where the ball is after six seconds
  };
  // A ball of 10 px: dropped through the roof sensor it rests on the roof wall, dropped over
  // the arena it rests on the bridge, dropped under the bridge it falls through the pit.
  const Row rows[] = {{42, -300, 88, 92}, {667, 300, 388, 392}, {667, 440, 480, 1e9}};
  std::vector<std::unique_ptr<engine::PhysicsBody>> balls;
  for (const Row& r : rows) {
    engine::BodyDef def;
    def.position = {r.x, r.y};
    engine::FixtureDef f;
    f.shape = engine::FixtureDef::Shape::Circle;
    f.radius = 10;
    f.category = 8;
    f.mask = 0xFFFF;
    def.fixtures.push_back(f);
    balls.push_back(level->physicsWorld()->createBody(def, nullptr));
  }
  rig.frames(360);
  for (size_t i = 0; i < balls.size(); ++i) {
    SCOPED_TRACE(i);
    const double y = balls[i]->position().y;
    EXPECT_GE(y, rows[i].minY);
    EXPECT_LE(y, rows[i].maxY);
  }
  balls.clear();
}

TEST(LevelBuild, ArenaFixturesAndTheBridgeSections) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  struct Row {
    const char* name;
    bool sensor;
    double friction;
  };
  const Row rows[] = {{"towerL_roof", true, 0.6},
                      {"towerR_window", true, 0.6},
                      {"towerL_roofWall", false, 0},
                      {"towerR_windowWall", false, 0},
                      {"pit", true, 0},
                      {"drawBridge", false, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* piece = dynamic_cast<engine::PhysicsObject*>(level->objects().getObjectByName(r.name));
    ASSERT_TRUE(piece && piece->body());
    EXPECT_EQ(piece->body()->type(), engine::BodyType::Static);
    for (const auto& f : piece->body()->fixtures()) {
      EXPECT_EQ(f->isSensor(), r.sensor);
      EXPECT_DOUBLE_EQ(f->def().friction, r.friction);
      EXPECT_DOUBLE_EQ(f->def().restitution, 0.3);
      EXPECT_EQ(f->category(), 256);
      EXPECT_EQ(f->mask(), 15837);
    }
  }
  // Ten section fixtures tile the bridge; each belongs to its section, pillars at 0, 3, 6, 9.
  DrawBridge_Basic* bridge = level->drawBridge;
  ASSERT_EQ(bridge->body()->fixtures().size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const auto& f = bridge->body()->fixtures()[i];
    EXPECT_NEAR(f->def().offset.x, -567 + 56.7 + 113.4 * double(i), 1e-9);
    EXPECT_EQ(f->userData(), bridge->sections_array[i]);
    EXPECT_EQ(bridge->sections_array[i]->fixture, f.get());
    EXPECT_EQ(dynamic_cast<DrawBridge_Pillar*>(bridge->sections_array[i]) != nullptr, i % 3 == 0);
  }
}

TEST(LevelBuild, BackdropAndTowerArtFollowTheTowersAndTheStage) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  const Placed body = placed(*level, "towerL_body");
  const Placed bodyR = placed(*level, "towerR_image");
  const Placed window = placed(*level, "towerL_window_image");
  const Placed windowR = placed(*level, "towerR_window_image");
  const Placed frame = placed(*level, "towerL_windowFrame_image");
  const Placed frameR = placed(*level, "towerR_windowFrame_image");
  const Placed bg = placed(*level, "background");
  const Placed fence = placed(*level, "backFence");
  const Placed mist = placed(*level, "pit mist", 0);
  const Placed platform = placed(*level, "pit mist", 1);
  const Placed flash = placed(*level, "flashFX");
  EXPECT_EQ(bg.layer, "group0");
  EXPECT_FLOAT_EQ(bg.bounds.height, H);
  EXPECT_NEAR(bg.bounds.x + bg.bounds.width / 2, W / 2, 1e-3);
  EXPECT_EQ(fence.layer, "group1");
  EXPECT_NEAR(fence.bounds.y, 438.5333, 1e-3);
  EXPECT_FLOAT_EQ(fence.bounds.width, W);
  EXPECT_EQ(body.layer, "group2");
  EXPECT_FLOAT_EQ(body.bounds.x, 0);
  EXPECT_FLOAT_EQ(body.bounds.y, 103);
  EXPECT_FLOAT_EQ(bodyR.bounds.x + bodyR.bounds.width, W);
  // The window is one band high, its top at the band's top, 5 px inside the body's inner edge.
  EXPECT_EQ(window.layer, "group2");
  EXPECT_NEAR(window.bounds.y, 220, 1e-3);
  EXPECT_NEAR(window.bounds.height, 120, 1e-3);
  EXPECT_NEAR(window.bounds.x + window.bounds.width, body.bounds.width - 5, 1e-3);
  EXPECT_NEAR(windowR.bounds.x, W - bodyR.bounds.width + 5, 1e-3);
  EXPECT_EQ(frame.layer, "group4");
  EXPECT_NEAR(frame.bounds.x + frame.bounds.width, body.bounds.width - 2, 1e-3);
  const float scale =
      window.bounds.height / PlinkPlink::assetManager->getTexture("towerL window")->height();
  EXPECT_NEAR(frame.bounds.y, 220 - 15 * scale, 1e-3);
  EXPECT_NEAR(frameR.bounds.x, W - bodyR.bounds.width + 2, 1e-3);
  EXPECT_EQ(mist.layer, "group5");
  EXPECT_EQ(platform.layer, "group6");
  EXPECT_NEAR(platform.bounds.y, 500, 1e-3);
  EXPECT_NEAR(platform.bounds.y + platform.bounds.height, H, 1e-3);
  EXPECT_EQ(flash.layer, "group9");
  EXPECT_FLOAT_EQ(flash.bounds.width, W);
  EXPECT_FLOAT_EQ(level->objects().getObjectByName("flashFX")->view()->alpha, 0);
  EXPECT_FLOAT_EQ(level->objects().getObjectByName("stormAtmosphere")->view()->alpha, 0);
}

TEST(LevelBuild, HudStandsInItsOrderAndPlaces) {
  SaveGame record = normalPlayRecord();
  record.unlocked_bonusLevels.addIfAbsent("jeebjeeb", Unlockables::ITEM_BONUSLEVEL_JEEBJEEB);
  PlayRig rig(record);
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  // The directly added widgets over every group, in build order, the fader last.
  std::vector<engine::DisplayObject*> order = {level->pause_screen,
                                               level->equip_screen,
                                               level->gameOver_screen,
                                               level->levelUp_screen,
                                               level->bonusLevelResults_screen,
                                               level->equipBtn_bunntails,
                                               level->equipBtn_purrpaws,
                                               level->hud_itemEffectIcons,
                                               level->pauseBtn,
                                               level->screen_fader};
  for (size_t i = 1; i < order.size(); ++i)
    EXPECT_LT(level->getChildIndex(order[i - 1]), level->getChildIndex(order[i])) << i;
  EXPECT_EQ(level->getChildIndex(level->screen_fader), level->numChildren() - 1);
  // The equip buttons stand on the tower columns at the row line and hold the equip bag.
  for (HUD_Button_Equip* b : {level->equipBtn_bunntails, level->equipBtn_purrpaws}) {
    EXPECT_FLOAT_EQ(b->y, 550);
    ASSERT_TRUE(b->equipBag());
    for (const char* list :
         {"justAdded_bunntail_swords", "justAdded_bunntail_shields", "justAdded_purrpaw_swords",
          "justAdded_purrpaw_shields", "selectedCharacter"})
      EXPECT_TRUE(b->equipBag()->has(list)) << list;
  }
  EXPECT_FLOAT_EQ(level->equipBtn_bunntails->x, 50);
  EXPECT_FLOAT_EQ(level->equipBtn_purrpaws->x, W - 50);
  // The pause button's bottom-left corner at (20, H - 15).
  const engine::Rect pause = level->pauseBtn->getBounds(nullptr);
  EXPECT_FLOAT_EQ(pause.x, 20);
  EXPECT_FLOAT_EQ(pause.y + pause.height, H - 15);
  EXPECT_GT(pause.width, 0);
  // One fixed slot per bonus level, right to left; only the unlocked one shows.
  const char* types[] = {"drawbridge", "jeebjeeb",     "bunntail",
                         "purrpaw",    "warriorOfWuv", "bossjeeb"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(types[i]);
    HUD_BonusLevel_Icon* icon = level->bonusLevelIcon(types[i]);
    ASSERT_TRUE(icon);
    EXPECT_FLOAT_EQ(icon->x, W - 70 - 90 * float(i));
    EXPECT_FLOAT_EQ(icon->y, H - 50);
    EXPECT_EQ(icon->visible, std::string(types[i]) == "jeebjeeb");
  }
  EXPECT_TRUE(level->bonusLevelIcons_container_sprite->visible);
  EXPECT_TRUE(level->bonusLevelIcons_container_sprite->touchable);
  EXPECT_FLOAT_EQ(level->gameOver_proTips->y, H - 20);
  EXPECT_FALSE(level->bonusLevelTimer_container_sprite->visible);
  EXPECT_FALSE(level->equip_screen->visible);
  EXPECT_EQ(level->equip_screen->activeScreenId(), "equipScreen");
}

TEST(LevelBuild, ANewPlayersFirstRunGivesTheStartingKnightsAndOpensTheTitlesGate) {
  PlayRig rig(SaveGame{});
  ASSERT_TRUE(rig.titleReached);
  EXPECT_FALSE(Screen_TitleScreen::gateHolds());
  ASSERT_TRUE(rig.enterRun());
  EXPECT_TRUE(rig.record().unlocked_bunntails.has("gubby"));
  EXPECT_TRUE(rig.record().unlocked_purrpaws.has("quillon"));
  EXPECT_TRUE(Screen_TitleScreen::gateHolds());
  // A new player's run is the mechanics tutorial: one knight a row, no clock.
  EXPECT_EQ(rig.level()->bunntailsRow()->bunntailsRequested, 1);
  EXPECT_FALSE(rig.level()->gpm->play_timer.running());
}

TEST(LevelBuild, RepairBridgeReachesTheDrawbridgeAsText) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  auto& sections = level->drawBridge->sections_array;
  // Down or under repair (a section counts as collapsed until its repair is over).
  auto down = [&] {
    int n = 0;
    for (auto* s : sections) n += s->hasCollapsed() && !s->isRestoring();
    return n;
  };
  // Two pillars down: a count of 10 arrives as "10" and restores one of them.
  sections[0]->collapse();
  sections[9]->collapse();
  ASSERT_EQ(down(), 2);
  level->dispatchEvent(GameEvents::repairBridge, 10);
  EXPECT_EQ(down(), 1);
  // A text arrives as it came.
  level->dispatchEvent(GameEvents::repairBridge, "fullRestore");
  EXPECT_EQ(down(), 0);
  // A torn-down level relays nothing. (The repairs finish first: a pillar falling beside one
  // still under repair would bring the span between them down with it.)
  rig.frames(60);
  sections[3]->collapse();
  level->disposeShit();
  level->dispatchEvent(GameEvents::repairBridge, "fullRestore");
  EXPECT_EQ(down(), 1);
}

TEST(LevelBuild, ConsoleCommandsReachTheirOperations) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level && level->gpm);
  level->gpm->nextPlinkplink = 1e9;     // no spawn and no tower gold of its own
  level->place_a_plinkplink(667, 300);  // an actor in play, so that gold may be laid
  DrawBridge_Basic& bridge = *level->drawBridge;
  bridge.sections_array[2]->collapse();
  bridge.sections_array[5]->collapse();
  auto alerts = [&] { return level->objects().getObjectsByName("multiplier_copy").size(); };
  const size_t alertsBefore = alerts();
  struct Step {
    const char* line;
    std::function<bool()> done;
  } steps[] = {
      {"pauseGame", [&] { return level->isPaused && level->pause_screen->visible; }},
      {"resumeGame", [&] { return !level->isPaused; }},
      {"equip purrpaws", [&] { return level->isPaused && level->equip_screen->visible; }},
      {"hideEquipScreen", [&] { return !level->isPaused && !level->equip_screen->visible; }},
      {"multiplier towerR_roof", [&] { return alerts() == alertsBefore + 1; }},
      {"multiplier nowhere", [&] { return alerts() == alertsBefore + 1; }},
      {"makeGoldAppear", [&] { return level->goldcoin_pool->inUseCount() == 18; }},
      // The typed text reaches the bridge as it stands: both collapsed sections are repairing.
      {"repairBridge fullRestore",
       [&] {
         return bridge.sections_array[2]->isRestoring() && bridge.sections_array[5]->isRestoring();
       }},
      {"levelUp", [&] { return level->isPaused && level->levelUp_screen->visible; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.line);
    EXPECT_TRUE(rig.engine.console().execute(s.line));
    EXPECT_TRUE(rig.runUntil(s.done, 30));
  }
}
