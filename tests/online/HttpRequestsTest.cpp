/*
 * Drives the HTTP request table against a canned net and a clock moved by hand, and checks what
 * goes out, when, and in what state it leaves each kind. A test sets Global, calls Send or
 * Check_Resend for a kind, then reads the recorded URLs through PairsOf and the kind's state
 * through HTTP::requests. Replies and failures reach that state only when Poll runs; until then
 * the kind is in flight and a repeated Send is ignored. Tests that must send such a kind again
 * clear its entry by hand.
 */
#include <gtest/gtest.h>

#include <deque>

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "online/HTTP.h"
#include "online/OnlineFixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The strong source gives the queued numbers in [0, 1) as 8-byte draws, then 0.
class QueuedRandom : public Random {
 public:
  double Next() override { return 0.5; }
  void Seed(uint64_t) override {}
  // Takes one queued number per call, whatever the count. The number becomes a 53-bit integer in
  // the top bits of a 64-bit word, written low byte first: 0.5 gives 2^52, shifted to 2^63, so
  // out[7] is 0x80 and the rest are 0. Bytes past the eighth are 0.
  void StrongBytes(uint8_t* out, int count) override {
    double d = 0;
    if (!numbers.empty()) {
      d = numbers.front();
      numbers.pop_front();
    }
    uint64_t v = static_cast<uint64_t>(d * 0x1.0p53) << 11;
    for (int i = 0; i < count; ++i) out[i] = i < 8 ? static_cast<uint8_t>(v >> (8 * i)) : 0;
  }
  std::deque<double> numbers;
};

// Keeps order and duplicates, so comparing the result also catches a swapped or repeated pair.
std::vector<std::string> Keys(const Pairs& pairs) {
  std::vector<std::string> keys;
  for (const auto& p : pairs) keys.push_back(p.first);
  return keys;
}

// The marker tells a missing key from one sent with an empty value. With duplicate keys the first
// one wins.
std::string ValueOf(const Pairs& pairs, const std::string& key) {
  for (const auto& p : pairs) {
    if (p.first == key) return p.second;
  }
  return "(absent)";
}

class HttpRequests : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The bundle holds the address of a fixture member, which lives until the test body and
    // TearDown are done.
    platform->Bundle().random = &random;
  }
  // Counts from the start of the test, so a later check compares with a growing total, and Sent()
  // - 1 is the index of the newest request.
  size_t Sent() const { return platform->canned_net()->Requests().size(); }
  QueuedRandom random;
};

TEST_F(HttpRequests, WithoutAnInviteCodeOnlyTheInviteCodeRequestGoesOut) {
  Global::invite_code.clear();
  HTTP::Send(HTTP::heart_beat);
  EXPECT_EQ(Sent(), 0u);
  // A send refused for want of a code is not a try: the counter and the in-flight mark stay as
  // they were, so no resend wait builds up.
  EXPECT_EQ(HTTP::requests[HTTP::heart_beat].tries, 0);
  EXPECT_FALSE(HTTP::requests[HTTP::heart_beat].in_flight);
  HTTP::Send(HTTP::request_invite_code);
  ASSERT_EQ(Sent(), 1u);
  EXPECT_EQ(Net().Requests()[0].method, "POST");
  // The query is cut off because it carries the nonce, which is checked elsewhere.
  EXPECT_EQ(Net().Requests()[0].url.substr(0, Net().Requests()[0].url.find('?')), "http://127.0.0.1:9/1.05/create.php");
}

TEST_F(HttpRequests, ARequestInFlightIsNotSentTwice) {
  Reply("name.php", "<r><succ/></r>");
  HTTP::Send(HTTP::request_name_change);
  HTTP::Send(HTTP::request_name_change);
  EXPECT_EQ(Sent(), 1u);
  Poll();
  EXPECT_FALSE(HTTP::requests[HTTP::request_name_change].in_flight);
  HTTP::Send(HTTP::request_name_change);
  EXPECT_EQ(Sent(), 2u);
}

TEST_F(HttpRequests, EveryKindCarriesItsPairsInOrder) {
  Global::by_code_submitting = "5678";
  Global::player_name = "Ann";
  Global::dv = "x86_64";
  const std::vector<std::string> base = {"l", "id", "k", "c"};
  struct Case {
    int kind;
    std::string script;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {HTTP::request_invite_code, "create.php", {"id", "o", "v", "dv", "r", "rr"}},
      {HTTP::request_name_change, "name.php", {"id", "n", "r", "rr"}},
      {HTTP::submit_by_code, "by.php", {"l", "id", "c", "r", "rr"}},
      {HTTP::heart_beat, "beat.php",
       {"l", "id", "m", "td", "tt", "tw", "tl", "actr", "hard", "u", "r", "rr", "av", "an", "os"}},
      {HTTP::op_code, "op.php", {"l", "id", "k", "c", "op"}},
      {HTTP::op_load, "op.php", {"l", "id", "k", "c", "op"}},
  };
  // Nothing is polled here, so the kinds are in flight side by side; one kind in flight does not
  // hold back another. The assertion on Sent() keeps request i matched to case i before PairsOf(i)
  // is read.
  for (size_t i = 0; i < cases.size(); ++i) {
    HTTP::Send(cases[i].kind);
    ASSERT_EQ(Sent(), i + 1);
    EXPECT_EQ(ScriptOf(i), cases[i].script);
    EXPECT_EQ(Keys(PairsOf(i)), cases[i].keys) << cases[i].script;
  }
  EXPECT_EQ(ValueOf(PairsOf(0), "o"), "i");
  EXPECT_EQ(ValueOf(PairsOf(0), "v"), "1");
  EXPECT_EQ(ValueOf(PairsOf(3), "os"), "1");
  EXPECT_EQ(ValueOf(PairsOf(4), "op"), "check");
  EXPECT_EQ(ValueOf(PairsOf(5), "op"), "load");

  // The save: the four pairs, "op" and the snapshot's 99 from act to cc.
  HTTP::Send(HTTP::op_save);
  // The six cases took indexes 0 to 5, so the save is request 6.
  Pairs save = PairsOf(cases.size());
  ASSERT_EQ(save.size(), 5u + 99u);
  const auto save_keys = Keys(save);
  EXPECT_EQ(std::vector<std::string>(save_keys.begin(), save_keys.begin() + 5),
            (std::vector<std::string>{"l", "id", "k", "c", "op"}));
  EXPECT_EQ(save[4].second, "save");
  EXPECT_EQ(save[5].first, "act");
  EXPECT_EQ(save.back().first, "cc");
}

TEST_F(HttpRequests, TheHeartBeatRoundsMinutesHalfUp) {
  Global::total_min = 12.5;
  Global::total_day = 3;
  Global::act_reached = 2;
  Global::need_hard_beat = 1;
  Global::update_u = 77;
  HTTP::Send(HTTP::heart_beat);
  Pairs p = PairsOf(0);
  // 12.5 tells the rounding rules apart: half up gives 13, while half to even would give 12.
  EXPECT_EQ(ValueOf(p, "m"), "13");
  EXPECT_EQ(ValueOf(p, "td"), "3");
  EXPECT_EQ(ValueOf(p, "actr"), "2");
  EXPECT_EQ(ValueOf(p, "hard"), "1");
  EXPECT_EQ(ValueOf(p, "u"), "77");
  EXPECT_EQ(ValueOf(p, "av"), "0");
  EXPECT_EQ(ValueOf(p, "an"), "0");
}

TEST_F(HttpRequests, EveryValueIsEncodedSoNoneAddsAPair) {
  Global::player_name = "A & B";
  HTTP::Send(HTTP::request_name_change);
  const std::string& url = Net().Requests()[0].url;
  // Looks at the raw URL, as PairsOf would hide the encoding. The closing & proves that the value
  // ends there. The reference is not used after the next Send, which adds to the list it points
  // into.
  EXPECT_NE(url.find("n=A%20%26%20B&"), std::string::npos) << url;
  // Sent raw, this value would end at 1 and add an op pair of its own. Encoded, it leaves five
  // keys and decodes to the same text.
  Global::by_code_submitting = "1&op=save";
  HTTP::Send(HTTP::submit_by_code);
  Pairs p = PairsOf(1);
  EXPECT_EQ(Keys(p), (std::vector<std::string>{"l", "id", "c", "r", "rr"}));
  EXPECT_EQ(ValueOf(p, "c"), "1&op=save");
}

TEST_F(HttpRequests, TheCancelMarkGoesWithOneOperatorCheck) {
  HTTP::wanted_cancel_save = true;
  HTTP::Send(HTTP::op_code);
  EXPECT_EQ(ValueOf(PairsOf(0), "wc"), "1");
  EXPECT_FALSE(HTTP::wanted_cancel_save);
  // The first check was never polled and is still in flight; without this reset the second Send
  // would do nothing.
  HTTP::requests[HTTP::op_code] = {};
  HTTP::Send(HTTP::op_code);
  EXPECT_EQ(ValueOf(PairsOf(1), "wc"), "(absent)");
}

// Expected values worked by hand from the default weights and moduli.
TEST_F(HttpRequests, TheCheckValueIsTheNonceAndTheSumInLowerHex) {
  Global::player_id = "0010020030040050061";  // groups 1..6, the last digit in none
  // Kind 1: 1*3 + 2*5 + 3*7 + 4*11 + 5*13 + 6*17 + 100000*101 = 10100245 = 21099 (mod 65449) = 0x526b.
  random.numbers = {0, 0};
  HTTP::Send(HTTP::request_invite_code);
  EXPECT_EQ(ValueOf(PairsOf(0), "r"), "100000526b");
  // Kind 3 with a 9-digit code, past 32 bits before the reduction:
  // 1*43 + 2*47 + 3*53 + 4*59 + 5*61 + 6*67 + 199998*107 + 999999999*113 = 39700 (mod 65497) = 0x9b14.
  Global::by_code_submitting = "999999999";
  random.numbers = {0.99999, 0};
  HTTP::Send(HTTP::submit_by_code);
  EXPECT_EQ(ValueOf(PairsOf(1), "r"), "1999989b14");
  // A check number of 0 is the one digit 0.
  Global::player_id = "";
  // Index 2 is the weight for request_name_change, as kinds 1 and 3 are the two used above. With
  // the nonce weighted 0, the result is the nonce 100000 followed by a single 0, with no padding
  // to four digits.
  ServerSettings::Current().r_nonce_weight[2] = 0;
  random.numbers = {0, 0};
  HTTP::Send(HTTP::request_name_change);
  EXPECT_EQ(ValueOf(PairsOf(2), "r"), "1000000");
  // Any draw gives six digits and a lower-case hex check number.
  for (double r : {0.0, 0.5, 0.99999}) {
    random.numbers = {r, r};
    // The kind is still in flight from the send before, so its entry is cleared to let each draw
    // go out.
    HTTP::requests[HTTP::request_invite_code] = {};
    HTTP::Send(HTTP::request_invite_code);
    std::string v = ValueOf(PairsOf(Sent() - 1), "r");
    // "1", five decimal digits, then at least one lower-case hex digit.
    ASSERT_GE(v.size(), 7u) << v;
    EXPECT_EQ(v[0], '1') << v;
    EXPECT_EQ(v.substr(0, 6).find_first_not_of("0123456789"), std::string::npos) << v;
    EXPECT_EQ(v.substr(6).find_first_not_of("0123456789abcdef"), std::string::npos) << v;
    // 199998 is what the draw 0.99999 gives above, so the largest draw of the loop sits right on
    // this bound.
    EXPECT_LE(std::stoi(v.substr(0, 6)), 199998);
  }
}

TEST_F(HttpRequests, SendTimesAreTheClockSinceStart) {
  Advance(12345);
  HTTP::Send(HTTP::heart_beat);
  EXPECT_EQ(HTTP::requests[HTTP::heart_beat].sent_ms, 12345);
  EXPECT_EQ(HTTP::requests[HTTP::heart_beat].tries, 1);
}

// The wait after the n-th try is n periods, never more than 30.
TEST_F(HttpRequests, AFailedKindGoesAgainAfterItsTriesTimesThePeriod) {
  struct Case {
    int kind;
    int tries;
    int64_t wait_ms;
  };
  // The period is 15 minutes for heart_beat and 30 seconds for the other two. Three tries wait 3 x
  // 15 = 45 minutes; 40 tries count as 30, so 30 x 15 = 450 minutes; 31 tries count as 30, so 30 x
  // 30 s = 15 minutes.
  const Case cases[] = {
      {HTTP::heart_beat, 3, 45 * 60 * 1000},
      {HTTP::heart_beat, 40, 450 * 60 * 1000},  // 7.5 h, not 10 h
      {HTTP::submit_by_code, 1, 30 * 1000},
      {HTTP::request_invite_code, 31, 15 * 60 * 1000},
  };
  Global::by_code_submitting = "5678";
  for (const Case& c : cases) {
    HTTP::Request& r = HTTP::requests[c.kind];
    // Builds a failed request in the live entry without sending one. Clearing it first matters for
    // heart_beat, which the first case leaves in flight when the second begins.
    r = {};
    r.tries = c.tries;
    r.failed = true;
    r.sent_ms = platform->clock().Milliseconds();
    const size_t before = Sent();
    // Exactly at the end of the wait nothing goes out; the resend needs one millisecond more.
    Advance(static_cast<double>(c.wait_ms));
    HTTP::Check_Resend(c.kind);
    EXPECT_EQ(Sent(), before) << c.kind << " after " << c.tries;
    Advance(1);
    HTTP::Check_Resend(c.kind);
    EXPECT_EQ(Sent(), before + 1) << c.kind << " after " << c.tries;
    EXPECT_EQ(r.tries, c.tries + 1);
  }
}

TEST_F(HttpRequests, AnUnansweredRequestIsGivenUpAndSentAgain) {
  Global::invite_code.clear();
  // The huge delay keeps the reply away for all of the loop's 910 polls.
  Reply("create.php", "<r/>", 1000000);
  HTTP::Check_Resend(HTTP::request_invite_code);
  EXPECT_EQ(Sent(), 1u);
  for (int ms = 0; ms < 30000; ms += 33) {
    Advance(33);
    Poll();
    HTTP::Check_Resend(HTTP::request_invite_code);
    // The last pass ends at 910 x 33 = 30030 ms, past the 30-second wait, and that is where the
    // second send happens. It is left out here and checked through sent_ms below.
    if (platform->clock().Milliseconds() <= 30000) {
      EXPECT_EQ(Sent(), 1u);
    }
  }
  Advance(33);
  HTTP::Check_Resend(HTTP::request_invite_code);
  EXPECT_EQ(Sent(), 2u);
  EXPECT_EQ(HTTP::requests[HTTP::request_invite_code].tries, 2);
  const int64_t second = HTTP::requests[HTTP::request_invite_code].sent_ms;
  EXPECT_EQ(second, 30030);  // the first 33-ms frame after second 30
  // Brings the clock to exactly 60000 ms after the second send. Two tries wait two periods, so the
  // third send needs the extra millisecond.
  Advance(60000 - (platform->clock().Milliseconds() - second));
  HTTP::Check_Resend(HTTP::request_invite_code);
  EXPECT_EQ(Sent(), 2u);
  Advance(1);
  HTTP::Check_Resend(HTTP::request_invite_code);
  EXPECT_EQ(Sent(), 3u);
}

TEST_F(HttpRequests, ALateReplyMarksTheKindIdle) {
  Reply("beat.php", "<r><succ/></r>", 2);
  HTTP::Send(HTTP::heart_beat);
  // Lets the second Send pass while the first reply is still on its way.
  HTTP::requests[HTTP::heart_beat].in_flight = false;  // given up
  HTTP::Send(HTTP::heart_beat);
  EXPECT_EQ(Sent(), 2u);
  for (int i = 0; i < 3; ++i) Poll();
  EXPECT_FALSE(HTTP::requests[HTTP::heart_beat].in_flight);
  // A success sets the count back to 0, so a later failure waits one period again instead of
  // carrying on from the old count.
  EXPECT_EQ(HTTP::requests[HTTP::heart_beat].tries, 0);
}

// Without a usable root the net is never asked; each send fails on the next
// poll as an unreachable server would, and the resend rule holds.
TEST_F(HttpRequests, WithoutAServerNothingReachesTheNet) {
  for (const std::string root : {"", "ftp://127.0.0.1/", "http://", "http:///x", "127.0.0.1:9", "http://a b/"}) {
    // Request state and traces start afresh for each root, which makes the counts below hold per
    // root.
    HTTP::Reset();
    traces.clear();
    ServerSettings::Current().server_root = root;
    HTTP::Send(HTTP::heart_beat);
    HTTP::Send(HTTP::request_name_change);
    EXPECT_TRUE(HTTP::requests[HTTP::heart_beat].in_flight);
    Poll();
    EXPECT_TRUE(HTTP::requests[HTTP::heart_beat].failed) << root;
    EXPECT_FALSE(HTTP::requests[HTTP::heart_beat].in_flight);
    Advance(15 * 60 * 1000);
    HTTP::Check_Resend(HTTP::heart_beat);
    // Sent() stays 0 here, so tries is what shows whether a resend took place: still 1 at exactly
    // 15 minutes, 2 one millisecond later.
    EXPECT_EQ(HTTP::requests[HTTP::heart_beat].tries, 1);
    Advance(1);
    HTTP::Check_Resend(HTTP::heart_beat);
    EXPECT_EQ(HTTP::requests[HTTP::heart_beat].tries, 2);
    // Three sends were made with this root, but the trace appears once.
    EXPECT_EQ(Traced("online: no game server set"), 1) << root;
  }
  EXPECT_EQ(Sent(), 0u);
}

}  // namespace
