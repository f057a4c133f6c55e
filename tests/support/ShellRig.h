#pragma once
// ShellRig: the application over fakes of every platform service, on an engine with the null
// renderer, frame by frame as the hosts run it. The asset folder is the built bundle, or an
// empty folder for tests that need no assets (the load then completes at once).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/framework/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/AdsFake.h"
#include "engine/services/FakeBackend.h"
#include "engine/services/GameServicesFake.h"
#include "engine/services/NativePictures.h"
#include "engine/services/NativeStage.h"
#include "engine/services/Social.h"
#include "game/core/PlinkPlink.h"

struct ShellRig {
  engine::NullRenderer renderer;
  engine::Engine engine{renderer};
  engine::NativeStage& native = engine::NativeStage::attach(engine);
  engine::PixelPictures pictures{renderer};
  engine::AnswerPoster post = [this](std::function<void()> fn) { engine.post(std::move(fn)); };
  engine::FakeGameCenter gameCenter{post};
  engine::FakePlayGames playGames{post};
  engine::FakeAdsNetwork ads{post};
  engine::FakeSocialNetwork social{"social-app", post};
  engine::FakeBackend backend{post, engine.timers()};
  std::unique_ptr<PlinkPlink> app;

  // An empty folder, for runs that load no assets.
  static std::string noAssets();
  static std::string bundle() { return PLINK_ASSET_DISK_DIR; }

  // Makes the application (not started).
  PlinkPlink& make(engine::Platform platform, const std::string& assetFolder = noAssets());
  // make() and start().
  PlinkPlink& start(engine::Platform platform, const std::string& assetFolder = noAssets());
  void frames(int n);
  // Runs frames until `done` holds (at most `max`); true when it did.
  bool runUntil(const std::function<bool()>& done, int max = 2000);
  // Runs until a MainMenuState is current and built.
  bool runUntilTitle(int max = 2000);
  template <class S>
  S* current() const {
    return dynamic_cast<S*>(engine.currentState());
  }
  // A tap (began and ended) at the centre of `target`'s stage bounds, delivered over two
  // frames.
  void tap(const engine::DisplayObject* target);
};
