#include <algorithm>
#include <cmath>
#include <deque>

#include "core/DecodedPicture.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "core/Workers.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PngBitmap.h"
#include "sprite/AMF_util.h"
#include "sprite/RecordContainer.h"
#include "sprite/Spt.h"

std::unordered_map<std::string, bool> Global::bitmapFailed;
std::unordered_map<std::string, int> Global::pictureStarts;

namespace {

// Decodes started and not yet completed, in the order they started;
// RunPngDecodes takes them on a later frame.
struct PendingDecode {
  std::string path;
  WorkTicket<DecodedPicture> decode;
};
std::deque<PendingDecode>& PendingDecodes() {
  static std::deque<PendingDecode> pending;
  return pending;
}
// Whether a decode of this path is under way.
bool Decoding(const std::string& path) {
  const auto& pending = PendingDecodes();
  return std::any_of(pending.begin(), pending.end(), [&path](const PendingDecode& p) { return p.path == path; });
}

int NowMs() { return Runtime::platform ? static_cast<int>(Runtime::Get().clock->Milliseconds()) : 0; }

const bool kResetRegistered = Global::AddResetHook(&Global::ResetData);

struct SpecialAttack {
  const char* name;
  int* field;
};

}  // namespace

void Global::ResetData() {
  bitmapFailed.clear();
  pictureStarts.clear();
  PendingDecodes().clear();
}

void Global::LoadGlobalDatFromCompressedBytes(const std::vector<uint8_t>& bytes) {
  RecordContainerReader reader(bytes);
  if (reader.ReadText() != "gdat") throw DataFormatError("Invalid dat file.");
  AMF_util::RegisterClassAlias<Attack>();
  AMF_util::RegisterClassAlias<PtWithName>();
  // Both lists are built aside and swapped in only when the whole file has read.
  std::vector<std::shared_ptr<Attack>> attacks;
  uint32_t n = reader.ReadCount();
  for (uint32_t k = 0; k < n; ++k) attacks.push_back(reader.ReadRecord<Attack>(RecordForm::Amf0));
  std::vector<std::shared_ptr<PtWithName>> points;
  uint32_t m = reader.ReadCount();
  for (uint32_t k = 0; k < m; ++k) points.push_back(reader.ReadRecord<PtWithName>(RecordForm::Amf0));
  attack = std::move(attacks);
  GenerateAttackHash();
  pt = std::move(points);
  GeneratePtHash();
  globalDatLoaded = true;
}

std::vector<uint8_t> Global::SaveGlobalDatToCompressedBytes(const std::vector<std::shared_ptr<Attack>>& attacks,
                                                           const std::vector<std::shared_ptr<PtWithName>>& points) {
  RecordContainerWriter writer;
  writer.WriteText("gdat");
  writer.WriteInt32(static_cast<int32_t>(attacks.size()));
  for (const auto& a : attacks) writer.WriteRecord(*a, RecordForm::Amf0);
  writer.WriteInt32(static_cast<int32_t>(points.size()));
  for (const auto& p : points) writer.WriteRecord(*p, RecordForm::Amf0);
  return writer.Finish();
}

void Global::GenerateAttackHash() {
  attackHash.clear();
  for (size_t k = 0; k < attack.size(); ++k) {
    if (!attack[k] || attack[k]->name.empty()) continue;
    attackHash[attack[k]->name] = static_cast<int>(k);
    attack[k]->i = static_cast<int>(k);
  }
  const SpecialAttack specials[] = {
      {"_canBePicked", &atk_canBePicked}, {"_catcheeThrown", &atk_catcheeThrown},
      {"_catch", &atk_catch},             {"_ride", &atk_ride},
      {"_pick", &atk_pick},               {"_canBeStanded", &atk_canBeStanded},
      {"_burnOther", &atk_burnOther},     {"_shockOther", &atk_shockOther}};
  for (const auto& s : specials) {
    auto it = attackHash.find(s.name);
    if (it == attackHash.end()) {
      *s.field = -1;
      trace::Write(std::string(" Warning! attackHash ") + s.name + " not found!");
    } else {
      *s.field = it->second;
    }
  }
}

void Global::GeneratePtHash() {
  ptHash.clear();
  for (size_t k = 0; k < pt.size(); ++k) {
    if (!pt[k] || pt[k]->name.empty()) continue;
    ptHash[pt[k]->name] = static_cast<int>(k);
    pt[k]->i = static_cast<int>(k);
  }
}

void Global::GenerateIteHash() {
  auto it = sptHash.find("item");
  if (it == sptHash.end() || !it->second) return;
  std::unordered_map<std::string, int> hash;
  for (const auto& group : it->second->actionGroup) {
    if (group) hash[group->name] = group->index;
  }
  iteHash = std::move(hash);
}

void Global::LoadBitmapData(const std::string& path) {
  const int now = NowMs();
  auto trial = reloadTrial.find(path);
  int trials = trial == reloadTrial.end() ? 0 : trial->second + 1;
  // Only a restart of a pending decode counts against the bound: background
  // pictures are dropped and started afresh by every match, with their trial
  // counts kept.
  // The bound counts the starts of this load alone: the trial count grows over
  // the whole run, and slow starts spread over many loads must not add up.
  auto current = bitmapData.find(path);
  const bool restart = current != bitmapData.end() && current->second.IsLoading();
  int& starts = pictureStarts[path];
  if (restart && starts >= maxPictureTrials) {
    // Without this bound a picture that never decodes keeps its load waiting for ever.
    if (!bitmapFailed[path]) {
      trace::Write("Error! picture " + path + " not decoded after " + std::to_string(starts) + " tries");
    }
    bitmapFailed[path] = true;
    return;
  }
  ++starts;
  // Written only for a start that happens: a refused one is no reload.
  auto start = startLoadTime.find(path);
  if (start != startLoadTime.end()) trace::Write("reload elapsed " + std::to_string(now - start->second));
  bitmapData[path] = LoadSlot<Bitmap>::Loading();
  startLoadTime[path] = now;
  reloadTrial[path] = trials;
  // A restart while the decode is still under way keeps that decode: a new
  // one would only begin the same work again.
  auto bytes = pngByteArray.find(path);
  if (bytes == pngByteArray.end() || Decoding(path)) return;
  PendingDecodes().push_back({path, Workers::Queue().Submit([bytes = bytes->second] {
                                DecodedPicture d;
                                d.picture = DecodePngBitmap(bytes, png::Limits{}, &d.error);
                                return d;
                              })});
}

void Global::RunPngDecodes() {
  auto& pending = PendingDecodes();
  for (auto it = pending.begin(); it != pending.end();) {
    auto decoded = Workers::TakeFinished(it->decode);
    if (!decoded && it->decode.Pending()) {
      ++it;
      continue;
    }
    if (decoded && decoded->picture) {
      PngLoadComplete(it->path, decoded->picture);
    } else {
      // Stays pending: LoadPng starts it again after the retry wait.
      trace::Write("picture " + it->path + " did not decode: " + (decoded ? decoded->error : "dropped"));
    }
    it = pending.erase(it);
  }
}

void Global::PngLoadComplete(const std::string& path, const std::shared_ptr<Bitmap>& decoded) {
  const Bitmap& image = *decoded;
  const int w = image.Width(), h = image.Height();
  std::shared_ptr<Bitmap> picture;
  auto halved = bmp_need_halved.find(path);
  if (G::pic_r < 1.1 || halved == bmp_need_halved.end() || !halved->second) {
    // Drawn unscaled onto a clear picture it would be the same pixels: the
    // decoded picture itself is kept.
    picture = decoded;
  } else {
    picture = Bitmap::Create(static_cast<int>(std::ceil(w / G::pic_r)), static_cast<int>(std::ceil(h / G::pic_r)),
                             true, 0);
    picture->Draw(image, hmat, nullptr, BlendMode::Normal, nullptr, true);
  }
  bitmapData[path] = LoadSlot<Bitmap>::Of(picture);
  bitmapFailed.erase(path);
}

void Global::LoadPng(const std::string& path) {
  auto it = bitmapData.find(path);
  if (it == bitmapData.end() || it->second.IsNothing()) {
    LoadBitmapData(path);
    return;
  }
  if (it->second.IsLoaded()) return;
  int elapsed = NowMs() - startLoadTime[path];
  int wait = static_cast<int>(reloadTime + reloadTime * reloadTrial[path] + Runtime::RandomUnit() * reloadTime);
  if (elapsed > wait) LoadBitmapData(path);
}
