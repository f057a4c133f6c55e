/*
 * Lays out multiplier, gold, level and XP sections in one row and redraws their figures from the
 * save record. An XP event reaches updateXPBar(), which adds to the record, may send a level-up
 * through the same dispatcher, and then redraws from what the record holds afterwards. The
 * multiplier icons are separate from the record: updateMultiplierIcons() sets tier, flag and
 * tweens from the suffix it is given. Without a record the figures keep their starting texts, and
 * without an engine the icons change at once.
 */
#include "game/sprites/HUD_TopBoard.h"

#include <algorithm>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/render/StageSize.h"
#include "engine/tween/Tween.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"

namespace {

constexpr float kBoardHeight = 55;
constexpr float kMiddle = kBoardHeight / 2;  // the icons and the bar are centred on this line
constexpr float kBarHeight = 10;
constexpr float kFillPad = 0.1f;  // keeps the fill from ever being zero long
constexpr const char* kSuffixes[4] = {"x2", "x3", "x4", "S"};
constexpr float kIconStep = 10;   // each icon of the stack sits this much right of the last
constexpr float kIconSlide = 20;  // how far an icon slides in or out

// The goal of the level after `level`, if there is one (none at level 50).
std::optional<int> goalAfter(int level) {
  // Goals are named after the level they lead to: at level 1 the name looked up is
  // "XPGOAL_LEVEL2".
  return Specs::xpGoalByName("XPGOAL_LEVEL" + std::to_string(level + 1));
}

// A picture of the bundle; missing art is an empty picture and one log line, so the board's
// figures still show.
std::unique_ptr<engine::Image> picture(const std::string& name) {
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture(name) : nullptr;
  if (!t) engine::log("top board: no texture \"", name, "\"; its picture stays empty");
  auto img = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  img->name = name;
  img->touchable = false;
  return img;
}

std::unique_ptr<engine::Quad> bar(float length, uint32_t rgb, const char* name) {
  auto q = std::make_unique<engine::Quad>(length, kBarHeight, rgb);
  q->name = name;
  q->touchable = false;
  return q;
}

// Fetched at each use and not kept in a member, because the record can disappear while an event is
// being handled.
SaveGame* record() {
  return PlinkPlink::saveGame.get();
}

}  // namespace

// build() comes before the subscriptions, so a handler finds its text fields and quads in place. A
// null level is allowed: the board is then drawn but hears no events.
HUD_TopBoard::HUD_TopBoard(engine::EventDispatcher* level) : level_(level) {
  name = "hud_topBoard";
  touchable = false;
  multiplier_tier = 1;
  multiplier_sClass = false;
  build();
  if (!level_) return;
  level_->addEventListener(GameEvents::xpEarned, this, &HUD_TopBoard::updateXPBar);
  level_->addEventListener(GameEvents::goldCollected, this, &HUD_TopBoard::updateGoldEarnedDisplay);
}

// The tweens hold raw pointers to the icons and the flash, which are destroyed with the board's
// children right after this body.
HUD_TopBoard::~HUD_TopBoard() {
  if (!PlinkPlink::engine) return;
  for (engine::DisplayObject* icon : icons_) PlinkPlink::engine->tweens().removeTweens(icon);
  PlinkPlink::engine->tweens().removeTweens(flash_);
}

// The length is the earned share of the gauge plus the pad: 50 XP towards a goal of 200 gives a
// quarter of kGaugeLength plus 0.1. Surplus XP is capped at the full length. A missing goal shows
// a full bar, and so does a goal of zero or less, which also avoids a division by zero.
float HUD_TopBoard::fillLength(int currentXP, int currentLevel) {
  std::optional<int> goal = goalAfter(currentLevel);
  const float full = kGaugeLength + kFillPad;
  if (!goal || *goal <= 0) return full;
  return std::min(full, kGaugeLength * float(currentXP) / float(*goal) + kFillPad);
}

void HUD_TopBoard::build() {
  const engine::FontLibrary* fonts = PlinkPlink::engine ? &PlinkPlink::engine->fonts() : nullptr;
  // Static, so that references to it stay valid after build() returns.
  static const engine::FontLibrary noFonts;
  if (!fonts) fonts = &noFonts;
  auto background = std::make_unique<engine::Quad>(float(engine::kStageWidth), kBoardHeight);
  background->alpha = 0;
  background->touchable = false;
  background->name = "topBoard_background";
  addChild(std::move(background));

  auto section = [this](const char* sectionName) {
    auto s = std::make_unique<engine::Sprite>();
    s->name = sectionName;
    s->touchable = false;
    return static_cast<engine::Sprite*>(addChild(std::move(s)));
  };

  // 1. Multiplier: the fanned stack of icons over a spacer that keeps the width constant.
  engine::Sprite* multiplier = section("topBoard_multiplier");
  float iconsW = 0, iconsH = 0;
  std::array<std::unique_ptr<engine::Image>, 4> pictures;
  // All four pictures are made before any is added, because the spacer takes its size from them
  // yet has to go in first, behind them.
  for (int i = 0; i < 4; ++i) {
    pictures[i] = picture(std::string("elements_multiplier_icon_") + kSuffixes[i]);
    // The stack ends where the furthest right edge lies, whichever icon that belongs to. With four
    // pictures 40 px wide the last ends at 30 + 40 = 70, which makes the spacer 95 wide.
    iconsW = std::max(iconsW, kIconStep * float(i) + pictures[i]->width());
    iconsH = std::max(iconsH, pictures[i]->height());
  }
  auto spacer = std::make_unique<engine::Quad>(iconsW + 25, std::max(iconsH, 1.f));
  spacer->alpha = 0;
  spacer->touchable = false;
  multiplier->addChild(std::move(spacer));
  for (int i = 0; i < 4; ++i) {
    pictures[i]->x = kIconStep * float(i);
    // Every icon starts unseen, which matches the starting tier of 1 that has no icon.
    pictures[i]->alpha = 0;
    icons_[i] = multiplier->addChild(std::move(pictures[i]));
  }

  // 2. Gold.
  engine::Sprite* gold = section("topBoard_gold");
  auto coin = picture("elements_gamePlay_icon_goldCoin");
  coin->y = kMiddle - coin->height() / 2;
  const float coinW = coin->width();
  gold->addChild(std::move(coin));
  auto goldText = std::make_unique<engine::TextField>(*fonts, 200, kBoardHeight, "0",
                                                      "chaloops_bold", 30, 0xFFFFFF);
  goldText->setHAlign(engine::HAlign::Left);
  goldText->name = "topBoard_goldText";
  goldText->touchable = false;
  goldText->x = coinW;
  goldText_ = static_cast<engine::TextField*>(gold->addChild(std::move(goldText)));

  // 3. Level.
  engine::Sprite* lvl = section("topBoard_level");
  auto levelText = std::make_unique<engine::TextField>(*fonts, 200, kBoardHeight, "LVL 1",
                                                       "chaloops_bold", 20, 0xFFFFFF);
  levelText->setHAlign(engine::HAlign::Left);
  levelText->name = "topBoard_levelText";
  levelText->touchable = false;
  levelText_ = static_cast<engine::TextField*>(lvl->addChild(std::move(levelText)));

  // 4. XP: the gauge, the fill over it and the level-up flash over both.
  engine::Sprite* xp = section("topBoard_xp");
  auto icon = picture("elements_gamePlay_icon_xp");
  icon->y = kMiddle - icon->height() / 2;
  const float iconW = icon->width();
  xp->addChild(std::move(icon));
  const float barY = kMiddle - kBarHeight / 2;
  // The order of this list is the drawing order. The fill starts at the pad's length and gets its
  // real one from redrawFill().
  for (auto [length, rgb, barName] : {std::tuple{kGaugeLength, 0x838383u, "topBoard_xpGauge"},
                                      std::tuple{kFillPad, 0xFFFFFFu, "topBoard_xpFill"},
                                      std::tuple{kGaugeLength, 0xFFE800u, "topBoard_xpFlash"}}) {
    engine::DisplayObject* b = xp->addChild(bar(length, rgb, barName));
    b->x = iconW;
    b->y = barY;
    // The colour doubles as the key that picks out the fill and the flash, so a colour changed in
    // the list above must be changed here too, or the pointer stays null.
    if (rgb == 0xFFFFFFu) fill_ = static_cast<engine::Quad*>(b);
    if (rgb == 0xFFE800u) flash_ = static_cast<engine::Quad*>(b);
  }
  flash_->alpha = 0;

  // The row: the sections side by side with no gap, centred across the stage, along the top.
  const float widths[4] = {iconsW + 25, coinW + 200, 200, iconW + kGaugeLength};
  float rowW = 0;
  for (float w : widths) rowW += w;
  // Half of the space left over goes to the left of the row; from there the position moves on by
  // each section's width.
  float at = (float(engine::kStageWidth) - rowW) / 2;
  engine::Sprite* sections[4] = {multiplier, gold, lvl, xp};
  for (int i = 0; i < 4; ++i) {
    sections[i]->x = at;
    at += widths[i];
  }

  // These write through goldText_, levelText_ and fill_, so they come after all three are set.
  updateGoldDisplay();
  redrawLevel();
  redrawFill();
}

void HUD_TopBoard::updateGoldDisplay() {
  if (SaveGame* r = record()) goldText_->setText(std::to_string(r->goldEarned));
}

void HUD_TopBoard::redrawLevel() {
  if (SaveGame* r = record()) levelText_->setText("LVL " + std::to_string(r->currentLevel));
}

void HUD_TopBoard::redrawFill() {
  if (SaveGame* r = record()) fill_->quadWidth = fillLength(r->currentXP, r->currentLevel);
}

void HUD_TopBoard::updateXPBar(const engine::Event& e) {
  SaveGame* r = record();
  if (!r) return;
  auto xp = e.data.record<GameEvents::XpEarned>();
  // An event without an XpEarned record counts as 0 XP, though the goal is still checked and the
  // bar redrawn.
  r->currentXP += xp ? xp->amount : 0;
  std::optional<int> goal = goalAfter(r->currentLevel);
  if (goal && r->currentXP >= *goal) {
    // Taken off before the level-up is sent, so listeners see only the XP that carries over: 230
    // XP against a goal of 200 leaves 30. One event sends at most one level-up.
    r->currentXP -= *goal;
    if (level_) level_->dispatchEvent(GameEvents::levelUp);
    // The level-up may have ended the run and taken the record away.
    r = record();
    if (!r) return;
    // The level is not raised here; the text shows whatever level the record holds once the
    // listeners have run.
    redrawLevel();
    if (PlinkPlink::engine) {
      // A second level-up during the half second of the flash starts it again at full strength,
      // without two tweens pulling on the same alpha.
      PlinkPlink::engine->tweens().removeTweens(flash_);
      flash_->alpha = 1;
      PlinkPlink::engine->tweens().tween(flash_, 500).to("alpha", 0).ease("easeIn");
    }
  }
  // Drawn after the level-up so that the length uses the remaining XP and the goal of the level
  // now in the record.
  redrawFill();
}

void HUD_TopBoard::updateMultiplierIcons(const std::string& iconSuffix) {
  int named = -1;
  for (int i = 0; i < 4; ++i)
    if (iconSuffix == kSuffixes[i]) named = i;
  // An unknown suffix leaves before tier, flag and tweens are touched. An empty one is valid and
  // means a reset.
  if (!iconSuffix.empty() && named < 0) {
    engine::log("top board: no multiplier icon \"", iconSuffix, "\"; the icons stay as they are");
    return;
  }
  if (named >= 0) {
    // Positions 0 to 2 ("x2" to "x4") give tiers 2 to 4. "S" at position 3 would give 5 by the
    // same sum, so it is set to 4 and told apart by multiplier_sClass. That flag stays set for
    // later named suffixes until an empty one clears it.
    multiplier_tier = named == 3 ? 4 : named + 2;
    if (named == 3) multiplier_sClass = true;
  } else {
    multiplier_tier = 1;
    multiplier_sClass = false;
  }
  engine::TweenManager* tweens = PlinkPlink::engine ? &PlinkPlink::engine->tweens() : nullptr;
  // All four are stopped first, because a running fade-out would go on changing the x and alpha
  // set below.
  for (engine::DisplayObject* icon : icons_)
    if (tweens) tweens->removeTweens(icon);
  if (named >= 0) {
    engine::DisplayObject* icon = icons_[named];
    const float back = icon->x;
    icon->x = back + kIconSlide;
    icon->alpha = 0;
    if (tweens) {
      tweens->tween(icon, 500).to("x", back).to("alpha", 1).ease("easeOutBack");
    } else {
      icon->x = back;
      icon->alpha = 1;
    }
    // Only the named icon is animated in; the others are not hidden, which lets the fan build up
    // as the tier rises.
    return;
  }
  for (int i = 0; i < 4; ++i) {
    engine::DisplayObject* icon = icons_[i];
    const float base = kIconStep * float(i);
    // An interrupted slide may have left the icon off its place, so the slide out starts from its
    // slot computed afresh.
    icon->x = base;
    if (tweens) {
      // The third icon, for example, slides from 20 to 40 as it fades, and the callback then puts
      // it back at 20 while it is invisible, ready for its next entrance.
      tweens->tween(icon, 300)
          .to("x", base + kIconSlide)
          .to("alpha", 0)
          .ease("easeIn")
          .onComplete([icon, base] { icon->x = base; });
    } else {
      icon->alpha = 0;
    }
  }
}
