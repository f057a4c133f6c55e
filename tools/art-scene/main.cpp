// art_scene: the arena backdrop with the title buttons, drawn from the built asset bundle
// through the engine's own renderer, each piece placed as the arena and the title screen place
// it. For looking at the art headless before the title screen itself exists.
//
//   art_scene SCENE [host options]     SCENE: title | countdown | dialogue | storm | arena |
//                                      plinkplinks | jeebjeebs | topboard | gameover | pause |
//                                      tutorial |
//                                      lesson | nowuknow | popups | store | storearsenal |
//                                      storeitems | storeicons | settings | splash | signin |
//                                      effects
//   e.g. art_scene title --screenshot 1:title.png          (always headless)
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/framework/State.h"
#include "engine/host/HeadlessHost.h"
#include "engine/services/NativePictures.h"
#include "engine/services/NativeStage.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace {

constexpr float W = engine::kStageWidth, H = engine::kStageHeight;
constexpr float kFloor = H * 460 / 750, kRowLine = H * 550 / 750, kBand = (kFloor - 100) / 3;

class ArtScene : public engine::State {
 public:
  explicit ArtScene(std::string scene) : scene_(std::move(scene)) {}

  void initialize() override {
    backgroundColor = 0x000000;
    assets_ = std::make_unique<engine::AssetManager>(engine()->renderer(), engine()->fonts());
    assets_->enqueue(PLINK_ASSET_DISK_DIR);
    assets_->loadQueue([](double) {}, [] {});
    if (scene_ == "splash" || scene_ == "signin") {
      nativeScreen();
      return;
    }
    if (scene_.rfind("store", 0) == 0 || scene_ == "settings") {
      backdrop();
      if (scene_ == "settings")
        settings();
      else if (scene_ == "storeicons")
        storeIcons();
      else
        store();
      return;
    }
    arena();
    if (scene_ == "title" || scene_ == "countdown" || scene_ == "dialogue") titleButtons();
    if (scene_ == "dialogue") dialogue();
    if (scene_ == "plinkplinks") plinkplinks();
    if (scene_ == "jeebjeebs") jeebjeebs();
    if (scene_ == "topboard") topBoard();
    if (scene_ == "gameover") gameOver();
    if (scene_ == "pause") pause();
    if (scene_ == "tutorial") tutorial();
    if (scene_ == "lesson" || scene_ == "nowuknow") tutorialOverlay();
    if (scene_ == "popups") popUps();
    if (scene_ == "effects") effects();
  }

 private:
  // The named texture with its top-left corner at (x, y), as one image, or as tiles of at
  // most kTile px when it is large: the software renderer of this SDL (2.26) misdraws or
  // crashes on very large textured triangles (the full-stage backdrop), so big pictures are
  // drawn in pieces here; small ones are one image as in the game. Null when missing.
  engine::DisplayObject* put(const std::string& name, float x, float y, float scale = 1) {
    const engine::TextureRegion* t = assets_->getTexture(name);
    if (!t) return nullptr;
    constexpr float kTile = 256;
    auto holder = std::make_unique<engine::DisplayObjectContainer>();
    holder->name = name;
    holder->setScale(scale);
    holder->x = x;
    holder->y = y;
    holder->touchable = false;
    for (float ty = 0; ty < t->height(); ty += kTile) {
      for (float tx = 0; tx < t->width(); tx += kTile) {
        const float w = std::min(kTile, t->width() - tx), h = std::min(kTile, t->height() - ty);
        const bool whole = t->width() <= kTile * 2 && t->height() <= kTile;
        auto img = std::make_unique<engine::Image>(whole ? *t : t->sub({tx, ty, w, h}));
        img->name = name;
        if (!whole) {
          img->x = tx;
          img->y = ty;
        }
        holder->addChild(std::move(img));
        if (whole) return addChild(std::move(holder));
      }
    }
    return addChild(std::move(holder));
  }
  float texW(const std::string& n) const {
    auto* t = assets_->getTexture(n);
    return t ? t->width() : 0;
  }
  float texH(const std::string& n) const {
    auto* t = assets_->getTexture(n);
    return t ? t->height() : 1;
  }

  void arena() {
    const float bgScale = H / texH("background");
    const float bgX = -(texW("background") * bgScale - W) / 2;
    put("background", bgX, 0, bgScale);
    if (auto* storm = put("storm_atmosphere", bgX, 0, H / texH("storm_atmosphere")))
      storm->alpha = scene_ == "storm" ? 0.75f : 0;
    put("back fence", 0, kFloor - 35 * 460.0f / 750, W / texW("back fence"));
    for (const char* side : {"L", "R"}) {
      const std::string t = std::string("tower") + side;
      const bool left = side[0] == 'L';
      const float bodyW = texW(t + " body");
      const float ws = kBand / texH(t + " window");
      put(t + " body", left ? 0 : W - bodyW, 103);
      put(t + " window", left ? bodyW - 5 - texW(t + " window") * ws : W - bodyW + 5, 100 + kBand,
          ws);
    }
    for (const char* side : {"L", "R"}) {
      const std::string t = std::string("tower") + side;
      const bool left = side[0] == 'L';
      const float bodyW = texW(t + " body");
      const float ws = kBand / texH(t + " window");
      put(t + " roof", left ? 0 : W - texW(t + " roof"), 93);
      put(t + " windowFrame", left ? bodyW - 2 - texW(t + " windowFrame") * ws : W - bodyW + 2,
          100 + kBand - 15 * ws, ws);
    }
    put("pit smoke", 0, kFloor - 35 * 460.0f / 750, W / texW("pit smoke"));
    const float ps = (H - (kRowLine - 50)) / texH("platform");
    put("platform", -(texW("platform") * ps - W) / 2, kRowLine - 50, ps);
  }

  // As the title screen lays them out for a player who has played (ad space 25).
  void titleButtons() {
    const float row = 2 * H / 3 - 25;
    auto centred = [&](const char* n, float cx) { put(n, cx - texW(n) / 2, row); };
    centred("elements_mainMenu_button_play", W / 2);
    centred("elements_mainMenu_button_leaderboard", W / 4 + 20);
    centred("elements_mainMenu_button_store", 3 * W / 4 - 20);
    const float cx = W - 10 - texW("elements_icon_settings") / 2;
    float y = 10;
    const std::string gift = scene_ == "countdown" ? "elements_icon_goldRewards_disabled"
                                                   : "elements_icon_goldRewards_enabled";
    for (const std::string& n :
         {std::string("elements_icon_settings"), std::string("elements_icon_achievements"),
          std::string("elements_icon_playTutorial"), gift}) {
      put(n, cx - texW(n) / 2, y);
      if (n == gift && scene_ == "countdown") {
        auto text = std::make_unique<engine::TextField>(engine()->fonts(), texW(n), texH(n), "60m",
                                                        "neuzeit_black", 25, 0xFFFFFF);
        text->setHAlign(engine::HAlign::Center);
        text->setVAlign(engine::VAlign::Center);
        text->x = cx - texW(n) / 2;
        text->y = y + 2;
        addChild(std::move(text));
      }
      y += texH(n) + 30;
    }
  }

  // The title's tutorial prompt: backdrop, header text, yes and no in a row 50 apart.
  void dialogue() {
    auto bg = std::make_unique<engine::Quad>(W, H, 0x476378);
    bg->alpha = 0.9f;
    addChild(std::move(bg));
    auto text = std::make_unique<engine::TextField>(
        engine()->fonts(), 600, 100, "Start game with tutorial?", "chaloops_bold", 40, 0xFFFFFF);
    text->setHAlign(engine::HAlign::Center);
    text->setVAlign(engine::VAlign::Center);
    text->x = W / 2 - 300;
    text->y = H / 2 - 150;
    addChild(std::move(text));
    const char* yes = "elements_store_btn_yeppers";
    const char* no = "elements_store_btn_nope";
    const float total = texW(yes) + 50 + texW(no);
    const float cy = H / 2 + 50;
    put(yes, W / 2 - total / 2, cy - texH(yes) / 2);
    put(no, W / 2 - total / 2 + texW(yes) + 50, cy - texH(no) / 2);
  }

  // The six plinkplinks over the arena, dressed as the game dresses them (the colour's part
  // textures, its crown and outline; green wears none), facing the far tower (mirrored on the
  // right tower): two standing on the tower spots, the others in flight, each in one pose of
  // its animations, frozen at a frame.
  // The bundle's skeleton data and its three atlases, as the play state registers them.
  void makeFactory() {
    factory_ = std::make_unique<engine::SkeletonFactory>();
    if (const nlohmann::json* json = assets_->getObject("elements_db_ske"))
      factory_->addSkeletonData(engine::SkeletonData::parse(*json, "elements_db_ske"), "elements");
    for (const char* atlas : {"elements_screens-0", "elements_gameplay-0", "elements_tutorial-0"})
      if (auto a = assets_->getTextureAtlas(atlas)) factory_->addTextureAtlas(a, "elements");
  }

  void plinkplinks() {
    makeFactory();
    struct Pose {
      const char* colour;
      const char* crown;
      float x, y;  // the creature's centre
      bool left;
      const char* animation;
      double frame;
      float degrees;
    };
    const Pose poses[] = {
        {"red", "crown1", 85, 85, false, "c_bounce_land", 2, 0},
        {"black", "crown3", W - 85, 325, true, "c_jump_charge", 12, 0},
        {"blue", "crown2", 380, 180, false, "c_fly_ascend", 2, -40},
        {"yellow", "crown2", 560, 120, false, "c_glide", 6, 0},
        {"pink", "crown3", 760, 200, true, "c_fly_descend", 4, 10},
        {"green", "", 960, 300, true, "c_fly_scared", 1, -45},
        {"red", "crown1", 660, 385, false, "c_stand", 0, 0},
    };
    for (const Pose& p : poses) {
      auto db = factory_->buildArmatureDisplay("plinkplink");
      if (!db) return;
      engine::Armature& arm = db->armature();
      for (const char* slot :
           {"body", "wing_up", "wing_down", "eye_open", "eye_closed", "beak_open", "beak_closed"})
        arm.replaceSlotDisplay(slot, std::string("elements_plink_basic_") + p.colour + "_" + slot);
      if (*p.crown) {
        arm.replaceSlotDisplay("crown", std::string("elements_common_plink_") + p.crown);
        arm.replaceSlotDisplay("crown_outline",
                               std::string("elements_common_plink_") + p.crown + "_outline");
      } else {
        arm.clearSlotDisplay("crown");
        arm.clearSlotDisplay("crown_outline");
      }
      arm.gotoAndStopByFrame(p.animation, p.frame);
      db->scaleX = p.left ? -1.f : 1.f;
      db->y = 15;  // the armature's origin is the creature's feet
      auto holder = std::make_unique<engine::DisplayObjectContainer>();
      holder->x = p.x;
      holder->y = p.y;
      holder->rotation = p.degrees * 3.14159265f / 180;
      holder->addChild(std::move(db));
      addChild(std::move(holder));
    }
  }

  // Jeebjeebs over the arena in the poses of a run: hopping in on the left roof, charging in the
  // right window, climbing and coming down, stamping on the bridge, and two met by rising
  // bunntails: one knocked on by a sword (mid-spin), one struck down (its hurt shudder).
  void jeebjeebs() {
    makeFactory();
    struct Pose {
      float x, y;  // the enemy's centre
      bool left;
      const char* animation;
      double frame;
    };
    const Pose poses[] = {
        {85, 85, false, "j_bounce_ascend", 3},
        {W - 85, 325, true, "j_jump_charge", 12},
        {330, 170, false, "j_jump_ascend", 2},
        {1010, 150, true, "j_jump_descend", 4},
        {1080, 385, true, "j_trample_leftFoot", 3},
        {520, 250, false, "j_jump_sword", 4},
        {790, 230, true, "j_hurt", 3},
    };
    for (const Pose& p : poses) {
      auto db = factory_->buildArmatureDisplay("jeebjeeb");
      if (!db) return;
      db->armature().gotoAndStopByFrame(p.animation, p.frame);
      db->scaleX = p.left ? -1.f : 1.f;
      db->x = p.x;
      db->y = p.y + 15;  // the armature's origin is the enemy's feet
      addChild(std::move(db));
    }
    // The two knights that met them from below, at the top of their jumps.
    pose("bunntail", 520, 345, "b_jump_sword_hit_normal", 2);
    pose("bunntail", 790, 325, "b_jump_sword_hit_normal", 4);
  }

  // The top board over the arena, laid out as the run lays it (the multiplier icons' column, the
  // gold, the level and the XP bar side by side, centred along the top, 55 px high), for a
  // player at level 12 with 1250 gold, half-way to the next level, on a x2 streak.
  void topBoard() {
    constexpr float kBoard = 55, kGauge = 200;
    const float iconsW = 30 + texW("elements_multiplier_icon_x2");
    const float coinW = texW("elements_gamePlay_icon_goldCoin");
    const float xpW = texW("elements_gamePlay_icon_xp");
    float at = (W - (iconsW + 25 + coinW + 200 + 200 + xpW + kGauge)) / 2;
    put("elements_multiplier_icon_x2", at, 0);
    at += iconsW + 25;
    put("elements_gamePlay_icon_goldCoin", at,
        kBoard / 2 - texH("elements_gamePlay_icon_goldCoin") / 2);
    auto text = [&](const char* s, float x, float size) {
      auto t = std::make_unique<engine::TextField>(engine()->fonts(), 200, kBoard, s,
                                                   "chaloops_bold", size, 0xFFFFFF);
      t->setHAlign(engine::HAlign::Left);
      t->x = x;
      addChild(std::move(t));
    };
    text("1250", at + coinW, 30);
    at += coinW + 200;
    text("LVL 12", at, 20);
    at += 200;
    put("elements_gamePlay_icon_xp", at, kBoard / 2 - texH("elements_gamePlay_icon_xp") / 2);
    for (auto [length, rgb] : {std::pair{kGauge, 0x838383u}, std::pair{kGauge / 2, 0xFFFFFFu}}) {
      auto bar = std::make_unique<engine::Quad>(length, 10.f, rgb);
      bar->x = at + xpW;
      bar->y = kBoard / 2 - 5;
      addChild(std::move(bar));
    }
  }

  // The game-over screen as the play level opens it: the #1E405A layer at 0.9 over the arena,
  // raised 40 px; the banner and its shields at (W/2, H/2 - 100) at the end of their entrance,
  // and a game-over line at (W/2, H/2 + 250) for 12 creatures saved at level 20, a new best.
  void gameOver() {
    makeFactory();
    auto layer = std::make_unique<engine::Quad>(W, H, 0x1E405A);
    layer->alpha = 0.9f;
    addChild(std::move(layer));
    auto screen = std::make_unique<engine::DisplayObjectContainer>();
    screen->y = -40;
    if (auto db = factory_->buildArmatureDisplay("gameOver")) {
      for (const char* slot : {"button_exit", "button_tryAgain", "button_store"})
        if (engine::Armature* shield = db->armature().childArmature(slot))
          shield->gotoAndStopByFrame("appear", 0);
      db->armature().gotoAndStopByFrame("appear", 1e9);  // clamped to its last frame
      db->x = W / 2;
      db->y = H / 2 - 100;
      screen->addChild(std::move(db));
    }
    auto line = std::make_unique<engine::DisplayObjectContainer>();
    auto text = [&](const char* s, float x, float w, float h, float size, uint32_t rgb,
                    engine::HAlign align) {
      auto t = std::make_unique<engine::TextField>(engine()->fonts(), w, h, s, "chaloops_bold",
                                                   size, rgb);
      t->setHAlign(align);
      t->setVAlign(engine::VAlign::Center);
      t->x = x;
      t->y = -h / 2;
      line->addChild(std::move(t));
    };
    const char* gold = "elements_gameOver_bonusGold";
    text("12", 0, 100, 88, 52, 0xFFFFFF, engine::HAlign::Right);
    if (const engine::TextureRegion* t = assets_->getTexture(gold)) {
      auto img = std::make_unique<engine::Image>(*t);
      img->x = 110;
      img->y = -10 - t->height() / 2;
      line->addChild(std::move(img));
    }
    const float scoreX = 100 + texW(gold) + 20;
    text("240", scoreX, 180, 88, 52, 0xFFFFFF, engine::HAlign::Left);
    const float built = scoreX + 180;
    text("NEW HIGHSCORE!!", scoreX + 180, 450, 70, 30, 0xFFCF00, engine::HAlign::Left);
    line->x = W / 2 - built / 2;
    line->y = H / 2 + 250;
    screen->addChild(std::move(line));
    addChild(std::move(screen));
  }

  // A full-stage layer of `rgb` at `alpha`, as the pause and tutorial screens lay theirs.
  void layer(uint32_t rgb, float alpha) {
    auto q = std::make_unique<engine::Quad>(W, H, rgb);
    q->alpha = alpha;
    addChild(std::move(q));
  }

  // The armature `name` at (x, y), shown at `frame` of `animation` (a large frame clamps to the
  // last); each child in `children` stopped at `childFrame` of `childAnimation`.
  engine::Armature* pose(const char* name, float x, float y, const char* animation, double frame,
                         std::initializer_list<const char*> children = {},
                         const char* childAnimation = "", double childFrame = 0) {
    auto db = factory_->buildArmatureDisplay(name);
    if (!db) return nullptr;
    for (const char* slot : children)
      if (engine::Armature* child = db->armature().childArmature(slot))
        child->gotoAndStopByFrame(childAnimation, childFrame);
    db->armature().gotoAndStopByFrame(animation, frame);
    db->x = x;
    db->y = y;
    engine::Armature* arm = &db->armature();
    addChild(std::move(db));
    return arm;
  }

  // The pause screen as the play level opens it: the #1E405A layer at 0.9 over the arena, the
  // shield at (W/2, H/2 - 40) at the end of its entrance with its quarters sprung up, and a
  // pro-tip line at (W/2, H - 20).
  void pause() {
    makeFactory();
    layer(0x1E405A, 0.9f);
    pose("paused_shield", W / 2, H / 2 - 40, "appear", 1e9, {"quad1", "quad2", "quad3", "quad4"},
         "up", 1e9);
    auto text = [&](const char* s, const char* font, float size, float x, float w, float h,
                    engine::HAlign align) {
      auto t =
          std::make_unique<engine::TextField>(engine()->fonts(), w, h, s, font, size, 0xFFFFFF);
      t->setHAlign(align);
      t->setVAlign(engine::VAlign::Center);
      t->x = x;
      t->y = H - 20 - h;
      addChild(std::move(t));
    };
    text("PRO TIP: ", "chaloops_bold", 60, 350 - 250, 250, 105, engine::HAlign::Right);
    text("Tower gold coins don't appear during storms.", "chaloops_regular", 25, 370, W - 470, 100,
         engine::HAlign::Left);
  }

  // The tutorial over the arena, pieces of its steps side by side as the play level places
  // them: the cat row's strip pulsing with its two arrows (the mechanics part), the rabbit row's
  // strip with the two launch captions (the bunntail step), the mechanics' third caption with
  // its two buttons, the exit and skip buttons in the bottom corners, the bridge sign, the two
  // arrows at the right tower and the step's hint "use_bunntails" at (W/2, 100).
  void tutorial() {
    makeFactory();
    const float stripW = W - 200, stripH = 75;
    auto strip = [&](float top, bool arrows) {
      auto q = std::make_unique<engine::Quad>(stripW, stripH, 0x000000);
      q->alpha = 0.4f;
      q->x = 100;
      q->y = top;
      addChild(std::move(q));
      if (!arrows) return;
      const char* a = "elements_tutSession_arrow";
      const float ay = top + stripH / 2 - texH(a) / 2;
      put(a, 100 + stripW - texW(a) - 10, ay);
      if (auto* left = put(a, 100 + texW(a) + 10, ay)) left->scaleX = -1;
    };
    strip(kRowLine - 5 - stripH, false);
    strip(kRowLine, true);
    const char* c1 = "elements_tutSession_copy_launchBunntails1";
    const char* c2 = "elements_tutSession_copy_launchBunntails2";
    const float mid = kRowLine - 5 - stripH / 2;
    put(c1, 200, mid - texH(c1) / 2);
    put(c2, 100 + stripW - 100 - texW(c2), mid - texH(c2) / 2);
    const char* copy = "elements_tutSession_copy3";
    const float copyBottom = H / 2 - 150 + texH(copy) / 2;
    put(copy, W / 2 - texW(copy) / 2, H / 2 - 150 - texH(copy) / 2);
    put("elements_tutSession_btn_gotIt", W / 2 + 10, copyBottom + 25);
    put("elements_tutSession_btn_whut", W / 2 - 10 - texW("elements_tutSession_btn_whut"),
        copyBottom + 25);
    put("elements_tutSession_btn_exit", 25, H - 25 - texH("elements_tutSession_btn_exit"));
    put("elements_tutSession_btn_skip", W - 25 - texW("elements_tutSession_btn_skip"),
        H - 25 - texH("elements_tutSession_btn_skip"));
    const char* sign = "elements_tutSession_tutBridgeSign";
    put(sign, W / 2 - texW(sign) / 2, kFloor - 40 - texH(sign) / 2);
    const char* roof = "elements_tutSession_arrowR_roof";
    const char* window = "elements_tutSession_arrowR_window";
    put(roof, W - 100 - texW(roof), 50 - texH(roof) / 2);
    put(window, W - 100 - texW(window), 100 + 1.5f * kBand - texH(window) / 2);
    pose("tutorial", W / 2, 100, "use_bunntails", 24);
  }

  // The tutorial overlay: "lesson" is its first lesson half-way through the pull (frame 36 of
  // "start") on #1E405A at 0.9 with the got-it button at the bottom; "nowuknow" the bunntail
  // screen on #FD2951: the caption at 0.15 H, the bunntail picture and its copy at 0.6 H, the
  // got-it button raised to H - 75.
  void tutorialOverlay() {
    makeFactory();
    const char* gotIt = "elements_tutSession_btn_gotIt";
    if (scene_ == "lesson") {
      layer(0x1E405A, 0.9f);
      pose("tutorial", W / 2, 50, "start", 36, {"bunntail"}, "b_idle_stand", 0);
      put(gotIt, W / 2 - texW(gotIt) / 2, H - 25 - texH(gotIt));
      return;
    }
    layer(0xFD2951, 0.9f);
    const char* now = "elements_tutorialAnimation_copy_nowUKnow";
    const char* copy = "elements_tutSession_copy_bunntailsRight";
    const char* picture = "elements_tutSession_bunntail";
    put(now, W / 2 - texW(now) / 2, 0.15f * H);
    put(copy, W / 2 - texW(copy) / 2, 0.6f * H);
    put(picture, W / 2 - texW(picture) / 2, 0.6f * H - 25 - texH(picture));
    put(gotIt, W / 2 - texW(gotIt) / 2, H - 75 - texH(gotIt));
  }

  // The gold streak's alerts at the end of their slide: "GOLD x2" left of the right tower
  // (right-aligned on x = W - 175), "S CLASS" right of the left tower (left-aligned on x = 175),
  // both at y 125 with the text 30 px above the picture's top; the other three shouts below.
  void popUps() {
    auto alert = [&](const char* picture, const char* text, float x, float y, bool left) {
      const float w = texW(picture);
      put(picture, left ? x - w : x, y);
      auto t = std::make_unique<engine::TextField>(engine()->fonts(), 150, 50, text,
                                                   "neuzeit_black_alert", 32, 0xFFFFFF);
      t->setHAlign(left ? engine::HAlign::Right : engine::HAlign::Left);
      t->x = left ? x - 150 : x;
      t->y = y - 30;
      addChild(std::move(t));
    };
    alert("elements_multiplier_copy_kaching", "GOLD x2", W - 175, 125, true);
    alert("elements_multiplier_copy_uBallin", "S CLASS", 175, 125, false);
    float y = 250;
    for (const char* n : {"elements_multiplier_copy_gohohold", "elements_multiplier_copy_moGold",
                          "elements_multiplier_copy_goldBonus"}) {
      put(n, W / 2 - texW(n) / 2, y);
      y += texH(n) + 10;
    }
  }

  // The one-shot effects over the arena, each caught in the middle of its play: a strike from
  // the top, wings, a blast to each side, a teleport poof, a puff, a clash, two stubs on the
  // bridge and a wall, and trail dots of both kinds along two arcs.
  void effects() {
    makeFactory();
    pose("lightning", 300, 0, "strike", 3);
    pose("fx_wings", 560, 150, "fly", 6);
    pose("flightBlast", 760, 250, "blast", 4);
    // A pose is the scene's last child: the blast of a leftward flight is mirrored, the poof
    // drawn at half size, as the game draws them.
    if (pose("flightBlast", 1000, 150, "blast", 4)) children().back()->scaleX = -1;
    if (pose("teleport", W - 85, 350, "disappear", 8)) children().back()->setScale(0.5f);
    auto centred = [&](const char* n, float x, float y, float scale = 1) {
      put(n, x - texW(n) * scale / 2, y - texH(n) * scale / 2, scale);
    };
    centred("elements_cloud_puff", 440, 330, 0.8f);
    centred("elements_slash_swordClash", 900, 320);
    centred("elements_hit_wallBump", 640, 400);
    centred("elements_hit_wallBump", 100, 240, 0.7f);
    for (int i = 0; i < 6; ++i) {
      const float t = float(i) / 5, s = 1 - 0.15f * float(5 - i);
      centred("elements_plink_trail_bunntail", 150 + 60 * float(i), 300 - 120 * t * (2 - t), s);
      centred("elements_plink_trail_purrpaw", W - 150 - 60 * float(i), 120 + 100 * t * t, s);
    }
  }

  // The store and settings states' backdrop: "background" at the top-left corner, scaled to
  // cover the stage.
  void backdrop() {
    const float s = std::max(H / texH("background"), W / texW("background"));
    put("background", 0, 0, s);
  }

  // A text field of `font` at (x, y), `w` x `h`, left-aligned unless said, centred vertically.
  engine::TextField* text(engine::DisplayObjectContainer& to, const std::string& s,
                          const char* font, float size, float x, float y, float w, float h,
                          uint32_t rgb = 0xFFFFFF, engine::HAlign align = engine::HAlign::Left) {
    auto t = std::make_unique<engine::TextField>(engine()->fonts(), w, h, s, font, size, rgb);
    t->setHAlign(align);
    t->setVAlign(engine::VAlign::Center);
    t->x = x;
    t->y = y;
    auto* raw = t.get();
    to.addChild(std::move(t));
    return raw;
  }
  engine::DisplayObject* putIn(engine::DisplayObjectContainer& to, const std::string& name, float x,
                               float y) {
    const engine::TextureRegion* t = assets_->getTexture(name);
    if (!t) return nullptr;
    auto img = std::make_unique<engine::Image>(*t);
    img->name = name;
    img->x = x;
    img->y = y;
    return to.addChild(std::move(img));
  }

  // One store card as the tab pages lay it (300 x 300): the tap area's square behind the card
  // picture, the highlight, then top to bottom the wielder band (arsenal), the title, the
  // icon, the description (arsenal, items), the price row and the status line.
  struct Card {
    std::string title, icon, description, wielder;
    int cost;
    std::string status;
    enum Look { kAvailable, kUnaffordable, kOwned } look;
  };
  void card(const Card& c, float x, float y) {
    auto holder = std::make_unique<engine::DisplayObjectContainer>();
    holder->x = x;
    holder->y = y;
    auto& box = *holder;
    auto square = std::make_unique<engine::Quad>(
        300.f, 300.f, c.description.empty() || !c.wielder.empty() ? 0x333333u : 0x6B3F22u);
    square->alpha = c.look == Card::kOwned ? 1.f : 0.f;
    box.addChild(std::move(square));
    putIn(box, "elements_equip_panel_item", 150 - texW("elements_equip_panel_item") / 2,
          150 - texH("elements_equip_panel_item") / 2);
    if (c.look != Card::kAvailable)
      putIn(box, "elements_equip_downHighlighter", 150 - texW("elements_equip_downHighlighter") / 2,
            30);
    float at = 10;
    if (!c.wielder.empty()) {
      auto band = std::make_unique<engine::Quad>(150.f, 20.f,
                                                 c.wielder == "bunntail" ? 0xFD2951u : 0xA849E5u);
      band->x = 75;
      band->y = at;
      box.addChild(std::move(band));
      text(box, "wielder: " + c.wielder, "neuzeit_black", 15, 75, at, 150, 20, 0xFFFFFF,
           engine::HAlign::Center);
      at += 22;
    }
    text(box, c.title, "chaloops_bold", 30, 0, at, 300, 36, 0xFFFFFF, engine::HAlign::Center);
    at += 36;
    putIn(box, c.icon, 150 - texW(c.icon) / 2, at);
    at += texH(c.icon) + 2;
    if (!c.description.empty()) {
      auto* d = text(box, c.description, "chaloops_regular", 20, 0, at, 300, 40, 0xFFFFFF,
                     engine::HAlign::Center);
      d->setLeading(-10);
      at += 40;
    }
    const std::string cost = std::to_string(c.cost);
    const float rowW = texW("elements_icon_price") + 20 * float(cost.size());
    const float rowH = texH("elements_icon_price");
    putIn(box, "elements_icon_price", 150 - rowW / 2, at);
    text(box, cost, "chaloops_bold", 30, 150 - rowW / 2 + texW("elements_icon_price"), at,
         20 * float(cost.size()) + 20, rowH);
    text(box, c.status, "neuzeit_black", 30, 0, 300 - 42, 300, 36,
         c.status == "already unlocked" ? 0x00FF00u : 0xFFFFFFu, engine::HAlign::Center);
    if (c.look == Card::kUnaffordable) holder->alpha = 0.4f;
    addChild(std::move(holder));
  }

  // The store root as the store state shows it, for a balance of 1250 gold: the #1E405A layer
  // at 0.9, the tab bar (190 x 90 tabs, 100 apart, centred, 50 px down), one page of cards
  // under it (20 px in, 25 apart, centred in the page's 460 px), the scroll hints at the edges
  // 360 px down, and the bottom bar: store sign, gold, equip and exit. "storearsenal" shows
  // the arsenal page with the confirmation row open for a 5000 gold shield, "storeitems" the
  // power-ups page with its notice line.
  void store() {
    layer(0x1E405A, 0.9f);
    const std::string tab = scene_ == "store" ? "skins" : scene_.substr(5);
    float tx = 20 + (W - 40 - (3 * 190 + 2 * 100)) / 2;
    for (const char* t : {"skins", "arsenal", "items"}) {
      put(std::string("elements_store_icon_") + t + (tab == t ? "_selected" : "_unselected"), tx,
          50);
      tx += 190 + 100;
    }
    std::vector<Card> cards;
    if (tab == "skins") {
      cards = {{"agalef skin", "elements_icon_bunntail_agalef", "", "", 5000, "buy",
                Card::kUnaffordable},
               {"almonds skin", "elements_icon_bunntail_almonds", "", "", 100, "already unlocked",
                Card::kOwned},
               {"beans skin", "elements_icon_bunntail_beans", "", "", 100, "lvl 1 unlockable",
                Card::kAvailable},
               {"bella skin", "elements_icon_bunntail_bella", "", "", 100, "lvl 1 unlockable",
                Card::kAvailable}};
    } else if (tab == "arsenal") {
      cards = {
          {"Fauxfurr Sword", "elements_icon_weapon_sword_fauxfurr",
           "Wielder has 40% chance to make\na random item appear.", "bunntail", 1500, "x0",
           Card::kAvailable},
          {"Meepsyrr Sword", "elements_icon_weapon_sword_meepsyrr",
           "Wielder cancels a storm cloud\non plinkplink hit.", "bunntail", 1000, "x1",
           Card::kAvailable},
          {"Munny Sword", "elements_icon_weapon_sword_munny",
           "Wielder gives 2 gold on jeebjeeb hit.", "bunntail", 2000, "x0", Card::kUnaffordable},
          {"Wyballin Shield", "elements_icon_weapon_shield_wyballin",
           "Wielder gives 1 gold for every plinkplink hit.", "bunntail", 5000, "x0",
           Card::kUnaffordable}};
    } else {
      cards = {{"+20% Drawbridge", "elements_item_drawbridge20", "Restores 20% of the drawbridge.",
                "", 100, "already unlocked", Card::kOwned},
               {"10sec Plink Gold", "elements_item_goldenFeather10",
                "Gives 1 gold for every hit plinkplink within 10 seconds.", "", 2000, "unlockable",
                Card::kUnaffordable},
               {"Full Bridge", "elements_item_drawbridge100", "Restores 100% of the drawbridge.",
                "", 5000, "unlockable", Card::kUnaffordable},
               {"Plink Catch x2", "elements_item_savePlink2", "Saves the next 2 fallen plinkplinks",
                "", 2000, "unlockable", Card::kUnaffordable}};
      cards[1].look = Card::kAvailable;
    }
    float cx = 20 + 20;
    for (const Card& c : cards) {
      if (cx < W - 20) card(c, cx, 140 + (460 - 300) / 2.f);
      cx += 300 + 25;
    }
    const char* arrow = "elements_tutSession_arrow";
    put(arrow, 0, 360);
    if (auto* right = put(arrow, W, 360)) right->scaleX = -1;
    auto& self = *this;
    if (tab == "items")
      text(self, "* Unlocked powerups get acquired RANDOMLY from item chests during gameplay",
           "chaloops_bold", 30, 0, 550 - 40, W, 40, 0xFFFFFF, engine::HAlign::Center);
    if (tab == "arsenal") {  // the confirmation row for 5000 gold, centred at 0.9 H
      const char* price = "elements_icon_price";
      const char* yes = "elements_store_btn_yeppers";
      const char* no = "elements_store_btn_nope";
      const float costW = 30 * 4, askW = 250;
      const float rowW = texW(price) + costW + askW + 25 + texW(yes) + 25 + texW(no);
      float x = W / 2 - rowW / 2;
      const float mid = 0.9f * H;
      put(price, x, mid - texH(price) / 2);
      x += texW(price);
      text(self, "5000", "chaloops_bold", 50, x, mid - 30, costW + 100, 60);  // wide: one line
      x += costW;
      text(self, ", you sure?", "chaloops_bold", 50, x, mid - 30, askW + 100, 60);
      x += askW + 25;
      put(yes, x, mid - texH(yes) / 2);
      x += texW(yes) + 25;
      put(no, x, mid - texH(no) / 2);
      return;
    }
    const char* sign = "elements_store_sign";
    put(sign, 15, H - 10 - texH(sign));
    const char* gold = "elements_store_icon_goldEarned";
    const float goldX = 15 + texW(sign) + 40, barMid = H - 10 - texH(sign) / 2;
    put(gold, goldX, barMid - texH(gold) / 2);
    text(self, "1250", "chaloops_bold", 60, goldX + texW(gold) + 10, barMid - 40, 4 * 40 + 20, 80);
    const char* exit = "elements_gameOver_button_exit";
    const char* equip = "elements_store_button_equip";
    put(exit, W - 15 - texW(exit), barMid - texH(exit) / 2);
    put(equip, W - 15 - texW(exit) - 20 - texW(equip), barMid - texH(equip) / 2);
  }

  // Every picture the store's cards show, in rows on the #1E405A layer: the 28 skin icons
  // (bunntails, then purrpaws), the weapon icons (swords, then shields), the power-up icons and
  // pictures, and the held swords and shields, all at 0.75.
  void storeIcons() {
    layer(0x1E405A, 0.9f);
    const char* bunntails[] = {"gubby",  "beans",  "almonds", "bella",    "poofs",
                               "zohbel", "teluse", "ruca",    "morganne", "eterna",
                               "dafuzz", "busboc", "brunny",  "agalef"};
    const char* purrpaws[] = {"quillon", "cashew", "rose",   "carmela", "neo",
                              "sophia",  "pewpew", "peacan", "paula",   "meowser",
                              "jack",    "ieres",  "feora",  "agatha"};
    const char* swords[] = {"bunnstard", "excalipurr", "fauxfurr", "whisktaker", "munny",
                            "cattching", "meepsyrr",   "meowsarr", "masabunneh", "catana"};
    const char* shields[] = {"wyballin",   "wyrollin", "bunnckler", "purrmav",    "hoppelganger",
                             "purrplexer", "hopper",   "pouncer",   "abunndance", "catalist"};
    const char* items[] = {"drawbridge20",    "drawbridge100", "returnBunntails", "returnPurrpaws",
                           "goldenFeather10", "savePlink2",    "callJeebjeebs",   "callStorm"};
    constexpr float s = 0.75f;  // all of them on one stage
    float x = 10, y = 10, rowH = 0;
    auto next = [&](const std::string& n) {
      if (x + texW(n) * s > W - 10) {
        x = 10;
        y += rowH + 6;
        rowH = 0;
      }
      put(n, x, y, s);
      x += texW(n) * s + 4;
      rowH = std::max(rowH, texH(n) * s);
    };
    auto newRow = [&] {
      x = W;  // the next picture starts a row
    };
    for (const char* s : bunntails) next(std::string("elements_icon_bunntail_") + s);
    newRow();
    for (const char* s : purrpaws) next(std::string("elements_icon_purrpaw_") + s);
    newRow();
    next("elements_icon_weapon_basicSword");
    for (const char* s : swords) next(std::string("elements_icon_weapon_sword_") + s);
    newRow();
    next("elements_icon_weapon_shield_bunntail");
    next("elements_icon_weapon_shield_purrpaw");
    for (const char* s : shields) next(std::string("elements_icon_weapon_shield_") + s);
    newRow();
    for (const char* s : items) next(std::string("elements_icon_item_") + s);
    for (const char* s : items) next(std::string("elements_item_") + s);
    newRow();
    for (const char* s : swords) next(std::string("elements_sword_") + s);
    for (const char* s : shields) next(std::string("elements_shield_") + s);
  }

  // The settings screen: four columns W/4 wide on their backings at 0.8, each a header (the
  // credits header picture 192 px high, the others 100) with its title, then its items from
  // 30 px below it, 50 apart, centred: the credits text; the music toggle (playing) and its
  // slider at 0.5; the effects toggle (muted) and its slider at 1 of 1.5; the reset button;
  // the exit button's bottom centre at (7 W / 8, H - 40).
  void settings() {
    struct Column {
      const char* title;
      uint32_t backing;
      float header;
    };
    const Column columns[] = {{"Shout-outs!", 0x0C5175, 192},
                              {"BG Music", 0x6E7517, 100},
                              {"Sound FX", 0xCC6E29, 100},
                              {"Reset LVL", 0xC75560, 100}};
    const float cw = W / 4;
    auto& self = *this;
    for (int i = 0; i < 4; ++i) {
      const float x = i * cw;
      auto back = std::make_unique<engine::Quad>(cw, H, columns[i].backing);
      back->x = x;
      back->alpha = 0.8f;
      addChild(std::move(back));
      if (i == 0) {
        const char* header = "elements_settings_creditsHeader";
        put(header, x + cw / 2 - texW(header) / 2, columns[i].header / 2 - texH(header) / 2);
      }
      text(self, columns[i].title, "chaloops_bold", 40, x, 0, cw, columns[i].header, 0xFFFFFF,
           engine::HAlign::Center);
      float y = columns[i].header + 30;
      auto centred = [&](const std::string& n) {
        put(n, x + cw / 2 - texW(n) / 2, y);
        y += texH(n) + 50;
      };
      if (i == 0) {
        auto credits = std::make_unique<engine::TextField>(
            engine()->fonts(), cw - 40, H - y,
            "Game design\nArt\nCode\nMusic and sound\n\nFonts: Quicksand, Lato\n\nThank you "
            "for playing!",
            "chaloops_medium", 30, 0xFFFFFF);
        credits->setHAlign(engine::HAlign::Center);
        credits->setVAlign(engine::VAlign::Top);
        credits->x = x + 20;
        credits->y = y;
        addChild(std::move(credits));
      } else if (i == 3) {
        centred("elements_settings_btn_resetLVL");
      } else {
        const bool music = i == 1;
        centred(music ? "elements_settings_btn_bgMusicON" : "elements_settings_btn_soundFXOFF");
        const float track = 0.55f * H, value = music ? 0.5f : 1.f / 1.5f;
        for (auto [length, alpha] : {std::pair{track, 0.35f}, std::pair{track * value, 1.f}}) {
          auto q = std::make_unique<engine::Quad>(60.f, length, 0x000000u);
          q->x = x + cw / 2 - 30;
          q->y = y + track - length;
          q->alpha = alpha;
          addChild(std::move(q));
        }
        const std::string thumb =
            std::string("elements_settings_sliderThumb_") + (music ? "bgMusic" : "soundFX");
        put(thumb, x + cw / 2 - texW(thumb) / 2, y + track * (1 - value) - texH(thumb) / 2);
      }
    }
    const char* exit = "elements_gameOver_button_exit";
    put(exit, 7 * W / 8 - texW(exit) / 2, H - 40 - texH(exit));
  }

  // The splash or the sign-in screen on the native layer, as the desktop (not iOS) shows them:
  // every picture at twice its size; the splash's logo centred and its copy line 20 px above
  // the bottom, the sign-in text 100 px above the centre and its button 100 px below.
  void nativeScreen() {
    pictures_ = std::make_unique<engine::BuiltinNativePictures>(engine()->renderer());
    engine::NativeStage& stage = engine::NativeStage::attach(*engine());
    const float sw = float(stage.stageWidth()), sh = float(stage.stageHeight());
    auto place = [&](const char* name, float centreDy, float bottomGap = -1) {
      auto img = std::make_unique<engine::Image>(pictures_->picture(name, true));
      img->name = name;
      img->setScale(2);
      const float w = img->texture().width() * 2, h = img->texture().height() * 2;
      img->x = sw / 2 - w / 2;
      img->y = bottomGap >= 0 ? sh - h - bottomGap : sh / 2 - h / 2 + centreDy;
      stage.addChild(std::move(img));
    };
    if (scene_ == "splash") {
      place("splash_logo", 0);
      place("splash_copy", 0, 20);
    } else {
      place("signIn_text", -100);
      place("signIn_button", 100);
    }
  }

  std::string scene_;
  std::unique_ptr<engine::AssetManager> assets_;
  std::unique_ptr<engine::BuiltinNativePictures> pictures_;
  std::unique_ptr<engine::SkeletonFactory> factory_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::cerr
        << "usage: art_scene title|countdown|dialogue|storm|arena|plinkplinks|jeebjeebs|topboard|"
           "gameover|"
           "pause|tutorial|lesson|nowuknow|popups|store|storearsenal|storeitems|storeicons|"
           "settings|"
           "splash|signin "
           "[host options]\n"
        << engine::HostOptions::usage() << "\n";
    return 2;
  }
  const std::string scene = argv[1];
  std::string error;
  auto options = engine::HostOptions::parse(argc - 1, argv + 1, error);
  if (!options) {
    std::cerr << "art_scene: " << error << "\n";
    return 2;
  }
  options->headless = true;  // a tool for screenshots: always the headless host
  engine::HeadlessHost host(*options);
  if (!host.ok()) return 2;
  host.engine().makeCurrent(std::make_unique<ArtScene>(scene));
  return host.run();
}
