#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Pool.h"
#include "engine/framework/StateObjects.h"
#include "engine/physics/PhysicsObject.h"

using namespace engine;

namespace {

// A falling ball that counts its contacts.
struct Ball : PhysicsObject {
  int begins = 0, ends = 0;
  void handleBeginContact(PhysicsContact&) override { ++begins; }
  void handleEndContact(PhysicsContact&) override { ++ends; }
};

BodyDef ballDef() {
  BodyDef d;
  FixtureDef f;
  f.shape = FixtureDef::Shape::Circle;
  f.radius = 10;
  d.fixtures.push_back(f);
  d.enabled = false;  // pooled: off until handed out
  return d;
}

}  // namespace

TEST(PhysicsObject, PooledBodiesSwitchWithHandOutsAndViewsFollow) {
  DisplayObjectContainer root;
  StateObjects scene(root);
  PhysicsWorld world;
  BodyDef floorDef;
  floorDef.type = BodyType::Static;
  floorDef.position = {300, 450};
  FixtureDef floorBox;
  floorBox.width = 600;
  floorBox.height = 100;
  floorBox.sensor = true;
  floorDef.fixtures.push_back(floorBox);
  auto floor = world.createBody(floorDef, nullptr);

  auto* pool = scene.makePool<Pool<Ball>>(Params{{"name", "ball"}}, [&] {
    auto b = std::make_unique<Ball>();
    b->setView(std::make_unique<DisplayObjectContainer>());
    b->createBody(world, ballDef());
    return b;
  });
  pool->premake(1);
  Ball* b = pool->get(Params{{"x", 100}, {"y", 360}});
  ASSERT_TRUE(b->body()->isEnabled());
  EXPECT_FLOAT_EQ(b->x(), 100);
  EXPECT_FLOAT_EQ(b->y(), 360);

  for (int f = 0; f < 60; ++f) stepPhysics(world, scene);
  EXPECT_GT(b->y(), 360);  // it fell
  EXPECT_FLOAT_EQ(b->view()->y, b->y());
  EXPECT_EQ(b->begins, 1);  // it is inside the floor sensor
  ASSERT_EQ(b->body()->touchingFixtures().size(), 1u);

  // Back in the pool its body is off, and the end of its contact belongs to the old use.
  b->kill = true;
  scene.update(1.0 / 60);
  EXPECT_FALSE(b->body()->isEnabled());
  for (int f = 0; f < 4; ++f) stepPhysics(world, scene);
  EXPECT_EQ(b->ends, 0);

  Ball* again = pool->get(Params{{"x", 500}, {"y", 100}});
  EXPECT_EQ(again, b);
  EXPECT_EQ(again->generation(), 1u);
  EXPECT_TRUE(again->body()->isEnabled());
  EXPECT_FLOAT_EQ(again->x(), 500);
}
