/*
 * Shows the figures of a finished run and banks its score into the saved gold. The order in
 * updateBonusGold matters: texts first, then the high-score test, then banking, because banking
 * clears the goals that the score is worked out from. Banking is static and needs just the save
 * record, while the texts exist between joining and leaving the stage and are skipped when null.
 */
#include "game/sprites/HUD_GameOver_BonusGold.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/render/StageSize.h"
#include "engine/tween/Tween.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/managers/PlayerServicesManager.h"

namespace {

constexpr float kTextHeight = 88;

const engine::FontLibrary& fonts() {
  // The empty library is static because the function returns a reference, which would dangle if it
  // named a local.
  static const engine::FontLibrary none;
  return PlinkPlink::engine ? PlinkPlink::engine->fonts() : none;
}

std::unique_ptr<engine::TextField> text(float w, float h, float size, uint32_t rgb,
                                        engine::HAlign align, const char* name) {
  auto t = std::make_unique<engine::TextField>(fonts(), w, h, "", "chaloops_bold", size, rgb);
  t->setHAlign(align);
  t->touchable = false;
  t->name = name;
  // Half the height upward centres the box on the line's origin: a box of 88 runs from y -44 to
  // 44.
  t->y = -h / 2;
  return t;
}

int scoreOf(const SaveGame& r) {
  // 12 goals at level 3 score 36.
  return r.currentPlinkGoals * r.currentLevel;
}

}  // namespace

HUD_GameOver_BonusGold::HUD_GameOver_BonusGold() {
  name = "gameOver_bonusGold";
  touchable = false;
  addEventListener(engine::display_events::kAddedToStage, this, &HUD_GameOver_BonusGold::build);
  addEventListener(engine::display_events::kRemovedFromStage, this,
                   &HUD_GameOver_BonusGold::onRemovedFromStage);
}

void HUD_GameOver_BonusGold::build() {
  removeEventListener(engine::display_events::kAddedToStage, this, &HUD_GameOver_BonusGold::build);
  goals_ = static_cast<engine::TextField*>(
      addChild(text(100, kTextHeight, 52, 0xFFFFFF, engine::HAlign::Right, "gameOver_goalsText")));
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture("elements_gameOver_bonusGold")
                               : nullptr;
  if (!t)
    engine::log("game over: no texture \"elements_gameOver_bonusGold\"; its picture stays empty");
  // An empty region stands in for a missing texture, so the measuring and placing below still
  // work.
  auto picture = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  picture->name = "elements_gameOver_bonusGold";
  picture->touchable = false;
  picture->x = 110;
  // The picture's middle lies 10 px above the origin line: at height 60 it runs from y -40 to 20.
  picture->y = -10 - picture->height() / 2;
  // The width is read before the move, after which picture no longer holds the image.
  const float pictureW = picture->width();
  addChild(std::move(picture));
  auto bonus = text(180, kTextHeight, 52, 0xFFFFFF, engine::HAlign::Left, "gameOver_bonusText");
  // A picture 200 px wide ends at x 310, so the figure's box starts at 320, a gap of 10.
  bonus->x = 100 + pictureW + 20;
  bonus_ = static_cast<engine::TextField*>(addChild(std::move(bonus)));
}

void HUD_GameOver_BonusGold::onRemovedFromStage() {
  // The listeners go first, so the removals below cannot call this handler again.
  removeAllListeners();
  // The tween works on the text by pointer, so it has to go before removeChildren releases the
  // text.
  if (PlinkPlink::engine && highScore_) PlinkPlink::engine->tweens().removeTweens(highScore_);
  goals_ = bonus_ = highScore_ = nullptr;
  removeChildren();
  removeFromParent();
}

HUD_GameOver_BonusGold::~HUD_GameOver_BonusGold() {
  // This covers destruction without a removal event. After onRemovedFromStage the pointer is null
  // and nothing is left to do.
  if (PlinkPlink::engine && highScore_) PlinkPlink::engine->tweens().removeTweens(highScore_);
}

void HUD_GameOver_BonusGold::calculateBonusGold() {
  SaveGame* r = PlinkPlink::saveGame.get();
  if (!r) {
    engine::log("bonus gold: no record to bank into");
    return;
  }
  // The score is kept in a local because clearing the goals would make it 0 before it is reported.
  // With 12 goals at level 3 the gold rises by 36, and a second call adds 0.
  const int score = scoreOf(*r);
  r->goldEarned += score;
  r->currentPlinkGoals = 0;  // in the same copy as the gold, so no copy can bank the run twice
  r->save();
  PlinkPlink::flushSaveQueue();
  PlayerServicesManager::reportHighScore(score);
}

void HUD_GameOver_BonusGold::updateBonusGold() {
  SaveGame* r = PlinkPlink::saveGame.get();
  if (!r) {
    engine::log("bonus gold: no record to show");
    return;
  }
  const int score = scoreOf(*r);
  if (goals_) goals_->setText(std::to_string(r->currentPlinkGoals));
  if (bonus_) bonus_->setText(std::to_string(score));
  if (score > r->currentHighScore) {
    // The new best is not saved here; the save inside calculateBonusGold carries it. It is
    // recorded even when the texts are not built.
    r->currentHighScore = score;
    if (!highScore_ && bonus_) showNewHighScore();
  }
  calculateBonusGold();
}

void HUD_GameOver_BonusGold::showNewHighScore() {
  auto line = text(450, 70, 30, 0xFFCF00, engine::HAlign::Left, "gameOver_highScoreText");
  line->setText("NEW HIGHSCORE!!");
  line->x = float(engine::kStageWidth);
  highScore_ = static_cast<engine::TextField*>(addChild(std::move(line)));
  const float rest = bonus_->x + 180;  // just right of the bonus figure's box
  if (!PlinkPlink::engine) {
    highScore_->x = rest;
    return;
  }
  // The line waits 0.5 s and then slides for 1 s, from a stage width right of the origin to its
  // resting place.
  PlinkPlink::engine->tweens()
      .tween(highScore_, 1000)
      .delay(500)
      .to("x", rest)
      .ease("easeOutBounce");
}
