// kordavine-fakeserver: the game server as the tests need it, on 127.0.0.1
// only. It keeps a small model (a code per player id, names, friends' codes,
// acts reached), checks `r` and `cc` with its own arithmetic from the
// default settings, and answers by a queue of scripted outcomes per script.
//
//   kordavine-fakeserver [--port N]   prints "listening http://127.0.0.1:PORT/"
//   (N 0 to 65535; 0, the default, takes a free port)
//
// Control:
//   GET /_control/next?script=S&do=OUTCOME[&k=v...]  queue one outcome for S
//       (create.php, name.php, by.php, beat.php, op.php, or pics):
//       model | succ (elements k=v in order) | fail TEXT | neither | malformed |
//       doctype | huge N | endless | status N | redirect N URL | slow MS | hang | drop |
//       file PATH (pics: the bytes of that file as the picture)
//   GET /_control/log   one line per game request:
//       METHOD PATH k=v ... check=ok|bad|none
//   GET /_control/opcode?invite=C&key=K   the operator code of key K (0 to 999)
//       for invite code C, "#KKK" and three groups
//   GET /_control/grant?key=K[&act=A]   key K grants act A (default 1) once per player
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/ServerSettings.h"
#include "data/Version.h"
#include "platform/api/CommandLine.h"
#include "platform/api/ExitStatus.h"
#include "platform/api/Numeric.h"
#include "platform/api/ShortCut.h"
#include "platform/codec/png/Png.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Undoes URL encoding. A "%" without two hex digits behind it is kept as it stands: "a%20b+c%4"
// gives "a b c%4". The isxdigit tests also keep std::stoi from throwing.
std::string Decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (s[i] == '+') {
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

// The query pairs in the order they came.
Pairs QueryOf(const std::string& target) {
  Pairs out;
  size_t q = target.find('?');
  if (q == std::string::npos) return out;
  std::string query = target.substr(q + 1);
  size_t at = 0;
  // The text is split before it is decoded, so an encoded "&" or "=" stays inside its value. Empty
  // pairs are skipped, a name without "=" gets an empty value, and repeated names are all kept:
  // "?a=1&&b&c=x%26y" gives a=1, b= and c=x&y.
  while (at < query.size()) {
    size_t amp = query.find('&', at);
    std::string pair = query.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
    size_t eq = pair.find('=');
    if (!pair.empty()) out.emplace_back(Decode(pair.substr(0, eq)), eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
    if (amp == std::string::npos) break;
    at = amp + 1;
  }
  return out;
}

// The first pair of that name wins. A missing name and an empty value both give ""; Has tells them
// apart.
std::string Get(const Pairs& p, const std::string& key) {
  for (const auto& [k, v] : p) {
    if (k == key) return v;
  }
  return "";
}

bool Has(const Pairs& p, const std::string& key) {
  for (const auto& kv : p) {
    if (kv.first == key) return true;
  }
  return false;
}

// Takes plain digits only; a sign, a blank or another character makes the whole value 0, as does
// empty text. The limit of 19 digits keeps the sum within 64 bits, since 9999999999999999999 still
// fits in a uint64_t.
uint64_t Dec(const std::string& s) {
  if (s.empty() || s.size() > 19) return 0;
  uint64_t v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return 0;
    v = v * 10 + static_cast<uint64_t>(ch - '0');
  }
  return v;
}

// Dec refuses a minus sign, so it is taken off first: "-12" gives -12, while "--12" gives 0.
int64_t SignedDec(const std::string& s) {
  if (!s.empty() && s[0] == '-') return -static_cast<int64_t>(Dec(s.substr(1)));
  return static_cast<int64_t>(Dec(s));
}

const ServerSettings kSettings{};

// `r` of kinds 1 to 4, worked out again from what arrived.
bool CheckR(int kind, const Pairs& p) {
  const std::string r = Get(p, "r");
  // `r` is six decimal digits of nonce followed by the checksum in hex, so fewer than seven
  // characters cannot hold both.
  if (r.size() < 7) return false;
  const uint64_t nonce = Dec(r.substr(0, 6));
  if (nonce < 100000 || nonce > 199998) return false;
  // The kind also picks the row of the weight tables, so callers pass 1 to 4 and leave op.php,
  // kind 0, out.
  const uint64_t mod = kSettings.r_modulus[kind];
  uint64_t sum = 0;
  // Both factors are reduced before they are multiplied, so a long number from the query does not
  // overflow the product.
  auto add = [&](uint64_t v, uint64_t w) { sum = (sum + (v % mod) * (w % mod)) % mod; };
  const std::string id = Get(p, "id");
  // The id counts in groups of three characters, six groups at most, each with its own weight. A
  // last group of two counts but a single last character does not: "12345678" gives 123, 456 and
  // 78, while "1234567" gives 123 and 456.
  for (size_t start = 0, g = 0; start + 1 < id.size() && g < 6; start += 3, ++g) {
    add(Dec(id.substr(start, 3)), kSettings.r_id_weights[kind][g]);
  }
  add(nonce, kSettings.r_nonce_weight[kind]);
  if (kind == 3) add(Dec(Get(p, "c")), kSettings.r_code_weight);
  if (kind == 4) {
    const char* keys[] = {"m", "td", "tt", "tw", "tl", "actr"};
    for (int i = 0; i < 6; ++i) add(Dec(Get(p, keys[i])), kSettings.r_beat_weights[i]);
    // In C++ the remainder of a negative number is negative, so the modulus is added and the
    // remainder taken again. If the modulus were 10, a `u` of -3 would count as 7.
    const int64_t um = static_cast<int64_t>(kSettings.r_update_modulus);
    const int64_t u = SignedDec(Get(p, "u"));
    add(static_cast<uint64_t>(((u % um) + um) % um), kSettings.r_update_weight);
  }
  // The comparison is by text: lower-case hex without leading zeros. For nonce 123456 and a sum of
  // 255 the whole `r` must be "123456ff".
  char hex[24];
  std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(sum));
  return r.substr(6) == hex;
}

// `cc` of a progress record: code (0 for the client's own snapshot), lv, lc, cards, key, gems, full.
int64_t RecordCheck(uint64_t code, const std::vector<int64_t>& lv, const std::vector<int64_t>& lc,
                    const std::vector<int64_t>& cards, int64_t key, int64_t gems, int64_t full) {
  // Every entry is weighted by its position, base + step * index, so two swapped values change the
  // sum. Vectors may be shorter than a full record, or empty; entries that are not there add
  // nothing.
  const int64_t m = kSettings.cc_modulus;
  int64_t sum = static_cast<int64_t>(code % static_cast<uint64_t>(m)) * kSettings.cc_code_weight % m;
  for (size_t i = 0; i < lv.size(); ++i) sum = (sum + lv[i] % m * (kSettings.cc_lv_base + kSettings.cc_lv_step * int64_t(i))) % m;
  for (size_t i = 0; i < lc.size(); ++i) sum = (sum + lc[i] % m * (kSettings.cc_lc_base + kSettings.cc_lc_step * int64_t(i))) % m;
  for (size_t i = 0; i < cards.size(); ++i) {
    sum = (sum + cards[i] % m * (kSettings.cc_card_base + kSettings.cc_card_step * int64_t(i))) % m;
  }
  sum = (sum + key % m * kSettings.cc_op_key_weight + gems % m * kSettings.cc_gems_weight +
         full % m * kSettings.cc_full_weight) % m;
  // Entries such as an lc of -1 can leave the sum negative, so it is brought into 0 to m - 1
  // before it is compared or sent. With an m of 100, -7 would become 93.
  return (sum % m + m) % m;
}

// Rebuilds the record from lv0 to lv29, lc0 to lc29 and card0 to card19, a missing one counting as
// 0. Has is needed because a missing `cc` also reads as 0, which is the right sum of a record of
// zeros, so an empty save would pass.
bool CheckSnapshot(const Pairs& p) {
  std::vector<int64_t> lv, lc, cards;
  for (int i = 0; i < 30; ++i) lv.push_back(SignedDec(Get(p, "lv" + std::to_string(i))));
  for (int i = 0; i < 30; ++i) lc.push_back(SignedDec(Get(p, "lc" + std::to_string(i))));
  for (int i = 0; i < 20; ++i) cards.push_back(SignedDec(Get(p, "card" + std::to_string(i))));
  return Has(p, "cc") && RecordCheck(0, lv, lc, cards, SignedDec(Get(p, "k")), SignedDec(Get(p, "gems")),
                                     SignedDec(Get(p, "full"))) == SignedDec(Get(p, "cc"));
}

// Covers what element text needs. Quotes stay as they are, so the result does not suit an
// attribute value.
std::string Escape(const std::string& s) {
  std::string out;
  for (char ch : s) {
    switch (ch) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string El(const std::string& name, const std::string& value) {
  return "<" + name + ">" + Escape(value) + "</" + name + ">";
}

// One entry of players_, whose key is the id. The code is empty only until create.php has filled
// it in, and `by` stays empty until a friend's code is accepted.
struct Player {
  std::string code;
  std::string name;
  std::string by;  // the friend's code this player gave
  int act = 0;
};

// One scripted reply. For "do=redirect 302 /x", what is "redirect" and arg is "302 /x"; elements
// holds the other query pairs in the order they came.
struct Outcome {
  std::string what;  // model, succ, fail, ...
  std::string arg;
  Pairs elements;
};

// Ties the HTTP routes to the scripted outcomes and the model. Call Routes, Bind and Listen in
// that order. httplib runs the handlers on several threads, so the queues, log, players and keys
// are touched only under mutex_. A game request is checked and logged, then takes its outcome from
// the queue, and reaches the model only if that outcome did not answer it.
class FakeServer {
 public:
  void Routes() {
    // The scripts answer a GET as well, as a script that reads its query would.
    for (const char* script : {"create.php", "name.php", "by.php", "beat.php", "op.php"}) {
      // The lambda copies the pointer `script`, which is good for the server's whole life because
      // it points to a string literal.
      auto game = [this, script](const httplib::Request& req, httplib::Response& res) { Game(script, req, res); };
      server_.Post(std::string("/1.05/") + script, game);
      server_.Get(std::string("/1.05/") + script, game);
    }
    server_.Get(R"(/pics/([A-Za-z0-9_]+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
      Outcome o = Next("pics");
      Log("GET", req.path, {}, "none");
      // Scripted replies work for pictures too; after "slow", or with an empty queue, the code
      // goes on to the picture below.
      if (Special(o, res)) return;
      if (o.what == "file") {
        std::ifstream in(o.arg, std::ios::binary);
        res.set_content(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "image/png");
        return;
      }
      // The default picture is 4 by 2 in a single colour, so pixels must hold exactly 4 * 2 = 8
      // entries.
      png::Picture pic;
      pic.width = 4;
      pic.height = 2;
      pic.pixels.assign(8, 0xFF3366CC);
      auto bytes = png::Encode(pic);
      res.set_content(std::string(bytes.begin(), bytes.end()), "image/png");
    });
    server_.Get("/_control/next", [this](const httplib::Request& req, httplib::Response& res) {
      // Read from the raw target, because httplib keeps its own parameters in a multimap sorted by
      // name, which would lose the order that "succ" has to reproduce.
      Pairs p = QueryOf(req.target);
      Outcome o;
      std::string d = Get(p, "do");
      // Only the first space divides, so an argument may hold spaces itself, as the text of "fail"
      // does. Without a space the whole value is the outcome's word.
      size_t space = d.find(' ');
      o.what = d.substr(0, space);
      if (space != std::string::npos) o.arg = d.substr(space + 1);
      for (const auto& kv : p) {
        if (kv.first != "script" && kv.first != "do") o.elements.push_back(kv);
      }
      std::lock_guard<std::mutex> lock(mutex_);
      // Outcomes line up behind those already queued, and each answers one request. The name must
      // be spelled as the routes pass it to Next, with ".php" for the scripts.
      queues_[Get(p, "script")].push_back(std::move(o));
      res.set_content("queued\n", "text/plain");
    });
    // Reading does not clear the log: each call gives every line since the server started.
    server_.Get("/_control/log", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      std::string out;
      for (const auto& line : log_) out += line + "\n";
      res.set_content(out, "text/plain");
    });
    OperatorRoutes();
  }

  // The port is its own: two servers on one port would split the requests
  // between two models, so the second fails to bind.
  int Bind(int port) {
    // Replaces httplib's default options, which can set SO_REUSEPORT and so let a second server
    // share the port. On Linux SO_REUSEADDR still allows a quick restart while old connections
    // linger in TIME_WAIT.
    server_.set_socket_options([](socket_t sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Both ways give the bound port, or -1 when there is none.
    if (port == 0) return server_.bind_to_any_port("127.0.0.1");
    return server_.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  // Blocks while the server runs. It is apart from Bind so that main can print the port in
  // between.
  void Listen() { server_.listen_after_bind(); }

 private:
  // Takes the oldest outcome off the queue; an empty queue means "model", so a test scripts only
  // the replies that it wants changed. It locks mutex_ itself, and as that is not recursive, a
  // caller must not hold it.
  Outcome Next(const std::string& script) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& q = queues_[script];
    if (q.empty()) return Outcome{"model", "", {}};
    Outcome o = q.front();
    q.pop_front();
    return o;
  }

  // The line is built before the lock is taken, so the lock is held only for the append. A line
  // reads like "GET /1.05/name.php id=7 n=Bo check=ok", with the values already decoded.
  void Log(const std::string& method, const std::string& path, const Pairs& p, const std::string& check) {
    std::string line = method + " " + path;
    for (const auto& [k, v] : p) line += " " + k + "=" + v;
    line += " check=" + check;
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(line);
  }

  // The outcomes that are not a reply of the model; true when one was given.
  bool Special(const Outcome& o, httplib::Response& res) {
    // Slow only delays: returning false lets the usual reply follow. "model" and words not known
    // here end in false as well.
    if (o.what == "slow") {
      Sleep(std::atoi(o.arg.c_str()));
      return false;
    }
    if (o.what == "hang") {
      // Keeps this request's thread for a minute, longer than a client is expected to wait; one
      // that does wait gets a 504.
      Sleep(60000);
      res.status = 504;
      return true;
    }
    if (o.what == "drop") {
      // A length promised and never sent: the connection closes mid-reply.
      res.set_content_provider(100, "text/xml", [](size_t, size_t, httplib::DataSink&) { return false; });
      return true;
    }
    if (o.what == "status") {
      res.status = std::atoi(o.arg.c_str());
      // The body reports success whatever the status, so a client that looks only at the body and
      // not at the status shows up in a test.
      res.set_content("<r><succ/></r>", "text/xml");
      return true;
    }
    if (o.what == "redirect") {
      const size_t space = o.arg.find(' ');
      res.status = std::atoi(o.arg.c_str());
      res.set_header("Location", space == std::string::npos ? "" : o.arg.substr(space + 1));
      return true;
    }
    if (o.what == "endless") {
      // A reply that never ends, sent as fast as the client takes it.
      res.set_chunked_content_provider("text/xml", [](size_t offset, httplib::DataSink& sink) {
        // The two chunks are static, so they are built once and shared by all requests. Offset is
        // the number of bytes sent so far, so 0 marks the opening. The reply ends when write
        // returns false, as it does once the client has gone.
        static const std::string head = "<r><succ/><nv>1</nv><an><t>", fill(16384, 'x');
        const std::string& chunk = offset == 0 ? head : fill;
        return sink.write(chunk.data(), chunk.size());
      });
      return true;
    }
    if (o.what == "huge") {
      // N is the length before the closing tags, which add 13 bytes. "huge 1000" sends the 27
      // opening bytes, 973 of "x" and the 13, so 1013 in all; an N of 27 or less, or a negative
      // one, sends no "x" and comes to 40.
      const size_t n = static_cast<size_t>(std::max(0L, std::atol(o.arg.c_str())));
      std::string body = "<r><succ/><nv>1</nv><an><t>";
      body += std::string(n > body.size() ? n - body.size() : 0, 'x');
      res.set_content(body + "</t></an></r>", "text/xml");
      return true;
    }
    const char* canned = o.what == "neither" ? "<r><x/></r>"
                         : o.what == "malformed" ? "<r><succ/><nv>1</nv"
                         : o.what == "doctype" ? "<!DOCTYPE r [<!ENTITY e \"x\">]><r><succ/></r>"
                                               : nullptr;
    if (canned) {
      res.set_content(canned, "text/xml");
      return true;
    }
    if (o.what == "fail") {
      res.set_content("<r>" + El("fail", o.arg) + "</r>", "text/xml");
      return true;
    }
    if (o.what == "succ") {
      std::string body = "<r><succ/>";
      // Pairs go out in query order and repeated names stay repeated: "do=succ&u=1&c=5" gives
      // <r><succ/><u>1</u><c>5</c></r>.
      for (const auto& [k, v] : o.elements) body += El(k, v);
      res.set_content(body + "</r>", "text/xml");
      return true;
    }
    return false;
  }

  // Must run without the lock, as it does from Special; otherwise one slow reply would hold up
  // every other request. A negative time counts as 0.
  void Sleep(int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    while (std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  void Game(const std::string& script, const httplib::Request& req, httplib::Response& res) {
    // Only the query is read, for a POST as well; a form in the body does not reach the checks or
    // the model.
    const Pairs p = QueryOf(req.target);
    const int kind = script == "create.php" ? 1 : script == "name.php" ? 2 : script == "by.php" ? 3
                     : script == "beat.php" ? 4 : 0;
    bool ok = true;
    std::string check = "none";
    if (kind != 0) {
      // Kind 0 is op.php, which carries no `r`; there only a save has something to check, its
      // `cc`, and the other operations are logged as "none".
      ok = CheckR(kind, p);
      check = ok ? "ok" : "bad";
    } else if (Get(p, "op") == "save") {
      ok = CheckSnapshot(p);
      check = ok ? "ok" : "bad";
    }
    // Logged before the outcome is played, so requests that hang, are dropped or fail their check
    // are in the log too.
    Log(req.method, req.path, p, check);
    Outcome o = Next(script);
    // A scripted reply comes before the verdict on the check, so a test gets it even for a request
    // with a bad `r`. Without one, a bad check is refused here, before the model can change.
    if (Special(o, res)) return;
    if (!ok) {
      res.set_content("<r><fail>bad check</fail></r>", "text/xml");
      return;
    }
    // The client's own Host goes into the links of beat.php, so they lead back to this server on
    // whichever port it took.
    std::string host = req.get_header_value("Host");
    res.set_content(Model(script, p, host), "text/xml");
  }

  std::string Model(const std::string& script, const Pairs& p, const std::string& host) {
    // Held until the reply is built, which covers Operator too. Nothing called from here may lock
    // again.
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string id = Get(p, "id");
    if (script == "create.php") {
      // The lookup adds the player before size() is read, so the first one gets 100001 and the
      // next 100002. Players are never removed, so no code is given twice, and a repeated create
      // returns the code already held.
      Player& pl = players_[id];
      if (pl.code.empty()) pl.code = std::to_string(100000 + players_.size());
      return "<r><succ/>" + El("u", "1") + El("c", pl.code) + "</r>";
    }
    // Every other script needs a player that create.php has made; it does not make one by the way.
    auto it = players_.find(id);
    if (it == players_.end()) return "<r><fail>unknown player</fail></r>";
    Player& pl = it->second;
    if (script == "name.php") {
      pl.name = Get(p, "n");
      return "<r><succ/></r>";
    }
    if (script == "by.php") {
      const std::string c = Get(p, "c");
      bool known = false;
      for (const auto& kv : players_) known = known || kv.second.code == c;
      // A friend's code is taken once for good, must belong to a known player and cannot be the
      // player's own. Sending the same code again is refused like any other.
      if (!pl.by.empty() || !known || c == pl.code) return "<r><fail>code not accepted</fail></r>";
      pl.by = c;
      return "<r><succ/>" + El("c", c) + "</r>";
    }
    if (script == "beat.php") {
      // The reached act is kept because a friend's beat.php reports it in the <rf> entries below.
      pl.act = static_cast<int>(SignedDec(Get(p, "actr")));
      const std::string base = "http://" + host + "/";
      std::string out = "<r>";
      out += El("av", "2") + "<ad>" + El("b", base + "pics/ad0.png") + El("l", base + "land/0") + "</ad>";
      out += El("nv", "5");
      out += "<an>" + El("t", "First notice^second line") + El("n", "More") + El("l", base + "news/1") + "</an>";
      out += "<an>" + El("t", "Second notice") + El("n", "") + El("l", "") + "</an>";
      out += "<succ/>" + El("v", "1080") + El("u", "1");
      for (const auto& [fid, friend_] : players_) {
        // Lists the players who gave this player's code. Codes are never empty after create, so a
        // player who gave none is not matched by accident.
        if (friend_.by == pl.code) out += "<rf>" + El("n", friend_.name) + El("a", std::to_string(friend_.act)) + El("c", friend_.code) + "</rf>";
      }
      return out + "</r>";
    }
    return Operator(pl, p);
  }

  // ---- the operator model: a key holds one installation's save until another
  // imports it, or grants progress once to each player.
  struct OpKey {
    // A key is in one of four states: free (no grant, no holder), saved (holder set), imported
    // (holder and loaded set) or a grant. Assigning OpKey{} makes it free again.
    bool grant = false;
    int grant_act = 1;
    std::set<std::string> granted;  // player ids that took the grant
    std::string holder;             // the id whose save is held
    Pairs save;                     // the save request as it came
    bool loaded = false;            // imported by another installation
  };

  void OperatorRoutes() {
    // Needs no lock and no `this`: the answer depends only on the query and the fixed settings.
    server_.Get("/_control/opcode", [](const httplib::Request& req, httplib::Response& res) {
      const Pairs p = QueryOf(req.target);
      const std::string invite = Get(p, "invite"), key_text = Get(p, "key");
      const int64_t key = SignedDec(key_text);
      if (invite.empty() || key_text.empty() || key < 0 || key > 999) {
        res.status = 400;
        return;
      }
      const uint64_t code = Dec(invite);
      int64_t g[3];
      for (int i = 0; i < 3; ++i) {
        const int64_t m = kSettings.op_modulus[i];
        // Each group mixes the invite code, an offset and the key, kept below the group's modulus.
        // If that were 100, with offset 7 and multiplier 20, code 100001 and key 3 would give 1 +
        // 7 + 60 = 68.
        g[i] = (static_cast<int64_t>(code % static_cast<uint64_t>(m)) + kSettings.op_offset[i] % m +
                key * kSettings.op_multiplier[i] % m) % m;
      }
      char text[32];
      // The key and the second group are decimal, the first and third hex, each padded to three
      // digits: key 5 with groups 26, 7 and 255 reads "#00501a0070ff".
      std::snprintf(text, sizeof text, "#%03lld%03llx%03lld%03llx", static_cast<long long>(key),
                    static_cast<unsigned long long>(g[0]), static_cast<long long>(g[1]),
                    static_cast<unsigned long long>(g[2]));
      res.set_content(text, "text/plain");
    });
    server_.Get("/_control/grant", [this](const httplib::Request& req, httplib::Response& res) {
      const Pairs p = QueryOf(req.target);
      std::lock_guard<std::mutex> lock(mutex_);
      OpKey& k = op_keys_[SignedDec(Get(p, "key"))];
      // Starting afresh drops a save held under this key and the list of players served, so
      // granting again lets each player take it once more.
      k = OpKey{};
      k.grant = true;
      if (Has(p, "act")) k.grant_act = static_cast<int>(SignedDec(Get(p, "act")));
      res.set_content("granted\n", "text/plain");
    });
  }

  static std::string OpState(const std::string& a) { return "<r><succ/>" + El("a", a) + "</r>"; }
  static std::string OpFail(const std::string& why) { return "<r>" + El("fail", why) + "</r>"; }

  // Called with the lock held.
  std::string Operator(const Player& pl, const Pairs& p) {
    // Every operation must carry the player's own invite code, whatever the key is.
    if (Get(p, "c") != pl.code) return OpFail("wrong invite code");
    const std::string id = Get(p, "id"), op = Get(p, "op");
    const int64_t key = SignedDec(Get(p, "k"));
    // A key not seen before is made here in its free state, so no key has to be set up before its
    // first use.
    OpKey& k = op_keys_[key];
    if (op == "check") {
      // insert reports true only for a new id, so a player's first check gets the record and each
      // later one "earned".
      if (k.grant) return k.granted.insert(id).second ? GrantRecord(pl, k) : OpState("earned");
      if (k.holder.empty()) return OpState("tosave");
      if (k.holder == id) {
        // `gone` is copied out because the reset on the next line clears k.loaded. The holder's
        // check after an import says "save_l" and frees the key, wc=1 before an import cancels the
        // save, and otherwise the key is left as it is.
        const bool gone = k.loaded, cancel = Get(p, "wc") == "1";
        if (gone || cancel) k = OpKey{};
        return OpState(gone ? "save_l" : cancel ? "x_save" : "saved");
      }
      return k.loaded ? OpFail("code already used") : OpState("toload");
    }
    if (op == "save") {
      // The holder may save again over its own save, which also makes the key ready for import
      // again; anyone else has to wait until it is free.
      if (k.grant || (!k.holder.empty() && k.holder != id)) return OpFail("code in use");
      k.holder = id;
      k.save = p;
      k.loaded = false;
      return OpState("saved");
    }
    if (op == "load") {
      // Only another installation can import, and only once. The save stays in place until the
      // holder's next check frees the key.
      if (k.grant || k.holder.empty() || k.holder == id || k.loaded) return OpFail("nothing to import");
      k.loaded = true;
      return LoadedRecord(key, k.save);
    }
    return OpFail("unknown operation");
  }

  static std::string GrantRecord(const Player& pl, const OpKey& k) {
    // These must be the very values sent as lv and lc below, since the `cc` at the end is worked
    // out from them; so too the `full` of 1.
    const std::vector<int64_t> lv = {1000}, lc = {-1};
    std::string out = "<r><succ/>" + El("a", "toearn") + El("code", pl.code) + El("act", std::to_string(k.grant_act));
    for (int m = 1; m <= 9; ++m) out += El("stg", "1");
    out += El("lv", "1000") + El("lc", "-1") + El("full", "1");
    return out + El("cc", std::to_string(RecordCheck(Dec(pl.code), lv, lc, {}, 0, 0, 1))) + "</r>";
  }

  // The held save as the importing installation takes it: the holder's id and code.
  static std::string LoadedRecord(int64_t key, const Pairs& save) {
    // Each loop sends a value and collects it for the `cc`, so the sum covers just what is sent,
    // missing entries as 0. The sum takes the holder's code where the save's own `cc` had 0, so it
    // is worked out afresh.
    std::vector<int64_t> lv, lc, cards;
    std::string out = "<r><succ/>" + El("a", "loaded") + El("code", Get(save, "c")) + El("id", Get(save, "id")) +
                      El("act", Get(save, "act")) + El("k", std::to_string(key));
    for (int m = 1; m <= 9; ++m) out += El("stg", Get(save, "stg" + std::to_string(m)));
    for (int i = 0; i < 30; ++i) {
      lv.push_back(SignedDec(Get(save, "lv" + std::to_string(i))));
      out += El("lv", std::to_string(lv.back()));
    }
    for (int i = 0; i < 30; ++i) {
      lc.push_back(SignedDec(Get(save, "lc" + std::to_string(i))));
      out += El("lc", std::to_string(lc.back()));
    }
    for (int i = 0; i < 20; ++i) {
      cards.push_back(SignedDec(Get(save, "card" + std::to_string(i))));
      out += El("cd", std::to_string(cards.back()));
    }
    // Of these only gems and full enter the `cc`; the rest, like the stg values, are sent without
    // being covered by it.
    for (const char* name : {"last_lv", "win", "lose", "min", "day", "train", "gems", "full"}) {
      out += El(name, std::to_string(SignedDec(Get(save, name))));
    }
    const int64_t cc = RecordCheck(Dec(Get(save, "c")), lv, lc, cards, key, SignedDec(Get(save, "gems")),
                                   SignedDec(Get(save, "full")));
    return out + El("cc", std::to_string(cc)) + "</r>";
  }

  httplib::Server server_;
  // Guards the four containers below it; server_ is used without it.
  std::mutex mutex_;
  std::map<std::string, std::deque<Outcome>> queues_;
  std::vector<std::string> log_;
  std::map<std::string, Player> players_;
  std::map<int64_t, OpKey> op_keys_;
};

const char kUsage[] =
    "Usage: kordavine-fakeserver [--port N]\n"
    "The game server of the tests, on 127.0.0.1 only; prints \"listening http://127.0.0.1:PORT/\" once it listens.\n"
    "\n"
    "  --port N     listen on port N, 0 to 65535; 0 takes a free one (default: 0)\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Exit status: 1 the port cannot be had (another program listens on it); 2 a bad argument.\n";

int BadArgument(const std::string& error) {
  std::fprintf(stderr, "kordavine-fakeserver: %s\n%s\n", error.c_str(),
               command_line::TryHelp("kordavine-fakeserver").c_str());
  return exit_status::kBadArgument;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto status = command_line::AnswerHelpOrVersion(argc, argv, "kordavine-fakeserver", kUsage, kVersionString)) {
    return *status;
  }
  uint64_t port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a != "--port") return BadArgument("unknown argument " + ShortCut(a));
    if (i + 1 >= argc) return BadArgument("--port needs a value");
    const std::string v = argv[++i];
    if (!ParseWholeNumber(v, 65535, &port)) {
      return BadArgument("--port takes a port number from 0 to 65535, not \"" + ShortCut(v) + "\"");
    }
  }
  FakeServer server;
  server.Routes();
  const int bound = server.Bind(static_cast<int>(port));
  // Covers the -1 that Bind gives on failure; a real port is above 0 even when 0 was asked for.
  if (bound <= 0) {
    std::fprintf(stderr, "kordavine-fakeserver: cannot listen on 127.0.0.1:%d\n", static_cast<int>(port));
    return exit_status::kFailed;
  }
  std::printf("listening http://127.0.0.1:%d/\n", bound);
  // Into a pipe stdout is buffered in full and Listen does not return, so without the flush a test
  // waiting for this line would not see it.
  std::fflush(stdout);
  server.Listen();
  return exit_status::kRan;
}
