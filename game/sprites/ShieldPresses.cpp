/*
 * Turns touches on invisible quads into button presses shown by child armatures of a menu
 * skeleton. addQuads places the touch areas and findArmatures links each piece to its armature. A
 * touch then plays "down" on press and "up" on release, and the piece's action runs only when "up"
 * has completed.
 */
#include "game/sprites/ShieldPresses.h"

#include <memory>

#include "engine/display/DisplayEvents.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/skeleton/Armature.h"

bool hasAnimation(const engine::Armature* a, const char* animation) {
  return a && a->data().animation(animation);
}

ShieldPresses::ShieldPresses(std::vector<Piece> pieces, Hooks hooks)
    : pieces_(std::move(pieces)), hooks_(std::move(hooks)) {}

ShieldPresses::~ShieldPresses() = default;

void ShieldPresses::addQuads(engine::DisplayObjectContainer& menu) {
  for (Piece& p : pieces_) {
    auto quad = std::make_unique<engine::Quad>(p.area.width, p.area.height);
    quad->name = p.name;
    quad->alpha = 0;  // invisible, still hit by touches
    quad->x = p.area.x;
    quad->y = p.area.y;
    quad->addEventListener(engine::display_events::kTouch, this, &ShieldPresses::onTouch);
    p.quad = menu.addChild(std::move(quad));
  }
}

// Returns the names of the pieces left without a usable armature; a null skeleton reports them
// all.
std::vector<std::string> ShieldPresses::findArmatures(engine::Armature* skeleton) {
  std::vector<std::string> missing;
  for (Piece& p : pieces_) {
    p.armature = skeleton ? skeleton->childArmature(p.slot) : nullptr;
    // The action waits for the end of "up", so an armature lacking it is dropped and the piece
    // acts directly on release.
    if (!hasAnimation(p.armature, "up")) {
      p.armature = nullptr;
      missing.emplace_back(p.name);
    }
  }
  return missing;
}

engine::Armature* ShieldPresses::armature(const std::string& name) const {
  for (const Piece& p : pieces_)
    if (name == p.name) return p.armature;
  return nullptr;
}

ShieldPresses::Piece* ShieldPresses::pieceNamed(const std::string& name) {
  for (Piece& p : pieces_)
    if (name == p.name) return &p;
  return nullptr;
}

// Cancels actions still waiting for their "up" animation; the animations themselves play on.
void ShieldPresses::dropPending() {
  for (Piece& p : pieces_)
    if (p.armature)
      p.armature->events().removeEventListener("complete", this, &ShieldPresses::onUpComplete);
}

void ShieldPresses::onTouch(const engine::Event& e) {
  auto te = e.data.record<engine::TouchEvent>();
  if (!te) return;
  // Stopped before the checks below, so a touch is swallowed even while the buttons are not
  // answering.
  te->stopPropagation();
  Piece* p = te->currentTarget ? pieceNamed(te->currentTarget->name) : nullptr;
  // An unset `answering` hook counts as yes.
  if (!p || (hooks_.answering && !hooks_.answering())) return;
  const engine::TouchPhase phase = te->touch.phase;
  if (phase == engine::TouchPhase::Began) {
    if (p->armature) p->armature->play("down", 1);
  } else if (phase == engine::TouchPhase::Ended) {
    if (hooks_.released) hooks_.released(*p);
    if (!p->armature) {
      hooks_.act(*p);
      return;
    }
    // Registered before play so the completion cannot be missed.
    p->armature->events().addEventListener("complete", this, &ShieldPresses::onUpComplete);
    p->armature->play("up", 1);
  }
}

void ShieldPresses::onUpComplete(const engine::Event& e) {
  if (e.data.text() != "up") return;
  for (Piece& p : pieces_) {
    // All pieces share this handler; the dispatcher's address tells which armature finished.
    if (!p.armature || e.target != &p.armature->events()) continue;
    // Removed before acting, so a later "up" does not repeat the action without a new release.
    p.armature->events().removeEventListener("complete", this, &ShieldPresses::onUpComplete);
    hooks_.act(p);
    return;
  }
}
