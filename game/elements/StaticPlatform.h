#pragma once
// StaticPlatform: an arena piece of the play state: a named scene object with one static body of
// box fixtures in the level's physics world, made when the object joins the state (initialize).
// The level gives its size and centre in stage pixels; derived pieces set their fixtures
// (defineFixture) and their contact rules (the ContactHandler callbacks). The spawn search
// finds platforms by a point query on the world.
#include <string>

#include "engine/physics/PhysicsObject.h"
#include "game/configs/Specs.h"

class StaticPlatform : public engine::PhysicsObject {
 public:
  StaticPlatform(engine::PhysicsWorld& world, std::string name, double width, double height,
                 double centreX, double centreY);

  double width() const { return width_; }
  double height() const { return height_; }
  // The centre the level gave (a static piece never moves).
  double centreX() const { return centreX_; }
  double centreY() const { return centreY_; }

  // Makes the body with the fixtures of defineFixture; runs once (the object joins the state).
  void initialize(const engine::Params& params) override;

 protected:
  // The one box fixture of the piece: every arena piece is of the wall category and meets
  // everything; a piece changes what its fixture is made of here.
  virtual void defineFixture(engine::FixtureDef& def) {}
  // The body's fixtures (one box by default; the drawbridge tiles ten).
  virtual void createFixtures(engine::BodyDef& body);

  engine::PhysicsWorld& world_;

 private:
  double width_, height_, centreX_, centreY_;
};
