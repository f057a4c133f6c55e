#include "game/sprites/Row_Purrpaws.h"

#include "engine/display/DisplayEvents.h"
#include "engine/render/Renderer.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"
#include "game/levels/World1_InfiniteLevel.h"

Row_Purrpaws::Row_Purrpaws(World1_InfiniteLevel* level) : level_(level) {
  name = "Row_Purrpaws";
  addEventListener(engine::display_events::kAddedToStage, this, &Row_Purrpaws::onAddedToStage);
  if (!level_) return;
  level_->addEventListener(GameEvents::newPurrpawRequested, this, &Row_Purrpaws::activateAPurrpaw);
  level_->addEventListener(GameEvents::trumpetsPlayed, this, &Row_Purrpaws::onTrumpetsPlayed);
}

void Row_Purrpaws::onAddedToStage() {
  removeEventListener(engine::display_events::kAddedToStage, this, &Row_Purrpaws::onAddedToStage);
  constexpr double W = engine::kStageWidth, H = engine::kStageHeight;
  auto q = std::make_unique<engine::Quad>(float(W), float(H * Specs::ROW_HEIGHT_RATIO), 0xFFFFFF);
  q->name = "row_purrpaws";
  q->alpha = 0;
  engine::Quad* quad = addChild(std::move(q));
  reference_quad = quad;
  y = float(H * Specs::ROWY_RATIO);
}

void Row_Purrpaws::onTrumpetsPlayed() {
  trumpetsHeard = true;
  if (level_)
    level_->removeEventListener(GameEvents::trumpetsPlayed, this, &Row_Purrpaws::onTrumpetsPlayed);
}
