#include "runner/MatchRunner.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <unordered_set>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "fight/MatchScreen.h"
#include "objects/ObjH.h"
#include "platform/api/CommandLine.h"
#include "platform/api/ExitStatus.h"
#include "platform/api/Numeric.h"
#include "platform/api/ShortCut.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/display/Stage.h"
#include "platform/headless/Screenshot.h"
#include "platform/store/FolderLock.h"
#include "runner/MatchAutopilot.h"
#include "shell/GameStatics.h"
#include "shell/InterfaceSounds.h"
#include "sprite/DownloadSlot.h"
#include "sprite/Spt.h"
#include "stage/MapGadget.h"
#include "world/GamePlay.h"
#include "world/ManList.h"

const char* const MatchRunner::kUsage =
    "Match runner options (with --headless --match MODE/ACT/STAGE):\n"
    "  --match MODE/ACT/STAGE  play that stage on its own, tick by tick, as --play names stages\n"
    "  --heroes ID,ID...       the player's side (default: the first heroes of the hero table the stage takes)\n"
    "  --card N                the card the player's side takes, 0 to 19 (default: none)\n"
    "  --story ID              the story a mission or training stage plays (default: a mission's own; training needs it)\n"
    "  --keys FILE             press the player's keys as FILE says, one event a line (default: none)\n"
    "  --record-keys FILE      write the keys the run pressed to FILE (default: none)\n"
    "  --seed S                the seed of the match's own random generator (default: 1)\n"
    "  --ticks N               how many ticks to play (default: 1980, one game minute)\n"
    "  --hash-every K          print the state digest after every K-th tick, 0 for never (default: 100)\n"
    "  --ai-vs-ai              an autopilot plays the player's hero through the pad (default: only the keys)\n"
    "  --screenshot-at T FILE.png  write the stage after tick T, from 1; may be given again (default: none)\n"
    "  --list-stages           print every stage --match takes, one MODE/ACT/STAGE a line, and exit\n"
    "  --package DIR, --data-dir DIR, --trace  as above\n"
    "The match ends with the line \"end T RESULT winTeam W winWaitC C\", RESULT won, lost or undecided.\n";

namespace {

// A load that has not finished after this many frames never will.
constexpr int kMaxLoadFrames = 20000;

// The shortest text that reads back as the same double.
std::string Number(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

// A bad argument, also one found after parsing (the stage, the heroes, the key
// file): its line, then where help is, as the game's own command line.
int BadArgument(std::ostream& err, const std::string& error) {
  err << "kordavine: " << error << '\n' << command_line::TryHelp("kordavine") << '\n';
  return exit_status::kBadArgument;
}

int64_t NumericId(const std::string& id) {
  uint64_t n = 0;
  return ParseWholeNumber(id, UINT64_MAX, &n) ? static_cast<int64_t>(n) : -1;
}

// Every character of the match, wherever it stands, in id order.
std::vector<const ObjH*> Characters(const World& w) {
  std::vector<const ObjH*> list;
  std::unordered_set<const Obj*> seen;
  auto take = [&](const auto& objects) {
    for (const auto& o : objects) {
      const auto* h = dynamic_cast<const ObjH*>(o.get());
      if (h && seen.insert(h).second) list.push_back(h);
    }
  };
  take(w.objZ);
  take(w.obj);
  take(w.objZ_backup);
  take(w.obj_backup);
  take(w.objComputerBackup);
  take(w.objRecy);
  std::sort(list.begin(), list.end(), [](const ObjH* a, const ObjH* b) {
    const int64_t x = NumericId(a->id), y = NumericId(b->id);
    return x != y ? x < y : a->id < b->id;
  });
  return list;
}

// Won or lost once the world has booked the result, undecided before.
const char* Result(const World& w) {
  if (w.winWaitC != World::kWinWaitBooked) return "undecided";
  return w.winTeam == 0 ? "won" : "lost";
}

void PrintEnd(const World& w, int64_t ticks, std::ostream& out) {
  out << "end " << ticks << ' ' << Result(w) << " winTeam " << w.winTeam << " winWaitC " << w.winWaitC << '\n';
  for (const ObjH* h : Characters(w)) {
    out << "obj " << h->id << ' ' << (h->spt ? h->spt->id : std::string("-")) << " team " << h->team << " hp "
        << Number(h->hp) << " x " << Number(h->x) << " z " << Number(h->z) << " act " << h->agi << '/' << h->ati
        << '/' << h->ai << '\n';
  }
}

// The character of player 1's slot, if it has one.
const ObjH* PlayerOne() {
  if (Global::manlist.empty() || !Global::manlist[0]) return nullptr;
  return Global::manlist[0]->mlo;
}

void Apply(World& world, const MatchKeyEvent& e) {
  if (e.kind == MatchKeyEvent::Kind::Special) {
    world.OnKeyDownWithSpecialCode(e.key);
    return;
  }
  uint32_t code = 0;
  if (const int index = e.PadIndex(); index >= 0) {
    if (Global::keys.empty() || static_cast<size_t>(index) >= Global::keys[0].size()) return;
    code = static_cast<uint32_t>(Global::keys[0][index]);
  } else if (!e.KeyCode(&code)) {
    return;
  }
  if (e.kind == MatchKeyEvent::Kind::Press) {
    world.OnKeyDownWithCode(code);
  } else {
    world.OnKeyUpWithCode(code);
  }
}

bool WriteKeys(const std::string& path, const std::vector<MatchKeyEvent>& events, int64_t ticks, std::ostream& err) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (const auto& e : events) {
    if (e.tick < ticks) file << e.Line() << '\n';
  }
  file.flush();
  if (!file) {
    err << "kordavine: cannot write the key record " << path << '\n';
    return false;
  }
  return true;
}

// The package's art, read before the stage loads: reading it takes several
// times its own size for a moment, which is not to come on top of the stage's.
std::shared_ptr<ArtLibrary> ReadArt(HeadlessPlatform& platform) {
  const std::string path = platform.Bundle().package_dir + "/" + kArtPackagePath;
  try {
    return ArtLibrary::FromFile(path);
  } catch (const ArtFileError& e) {
    trace::Write(std::string("kordavine: no overhead pictures: ") + e.what());
    return nullptr;
  }
}

// The fight screen's overhead picture tables, from the package's art.
void BuildOverheadPictures(const ArtLibrary* art, const Stage& stage) {
  if (art) match_screen::DrawHpBarsBmps(*art, stage.Width(), stage.Height());
}

// The shell's choice of language for banners and log lines: the one the save
// store holds, else English. Nothing is written back.
void SetInterfaceLanguage(HeadlessPlatform& platform) {
  std::string code = "en";
  StoreProvider* stores = platform.Bundle().stores;
  if (Store* so = stores ? stores->Open("kordavine", "") : nullptr) {
    const auto stored = savevalue::Get(*so, "current_lang");
    const auto text = stored ? savevalue::ReadText(*stored) : std::nullopt;
    if (text && *text == "b5") code = "b5";
  }
  Global::lang = code;
  G::current_lang = code;
  G::lang_i = code == "en" ? 0 : 1;
}

// What the match wrote and the store could not take is tried once more, as
// the game does at its end; false while it stays unsaved (the store has said
// why on standard error).
bool SaveAtEnd(HeadlessPlatform& platform) {
  StoreProvider* stores = platform.Bundle().stores;
  return stores == nullptr || stores->Commit();
}

}  // namespace

MatchRunner::Session::Session(HeadlessPlatform& platform) {
  ResetGameStatics();
  Runtime::platform = &platform.Bundle();
  SetInterfaceLanguage(platform);
  Global::CharRelationSetup();
  Global::LoadStoryList();
  MapGadget::OnLoad();
  // A match plays interface sounds too (the hire jingle, a talk's bubble).
  match_screen::LoadInterfaceSounds();
}

MatchRunner::Session::~Session() {
  GamePlay::Reset();
  StageBitmapPool::CleanUp();
  Runtime::platform = nullptr;
}

bool MatchRunner::LoadStage(HeadlessPlatform& platform, std::ostream& err) {
  MatchChoice::StartStageLoad();
  for (int frame = 0; frame < kMaxLoadFrames && Global::loading; ++frame) {
    platform.RunFrame([](Platform&) {
      Global::Loading();
      DownloadSlot::Poll();
      Global::RunPngDecodes();
    });
  }
  if (Global::loadFailed) {
    err << "kordavine: missing data:";
    for (const auto& path : Global::loadFailedPaths) err << ' ' << path;
    err << '\n';
    return false;
  }
  if (Global::loading) {
    err << "kordavine: the stage did not finish loading in " << kMaxLoadFrames << " frames\n";
    return false;
  }
  return true;
}

bool MatchRunner::Wanted(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--match" || std::string(argv[i]) == "--list-stages") return true;
  }
  return false;
}

void MatchRunner::ListStages(std::ostream& out) {
  for (int mode = C::mode_duel; mode <= C::mode_training; ++mode) {
    for (int act = 0; act <= MatchChoice::kLastPlayableAct; ++act) {
      for (int stage = 0; stage < Global::StageCount(act, mode); ++stage) {
        out << MatchChoice::NameOfMode(mode) << '/' << act << '/' << stage << '\n';
      }
    }
  }
}

bool MatchRunner::ParseArgs(int argc, char** argv, Options* o, std::string* error) {
  bool headless = false, stage = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string v;
    auto value = [&] {
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    auto whole = [&](uint64_t limit, uint64_t* out) {
      if (!value()) return false;
      if (ParseWholeNumber(v, limit, out)) return true;
      *error = a + " takes a whole number from 0 to " + std::to_string(limit) + ", not \"" + v + "\"";
      return false;
    };
    uint64_t n = 0;
    if (a == "--headless") {
      headless = true;
    } else if (a == "--trace") {
      o->trace = true;
    } else if (a == "--list-stages") {
      o->list_stages = true;
    } else if (a == "--match") {
      if (!value() || !o->choice.ParseStage(v, error)) return false;
      stage = true;
    } else if (a == "--heroes") {
      if (!value() || !o->choice.ParseHeroes(v, error)) return false;
    } else if (a == "--card") {
      if (!value() || !o->choice.ParseCard(v, error)) return false;
    } else if (a == "--story") {
      if (!value() || !o->choice.ParseStory(v, error)) return false;
    } else if (a == "--keys") {
      if (!value()) return false;
      o->keys = v;
    } else if (a == "--record-keys") {
      if (!value()) return false;
      o->record_keys = v;
    } else if (a == "--seed") {
      if (!whole(UINT64_MAX, &o->seed)) return false;
    } else if (a == "--ticks") {
      if (!whole(kMaxMatchTicks, &n)) return false;
      o->ticks = static_cast<int64_t>(n);
    } else if (a == "--hash-every") {
      if (!whole(kMaxMatchTicks, &n)) return false;
      o->hash_every = static_cast<int64_t>(n);
    } else if (a == "--ai-vs-ai") {
      o->ai_vs_ai = true;
    } else if (a == "--screenshot-at") {
      if (!whole(kMaxMatchTicks, &n)) return false;
      if (n == 0) {
        *error = "--screenshot-at takes a tick from 1 (the state after that tick)";
        return false;
      }
      if (!value()) return false;
      if (!IsPngName(v)) {
        *error = "--screenshot-at takes a file name ending in .png, not \"" + ShortCut(v) + "\"";
        return false;
      }
      o->screenshots.push_back({static_cast<int64_t>(n), v});
    } else if (a == "--package") {
      if (!value()) return false;
      o->package_dir = v;
    } else if (a == "--data-dir") {
      if (!value()) return false;
      // As in the game: an empty name is a mistake (a failed $(mktemp -d)), not a wish for a temporary folder.
      if (v.empty()) {
        *error = "--data-dir takes a folder's name, not \"\"";
        return false;
      }
      o->data_dir = v;
    } else {
      *error = "unknown argument " + ShortCut(a);
      return false;
    }
  }
  if (o->list_stages) {
    if (!stage) return true;
    *error = "--list-stages plays no match; leave out --match";
    return false;
  }
  if (!headless) {
    *error = "--match needs --headless";
    return false;
  }
  if (!stage) {
    *error = "--match needs MODE/ACT/STAGE";
    return false;
  }
  return true;
}

int MatchRunner::Run(const Options& options, std::ostream& out, std::ostream& err) {
  std::vector<MatchKeyEvent> events;
  std::string error;
  if (!options.keys.empty() && !MatchKeyFile::Load(options.keys, &events, &error)) {
    return BadArgument(err, "keys " + error);
  }
  // One copy at a time on a save folder, as the game; a temporary one is the run's own.
  FolderLock lock;
  if (!options.data_dir.empty() && !lock.Take(options.data_dir, &error)) {
    err << "kordavine: " << CannotSaveIn(ShortCut(options.data_dir), error) << '\n';
    return exit_status::kFailed;
  }
  HeadlessOptions ho;
  ho.package_dir = options.package_dir;
  ho.data_dir = options.data_dir;
  HeadlessPlatform platform(ho);
  MatchRunner::Session session(platform);
  MatchChoice choice = options.choice;
  if (!choice.Check(&error)) return BadArgument(err, error);
  // The fight screen draws a training stage's story from the save's progress,
  // which a runner's fresh save does not have.
  if (choice.mode == C::mode_training && choice.story.empty()) {
    return BadArgument(err, "a training stage needs --story ID (one of the story list)");
  }
  choice.Apply();
  // With no story named, a mission stage plays the one its wave string makes,
  // as the fight screen's loader does.
  if (choice.mode == C::mode_mission && choice.story.empty()) match_screen::GenMissionStory();
  std::shared_ptr<ArtLibrary> art = ReadArt(platform);
  if (!LoadStage(platform, err)) return exit_status::kFailed;

  Stage& stage = platform.display().GetStage();
  StageBitmapPool::SetUp(stage);
  if (!GamePlay::Init(stage.Width(), stage.Height(), options.seed, &stage)) {
    err << "kordavine: the match could not be set up: " << GamePlay::initError << '\n';
    return exit_status::kFailed;
  }
  GamePlay::StartBgm();
  BuildOverheadPictures(art.get(), stage);
  art.reset();

  size_t next = 0;
  MatchAutopilot autopilot(options.seed);
  std::vector<MatchKeyEvent> piloted, now;
  if (options.ticks_begin) options.ticks_begin();
  for (int64_t t = 0; t < options.ticks; ++t) {
    platform.RunFrame([&](Platform&) {
      // Pictures a match asks for while it runs (an item never collected at
      // load) decode on a later frame, as under the game's frame driver.
      DownloadSlot::Poll();
      Global::RunPngDecodes();
      StageBitmapPool::TickStart();
      for (; next < events.size() && events[next].tick <= t; ++next) {
        if (events[next].tick == t) Apply(*GamePlay::world, events[next]);
      }
      if (options.ai_vs_ai) {
        now.clear();
        autopilot.Play(*GamePlay::world, PlayerOne(), Global::storyMode, t, now);
        for (const auto& e : now) Apply(*GamePlay::world, e);
        piloted.insert(piloted.end(), now.begin(), now.end());
      }
      World::playerLabel = nullptr;
      // The runner stands in for the hire bar: emptied slots of army 0 are hired again.
      if (Global::battleMode && World::bt_autohire && t > 99 && !World::bt_hire_id.empty()) {
        for (size_t s = 0; s < World::bt_hire_id[0].size(); ++s) {
          GamePlay::world->TryHireTroop(0, static_cast<int>(s), true);
        }
      }
      GamePlay::Run();
      GamePlay::Draw();
      match_screen::CopyPlayerLabel(*GamePlay::world);
      StageBitmapPool::TickEnd();
    });
    if (options.tick_drawn) options.tick_drawn(t + 1);
    for (const auto& shot : options.screenshots) {
      if (shot.tick != t + 1) continue;
      if (!WriteStagePng(stage, shot.path, &error)) {
        SaveAtEnd(platform);
        err << "kordavine: cannot write the screenshot " << shot.path << ": " << error << '\n';
        return exit_status::kFailed;
      }
    }
    if (options.hash_every > 0 && (t + 1) % options.hash_every == 0) {
      out << "tick " << t + 1 << ' ' << Hex(GamePlay::world->WorldStateHash()) << '\n';
    }
  }
  if (options.ticks_end) options.ticks_end();
  PrintEnd(*GamePlay::world, options.ticks, out);
  out.flush();
  const bool saved = SaveAtEnd(platform);
  if (!piloted.empty()) {
    events.insert(events.end(), piloted.begin(), piloted.end());
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
  }
  if (!options.record_keys.empty() && !WriteKeys(options.record_keys, events, options.ticks, err)) {
    return exit_status::kFailed;
  }
  return saved ? exit_status::kRan : exit_status::kFailed;
}

int MatchRunner::Main(int argc, char** argv, const std::string& default_package_dir, std::ostream& out,
                      std::ostream& err) {
  Options options;
  std::string error;
  if (!ParseArgs(argc, argv, &options, &error)) return BadArgument(err, error);
  if (options.trace) trace::SetShown(true);
  if (options.list_stages) {
    ListStages(out);
    out.flush();
    return exit_status::kRan;
  }
  if (options.package_dir.empty()) options.package_dir = default_package_dir;
  try {
    return Run(options, out, err);
  } catch (const std::exception& e) {
    // What no check foresaw still ends the run with its reason, as the shell's entry does.
    err << "kordavine: " << e.what() << '\n';
    return exit_status::kFailed;
  }
}
