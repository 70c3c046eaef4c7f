/*
 * Loads the notices from the save store into three parallel lists, keeps the reader's place and
 * writes both back; until init has been given a store, ClearVer and Save do nothing.
 */
#include "online/Announcement.h"

#include "online/ReplyLimits.h"
#include "online/StoredList.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"

Store* Announcement::so = nullptr;
int Announcement::ver = 0;
std::vector<std::string> Announcement::texts;
std::vector<std::string> Announcement::links;
std::vector<std::string> Announcement::land_URLs;
int Announcement::show_i = 0;

namespace {
constexpr const char* kKey = "ann";
}

void Announcement::Reset() {
  so = nullptr;
  ver = 0;
  texts.clear();
  links.clear();
  land_URLs.clear();
  show_i = 0;
}

// Resets first, so a null store or a failed read leaves no notices from an earlier one.
void Announcement::init(Store* store) {
  Reset();
  so = store;
  if (so == nullptr) return;
  auto list = storedlist::Read(*so, kKey, 3, reply::kMaxNotices);
  if (!list) return;
  for (auto& e : list->entries) {
    texts.push_back(std::move(e[0]));
    links.push_back(std::move(e[1]));
    land_URLs.push_back(std::move(e[2]));
  }
  show_i = list->show_i.value_or(0);
  ver = list->ver;
}

void Announcement::ClearVer() {
  // The held version changes only if the stored one was cleared.
  if (so == nullptr || !storedlist::ClearVer(*so, kKey)) return;
  ver = 0;
  if (std::string error; !so->Flush(&error)) trace::Write("save store: notices not flushed: " + error);
}

void Announcement::Save() {
  if (so == nullptr) return;
  storedlist::Write(*so, kKey, show_i, ver, {&texts, &links, &land_URLs});
  if (std::string error; !so->Flush(&error)) trace::Write("save store: notices not flushed: " + error);
}

void Announcement::Next() {
  ++show_i;
  Save();
}

std::optional<std::string> Announcement::GetLink() {
  // Next raises show_i without a limit, so past the last notice this gives nothing.
  if (show_i < 0 || static_cast<size_t>(show_i) >= land_URLs.size()) return std::nullopt;
  return land_URLs[static_cast<size_t>(show_i)];
}
