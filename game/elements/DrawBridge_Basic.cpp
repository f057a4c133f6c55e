#include "game/elements/DrawBridge_Basic.h"

#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/sprites/DrawBridge_DeckL.h"
#include "game/sprites/DrawBridge_DeckR.h"
#include "game/sprites/DrawBridge_Pillar.h"

DrawBridge_Basic::DrawBridge_Basic(engine::PhysicsWorld& world, std::string name, double width,
                                   double height, double centreX, double centreY)
    : StaticPlatform(world, std::move(name), width, height, centreX, centreY) {
  setGroup(2);
  auto view = std::make_unique<engine::Sprite>();
  view->name = this->name();
  view->touchable = false;
  reference_sprite = view.get();
  for (int i = 0; i < 10; ++i) {
    std::unique_ptr<DrawBridge_Section> s;
    const int kind = i % 3;  // 0 pillar, 1 right-hand deck, 2 left-hand deck
    if (kind == 0)
      s = std::make_unique<DrawBridge_Pillar>(this, i + 1);
    else if (kind == 1)
      s = std::make_unique<DrawBridge_DeckR>(this, i + 1);
    else
      s = std::make_unique<DrawBridge_DeckL>(this, i + 1);
    sections_array[size_t(i)] = view->addChild(std::move(s));
  }
  followRotation = false;
  setView(std::move(view));
}

void DrawBridge_Basic::initialize(const engine::Params& params) {
  section_width = width() / 10;
  for (size_t i = 0; i < sections_array.size(); ++i) {
    sections_array[i]->x = float(-width() / 2 + section_width / 2 + double(i) * section_width);
    sections_array[i]->y = float(-height() / 2);
  }
  StaticPlatform::initialize(params);
  for (size_t i = 0; i < sections_array.size(); ++i) sections_array[i]->setFixture(fixture(i));
  beginContactEnabled = true;
  endContactEnabled = true;
  preSolveEnabled = true;
  if (PlinkPlink::currentState)
    PlinkPlink::currentState->addEventListener(GameEvents::bridgeStrengthened, this,
                                               &DrawBridge_Basic::updateBridgeStrength);
}

void DrawBridge_Basic::createFixtures(engine::BodyDef& body) {
  const double sw = width() / 10;
  for (size_t i = 0; i < sections_array.size(); ++i) {
    engine::FixtureDef f;
    f.shape = engine::FixtureDef::Shape::Box;
    f.width = sw;
    f.height = height();
    f.offset = {-width() / 2 + sw / 2 + double(i) * sw, 0};
    f.density = 1;
    f.friction = 1;
    f.restitution = 0.3;
    f.category = uint16_t(Specs::CATEGORY_WALL);
    f.mask = uint16_t(Specs::MASK_EVERYTHING);
    f.userData = sections_array[i];
    body.fixtures.push_back(f);
  }
}

void DrawBridge_Basic::updateBridgeStrength(const engine::Event& e) {
  const int strength = int(e.data.number());
  for (DrawBridge_Section* s : sections_array) s->updateBridgeStrength(strength);
}
