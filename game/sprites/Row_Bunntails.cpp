#include "game/sprites/Row_Bunntails.h"

#include "engine/display/DisplayEvents.h"
#include "engine/render/Renderer.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"
#include "game/levels/World1_InfiniteLevel.h"

Row_Bunntails::Row_Bunntails(World1_InfiniteLevel* level) : level_(level) {
  name = "Row_Bunntails";
  addEventListener(engine::display_events::kAddedToStage, this, &Row_Bunntails::onAddedToStage);
  if (!level_) return;
  level_->addEventListener(GameEvents::newBunntailRequested, this,
                           &Row_Bunntails::activateABunntail);
  level_->addEventListener(GameEvents::trumpetsPlayed, this, &Row_Bunntails::onTrumpetsPlayed);
}

void Row_Bunntails::onAddedToStage() {
  removeEventListener(engine::display_events::kAddedToStage, this, &Row_Bunntails::onAddedToStage);
  constexpr double W = engine::kStageWidth, H = engine::kStageHeight;
  auto q = std::make_unique<engine::Quad>(float(W), float(H * Specs::ROW_HEIGHT_RATIO), 0xFFFFFF);
  q->name = "row_bunntails";
  q->alpha = 0;
  engine::Quad* quad = addChild(std::move(q));
  reference_quad = quad;
  pivotY = float(quad->quadHeight);
  y = float(H * Specs::ROWY_RATIO);
}

void Row_Bunntails::onTrumpetsPlayed() {
  trumpetsHeard = true;
  if (level_)
    level_->removeEventListener(GameEvents::trumpetsPlayed, this, &Row_Bunntails::onTrumpetsPlayed);
}
