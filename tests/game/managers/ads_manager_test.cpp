// AdsManager: its routing table (each ad event against each current state) and its requests.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/GameEvents.h"
#include "game/managers/AdsManager.h"
#include "game/states/LoadPlayState.h"
#include "game/states/MainMenuState.h"
#include "game/states/PlayState.h"
#include "game/states/StoreState.h"
#include "support/ShellRig.h"

using engine::AdEventInfo;
using engine::AdsNetwork;
using engine::AdType;

namespace {

// A play state standing in for the run: its flags and the ad events it hears.
class StandInPlayState : public PlayState {
 public:
  void initialize() override {
    GameState::initialize();
    addScreenFader();
    // The key joins this object and the event name, so the two listeners have different keys on
    // the same state.
    for (const char* e : {GameEvents::interstitial_closed, GameEvents::interstitial_failed})
      addListener(e, engine::ListenerKey::tagged(this, e),
                  [this](const engine::Event& ev) { heard.push_back(ev.type); });
  }
  // Event types in order of arrival; a row compares the whole list, so an event sent twice fails
  // as well.
  std::vector<std::string> heard;
};

enum class Where { Title, Loader, Play, PlayLevelUp, PlayGameOver, Store };

const char* whereName(Where w) {
  switch (w) {
    case Where::Title:
      return "title";
    case Where::Loader:
      return "loader";
    case Where::Play:
      return "play";
    case Where::PlayLevelUp:
      return "play, level-up screen";
    case Where::PlayGameOver:
      return "play, game over";
    case Where::Store:
      return "store";
  }
  // Reached only by a value outside the enum. With no default in the switch, a compiler can warn
  // when a new enumerator has no name.
  return "?";
}

struct AdsRig : ShellRig {
  std::unique_ptr<AdsManager> manager;
  // Not owned, and null unless the rig was made for one of the three Play values; it points into
  // the state handed to makeCurrent.
  StandInPlayState* play = nullptr;

  explicit AdsRig(Where where) {
    make(engine::Platform::Other);
    // A fresh record goes in before any state is made or becomes current.
    PlinkPlink::saveGame = std::make_unique<SaveGame>();
    // Takes the address of the base's native object. The base is destroyed after this member, so
    // the pointer stays valid for the manager's whole life.
    manager = std::make_unique<AdsManager>(&native);
    std::unique_ptr<GameState> s;
    switch (where) {
      case Where::Title:
        s = std::make_unique<MainMenuState>();
        break;
      case Where::Loader:
        s = std::make_unique<LoadPlayState>(1);
        break;
      case Where::Store:
        s = std::make_unique<StoreState>();
        break;
      // Serves Play, PlayLevelUp and PlayGameOver. Plain Play leaves both flags false, and they
      // are set before the state becomes current.
      default: {
        auto p = std::make_unique<StandInPlayState>();
        p->isGameOver = where == Where::PlayGameOver;
        p->isInLevelUpScreen = where == Where::PlayLevelUp;
        // The plain pointer has to be taken before the move, which leaves p empty.
        play = p.get();
        s = std::move(p);
      }
    }
    PlinkPlink::makeCurrent(std::move(s));
    frames(40);
  }
  // Sends the event through the network object the manager listens to, so the manager's own
  // subscriptions are tested too.
  void send(const char* event, AdType type = AdType::Interstitial) {
    auto info = std::make_shared<AdEventInfo>();
    info->type = type;
    // The number that the log test expects back in "onAdFailed > 3".
    info->errorCode = 3;
    ads.dispatchEvent(event, engine::EventData::record(info));
  }
};

enum class Banner { Hidden, Shown };

}  // namespace

// Three patterns to keep: the title starts a run on every event but opened, only game over brings
// the banner back, and a play state is told of closed and failed but not of left or opened. The
// exception is failed at game over, which shows the banner and tells the play state nothing.
TEST(AdsManager, RoutesFullScreenAdEventsByTheCurrentState) {
  struct Row {
    const char* event;
    Where where;
    Banner banner;
    const char* heard;  // sent on the play state, "" for nothing
    bool startsARun;
  };
  using W = Where;
  const char* closed = AdsNetwork::CLOSED;
  const char* failed = AdsNetwork::FAILED;
  const char* left = AdsNetwork::LEFT_APPLICATION;
  const char* opened = AdsNetwork::OPENED;
  const std::vector<Row> rows = {
      {closed, W::Title, Banner::Hidden, "", true},
      {closed, W::Loader, Banner::Hidden, "", false},
      {closed, W::Play, Banner::Hidden, "interstitial_closed", false},
      {closed, W::PlayGameOver, Banner::Shown, "interstitial_closed", false},
      {closed, W::Store, Banner::Hidden, "", false},
      {failed, W::Title, Banner::Hidden, "", true},
      {failed, W::Loader, Banner::Hidden, "", false},
      {failed, W::Play, Banner::Hidden, "interstitial_failed", false},
      {failed, W::PlayGameOver, Banner::Shown, "", false},
      {failed, W::Store, Banner::Hidden, "", false},
      {left, W::Title, Banner::Hidden, "", true},
      {left, W::Loader, Banner::Hidden, "", false},
      {left, W::Play, Banner::Hidden, "", false},
      {left, W::PlayGameOver, Banner::Shown, "", false},
      {left, W::Store, Banner::Hidden, "", false},
      {opened, W::Title, Banner::Hidden, "", false},
      {opened, W::Loader, Banner::Hidden, "", false},
      {opened, W::Play, Banner::Hidden, "", false},
      {opened, W::PlayGameOver, Banner::Hidden, "", false},
      {opened, W::Store, Banner::Hidden, "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.event) + " at " + whereName(row.where));
    // A new rig for each row, since one event may change the state or leave entries in the heard
    // list.
    AdsRig rig(row.where);
    // Start from the opposite of what the row expects.
    rig.ads.banner().setVisible(row.banner == Banner::Hidden);
    rig.send(row.event);
    EXPECT_EQ(rig.ads.banner().visible(), row.banner == Banner::Shown);
    if (rig.play) {
      if (*row.heard)
        EXPECT_EQ(rig.play->heard, std::vector<std::string>{row.heard});
      else
        EXPECT_TRUE(rig.play->heard.empty());
    }
    // Read before any frame runs: the change must have been asked for by the event itself, and the
    // 40 frames below only let it complete.
    EXPECT_EQ(rig.app->changingState(), row.startsARun);
    rig.frames(40);
    // At the loader the state is a LoadPlayState already, so finding one there does not mean that
    // a run was started.
    EXPECT_EQ(rig.current<LoadPlayState>() != nullptr,
              row.startsARun || row.where == Where::Loader);
    if (row.startsARun) {
      EXPECT_EQ(rig.current<LoadPlayState>()->startLevel, 1);
    }
  }
}

TEST(AdsManager, ALoadedFullScreenAdShowsOnlyAtGameOverOrInTheLevelUpScreen) {
  const std::pair<Where, bool> rows[] = {
      {Where::Title, false},      {Where::Loader, false},      {Where::Play, false},
      {Where::PlayLevelUp, true}, {Where::PlayGameOver, true}, {Where::Store, false},
  };
  for (auto [where, shown] : rows) {
    SCOPED_TRACE(whereName(where));
    engine::LogCapture log;
    AdsRig rig(where);
    AdsManager::loadAnInterstitial();
    EXPECT_TRUE(log.contains("new ad requested"));
    // The request is answered later, so the ad counts as loaded only after these frames.
    rig.frames(2);
    // A reference, so the count taken after the second request includes the calls added since the
    // first.
    const auto& calls = rig.ads.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "interstitial show"), shown ? 1 : 0);
    EXPECT_EQ(rig.ads.interstitial().isLoaded(), !shown) << "a loaded ad that is not shown waits";
    if (!shown) {
      // The next request shows the waiting ad at once.
      AdsManager::loadAnInterstitial();
      EXPECT_TRUE(log.contains("AD already loaded, showed"));
      // The first request showed nothing here, so the one show is that of the second, even in a
      // state where a newly loaded ad has to wait.
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "interstitial show"), 1);
    }
  }
}

TEST(AdsManager, StartsTheNetworkAndPlacesTheBannerAtTheBottomCentre) {
  engine::LogCapture log;
  AdsRig rig(Where::Title);
  EXPECT_TRUE(rig.ads.started());
  EXPECT_EQ(rig.ads.calls().front(), "start ads-app");
  AdsManager::loadABanner();
  EXPECT_TRUE(rig.ads.banner().visible());
  rig.frames(2);
  EXPECT_EQ(rig.ads.calls().back(), "banner request banner-unit 8");
  // The position follows from the size the network reports. On a stage 1000 wide, a banner 320
  // wide would stand at 500 - 160 = 340, with its lower edge on the stage's bottom.
  const engine::AdSize size = rig.ads.measuredSize;
  EXPECT_EQ(rig.ads.banner().x(), rig.native.stageWidth() / 2 - size.width / 2);
  EXPECT_EQ(rig.ads.banner().y(), rig.native.stageHeight() - size.height);
  EXPECT_TRUE(log.contains("banner ad size receieved. "));
  // A banner's other events change nothing.
  rig.ads.banner().setVisible(true);
  rig.send(AdsNetwork::CLOSED, AdType::Banner);
  rig.send(AdsNetwork::FAILED, AdType::Banner);
  EXPECT_TRUE(rig.ads.banner().visible());
  // The title is the telling place for this: a full-screen ad's closed or failed would hide the
  // banner and start a run here.
  EXPECT_FALSE(rig.app->changingState());
}

TEST(AdsManager, LogsClosedAndFailedFullScreenAds) {
  engine::LogCapture log;
  // In the store these events start no run and show no banner, which leaves the log lines as their
  // result.
  AdsRig rig(Where::Store);
  rig.send(AdsNetwork::CLOSED);
  rig.send(AdsNetwork::FAILED);
  EXPECT_TRUE(log.contains("onAdClosed > interstitial"));
  EXPECT_TRUE(log.contains("onAdFailed > interstitial"));
  EXPECT_TRUE(log.contains("onAdFailed > 3"));
}
