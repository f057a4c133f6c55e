#pragma once
// NativeServiceViews: what the desktop's stand-in services show on the native layer, kept in
// step with them through their notices:
//  - the placeholder ads: the banner ("ad_banner") while loaded and visible, at its position
//    and measured size; the full-screen ad ("ad_interstitial") with its close button
//    ("ad_close"): the button ends it as closed, a touch on the ad itself as left-application;
//  - each like button of the social network ("like_button"), a small placeholder button whose
//    press is the like button's click;
//  - the game-service stand-ins' leaderboard and achievements windows ("service_window") with
//    a close button ("window_close").
// All of it sits in one container ("services") on the native stage, brought to the front
// whenever it changes. Texts use the font `fontName` of `fonts` (the engine's built-in one by
// default).
//
// Wiring, once at start-up:
//   NativeStage& native = NativeStage::attach(engine);
//   PlatformServices services(engine, appDir);
//   NativeServiceViews views(native, engine.fonts());
//   views.showAll(services);
#include <string>
#include <vector>

#include "engine/framework/Engine.h"
#include "engine/render/BitmapFont.h"
#include "engine/services/AdsStandIn.h"
#include "engine/services/GameServicesStandIn.h"
#include "engine/services/NativeStage.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/Social.h"

namespace engine {

class NativeServiceViews {
 public:
  NativeServiceViews(NativeStage& stage, const FontLibrary& fonts,
                     std::string fontName = kDebugFont);
  NativeServiceViews(const NativeServiceViews&) = delete;
  NativeServiceViews& operator=(const NativeServiceViews&) = delete;
  ~NativeServiceViews();

  // Shows whatever of `services` draws on the desktop (placeholder ads, like buttons,
  // stand-in windows).
  void showAll(PlatformServices& services);
  void showAds(PlaceholderAdsNetwork& ads);
  void showLikeButtons(SocialNetwork& social);
  void showWindows(ServiceWindowHost& host);

  DisplayObjectContainer& layer() { return *layer_; }

 private:
  struct Like {
    LikeButton* model;
    DisplayObject* view;
  };
  void addLike(LikeButton* model);
  void updateLike(const Like& l);
  void updateBanner();
  void updateFullScreen();
  void updateWindow(ServiceWindowHost* host, DisplayObject*& view);
  std::unique_ptr<DisplayObject> labelButton(const std::string& name, const std::string& label,
                                             float w, float h, uint32_t rgb);
  void toFront();

  NativeStage& stage_;
  const FontLibrary& fonts_;
  std::string font_;
  DisplayObjectContainer* layer_;
  Lifetime life_;
  PlaceholderAdsNetwork* ads_ = nullptr;
  DisplayObject* banner_ = nullptr;
  DisplayObject* fullScreen_ = nullptr;
  std::vector<Like> likes_;
  std::vector<std::pair<ServiceWindowHost*, DisplayObject*>> windows_;
};

}  // namespace engine
