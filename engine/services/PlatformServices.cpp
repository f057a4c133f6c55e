/*
 * Chooses one implementation per phone service from the settings and wires it to the engine. The
 * constructor settles the platform through device, then fills gameCenter, playGames and ads, so
 * those three are set once it returns; social waits for createSocial(). The answer posters capture
 * the engine by reference, so the engine must outlive these services.
 */
#include "engine/services/PlatformServices.h"

#include "engine/framework/Engine.h"
#include "engine/services/AdsStandIn.h"
#include "engine/services/GameServicesStandIn.h"

namespace engine {

ServiceIds ServiceIds::fromSettings(const Settings& s, Platform p) {
  ServiceIds ids;
  ids.adsAppId = platformId(s, p, "ads_app_id");
  ids.bannerUnit = platformId(s, p, "ads_banner_unit");
  ids.interstitialUnit = platformId(s, p, "ads_interstitial_unit");
  ids.socialAppId = s.getString("social_app_id", "");
  ids.socialPageUrl = s.getString("social_page_url", "");
  ids.inviteLink = s.getString("social_invite_link", "");
  ids.invitePreviewImage = s.getString("social_invite_preview", "");
  return ids;
}

// The initialisers run in the order the members are declared: ids_ asks device for its platform,
// so device must stay declared ahead of it.
PlatformServices::PlatformServices(Engine& engine, std::string applicationDirectory)
    : device(
          engine.settings(),
          [&engine] {
            return ScreenResolution{engine.screenWidth(), engine.screenHeight()};
          },
          std::move(applicationDirectory)),
      lifecycle(engine),
      engine_(engine),
      ids_(ServiceIds::fromSettings(engine.settings(), device.platform())) {
  const Settings& settings = engine.settings();
  const AnswerPoster post = [&engine](std::function<void()> fn) { engine.post(std::move(fn)); };
  const std::string& dataDir = engine.dataDir();
  const Platform p = device.platform();
  // Both stand-ins' settings are read on every platform: each key is known and type-checked.
  const GameCenterOutcomes gcOutcomes = GameCenterOutcomes::fromSettings(settings);
  const PlayGamesOutcomes pgOutcomes = PlayGamesOutcomes::fromSettings(settings);
  if (p == Platform::IOS)
    gameCenter = std::make_unique<StandInGameCenter>(gcOutcomes, post, dataDir);
  else
    gameCenter = std::make_unique<UnsupportedGameCenter>();
  if (p == Platform::Android)
    playGames = std::make_unique<StandInPlayGames>(pgOutcomes, post, dataDir);
  else
    playGames = std::make_unique<NeverStartedPlayGames>();
  // Option 1 is "placeholder"; "none", a missing key and an unknown word all come out as 0 and get
  // NoAdsNetwork.
  if (settingChoice(settings, "ads", {"none", "placeholder"}, 0) == 1)
    ads = std::make_unique<PlaceholderAdsNetwork>(post, engine.timers());
  else
    ads = std::make_unique<NoAdsNetwork>(post);
}

SocialNetwork& PlatformServices::createSocial() {
  if (!social) {
    // The local reference lets the lambda capture the engine itself instead of this object.
    Engine& engine = engine_;
    social = std::make_unique<StandInSocialNetwork>(
        ids_.socialAppId, StandInSocialNetwork::inviteFromSettings(engine.settings()),
        [&engine](std::function<void()> fn) { engine.post(std::move(fn)); });
  }
  return *social;
}

}  // namespace engine

namespace engine {

void PlatformServices::nameAchievements(
    const std::vector<std::pair<std::string, std::string>>& idsAndNames) {
  auto* gc = dynamic_cast<StandInGameCenter*>(gameCenter.get());
  auto* pg = dynamic_cast<StandInPlayGames*>(playGames.get());
  for (const auto& [id, name] : idsAndNames) {
    if (gc) gc->book().nameAchievement(id, name);
    if (pg) pg->book().nameAchievement(id, name);
  }
}

}  // namespace engine
