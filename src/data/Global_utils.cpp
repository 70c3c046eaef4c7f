/*
 * Sets the language and player names, sorts the lists of a match, and frees background bitmaps.
 * The two setters change memory first and then write to a settings store separate from the
 * progress save, so a missing store costs only persistence. The sorts all hand a key and a
 * direction flag to QuickSortBy, where true means descending.
 */
#include <memory>

#include "core/QuickSort.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "objects/Obj.h"
#include "platform/api/Trace.h"
#include "sprite/Attack.h"
#include "stage/Bg.h"
#include "world/Client.h"
#include "world/ManList.h"

namespace {

// The settings store; null when there is none to write (no platform, or it
// cannot be opened). The values in memory are set all the same.
Store* SettingsStore() {
  if (!Runtime::platform || !Runtime::Get().stores) return nullptr;
  return Runtime::Get().stores->Open("kordavine", "/");
}

// `key` serves only the message. The setters return nothing, so the trace is the sole sign of a
// failed flush.
void FlushSettings(Store& store, const char* key) {
  std::string error;
  if (!store.Flush(&error)) trace::Write(std::string("settings store: flush of \"") + key + "\" failed: " + error);
}

}  // namespace

void Global::SetLang(const std::string& code) {
  lang = code;
  Store* store = SettingsStore();
  if (!store) return;
  store->Set("lang", amf::Value(code));
  FlushSettings(*store, "lang");
}

void Global::SetPlayerName(int slot, const std::string& name) {
  // Three names per client, slots 0 to 2; any other slot is ignored before anything changes.
  if (slot < 0 || slot > 2) return;
  if (static_cast<int>(playerNames.size()) <= slot) playerNames.resize(slot + 1);
  playerNames[slot] = name;
  if (cid >= 0 && cid < static_cast<int>(client.size()) && client[cid]) {
    auto& p = client[cid]->p;
    if (static_cast<int>(p.size()) <= slot) p.resize(slot + 1);
    p[slot] = name;
  }
  // Each client owns three consecutive entries: client 2, slot 1 is entry 7. A negative `cid`
  // gives a negative index for every slot and is skipped.
  const int m = cid * 3 + slot;
  if (m >= 0 && m < static_cast<int>(manlist.size()) && manlist[m]) manlist[m]->name = name;

  Store* store = SettingsStore();
  if (!store) return;
  auto names = store->Get("names");
  // The names are stored only over an existing array; if the key is absent or of another type, the
  // new name stays in memory.
  if (!names || names->type() != amf::Type::Array || !names->AsArray()) return;
  // A copy, so the store sees the change through Set alone.
  auto list = std::make_shared<amf::Array>(*names->AsArray());
  // Gaps are filled with empty texts, so every added entry is a string: a one-name list given slot
  // 2 gets "" at index 1.
  if (static_cast<int>(list->dense.size()) <= slot) list->dense.resize(slot + 1, amf::Value(std::string()));
  list->dense[slot] = amf::Value(name);
  store->Set("names", amf::Value(list));
  FlushSettings(*store, "names");
}

void Global::ObsSortOnXDesc(std::vector<Bg_obs>& list, int first, int last) {
  QuickSortBy(list, first, last, [](const Bg_obs& o) { return o.x; }, true);
}

void Global::AInfoSortOnX1(std::vector<AttackingInfo>& list, int first, int last) {
  QuickSortBy(list, first, last, [](const AttackingInfo& a) { return a.x1; }, false);
}

void Global::AInfoSortOnX2Desc(std::vector<AttackingInfo>& list, int first, int last) {
  QuickSortBy(list, first, last, [](const AttackingInfo& a) { return a.x2; }, true);
}

void Global::SortIntegerArrayDesc(std::vector<int>& list, int first, int last) {
  QuickSortBy(list, first, last, [](int v) { return v; }, true);
}

namespace {
// Summed wide: the key is the depth plus its offset, never a wrapped int.
long long DepthKey(const Obj& o) { return static_cast<long long>(o.iz) + o.psz; }
}  // namespace

void Global::SortOnIz(std::vector<std::shared_ptr<Obj>>& list, int lo, int hi) {
  // Pointers in the range must not be null, as the key is read through them; this holds for all
  // the object sorts here.
  QuickSortBy(list, lo, hi, [](const std::shared_ptr<Obj>& o) { return DepthKey(*o); }, false);
}

void Global::SortOnIz(std::vector<Obj*>& list, int lo, int hi) {
  QuickSortBy(list, lo, hi, [](const Obj* o) { return DepthKey(*o); }, false);
}

void Global::SortOnIzDesc(std::vector<std::shared_ptr<Obj>>& list, int lo, int hi) {
  QuickSortBy(list, lo, hi, [](const std::shared_ptr<Obj>& o) { return DepthKey(*o); }, true);
}

void Global::SortOnBDesc(std::vector<std::shared_ptr<Obj>>& list, int lo, int hi) {
  QuickSortBy(list, lo, hi, [](const std::shared_ptr<Obj>& o) { return o->b; }, true);
}

void Global::CleanBackgroundCache() {
  for (auto& [id, b] : bg) {
    if (b) b->CleanCache();
  }
  for (auto it = bitmapData.begin(); it != bitmapData.end();) {
    const std::string& key = it->first;
    // Matches keys that go on after "png_bg", except the torch frames, which stay cached.
    const bool background = key.size() > 6 && key.rfind("png_bg", 0) == 0 && key.rfind("png_bg/torch/f", 0) != 0;
    if (background && !it->second.IsNothing()) {
      // Must come before the erase below: `key` refers into the map entry and dangles once that is
      // gone.
      startLoadTime.erase(key);
      // erase returns the next entry, so only the other branch advances the iterator.
      it = bitmapData.erase(it);
    } else {
      ++it;
    }
  }
}
