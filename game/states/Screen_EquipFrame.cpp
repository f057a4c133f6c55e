/*
 * Takes in the row offset as a property and keeps the two arrows' pointers for the time the screen
 * leaves the stage.
 */
#include "game/states/Screen_EquipFrame.h"

#include "engine/display/DisplayEvents.h"
#include "game/states/EquipArt.h"

void Screen_EquipFrame::setProperty(std::string_view n, const engine::ParamValue& v) {
  Screen::setProperty(n, v);
  if (n == "scrollScreenPosition") scrollScreenPosition = v.number(0);
}

void Screen_EquipFrame::addArrows(const std::string& prefix) {
  equip_art::Arrows arrows;
  arrows.add(*this, prefix);
  arrowLeft = arrows.left;
  arrowRight = arrows.right;
  addEventListener(engine::display_events::kRemovedFromStage, this, &Screen_EquipFrame::stopArrows);
}

void Screen_EquipFrame::stopArrows() {
  // A temporary Arrows made from the kept pointers is enough to stop both.
  equip_art::Arrows{arrowLeft, arrowRight}.stop();
}
