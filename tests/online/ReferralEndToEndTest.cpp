// Two installations meet through the fake game server by the pages: B types
// A's code on the referral-code page and is rewarded; A's next beat lists B,
// A's refer-friends page counts B and its friend list shows B's name and act.
#include <string>

#include "ServerShellFixture.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "online/HTTP.h"

namespace {

constexpr int kPad = 2300, kLeft = 2100, kCount = 121, kLink = 122, kListBox = 110, kNotice = 4;
constexpr int kAlertOk = 7001, kAlertText = 7002;

class ReferralEndToEnd : public ServerShellTest {
 protected:
  AppShell& BootAgainstServer() {
    ServerSettings::Current().server_root = server.Root();
    AppShell& a = Make();
    UseServer();
    a.OnFrame();
    return a;
  }


  // An installation with its code and its confirmed name; an empty id keeps
  // the one start-up made.
  std::string Become(const std::string& id, const std::string& name) {
    EXPECT_TRUE(FramesUntil(Idle));
    if (!id.empty()) {
      Global::player_id = id;
      Global::invite_code.clear();
    }
    Global::SetName(name, SaveStore());
    EXPECT_TRUE(FramesUntil([] { return !Global::invite_code.empty() && !Global::name_changed && Idle(); }))
        << Global::invite_code << " " << Global::name_changed << " " << Idle() << "\n" << server.Log();
    return Global::invite_code;
  }

  void Tap(int x, int y) {
    Pointer(0, 0, false);
    Frame();
    Pointer(x, y, true);
    Frame();
    Pointer(0, 0, false);
    Frame();
  }
  void TapButton(int id) { Tap(static_cast<int>(app->buttons_x.at(id)), static_cast<int>(app->buttons_y.at(id))); }
  void TypeDigit(char d) {
    const DisplayNode& pad = *app->ui_bm.at(kPad);
    const int k = d - '0';
    const int row = k == 0 ? 3 : 2 - (k - 1) / 3, col = k == 0 ? 0 : (k - 1) % 3;
    Tap(static_cast<int>(pad.matrix.tx + (col + 0.5) * pad.bitmap->Width() / 3),
        static_cast<int>(pad.matrix.ty + (row + 0.5) * pad.bitmap->Height() / 4));
  }
};

TEST_F(ReferralEndToEnd, AFriendEntersTheCodeIsRewardedCountedAndListed) {
  ASSERT_TRUE(server.Running());
  AppShell& a = BootAgainstServer();
  const std::string b_id = "2222222222222222222";
  const std::string a_code = Become("", "Ann");
  const std::string a_id = Global::player_id;
  ASSERT_FALSE(a_code.empty());

  // B enters A's code on the page, as the top bar opens it.
  const std::string b_code = Become(b_id, "Bo");
  ASSERT_FALSE(b_code.empty());
  ASSERT_NE(b_code, a_code);
  a.ResetAskCode();
  a.SetPage(AppShell::c_askcode);
  Frame();
  TapButton(kLeft);
  Frame();
  for (char d : a_code) TypeDigit(d);
  ASSERT_EQ(a.askcode_code, a_code);
  TapButton(kLeft);
  Frame();
  TapButton(kLeft);
  ASSERT_TRUE(FramesUntil([&] { return a.askcode_state == 5; })) << "state " << a.askcode_state;
  EXPECT_EQ(Global::by_code, a_code);
  ASSERT_TRUE(a.gethero_hero_id.has_value());
  EXPECT_EQ(Global::pow.at(*a.gethero_hero_id).stars, 3);
  EXPECT_TRUE(Global::HeroOwned(*a.gethero_hero_id));
  EXPECT_EQ(a.gethero_reason, "Referral Code Award");
  a.ClearGetHeroAlert();
  a.gethero_hero_id.reset();
  Frame();
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  // A page that stays put (the first-run map would start a match, which sends nothing).
  a.SetPage(AppShell::c_referfriend);
  Global::act_reached = 3;
  Global::SetNextBeatTime(0);
  ASSERT_TRUE(FramesUntil([] { return HTTP::requests[HTTP::heart_beat].in_flight; }));
  ASSERT_TRUE(FramesUntil(Idle));

  // A's next beat lists B; A's page counts B.
  Global::player_id = a_id;
  Global::invite_code = a_code;
  Global::by_code.clear();
  Global::act_reached = 0;
  Global::referrals.clear();
  Global::referral_num = 0;
  Global::SetNextBeatTime(0);
  ASSERT_TRUE(FramesUntil([] { return Global::referral_num > 0 && Idle(); })) << server.Log();
  ASSERT_EQ(Global::referrals.count("c" + b_code), 1u);
  EXPECT_EQ(Global::referrals.at("c" + b_code).n, "Bo");
  EXPECT_EQ(Global::referrals.at("c" + b_code).a, 3);
  a.ButtonsClear();
  a.UIClear();
  a.UITextClear();
  a.SetPage(AppShell::c_referfriend);
  Frame();
  EXPECT_EQ(Shown(kCount), "1 people entered your referral code - ");

  // The link opens the list, drawn from what the server sent.
  const DisplayNode& link = *a.ui_texts.at(kLink);
  Tap(static_cast<int>(link.matrix.tx + AppShell::DisplayedWidth(link) / 2),
      static_cast<int>(link.matrix.ty + AppShell::DisplayedHeight(link) / 2));
  Frame();
  ASSERT_EQ(a.page, AppShell::c_friendlist);
  ASSERT_EQ(a.rf_referrals.size(), 1u);
  EXPECT_EQ(a.rf_referrals[0].n, "Bo");
  EXPECT_EQ(a.rf_referrals[0].a, 3);
  const auto served = a.ui_bmp.at(kListBox);

  // The same row given locally draws the same table; another name or act does not.
  const ReferralEntry sent = Global::referrals.at("c" + b_code);
  const auto listed = [&](const std::string& name, int act) {
    Global::referrals.clear();
    Global::referrals["c" + b_code] = ReferralEntry{name, act, sent.c, sent.u};
    a.ButtonsClear();
    a.UIClear();
    a.UITextClear();
    a.SetPage(AppShell::c_friendlist);
    Frame();
    return a.ui_bmp.at(kListBox);
  };
  const auto same = [](const Bitmap& x, const Bitmap& y) {
    if (x.Width() != y.Width() || x.Height() != y.Height()) return false;
    for (int j = 0; j < x.Height(); ++j)
      for (int i = 0; i < x.Width(); ++i)
        if (x.GetPixel32(i, j) != y.GetPixel32(i, j)) return false;
    return true;
  };
  EXPECT_TRUE(same(*served, *listed("Bo", 3)));
  EXPECT_FALSE(same(*served, *listed("Ann", 3)));
  EXPECT_FALSE(same(*served, *listed("Bo", 2)));
}

// A refusal that gives no reason ends the wait in the frame it arrives and
// says the code was refused; its OK leads to the map, the code is no longer
// sent and another can be entered.
TEST_F(ReferralEndToEnd, ARefusalWithoutAReasonSaysTheCodeWasRefused) {
  ASSERT_TRUE(server.Running());
  AppShell& a = BootAgainstServer();
  ASSERT_FALSE(Become("", "Ann").empty());
  a.ResetAskCode();
  a.SetPage(AppShell::c_askcode);
  Frame();
  TapButton(kLeft);
  Frame();
  for (char d : std::string("5555")) TypeDigit(d);
  TapButton(kLeft);
  Frame();
  ASSERT_EQ(a.askcode_state, 2);
  ASSERT_TRUE(server.Next("by.php", "fail"));  // <r><fail></fail></r>
  TapButton(kLeft);
  // The reply is handled at the start of a frame; that frame's page run leaves state 3.
  ASSERT_TRUE(FramesUntil([] { return Global::by_code_submitting.empty(); })) << server.Log();
  EXPECT_EQ(a.askcode_state, 5);
  Frame();
  EXPECT_EQ(Shown(kAlertText), "Wrong Code.  Please check and input again.");
  EXPECT_FALSE(a.ui_texts.count(kNotice)) << "not the notice of a server out of reach";
  Pointer(0, 0, false);
  Frame();
  Pointer(static_cast<int>(a.buttons_x.at(kAlertOk)), static_cast<int>(a.buttons_y.at(kAlertOk)), true);
  Frame();
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  EXPECT_TRUE(Global::by_code.empty());
  EXPECT_FALSE(HTTP::requests[HTTP::submit_by_code].failed);
  size_t sends = 0;
  for (size_t at = server.Log().find("/1.05/by.php"); at != std::string::npos;
       at = server.Log().find("/1.05/by.php", at + 1)) {
    ++sends;
  }
  EXPECT_EQ(sends, 1u);
}

}  // namespace
