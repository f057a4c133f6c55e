#include "game/elements/StaticPlatform.h"

StaticPlatform::StaticPlatform(std::shared_ptr<engine::PhysicsWorld> world, std::string name, double width,
                               double height, double centreX, double centreY)
    : WorldKeeper(std::move(world)),
      engine::PhysicsObject(std::move(name)),
      width_(width),
      height_(height),
      centreX_(centreX),
      centreY_(centreY) {
  GameObject::setX(float(centreX));
  GameObject::setY(float(centreY));
}

void StaticPlatform::initialize(const engine::Params&) {
  if (body()) return;
  engine::BodyDef def;
  def.type = engine::BodyType::Static;
  def.position = {centreX_, centreY_};
  createFixtures(def);
  createBody(*keptWorld, def);
}

void StaticPlatform::createFixtures(engine::BodyDef& body) {
  engine::FixtureDef f;
  f.shape = engine::FixtureDef::Shape::Box;
  f.width = width_;
  f.height = height_;
  f.category = uint16_t(Specs::CATEGORY_WALL);
  f.mask = uint16_t(Specs::MASK_EVERYTHING);
  defineFixture(f);
  body.fixtures.push_back(f);
}
