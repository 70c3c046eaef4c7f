// Building, sending and resending the server requests.
#include "online/HTTP.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "online/Announcement.h"
#include "online/InHouseAd.h"
#include "online/OnlineRandom.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"

std::array<HTTP::Request, HTTP::kinds> HTTP::requests;
bool HTTP::wanted_cancel_save = false;
// Pairs each posted request's id with its kind. A resend after a timeout adds a second entry and
// leaves the first, so a late answer to the earlier try is still taken as this client's own.
std::vector<std::pair<RequestId, int>> HTTP::outstanding;
std::vector<int> HTTP::offline_failures;
bool HTTP::offline_traced = false;

namespace {

bool ValidKind(int kind) { return kind >= HTTP::request_invite_code && kind <= HTTP::op_load; }

int64_t NowMs() {
  const Clock* clock = Runtime::platform ? Runtime::Get().clock : nullptr;
  return clock ? clock->Milliseconds() : 0;
}

int64_t Draw(int64_t below) { return OnlineDrawBelow(below); }

std::string Num(int64_t v) { return std::to_string(v); }

// A decimal text read as an unsigned number for the check sums; anything else is 0.
uint64_t Decimal(const std::string& text) {
  // Nineteen digits is the longest text that cannot overflow: nineteen nines still fit in 64
  // unsigned bits, while twenty need not.
  if (text.empty() || text.size() > 19) return 0;
  uint64_t v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    v = v * 10 + static_cast<uint64_t>(ch - '0');
  }
  return v;
}

// A statistic's value as it went out, for the sum (a negative one as 0).
uint64_t Stat(const QueryParams& pairs, const std::string& key) {
  // Reads the value back from the query text rather than from Global, so the sum covers exactly
  // what is sent. A minus sign is no digit, which is how a negative value becomes 0.
  for (const auto& [k, v] : pairs) {
    if (k == key) return Decimal(v);
  }
  return 0;
}

const char* KindName(int kind) {
  static const char* const names[] = {"", "invite code", "name", "friend's code", "heart beat",
                                      "operator check", "operator save", "operator load"};
  return ValidKind(kind) ? names[kind] : "unknown";
}

}  // namespace

void HTTP::Reset() {
  requests = {};
  wanted_cancel_save = false;
  outstanding.clear();
  offline_failures.clear();
  offline_traced = false;
}

std::string HTTP::urlbase() {
  const ServerSettings& s = ServerSettings::Current();
  return s.HasServer() ? s.UrlBase() : std::string();
}

// The three operator kinds share one script; the "op" pair added in Pairs tells them apart.
std::string HTTP::Script(int kind) {
  switch (kind) {
    case request_invite_code: return "create.php";
    case request_name_change: return "name.php";
    case submit_by_code: return "by.php";
    case heart_beat: return "beat.php";
    case op_code:
    case op_save:
    case op_load: return "op.php";
    default: return "";
  }
}

// A weighted sum under a modulus of its own for each kind. It reads the id, the friend's code and
// the update number from Global but the statistics from `pairs`, so the heart beat's pairs must be
// complete before the call.
std::string HTTP::CheckValue(int kind, int nonce, const QueryParams& pairs) {
  const ServerSettings& s = ServerSettings::Current();
  const int k = std::clamp(kind, 1, 4);
  // A modulus of 0 in the settings would divide by zero; with 1 every sum is simply 0.
  const uint64_t mod = std::max<uint64_t>(s.r_modulus[k], 1);
  uint64_t sum = 0;
  // Both factors are reduced before multiplying, which keeps the product below the modulus
  // squared; that fits in 64 bits for a modulus up to 32 bits wide.
  auto add = [&](uint64_t value, uint64_t weight) { sum = (sum + (value % mod) * (weight % mod)) % mod; };
  const std::string& id = Global::player_id;
  // The id is summed in groups of three characters, and a last group needs at least two:
  // "12345678" gives 123, 456 and 78, while "1234567" gives only 123 and 456.
  for (size_t start = 0, g = 0; start + 1 < id.size() && g < ServerSettings::kIdGroups; start += 3, ++g) {
    add(Decimal(id.substr(start, 3)), s.r_id_weights[k][g]);
  }
  add(static_cast<uint64_t>(std::max(nonce, 0)), s.r_nonce_weight[k]);
  if (kind == submit_by_code) add(Decimal(Global::by_code_submitting), s.r_code_weight);
  if (kind == heart_beat) {
    static const char* const keys[] = {"m", "td", "tt", "tw", "tl", "actr"};
    // Weights go by position, so the order of the keys is part of the sum and must not change.
    for (size_t i = 0; i < 6; ++i) add(Stat(pairs, keys[i]), s.r_beat_weights[i]);
    const uint64_t umod = std::max<uint64_t>(s.r_update_modulus, 1);
    const int64_t u = Global::update_u;
    // The remainder of a negative number is negative in C++, so the modulus is added and the
    // remainder taken again: -3 under 10 gives -3, then 7.
    const uint64_t reduced = static_cast<uint64_t>(((u % static_cast<int64_t>(umod)) + static_cast<int64_t>(umod)) %
                                                   static_cast<int64_t>(umod));
    add(reduced, s.r_update_weight);
  }
  char hex[24];
  std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(sum));
  // The nonce in decimal runs straight into the sum in hex: nonce 100000 and sum 255 give
  // "100000ff".
  return Num(nonce) + hex;
}

QueryParams HTTP::Pairs(int kind) {
  QueryParams q;
  auto add = [&q](const char* key, std::string value) { q.emplace_back(key, std::move(value)); };
  const bool android = Global::android_version;
  switch (kind) {
    case request_invite_code:
      add("id", Global::player_id);
      add("o", android ? "a" : "i");
      add("v", "1");
      add("dv", Global::dv);
      break;
    case request_name_change:
      add("id", Global::player_id);
      add("n", Global::player_name);
      break;
    case submit_by_code:
      add("l", Global::lang);
      add("id", Global::player_id);
      add("c", Global::by_code_submitting);
      break;
    case heart_beat:
      add("l", Global::lang);
      add("id", Global::player_id);
      add("m", Num(ToInt32(std::floor(Global::total_min + 0.5))));
      add("td", Num(Global::total_day));
      add("tt", Num(Global::total_training));
      add("tw", Num(Global::total_win));
      add("tl", Num(Global::total_lose));
      add("actr", Num(Global::act_reached));
      add("hard", Num(Global::need_hard_beat));
      add("u", Num(Global::update_u));
      break;
    case op_code:
    case op_save:
    case op_load:
      add("l", Global::lang);
      add("id", Global::player_id);
      add("k", Num(Global::op_key));
      add("c", Global::invite_code);
      // Only the operator check carries the cancel mark; Send clears the flag once these pairs are
      // built.
      if (kind == op_code && wanted_cancel_save) add("wc", "1");
      add("op", kind == op_code ? "check" : kind == op_save ? "save" : "load");
      if (kind == op_save) {
        for (auto& pair : Global::HTTPSavePairs()) q.push_back(std::move(pair));
      }
      // Operator requests leave here, without the nonce, the check value or the second random
      // number.
      return q;
    default: return q;
  }
  // The nonce always has six digits, so the sum's hex begins at the seventh character of `r`.
  const int nonce = 100000 + static_cast<int>(Draw(99999));
  // Computed from the pairs added so far; whatever is added below is outside the sum.
  add("r", CheckValue(kind, nonce, q));
  add("rr", Num(Draw(99999999)));
  if (kind == heart_beat) {
    add("av", Num(InHouseAd::ver));
    add("an", Num(Announcement::ver));
    add("os", android ? "0" : "1");
  }
  return q;
}

void HTTP::Send(int kind) {
  if (!ValidKind(kind)) return;
  Request& r = requests[kind];
  if (Global::invite_code.empty() && kind != request_invite_code) return;
  if (r.in_flight && !r.failed) return;
  r.in_flight = true;
  // Counted at the send, not at the failure, so Check_Resend waits longer after each try, until a
  // successful reply sets it back to 0.
  ++r.tries;
  r.failed = false;
  if (kind >= op_code) Global::op_failed_reason.clear();
  QueryParams query = Pairs(kind);
  // Must follow Pairs, which reads the flag to decide whether to add "wc".
  if (kind == op_code) wanted_cancel_save = false;
  const std::string base = urlbase();
  Net* net = Runtime::platform ? Runtime::Get().net : nullptr;
  if (base.empty() || net == nullptr) {
    if (!offline_traced) {
      trace::Write("online: no game server set");
      offline_traced = true;
    }
    // Fails on the next poll, as an unreachable server would.
    offline_failures.push_back(kind);
  } else {
    outstanding.emplace_back(net->Post(base + Script(kind), query), kind);
  }
  // Set for the offline case too, so that retries without a server are spaced like any others.
  r.sent_ms = NowMs();
}

void HTTP::Check_Resend(int kind) {
  if (!ValidKind(kind)) return;
  Request& r = requests[kind];
  const int64_t period = kind == heart_beat ? timeoutvalue * 30 : timeoutvalue;
  const int64_t now = NowMs();
  const int64_t waited = now - r.sent_ms;
  // After the third try a kind with the plain period is due once more than 90000 ms have passed.
  const bool due = waited > period * std::min<int64_t>(r.tries, 30);
  if (r.failed) {
    if (due) Send(kind);
  } else if (r.in_flight) {
    if (due) {
      // Send ignores a kind that is in flight without an error, so the unanswered try has to be
      // given up first.
      r.in_flight = false;
      Send(kind);
    }
  } else {
    // An idle kind is sent at once, with no wait even after a success; whether it is needed at all
    // is for the caller to decide.
    Send(kind);
  }
}

std::vector<NetCompletion> HTTP::Poll(std::vector<NetCompletion> completions) {
  std::vector<int> offline;
  // Taking the list out first means a send made offline while the replies below are handled is
  // failed by the next poll, not this one.
  offline.swap(offline_failures);
  for (int kind : offline) Fault(kind);
  std::vector<NetCompletion> others;
  for (NetCompletion& done : completions) {
    auto it = std::find_if(outstanding.begin(), outstanding.end(), [&](const auto& o) { return o.first == done.id; });
    if (it == outstanding.end()) {
      others.push_back(std::move(done));
      continue;
    }
    // The kind is copied and the entry erased before the handler runs: an operator check reply may
    // send a save, which appends to this list and could invalidate the iterator.
    const int kind = it->second;
    outstanding.erase(it);
    if (done.ok) {
      Result(kind, done.body);
    } else {
      trace::Write(std::string("online: ") + KindName(kind) + " request failed");
      Fault(kind);
    }
  }
  return others;
}

void HTTP::Fault(int kind) {
  if (!ValidKind(kind)) return;
  // Tries and send time stay as they are, since Check_Resend measures the wait before the next try
  // from them.
  requests[kind].failed = true;
  requests[kind].in_flight = false;
}

void HTTP::Invite_Code_Fault() { Fault(request_invite_code); }
void HTTP::Name_Change_Fault() { Fault(request_name_change); }
void HTTP::Submit_By_Code_Fault() { Fault(submit_by_code); }
void HTTP::Heart_Beat_Fault() { Fault(heart_beat); }
void HTTP::Op_Code_Fault() { Fault(op_code); }
void HTTP::Op_Save_Fault() { Fault(op_save); }
void HTTP::Op_Load_Fault() { Fault(op_load); }

void HTTP::Result(int kind, const std::vector<uint8_t>& body) {
  // What one reply changes is saved whole.
  StoreEvent reply(Runtime::Stores());
  switch (kind) {
    case request_invite_code: Invite_Code_Result(body); break;
    case request_name_change: Name_Change_Result(body); break;
    case submit_by_code: Submit_By_Code_Result(body); break;
    case heart_beat: Heart_Beat_Result(body); break;
    case op_code: Op_Code_Result(body); break;
    case op_save: Op_Save_Result(body); break;
    case op_load: Op_Load_Result(body); break;
    default: break;
  }
}
