// The reply handlers. Each reads its reply into a plain record and checks all
// of it against the limits first; only a reply that passes changes anything,
// and then in the order the server's protocol gives.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "data/ServerSettings.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "online/OnlineRandom.h"
#include "online/ReplyLimits.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"

namespace {

namespace sv = savevalue;
using xml::Element;

void Outcome(const char* kind, const char* outcome) { trace::Write(std::string("online: ") + kind + " " + outcome); }

// The reply's root, or null when the body cannot be read.
const Element* RootOf(const std::optional<xml::Document>& doc) { return doc ? &doc->root : nullptr; }

bool Has(const Element& root, const char* name) { return root.Child(name) != nullptr; }

// `fail`'s text, checked.
bool FailText(const Element& root, std::string* out) { return reply::Text(root, "fail", reply::kMaxText, out); }

int RandomIndex(size_t count) { return static_cast<int>(OnlineDrawBelow(static_cast<int64_t>(count))); }

// ---- the heart beat

struct BeatReply {
  // Presence is noted apart from the values, so that an element sent as 0 can be told from one
  // that was not sent.
  bool has_av = false, has_nv = false, succ = false, fail = false, has_v = false, has_hard = false;
  int av = 0, nv = 0, v = 0, u = 0;
  std::vector<std::string> ad_b, ad_l;
  std::vector<std::string> an_t, an_n, an_l;
  std::vector<ReferralEntry> rf;  // the first kMaxFriends friends, in the order sent
  size_t rf_friends = 0;           // the friends the server sent, each code once
};

// Fills the record as it goes, so after false it may be half filled and must be dropped. Nothing
// outside the record is touched, which is what lets Heart_Beat_Result turn down a reply without
// undoing anything.
bool ReadBeat(const Element& root, BeatReply* b) {
  b->has_av = Has(root, "av");
  b->has_nv = Has(root, "nv");
  b->succ = Has(root, "succ");
  b->fail = Has(root, "fail");
  b->has_v = Has(root, "v");
  b->has_hard = Has(root, "hard");
  if (!reply::Number(root, "av", &b->av) || !reply::Number(root, "nv", &b->nv) || !reply::Number(root, "v", &b->v) ||
      !reply::Number(root, "u", &b->u)) {
    return false;
  }
  // The heart beat does not keep the reason, but a malformed one still makes the whole reply
  // unreadable.
  std::string ignored;
  if (b->fail && !FailText(root, &ignored)) return false;
  // Longer lists keep their first entries; every entry is still checked, and
  // the byte limit bounds how many there can be.
  for (const Element* ad : root.Children("ad")) {
    std::string bmp, land;
    if (!reply::Url(*ad, "b", &bmp) || !reply::Url(*ad, "l", &land)) return false;
    if (b->ad_b.size() == reply::kMaxAds) continue;
    // The two lists run in parallel: the same index gives a picture and its landing address, so
    // both grow together or not at all. The three notice lists below follow the same rule.
    b->ad_b.push_back(std::move(bmp));
    b->ad_l.push_back(std::move(land));
  }
  for (const Element* an : root.Children("an")) {
    std::string t, n, l;
    if (!reply::Text(*an, "t", reply::kMaxText, &t) || !reply::Text(*an, "n", reply::kMaxShortText, &n) ||
        !reply::Url(*an, "l", &l)) {
      return false;
    }
    if (b->an_t.size() == reply::kMaxNotices) continue;
    b->an_t.push_back(std::move(t));
    b->an_n.push_back(std::move(n));
    b->an_l.push_back(std::move(l));
  }
  // A friend sent again replaces its earlier entry, so friends are counted by code.
  constexpr size_t kNotKept = SIZE_MAX;
  // Also remembers codes met after the list was full, marked kNotKept, so that a repeat of one is
  // neither counted again nor written into the list.
  std::unordered_map<std::string, size_t> seen;  // code to index in b->rf
  for (const Element* f : root.Children("rf")) {
    ReferralEntry e;
    std::string code;
    if (!reply::Text(*f, "n", reply::kMaxShortText, &e.n) || !reply::Number(*f, "a", &e.a) ||
        !reply::Code(*f, "c", &code)) {
      return false;
    }
    // Codes are compared in canonical form, so spellings that reduce to the same form count as one
    // friend.
    e.c = reply::CanonicalCode(code);
    // Traced with a cap of 2 and the codes A, B, C, A: A and B take indexes 0 and 1, C is only
    // counted, and the second A overwrites index 0. The result is two entries and rf_friends 3.
    auto [at, first] = seen.try_emplace(e.c, kNotKept);
    if (first) {
      ++b->rf_friends;
      if (b->rf.size() == reply::kMaxFriends) continue;
      at->second = b->rf.size();
      b->rf.push_back(std::move(e));
    } else if (at->second != kNotKept) {
      b->rf[at->second] = std::move(e);
    }
  }
  return true;
}

constexpr const char* kGrantedKey = "referral_u_granted";

// The new referral list: a friend keeps the reward level granted for its code,
// from the list held now or from any list before (a friend the server dropped
// and sent again is not rewarded twice).
std::unordered_map<std::string, ReferralEntry> NewReferrals(const std::vector<ReferralEntry>& rf) {
  std::unordered_map<std::string, ReferralEntry> granted;
  Store* store = Global::so;
  if (store) {
    // A stored value that cannot be read leaves the map empty, and the levels held now then fill
    // it again.
    if (auto v = sv::Get(*store, kGrantedKey)) granted = sv::ReadReferrals(*v).value_or(granted);
  }
  bool changed = false;
  for (const auto& [key, entry] : Global::referrals) {
    // Only friends with a granted level are recorded; the others would add entries that say
    // nothing.
    if (entry.u <= 0) continue;
    ReferralEntry& g = granted[key];
    // A recorded level only ever rises, so a held entry with a lower level cannot bring a reward
    // back.
    if (entry.u > g.u) {
      g.c = entry.c;
      g.u = entry.u;
      changed = true;
    }
  }
  // Written only when some level rose, so an ordinary heart beat does not rewrite the stored map.
  if (changed && store) store->Set(kGrantedKey, sv::Referrals(granted));
  std::unordered_map<std::string, ReferralEntry> list;
  for (const ReferralEntry& f : rf) {
    // The same key form as in Global::referrals and the granted map, a "c" before the code;
    // without it the lookups below would miss.
    const std::string key = "c" + f.c;
    ReferralEntry e = f;
    e.u = 0;
    if (auto it = Global::referrals.find(key); it != Global::referrals.end()) e.u = it->second.u;
    // The higher level wins: a friend held at 1 but recorded at 2 goes into the list at 2, and one
    // found in neither map starts at 0.
    if (auto it = granted.find(key); it != granted.end()) e.u = std::max(e.u, it->second.u);
    list[key] = std::move(e);
  }
  return list;
}

// ---- progress records of the operator replies

struct Record {
  // Kept as text until CheckRecord has found nothing but digits in them; only then are they turned
  // into numbers.
  std::string code, id;
  int act = 0, k = 0, last_lv = 0, win = 0, lose = 0, min = 0, day = 0, train = 0, gems = 0, full = 0, cc = 0;
  std::vector<int> stg, lv, lc, cd;
};

// The record's form: every value a number within 32 bits, lists within their
// caps. False is a plain failure.
bool ReadRecord(const Element& root, bool load, Record* r) {
  bool ok = reply::Number(root, "act", &r->act) && reply::Number(root, "full", &r->full) &&
            reply::ExactNumber(root, "cc", &r->cc) &&
            reply::Numbers(root, "stg", reply::kMaxStageCounts, &r->stg) &&
            reply::Numbers(root, "lv", reply::kMaxHeroValues, &r->lv) &&
            reply::Numbers(root, "lc", reply::kMaxHeroValues, &r->lc) &&
            reply::Text(root, "code", reply::kMaxShortText, &r->code);
  // An earn reply ends here. The fields below belong to a load, and in an earn record they keep
  // their defaults.
  if (!ok || !load) return ok;
  return reply::Text(root, "id", reply::kMaxShortText, &r->id) && reply::Number(root, "k", &r->k) &&
         reply::Numbers(root, "cd", reply::kMaxCards, &r->cd) && reply::Number(root, "last_lv", &r->last_lv) &&
         reply::Number(root, "win", &r->win) && reply::Number(root, "lose", &r->lose) &&
         reply::Number(root, "min", &r->min) && reply::Number(root, "day", &r->day) &&
         reply::Number(root, "train", &r->train) && reply::Number(root, "gems", &r->gems);
}

bool AllDigits(const std::string& s, size_t max) {
  // Empty text is refused as well, because std::stoull throws when it finds no digits.
  return !s.empty() && s.size() <= max && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

bool InRange(const std::vector<int>& list, int lo, int hi) {
  // An empty list passes, so a record may leave a list out as far as the range is concerned.
  return std::all_of(list.begin(), list.end(), [lo, hi](int v) { return v >= lo && v <= hi; });
}

// The record's check number and every value where the progress can take it;
// false is a bad check.
bool CheckRecord(const Record& r, bool load) {
  // Has to come before std::stoull below, which would throw on text without leading digits.
  if (!AllDigits(r.code, reply::kMaxCodeDigits)) return false;
  if (r.act < 0 || r.act > Global::progress_act_max) return false;
  if (!InRange(r.stg, 0, Global::progress_stage_max) || !InRange(r.lv, 0, Global::progress_number_max)) return false;
  const ServerSettings& s = ServerSettings::Current();
  const int64_t mod = s.cc_modulus > 0 ? s.cc_modulus : 1;
  // Reduced before it is multiplied, to keep the product small however long the code is.
  const int64_t code = static_cast<int64_t>(std::stoull(r.code) % static_cast<uint64_t>(mod));
  int64_t sum = 0;
  if (load) {
    if (!AllDigits(r.id, reply::kMaxIdDigits)) return false;
    if (!InRange(r.cd, 0, reply::kMaxCardCount)) return false;
    if (r.last_lv < 0 || r.last_lv > Global::progress_number_max) return false;
    if (r.win < 0 || r.lose < 0 || r.min < 0 || r.day < 0 || r.train < 0) return false;
    sum = Global::ProgressCheckValue(r.lv, r.lc, r.cd, r.k, r.gems, r.full);
  } else {
    // An earn record has no cards, `k` or gems, so their places in the sum are filled with an
    // empty list and zeros.
    sum = Global::ProgressCheckValue(r.lv, r.lc, {}, 0, 0, r.full);
  }
  // With modulus 1000, code 123456, weight 7 and a sum so far of 500: the code reduces to 456, 456
  // * 7 + 500 is 3692, and `cc` must be 692.
  sum = (sum + code * (s.cc_code_weight % mod)) % mod;
  return sum == r.cc;
}

std::vector<std::optional<int>> StagesFrom(const std::vector<int>& stg) {
  // Stages count from 1 in the result, and slot 0 stays empty: counts of 3 and 0 become nothing,
  // 3, 0. A count of 0 is still a value, unlike the empty slot.
  std::vector<std::optional<int>> out(stg.size() + 1);
  for (size_t i = 0; i < stg.size(); ++i) out[i + 1] = stg[i];
  return out;
}

bool IsOneOf(const std::string& a, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&a](const char* s) { return a == s; });
}

}  // namespace

void HTTP::Invite_Code_Result(const std::vector<uint8_t>& body) {
  // Cleared before the body is read, so each way out leaves the kind either idle or failed, never
  // waiting. The other handlers begin the same way.
  requests[request_invite_code].in_flight = false;
  auto doc = reply::Read(body);
  const Element* root = RootOf(doc);
  int u = 0;
  std::string code;
  // Without a code a success would ask again on every frame.
  if (!root || !Has(*root, "succ") || !reply::Number(*root, "u", &u) || !reply::Code(*root, "c", &code)) {
    Outcome("invite code", "failed");
    return Invite_Code_Fault();
  }
  requests[request_invite_code].tries = 0;
  Global::SetUpdate_u(u);
  Global::SetNextBeatTime();
  Global::SetInviteCode(code);
  Outcome("invite code", "received");
}

void HTTP::Name_Change_Result(const std::vector<uint8_t>& body) {
  requests[request_name_change].in_flight = false;
  auto doc = reply::Read(body);
  const Element* root = RootOf(doc);
  // The element's presence is the whole answer; nothing else in the reply is used.
  if (!root || !Has(*root, "succ")) {
    Outcome("name", "failed");
    return Name_Change_Fault();
  }
  requests[request_name_change].tries = 0;
  Global::NameReceivedByServer();
  Outcome("name", "confirmed");
}

void HTTP::Submit_By_Code_Result(const std::vector<uint8_t>& body) {
  requests[submit_by_code].in_flight = false;
  auto doc = reply::Read(body);
  const Element* root = RootOf(doc);
  std::string code, reason;
  if (root && Has(*root, "succ")) {
    // A success without a usable code would leave the code page waiting for ever.
    if (!reply::Code(*root, "c", &code)) {
      Outcome("friend's code", "failed");
      return Submit_By_Code_Fault();
    }
    requests[submit_by_code].tries = 0;
    Global::ReferralCodeSubmitted(code);
    Outcome("friend's code", "accepted");
  } else if (root && Has(*root, "fail") && FailText(*root, &reason)) {
    // A refusal is a final answer here: the page gets the reason and the kind goes idle without
    // counting as failed. The operator handlers, by contrast, also mark a refusal as a failure.
    Global::ReferralCodeSubmitFailed(reason);
    Outcome("friend's code", "refused");
  } else {
    Outcome("friend's code", "failed");
    Submit_By_Code_Fault();
  }
}

void HTTP::Heart_Beat_Result(const std::vector<uint8_t>& body) {
  requests[heart_beat].in_flight = false;
  auto doc = reply::Read(body);
  const Element* root = RootOf(doc);
  BeatReply b;
  if (!root || !ReadBeat(*root, &b)) {
    // The next beat time stays as it is; the resend rule decides.
    Outcome("heart beat", "unreadable");
    return Heart_Beat_Fault();
  }
  // Ads and notices are applied whether or not the reply reports success. With "av" present and no
  // "ad" the lists become empty; without "av" the ones held stay.
  if (b.has_av) {
    InHouseAd::ver = b.av;
    InHouseAd::bmp_URLs = std::move(b.ad_b);
    InHouseAd::land_URLs = std::move(b.ad_l);
    // Ads start at a random entry, while the notices below start at the first.
    InHouseAd::show_i = RandomIndex(InHouseAd::bmp_URLs.size());
    InHouseAd::Save();
  }
  if (b.has_nv) {
    Announcement::ver = b.nv;
    Announcement::texts = std::move(b.an_t);
    Announcement::links = std::move(b.an_n);
    Announcement::land_URLs = std::move(b.an_l);
    Announcement::show_i = 0;
    Announcement::Save();
  }
  if (b.succ) {
    if (b.has_v) Global::get_ver = b.v;
    if (b.has_hard) {
      Global::need_hard_beat = 0;
      Global::SaveHardBeat();
    }
    // A success without friends leaves the held list alone instead of emptying it.
    if (!b.rf.empty()) {
      // The second argument is how many friends did not fit: 120 distinct codes sent and 100 kept
      // give 20.
      Global::SetGlobalReferrals(NewReferrals(b.rf), static_cast<int>(b.rf_friends - b.rf.size()));
      Global::referral_list_updated = true;
    }
    requests[heart_beat].tries = 0;
    Global::SetUpdate_u(b.u);
    Global::SetNextBeatTime();
    Outcome("heart beat", "answered");
  } else if (b.fail) {
    Global::SetNextBeatTime();
    Outcome("heart beat", "refused");
  } else {
    Heart_Beat_Fault();
    // Unlike an unreadable reply, one that could be read but reports neither outcome also moves
    // the next beat time.
    Global::SetNextBeatTime();
    Outcome("heart beat", "failed");
  }
}

void HTTP::Op_Code_Result(const std::vector<uint8_t>& body) {
  requests[op_code].in_flight = false;
  auto doc = reply::Read(body);
  const Element* root = RootOf(doc);
  std::string a, reason;
  if (root && Has(*root, "succ")) {
    const bool has_a = Has(*root, "a");
    Record record;
    // Only "toearn" brings a record, and its form is checked here, before the failure text, the
    // tries or the operator state change.
    if (!reply::Text(*root, "a", reply::kMaxShortText, &a) ||
        (has_a && a == "toearn" && !ReadRecord(*root, false, &record))) {
      Outcome("operator check", "unreadable");
      return Op_Code_Fault();
    }
    Global::op_failed_reason.clear();
    requests[op_code].tries = 0;
    if (!has_a) return Outcome("operator check", "answered");
    Global::server_op_state = a;
    // Without a hold all three states lead to a save, even "saved"; the state is then set to
    // "tosave" in place of the one just stored. With a hold, "saved" changes nothing more.
    if (IsOneOf(a, {"tosave", "saved", "x_save"}) && !Global::saved_hold) {
      Send(op_save);
      Global::server_op_state = "tosave";
    } else if (a == "x_save" && Global::saved_hold) {
      // The server's "x_save" ends an existing hold; the same answer without a hold was taken by
      // the branch above and starts a save.
      Global::EndSavedHold();
    } else if (a == "toload") {
      // Only raises the flag; no load request is sent from here.
      Global::toload = 1;
    } else if (a == "toearn") {
      if (!CheckRecord(record, false)) {
        // The state was already set to "toearn" above, so it is taken back when the record's
        // values or check number do not hold.
        Global::server_op_state.clear();
        Global::op_failed_reason = "Error code #93";
        Outcome("operator check", "record refused");
        return Op_Code_Fault();
      }
      Global::EarnGameProgress(record.act, StagesFrom(record.stg), record.lv, record.lc, record.full);
    }
    Outcome("operator check", "answered");
  } else if (root && Has(*root, "fail") && FailText(*root, &reason)) {
    // The reason lasts until the next operator request, as Send clears it for each of the three
    // kinds, or until a later operator success does.
    Global::op_failed_reason = reason;
    Outcome("operator check", "refused");
    Op_Code_Fault();
  } else {
    Outcome("operator check", "failed");
    Op_Code_Fault();
  }
}

void HTTP::Op_Save_Result(const std::vector<uint8_t>& body) {
  requests[op_save].in_flight = false;
  auto doc = reply::Read(body);
  const Element* root = RootOf(doc);
  std::string a, reason;
  if (root && Has(*root, "succ")) {
    if (!reply::Text(*root, "a", reply::kMaxShortText, &a)) {
      Outcome("operator save", "unreadable");
      return Op_Save_Fault();
    }
    // Only "saved" starts the hold, which is stored at once; any other readable answer still ends
    // the request as a success.
    if (a == "saved") {
      Global::SaveOpKey();
      Global::saved_hold = true;
      Global::SaveSavedHold();
    }
    Global::op_failed_reason.clear();
    requests[op_save].tries = 0;
    Outcome("operator save", "answered");
  } else if (root && Has(*root, "fail") && FailText(*root, &reason)) {
    Global::op_failed_reason = reason;
    Outcome("operator save", "refused");
    Op_Save_Fault();
  } else {
    Outcome("operator save", "failed");
    Op_Save_Fault();
  }
}

void HTTP::Op_Load_Result(const std::vector<uint8_t>& body) {
  requests[op_load].in_flight = false;
  auto doc = reply::Read(body);
  const Element* root = RootOf(doc);
  std::string a, reason;
  if (root && Has(*root, "succ")) {
    Record record;
    const bool loaded = reply::Text(*root, "a", reply::kMaxShortText, &a) && a == "loaded";
    // `loaded` is false both for an unreadable "a" and for a different answer, so the text is
    // checked again to tell a failure from a reply that has nothing to load.
    if (!reply::Text(*root, "a", reply::kMaxShortText, &a) || (loaded && !ReadRecord(*root, true, &record))) {
      Outcome("operator load", "unreadable");
      return Op_Load_Fault();
    }
    Global::op_failed_reason.clear();
    requests[op_load].tries = 0;
    // Any other answer is a success that leaves the progress and the operator state untouched.
    if (!loaded) return Outcome("operator load", "answered");
    Global::server_op_state = "loaded";
    // Must pass before ReplaceGameProgress, which takes every value of the record at once; a
    // refused record leaves the progress as it was.
    if (!CheckRecord(record, true)) {
      Global::server_op_state.clear();
      Global::op_failed_reason = "Error code #92";
      Outcome("operator load", "record refused");
      return Op_Load_Fault();
    }
    std::vector<int> cards = record.cd;
    // The card list is brought to its full length with zeros, so a reply that gives only the first
    // three counts sets all the later ones to 0.
    cards.resize(reply::kMaxCards, 0);
    // The code can be converted here because CheckRecord has already refused anything but digits.
    Global::ReplaceGameProgress(record.id, record.act, StagesFrom(record.stg), record.lv, record.lc, cards,
                                record.last_lv, record.win, record.lose, record.min, record.day, record.train,
                                record.gems, record.full, static_cast<int64_t>(std::stoll(record.code)));
    Outcome("operator load", "answered");
  } else if (root && Has(*root, "fail") && FailText(*root, &reason)) {
    Global::op_failed_reason = reason;
    Outcome("operator load", "refused");
    Op_Load_Fault();
  } else {
    Outcome("operator load", "failed");
    Op_Load_Fault();
  }
}
