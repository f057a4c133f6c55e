#pragma once
// Pit: the thin sensor along the floor line under the drawbridge ("pit", W x 10 centred on the
// floor line): friction 0, restitution 0.3, of the wall category meeting everything, only its
// begin-contact callback on, no view. Others read its y and height by name (the line below
// which a falling chest goes inert). A creature entering it while moving down (vy > 0) is given
// the dead filter (2, 512) and announced with "plinkplinkFell" (datum: the creature); an enemy
// moving down gets its dead filter (32, 512). Both keep falling.
#include "game/elements/BumperPlatform.h"

class Pit : public BumperPlatform {
 public:
  using BumperPlatform::BumperPlatform;
  void handleBeginContact(engine::PhysicsContact& contact) override;

 protected:
  bool isSensorPiece() const override { return true; }
};
