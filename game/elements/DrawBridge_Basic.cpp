/*
 * Runs a bridge of ten sections that share one static body, with one fixture and one child display
 * per section. Contacts find their section through the fixture's user data and pass damage to it
 * as a tremble, scaled by the lander's mass and speed or fixed for a bomb. A separate check brings
 * down sections left without support and tosses up what rests on the bridge. Repairs restore
 * sections by a text command and then run that same check. The section order in the array, the
 * fixtures and the display must stay the same.
 */
#include "game/elements/DrawBridge_Basic.h"

#include "engine/framework/StateObjects.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Jeebomb.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/DrawBridge_DeckL.h"
#include "game/sprites/DrawBridge_DeckR.h"
#include "game/sprites/DrawBridge_Pillar.h"

namespace {
// Above this downward speed (m/s) a landing costs ten times the body's mass.
constexpr double kHardLanding = 10;
// Below this (and above 0) a landing is stopped and bounced.
constexpr double kSlowLanding = 0.5;
// What a bomb or a floating check takes from a section.
constexpr double kHeavyBlow = 35;

// The draw includes both ends, so 0 gives the first name and 1 the second.
const char* pickOf(const char* a, const char* b) {
  return Utils::randomNumber(0, 1) == 0 ? a : b;
}
}  // namespace

// The view owns the sections and the array keeps plain pointers to them. Indexes 0, 3, 6 and 9
// become pillars, with a right-hand and a left-hand deck in each gap, while section numbers start
// at 1. The view takes its name from this->name() because the parameter has been moved from.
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
  // Sections are placed by their centres: a width of 500 gives 50 per section and centres from
  // -225 to 225. createFixtures uses the same formula, so picture and box line up.
  section_width = width() / 10;
  for (size_t i = 0; i < sections_array.size(); ++i) {
    sections_array[i]->x = float(-width() / 2 + section_width / 2 + double(i) * section_width);
    sections_array[i]->y = float(-height() / 2);
  }
  // The base call comes before the loop that hands out fixtures; fixture(i) belongs to section i
  // because createFixtures adds them in array order.
  StaticPlatform::initialize(params);
  for (size_t i = 0; i < sections_array.size(); ++i) {
    sections_array[i]->setFixture(fixture(i));
    if (state()) sections_array[i]->attachClock(state()->skeletonClock());
  }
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
    // handleBeginContact casts this pointer back to DrawBridge_Section without a check, so nothing
    // else may be stored here.
    f.userData = sections_array[i];
    body.fixtures.push_back(f);
  }
}

void DrawBridge_Basic::updateBridgeStrength(const engine::Event& e) {
  const int strength = int(e.data.number());
  for (DrawBridge_Section* s : sections_array) s->updateBridgeStrength(strength);
}

// Switches off the contact for this solver step, so dead plinks and creatures drop through the
// deck instead of resting on it.
void DrawBridge_Basic::handlePreSolve(engine::PhysicsContact& contact) {
  engine::PhysicsFixture* other = contact.otherFixture;
  if (!other) return;
  if ((contact.otherObject<Plinkplink_Basic>() &&
       other->category() == Specs::CATEGORY_PLINKPLINK_DEAD) ||
      (contact.otherObject<Jeebjeeb_Basic>() && other->category() == Specs::CATEGORY_JEEBJEEB_DEAD))
    contact.setEnabled(false);
}

void DrawBridge_Basic::quakeIfCarrying(DrawBridge_Section* s, int frames) {
  // A section whose fixture is missing or a sensor carries nothing, so it shakes nothing.
  if (s->fixture && !s->fixture->isSensor() && PlinkPlink::currentState)
    PlinkPlink::currentState->dispatchEvent(GameEvents::quake, frames);
}

// Returns true only for a slow landing that was stopped, which tells the caller to play a standing
// animation. With mass 2, a speed of 12 trembles the section by 20 and quakes; 5 trembles it by 2;
// 0.3 also trembles it by 2, then stops the body and, with lift, changes its speed by -0.5.
// Exactly 10 is not hard, and exactly 0.5 is not slow.
bool DrawBridge_Basic::land(DrawBridge_Section* s, engine::PhysicsBody& lander, bool lift) {
  const engine::Vec2 v = lander.linearVelocity();
  const double mass = lander.mass();
  if (v.y > kHardLanding) {
    s->tremble(mass * 10);
    quakeIfCarrying(s, 10);
    return false;
  }
  s->tremble(mass);
  if (!(v.y > 0 && v.y < kSlowLanding)) return false;
  lander.setLinearVelocity({0, 0});
  if (lift) lander.applyLinearImpulse({0, -1});
  return true;
}

void DrawBridge_Basic::handleBeginContact(engine::PhysicsContact& contact) {
  // During the tutorial, landings and bombs leave the bridge unharmed.
  if (GamePlayManager::tutorial_inSession) return;
  auto* s = static_cast<DrawBridge_Section*>(contact.userData);
  engine::PhysicsBody* other = contact.otherBody();
  if (!s || !other || !contact.otherFixture) return;
  if (auto* plink = contact.otherObject<Plinkplink_Basic>()) {
    // The lift is given just to plinks whose fixture density is exactly 1; others are stopped
    // without the hop.
    if (land(s, *other, contact.otherFixture->density() == 1) && plink->plinkplink_db_image)
      plink->plinkplink_db_image->armature().play(pickOf("c_stand", "c_trying"));
  } else if (auto* jeeb = contact.otherObject<Jeebjeeb_Basic>()) {
    if (contact.otherFixture->category() == Specs::CATEGORY_JEEBJEEB_DEAD) return;
    if (land(s, *other, true) && jeeb->jeebjeeb_db_image)
      jeeb->jeebjeeb_db_image->armature().play(pickOf("j_trample_leftFoot", "j_trample_rightFoot"),
                                               1);
  } else if (auto* bomb = contact.otherObject<Jeebomb>()) {
    // The bomb's contact is disabled after it explodes, so it does not also push against the deck.
    bomb->explode();
    contact.setEnabled(false);
    s->breakage_counter = 1;
    s->tremble(kHeavyBlow);
    quakeIfCarrying(s, 25);
  }
}

void DrawBridge_Basic::bringDown(DrawBridge_Section* s) {
  s->breakage_counter = 1;
  s->tremble(kHeavyBlow);
}

void DrawBridge_Basic::checkFloatingSections() {
  // Spans: two fallen pillars leave the decks between them hanging.
  for (int p = 0; p < 9; p += 3)
    if (collapsed(p) && collapsed(p + 3))
      for (int d = p + 1; d < p + 3; ++d)
        if (!collapsed(d)) bringDown(sections_array[size_t(d)]);
  // A deck with both neighbours down hangs too (trembling a fallen one does nothing).
  for (int i = 0; i < 10; ++i)
    if (sections_array[size_t(i)]->isDeck() && collapsed(i - 1) && collapsed(i + 1))
      bringDown(sections_array[size_t(i)]);
  // Toss-up: one entry per section fixture another body rests on.
  if (!body()) return;
  // A body touching two sections is handled twice. A creature's speed is zeroed each time, so its
  // tosses do not add up, but a plink's impulses do: -1.5 twice makes -3. This runs on every
  // check, even when no section was hanging.
  for (engine::PhysicsFixture* f : body()->touchingFixtures()) {
    if (!f) continue;
    engine::PhysicsBody& b = f->body();
    auto* obj = b.handler() ? b.handler()->contactObject() : nullptr;
    const engine::Vec2 v = b.linearVelocity();
    // Falling bodies are skipped; those at rest or rising are tossed.
    if (v.y > 0) continue;
    if (dynamic_cast<Jeebjeeb_Basic*>(obj)) {
      b.setLinearVelocity({0, 0});
      b.applyLinearImpulse({0, -1.5});
    } else if (auto* plink = dynamic_cast<Plinkplink_Basic*>(obj)) {
      const bool pink = plink->currentType && plink->currentType->charSubType() == "pink";
      b.applyLinearImpulse({0, pink ? -0.04 : -1.5});
    }
  }
}

// "10" to "90" give the number of sections through their first digit, so "30" restores up to
// three. A full restore also repairs sections that are still standing.
void DrawBridge_Basic::repairSections(const std::string& sections) {
  if (sections == "fullRestore" || sections == "100") {
    for (DrawBridge_Section* s : sections_array) {
      if (s->hasCollapsed())
        s->restore();
      else
        s->fullRepair();
    }
  } else if (sections == "onlyCollapsed") {
    for (DrawBridge_Section* s : sections_array)
      if (s->hasCollapsed()) s->restore();
  } else if (sections.size() == 2 && sections[1] == '0' && sections[0] >= '1' &&
             sections[0] <= '9') {
    restoreAtRandom(sections[0] - '0');
  }
  // "section1" to "section10" and any other text restore nothing.
  checkFloatingSections();
}

void DrawBridge_Basic::restoreAtRandom(int n) {
  std::vector<int> candidates;
  for (int i = 0; i < 10; ++i)
    if (collapsed(i)) candidates.push_back(i);
  if (candidates.empty()) return;
  // Asking for more than has fallen restores what there is; without this limit the loop below
  // could never reach its count.
  n = std::min(n, int(candidates.size()));
  std::vector<bool> taken(candidates.size(), false);
  int restored = 0;
  while (restored < n) {
    const int p = Utils::randomNumber(0, double(candidates.size()) - 1);
    // A draw that hits a section already taken is repeated and does not count towards n.
    if (p < 0 || size_t(p) >= candidates.size() || taken[size_t(p)]) continue;
    const int j = candidates[size_t(p)];
    DrawBridge_Section* s = sections_array[size_t(j)];
    // A deck is rebuilt only once a neighbour stands or is being rebuilt; until then its place
    // stays free to be drawn again.
    auto holds = [this](int k) {
      return k < 0 || k > 9 || !collapsed(k) || sections_array[size_t(k)]->isRestoring();
    };
    // If 3, 4 and 5 are down, deck 4 must wait for one of its neighbours, while pillar 3 can be
    // restored at once. Each deck has a pillar beside it, so a fallen group always offers a place
    // to start.
    if (s->isDeck() && !holds(j - 1) && !holds(j + 1)) continue;
    s->restore();
    taken[size_t(p)] = true;
    ++restored;
  }
}
