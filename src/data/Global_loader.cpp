#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/C.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/FileRead.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/Spt.h"
#include "stage/BgInfoFile.h"
#include "stage/Story.h"

bool Global::loadFailed = false;
std::vector<std::string> Global::loadFailedPaths;
std::unordered_map<std::string, int> Global::loadAttempts;

namespace {

const bool kResetRegistered = Global::AddResetHook(&Global::ResetLoader);

constexpr int kPicturesStartedPerCall = 30;
const char* const kShadows[] = {"png_global/shadow.png", "png_global/shadowB.png"};
const char* const kMounts[] = {"global", "item", "horse", "horse_monster", "horse_triceratops"};
const char* const kSoldiers[] = {"z_villager01", "z_woman01",  "z_dagger01",    "z_bandit01", "z_cavalry01",
                                 "z_infantry01", "z_archer01", "z_wrestler",    "z_sorcerer01", "z_sickle01",
                                 "z_swordsman01", "z_iceman",  "z_skull",       "z_axeman"};

int NowMs() { return Runtime::platform ? static_cast<int>(Runtime::Get().clock->Milliseconds()) : 0; }

std::string SpritePath(const std::string& id) { return "spt_data/" + id + Global::exte; }

// A carried file is a record container; its reader inflates at most this much.
constexpr size_t kMaxCarriedBytes = size_t{64} << 20;

// A carried file, read whole from the package folder; none, with the reason,
// when it is missing, not a file or too large.
std::optional<std::vector<uint8_t>> ReadCarried(const EmbeddedFile& file, std::string* why) {
  std::string root = Runtime::platform ? Runtime::Get().package_dir : std::string();
  std::string full = root.empty() ? file.path : root + "/" + file.path;
  std::vector<uint8_t> bytes;
  const FileReadStatus status = ReadFileCapped(full, kMaxCarriedBytes, &bytes, why);
  if (status == FileReadStatus::Missing) *why = "is not in the package";
  if (status != FileReadStatus::Ok) return std::nullopt;
  return bytes;
}

bool GivenUp(const std::string& path) {
  const auto& failed = Global::loadFailedPaths;
  return std::find(failed.begin(), failed.end(), path) != failed.end();
}

void GiveUp(const std::string& path, const std::string& why) {
  if (GivenUp(path)) return;
  trace::Write("Error! " + path + " " + why + "; given up");
  Global::loadFailedPaths.push_back(path);
}

// Ends the load without what was given up; the fight screen sees loadFailed.
void EndFailed() {
  std::string list;
  for (const auto& p : Global::loadFailedPaths) list += " " + p;
  trace::Write("Error! match load failed:" + list);
  Global::loadFailed = true;
  Global::loading = false;
}

// Parses a carried file; its reader registers it. A carried file that will not
// parse would otherwise hold the load for ever.
template <typename Parse>
bool ParseCarried(const EmbeddedFile& file, const std::string& path, Parse parse) {
  std::string why;
  auto bytes = ReadCarried(file, &why);
  if (!bytes) {
    GiveUp(path, why);
    return false;
  }
  try {
    parse(*bytes, path);
  } catch (const std::exception& e) {
    GiveUp(path, std::string("did not read: ") + e.what());
    return false;
  }
  return true;
}

// What the sprite phase and the limb-file phase share: a registry, the carried
// copies, a reader and five download slots.
template <typename T>
struct FileKind {
  std::unordered_map<std::string, LoadSlot<T>>& registry;
  const std::unordered_map<std::string, EmbeddedFile>& embedded;
  std::array<const std::optional<std::string>*, 5> busy;
  std::array<void (*)(const std::string&), 5> start;
  void (*parse)(const std::vector<uint8_t>&, const std::string&);
  bool references;
};

FileKind<Spt> SpriteFiles() {
  return {Global::spt,
          Global::sptFilesEmbedded,
          {&Spt::loadingURL1, &Spt::loadingURL2, &Spt::loadingURL3, &Spt::loadingURL4, &Spt::loadingURL5},
          {&Spt::LoadFromURL1, &Spt::LoadFromURL2, &Spt::LoadFromURL3, &Spt::LoadFromURL4, &Spt::LoadFromURL5},
          [](const std::vector<uint8_t>& bytes, const std::string& path) { Spt::LoadFromCompressedBytes(bytes, path); },
          true};
}

FileKind<LimbInfoFile> LimbFiles() {
  return {Global::limbInfoFile,
          Global::lmiFilesEmbedded,
          {&LimbInfoFile::loadingURL1, &LimbInfoFile::loadingURL2, &LimbInfoFile::loadingURL3,
           &LimbInfoFile::loadingURL4, &LimbInfoFile::loadingURL5},
          {&LimbInfoFile::LoadFromURL1, &LimbInfoFile::LoadFromURL2, &LimbInfoFile::LoadFromURL3,
           &LimbInfoFile::LoadFromURL4, &LimbInfoFile::LoadFromURL5},
          [](const std::vector<uint8_t>& bytes, const std::string& path) {
            LimbInfoFile::LoadFromCompressedBytes(bytes, path);
          },
          false};
}

// Starts a download in the first free slot; with all five busy it waits. A
// file that has used up its starts in this load is given up on instead.
template <typename T>
void StartDownload(const FileKind<T>& kind, const std::string& path) {
  int& attempts = Global::loadAttempts[path];
  if (attempts >= Global::maxFileTrials) {
    GiveUp(path, "did not arrive after " + std::to_string(attempts) + " tries");
    return;
  }
  for (size_t k = 0; k < kind.busy.size(); ++k) {
    if (kind.busy[k]->has_value()) continue;
    ++attempts;
    kind.start[k](path);
    return;
  }
}

enum class Visit { Loaded, Waiting, GivenUp };

// The reference step of an absent sprite: Waiting while a reference is still
// to come, Loaded when every reference is in (or the sprite has no row).
Visit CheckReferences(const std::string& path, const std::vector<std::string>& list) {
  auto row = Global::SptRefList.find(path);
  if (row == Global::SptRefList.end() || !row->second) {
    trace::Write("WARNING!!! " + path + " missing SptRefList[]!!!");
    return Visit::Loaded;
  }
  for (const std::string& id : *row->second) {
    if (Global::sptHash.count(id)) continue;
    const std::string refPath = SpritePath(id);
    if (GivenUp(refPath)) {
      GiveUp(path, "needs " + id);
      return Visit::GivenUp;
    }
    if (std::find(list.begin(), list.end(), refPath) == list.end()) Global::SptFilesToLoad_push(id);
    return Visit::Waiting;
  }
  return Visit::Loaded;
}

template <typename T>
Visit VisitFile(const FileKind<T>& kind, const std::string& path, const std::vector<std::string>& list) {
  if (GivenUp(path)) return Visit::GivenUp;
  auto entry = kind.registry.find(path);
  if (entry != kind.registry.end() && entry->second.IsLoaded()) return Visit::Loaded;

  if (entry != kind.registry.end() && entry->second.IsLoading()) {
    // Stalled: no completion or progress within the file retry wait.
    const int elapsed = NowMs() - Global::startLoadTime[path];
    const int limit = ToInt32(Global::reloadTimeSptLmi + Global::reloadTimeSptLmiAdd * Global::reloadTrial[path] +
                              Runtime::RandomUnit() * Global::reloadTimeSptLmiAdd);
    if (elapsed > limit) StartDownload(kind, path);
    return GivenUp(path) ? Visit::GivenUp : Visit::Waiting;
  }

  if (kind.references) {
    Visit refs = CheckReferences(path, list);
    if (refs != Visit::Loaded) return refs;
  }
  auto carried = kind.embedded.find(path);
  if (carried != kind.embedded.end()) {
    // One carried file per call keeps the loading screen drawing.
    if (Global::loading_take_rest != 0) return Visit::Waiting;
    const bool read = ParseCarried(carried->second, path, kind.parse);
    Global::loading_take_rest = Global::loading_take_rest0;
    return read ? Visit::Waiting : Visit::GivenUp;
  }
  StartDownload(kind, path);
  return GivenUp(path) ? Visit::GivenUp : Visit::Waiting;
}

struct PhaseResult {
  int total = 0;
  int done = 0;
  bool waiting = false;
  bool failed = false;
};

// Visits every entry by index, so entries appended during the visit (missing
// references) are visited in the same call.
template <typename T>
PhaseResult RunFilePhase(const FileKind<T>& kind, std::vector<std::string>& list) {
  PhaseResult result;
  for (size_t k = 0; k < list.size(); ++k) {
    const std::string path = list[k];
    ++result.total;
    switch (VisitFile(kind, path, list)) {
      case Visit::Loaded: ++result.done; break;
      case Visit::Waiting: result.waiting = true; break;
      case Visit::GivenUp: result.failed = true; break;
    }
  }
  return result;
}

// The share of a phase's band; a phase with nothing queued is complete.
int Percent(const PhaseResult& r, int span, int base) {
  if (r.total == 0) return base + span;
  return ToInt32(static_cast<double>(r.done) / r.total * span + base);
}

struct PendingPictures {
  std::vector<std::string> paths;  // queued and not yet decoded
  size_t queued = 0;               // the queue's size when `paths` was made
};

PendingPictures& Pending() {
  static PendingPictures pending;
  return pending;
}

bool PictureLoaded(const std::string& path) {
  auto it = Global::bitmapData.find(path);
  return it != Global::bitmapData.end() && it->second.IsLoaded();
}

// A picture no loaded limb-picture file carries can never decode, and one the
// decoder has given up on will not either.
bool PictureGivenUp(const std::string& path) {
  if (GivenUp(path)) return true;
  auto failed = Global::bitmapFailed.find(path);
  if (failed != Global::bitmapFailed.end() && failed->second) {
    GiveUp(path, "did not decode");
    return true;
  }
  if (!Global::pngByteArray.count(path)) {
    GiveUp(path, "is in no loaded limb-picture file");
    return true;
  }
  return false;
}

// Whether the picture needs a start now: absent, or pending past its retry wait.
bool PictureDue(const std::string& path) {
  auto it = Global::bitmapData.find(path);
  if (it == Global::bitmapData.end() || it->second.IsNothing()) return true;
  const int elapsed = NowMs() - Global::startLoadTime[path];
  const int wait = ToInt32(Global::reloadTime + Global::reloadTime * Global::reloadTrial[path] +
                           Runtime::RandomUnit() * Global::reloadTime);
  return elapsed > wait;
}

void RunPicturePhase() {
  bool waiting = false;
  bool failed = false;
  for (const char* shadow : kShadows) {
    if (PictureLoaded(shadow)) continue;
    if (PictureGivenUp(shadow)) {
      failed = true;
      continue;
    }
    waiting = true;
    if (PictureDue(shadow)) Global::LoadBitmapData(shadow);
  }

  // The queue in path order, so the same pictures start first on every run;
  // each call walks only the pictures still not in.
  PendingPictures& pending = Pending();
  if (pending.queued != Global::bmpFilesToLoad.size()) {
    pending.paths.clear();
    for (const auto& [path, same] : Global::bmpFilesToLoad) pending.paths.push_back(path);
    std::sort(pending.paths.begin(), pending.paths.end());
    pending.queued = Global::bmpFilesToLoad.size();
  }
  PhaseResult r;
  r.total = static_cast<int>(pending.queued);
  r.done = r.total - static_cast<int>(pending.paths.size());
  int starts = 0;
  std::erase_if(pending.paths, [&](const std::string& path) {
    if (PictureLoaded(path)) {
      ++r.done;
      return true;
    }
    if (PictureGivenUp(path)) {
      failed = true;
      return false;
    }
    waiting = true;
    if (PictureDue(path) && ++starts <= kPicturesStartedPerCall) Global::LoadBitmapData(path);
    return false;
  });
  Global::loadpercent = Percent(r, 30, 70);
  if (waiting) return;
  if (failed) {
    EndFailed();
    return;
  }
  Global::demandBmpLoaded = true;
  if (!Global::shadowBm) {
    Global::shadowBm = Global::bitmapData[kShadows[0]].value;
    Global::shadowBmB = Global::bitmapData[kShadows[1]].value;
  }
  Global::loading = false;
}

void RunGlobalDataPhase() {
  if (!ParseCarried(Global::globalDat, Global::globalDat.path,
                    [](const std::vector<uint8_t>& bytes, const std::string&) {
                      Global::LoadGlobalDatFromCompressedBytes(bytes);
                    })) {
    EndFailed();
    return;
  }
  Global::loading_take_rest = Global::loading_take_rest0;
  Global::loadpercent = 1;
}

void RunStageFilePhase() {
  if (!ParseCarried(Global::bg0Bgi, "bgi_data/bg0.bgi", [](const std::vector<uint8_t>& bytes, const std::string& p) {
        BgInfoFile::LoadFromCompressedBytes(bytes, p);
      })) {
    EndFailed();
    return;
  }
  Global::allBgiLoaded = true;
  Global::loading_take_rest = Global::loading_take_rest0;
  Global::loadpercent = 2;
}

void RunSpritePhase() {
  PhaseResult r = RunFilePhase(SpriteFiles(), Global::sptFilesToLoad);
  Global::loadpercent = Percent(r, 23, 2);
  if (r.waiting) return;
  if (r.failed) {
    EndFailed();
    return;
  }
  Global::demandSptLoaded = true;
  Global::AfterSptLoaded();
}

void RunLimbFilePhase() {
  PhaseResult r = RunFilePhase(LimbFiles(), Global::lmiFilesToLoad);
  Global::loadpercent = Percent(r, 45, 25);
  if (r.waiting) return;
  if (r.failed) {
    EndFailed();
    return;
  }
  Global::demandLmiLoaded = true;
  Global::AfterLmiLoaded();
}

const StageRow* CurrentRow() {
  const auto& s = Global::stage_setting;
  const int a = Global::playing_act, m = Global::playing_mode, n = Global::playing_round;
  if (a < 0 || a >= static_cast<int>(s.size())) return nullptr;
  if (m < 0 || m >= static_cast<int>(s[a].size())) return nullptr;
  if (n < 0 || n >= static_cast<int>(s[a][m].size())) return nullptr;
  return &s[a][m][n];
}

}  // namespace

void Global::ResetLoader() {
  loadFailed = false;
  loadFailedPaths.clear();
  loadAttempts.clear();
  // Give-up marks and their counts belong to one load.
  bitmapFailed.clear();
  pictureStarts.clear();
  Pending() = PendingPictures{};
}

void Global::SptFilesToLoad_push(const std::string& id) {
  const std::string path = SpritePath(id);
  if (sptFilesToLoad_hash.count(path)) return;
  sptFilesToLoad_hash[path] = true;
  // Paths of earlier matches stay listed; listing them again would grow the
  // list by every match of the run.
  if (std::find(sptFilesToLoad.begin(), sptFilesToLoad.end(), path) == sptFilesToLoad.end()) {
    sptFilesToLoad.push_back(path);
  }
}

void Global::SptFilesToLoad_push_with_app_check(const std::string& ref) { SptFilesToLoad_push(SptIdOfRef(ref)); }

void Global::StartLoad() {
  CleanBackgroundCache();
  loadpercent = 0;
  demandLmiLoaded = demandSptLoaded = demandBmpLoaded = false;
  loading = true;
  ResetLoader();

  itemAgToLoad.clear();
  itemFrameToLoad.clear();
  bmpFilesToLoad.clear();
  lmiFilesToLoad = {"lmi_data/item.lmi", "lmi_data/bg.lmi"};

  const StageRow* row = CurrentRow();
  if (!row) {
    trace::Write("Error! no stage row " + std::to_string(playing_act) + "/" + std::to_string(playing_mode) + "/" +
                 std::to_string(playing_round));
  }
  bgToLoad = row && row->Has(7) ? clone(row->backgrounds) : std::vector<std::string>{};
  bgToLoad_hash.clear();
  for (const auto& id : bgToLoad) bgToLoad_hash[id] = true;

  sptFilesToLoad_hash.clear();
  if (row && row->Has(5)) {
    for (const auto& ref : row->lineup) SptFilesToLoad_push_with_app_check(ref);
  }
  for (const auto& ref : gamesetup_hero) SptFilesToLoad_push_with_app_check(ref);
  for (const char* id : kMounts) SptFilesToLoad_push(id);
  if (playing_mode == C::mode_battle) {
    for (const char* id : kSoldiers) SptFilesToLoad_push(id);
  }
  for (const auto& ref : story_gen_char) SptFilesToLoad_push_with_app_check(ref);

  InitKeys();
  CreateManList();
  if (client.empty()) SetUpPlayersOnFirstLoad();
}

void Global::AddPrepareSptAndBgToLoadForStory() {
  if (!storyChosen) return;
  for (const auto& bar : storyChosen->bar) {
    if (!bar) continue;
    if (bar->bg && bar->bg->bgId && !bgToLoad_hash.count(*bar->bg->bgId)) {
      bgToLoad.push_back(*bar->bg->bgId);
      bgToLoad_hash[*bar->bg->bgId] = true;
    }
    if (bar->obj) {
      for (const auto& o : *bar->obj) {
        if (!o || !o->id) continue;
        for (const auto& id : *o->id) SptFilesToLoad_push(id);
      }
    }
    if (bar->drama && bar->drama->o) {
      for (const auto& actor : *bar->drama->o) {
        if (actor && actor->s && !actor->s->empty()) SptFilesToLoad_push(*actor->s);
      }
    }
  }
}

void Global::Loading() {
  if (r.empty()) {
    // First call of the run: the shared random table gets its seeds here.
    randomseed1 = ToInt32(Runtime::RandomUnit() * 10000);
    randomseed2 = ToInt32(Runtime::RandomUnit() * 10000);
    GenerateRandomNumbers();
  }
  if (loading_take_rest > 0) --loading_take_rest;

  if (!globalDatLoaded) return RunGlobalDataPhase();
  if (!allBgiLoaded) return RunStageFilePhase();
  if (!demandSptLoaded) return RunSpritePhase();
  if (!demandLmiLoaded) return RunLimbFilePhase();
  if (!demandBmpLoaded) return RunPicturePhase();
  loading = false;
}
