/*
 * Drives CurlNet over real HTTP against a server inside the test process. The fixture registers
 * its routes, starts LocalServer on a thread of its own, and a test then sends a request and polls
 * with WaitFor until that id completes. Handlers run on the server's threads, so what they note
 * about a request is guarded by seen_mutex. Tests cover encoding, error statuses, time-outs, size
 * caps, redirects, refused schemes and package files.
 */
#include "platform/net/CurlNet.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// A real HTTP server on a free port of 127.0.0.1, in its own thread.
class LocalServer {
 public:
  LocalServer() = default;
  // A std::thread that is still joinable when destroyed ends the program, so the server has to be
  // stopped here at the latest.
  ~LocalServer() { Stop(); }

  httplib::Server& server() { return server_; }

  // Binds first, so the port is known before the thread starts, then listens on that thread
  // because listen_after_bind blocks. Returns false when no port could be bound or the server is
  // not running after 5 seconds. Routes are registered before this call.
  bool Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    return server_.is_running();
  }
  // The flag is set first so that a slow handler leaves its loop, and join does not wait it out.
  // The joinable check makes a second call harmless, which ClosedPortIsATransportFailure relies
  // on: it stops the server itself and the destructor does so again.
  void Stop() {
    stopping_ = true;
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }
  // Slow handlers sleep until this is set, so tear-down never waits them out.
  bool stopping() const { return stopping_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Atomic because handlers read it on server threads while the test thread sets it.
  std::atomic<bool> stopping_{false};
};

// Polls until `id` completes; nullopt when the deadline passes first.
std::optional<NetCompletion> WaitFor(Net& net, RequestId id, std::chrono::seconds limit = 10s) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    // Completions with other ids are dropped here, so have one request under way at a time when
    // using this.
    for (NetCompletion& c : net.Poll()) {
      if (c.id == id) return std::move(c);
    }
    std::this_thread::sleep_for(2ms);
  }
  return std::nullopt;
}

std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

class CurlNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = local.server();
    s.Post("/1.05/beat.php", [this](const httplib::Request& req, httplib::Response& res) {
      // The test thread reads these fields later under the same lock.
      std::lock_guard<std::mutex> lock(seen_mutex);
      seen_method = req.method;
      seen_target = req.target;
      seen_params = req.params;
      seen_body = req.body;
      res.set_content("<beat ok=\"1\"/>", "text/xml");
    });
    s.Get("/pic.png", [](const httplib::Request&, httplib::Response& res) {
      // The length 7 is explicit because the bytes contain a zero. The redirect test recognises
      // the picture by this size.
      res.set_content(std::string("\x89PNG\0\x01\x02", 7), "image/png");
    });
    s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
      // The digits in the path choose the status, so /status/503 answers 503, with a body the
      // client has to discard.
      res.status = std::stoi(req.matches[1]);
      res.set_content("error page", "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the reply back for up to 5 seconds, far beyond the 300 ms time-out of the test that
      // asks for it.
      auto until = std::chrono::steady_clock::now() + 5s;
      while (!local.stopping() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
      res.set_content("late", "text/plain");
    });
    // The length is known up front here and is announced in the headers. The chunked route below
    // announces none, so there the cap can be noticed only while the bytes arrive.
    auto sized = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'z'), "application/octet-stream");
    };
    auto chunked = [](const httplib::Request& req, httplib::Response& res) {
      size_t total = std::stoul(req.matches[1]);
      // The provider is called again with the offset reached so far: a total of 1025 goes out as
      // 512, 512 and 1 bytes, and the next call ends the reply.
      res.set_chunked_content_provider("application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
        if (offset >= total) {
          sink.done();
          return true;
        }
        std::string chunk(std::min<size_t>(512, total - offset), 'c');
        sink.write(chunk.data(), chunk.size());
        return true;
      });
    };
    auto moved = [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(local.Url("/pic.png")); };
    s.Get("/sized/(\\d+)", sized).Post("/sized/(\\d+)", sized);
    s.Get("/chunked/(\\d+)", chunked).Post("/chunked/(\\d+)", chunked);
    s.Get("/moved", moved).Post("/moved", moved);
    // /hop/N redirects N times before it reaches the picture.
    s.Get("/hop/(\\d+)", [this](const httplib::Request& req, httplib::Response& res) {
      // /hop/3 leads to /hop/2, then /hop/1, then /pic.png: three redirects.
      const int n = std::stoi(req.matches[1]);
      res.set_redirect(local.Url(n <= 1 ? "/pic.png" : "/hop/" + std::to_string(n - 1)));
    });
    // The target is a file on the local disk, which a client must not follow from a web address.
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    // A fatal failure in SetUp keeps the test body from running, so no test talks to a server that
    // did not start.
    ASSERT_TRUE(local.Start());
  }

  // The 5 second total limit is below WaitFor's usual 10, so a hung request ends with its own
  // error before the wait gives up.
  CurlNetSettings Quick() const {
    CurlNetSettings settings;
    settings.connect_timeout_ms = 2000;
    settings.total_timeout_ms = 5000;
    return settings;
  }

  LocalServer local;
  std::mutex seen_mutex;
  std::string seen_method, seen_target, seen_body;
  httplib::Params seen_params;
};

TEST_F(CurlNetTest, PostSendsEveryParameterInTheQueryAndAnEmptyBody) {
  CurlNet net(Quick());
  // The values hold characters that would split or alter a query if sent as they are, bytes
  // outside ASCII, and a key with spaces. The long id checks that digits pass through as text.
  const QueryParams query = {{"id", "1234567890123456789"},
                             {"name", "A & B = C + D"},
                             {"path", "../etc/passwd"},
                             {"zh", "\xE4\xB8\xAD\xE6\x96\x87"},
                             {"k e y", "v"}};
  RequestId id = net.Post(local.Url("/1.05/beat.php"), query);
  auto done = WaitFor(net, id);
  ASSERT_TRUE(done.has_value());
  EXPECT_TRUE(done->ok) << done->error;
  EXPECT_EQ(done->status, 200);
  EXPECT_EQ(Text(done->body), "<beat ok=\"1\"/>");

  std::lock_guard<std::mutex> lock(seen_mutex);
  EXPECT_EQ(seen_method, "POST");
  EXPECT_TRUE(seen_body.empty());
  // The raw target shows the encoding itself, with %20 for a space and %2B for a plus. The loop
  // below then checks that the server decodes every pair back to the original.
  EXPECT_NE(seen_target.find("name=A%20%26%20B%20%3D%20C%20%2B%20D"), std::string::npos) << seen_target;
  ASSERT_EQ(seen_params.size(), query.size());
  for (const auto& [key, value] : query) {
    auto it = seen_params.find(key);
    ASSERT_NE(it, seen_params.end()) << key;
    EXPECT_EQ(it->second, value) << key;
  }
}

TEST_F(CurlNetTest, DownloadReturnsTheBytes) {
  CurlNet net(Quick());
  RequestId id = net.Download(local.Url("/pic.png"));
  auto done = WaitFor(net, id);
  ASSERT_TRUE(done.has_value());
  EXPECT_TRUE(done->ok) << done->error;
  EXPECT_EQ(Text(done->body), std::string("\x89PNG\0\x01\x02", 7));
}

TEST_F(CurlNetTest, HttpErrorStatusIsAFailureWithoutBody) {
  CurlNet net(Quick());
  // One client serves all three requests in turn, so a failed one must not affect the next.
  for (int status : {404, 500, 503}) {
    RequestId id = net.Download(local.Url("/status/" + std::to_string(status)));
    auto done = WaitFor(net, id);
    ASSERT_TRUE(done.has_value()) << status;
    EXPECT_FALSE(done->ok) << status;
    EXPECT_EQ(done->status, status);
    EXPECT_TRUE(done->body.empty()) << status;
    EXPECT_NE(done->error.find(std::to_string(status)), std::string::npos) << done->error;
  }
}

TEST_F(CurlNetTest, ServerSlowerThanTheTotalTimeOutFails) {
  CurlNetSettings settings = Quick();
  settings.total_timeout_ms = 300;
  CurlNet net(settings);
  RequestId id = net.Download(local.Url("/slow"));
  // The wait of 4 seconds is shorter than the handler's 5, so a completion in this time comes from
  // the client's time-out and not from the late reply.
  auto done = WaitFor(net, id, 4s);
  ASSERT_TRUE(done.has_value()) << "the time-out never fired";
  EXPECT_FALSE(done->ok);
  // No HTTP answer arrived, so there is no status to report.
  EXPECT_EQ(done->status, 0);
  EXPECT_TRUE(done->body.empty());
  EXPECT_NE(done->error.find("timed out"), std::string::npos) << done->error;
}

// Each kind of request has its own cap: a server reply and a picture.
TEST_F(CurlNetTest, ReplyOverTheByteCapIsCutWithAnError) {
  struct Case {
    bool post;
    std::string path;
    bool ok;
  };
  // The rows sit on both sides of each cap: a reply of exactly the cap is accepted and one byte
  // more is refused, with or without an announced length. The 65536 row goes on for many chunks
  // after the cap is passed.
  const Case cases[] = {
      {false, "/sized/1024", true},  {false, "/sized/1025", false},   {false, "/chunked/1024", true},
      {false, "/chunked/1025", false}, {false, "/chunked/65536", false}, {true, "/sized/100", true},
      {true, "/sized/101", false},   {true, "/chunked/100", true},    {true, "/chunked/101", false},
      {true, "/chunked/1024", false},
  };
  CurlNetSettings settings = Quick();
  // The two caps differ so that mixing them up would show: a post reply of 101 bytes would pass
  // under the download cap.
  settings.max_download_bytes = 1024;
  settings.max_post_bytes = 100;
  CurlNet net(settings);
  for (const Case& c : cases) {
    RequestId id = c.post ? net.Post(local.Url(c.path), {}) : net.Download(local.Url(c.path));
    auto done = WaitFor(net, id);
    ASSERT_TRUE(done.has_value()) << c.path;
    EXPECT_EQ(done->ok, c.ok) << c.post << c.path << ": " << done->error;
    const size_t cap = c.post ? 100 : 1024;
    if (c.ok) {
      // The accepted rows all ask for exactly the cap, so the whole body must be there.
      EXPECT_EQ(done->body.size(), cap) << c.path;
    } else {
      EXPECT_TRUE(done->body.empty()) << c.path;
      // The message names the cap that applied, which tells this refusal from any other failure.
      EXPECT_NE(done->error.find("larger than " + std::to_string(cap) + " bytes"), std::string::npos)
          << c.path << ": " << done->error;
    }
  }
}

// A server request never leaves the server it was sent to; a picture may
// move up to three times, to http or https only.
TEST_F(CurlNetTest, PostsFollowNoRedirectAndDownloadsFollowThreeOnHttp) {
  CurlNet net(Quick());
  // The redirect is not followed, so the 302 itself is the final answer and counts as a failure.
  auto post = WaitFor(net, net.Post(local.Url("/moved"), {{"a", "1"}}));
  ASSERT_TRUE(post.has_value());
  EXPECT_FALSE(post->ok);
  EXPECT_EQ(post->status, 302);
  EXPECT_TRUE(post->body.empty());
  EXPECT_NE(post->error.find("302"), std::string::npos) << post->error;

  // One, two and three redirects, all ending at the 7 bytes of /pic.png.
  for (const char* path : {"/moved", "/hop/2", "/hop/3"}) {
    auto moved = WaitFor(net, net.Download(local.Url(path)));
    ASSERT_TRUE(moved.has_value()) << path;
    EXPECT_TRUE(moved->ok) << path << ": " << moved->error;
    EXPECT_EQ(moved->body.size(), 7u) << path;
  }
  // /hop/4 is one redirect over the limit, while /to-file needs just one but leaves http.
  for (const char* path : {"/hop/4", "/to-file"}) {
    auto refused = WaitFor(net, net.Download(local.Url(path)));
    ASSERT_TRUE(refused.has_value()) << path;
    EXPECT_FALSE(refused->ok) << path;
    EXPECT_TRUE(refused->body.empty()) << path;
  }

  CurlNetSettings no_redirects = Quick();
  // With a limit of 0 a download behaves like a post: the 302 is returned as a failure.
  no_redirects.max_download_redirects = 0;
  CurlNet strict(no_redirects);
  auto held = WaitFor(strict, strict.Download(local.Url("/moved")));
  ASSERT_TRUE(held.has_value());
  EXPECT_FALSE(held->ok);
  EXPECT_EQ(held->status, 302);
}

TEST_F(CurlNetTest, RefusedSchemesFailOnTheNextPoll) {
  CurlNet net(Quick());
  const std::string urls[] = {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://127.0.0.1/", "javascript:x", ""};
  for (const std::string& url : urls) {
    RequestId post = net.Post(url, {{"a", "1"}});
    RequestId get = net.Download(url);
    // A single poll with no waiting is enough, since the scheme is refused without any network
    // traffic.
    std::vector<NetCompletion> done = net.Poll();
    ASSERT_EQ(done.size(), 2u) << url;
    for (const NetCompletion& c : done) {
      // The order of the two completions is left open.
      EXPECT_TRUE(c.id == post || c.id == get) << url;
      EXPECT_FALSE(c.ok) << url;
      EXPECT_NE(c.error.find("only http and https"), std::string::npos) << c.error;
    }
  }
}

TEST_F(CurlNetTest, ClosedPortIsATransportFailure) {
  std::string url = local.Url("/pic.png");
  // Once the server is stopped nothing listens on its port, so the connection fails and no HTTP
  // status exists.
  local.Stop();
  CurlNet net(Quick());
  auto done = WaitFor(net, net.Download(url));
  ASSERT_TRUE(done.has_value());
  EXPECT_FALSE(done->ok);
  EXPECT_EQ(done->status, 0);
  EXPECT_FALSE(done->error.empty());
}

TEST(CurlNetAppFile, LoadsFromThePackageFolderOnALaterPoll) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "pack");
  std::ofstream(dir.path() / "pack" / "a.dat", std::ios::binary) << "AB";
  // The file really exists next to the package folder, so the refusals below are not just missing
  // files.
  std::ofstream(dir.path() / "outside.dat") << "secret";
  CurlNetSettings settings;
  settings.package_dir = (dir.path() / "pack").string();
  CurlNet net(settings);

  RequestId good = net.LoadAppFile("a.dat");
  // Three ways out of the folder: a parent step, an absolute path and a parent step with a
  // backslash.
  const std::string refused[] = {"../outside.dat", (dir.path() / "outside.dat").string(), "..\\outside.dat"};
  std::vector<RequestId> bad;
  for (const std::string& p : refused) bad.push_back(net.LoadAppFile(p));

  std::vector<NetCompletion> done = net.Poll();
  // One poll delivers all four results, the good file and the three refusals.
  ASSERT_EQ(done.size(), 1 + bad.size());
  for (const NetCompletion& c : done) {
    if (c.id == good) {
      EXPECT_TRUE(c.ok) << c.error;
      EXPECT_EQ(Text(c.body), "AB");
    } else {
      EXPECT_FALSE(c.ok);
      EXPECT_TRUE(c.body.empty());
      // The word "refused" shows that the path rule stopped the load, and not a failed attempt to
      // open the file.
      EXPECT_NE(c.error.find("refused"), std::string::npos) << c.error;
    }
  }
  EXPECT_TRUE(net.Poll().empty());
}

}  // namespace
