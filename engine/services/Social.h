#pragma once
// Social: the social network. An instance by application id with login success, cancel and
// error events; a like button for the game's page, placed on the native layer in native stage
// pixels, shown and hidden, with a click notice; and the app invite, which answers on a later
// frame with an InviteResult: "onInviteSuccess" (with its data), "onInviteCanceled" or
// "onInviteError".
//
// Implementations: StandInSocialNetwork (the desktop: the like button is a small placeholder
// button that the native layer draws; the invite's answer comes from the setting
// `social_invite`) and FakeSocialNetwork (scripted, for tests). The application id is a
// setting and is never logged in the clear.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Settings.h"
#include "engine/services/Answers.h"

namespace engine {

struct InviteResult {
  static constexpr const char* SUCCESS = "onInviteSuccess";
  static constexpr const char* CANCELED = "onInviteCanceled";
  static constexpr const char* ERROR = "onInviteError";
  std::string result;
  std::string data;
};

class LikeButton {
 public:
  // A placeholder like button's size in native stage pixels.
  static constexpr int kWidth = 120;
  static constexpr int kHeight = 40;

  LikeButton(std::string pageUrl, int style, int size)
      : pageUrl_(std::move(pageUrl)), style_(style), size_(size) {}
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  bool visible() const { return visible_; }
  void setPosition(int x, int y);
  int x() const { return x_; }
  int y() const { return y_; }
  const std::string& pageUrl() const { return pageUrl_; }
  int style() const { return style_; }
  int sizeCode() const { return size_; }

  // The player pressed it (the native layer calls this); fires `clicked`.
  void click() { clicked.fire(); }
  Notifier<> clicked;
  // Fired when it is shown, hidden or moved.
  Notifier<> changed;

 private:
  void setVisible(bool on);
  std::string pageUrl_;
  int style_ = 0, size_ = 0;
  bool visible_ = true;
  int x_ = 0, y_ = 0;
};

class SocialNetwork : public EventDispatcher {
 public:
  static constexpr const char* LOGIN_SUCCESS = "socialLoginSuccess";
  static constexpr const char* LOGIN_CANCEL = "socialLoginCancel";
  static constexpr const char* LOGIN_ERROR = "socialLoginError";  // text: message
  using InviteHandler = std::function<void(const InviteResult&)>;

  const std::string& appId() const { return appId_; }
  // The app's key hash (a secret: log it through redact()).
  virtual std::string keyHash() const = 0;
  // Makes a like button for `pageUrl` with the network's style and size codes; the network
  // owns it. It starts visible at 0, 0.
  LikeButton& createLikeButton(const std::string& pageUrl, int style, int size);
  // The buttons made so far, oldest first.
  const std::vector<std::unique_ptr<LikeButton>>& likeButtons() const { return buttons_; }
  // Fired with each new like button (the native layer draws it).
  Notifier<LikeButton*> likeButtonCreated;
  // Opens the app invite; `onResult` gets its answer on a later frame.
  virtual void appInvite(const std::string& link, const std::string& previewImageUrl,
                         InviteHandler onResult) = 0;

 protected:
  explicit SocialNetwork(std::string appId) : appId_(std::move(appId)) {}

 private:
  std::string appId_;
  std::vector<std::unique_ptr<LikeButton>> buttons_;
};

class StandInSocialNetwork : public SocialNetwork {
 public:
  enum class Invite { Success, Cancel, Error };
  // The invite's answer from the setting `social_invite` ("success", the default, "cancel",
  // "error").
  static Invite inviteFromSettings(const Settings& s);

  StandInSocialNetwork(std::string appId, Invite invite, AnswerPoster post);
  std::string keyHash() const override { return "standin-key-hash"; }
  void appInvite(const std::string& link, const std::string& previewImageUrl,
                 InviteHandler onResult) override;

 private:
  Invite invite_;
  AnswerChannel answers_;
};

class FakeSocialNetwork : public SocialNetwork {
 public:
  FakeSocialNetwork(std::string appId, AnswerPoster post)
      : SocialNetwork(std::move(appId)), answers_(std::move(post)) {}
  // One answer per appInvite(); with nothing scripted the invite never answers.
  std::deque<InviteResult> inviteAnswers;
  const std::vector<std::string>& calls() const { return calls_; }

  std::string keyHash() const override { return "fake-key-hash"; }
  void appInvite(const std::string& link, const std::string& previewImageUrl,
                 InviteHandler onResult) override;

 private:
  AnswerChannel answers_;
  std::vector<std::string> calls_;
};

}  // namespace engine
