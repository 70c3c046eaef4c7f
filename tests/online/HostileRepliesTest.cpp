// Replies that are wrong by construction, over the canned net and over the fake
// server: none may crash, change the save store or the progress, or keep a
// request in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "data/Global.h"
#include "data/ServerSettings.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "online/OnlineFixture.h"
#include "platform/api/Store.h"
#include "platform/net/CurlNet.h"
#include "support/FakeServerProcess.h"

namespace {

// The total size is reserved first because the nesting defect below repeats its tags 10000 times;
// a count of 0 gives an empty text.
std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// A valid reply of each kind, around a hole "@" where a defect may go.
const char* const kValid[] = {
    "",
    "<r><succ/><u>3</u><c>123456</c>@</r>",
    "<r><succ/>@</r>",
    "<r><succ/><c>5678</c>@</r>",
    "<r><av>2</av><ad><b>http://127.0.0.1:9/a.png</b><l>http://127.0.0.1:9/</l></ad><nv>3</nv>"
    "<an><t>hello</t><n>go</n><l></l></an><succ/><v>1081</v><rf><n>Ann</n><a>1</a><c>77</c></rf><u>4</u>@</r>",
    "<r><succ/><a>toearn</a><code>4321</code><act>1</act><stg>1</stg><lv>1000</lv><lc>-1</lc><full>1</full>"
    "<cc>1</cc>@</r>",
    "<r><succ/><a>saved</a>@</r>",
    "<r><succ/><a>loaded</a><code>4321</code><id>1</id><act>1</act><k>1</k><stg>1</stg><lv>1000</lv><lc>-1</lc>"
    "<cd>1</cd><last_lv>1000</last_lv><win>1</win><lose>1</lose><min>1</min><day>1</day><train>1</train>"
    "<gems>0</gems><full>1</full><cc>1</cc>@</r>",
};

// The kind must be 1 to 7. Entry 0 of kValid has no "@", so find would return npos and replace
// would throw. An empty defect gives the valid reply itself.
std::string Fill(int kind, const std::string& defect) {
  std::string s = kValid[kind];
  return s.replace(s.find('@'), 1, defect);
}

// The defects that make a reply of the kind invalid, whatever else it holds.
std::string Defect(int kind, std::mt19937& rng) {
  // Gives 0 to n - 1, so n must not be 0.
  auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
  const std::string full = Fill(kind, "");
  const char* const bad_utf8[] = {"\xC3\x28", "\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
  // Past 32 bits; a text that is no number at all reads as 0 and is no defect.
  const char* const big_numbers[] = {"2147483648", "-2147483649", "99999999999", "4294967296", " 2147483648",
                                     "-99999999999"};
  // The defects are functions, so only the one picked at the end builds its text, some of which
  // run to a megabyte. They capture the locals by reference and must therefore be called before
  // this function returns.
  std::vector<std::function<std::string()>> defects = {
      [&] { return full.substr(0, pick(full.size())); },  // cut, the empty body included
      [&] { return "<!DOCTYPE r [<!ENTITY e \"" + std::string(pick(50), 'x') + "\">]>" + full; },
      [&] { return Fill(kind, Repeat("<a>", 10000) + Repeat("</a>", 10000)); },
      [&] { return Fill(kind, std::string("<x>") + bad_utf8[pick(5)] + "</x>"); },
      [&] {
        // The NUL lands before an existing character, never after the last one, so the byte is
        // always inside the document.
        std::string s = full;
        s.insert(pick(s.size()), 1, '\0');
        return s;
      },
      [&] { return Fill(kind, "<x>" + std::string(1 << 20, 'a') + "</x>"); },
      [&] { return std::string(); },
  };
  // Drawn on every call, even for kinds that do not use it, and kept in a local that outlives the
  // call of the chosen defect.
  const std::string number = big_numbers[pick(6)];
  switch (kind) {
    case HTTP::request_invite_code:
      defects.push_back([&] { return "<r><succ/><u>" + number + "</u><c>1</c></r>"; });
      // 19 to 23 digits: made of digits only, but too long for a code.
      defects.push_back([&] { return "<r><succ/><c>" + std::string(19 + pick(5), '1') + "</c></r>"; });
      break;
    case HTTP::submit_by_code:
      defects.push_back([&] { return "<r><fail>" + std::string(5000, 'f') + "</fail></r>"; });
      break;
    case HTTP::heart_beat:
      // A bad entry past a list's cap, where nothing of it would be kept.
      defects.push_back([&] {
        // The valid beat already holds one ad, so 19 more fill the list of 20 and the bad address
        // "x y" arrives as the 21st.
        return Fill(kind, Repeat("<ad><b>http://127.0.0.1:9/b.png</b><l/></ad>", 19) + "<ad><b>x y</b><l/></ad>");
      });
      defects.push_back([&] {
        // With the notice of the valid beat these 50 make 51, so the overlong text is the 52nd
        // entry, past the cap of 50.
        return Fill(kind, Repeat("<an><t>x</t><n/><l/></an>", 50) + "<an><t>" + std::string(5000, 't') + "</t></an>");
      });
      defects.push_back([&] {
        std::string friends;
        // Codes 100 to 1099 are 1000 friends, and code 77 of the valid beat makes 1001. The empty
        // entry after them has no code, which refuses the reply even there.
        for (int c = 100; c < 1100; ++c) friends += "<rf><n>x</n><a>1</a><c>" + std::to_string(c) + "</c></rf>";
        return Fill(kind, friends + "<rf/>");
      });
      defects.push_back([&] { return "<r><succ/><nv>" + number + "</nv></r>"; });
      defects.push_back([&] { return Fill(kind, "<an><t>x</t><n/><l>http://127.0.0.1/" + std::string(2048, 'l') + "</l></an>"); });
      break;
    case HTTP::op_code:
      // One stage count stands in the valid reply, so this makes 16; the next defect makes 101
      // levels in the same way.
      defects.push_back([&] { return Fill(kind, Repeat("<stg>1</stg>", 15)); });
      defects.push_back([&] { return Fill(kind, Repeat("<lv>1</lv>", 100)); });
      defects.push_back([&] { return "<r><succ/><a>toearn</a><act>" + number + "</act></r>"; });
      break;
    case HTTP::op_save:
      defects.push_back([&] { return "<r><succ/><a>" + std::string(300, 'a') + "</a></r>"; });
      break;
    case HTTP::op_load:
      // Together with the entry already in the reply these are 21 cards, one more than the 20 the
      // client holds, and below 101 `lc` values.
      defects.push_back([&] { return Fill(kind, Repeat("<cd>1</cd>", 20)); });
      defects.push_back([&] { return Fill(kind, Repeat("<lc>1</lc>", 100)); });
      break;
    // A name change has no defects of its own and draws from the common seven.
    default: break;
  }
  // The pick covers the common defects and those just added, so an invite code request chooses
  // among 7 + 2 = 9.
  return defects[pick(defects.size())]();
}

// What a reply could change.
struct Snapshot {
  std::vector<std::pair<std::string, std::optional<amf::Value>>> store;
  std::string invite_code, by_code, by_code_submitting, server_op_state, op_failed_reason, player_id;
  // referral_num is the size of the friend list, not the global of that name. beat_year is 0 when
  // no beat is set and otherwise the year alone, so two times within one year compare equal.
  int update_u, need_hard_beat, get_ver, toload, act_reached, referral_num, beat_year;
  bool saved_hold, name_changed;
  std::vector<std::vector<int>> stages;
  std::vector<int> cards;
  std::vector<std::string> notices, ads;

  static Snapshot Take(Store& s) {
    Snapshot n;
    for (const auto& key : s.Keys()) n.store.emplace_back(key, s.Get(key));
    n.invite_code = Global::invite_code;
    n.by_code = Global::by_code;
    n.by_code_submitting = Global::by_code_submitting;
    n.server_op_state = Global::server_op_state;
    n.op_failed_reason = Global::op_failed_reason;
    n.player_id = Global::player_id;
    n.update_u = Global::update_u;
    n.need_hard_beat = Global::need_hard_beat;
    n.get_ver = Global::get_ver;
    n.toload = Global::toload;
    n.act_reached = Global::act_reached;
    n.referral_num = static_cast<int>(Global::referrals.size());
    n.beat_year = Global::next_beat_time ? Global::next_beat_time->year : 0;
    n.saved_hold = Global::saved_hold;
    n.name_changed = Global::name_changed;
    n.stages = Global::stages;
    n.cards = Global::cards_num;
    n.notices = Announcement::texts;
    n.ads = InHouseAd::bmp_URLs;
    return n;
  }
  // Compares member by member, so a new member counts at once. It also needs its line in Take,
  // since the integers have no initial value.
  bool operator==(const Snapshot&) const = default;
};

// Indexed by the request kind, like kValid, so both tables must keep the order of the kinds. The
// three operator requests share one script.
const char* const kScripts[] = {"", "create.php", "name.php", "by.php", "beat.php", "op.php", "op.php", "op.php"};

class HostileReplies : public OnlineTest {
 protected:
  // Leaves something for a wrongly applied reply to spoil: a friend's code being submitted, a name
  // waiting for its confirmation and one stored notice. An accepted reply would clear the first
  // two.
  void SetUp() override {
    OnlineTest::SetUp();
    Global::stages = std::vector<std::vector<int>>(40, std::vector<int>(16, 0));
    Global::by_code_submitting = "5678";
    Global::name_changed = true;
    Announcement::texts = {"kept"};
    Announcement::links = {""};
    Announcement::land_URLs = {""};
    Announcement::Save();
  }
};

TEST_F(HostileReplies, FiveThousandBrokenRepliesChangeNothing) {
  // The fixed seed and the plain remainders give the same sequence on every run, so the index in a
  // failure message leads back to the same reply.
  std::mt19937 rng(20261229);
  for (int i = 0; i < 5000; ++i) {
    const int kind = 1 + static_cast<int>(rng() % 7);
    const std::string body = Defect(kind, rng);
    // A failed mark left by an earlier turn would satisfy the check below by itself.
    HTTP::requests[kind] = {};
    CannedReply r;
    // Copied by range, so a NUL inside the body does not end it early.
    r.body.assign(body.begin(), body.end());
    Net().SetReply(HTTP::urlbase() + kScripts[kind], r);
    HTTP::Send(kind);
    // Taken after Send, so that what sending itself changes is not blamed on the reply.
    const Snapshot before = Snapshot::Take(*store);
    Poll();
    ASSERT_TRUE(HTTP::requests[kind].failed) << i << " kind " << kind << ": " << body.substr(0, 200);
    ASSERT_FALSE(HTTP::requests[kind].in_flight) << i;
    ASSERT_TRUE(Snapshot::Take(*store) == before) << i << " kind " << kind << ": " << body.substr(0, 200);
  }
  Net().ClearRequests();
}

// Over the real net: cut, oversized, slow, hung and dropped replies and server
// errors end as failures within 3 s, and the frames go on meanwhile.
TEST_F(HostileReplies, AHundredBadAnswersFromTheServerEndInTime) {
  FakeServerProcess server;
  ASSERT_TRUE(server.Running());
  CurlNetSettings s;
  // A hung request has to end by the total limit of 2 s, which leaves one second before the 3 s
  // bound checked below.
  s.connect_timeout_ms = 1000;
  s.total_timeout_ms = 2000;
  platform->SetNet(std::make_unique<CurlNet>(s));
  ServerSettings::Current().server_root = server.Root();
  const std::vector<std::string> outcomes = {"huge 600000", "drop", "status 500", "malformed", "doctype",
                                             "status 503",  "huge 2000000", "status 404", "drop", "malformed"};
  const std::vector<std::string> slow = {"hang", "slow 2500"};
  // With i % 4 the hung turns (9, 29, 49 ...) always fall on the heart beat and the slow ones (19,
  // 39 ...) on op_load.
  const int kinds[] = {HTTP::request_name_change, HTTP::heart_beat, HTTP::op_code, HTTP::op_load};
  // Stays -1 if no hung request was run, and then the last check fails.
  int hang_frames = -1;
  for (int i = 0; i < 100; ++i) {
    const int kind = kinds[i % 4];
    // One hung or slow request in every ten, the rest answered at once.
    const std::string outcome = i % 10 == 9 ? slow[(i / 10) % 2] : outcomes[i % outcomes.size()];
    // The outcome has to be set before the request goes out, as it applies to the next call of
    // that script.
    ASSERT_TRUE(server.Next(kScripts[kind], outcome));
    HTTP::requests[kind] = {};
    HTTP::Send(kind);
    const Snapshot before = Snapshot::Take(*store);
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    // The 5 s limit only keeps a stuck request from holding the test for ever; the 3 s check after
    // the loop then reports it.
    while (HTTP::requests[kind].in_flight && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
      // The real net needs real time to pass, so every turn sleeps as well as advancing the game.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      Advance(33);
      Poll();
      ++frames;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(3)) << outcome;
    EXPECT_TRUE(HTTP::requests[kind].failed) << outcome;
    EXPECT_TRUE(Snapshot::Take(*store) == before) << outcome;
    if (outcome == "hang") hang_frames = frames;
  }
  // In 2 s of waiting, sleeps of 20 ms allow up to about 100 turns. If Poll blocked until the
  // reply came there would be only a few; 20 leaves room for a slow machine.
  EXPECT_GE(hang_frames, 20);
}

}  // namespace
