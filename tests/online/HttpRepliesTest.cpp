/*
 * Sends online requests, answers them with hand-written XML over a canned net and checks what
 * reaches Global, Announcement, InHouseAd and the store. A test sets the values a reply could
 * touch, sends, lets the reply arrive and reads the result, mostly through one SendAndAnswer call;
 * where the request itself or the moment between matters, Reply, Send and Poll are called apart.
 * Global and HTTP::requests outlive a single exchange, so tests with several replies reset what
 * the next one is judged by, or count on what the last one left.
 */
#include <gtest/gtest.h>

#include "data/Global.h"
#include "data/SaveValue.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "online/OnlineFixture.h"
#include "platform/api/Store.h"

namespace {

namespace sv = savevalue;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// `count` friends with codes from `first` up, named by their code.
std::string Friends(int count, int first = 100000) {
  // The codes run without a gap, so Friends(1001) ends at 101000 and a test can name the first
  // friend past a cap.
  std::string out;
  for (int i = 0; i < count; ++i) {
    const std::string c = std::to_string(first + i);
    out += "<rf><n>f" + c + "</n><a>1</a><c>" + c + "</c></rf>";
  }
  return out;
}

// Worked by hand: 5000*3 + 3000*7 - (5 + 8 + 11) + 17 + 4321*19 = 118092 = 52571 (mod 65521).
const std::string kEarn =
    "<code>4321</code><act>1</act><stg>3</stg><stg>2</stg><lv>5000</lv><lv>0</lv><lv>3000</lv>"
    "<lc>-1</lc><lc>-1</lc><lc>-1</lc><full>1</full>";

class HttpReplies : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    Global::stages = std::vector<std::vector<int>>(40, std::vector<int>(16, 0));
    // This count stands in row 0, while the records below arrive for act 1 or 2 and are looked up
    // in rows 1 and 2.
    Global::stages[0][1] = 2;
  }
  void Beat(const std::string& body) { SendAndAnswer(HTTP::heart_beat, "beat.php", body); }
  // Seconds from the platform's clock to the next beat. next_beat_time must be set, as it is read
  // without a check.
  double BeatDueInSeconds() const {
    return (sv::LocalToEpoch(*Global::next_beat_time) - platform->clock().EpochMilliseconds()) / 1000;
  }
  const HTTP::Request& State(int kind) const { return HTTP::requests[kind]; }
};

TEST_F(HttpReplies, AnInviteCodeIsStoredAndTheFirstBeatComesHalfAnHourLater) {
  // Cleared first, so that the code found afterwards can only come from the reply.
  Global::invite_code.clear();
  // The leading zero shows that a code is kept as text; read as a number it would come back as
  // 123456.
  SendAndAnswer(HTTP::request_invite_code, "create.php", "<r><succ/><u>17</u><c>0123456</c></r>");
  EXPECT_EQ(Global::invite_code, "0123456");
  EXPECT_EQ(sv::ReadText(*store->Get("invite_code")), "0123456");
  EXPECT_EQ(Global::update_u, 17);
  EXPECT_EQ(State(HTTP::request_invite_code).tries, 0);
  EXPECT_FALSE(State(HTTP::request_invite_code).in_flight);
  EXPECT_NEAR(BeatDueInSeconds(), 1800, 1);
}

// A success without a usable code would ask again every frame, and a code
// page would wait for ever: both count as failures.
TEST_F(HttpReplies, ASuccessWithoutAValidCodeIsAFailure) {
  // In turn: no code, an empty one, one with a letter, one of 19 digits and one with a sign.
  for (const std::string c : {"", "<c></c>", "<c>12a</c>", "<c>1234567890123456789</c>", "<c>-5</c>"}) {
    // Clears the marks of the case before, so that `failed` belongs to this reply.
    HTTP::Reset();
    Global::invite_code.clear();
    SendAndAnswer(HTTP::request_invite_code, "create.php", "<r><succ/>" + c + "</r>");
    EXPECT_TRUE(Global::invite_code.empty()) << c;
    EXPECT_TRUE(State(HTTP::request_invite_code).failed) << c;
    // The same body now answers a friend's code, which needs one being submitted.
    Global::invite_code = "4321";
    Global::by_code_submitting = "5678";
    SendAndAnswer(HTTP::submit_by_code, "by.php", "<r><succ/>" + c + "</r>");
    EXPECT_TRUE(Global::by_code.empty()) << c;
    // An unusable answer keeps the code being submitted, whereas a refusal by the server, as in
    // the next test, clears it.
    EXPECT_EQ(Global::by_code_submitting, "5678") << c;
    EXPECT_TRUE(State(HTTP::submit_by_code).failed) << c;
  }
}

TEST_F(HttpReplies, AFriendsCodeIsAcceptedOrRefusedWithTheServersReason) {
  Global::by_code_submitting = "5678";
  SendAndAnswer(HTTP::submit_by_code, "by.php", "<r><fail>No such code</fail></r>");
  EXPECT_EQ(Global::by_code_failed_reason, "No such code");
  EXPECT_TRUE(Global::by_code_submitting.empty());
  // A refusal is a valid answer, so the request has not failed; but only a success sets the count
  // of tries back to 0, so it stays at 1.
  EXPECT_FALSE(State(HTTP::submit_by_code).failed);
  EXPECT_EQ(State(HTTP::submit_by_code).tries, 1);
  Global::by_code_submitting = "5678";
  SendAndAnswer(HTTP::submit_by_code, "by.php", "<r><succ/><c>5678</c></r>");
  EXPECT_EQ(Global::by_code, "5678");
  // The success also clears the reason left by the refusal before it.
  EXPECT_TRUE(Global::by_code_failed_reason.empty());
  EXPECT_EQ(State(HTTP::submit_by_code).tries, 0);
}

TEST_F(HttpReplies, ANameIsConfirmedOnlyBySuccess) {
  Global::name_changed = true;
  SendAndAnswer(HTTP::request_name_change, "name.php", "<r><fail>taken</fail></r>");
  EXPECT_TRUE(Global::name_changed);
  // Here `fail` does count as a failure, unlike in the answers to a friend's code or a beat, and
  // the name keeps its changed mark.
  EXPECT_TRUE(State(HTTP::request_name_change).failed);
  SendAndAnswer(HTTP::request_name_change, "name.php", "<r><succ/></r>");
  EXPECT_FALSE(Global::name_changed);
  EXPECT_EQ(State(HTTP::request_name_change).tries, 0);
}

TEST_F(HttpReplies, ARefusedBeatStillReplacesTheNoticesAndWaitsHalfAnHour) {
  // The reply has no `succ`, yet the notices and their version are taken from it.
  Beat("<r><fail>busy</fail><nv>7</nv><an><t>One</t><n>Go</n><l>http://127.0.0.1/a</l></an>"
       "<an><t>Two</t><n></n><l></l></an></r>");
  EXPECT_EQ(Announcement::texts, (std::vector<std::string>{"One", "Two"}));
  // The empty `n` is kept as an empty text, so that the lists of the notices stay in step.
  EXPECT_EQ(Announcement::links, (std::vector<std::string>{"Go", ""}));
  EXPECT_EQ(Announcement::show_i, 0);
  EXPECT_EQ(Announcement::ver, 7);
  EXPECT_FALSE(State(HTTP::heart_beat).failed);
  EXPECT_EQ(State(HTTP::heart_beat).tries, 1);
  EXPECT_NEAR(BeatDueInSeconds(), 1800, 1);
  // Stored as the shown index, the version and three texts a notice.
  auto stored = store->Get("ann");
  ASSERT_TRUE(stored);
  // One index, one version and two notices of three texts: 2 + 2 x 3 = 8.
  EXPECT_EQ(stored->AsArray()->dense.size(), 8u);
}

TEST_F(HttpReplies, ASuccessfulBeatSetsVersionHardFlagAndUpdateCounter) {
  Global::need_hard_beat = 2;
  Global::update_u = 5;
  Beat("<r><succ/><v>1090</v><hard/></r>");
  EXPECT_EQ(Global::get_ver, 1090);
  // `hard` brings the flag from 2 to 0, in memory and, as the next line checks, in the store.
  EXPECT_EQ(Global::need_hard_beat, 0);
  EXPECT_EQ(sv::ReadInt(*store->Get("need_hard_beat")), 0);
  EXPECT_EQ(Global::update_u, 0);  // no `u`: 0
  EXPECT_EQ(State(HTTP::heart_beat).tries, 0);
}

TEST_F(HttpReplies, AnAdVersionWithoutAdsEmptiesTheList) {
  InHouseAd::bmp_URLs = {"http://127.0.0.1/p.png"};
  InHouseAd::land_URLs = {"http://127.0.0.1/"};
  InHouseAd::Save();
  // An `av` without `ad` means an empty list. A missing `rf`, as the next test shows, leaves the
  // friends as they are.
  Beat("<r><succ/><av>3</av></r>");
  EXPECT_TRUE(InHouseAd::bmp_URLs.empty());
  EXPECT_FALSE(InHouseAd::isAvailable);
  EXPECT_EQ(InHouseAd::ver, 3);
  // The version is the second element of the stored array.
  EXPECT_EQ(sv::ReadInt(*store->Get("iha")->AsArray()->At(1)), 3);
}

TEST_F(HttpReplies, TheReferralListKeepsGrantedRewardsPerFriend) {
  // No `rf`: the list stays and is not marked new.
  Global::referrals = {{"c11", ReferralEntry{"Ann", 3, "11", 3}}, {"c22", ReferralEntry{"Bo", 1, "22", 1}}};
  Global::referral_num = 2;
  Beat("<r><succ/></r>");
  EXPECT_EQ(Global::referrals.size(), 2u);
  EXPECT_FALSE(Global::referral_list_updated);
  // Bo is dropped; Ann keeps 3; a new friend starts at 0.
  Beat("<r><succ/><rf><n>Ann</n><a>4</a><c>11</c></rf><rf><n>Cy</n><a>1</a><c>33</c></rf></r>");
  ASSERT_EQ(Global::referrals.size(), 2u);
  // `u` is the client's own count and survives the new list, while `a` follows the reply from 3 to
  // 4.
  EXPECT_EQ(Global::referrals.at("c11").u, 3);
  EXPECT_EQ(Global::referrals.at("c11").a, 4);
  EXPECT_EQ(Global::referrals.at("c33").u, 0);
  // Still 2, since Bo went as Cy came; the count alone would not show that the list was replaced.
  EXPECT_EQ(Global::referral_num, 2);
  EXPECT_TRUE(Global::referral_list_updated);
  // Bo sent again is not rewarded twice.
  Beat("<r><succ/><rf><n>Bo</n><a>1</a><c>22</c></rf></r>");
  ASSERT_EQ(Global::referrals.size(), 1u);
  // Bo was missing from the list before this one, so his count must be remembered beyond the list
  // itself; taken for a new friend he would start at 0.
  EXPECT_EQ(Global::referrals.at("c22").u, 1);
}

// A number is its text read as a decimal integer; a text that is not one
// reads as 0 and the reply applies as sent. Blanks around the digits are the
// reply's layout, so " 12" is 12, while "12x" is no number at all.
TEST_F(HttpReplies, ANumberThatIsNotANumberReadsAsZero) {
  // None of the expected values is 9, the number set before each reply, so a field that was not
  // written shows up.
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},    {"abc", 0},   {" 12", 12}, {"12x", 0},   {"\n 12 \n", 12}, {"+12", 12},
      {"1.5", 0}, {"1 2", 0},   {"-", 0},    {"0x1F", 0},  {"12345678901x", 0},
  };
  const std::string earn_cc = "<cc>52571</cc>";  // kEarn's stages are not in the check
  for (const auto& c : cases) {
    const std::string v = c.text;
    // The quotes make blanks and line breaks in the text visible in a failure message.
    SCOPED_TRACE("\"" + v + "\"");
    HTTP::Reset();
    Global::invite_code.clear();
    Global::update_u = 9;
    SendAndAnswer(HTTP::request_invite_code, "create.php", "<r><succ/><u>" + v + "</u><c>4243</c></r>");
    EXPECT_EQ(Global::invite_code, "4243");
    EXPECT_EQ(Global::update_u, c.value);

    Global::update_u = 9;
    Global::get_ver = 9;
    // One beat carries the text in five number fields at once: `av`, `nv`, `v`, a friend's `a` and
    // `u`.
    Beat("<r><av>" + v + "</av><nv>" + v + "</nv><an><t>hi</t><n/><l/></an><succ/><v>" + v +
         "</v><rf><n>Ann</n><a>" + v + "</a><c>77</c></rf><u>" + v + "</u></r>");
    EXPECT_FALSE(State(HTTP::heart_beat).failed);
    EXPECT_EQ(InHouseAd::ver, c.value);
    EXPECT_EQ(Announcement::ver, c.value);
    EXPECT_EQ(Announcement::texts, std::vector<std::string>{"hi"});
    EXPECT_EQ(Global::get_ver, c.value);
    EXPECT_EQ(Global::update_u, c.value);
    ASSERT_EQ(Global::referrals.count("c77"), 1u);
    EXPECT_EQ(Global::referrals.at("c77").a, c.value);

    // A stage count of an earned record.
    Global::act_reached = 0;
    // The progress is emptied for each case, or a 12 merged in an earlier turn could pass for this
    // one's.
    Global::stages = std::vector<std::vector<int>>(40, std::vector<int>(16, 0));
    std::string earn = kEarn;
    // 12 is the length of "<stg>3</stg>", so exactly the first stage count is replaced and the
    // second stays 2.
    earn.replace(earn.find("<stg>3</stg>"), 12, "<stg>" + v + "</stg>");
    SendAndAnswer(HTTP::op_code, "op.php", "<r><succ/><a>toearn</a>" + earn + earn_cc + "</r>");
    EXPECT_EQ(Global::server_op_state, "toearn");
    EXPECT_EQ(Global::act_reached, 1);
    EXPECT_EQ(Global::stages[1][1], c.value);
    EXPECT_EQ(Global::stages[1][2], 2);
  }
}

// Where 0 would pass for a real value the reply is still refused: a code, a
// check number; and so is a number past 32 bits.
TEST_F(HttpReplies, ACodeOrCheckNumberThatIsNotANumberAndANumberPastItsRangeStillRefuse) {
  // The first two lie one step outside the signed 32-bit range. 4294967296 would become 0 if cut
  // to 32 bits, and the blanks around it do not save it. "12345678901x" above is no number, so it
  // reads as 0 instead.
  for (const std::string u : {"2147483648", "-2147483649", "99999999999", " 4294967296 "}) {
    HTTP::Reset();
    Global::invite_code.clear();
    SendAndAnswer(HTTP::request_invite_code, "create.php", "<r><succ/><u>" + u + "</u><c>4243</c></r>");
    EXPECT_TRUE(Global::invite_code.empty()) << u;
    EXPECT_TRUE(State(HTTP::request_invite_code).failed) << u;
  }
  Global::invite_code = "4321";
  // The record itself is good, with 52571 as its check number; only that number is missing or
  // unreadable, and so nothing may be merged.
  for (const std::string cc : {"", "<cc></cc>", "<cc>abc</cc>", "<cc>12x</cc>", "<cc>99999999999</cc>"}) {
    HTTP::Reset();
    SendAndAnswer(HTTP::op_code, "op.php", "<r><succ/><a>toearn</a>" + kEarn + cc + "</r>");
    EXPECT_TRUE(State(HTTP::op_code).failed) << cc;
    EXPECT_EQ(Global::act_reached, 0) << cc;
  }
  for (const std::string c : {"", "abc", "12x"}) {
    Beat("<r><succ/><v>1090</v><rf><n>x</n><a>1</a><c>" + c + "</c></rf></r>");
    EXPECT_TRUE(State(HTTP::heart_beat).failed) << c;
    // 1080 is the version from before the beat: the good `v` ahead of the bad friend is not
    // applied either.
    EXPECT_EQ(Global::get_ver, 1080) << c;
  }
}

// Lists longer than the client keeps: the first 20 ads, 50 notices and 1000
// friends stand, the rest of the reply applies, and the friends past the list
// are counted beside it.
TEST_F(HttpReplies, ListsPastTheirCapsKeepTheirFirstEntries) {
  std::string ads, notices;
  // Every list is sent one entry past its cap: 21 ads, 51 notices and 1001 friends.
  for (int i = 0; i < 21; ++i) {
    ads += "<ad><b>http://127.0.0.1/p" + std::to_string(i) + ".png</b><l>http://127.0.0.1/</l></ad>";
  }
  for (int i = 0; i < 51; ++i) notices += "<an><t>t" + std::to_string(i) + "</t><n/><l/></an>";
  Global::need_hard_beat = 2;
  Beat("<r><av>5</av>" + ads + "<nv>6</nv>" + notices + "<succ/><v>1090</v><hard/>" + Friends(1001) +
       "<u>12</u></r>");
  EXPECT_FALSE(State(HTTP::heart_beat).failed);
  EXPECT_EQ(State(HTTP::heart_beat).tries, 0);
  ASSERT_EQ(InHouseAd::bmp_URLs.size(), 20u);
  EXPECT_EQ(InHouseAd::bmp_URLs.back(), "http://127.0.0.1/p19.png");
  EXPECT_EQ(InHouseAd::ver, 5);
  ASSERT_EQ(Announcement::texts.size(), 50u);
  EXPECT_EQ(Announcement::texts.back(), "t49");
  EXPECT_EQ(Announcement::ver, 6);
  // Only kept notices are stored: the index, the version and 50 x 3 texts make 152.
  EXPECT_EQ(store->Get("ann")->AsArray()->dense.size(), 2u + 3 * 50);
  EXPECT_EQ(Global::get_ver, 1090);
  EXPECT_EQ(Global::need_hard_beat, 0);
  EXPECT_EQ(Global::update_u, 12);
  EXPECT_NEAR(BeatDueInSeconds(), 1800, 1);
  EXPECT_EQ(Global::referrals.size(), 1000u);
  EXPECT_EQ(Global::referrals.count("c100999"), 1u);
  // Code 101000 is the 1001st friend, the one that is only counted.
  EXPECT_EQ(Global::referrals.count("c101000"), 0u);
  EXPECT_EQ(Global::referral_num, 1000);
  EXPECT_EQ(Global::referral_num_cut, 1);
  EXPECT_TRUE(Global::referral_list_updated);

  Beat("<r><succ/>" + Friends(5000) + "</r>");
  EXPECT_FALSE(State(HTTP::heart_beat).failed);
  EXPECT_EQ(Global::referral_num, 1000);
  // 5000 sent less 1000 kept. The number describes the latest list and does not add to the 1 from
  // the beat before.
  EXPECT_EQ(Global::referral_num_cut, 4000);
  EXPECT_EQ(sv::ReadReferrals(*store->Get("referrals"))->size(), 1000u);
  EXPECT_EQ(store->Get("referral_num_cut"), sv::Int(4000));

  // A friend sent again is one friend: its later entry replaces the first.
  Beat("<r><succ/>" + Friends(1000) + "<rf><n>again</n><a>6</a><c>100000</c></rf></r>");
  EXPECT_EQ(Global::referral_num, 1000);
  // 1001 entries with 1000 different codes: the cut counts friends and not entries, so nothing is
  // over.
  EXPECT_EQ(Global::referral_num_cut, 0);
  EXPECT_EQ(Global::referrals.at("c100000").n, "again");
  EXPECT_EQ(Global::referrals.at("c100000").a, 6);
  // A cut of 0 is stored as no key at all.
  EXPECT_FALSE(store->Get("referral_num_cut"));
}

// One value out of bounds fails the whole reply: no list, flag or store
// changes; an entry past a list's cap is checked like the kept ones.
TEST_F(HttpReplies, AReplyOutsideTheLimitsChangesNothing) {
  // A valid ad and a valid notice, used to fill the lists up to their caps so that the entry after
  // them is the only fault.
  const std::string ad = "<ad><b>http://127.0.0.1/p.png</b><l>http://127.0.0.1/</l></ad>";
  const std::string an = "<an><t>t</t><n>n</n><l></l></an>";
  // Many bodies put a good part, such as `nv` 1, beside the bad one, so that a reply applied piece
  // by piece would be noticed. The last is well formed and fails by its size alone, 600 KB of
  // blanks.
  const std::vector<std::string> cases = {
      "",
      "<r><succ/>",
      "<!DOCTYPE r [<!ENTITY x \"y\">]><r><succ/><nv>1</nv></r>",
      "<r><succ/><av>1</av>" + Repeat(ad, 20) + "<ad><b>http://127.0.0.1/a b</b><l/></ad></r>",
      "<r><succ/><nv>1</nv>" + Repeat(an, 50) + "<an><t>\xC3\x28</t><n/><l/></an></r>",
      "<r><succ/>" + Friends(1000) + "<rf><n>x</n><a>1</a></rf></r>",
      "<r><succ/><nv>1</nv><u>2147483648</u></r>",
      "<r><succ/><v>99999999999</v></r>",
      "<r><succ/><nv>1</nv><an><t>\xC3\x28</t><n/><l/></an></r>",
      "<r><succ/><nv>1</nv><an><t>a\x01</t><n/><l/></an></r>",
      "<r><succ/><av>1</av><ad><b>http://127.0.0.1/" + std::string(2048, 'a') + "</b><l/></ad></r>",
      "<r><succ/><rf><n>x</n><a>1</a><c>1234567890123456789</c></rf></r>",
      "<r><succ/><rf><n>x</n><a>1</a></rf></r>",
      "<r><succ/><nv>1</nv><an><t>" + std::string(5000, 'a') + "</t><n/><l/></an></r>",
      "<r><succ/><nv>1</nv>" + std::string(600 * 1024, ' ') + "</r>",
  };
  Announcement::texts = {"old"};
  Announcement::links = {""};
  Announcement::land_URLs = {""};
  Announcement::ver = 4;
  Announcement::Save();
  const auto before = store->Get("ann");
  for (const std::string& body : cases) {
    HTTP::Reset();
    // An empty LocalTime has the year 1980, so a beat that was put off by the reply would show
    // another year.
    Global::next_beat_time = LocalTime{};
    Global::update_u = 9;
    Beat(body);
    EXPECT_TRUE(State(HTTP::heart_beat).failed) << body.substr(0, 80);
    EXPECT_EQ(Announcement::texts, std::vector<std::string>{"old"}) << body.substr(0, 80);
    EXPECT_EQ(Announcement::ver, 4);
    EXPECT_EQ(Global::update_u, 9);
    EXPECT_EQ(Global::next_beat_time->year, 1980);
    EXPECT_TRUE(Global::referrals.empty());
    // The stored notices are compared as well, since lists restored only in memory would come back
    // wrong on the next load.
    EXPECT_TRUE(store->Get("ann") == before);
  }
}

TEST_F(HttpReplies, AnOperatorCheckOfANewSaveUploadsTheProgress) {
  Global::saved_hold = false;
  SendAndAnswer(HTTP::op_code, "op.php", "<r><succ/><a>saved</a></r>");
  EXPECT_EQ(Global::server_op_state, "tosave");
  // The second request is the upload, sent on by the answer to the check without another call from
  // the test.
  ASSERT_EQ(Net().Requests().size(), 2u);
  EXPECT_EQ(PairsOf(1)[4], (std::pair<std::string, std::string>{"op", "save"}));
  // x_save on a held progress only clears the mark.
  HTTP::Reset();
  Global::saved_hold = true;
  SendAndAnswer(HTTP::op_code, "op.php", "<r><succ/><a>x_save</a></r>");
  EXPECT_FALSE(Global::saved_hold);
  EXPECT_EQ(Global::server_op_state, "x_save");
  // The recorded requests are not cleared by Reset: two from above and this check make three, so
  // no upload followed.
  EXPECT_EQ(Net().Requests().size(), 3u);
}

TEST_F(HttpReplies, AnAcceptedSaveStoresTheKeyTheSnapshotWasCheckedWith) {
  // The stored key differs from the one in memory, so the check number tells which was used. With
  // 999 it would be -1455 + 17 + 999 x 11 = 9551.
  store->Set("op_key", sv::Int(999));
  Global::op_key = 123;
  Global::cards_num.assign(20, 0);
  Reply("op.php", "<r><succ/><a>saved</a></r>");
  HTTP::Send(HTTP::op_save);
  // The snapshot's cc counts the key just typed, not the stored one: no heroes
  // or cards, 30 lc of -1 weighted 5, 8, ... 92 (-1455), full 17, 123 x 11:
  // -85 = 65436 (mod 65521).
  const auto pairs = PairsOf(0);
  EXPECT_EQ(pairs.back(), (std::pair<std::string, std::string>{"cc", "65436"}));
  // The reply is let in only now, after the request has been looked at; with it the typed key
  // replaces the 999 in the store.
  Poll();
  EXPECT_TRUE(Global::saved_hold);
  EXPECT_EQ(sv::ReadInt(*store->Get("op_key")), 123);
}

TEST_F(HttpReplies, AnEarnedRecordIsMergedOnlyWhenItsCheckHolds) {
  // One less than the right sum of 52571, with the record itself unchanged.
  SendAndAnswer(HTTP::op_code, "op.php", "<r><succ/><a>toearn</a>" + kEarn + "<cc>52570</cc></r>");
  EXPECT_EQ(Global::op_failed_reason, "Error code #93");
  EXPECT_TRUE(Global::server_op_state.empty());
  EXPECT_TRUE(State(HTTP::op_code).failed);
  EXPECT_EQ(Global::act_reached, 0);
  // Sent without a Reset, so this also shows that a good record clears the reason left by the bad
  // one.
  SendAndAnswer(HTTP::op_code, "op.php", "<r><succ/><a>toearn</a>" + kEarn + "<cc>52571</cc></r>");
  EXPECT_EQ(Global::server_op_state, "toearn");
  EXPECT_TRUE(Global::op_failed_reason.empty());
  EXPECT_EQ(Global::act_reached, 1);
  // The stage counts fill the row of their act from index 1: the 3 goes to [1][1] and the 2 to
  // [1][2].
  EXPECT_EQ(Global::stages[1][1], 3);
  EXPECT_EQ(Global::stages[1][2], 2);
}

// Worked by hand: 7000*3 + 2000*5 - (5 + 8) + 5*7 + 999*17 + 123*11 + 17 + 98765*19 = 25801 (mod 65521).
std::string Loaded(const std::string& cards, int cc) {
  // Nine stage counts, eight of 1 and a last one of 4, let a test see where the row begins and
  // ends. The cards and the check number come from the caller and have to match.
  return "<r><succ/><a>loaded</a><code>98765</code><id>2000000000000000001</id><act>2</act><k>123</k>"
         "<stg>1</stg><stg>1</stg><stg>1</stg><stg>1</stg><stg>1</stg><stg>1</stg><stg>1</stg><stg>1</stg><stg>4</stg>"
         "<lv>7000</lv><lv>2000</lv><lc>-1</lc><lc>-1</lc>" +
         cards +
         "<last_lv>5000</last_lv><win>3</win><lose>2</lose><min>50</min><day>4</day><train>1</train>"
         "<gems>0</gems><full>1</full><cc>" +
         std::to_string(cc) + "</cc></r>";
}

TEST_F(HttpReplies, ALoadedRecordReplacesTheProgressOnlyWhenItsCheckHolds) {
  // A card count above 999 would zero every card on the next load: a bad check.
  SendAndAnswer(HTTP::op_load, "op.php", Loaded("<cd>5</cd><cd>0</cd><cd>1000</cd>", 25818));
  EXPECT_EQ(Global::op_failed_reason, "Error code #92");
  EXPECT_TRUE(State(HTTP::op_load).failed);
  EXPECT_EQ(Global::act_reached, 0);
  // The refused record leaves the player's own id in place; the accepted one below replaces it.
  EXPECT_EQ(Global::player_id, "1234567890123456789");
  SendAndAnswer(HTTP::op_load, "op.php", Loaded("<cd>5</cd><cd>0</cd><cd>999</cd>", 25801));
  EXPECT_EQ(Global::server_op_state, "loaded");
  EXPECT_EQ(Global::player_id, "2000000000000000001");
  EXPECT_EQ(Global::invite_code, "98765");
  EXPECT_EQ(Global::act_reached, 2);
  for (int m = 1; m <= 8; ++m) EXPECT_EQ(Global::stages[2][m], 1) << m;
  EXPECT_EQ(Global::stages[2][9], 4);
  // Index 0 is not used by the counts, and index 10 lies past the nine that were sent.
  EXPECT_EQ(Global::stages[2][0], 0);
  EXPECT_EQ(Global::stages[2][10], 0);
  // Three cards were sent, yet the table has its full 20 entries.
  ASSERT_EQ(Global::cards_num.size(), 20u);
  EXPECT_EQ(Global::cards_num[2], 999);
  EXPECT_EQ(State(HTTP::op_load).tries, 0);
}

TEST_F(HttpReplies, ALoadAnsweredWithAnotherStateChangesOnlyTriesAndReason) {
  Global::op_failed_reason = "old";
  Reply("op.php", "<r><succ/><a>toload</a></r>");
  HTTP::Send(HTTP::op_load);
  // Set again after Send, so that the clearing seen below is the work of the reply and not of
  // sending.
  Global::op_failed_reason = "old";
  Poll();
  EXPECT_TRUE(Global::op_failed_reason.empty());
  EXPECT_TRUE(Global::server_op_state.empty());
  // A `succ` with another state still counts as a success, so the tries go back to 0 although
  // nothing is loaded.
  EXPECT_EQ(State(HTTP::op_load).tries, 0);
  EXPECT_FALSE(State(HTTP::op_load).failed);
}

TEST_F(HttpReplies, TransportFailuresAndStrayRepliesAreFailures) {
  CannedReply down;
  // The first reply fails in transport; the second arrives, but with status 500.
  down.fail = true;
  Net().SetReply(HTTP::urlbase() + "beat.php", down);
  HTTP::Send(HTTP::heart_beat);
  Poll();
  EXPECT_TRUE(State(HTTP::heart_beat).failed);
  CannedReply error;
  error.status = 500;
  Net().SetReply(HTTP::urlbase() + "beat.php", error);
  HTTP::Send(HTTP::heart_beat);
  Poll();
  EXPECT_TRUE(State(HTTP::heart_beat).failed);
  // There is no Reset between the two, so their tries add up.
  EXPECT_EQ(State(HTTP::heart_beat).tries, 2);
  // Neither succ nor fail: a failure, and the next beat in half an hour.
  Beat("<r><v>2000</v></r>");
  EXPECT_TRUE(State(HTTP::heart_beat).failed);
  EXPECT_EQ(Global::get_ver, 1080);
  // This reply could be read, so the next beat is set although the request failed. A reply refused
  // for its contents, as in the limits test, leaves the time alone.
  EXPECT_NEAR(BeatDueInSeconds(), 1800, 1);
}

}  // namespace
