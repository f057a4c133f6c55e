#include "engine/services/NativeServiceViews.h"

#include <algorithm>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/display/Touch.h"
#include "engine/services/NativeButton.h"

namespace engine {
namespace {
std::unique_ptr<DisplayObjectContainer> group(const std::string& name) {
  auto g = std::make_unique<DisplayObjectContainer>();
  g->name = name;
  return g;
}
}  // namespace

NativeServiceViews::NativeServiceViews(NativeStage& stage, const FontLibrary& fonts,
                                       std::string fontName)
    : stage_(stage), fonts_(fonts), font_(std::move(fontName)) {
  layer_ = stage_.addChild(group("services"));
}

NativeServiceViews::~NativeServiceViews() = default;

void NativeServiceViews::showAll(PlatformServices& services) {
  if (auto* ads = dynamic_cast<PlaceholderAdsNetwork*>(services.ads.get())) showAds(*ads);
  if (services.social) showLikeButtons(*services.social);
  if (auto* host = dynamic_cast<ServiceWindowHost*>(services.gameCenter.get())) showWindows(*host);
  if (auto* host = dynamic_cast<ServiceWindowHost*>(services.playGames.get())) showWindows(*host);
}

void NativeServiceViews::toFront() {
  if (layer_->parent() == &stage_) stage_.bringToFront(layer_);
}

std::unique_ptr<DisplayObject> NativeServiceViews::labelButton(const std::string& name,
                                                               const std::string& label, float w,
                                                               float h, uint32_t rgb) {
  auto look = [&](float scale, uint32_t colour) {
    auto g = group("");
    g->addChild(std::make_unique<Quad>(w, h, colour));
    g->addChild(std::make_unique<TextField>(fonts_, w, h, label, font_, 16, 0xFFFFFF));
    g->setScale(scale);
    // Centres a shrunken look: at width 160 and scale 0.9, x is (160 - 144) / 2 = 8.
    g->x = (w - w * scale) / 2;
    g->y = (h - h * scale) / 2;
    return g;
  };
  // The over look adds 16 to each colour channel, 0x455A64 becoming 0x556A74; a channel above 0xEF
  // would carry into the next. The last quad is the hit state, so the full w by h box stays
  // pressable while the down look is smaller.
  auto button = std::make_unique<NativeButton>(look(1, rgb), look(1, rgb + 0x101010),
                                               look(0.9f, rgb), std::make_unique<Quad>(w, h));
  button->name = name;
  return button;
}

// ---- ads ----

void NativeServiceViews::showAds(PlaceholderAdsNetwork& ads) {
  // Set before the updates below, since both read it.
  ads_ = &ads;
  ads.bannerState().changed.connect([this] { updateBanner(); }, this, life_.watch());
  ads.fullScreenChanged.connect([this] { updateFullScreen(); }, this, life_.watch());
  updateBanner();
  updateFullScreen();
}

void NativeServiceViews::updateBanner() {
  if (banner_) layer_->removeChild(banner_);
  // Cleared before the early return, so a hidden banner leaves no pointer to a removed view.
  banner_ = nullptr;
  const BannerState& b = ads_->bannerState();
  if (!ads_->bannerShowing()) return;
  const float w = float(b.size().width), h = float(b.size().height);
  auto view = group("ad_banner");
  view->x = float(b.x());
  view->y = float(b.y());
  view->addChild(std::make_unique<Quad>(w, h, 0x5A5A5A));
  // Leaves a darker frame 2 pixels wide: a 320 by 50 banner gets a 316 by 46 face at (2, 2).
  view->addChild(std::make_unique<Quad>(w - 4, h - 4, 0xD9D9D9))->x = 2;
  view->getChildAt(1)->y = 2;
  view->addChild(std::make_unique<TextField>(fonts_, w, h, "Ad placeholder", font_, 16, 0x303030));
  banner_ = layer_->addChild(std::move(view));
  toFront();
}

void NativeServiceViews::updateFullScreen() {
  if (fullScreen_) layer_->removeChild(fullScreen_);
  fullScreen_ = nullptr;
  if (!ads_->fullScreenShowing()) return;
  const float w = float(stage_.stageWidth()), h = float(stage_.stageHeight());
  auto view = group("ad_interstitial");
  Quad* body = view->addChild(std::make_unique<Quad>(w, h, 0x263238));
  body->name = "ad_body";
  PlaceholderAdsNetwork* ads = ads_;
  body->addListener(display_events::kTouch, ListenerKey::tagged(this, "adBody"),
                    [ads, body](const Event& e) {
                      auto ev = e.data.record<TouchEvent>();
                      const Touch* t = ev ? ev->getTouch(body, TouchPhase::Ended) : nullptr;
                      // A touch dragged off the body before release does not count.
                      if (t && body->getBounds(body).contains(t->getLocation(body))) ads->touchAd();
                    });
  // The text lies over the whole body, so it has to let touches through for the body to be hit.
  view->addChild(std::make_unique<TextField>(fonts_, w, h, "Advertisement\n(placeholder)", font_,
                                             32, 0xECEFF1))
      ->touchable = false;
  auto close = labelButton("ad_close", "X", 64, 64, 0x607D8B);
  close->x = w - 64 - 16;
  close->y = 16;
  close->addListener(NativeButton::TOUCH_END, ListenerKey::tagged(this, "adClose"),
                     [ads](const Event&) { ads->pressClose(); });
  // Added last, so it sits above the body and a press on it is not also a touch on the ad.
  view->addChild(std::move(close));
  fullScreen_ = layer_->addChild(std::move(view));
  toFront();
}

// ---- like buttons ----

void NativeServiceViews::showLikeButtons(SocialNetwork& social) {
  for (const auto& b : social.likeButtons()) addLike(b.get());
  social.likeButtonCreated.connect([this](LikeButton* const& b) { addLike(b); }, this,
                                   life_.watch());
}

void NativeServiceViews::addLike(LikeButton* model) {
  auto view = labelButton("like_button", "Like", LikeButton::kWidth, LikeButton::kHeight, 0x4A6FA5);
  view->addListener(NativeButton::TOUCH_END, ListenerKey::tagged(this, "like"),
                    [model](const Event&) { model->click(); });
  likes_.push_back({model, layer_->addChild(std::move(view))});
  // The callback keeps an index because a later push_back can move the elements and leave a
  // reference dangling.
  const size_t index = likes_.size() - 1;
  model->changed.connect([this, index] { updateLike(likes_[index]); }, this, life_.watch());
  updateLike(likes_.back());
}

void NativeServiceViews::updateLike(const Like& l) {
  l.view->visible = l.model->visible();
  l.view->x = float(l.model->x());
  l.view->y = float(l.model->y());
  toFront();
}

// ---- stand-in windows ----

void NativeServiceViews::showWindows(ServiceWindowHost& host) {
  windows_.push_back({&host, nullptr});
  const size_t index = windows_.size() - 1;
  host.windowChanged.connect(
      [this, index] { updateWindow(windows_[index].first, windows_[index].second); }, this,
      life_.watch());
  updateWindow(&host, windows_.back().second);
}

// The view parameter is the host's own slot in windows_, written through the reference, so
// replacing one host's window leaves the others alone.
void NativeServiceViews::updateWindow(ServiceWindowHost* host, DisplayObject*& view) {
  if (view) layer_->removeChild(view);
  view = nullptr;
  const ServiceWindow* w = host->window();
  if (!w) return;
  const float sw = float(stage_.stageWidth()), sh = float(stage_.stageHeight());
  // Keeps at least 20 pixels free on each side: a 1280 by 720 stage gets 640 by 460 at (320, 130),
  // a 400 by 300 one gets 360 by 260.
  const float pw = std::min(640.f, sw - 40), ph = std::min(460.f, sh - 40);
  const float px = (sw - pw) / 2, py = (sh - ph) / 2;
  auto win = group("service_window");
  win->addChild(std::make_unique<Quad>(sw, sh, 0x000000))->alpha = 0.6f;
  Quad* panel = win->addChild(std::make_unique<Quad>(pw, ph, 0xF5F1E6));
  panel->x = px;
  panel->y = py;
  auto* title =
      win->addChild(std::make_unique<TextField>(fonts_, pw, 48, w->title, font_, 32, 0x263238));
  title->x = px;
  title->y = py + 12;
  std::string rows;
  for (const auto& r : w->rows) rows += (rows.empty() ? "" : "\n") + r;
  // In a panel 460 high the list spans 72 to 392 and the close button starts at 396, so the two do
  // not overlap.
  auto* list = win->addChild(
      std::make_unique<TextField>(fonts_, pw - 48, ph - 140, rows, font_, 16, 0x263238));
  list->setHAlign(HAlign::Left);
  list->setVAlign(VAlign::Top);
  list->x = px + 24;
  list->y = py + 72;
  auto close = labelButton("window_close", "Close", 160, 48, 0x455A64);
  close->x = px + (pw - 160) / 2;
  close->y = py + ph - 48 - 16;
  // The press only tells the host; the view goes when updateWindow() next runs and finds no
  // window.
  close->addListener(NativeButton::TOUCH_END, ListenerKey::tagged(this, "close"),
                     [host](const Event&) { host->closeWindow(); });
  win->addChild(std::move(close));
  view = layer_->addChild(std::move(win));
  toFront();
}

}  // namespace engine
