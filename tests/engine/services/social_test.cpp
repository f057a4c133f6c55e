#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/Social.h"

using namespace engine;

TEST(SocialStandIn, InviteAnswersFromTheSettingOnALaterFrame) {
  struct Case {
    const char* settings;
    const char* result;
    bool hasData;
  } cases[] = {
      {"{}", InviteResult::SUCCESS, true},
      {R"({"social_invite":"cancel"})", InviteResult::CANCELED, false},
      {R"({"social_invite":"error"})", InviteResult::ERROR, true},
      {R"({"social_invite":"maybe"})", InviteResult::SUCCESS, true},  // bad value: default
  };
  for (const Case& c : cases) {
    // Declared before the network that posts into it, so it is destroyed after it.
    AnswerQueue queue;
    StandInSocialNetwork fb(
        "123456789012345",
        StandInSocialNetwork::inviteFromSettings(Settings::fromText(c.settings, "test")),
        queue.poster());
    std::vector<InviteResult> got;
    fb.appInvite("link", "preview", [&](const InviteResult& r) { got.push_back(r); });
    // The callback must not run inside appInvite(): callers may rely on the answer coming later,
    // once the queue delivers.
    EXPECT_TRUE(got.empty());
    queue.deliverAll();
    ASSERT_EQ(got.size(), 1u) << c.settings;
    EXPECT_EQ(got[0].result, c.result) << c.settings;
    // Success and error carry data, a cancelled invite carries none.
    EXPECT_EQ(!got[0].data.empty(), c.hasData) << c.settings;
  }
}

TEST(SocialStandIn, LikeButtonShowHideMoveAndClick) {
  AnswerQueue queue;
  LogCapture logs;
  StandInSocialNetwork fb("123456789012345", StandInSocialNetwork::Invite::Success, queue.poster());
  EXPECT_FALSE(logs.contains("123456789012345"));  // the app id is never logged
  LikeButton& like = fb.createLikeButton("https://example.invalid/page", 2, 1);
  int changes = 0, clicks = 0;
  like.changed.connect([&] { ++changes; });
  // Hiding the button from its own click handler changes it while the signal is still being sent,
  // so click() has to cope with that.
  like.clicked.connect([&] {
    ++clicks;
    like.hide();  // as the title does
  });
  EXPECT_TRUE(like.visible());
  like.hide();
  // Hiding a hidden button is no change and must not be signalled. The count below is thus 4 from
  // five calls: hide, move, show and the hide inside the click count, this one does not.
  like.hide();
  like.setPosition(40, 40);
  like.show();
  like.click();
  EXPECT_FALSE(like.visible());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(changes, 4);  // hidden, moved, shown, hidden
  EXPECT_EQ(like.x(), 40);
  EXPECT_EQ(fb.likeButtons().size(), 1u);
  EXPECT_EQ(like.style(), 2);
}

TEST(SocialFake, ScriptedInvitesAndLoginEvents) {
  AnswerQueue queue;
  FakeSocialNetwork fb("id", queue.poster());
  // One scripted answer for two invites. The first invite uses it up; the second finds no script
  // and stays unanswered.
  fb.inviteAnswers = {{InviteResult::ERROR, "boom"}};
  std::vector<std::string> got;
  fb.appInvite("l", "p", [&](const InviteResult& r) { got.push_back(r.result + ":" + r.data); });
  fb.appInvite("l", "p", [&](const InviteResult& r) { got.push_back(r.result); });  // unscripted
  int logins = 0;
  fb.addListener(SocialNetwork::LOGIN_CANCEL, ListenerKey::tagged(&fb, "x"),
                 [&](const Event&) { ++logins; });
  fb.dispatchEvent(SocialNetwork::LOGIN_CANCEL);
  queue.deliverAll();
  EXPECT_EQ(got, (std::vector<std::string>{"onInviteError:boom"}));
  // Both invites are recorded as calls, including the one that got no answer.
  EXPECT_EQ(fb.calls().size(), 2u);
  EXPECT_EQ(logins, 1);
}
