#pragma once
// PlatformServices: the phone platform's services as the settings choose them, made once at
// start-up and passed to whoever needs them.
//
//  - gameCenter: the Game Center stand-in when `platform` is "ios", else UnsupportedGameCenter.
//  - playGames: the Play Games stand-in when `platform` is "android", else the desktop's
//    NeverStartedPlayGames (the game's non-iOS calls land there).
//  - ads: NoAdsNetwork, or PlaceholderAdsNetwork when `ads` is "placeholder".
//  - social: the social network stand-in, made by createSocial() (the game makes its social
//    network instance at its own step of start-up; null until then).
//  - lifecycle and device.
// Every answer goes through the engine's post() (a later frame); the placeholder ad's
// auto-close uses the engine's timers; the stand-ins keep their scores in the engine's data
// folder; the settings are the engine's.
//
// ServiceIds gathers the identifiers and keys the game hands to these services; each is a
// setting (README, "Settings of the phone services") and is never logged in the clear. The
// back-end's game id and key are the back-end's own (Backend.h).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/services/Ads.h"
#include "engine/services/Answers.h"
#include "engine/services/GameServices.h"
#include "engine/services/Lifecycle.h"
#include "engine/services/Platform.h"
#include "engine/services/Social.h"

namespace engine {

struct ServiceIds {
  std::string adsAppId;            // ads_app_id_ios / ads_app_id_android
  std::string bannerUnit;          // ads_banner_unit_ios / _android
  std::string interstitialUnit;    // ads_interstitial_unit_ios / _android
  std::string socialAppId;         // social_app_id
  std::string socialPageUrl;       // social_page_url
  std::string inviteLink;          // social_invite_link
  std::string invitePreviewImage;  // social_invite_preview
  static ServiceIds fromSettings(const Settings& s, Platform p);
};

class Engine;

class PlatformServices {
 public:
  // `applicationDirectory`: the folder the program and its bundle live in.
  PlatformServices(Engine& engine, std::string applicationDirectory);

  Platform platform() const { return device.platform(); }
  // Gives the stand-ins' achievements windows the game's name for each achievement id.
  void nameAchievements(const std::vector<std::pair<std::string, std::string>>& idsAndNames);
  const ServiceIds& ids() const { return ids_; }
  // Makes the social network stand-in with its application id (once; later calls answer it).
  SocialNetwork& createSocial();

  Device device;
  AppLifecycle lifecycle;
  std::unique_ptr<GameCenter> gameCenter;
  std::unique_ptr<PlayGames> playGames;
  std::unique_ptr<AdsNetwork> ads;
  std::unique_ptr<SocialNetwork> social;

 private:
  Engine& engine_;
  ServiceIds ids_;
};

}  // namespace engine
