/*
 * Builds a fixed box in the physics world in two stages: the constructor stores the geometry, then
 * initialize makes the body through createFixtures.
 */
#include "game/elements/StaticPlatform.h"

StaticPlatform::StaticPlatform(engine::PhysicsWorld& world, std::string name, double width,
                               double height, double centreX, double centreY)
    : engine::PhysicsObject(std::move(name)),
      world_(world),
      width_(width),
      height_(height),
      centreX_(centreX),
      centreY_(centreY) {
  GameObject::setX(float(centreX));
  GameObject::setY(float(centreY));
}

void StaticPlatform::initialize(const engine::Params&) {
  // A repeated call keeps the existing body.
  if (body()) return;
  engine::BodyDef def;
  def.type = engine::BodyType::Static;
  def.position = {centreX_, centreY_};
  createFixtures(def);
  createBody(world_, def);
}

void StaticPlatform::createFixtures(engine::BodyDef& body) {
  engine::FixtureDef f;
  f.shape = engine::FixtureDef::Shape::Box;
  f.width = width_;
  f.height = height_;
  f.category = uint16_t(Specs::CATEGORY_WALL);
  f.mask = uint16_t(Specs::MASK_EVERYTHING);
  // Runs after the defaults, so an override can replace them, and before the fixture is copied
  // into the list.
  defineFixture(f);
  body.fixtures.push_back(f);
}
