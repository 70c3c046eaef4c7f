/*
 * Sets up key bindings, player names, clients and the 24 player slots, and keeps keys, names and
 * connection settings in the settings store. InitKeys copies the default codes into keys, from
 * which KeysChanged builds the reverse lookup from code to row and index. SetUpPlayersOnFirstLoad
 * creates the clients, then settles the names, then writes back the connection settings, and ends
 * in NotConnectVariablesInit, which restores the offline state. That order matters, because names
 * are also copied into the client at cid.
 */
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "world/Client.h"
#include "world/ManList.h"

namespace {

constexpr int kRows = 3;
constexpr int kCodesPerRow = 14;
constexpr int kMappedPerRow = 8;
constexpr int kClients = 4;
constexpr int kPlayersPerClient = 3;
// Slots 0 to 11 are the 4 clients times 3 players; slots 12 to 23 belong to no client.
constexpr int kSlots = 24;

const char* const kDefaultNames[kRows] = {"Player 1", "Player 2", "Player 3"};

// Every use of the settings store stands alone: a store that cannot be opened
// skips that use, and the values in memory are set all the same.
Store* SettingsStore() {
  if (!Runtime::platform || !Runtime::Get().stores) return nullptr;
  return Runtime::Get().stores->Open("kordavine", "/");
}

// A failed flush is only traced; callers carry on with the values in memory.
void Flush(Store& store) {
  std::string error;
  if (!store.Flush(&error)) trace::Write("settings store: flush failed: " + error);
}

amf::Value KeysValue(const std::vector<std::vector<int>>& table) {
  auto rows = std::make_shared<amf::Array>();
  for (const auto& row : table) {
    auto codes = std::make_shared<amf::Array>();
    for (int code : row) codes->dense.emplace_back(static_cast<int32_t>(code));
    rows->dense.emplace_back(codes);
  }
  return amf::Value(rows);
}

amf::Value TextList(const std::vector<std::string>& texts) {
  auto list = std::make_shared<amf::Array>();
  for (const auto& t : texts) list->dense.emplace_back(t);
  return amf::Value(list);
}

// The stored names when they are three texts; anything else counts as absent.
std::optional<std::vector<std::string>> StoredNames(const Store& store) {
  auto value = store.Get("names");
  if (!value || value->type() != amf::Type::Array || !value->AsArray()) return std::nullopt;
  std::vector<std::string> names;
  // Only the first three entries are read, so a longer list passes; one missing or non-text entry
  // rejects the whole list.
  for (size_t k = 0; k < kRows; ++k) {
    const amf::Value* name = value->AsArray()->At(k);
    if (!name || name->type() != amf::Type::String) return std::nullopt;
    names.push_back(name->AsString());
  }
  return names;
}

std::string TextOr(const Store& store, const std::string& key, const std::string& fallback) {
  auto value = store.Get(key);
  if (!value || value->type() != amf::Type::String) return fallback;
  return value->AsString();
}

// A stored 0 is a number and is returned as it is; the fallback covers only an absent or
// non-number value.
int NumberOr(const Store& store, const std::string& key, int fallback) {
  auto value = store.Get(key);
  if (!value || !value->IsNumber()) return fallback;
  return ToInt32(value->AsNumber());
}

// Only the upper bound is checked, so k must not be negative.
std::string NameAt(int k) {
  return k < static_cast<int>(Global::playerNames.size()) ? Global::playerNames[k] : std::string();
}

}  // namespace

// Does its work only while keys is empty; later calls return at once, leaving keys, store and pow
// alone.
void Global::InitKeys() {
  if (!keys.empty()) return;
  // Always the defaults: whatever an earlier run stored is replaced.
  std::vector<std::vector<int>> table;
  CopyKeys(table, defaultKeys);
  if (Store* store = SettingsStore()) {
    store->Set("keys", KeysValue(table));
    Flush(*store);
  }
  keys.clear();
  CopyKeys(keys, table);
  // Must follow the copy, since the reverse lookup is built from keys.
  KeysChanged();
  InitPow();
}

// Grows the target to at least 3 rows of 14 but never shrinks it. Positions the source lacks keep
// their old value, or 0 if just added: a source row of 8 codes copied into an empty table leaves
// positions 8 to 13 at 0.
void Global::CopyKeys(std::vector<std::vector<int>>& to, const std::vector<std::vector<int>>& from) {
  if (static_cast<int>(to.size()) < kRows) to.resize(kRows);
  for (int row = 0; row < kRows && row < static_cast<int>(from.size()); ++row) {
    if (static_cast<int>(to[row].size()) < kCodesPerRow) to[row].resize(kCodesPerRow, 0);
    for (int k = 0; k < kCodesPerRow && k < static_cast<int>(from[row].size()); ++k) to[row][k] = from[row][k];
  }
}

void Global::KeysChanged() {
  // With no keys the previous lookup stays in place instead of being cleared.
  if (keys.empty()) return;
  keysP.clear();
  keysB.clear();
  // Later writes win, so a code bound twice belongs to the lowest row and index.
  for (int row = std::min(kRows, static_cast<int>(keys.size())) - 1; row >= 0; --row) {
    // Only the first eight codes of a row are mapped. By default 78 stands at index 10 in row 0
    // and index 5 in row 2, so it maps to row 2, index 5.
    for (int k = std::min(kMappedPerRow, static_cast<int>(keys[row].size())) - 1; k >= 0; --k) {
      const int code = keys[row][k];
      // The tables have 300 entries; a code beyond them binds nothing.
      if (code < 0 || code >= key_code_count) continue;
      keysP[code] = row;
      keysB[code] = k;
    }
  }
}

// Puts new objects in all the slots, so a pointer kept from the old list no longer refers to a
// listed slot.
void Global::CreateManList() {
  manlist.clear();
  for (int c = 0; c < kClients; ++c) {
    for (int p = 0; p < kPlayersPerClient; ++p) {
      const int n = c * kPlayersPerClient + p;
      manlist.push_back(std::make_shared<ManList>(n, c, p, c, "random", true, false));
    }
  }
  // Slots without a client carry -1 for client and player, and 3 where the others repeat their
  // client number.
  for (int n = kClients * kPlayersPerClient; n < kSlots; ++n) {
    manlist.push_back(std::make_shared<ManList>(n, -1, -1, 3, "random", true, false));
  }
}

void Global::CreateClientList() {
  // An existing list is kept whole, with whatever its clients hold.
  if (!client.empty()) return;
  for (int c = 0; c < kClients; ++c) {
    client.push_back(std::make_shared<Client>("", false, std::vector<std::string>{"", "", ""}, false, false, "", 0,
                                              "", -1));
  }
}

void Global::ResetPlayerNames() {
  const std::vector<std::string> names(std::begin(kDefaultNames), std::end(kDefaultNames));
  Store* store = SettingsStore();
  if (store) store->Set("names", TextList(names));
  CopyNames(names);
  if (store) Flush(*store);
}

// Leaves exactly three names: missing ones become empty and extra ones are dropped.
void Global::CopyNames(const std::vector<std::string>& names) {
  playerNames.assign(kRows, std::string());
  for (int k = 0; k < kRows && k < static_cast<int>(names.size()); ++k) playerNames[k] = names[k];
  if (cid >= 0 && cid < static_cast<int>(client.size()) && client[cid]) client[cid]->p = playerNames;
}

void Global::SetUpPlayersOnFirstLoad() {
  CreateClientList();
  Store* store = SettingsStore();
  std::optional<std::vector<std::string>> names;
  if (store) names = StoredNames(*store);
  if (!names) {
    ResetPlayerNames();
  } else {
    CopyNames(*names);
    // Names can only have come from an open store, so the pointer is not null here.
    Flush(*store);
  }

  // Each setting is read with a fallback and written back, so a missing or wrongly typed one is
  // replaced in the store by its default.
  if (store) {
    const std::string computerName = TextOr(*store, "computerName", "");
    const std::string location = TextOr(*store, "location", "00");
    const int connectionMethod = NumberOr(*store, "connectionMethod", 0);
    const std::string roomIP = TextOr(*store, "roomIP", "");
    int roomPort = NumberOr(*store, "roomPort", 8888);
    // NumberOr lets a stored 0 through, so it is turned into the default port here.
    if (roomPort == 0) roomPort = 8888;
    store->Set("computerName", amf::Value(computerName));
    store->Set("location", amf::Value(location));
    store->Set("connectionMethod", amf::Value(static_cast<int32_t>(connectionMethod)));
    store->Set("roomIP", amf::Value(roomIP));
    store->Set("roomPort", amf::Value(static_cast<int32_t>(roomPort)));
    Flush(*store);
  }
  NotConnectVariablesInit();
}

void Global::NotConnectVariablesInit() {
  if (Store* store = SettingsStore()) {
    // Names an earlier networked session derived from the computer's name go back to the defaults.
    const std::string computerName = TextOr(*store, "computerName", "");
    if (auto names = StoredNames(*store)) {
      for (int k = 0; k < kRows; ++k) {
        // With the computer name "Den", a stored second name "Den P2" goes back to "Player 2"; a
        // name the player chose does not match and stays.
        if ((*names)[k] == computerName + " P" + std::to_string(k + 1)) SetPlayerName(k, kDefaultNames[k]);
      }
    }
  }
  connecting = false;
  latency = 0;
  // Must be set before the client and slot code below, which indexes by cid.
  cid = 0;

  // Clearing comes before client 0 is marked online and given its names, so ClearAll cannot undo
  // either.
  for (auto& c : client) {
    if (c) c->ClearAll();
  }
  if (cid < static_cast<int>(client.size()) && client[cid]) {
    client[cid]->online = true;
    client[cid]->p = {NameAt(0), NameAt(1), NameAt(2)};
  }

  // Resizing adds null pointers, which the loop fills. Slots already there are initialized in
  // place, unlike in CreateManList, so pointers held to them stay current.
  if (static_cast<int>(manlist.size()) < kSlots) manlist.resize(kSlots);
  for (int n = 0; n < kSlots; ++n) {
    if (!manlist[n]) manlist[n] = std::make_shared<ManList>();
    const bool local = n < kClients * kPlayersPerClient;
    // Slot 7 gives client 7 / 3 = 2 and player 7 % 3 = 1; slot 12 is past the clients and gets -1
    // for both.
    const int c = local ? n / kPlayersPerClient : -1;
    const int p = local ? n % kPlayersPerClient : -1;
    manlist[n]->Init(n, c, p, local ? c : 3, "random", true, false, 1, -1);
  }
  // Names go in after Init has run on the slots; with cid at 0 they land in slots 0 to 2.
  for (int k = 0; k < kRows; ++k) manlist[cid * kPlayersPerClient + k]->name = NameAt(k);
}
