// The client against the fake game server over the real net.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "data/Global.h"
#include "data/SaveValue.h"
#include "data/ServerSettings.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "online/OnlineFixture.h"
#include "online/PicLoad.h"
#include "platform/api/Store.h"
#include "platform/net/CurlNet.h"
#include "support/FakeServerProcess.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// Sends the client's requests through curl to a fake server process and compares what the client
// keeps with what the server logged. The fixture installs the real net and the server's address,
// then sends a request of one kind and polls until it is no longer in flight. Player, code, lists
// and request states are static, so one process plays two installations by swapping those values.
// Two tests start the game program itself and judge it by the server's log or by its own output.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class OnlineEndToEnd : public OnlineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the net is installed on the platform it provides. A
    // failed assertion in here keeps the test body from running.
    OnlineTest::SetUp();
    ASSERT_TRUE(server.Running());
    CurlNetSettings s;
    s.connect_timeout_ms = 1000;
    // Two seconds at most for a transfer, well under the ten that Await allows, so a silent server
    // shows up as a failed request and not as one still in flight.
    s.total_timeout_ms = 2000;
    platform->SetNet(std::make_unique<CurlNet>(s));
    ServerSettings::Current().server_root = server.Root();
  }
  // Polls a frame at a time (33 ms) until the kind is answered; the frames it took.
  int Await(int kind) {
    // Ends on failure as well as on success, since both clear in_flight; callers that care look at
    // failed. Real time has to pass for the sockets, and the game's clock is moved by the same 33
    // ms so that the two stay in step.
    int frames = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (HTTP::requests[kind].in_flight && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(33));
      Advance(33);
      Poll();
      ++frames;
    }
    return frames;
  }
  void SendAndAwait(int kind) {
    HTTP::Send(kind);
    Await(kind);
    // A fatal assertion leaves only this helper. The test is marked as failed but its body goes
    // on.
    ASSERT_FALSE(HTTP::requests[kind].in_flight);
  }
  // Started anew for each test, so its log holds this test's requests alone.
  FakeServerProcess server;
};

TEST_F(OnlineEndToEnd, TwoPlayersMeetThroughTheServer) {
  const std::string a_id = "1111111111111111111", b_id = "2222222222222222222";
  Global::player_id = a_id;
  Global::invite_code.clear();
  SendAndAwait(HTTP::request_invite_code);
  // Kept aside, because installation B overwrites the static code further down.
  const std::string a_code = Global::invite_code;
  EXPECT_FALSE(a_code.empty());
  // The spaces and the ampersand would break the query if sent bare. The log check below expects
  // the name back whole.
  Global::player_name = "A & B";
  Global::name_changed = true;
  SendAndAwait(HTTP::request_name_change);
  EXPECT_FALSE(Global::name_changed);
  SendAndAwait(HTTP::heart_beat);
  EXPECT_EQ(Announcement::texts.size(), 2u);
  EXPECT_TRUE(store->Get("ann"));
  ASSERT_EQ(InHouseAd::bmp_URLs.size(), 1u);
  EXPECT_TRUE(store->Get("iha"));
  // The ad's picture comes down and is decoded.
  for (int i = 0; i < 100 && !InHouseAd::CurrentAdReady(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Run starts waiting downloads and Poll collects finished ones, so both are needed in each
    // round. The loop gives up after 100 rounds, about two seconds.
    PicLoad::Run();
    Poll();
  }
  auto pic = InHouseAd::GetPicIfLoaded();
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->Width(), 4);

  // Installation B gets its code and gives A's.
  Global::player_id = b_id;
  Global::invite_code.clear();
  Global::player_name = "Bo";
  SendAndAwait(HTTP::request_invite_code);
  SendAndAwait(HTTP::request_name_change);
  const std::string b_code = Global::invite_code;
  Global::by_code_submitting = a_code;
  SendAndAwait(HTTP::submit_by_code);
  EXPECT_EQ(Global::by_code, a_code);
  Global::act_reached = 3;
  SendAndAwait(HTTP::heart_beat);

  // A's next beat lists B.
  Global::player_id = a_id;
  Global::invite_code = a_code;
  // A's own progress goes back to 0, so the 3 found in the referral below can only have come from
  // B's beat by way of the server.
  Global::act_reached = 0;
  Global::referrals.clear();
  SendAndAwait(HTTP::heart_beat);
  ASSERT_EQ(Global::referrals.count("c" + b_code), 1u);
  EXPECT_EQ(Global::referrals.at("c" + b_code).n, "Bo");
  EXPECT_EQ(Global::referrals.at("c" + b_code).a, 3);

  const auto log = Lines(server.Log());
  std::vector<std::string> scripts;
  for (const auto& line : log) {
    // The log also holds lines that are not posts, such as the fetch of the picture. From a post
    // the path is cut out: it starts after the five characters of "POST " and ends at the next
    // space.
    if (line.rfind("POST ", 0) != 0) continue;
    scripts.push_back(line.substr(5, line.find(' ', 5) - 5));
    EXPECT_NE(line.find(" check=ok"), std::string::npos) << line;
  }
  EXPECT_EQ(scripts, (std::vector<std::string>{"/1.05/create.php", "/1.05/name.php", "/1.05/beat.php",
                                               "/1.05/create.php", "/1.05/name.php", "/1.05/by.php",
                                               "/1.05/beat.php", "/1.05/beat.php"}));
  // Compared only up to "r=", since the check value that follows is covered by check=ok above.
  // Indices 1 and 2 hold because nothing but create, name and beat has been sent by then.
  EXPECT_EQ(log[1].rfind("POST /1.05/name.php id=" + a_id + " n=A & B r=", 0), 0u) << log[1];
  EXPECT_EQ(log[2].rfind("POST /1.05/beat.php l=en id=" + a_id + " m=0 td=0 tt=0 tw=0 tl=0 actr=0 hard=0 u=1 r=", 0),
            0u)
      << log[2];
}

TEST_F(OnlineEndToEnd, TheServerChecksTheCheckValueAndListensOnLoopbackAlone) {
  // Groups 1, 0, 519, 999, 999, 999 weigh 3 + 3633 + 10989 + 12987 + 16983 = 44595,
  // and 100000 x 101 = 20854 (mod 65449): the sum is 0, so "1000000" is right.
  httplib::Client client("127.0.0.1", server.Port());
  const std::string q = "/1.05/create.php?id=0010005199999999990&o=i&v=1&dv=x&rr=1&r=";
  auto good = client.Post((q + "1000000").c_str(), "", "text/plain");
  // Differs from the good request in the last digit of r alone, so the refusal is due to the check
  // value.
  auto bad = client.Post((q + "1000001").c_str(), "", "text/plain");
  ASSERT_TRUE(good && bad);
  EXPECT_NE(good->body.find("<succ/>"), std::string::npos) << good->body;
  EXPECT_NE(bad->body.find("<fail>"), std::string::npos) << bad->body;
  const auto log = Lines(server.Log());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("r=1000000 check=ok"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("r=1000001 check=bad"), std::string::npos) << log[1];
  httplib::Client other("127.0.0.2", server.Port());
  other.set_connection_timeout(1);
  EXPECT_FALSE(other.Get("/_control/log"));
}

// What reaches the server from the game itself: a first run asks for its code,
// the second (same data folder) beats.
TEST_F(OnlineEndToEnd, TwoHeadlessRunsAskForACodeThenBeat) {
  TempDir dir;
  const std::string args = "--headless --frames 150 --package " KORDAVINE_PACK_DIR " --data-dir " +
                           (dir.path() / "save").string() + " --server-root " + server.Root();
  // Both runs share the save folder: the first stores the code it receives, and the second finds
  // it and sends a beat instead. The exact list at the end also shows that neither run repeats its
  // request within 150 frames.
  ASSERT_EQ(RunProgram(KORDAVINE_EXE, args, dir.path()).status, 0);
  ASSERT_EQ(RunProgram(KORDAVINE_EXE, args, dir.path()).status, 0);
  std::vector<std::string> posts;
  for (const auto& line : Lines(server.Log())) {
    if (line.rfind("POST ", 0) != 0) continue;
    posts.push_back(line.substr(5, line.find(' ', 5) - 5));
    EXPECT_NE(line.find(" check=ok"), std::string::npos) << line;
  }
  EXPECT_EQ(posts, (std::vector<std::string>{"/1.05/create.php", "/1.05/beat.php"}));
}

// A server request answered with a redirect fails where it was sent: nothing
// reaches the other server, nothing of its reply is stored, and the resend
// rule sends the request again to the game's own server.
TEST_F(OnlineEndToEnd, ARedirectedServerRequestIsAFailedRequest) {
  FakeServerProcess other;
  ASSERT_TRUE(other.Running());
  auto stored = [this] {
    std::vector<std::pair<std::string, std::optional<amf::Value>>> all;
    for (const auto& key : store->Keys()) all.emplace_back(key, store->Get(key));
    return all;
  };
  const auto before = stored();
  for (const char* status : {"301", "302", "303", "307", "308"}) {
    SCOPED_TRACE(status);
    // Clears the failed state left by the previous status, so each pass starts with fresh
    // requests.
    HTTP::Reset();
    Global::invite_code.clear();
    // The other server is primed with a reply that would show if the redirect were followed: the
    // code would become 999999 and update_u 55.
    ASSERT_TRUE(other.Next("create.php", "succ", "&u=55&c=999999"));
    ASSERT_TRUE(server.Next("create.php", std::string("redirect ") + status + " " + other.Root() + "1.05/create.php"));
    SendAndAwait(HTTP::request_invite_code);
    EXPECT_TRUE(HTTP::requests[HTTP::request_invite_code].failed);
    EXPECT_TRUE(Global::invite_code.empty());
    EXPECT_EQ(Global::update_u, 0);

    Global::invite_code = "4321";
    ASSERT_TRUE(other.Next("beat.php", "succ", "&v=2000&u=77"));
    ASSERT_TRUE(server.Next("beat.php", std::string("redirect ") + status + " " + other.Root() + "1.05/beat.php"));
    SendAndAwait(HTTP::heart_beat);
    EXPECT_TRUE(HTTP::requests[HTTP::heart_beat].failed);
    EXPECT_EQ(Global::get_ver, 1080);
    EXPECT_EQ(Global::update_u, 0);
    EXPECT_EQ(Global::next_beat_time->year, 1980);  // the resend rule decides
  }
  EXPECT_EQ(other.Log(), "");
  // The whole store is compared, keys and values, after all five statuses.
  EXPECT_TRUE(stored() == before);

  // Its turn come, the code is asked of the game's server again.
  Global::invite_code.clear();
  // One millisecond past 30 seconds, when the resend is due. The redirects were primed for single
  // requests, so this one gets the server's ordinary reply.
  Advance(30001);
  HTTP::Check_Resend(HTTP::request_invite_code);
  Await(HTTP::request_invite_code);
  EXPECT_FALSE(Global::invite_code.empty());
  EXPECT_NE(Global::invite_code, "999999");
  EXPECT_EQ(other.Log(), "");
}

// An endless reply is read no further than a reply may hold: the request
// fails there, nothing of it applies, and the next beat goes out and is answered.
TEST_F(OnlineEndToEnd, AnEndlessReplyIsCutAtTheReplyLimit) {
  Global::invite_code.clear();
  SendAndAwait(HTTP::request_invite_code);
  ASSERT_FALSE(Global::invite_code.empty());
  ASSERT_TRUE(server.Next("beat.php", "endless"));
  const double next_beat = savevalue::LocalToEpoch(*Global::next_beat_time);
  HTTP::Send(HTTP::heart_beat);
  std::string error;
  int frames = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Await is not used here, because the completions have to be looked at before HTTP::Poll takes
  // them over.
  while (HTTP::requests[HTTP::heart_beat].in_flight && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Advance(33);
    std::vector<NetCompletion> done = platform->Bundle().net->Poll();
    for (const NetCompletion& c : done) {
      if (!c.ok) error = c.error;
      // 512 x 1024 + 1 is 524289, the number in the error text below.
      EXPECT_LE(c.body.size(), 512u * 1024 + 1);
    }
    // The list is moved away here, so the error was copied out first. What HTTP::Poll returns is
    // passed on to the picture loader.
    PicLoad::Poll(HTTP::Poll(std::move(done)));
    ++frames;
  }
  EXPECT_TRUE(HTTP::requests[HTTP::heart_beat].failed);
  EXPECT_NE(error.find("reply larger than 524289 bytes"), std::string::npos) << error;
  EXPECT_GT(frames, 0);
  EXPECT_TRUE(Announcement::texts.empty());
  // A failed beat leaves the time of the next one alone; the resend rule brings it again, here
  // after 15 minutes and a millisecond.
  EXPECT_EQ(savevalue::LocalToEpoch(*Global::next_beat_time), next_beat);

  Advance(15 * 60 * 1000 + 1);
  HTTP::Check_Resend(HTTP::heart_beat);
  Await(HTTP::heart_beat);
  EXPECT_FALSE(HTTP::requests[HTTP::heart_beat].failed);
  EXPECT_EQ(Announcement::texts.size(), 2u);
}

TEST(OnlineOffline, WithoutAServerTheGameTracesOnceAndPlaysOn) {
  TempDir dir;
  const RunResult r = RunProgram(KORDAVINE_EXE,
                                 "--headless --trace --frames 2090 --package " KORDAVINE_PACK_DIR " --data-dir " +
                                     (dir.path() / "save").string() + " --script " KORDAVINE_E2E_DIR
                                     "/duel_act0_stage0.txt",
                                 dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // The output may hold several status lines; the last one tells how the run ended.
  const std::string status = r.out.substr(r.out.rfind("page="));
  EXPECT_EQ(status.rfind("page=105 ", 0), 0u) << status;
  EXPECT_NE(status.find("winTeam=0"), std::string::npos) << status;
  size_t count = 0;
  // Each search starts one character after the previous match, so every occurrence is counted. One
  // in 2090 frames means the message is not repeated at each attempt.
  for (size_t at = r.err.find("online: no game server set"); at != std::string::npos;
       at = r.err.find("online: no game server set", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 1u) << r.err;
}

}  // namespace
