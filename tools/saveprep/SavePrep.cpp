/*
 * Turns command-line arguments into options and writes a save store from them. ParseSavePrepArgs
 * checks the arguments without touching the store; WriteSavePrep then locks the folder, loads the
 * store through Global and lays the chosen progress, heroes and flags over it before a final
 * flush. Both return false with a message in *error. The writer works through process-wide state,
 * Global and Runtime::platform, so two calls must not overlap.
 */
#include "SavePrep.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/C.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/ShortCut.h"
#include "platform/codec/amf/AmfValue.h"
#include "platform/store/FolderLock.h"
#include "platform/store/SqliteStore.h"
#include "world/MatchChoice.h"

const char kSavePrepUsage[] =
    "Usage: kordavine_saveprep --data-dir DIR --act A [OPTION]...\n"
    "Writes a save store for a test run of the game, as a player's progress would have left it.\n"
    "\n"
    "  --data-dir DIR         the folder of the store, as the game's --data-dir names it (needed)\n"
    "  --act A                the act reached, 0 to 6, the map's \"Act 1\" to \"Act 7\"; the acts before it are\n"
    "                         cleared (needed)\n"
    "  --stages MODE=N,...    how many stages of each mode of that act are open, 1 more than those cleared; MODE\n"
    "                         duel, mission, story, battle, tournament, vs or training (default: as a new act opens)\n"
    "  --heroes ID,...        the heroes owned besides lucas, whom every save owns (default: none)\n"
    "  --cards N              how many of every card are held (default: as a new save holds)\n"
    "  --intro-done           the map's introduction of the modes was seen (default: not seen)\n"
    "  --tutorial-done N      how many in-match tutorials were seen, 10 for all (default: none)\n"
    "  --lang en|b5           the language chosen (default: none, so the game follows the system's)\n"
    "  -h, --help             print this help and exit\n"
    "  --version              print the version and exit\n"
    "KORDAVINE_TRACE=1 in the environment writes the trace to standard error, as in the game.\n"
    "\n"
    "Exit status: 0 written; 1 the store cannot be written; 2 a bad argument.\n";

namespace {

// Empty parts are kept: "a,,b" gives three parts and "" gives one empty part. That is how a stray
// comma, as in "duel=3,", is refused later on instead of being skipped.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(sep, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

// A whole decimal count from 0 to `max`.
std::optional<int> Count(const std::string& text, int max) {
  // Six digits at most keep std::stoi from overflowing, whatever `max` is. The limit counts
  // leading zeros, so "0000007" is refused.
  if (text.empty() || text.size() > 6) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  const int n = std::stoi(text);
  if (n > max) return std::nullopt;
  return n;
}

// Always false, so that a caller can set the message and fail in one return statement.
bool Bad(std::string* error, const std::string& arg, const std::string& why) {
  *error = arg + ": " + why;
  return false;
}

}  // namespace

bool ParseSavePrepArgs(const std::vector<std::string>& args, SavePrepOptions* out, std::string* error) {
  // Filled here and moved to *out only at the end, so a refused command line leaves the caller's
  // options as they were.
  SavePrepOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    // Steps `i` past the value, so the loop does not read it as an option of its own. It takes
    // whatever follows, even text that starts with "-".
    auto value = [&]() {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    const bool takes_value = a == "--data-dir" || a == "--act" || a == "--stages" || a == "--heroes" ||
                             a == "--cards" || a == "--tutorial-done" || a == "--lang";
    if (takes_value && !value()) return Bad(error, a, "needs a value");
    if (a == "--data-dir") {
      if (v.empty()) return Bad(error, a, "needs a folder");
      o.data_dir = v;
    } else if (a == "--act") {
      auto n = Count(v, Global::act_max);
      if (!n) return Bad(error, a, "takes an act from 0 to " + std::to_string(Global::act_max));
      o.act = *n;
    } else if (a == "--stages") {
      for (const std::string& item : Split(v, ',')) {
        const auto kv = Split(item, '=');
        // Exactly two parts are needed, so "duel" and "duel=3=4" fail here just as an unknown mode
        // does.
        const int mode = kv.size() == 2 ? MatchChoice::ModeOfName(kv[0]) : -1;
        if (mode < 0) return Bad(error, a, "\"" + item + "\" is not MODE=N");
        auto n = Count(kv[1], Global::progress_stage_max);
        if (!n) return Bad(error, a, "\"" + item + "\" needs a count from 0 to " +
                                         std::to_string(Global::progress_stage_max));
        o.stages.emplace_back(mode, *n);
      }
    } else if (a == "--heroes") {
      for (const std::string& id : Split(v, ',')) {
        if (Global::pow.count(id) == 0) return Bad(error, a, "no hero \"" + id + "\"");
        o.heroes.push_back(id);
      }
    } else if (a == "--cards") {
      auto n = Count(v, Global::card_count_max);
      if (!n) return Bad(error, a, "takes a count from 0 to " + std::to_string(Global::card_count_max));
      o.cards = *n;
    } else if (a == "--tutorial-done") {
      auto n = Count(v, 999);
      if (!n) return Bad(error, a, "takes a page number");
      o.tutorial_done = *n;
    } else if (a == "--lang") {
      if (v != "en" && v != "b5") return Bad(error, a, "takes en or b5");
      o.lang = v;
    } else if (a == "--intro-done") {
      o.intro_done = true;
    } else {
      *error = "unknown argument " + ShortCut(a);
      return false;
    }
  }
  if (o.data_dir.empty()) return Bad(error, "--data-dir", "is required");
  // Count gives no negative number, so a negative act means that the option was not given.
  if (o.act < 0) return Bad(error, "--act", "is required");
  *out = std::move(o);
  return true;
}

bool WriteSavePrep(const SavePrepOptions& o, std::string* error) {
  // Held until the store is written: a game running on the folder would
  // write its own progress over this one.
  FolderLock lock;
  std::string refused;
  if (!lock.Take(o.data_dir, &refused)) return Bad(error, "--data-dir", refused);
  SqliteStoreProvider stores((std::filesystem::path(o.data_dir) / "kordavine.db").string());
  Platform bundle;
  bundle.stores = &stores;
  Platform* before = Runtime::platform;
  Runtime::platform = &bundle;
  // Puts the globals back on every return below. It is declared after stores and bundle, so it is
  // destroyed before them and leaves no global pointing at a dead object; the lock, declared
  // first, is released last.
  struct Restore {
    Platform* p;
    ~Restore() {
      Runtime::platform = p;
      Global::so = nullptr;
    }
  } restore{before};

  std::string why;
  Store* so = stores.Open("kordavine", "", &why);
  if (!so) return Bad(error, "--data-dir", "the save store cannot be opened: " + why);
  Global::so = so;
  // First the store as a first start would leave it, then the progress over it.
  Global::LoadGameSaveData(*so);
  // Indexed by mode, with mode_training as the last index. Modes that were not named stay empty,
  // which is not the same as 0, and a mode named twice keeps its last count.
  std::vector<std::optional<int>> stg(C::mode_training + 1);
  for (const auto& [mode, n] : o.stages) stg[mode] = n;
  // One count is spread over every card. "--cards 0" is a value too and gives 0 of each; without
  // the option the numbers just loaded are kept.
  const std::vector<int> cards = o.cards ? std::vector<int>(Global::cards_num.size(), *o.cards) : Global::cards_num;
  // A progress import also takes the invite code and the referral code with it,
  // as the one it came from had them: this store keeps its own.
  const char* const own_keys[] = {"invite_code", "by_code", "gained_3_star_by_entercode"};
  // Read before the import can overwrite them. A key that the store does not hold is kept as
  // nullopt, so that it is removed again afterwards and not written as an empty value.
  std::vector<std::optional<amf::Value>> own;
  for (const char* key : own_keys) own.push_back(so->Get(key));
  const std::string invite_code = Global::invite_code, by_code = Global::by_code;
  const bool gained = Global::gained_3_star_by_entercode;
  if (!Global::ReplaceGameProgress(Global::player_id, o.act, stg, {}, {}, cards, Global::last_lv, 0, 0, 0, 0, 0, 0, 1,
                                   0)) {
    return Bad(error, "--act", "the progress was refused (KORDAVINE_TRACE=1 shows why)");
  }
  for (size_t k = 0; k < own.size(); ++k) {
    if (own[k]) {
      so->Set(own_keys[k], *own[k]);
    } else {
      so->Remove(own_keys[k]);
    }
  }
  // Global holds these three in memory besides the store's entries, so both sides are put back.
  Global::invite_code = invite_code;
  Global::by_code = by_code;
  Global::gained_3_star_by_entercode = gained;
  // Heroes are added after the progress has been replaced, so that they come on top of it.
  Global::GetHeroWithId("lucas");
  for (const std::string& id : o.heroes) Global::GetHeroWithId(id);
  bool ok = true;
  // The call stands left of "&& ok", so each step runs even when an earlier one failed; one
  // failure is enough to report an error at the end.
  if (o.intro_done) ok = Global::SetIntro_done() && ok;
  // Tests whether the option was given, not its value, so "--tutorial-done 0" is passed on as
  // well.
  if (o.tutorial_done) ok = Global::SetTutorial_done(*o.tutorial_done) && ok;
  if (!o.lang.empty()) so->Set("current_lang", amf::Value(o.lang));
  ok = Global::FlushSave(*so) && ok;
  if (!ok) return Bad(error, "--data-dir", "the save store could not be written");
  return true;
}
