#include "engine/services/Social.h"

#include "engine/core/Log.h"
#include "engine/services/Platform.h"

namespace engine {

void LikeButton::setPosition(int x, int y) {
  // Setting the same place again stays silent, so a caller may repeat it without waking listeners.
  if (x_ == x && y_ == y) return;
  x_ = x;
  y_ = y;
  changed.fire();
}

void LikeButton::setVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  changed.fire();
}

LikeButton& SocialNetwork::createLikeButton(const std::string& pageUrl, int style, int size) {
  // Each button has its own heap allocation, so the returned reference and the pointer passed to
  // listeners stay valid as the vector grows.
  buttons_.push_back(std::make_unique<LikeButton>(pageUrl, style, size));
  LikeButton* made = buttons_.back().get();
  likeButtonCreated.fire(made);
  return *made;
}

StandInSocialNetwork::Invite StandInSocialNetwork::inviteFromSettings(const Settings& s) {
  // Same order as the words below: "cancel" is 1, Invite::Cancel.
  static constexpr Invite kByIndex[] = {Invite::Success, Invite::Cancel, Invite::Error};
  return kByIndex[settingChoice(s, "social_invite", {"success", "cancel", "error"}, 0)];
}

StandInSocialNetwork::StandInSocialNetwork(std::string appId, Invite invite, AnswerPoster post)
    : SocialNetwork(std::move(appId)), invite_(invite), answers_(std::move(post)) {
  log("social (stand-in): instance for app ", redact(this->appId()));
}

void StandInSocialNetwork::appInvite(const std::string&, const std::string&,
                                     InviteHandler onResult) {
  answers_.post([this, onResult = std::move(onResult)] {
    InviteResult r;
    switch (invite_) {
      case Invite::Success:
        r = {InviteResult::SUCCESS, R"({"requestId":"standin-request","to":["standin-friend"]})"};
        break;
      case Invite::Cancel:
        r = {InviteResult::CANCELED, ""};
        break;
      case Invite::Error:
        r = {InviteResult::ERROR, "The invite could not be sent (stand-in)"};
        break;
    }
    if (onResult) onResult(r);
  });
}

void FakeSocialNetwork::appInvite(const std::string& link, const std::string& previewImageUrl,
                                  InviteHandler onResult) {
  calls_.push_back("appInvite " + link + " " + previewImageUrl);
  if (inviteAnswers.empty()) return;
  // Taken at the call, not when the answer runs, so calls made before an answer arrives still get
  // the scripted results in call order.
  InviteResult r = inviteAnswers.front();
  inviteAnswers.pop_front();
  answers_.post([r, onResult = std::move(onResult)] {
    if (onResult) onResult(r);
  });
}

}  // namespace engine
