/*
 * Takes one pooled bomb through its uses, with three flags and the fixture's filter telling the
 * phases apart. The constructor builds the body, picture and emitters once; initialize puts the
 * emitters on the level's particle clock, onRecycle starts a use and onDispose undoes what the use
 * changed. In between, update arms or retires the bomb by its height, a begin contact lights it,
 * and the end of the pulse tween hands it to gravity. explode finishes the use by raising the kill
 * flag when the burst completes. Flags and filter change together, so a new phase must set both.
 */
#include "game/elements/Jeebomb.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/framework/StateObjects.h"
#include "engine/tween/Tween.h"
#include "game/configs/Utils.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/StaticPlatform.h"
#include "game/sprites/Plinkplink_Basic_InState.h"

namespace {

constexpr double W = Specs::base_screenWidth;
constexpr double H = Specs::base_screenHeight;
constexpr double kStartY = -100;
constexpr double kMargin = 180;  // px kept from either edge of the stage at the start
constexpr double kImageAboveCentre = 3;
constexpr float kDimmed = 0.5f;
constexpr float kSwell = 1.2f;
// Four legs of 100 ms make the 0.4 s pulse; as the legs alternate in direction, an even count ends
// on the scale it began with.
constexpr int kPulseLegs = 4;
constexpr double kBlastMs = 200;

// An emitter of the named settings with both blend factors one (the defaults, logged, when the
// bundle lacks them), drawn in the normal blend mode, emitting `rate` particles a second once
// started.
std::unique_ptr<engine::ParticleDisplay> bombEmitter(const char* name, const char* settings,
                                                     const char* texture, double rate) {
  engine::ParticleSettings s;
  const nlohmann::json* j =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getParticleSettings(settings) : nullptr;
  if (j)
    s = engine::ParticleSettings::fromJson(*j, settings);
  else
    engine::log("JEEBOMB: no particle settings \"", settings, "\", using the defaults");
  // Written after loading, so these three values win over whatever the named settings hold.
  s.blendSource = "ONE";
  s.blendDestination = "ONE";
  s.emissionRate = rate;
  // Dereferences the shared random source, so callers must check that it exists first, as the
  // constructor does.
  auto e = std::make_unique<engine::ParticleDisplay>(s, plinkTexture(texture), *PlinkPlink::random);
  e->name = name;
  e->blendMode = engine::BlendMode::Normal;
  return e;
}

}  // namespace

Jeebomb::Jeebomb(ActorLevel& level) : PooledActor(level.world(), 3), level_(level) {
  makeBody(engine::BodyType::Kinematic, 0, SIZE, SIZE, Specs::CATEGORY_NOTHING, Specs::MASK_NOTHING,
           false);
  body()->setFixedRotation(true);
  fixture()->setFriction(0);
  fixture()->setRestitution(0.3);
  // Contacts and updates stay off until onRecycle, so a bomb that has not been handed out does
  // nothing.
  beginContactEnabled = false;
  updateCallEnabled = false;
  view_->name = "jeebomb";

  auto image = std::make_unique<engine::Image>(plinkTexture("elements_jeebomb"));
  image->name = "elements_jeebomb";
  // The pivot is the picture's middle, so the pulse and the blast swell it evenly around its
  // centre.
  image->pivotX = image->localBounds().width / 2;
  image->pivotY = image->localBounds().height / 2;
  image->y = float(-kImageAboveCentre);
  image->touchable = false;
  jeebomb_image = view_->addChild(std::move(image));

  // Without a random source both emitter pointers stay null, which is why later uses of them test
  // for null.
  if (!PlinkPlink::random) return;
  auto spark = bombEmitter("jeebomb_spark", "particle", "elements_spark_fire", 20);
  spark->y = float(-FUSE_ABOVE_CENTRE);
  spark_emitter = view_->addChild(std::move(spark));
  explosion_emitter = view_->addChild(
      bombEmitter("jeebomb_explosion", "particle_explosion", "elements_commonParticle", 5));
}

Jeebomb::~Jeebomb() = default;

void Jeebomb::initialize(const engine::Params&) {
  if (state()) {
    drawBridge = dynamic_cast<const StaticPlatform*>(state()->getObjectByName("drawBridge"));
    if (!drawBridge) engine::log("JEEBOMB: no \"drawBridge\" on the state; no bridge line");
  }
  // A reused bomb passes here again; the contains test keeps an emitter from being put on the
  // clock twice.
  for (engine::ParticleDisplay* e : {spark_emitter, explosion_emitter})
    if (e && !level_.particleClock().contains(e)) level_.particleClock().add(e);
}

int32_t Jeebomb::category() const {
  return fixture() ? fixture()->category() : Specs::CATEGORY_NOTHING;
}

void Jeebomb::setPhase(int32_t category, int32_t mask) {
  fixture()->setFilter(uint16_t(category), uint16_t(mask));
}

void Jeebomb::onRecycle() {
  armed_ = lit_ = exploded_ = false;
  view_->alpha = kDimmed;
  view_->visible = true;
  updateCallEnabled = true;
  beginContactEnabled = true;
  setX(Utils::randomNumber(kMargin, W - kMargin));
  setY(kStartY);
  setPhase(Specs::CATEGORY_NOTHING, Specs::MASK_NOTHING);
  // A kinematic body keeps this speed without gravity: at 22.5 px a second the 175 px from y -100
  // to the arming line take about 7.8 s.
  body()->setLinearVelocity({0, SINK_SPEED});
}

void Jeebomb::onDispose() {
  armed_ = lit_ = exploded_ = false;
  body()->setEnabled(false);
  updateCallEnabled = false;
  beginContactEnabled = false;
  body()->setTransform({x(), y()}, 0);
  body()->setType(engine::BodyType::Kinematic);
  // explode sets the scale to 0; left so, the next use's lit bomb would hang in the air instead of
  // falling.
  body()->setGravityScale(1);
  body()->setLinearVelocity({0, 0});
  setPhase(Specs::CATEGORY_NOTHING, Specs::MASK_NOTHING);
  // The tweens go before the reset, or a running pulse or blast would write over the scale and
  // alpha set here.
  level_.tweens().removeTweens(jeebomb_image);
  jeebomb_image->scaleX = jeebomb_image->scaleY = 1;
  jeebomb_image->alpha = 1;
  if (spark_emitter) spark_emitter->stop(true);
  if (explosion_emitter) {
    explosion_emitter->stop(true);
    explosion_emitter->system().onComplete.disconnectAll(this);
  }
  burstHearer_ = 0;
}

bool Jeebomb::pastBridgeLine() const {
  if (!drawBridge) return false;
  // Both y values are centres. With a bridge at y 600 and 40 high the line is 580, so the bomb is
  // past it once its own y exceeds 555.
  return y() + SIZE / 2 > drawBridge->y() - drawBridge->height() / 2;
}

void Jeebomb::update(double) {
  // The order of the tests matters: the bridge line must come before the arming line, because a
  // spent bomb has no flag set and would otherwise be armed again on the next update.
  if (y() > H) {
    kill = true;
    return;
  }
  // A lit bomb falls on past the line: the bridge's contact makes it explode, also over a
  // collapsed section, whose sensor the bomb may only reach once its bottom is past the top.
  if (!(lit_ && !exploded_) && pastBridgeLine()) {
    beginContactEnabled = false;
    if (spark_emitter) spark_emitter->stop();
    view_->alpha = kDimmed;
    armed_ = false;
    setPhase(Specs::CATEGORY_NOTHING, Specs::MASK_NOTHING);
    return;
  }
  if (y() > ARMING_LINE) {
    view_->alpha = 1;
    if (!armed_ && !lit_ && !exploded_) {
      armed_ = true;
      setPhase(Specs::CATEGORY_JEEBOMB, Specs::MASK_WALLS_PLINKS_AND_JEEBS);
    }
  }
}

void Jeebomb::handleBeginContact(engine::PhysicsContact& contact) {
  // Lighting clears armed_, so when two creatures touch the bomb in one step only the first lights
  // the fuse.
  if (!armed_ || lit_ || exploded_) return;
  if (!contact.otherObject<Plinkplink_Basic>() && !contact.otherObject<Jeebjeeb_Basic>()) return;
  lightFuse();
}

void Jeebomb::lightFuse() {
  lit_ = true;
  armed_ = false;
  setPhase(Specs::CATEGORY_JEEBOMB_LIT, Specs::MASK_WALLS);
  if (spark_emitter) {
    spark_emitter->stop(true);
    spark_emitter->blendMode = engine::BlendMode::Normal;
    spark_emitter->start();
  }
  // Still kinematic, the bomb hangs where it was bumped until the pulse completes and makes it
  // dynamic.
  body()->setLinearVelocity({0, 0});
  level_.tweens()
      .tween(jeebomb_image, PULSE_MS)
      .to("scale", kSwell)
      .ease("easeOut")
      .reverse()
      .repeat(kPulseLegs)
      .onComplete([this] {
        if (lit_ && !exploded_) body()->setType(engine::BodyType::Dynamic);
      });
  playPanned("jeebomb_light_fuse");
}

void Jeebomb::explode() {
  beginContactEnabled = false;
  // Inside the bridge's contact the type change waits for the step's end: without gravity
  // the step that is being taken does not move the bomb on either.
  body()->setGravityScale(0);
  body()->setType(engine::BodyType::Kinematic);
  body()->setLinearVelocity({0, 0});
  // lit_ stays true through the burst, so a burning bomb is one with lit_ && !exploded_.
  exploded_ = true;
  armed_ = false;
  setPhase(Specs::CATEGORY_NOTHING, Specs::MASK_NOTHING);
  if (spark_emitter) spark_emitter->stop(true);
  if (explosion_emitter) {
    explosion_emitter->stop(true);
    engine::ParticleSettings& s = explosion_emitter->system().settings();
    s.emissionRate = 50;
    s.lifespan = 0.1;
    explosion_emitter->blendMode = engine::BlendMode::Normal;
    explosion_emitter->system().onComplete.disconnectAll(this);
    // Connected before the emitter starts and is advanced, so a completion raised inside either
    // call is heard.
    burstHearer_ = explosion_emitter->system().onComplete.connect(
        [this] {
          explosion_emitter->system().onComplete.disconnect(burstHearer_);
          kill = true;
        },
        this, lifetime().watch());
    explosion_emitter->start(0.5);
    explosion_emitter->advanceTime(1);
  } else {
    // With no emitter there is no completion to wait for, so the bomb is given up at once.
    kill = true;
  }
  // Ends a pulse still running, whose completion and scale changes would otherwise run into the
  // blast.
  level_.tweens().removeTweens(jeebomb_image);
  level_.tweens()
      .tween(jeebomb_image, kBlastMs)
      .onStart([this] {
        jeebomb_image->scaleX = jeebomb_image->scaleY = 1;
        jeebomb_image->alpha = 1;
      })
      .to("scale", kSwell)
      .to("alpha", 0)
      .ease("easeOut");
  playPanned("jeebomb_explode");
}

void Jeebomb::playPanned(const char* id) {
  level_.playSound(id, 1, Utils::soundPan(x()));
}
