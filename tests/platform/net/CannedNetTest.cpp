/*
 * Exercises CannedNet, which answers requests from replies registered by URL, without a network. A
 * request returns an id and is recorded at once, but its result comes only from a later Poll and
 * is matched by that id. Replies and app files are registered before the request that needs them.
 * Failures take the same route as successes, with ok false and an error text.
 */
#include "platform/net/CannedNet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A reply with status and body set; failure, error text and delay keep their defaults.
CannedReply Reply(int status, const std::string& body) {
  CannedReply reply;
  reply.status = status;
  reply.body = Bytes(body);
  return reply;
}

// The pointer leads into `done` and is valid only while that vector lives unchanged. It is null
// when the id has not completed, so tests assert on it before reading through it where that is in
// doubt.
const NetCompletion* Find(const std::vector<NetCompletion>& done, RequestId id) {
  for (const NetCompletion& c : done) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

TEST(CannedNet, AnswersOnTheNextPollAndRecordsTheEncodedQuery) {
  CannedNet net;
  net.SetReply("http://game.test/1.05/beat.php", Reply(200, "<r/>"));
  RequestId id = net.Post("http://game.test/1.05/beat.php", {{"id", "a b&c"}, {"v", "1+1"}});

  ASSERT_EQ(net.Requests().size(), 1u);
  EXPECT_EQ(net.Requests()[0].method, "POST");
  // The reply was registered without a query and still matches. In the recorded URL the space
  // becomes %20, & becomes %26 and + becomes %2B; a bare & would start a new parameter, and a bare
  // + is commonly read as a space.
  EXPECT_EQ(net.Requests()[0].url, "http://game.test/1.05/beat.php?id=a%20b%26c&v=1%2B1");

  std::vector<NetCompletion> done = net.Poll();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].id, id);
  EXPECT_TRUE(done[0].ok);
  EXPECT_EQ(done[0].status, 200);
  EXPECT_EQ(done[0].body, Bytes("<r/>"));
  // A completion is handed over once.
  EXPECT_TRUE(net.Poll().empty());
}

TEST(CannedNet, FullUrlReplyWinsOverTheBareUrl) {
  CannedNet net;
  net.SetReply("http://h/p", Reply(200, "bare"));
  net.SetReply("http://h/p?op=load", Reply(200, "load"));
  RequestId load = net.Post("http://h/p", {{"op", "load"}});
  // No reply is registered for op=save, so this one falls back to the bare URL.
  RequestId save = net.Post("http://h/p", {{"op", "save"}});
  std::vector<NetCompletion> done = net.Poll();
  ASSERT_NE(Find(done, load), nullptr);
  ASSERT_NE(Find(done, save), nullptr);
  EXPECT_EQ(Find(done, load)->body, Bytes("load"));
  EXPECT_EQ(Find(done, save)->body, Bytes("bare"));
}

TEST(CannedNet, DelayedReplyArrivesAfterThatManyPolls) {
  CannedNet net;
  CannedReply reply = Reply(200, "x");
  reply.delay_polls = 3;
  net.SetReply("https://h/pic.png", reply);
  RequestId id = net.Download("https://h/pic.png");
  // A delay of 3 means three empty polls, with the reply on the fourth.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(net.Poll().empty()) << "poll " << i;
  std::vector<NetCompletion> done = net.Poll();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].id, id);
  EXPECT_EQ(net.Requests()[0].method, "GET");
}

TEST(CannedNet, FailuresCarryAReasonAndNoBody) {
  struct Case {
    const char* name;
    CannedReply reply;
    int status;
  };
  // A transport failure never got an HTTP answer, so its status is 0; the other two cases keep the
  // server's status. The 500 reply has a body, "oops", which must not reach the caller.
  CannedReply transport;
  transport.fail = true;
  transport.error = "connection reset";
  const Case cases[] = {
      {"transport", transport, 0},
      {"server error", Reply(500, "oops"), 500},
      {"not found", Reply(404, ""), 404},
  };
  for (const Case& c : cases) {
    CannedNet net;
    net.SetReply("http://h/x", c.reply);
    net.Post("http://h/x", {});
    std::vector<NetCompletion> done = net.Poll();
    ASSERT_EQ(done.size(), 1u) << c.name;
    EXPECT_FALSE(done[0].ok) << c.name;
    EXPECT_EQ(done[0].status, c.status) << c.name;
    EXPECT_TRUE(done[0].body.empty()) << c.name;
    EXPECT_FALSE(done[0].error.empty()) << c.name;
  }
}

TEST(CannedNet, UnknownAndRefusedUrlsFailOnPoll) {
  CannedNet net;
  // A good reply is registered for the ftp URL, so the failure below can come only from the
  // refused scheme.
  net.SetReply("ftp://h/x", Reply(200, "never"));
  RequestId unknown = net.Post("http://h/nothing", {});
  RequestId refused = net.Download("ftp://h/x");
  // Both requests are recorded although neither will succeed.
  EXPECT_EQ(net.Requests().size(), 2u);
  std::vector<NetCompletion> done = net.Poll();
  ASSERT_NE(Find(done, unknown), nullptr);
  ASSERT_NE(Find(done, refused), nullptr);
  EXPECT_FALSE(Find(done, unknown)->ok);
  EXPECT_FALSE(Find(done, refused)->ok);
  EXPECT_TRUE(Find(done, refused)->body.empty());
}

TEST(CannedNet, CancelledRequestReportsNothing) {
  CannedNet net;
  CannedReply reply = Reply(200, "x");
  reply.delay_polls = 1;
  net.SetReply("http://h/x", reply);
  RequestId id = net.Post("http://h/x", {});
  // With a delay of 1 the reply would be due on the second poll, so the empty poll after Cancel
  // shows that it was dropped.
  EXPECT_TRUE(net.Poll().empty());
  net.Cancel(id);
  EXPECT_TRUE(net.Poll().empty());
  EXPECT_EQ(net.PendingCount(), 0u);
}

TEST(CannedNet, AppFilesComeFromCannedBytesThenTheFolder) {
  TempDir dir;
  std::ofstream(dir.path() / "story.xml") << "<s/>";
  CannedNet net;
  net.SetAppFolder(dir.path().string());
  // This file does not exist in the folder, so "G" can come only from the canned bytes.
  net.SetAppFile("pack/global.dat", Bytes("G"));
  // Registering bytes does not open a way around the path rule: the request is refused though an
  // entry exists.
  net.SetAppFile("../outside", Bytes("must not load"));

  RequestId canned = net.LoadAppFile("pack/global.dat");
  RequestId folder = net.LoadAppFile("story.xml");
  RequestId missing = net.LoadAppFile("none.xml");
  RequestId refused = net.LoadAppFile("../outside");
  std::vector<NetCompletion> done = net.Poll();
  ASSERT_EQ(done.size(), 4u);
  EXPECT_EQ(Find(done, canned)->body, Bytes("G"));
  EXPECT_EQ(Find(done, folder)->body, Bytes("<s/>"));
  EXPECT_FALSE(Find(done, missing)->ok);
  EXPECT_FALSE(Find(done, refused)->ok);
  EXPECT_TRUE(Find(done, refused)->body.empty());
  // App file loads are recorded next to the web requests, in call order, with the plain path as
  // their URL.
  EXPECT_EQ(net.Requests()[0].method, "APP");
  EXPECT_EQ(net.Requests()[0].url, "pack/global.dat");
}

}  // namespace
