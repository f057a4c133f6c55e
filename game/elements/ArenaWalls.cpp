// The tower walls' and the pit's contact rules.
#include "engine/core/Events.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "game/configs/Specs.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Pit.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/Wall_Basic.h"

// A creature that has jumped merely gets the hurt expression, and the return keeps it away from
// the plink rules below. An object that is neither kind leaves without effect.
void Wall_Basic::handleBeginContact(engine::PhysicsContact& contact) {
  if (auto* j = contact.otherObject<Jeebjeeb_Basic>()) {
    if (j->hasJumped) j->newExpression = "gotHurt";
    return;
  }
  Plinkplink_Basic* c = contact.otherObject<Plinkplink_Basic>();
  if (!c) return;
  // After the goal, a bound plink is stopped first, so its old speed adds nothing to the kick: (1,
  // -2) for RBOUND, (-1, -2) for LBOUND, upward because y grows downward. Any category still plays
  // the bounce.
  if (c->hasReachedGoal) {
    const int32_t cat = c->category();
    if (cat == Specs::CATEGORY_PLINKPLINK_RBOUND || cat == Specs::CATEGORY_PLINKPLINK_LBOUND) {
      c->setVelocity({0, 0});
      c->body()->setAwake(true);
      c->applyImpulse({cat == Specs::CATEGORY_PLINKPLINK_RBOUND ? 1.0 : -1.0, -2});
    }
    if (c->plinkplink_db_image) c->plinkplink_db_image->armature().fadeIn("c_bounce", -1, 1);
  } else if (c->hasJumped) {
    c->newExpression = "gotHurt";
    c->level().events().dispatchEvent(GameEvents::quake, 5);
    c->level().playSound("plinkplink_wall_hit", 1, Utils::soundPan(c->x()));
  }
}

void Pit::handleBeginContact(engine::PhysicsContact& contact) {
  if (auto* j = contact.otherObject<Jeebjeeb_Basic>()) {
    // Positive y velocity means falling, so a creature rising through the pit keeps its filter.
    if (j->body()->linearVelocity().y > 0)
      j->fixture()->setFilter(uint16_t(Specs::CATEGORY_JEEBJEEB_DEAD),
                              uint16_t(Specs::MASK_NOTHING));
    return;
  }
  Plinkplink_Basic* c = contact.otherObject<Plinkplink_Basic>();
  // The same falling test applies to plinks; the filter changes before plinkplinkFell goes out, so
  // listeners already see the dead category.
  if (!c || c->velocity().y <= 0) return;
  c->setFilter(Specs::CATEGORY_PLINKPLINK_DEAD, Specs::MASK_NOTHING);
  c->level().events().dispatchEvent(GameEvents::plinkplinkFell, engine::EventData::actor(c));
}
