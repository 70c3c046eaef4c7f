/*
 * Rotates through a list of advertisements held as two parallel lists, one of picture addresses
 * and one of link addresses. init fills them from the store and has to run first, since it sets
 * the store that Save and ClearVer write to; with a null store the state lives in memory only.
 * show_i picks the current ad for every query, and PrepareNextAd advances it, saves and asks
 * PicLoad for the picture. Callers poll CurrentAdReady until the picture has arrived, then take it
 * with GetPicIfLoaded.
 */
#include "online/InHouseAd.h"

#include <cmath>

#include "core/Runtime.h"
#include "online/OnlineRandom.h"
#include "online/PicLoad.h"
#include "online/ReplyLimits.h"
#include "online/StoredList.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"

Store* InHouseAd::so = nullptr;
int InHouseAd::ver = 0;
std::vector<std::string> InHouseAd::bmp_URLs;
std::vector<std::string> InHouseAd::land_URLs;
bool InHouseAd::isAvailable = false;
int InHouseAd::show_i = 0;

namespace {

constexpr const char* kKey = "iha";

// A count of 0 gives 0, so an empty list needs no special case in init.
int RandomIndex(size_t count) { return static_cast<int>(OnlineDrawBelow(static_cast<int64_t>(count))); }

const std::string* CurrentUrl() {
  const int i = InHouseAd::show_i;
  // The index can come straight from the store, so it is checked on each use. A stored 7 with 3
  // ads gives null here until PrepareNextAd wraps it to 0.
  if (i < 0 || static_cast<size_t>(i) >= InHouseAd::bmp_URLs.size()) return nullptr;
  const std::string& url = InHouseAd::bmp_URLs[static_cast<size_t>(i)];
  return url.empty() ? nullptr : &url;
}

}  // namespace

void InHouseAd::Reset() {
  so = nullptr;
  ver = 0;
  bmp_URLs.clear();
  land_URLs.clear();
  isAvailable = false;
  show_i = 0;
}

void InHouseAd::init(Store* store) {
  Reset();
  so = store;
  if (so == nullptr) return;
  auto list = storedlist::Read(*so, kKey, 2, reply::kMaxAds);
  if (!list) return;
  for (auto& e : list->entries) {
    bmp_URLs.push_back(std::move(e[0]));
    land_URLs.push_back(std::move(e[1]));
  }
  show_i = list->show_i ? *list->show_i : RandomIndex(bmp_URLs.size());
  ver = list->ver;
  isAvailable = !bmp_URLs.empty();
}

void InHouseAd::ClearVer() {
  // Only the version is cleared, in the store and then in memory; the ads stay as they are. When
  // the key holds no array, ver keeps its value.
  if (so == nullptr || !storedlist::ClearVer(*so, kKey)) return;
  ver = 0;
  if (std::string error; !so->Flush(&error)) trace::Write("save store: ads not flushed: " + error);
}

void InHouseAd::Save() {
  isAvailable = !bmp_URLs.empty();
  if (so == nullptr) return;
  storedlist::Write(*so, kKey, show_i, ver, {&bmp_URLs, &land_URLs});
  if (std::string error; !so->Flush(&error)) trace::Write("save store: ads not flushed: " + error);
}

void InHouseAd::PrepareNextAd() {
  ++show_i;
  // With 3 ads, index 2 becomes 3 and wraps to 0. An empty list also ends at 0.
  if (show_i >= static_cast<int>(bmp_URLs.size()) || show_i < 0) show_i = 0;
  Save();
  if (const std::string* url = CurrentUrl()) PicLoad::Load(*url);
}

bool InHouseAd::CurrentAdReady() {
  const std::string* url = CurrentUrl();
  if (!isAvailable || url == nullptr) return false;
  auto it = PicLoad::bmp.find(*url);
  if (it != PicLoad::bmp.end() && it->second.picture) return true;
  // A failed entry is not loaded again from here. CurrentError has to remove it first, after which
  // the next call finds no entry and queues a new download.
  if (it == PicLoad::bmp.end() || (it->second.state != PicLoad::kError && it->second.state != PicLoad::kLoading)) {
    PicLoad::Load(*url);
  }
  return false;
}

bool InHouseAd::CurrentError() {
  const std::string* url = CurrentUrl();
  if (url == nullptr) return false;
  auto it = PicLoad::bmp.find(*url);
  if (it == PicLoad::bmp.end() || it->second.picture || it->second.state != PicLoad::kError) return false;
  // Removing the entry makes each failure reported once and opens the way for another try.
  PicLoad::bmp.erase(it);
  return true;
}

std::shared_ptr<Bitmap> InHouseAd::GetPicIfLoaded() {
  const std::string* url = CurrentUrl();
  if (url == nullptr) return nullptr;
  auto it = PicLoad::bmp.find(*url);
  if (it == PicLoad::bmp.end() || !it->second.picture) return nullptr;
  std::shared_ptr<Bitmap> picture = std::move(it->second.picture);
  // The cache gives up its entry with the picture, so a later CurrentAdReady for the same ad
  // starts a new download.
  PicLoad::bmp.erase(it);
  return picture;
}

std::optional<std::string> InHouseAd::GetLink() {
  if (show_i < 0 || static_cast<size_t>(show_i) >= land_URLs.size()) return std::nullopt;
  return land_URLs[static_cast<size_t>(show_i)];
}
