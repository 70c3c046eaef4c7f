/*
 * Gives online tests a fresh headless platform and fresh process-wide state, and reads back the
 * requests the client made. SetUp points Runtime, Global and the lists at the new platform and its
 * store; TearDown clears the shared state before the platform is destroyed. A test plants a canned
 * reply with Reply, sends, and calls Poll, which passes the net's completions through the HTTP
 * client and then to the picture loader. PairsOf and ScriptOf take a recorded URL apart.
 */
#include "online/OnlineFixture.h"

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "online/PicLoad.h"
#include "platform/api/Trace.h"
#include "shell/GameStatics.h"

void OnlineTest::SetUp() {
  ResetGameStatics();
  ServerSettings::Reset();
  PicLoad::Reset();
  HeadlessOptions options;
  options.epoch_at_start_ms = 1710496800000.0;
  platform = std::make_unique<HeadlessPlatform>(options);
  Runtime::platform = &platform->Bundle();
  store = platform->Bundle().stores->Open("kordavine", "");
  ASSERT_NE(store, nullptr);
  Global::so = store;
  Announcement::init(store);
  InHouseAd::init(store);
  Global::lang = "en";
  Global::player_id = "1234567890123456789";
  Global::invite_code = "4321";
  ServerSettings::Current().server_root = "http://127.0.0.1:9/";
  // The sink captures this fixture, so TearDown has to remove it before the fixture is gone.
  trace::SetSink([this](const std::string& line) { traces.push_back(line); });
}

void OnlineTest::TearDown() {
  trace::SetSink(nullptr);
  PicLoad::Reset();
  ServerSettings::Reset();
  ResetGameStatics();
  // The global pointer goes first, since it points into the bundle that the next line destroys.
  Runtime::platform = nullptr;
  platform.reset();
}

void OnlineTest::Poll() { PicLoad::Poll(HTTP::Poll(platform->Bundle().net->Poll())); }

void OnlineTest::Reply(const std::string& script, const std::string& body, int delay_polls) {
  CannedReply r;
  r.body.assign(body.begin(), body.end());
  r.delay_polls = delay_polls;
  Net().SetReply(HTTP::urlbase() + script, r);
}

void OnlineTest::SendAndAnswer(int kind, const std::string& script, const std::string& body) {
  Reply(script, body);
  HTTP::Send(kind);
  Poll();
}

std::string Decoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the percent sign: "%41" becomes "A", while a cut-off "%4" at the
    // end is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> OnlineTest::PairsOf(size_t i) const {
  std::vector<std::pair<std::string, std::string>> out;
  const std::string& url = platform->canned_net()->Requests().at(i).url;
  size_t q = url.find('?');
  if (q == std::string::npos) return out;
  std::string query = url.substr(q + 1);
  size_t at = 0;
  // With <= a trailing "&" still yields a last pair: "a=1&" gives (a, 1) and then two empty
  // strings.
  while (at <= query.size()) {
    size_t amp = query.find('&', at);
    std::string pair = query.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
    size_t eq = pair.find('=');
    out.emplace_back(Decoded(pair.substr(0, eq)), eq == std::string::npos ? "" : Decoded(pair.substr(eq + 1)));
    if (amp == std::string::npos) break;
    at = amp + 1;
  }
  return out;
}

std::string OnlineTest::ScriptOf(size_t i) const {
  const std::string& url = platform->canned_net()->Requests().at(i).url;
  std::string path = url.substr(0, url.find('?'));
  return path.substr(path.rfind('/') + 1);
}

int OnlineTest::Traced(const std::string& part) const {
  int n = 0;
  for (const auto& t : traces) n += t.find(part) != std::string::npos;
  return n;
}
