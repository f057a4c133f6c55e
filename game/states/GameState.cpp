/*
 * Keeps the game's current-state pointer in step with a state's life and runs the black cover that
 * states fade in from.
 */
#include "game/states/GameState.h"

#include "engine/framework/Engine.h"
#include "engine/tween/Tween.h"
#include "game/core/PlinkPlink.h"

void GameState::initialize() {
  PlinkPlink::currentState = this;
}

void GameState::destroy() {
  // A newer state may already have made itself current, and its pointer must stay.
  if (PlinkPlink::currentState == this) PlinkPlink::currentState = nullptr;
}

void GameState::addScreenFader() {
  auto fader = std::make_unique<engine::Quad>(float(engine::kStageWidth),
                                              float(engine::kStageHeight), 0x000000);
  fader->name = "screen_fader";
  fader->touchable = false;
  screen_fader = addChild(std::move(fader));
}

void GameState::fadeIn(double ms, double delayMs) {
  if (!screen_fader || !engine()) return;
  // Set at once, so the state stays covered during the delay.
  screen_fader->alpha = 1;
  engine()->tweens().tween(screen_fader, ms).delay(delayMs).to("alpha", 0);
}
