/*
 * Loads files through two sets of numbered slots, one for sprites and one for limb pictures, and
 * passes the results to their parsers. Start records the path and the request id; a later Poll
 * matches completions by id, parses the body or counts an error, then frees the path. The ids live
 * here but the busy paths are statics of Spt and LimbInfoFile, so both must be kept in step.
 */
#include "sprite/DownloadSlot.h"

#include <array>

#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/PackagePath.h"
#include "platform/api/Trace.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/Spt.h"

namespace {

struct SlotState {
  std::optional<RequestId> request;
};

std::array<SlotState, DownloadSlot::kSlots>& States(DownloadSlot::Kind kind) {
  static std::array<SlotState, DownloadSlot::kSlots> sprite;
  static std::array<SlotState, DownloadSlot::kSlots> limbInfo;
  return kind == DownloadSlot::Kind::Sprite ? sprite : limbInfo;
}

// Returns a reference to the registry's own static, so writes through it reach the owner. The
// number is not checked here: 1 picks loadingURL1, while 0 or 6 would index outside the table.
std::optional<std::string>& BusyPath(DownloadSlot::Kind kind, int number) {
  static std::optional<std::string>* const kSprite[] = {&Spt::loadingURL1, &Spt::loadingURL2, &Spt::loadingURL3,
                                                        &Spt::loadingURL4, &Spt::loadingURL5};
  static std::optional<std::string>* const kLimbInfo[] = {&LimbInfoFile::loadingURL1, &LimbInfoFile::loadingURL2,
                                                          &LimbInfoFile::loadingURL3, &LimbInfoFile::loadingURL4,
                                                          &LimbInfoFile::loadingURL5};
  return *(kind == DownloadSlot::Kind::Sprite ? kSprite : kLimbInfo)[number - 1];
}

void CountError(DownloadSlot::Kind kind, const std::string& path) {
  if (kind == DownloadSlot::Kind::Sprite) {
    Spt::CountFileError(path);
  } else {
    LimbInfoFile::CountFileError(path);
  }
}

// A std::exception from a parser counts as a file error, just like a failed download, and Claim
// still goes on to free the slot.
void Complete(DownloadSlot::Kind kind, const std::string& path, const std::vector<uint8_t>& body) {
  try {
    if (kind == DownloadSlot::Kind::Sprite) {
      Spt::RegisterRequiredClasses();
      Spt::LoadFromCompressedBytes(body, path);
    } else {
      LimbInfoFile::LoadFromCompressedBytes(body, path);
    }
  } catch (const std::exception& e) {
    trace::Write("read of " + path + " failed: " + e.what());
    CountError(kind, path);
  }
}

// The slot that has `id` out, if any.
bool Claim(const NetCompletion& done) {
  for (auto kind : {DownloadSlot::Kind::Sprite, DownloadSlot::Kind::LimbInfo}) {
    auto& states = States(kind);
    for (int n = 1; n <= DownloadSlot::kSlots; ++n) {
      SlotState& state = states[static_cast<size_t>(n - 1)];
      if (state.request != done.id) continue;
      state.request.reset();
      std::optional<std::string>& busy = BusyPath(kind, n);
      // The path was cleared while the request was out, so the result is dropped; returning true
      // keeps Poll from handing it to other owners.
      if (!busy) return true;
      const std::string path = *busy;
      if (done.ok) {
        Complete(kind, path, done.body);
      } else {
        trace::Write("download of " + path + " failed: " + done.error);
        CountError(kind, path);
      }
      // Freed last, so the slot still reads as busy while the handler runs.
      busy.reset();
      return true;
    }
  }
  return false;
}

}  // namespace

void DownloadSlot::Start(Kind kind, int number, const std::string& path) {
  if (number < 1 || number > kSlots) return;
  std::optional<std::string>& busy = BusyPath(kind, number);
  SlotState& state = States(kind)[static_cast<size_t>(number - 1)];
  busy = path;
  // Once the earlier id is forgotten, its late completion matches no slot and cannot be taken for
  // the new path.
  state.request.reset();
  if (!Runtime::platform || !Runtime::Get().net) {
    trace::Write("no loader for " + path);
    CountError(kind, path);
    busy.reset();
    return;
  }
  // The application-folder loader reads files, so no cache-busting query goes on the path.
  state.request = Runtime::Get().net->LoadAppFile(Global::GetDownloadPath(path) + path);
}

std::vector<NetCompletion> DownloadSlot::Poll(std::vector<NetCompletion> completions) {
  std::vector<NetCompletion> others;
  for (auto& done : completions) {
    if (!Claim(done)) others.push_back(std::move(done));
  }
  return others;
}

std::vector<NetCompletion> DownloadSlot::Poll() {
  if (!Runtime::platform || !Runtime::Get().net) return {};
  return Poll(Runtime::Get().net->Poll());
}

// Completions that arrive after this match no slot, so Poll hands them back with the others.
void DownloadSlot::Reset() {
  for (auto kind : {Kind::Sprite, Kind::LimbInfo}) {
    for (auto& state : States(kind)) state.request.reset();
  }
}

bool DownloadSlot::IsSafeDataPath(const std::string& path) { return IsSafePackagePath(path); }
