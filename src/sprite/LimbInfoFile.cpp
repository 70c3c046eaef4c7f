/*
 * Starts downloads of limb-picture files, reads their bytes into pictures and limbs, and registers
 * the result in the Global tables. A start marks the path as loading and hands it to a download
 * slot; LoadFromCompressedBytes parses the bytes, links the records and publishes them.
 * CountFileError takes the loading mark away after a failure, so that a later start begins afresh.
 * A path that is already loaded is neither parsed again nor removed by an error.
 */
#include "sprite/LimbInfoFile.h"

#include <unordered_map>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "sprite/AMF_util.h"
#include "sprite/DownloadSlot.h"
#include "sprite/LinkCycles.h"
#include "sprite/RecordContainer.h"

std::optional<std::string> LimbInfoFile::loadingURL1;
std::optional<std::string> LimbInfoFile::loadingURL2;
std::optional<std::string> LimbInfoFile::loadingURL3;
std::optional<std::string> LimbInfoFile::loadingURL4;
std::optional<std::string> LimbInfoFile::loadingURL5;

namespace {

// Gives 0 while no platform is set, because Runtime::Get() is used only when there is one.
int NowMs() { return Runtime::platform ? static_cast<int>(Runtime::Get().clock->Milliseconds()) : 0; }

// A picture's own position, or one out of range, links to nothing.
std::shared_ptr<LimbPic> PictureAt(const std::vector<std::shared_ptr<LimbPic>>& pics, int64_t index, int64_t self) {
  // The index comes from the file, so it is checked before the cast to size_t, where -1 would
  // become a huge position. Limb lists pass -1 as self, which no valid index equals.
  if (index < 0 || index >= static_cast<int64_t>(pics.size()) || index == self) return nullptr;
  return pics[static_cast<size_t>(index)];
}

// Everything a file reads is published only once the whole file has read, so a
// file that fails half-way leaves no pictures or limbs behind.
void Publish(const std::shared_ptr<LimbInfoFile>& file, const std::string& path) {
  for (const auto& pic : file->limbPics) {
    // Only embedded pictures with bytes enter the tables. They are keyed by filename, so a later
    // picture of the same name replaces the earlier one.
    if (!pic->ba || !pic->embeded) continue;
    Global::pngByteArray[pic->filename] = std::vector<uint8_t>(pic->ba->begin(), pic->ba->end());
    Global::crop[pic->filename] = Global::CropOffset{static_cast<double>(pic->cx), static_cast<double>(pic->cy)};
    Global::r0[pic->filename] = pic->r0;
  }
  std::string warning;
  for (const auto& limb : file->limbs) {
    // The newest limb of a name wins, but limbBelongsTo keeps the first path. If files A and B
    // both define "arm", B's limb is used, A stays the owner and the warning names both.
    Global::limb[limb->name] = limb;
    auto owner = Global::limbBelongsTo.find(limb->name);
    if (owner == Global::limbBelongsTo.end()) {
      Global::limbBelongsTo[limb->name] = path;
    } else if (owner->second != path) {
      warning += "Warning! The limb name '" + limb->name + "' is being used by '" + owner->second + "' and '" + path +
                 "' at the same time.\n";
    }
  }
  // The slot turns to loaded only after the tables above are filled.
  Global::limbInfoFile[path] = LoadSlot<LimbInfoFile>::Of(file);
  Global::lmi_is_being_loaded.erase(path);
  if (!warning.empty()) G::log(warning);
}

std::shared_ptr<LimbInfoFile> ReadBody(RecordContainerReader& reader, const std::string& path) {
  auto file = std::make_shared<LimbInfoFile>();
  file->filename = path;
  // The reads follow the file's layout and cannot be reordered: magic, picture count, all picture
  // records, one payload per picture in the same order, then limb count and limb records.
  const RecordForm form = reader.ReadMagic(DataFileKind::LimbInfo);
  const uint32_t n = reader.ReadCount();
  for (uint32_t k = 0; k < n; ++k) file->limbPics.push_back(reader.ReadRecord<LimbPic>(form));
  for (const auto& pic : file->limbPics) pic->ba = reader.ReadPayload();
  const auto& pics = file->limbPics;
  // Links wait until every picture is read, since an index may point to a later one.
  for (size_t k = 0; k < pics.size(); ++k) {
    LimbPic& pic = *pics[k];
    pic.ref = PictureAt(pics, pic.refIndex, static_cast<int64_t>(k));
    pic.bmRef = PictureAt(pics, pic.bmRefIndex, static_cast<int64_t>(k));
  }
  // Pictures naming each other would hold each other for ever.
  BreakLinkCycles(
      pics.size(),
      [&](size_t k, int which) -> size_t {
        const LimbPic& pic = *pics[k];
        // Link 0 is ref and link 1 is bmRef. The index is used only if the pointer was set, which
        // proves it in range; pics.size() means no link.
        return (which == 0 ? pic.ref : pic.bmRef) ? static_cast<size_t>(which == 0 ? pic.refIndex : pic.bmRefIndex)
                                                  : pics.size();
      },
      [&](size_t k, int which) {
        LimbPic& pic = *pics[k];
        // If pictures 2 and 5 name each other through ref, the walk opens 2, then 5, and drops the
        // link from 5 back to 2. The link from 2 to 5 stays, and so does the refIndex of 5.
        trace::Write("Warning - " + path + ": picture " + std::to_string(k) + " names picture " +
                     std::to_string(which == 0 ? pic.refIndex : pic.bmRefIndex) + " through a cycle; link dropped");
        (which == 0 ? pic.ref : pic.bmRef) = nullptr;
      });
  const uint32_t m = reader.ReadCount();
  for (uint32_t k = 0; k < m; ++k) {
    auto limb = reader.ReadRecord<Limb>(form);
    // limbPic keeps the length and order of limbPicIndex, with null for an empty or invalid entry,
    // so one position serves both lists.
    limb->limbPic.assign(limb->limbPicIndex.size(), nullptr);
    for (size_t p = 0; p < limb->limbPicIndex.size(); ++p) {
      limb->limbPic[p] = PictureAt(file->limbPics, limb->limbPicIndex[p], -1);
    }
    file->limbs.push_back(std::move(limb));
  }
  Publish(file, path);
  return file;
}

void StartLimbInfo(int number, const std::string& path) {
  G::log("Lmi-LoadFromURL:" + path);
  // A refused path counts as a load error and never reaches a download slot.
  if (!DownloadSlot::IsSafeDataPath(path)) {
    trace::Write("limb-picture file path \"" + path + "\" refused: not inside the application folder");
    LimbInfoFile::CountFileError(path);
    return;
  }
  auto it = Global::limbInfoFile.find(path);
  if (it == Global::limbInfoFile.end() || !it->second.IsLoaded()) {
    Global::startLoadTime[path] = NowMs();
    auto trial = Global::reloadTrial.find(path);
    // Counts repeats, not starts: the first start stores 0, the next one 1. A loaded file skips
    // this block and so keeps its slot.
    Global::reloadTrial[path] = trial == Global::reloadTrial.end() ? 0 : trial->second + 1;
    Global::limbInfoFile[path] = LoadSlot<LimbInfoFile>::Loading();
  }
  DownloadSlot::Start(DownloadSlot::Kind::LimbInfo, number, path);
}

}  // namespace

// Clears only the busy paths; loaded files and error counts in Global stay.
void LimbInfoFile::Reset() {
  loadingURL1.reset();
  loadingURL2.reset();
  loadingURL3.reset();
  loadingURL4.reset();
  loadingURL5.reset();
}

std::shared_ptr<LimbInfoFile> LimbInfoFile::LoadFromCompressedBytes(std::span<const uint8_t> bytes,
                                                                    const std::string& path) {
  // An entry that is still marked as loading does not count here, so the bytes of a running
  // download are parsed.
  if (auto it = Global::limbInfoFile.find(path); it != Global::limbInfoFile.end() && it->second.IsLoaded()) {
    return it->second.value;
  }
  RecordContainerReader reader(bytes);
  return ReadBody(reader, path);
}

void LimbInfoFile::LoadFromURL1(const std::string& path) { StartLimbInfo(1, path); }
void LimbInfoFile::LoadFromURL2(const std::string& path) { StartLimbInfo(2, path); }
void LimbInfoFile::LoadFromURL3(const std::string& path) { StartLimbInfo(3, path); }
void LimbInfoFile::LoadFromURL4(const std::string& path) { StartLimbInfo(4, path); }
void LimbInfoFile::LoadFromURL5(const std::string& path) { StartLimbInfo(5, path); }

void LimbInfoFile::CountFileError(const std::string& path) {
  if (auto it = Global::limbInfoFile.find(path); it != Global::limbInfoFile.end() && it->second.IsLoaded()) {
    trace::Write(" error " + path + " ignored: already loaded");
    return;
  }
  // The error count outlives the erased entries, so repeated failures of one path add up.
  const int count = ++Global::fileLoadError[path];
  trace::Write(" error " + path + " " + std::to_string(count));
  Global::startLoadTime.erase(path);
  Global::limbInfoFile.erase(path);
}
