/*
 * Keeps a per-step record of keys for each player slot and plays it back after a delay. Key events
 * write to entry clock + latency, and KeySynched copies entry clock into the character. FillKeys
 * has to extend the records first, since a write to an entry that does not exist is dropped. Each
 * entry holds the held keys as bits in kp and the fresh presses as letters in ks.
 */
#include <algorithm>
#include <string>

#include "data/Global.h"
#include "objects/ObjH.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

// Limit on letters per step for key presses; the scene letters are added without it.
constexpr size_t kMaxLetters = 8;
// The keyboard's Enter and Escape: advance and skip a scene.
constexpr uint32_t kSceneAdvanceCode = 13;
constexpr uint32_t kSceneSkipCode = 27;
constexpr int kKeyHistory = 10;

// The slot a bound pad code writes, or none.
ManList* SlotOfCode(uint32_t code, int* index) {
  auto p = Global::keysP.find(static_cast<int>(code));
  auto b = Global::keysB.find(static_cast<int>(code));
  if (p == Global::keysP.end() || b == Global::keysB.end()) return nullptr;
  // Each client owns three consecutive slots: cid 2 with local player 1 gives slot 7.
  const int n = Global::cid * 3 + p->second;
  if (n < 0 || n >= static_cast<int>(Global::manlist.size())) return nullptr;
  ManList* slot = Global::manlist[n].get();
  if (!slot || !slot->exist) return nullptr;
  *index = b->second;
  return slot;
}

// Entry `s` of a slot's record exists only up to klen - 1.
bool Covers(const ManList& slot, int s) {
  return s >= 0 && s < slot.klen && s < static_cast<int>(slot.ks.size()) && s < static_cast<int>(slot.kp.size());
}

void SetEntry(ManList& slot, int s, int held) {
  auto put = [s](auto& list, auto value) {
    // Appending lands on index s only if the list has exactly s entries, so entries must be made
    // in order.
    if (static_cast<int>(list.size()) <= s) {
      list.push_back(value);
    } else {
      list[s] = value;
    }
  };
  put(slot.kp, held);
  put(slot.ks, std::string());
  put(slot.km, std::optional<std::string>());
  put(slot.kn, std::optional<std::string>());
  put(slot.ki, -1);
}

std::string LastLetters(const std::string& s) {
  // Only the newest 10 letters are kept.
  return s.size() > static_cast<size_t>(kKeyHistory) ? s.substr(s.size() - kKeyHistory) : s;
}

}  // namespace

void World::OnKeyDownWithCode(uint32_t code, bool /*fromSequence*/) {
  if (Global::keysP.find(static_cast<int>(code)) == Global::keysP.end()) {
    // Unbound: only the scene keys mean something, and only in a scene.
    if (playingDrama && code == kSceneAdvanceCode) DramaHitA();
    if (playingDrama && code == kSceneSkipCode) DramaHitG();
    return;
  }
  int b = 0;
  ManList* slot = SlotOfCode(code, &b);
  const int s = clock + latency;
  if (!slot || !Covers(*slot, s)) return;
  const int bit = 1 << b;
  // A key already held, as with auto-repeat, gives no second letter.
  if (slot->kp[s] & bit) return;
  if (slot->ks[s].size() >= kMaxLetters) return;
  static constexpr int kOpposite[] = {1, 0, 3, 2};
  // Bits 0 and 1 are opposites, as are 2 and 3; the newer press wins. With bit 0 held, pressing 1
  // turns 01 into 10.
  if (b < 4) slot->kp[s] &= ~(1 << kOpposite[b]);
  slot->kp[s] |= bit;
  if (b >= 0 && b < static_cast<int>(keyI2C[0].size())) slot->ks[s] += keyI2C[0][b];
}

void World::OnKeyUpWithCode(uint32_t code) {
  int b = 0;
  ManList* slot = SlotOfCode(code, &b);
  const int s = clock + latency;
  if (!slot || !Covers(*slot, s)) return;
  // Clearing this entry is enough, because FillKeys copies its held bits into the ones that
  // follow.
  slot->kp[s] &= ~(1 << b);
}

void World::OnKeyDownWithSpecialCode(const std::string& letter) {
  if (Global::manlist.empty() || !Global::manlist[0]) return;
  // Writes to slot 0 whatever the client's cid, and adds a letter without a held bit.
  ManList& slot = *Global::manlist[0];
  const int s = clock + latency;
  if (!slot.exist || !Covers(slot, s) || slot.ks[s].size() >= kMaxLetters) return;
  slot.ks[s] += letter;
}

void World::FillKeys0() {
  for (auto& slot : Global::manlist) {
    if (!slot) continue;
    SetEntry(*slot, 0, 0);
    // Older entries may stay in the lists, but Covers stops at klen, and FillKeys overwrites them
    // as it goes.
    slot->klen = 1;
    slot->read = 0;
  }
}

void World::FillKeys() {
  // Latency only grows here, so the step being written does not jump back.
  latency = std::max(latency, Global::latency);
  for (auto& slot : Global::manlist) {
    if (!slot || !slot->exist || !(slot->con >= 0 || slot->team == 0)) continue;
    // Catches up as many steps as needed: clock 10, latency 3 and klen 12 add entries 12 and 13.
    // Held keys carry over, letters start empty.
    while (slot->klen <= clock + latency) {
      const int held = slot->klen > 0 && slot->klen - 1 < static_cast<int>(slot->kp.size()) ? slot->kp[slot->klen - 1] : 0;
      SetEntry(*slot, slot->klen, held);
      ++slot->klen;
    }
  }
}

void World::DramaHitA() { AppendToLocalSlots("a"); }
void World::DramaHitG() { AppendToLocalSlots("g"); }

void World::AppendToLocalSlots(const std::string& letter) {
  const int s = clock + latency;
  for (int p = 0; p < 3; ++p) {
    const int n = Global::cid * 3 + p;
    if (n < 0 || n >= static_cast<int>(Global::manlist.size()) || !Global::manlist[n]) continue;
    ManList& slot = *Global::manlist[n];
    // A slot whose record does not reach this step has no entry to write.
    if (slot.exist && Covers(slot, s)) slot.ks[s] += letter;
  }
}

bool World::KeySynched() {
  for (auto& slot : Global::manlist) {
    if (!slot || !slot->exist || !slot->mlo || slot->cid != Global::cid || slot->con < 0) continue;
    // A record that does not reach this step leaves the character's keys as they were.
    if (!Covers(*slot, clock)) continue;
    ObjH& h = *slot->mlo;
    const std::string& letters = slot->ks[clock];
    const size_t n = letters.size();
    if (n > 0) {
      h.keyS_r = LastLetters(h.keyS_r + letters);
      // The mirrored history lets sequences be matched with left and right swapped.
      h.keyS_l = LastLetters(h.keyS_l + FlipKey(letters));
      h.keyS_changed = true;
    }
    if (h.keyP != slot->kp[clock]) {
      h.keyP = slot->kp[clock];
      h.keyP_changed = true;
    }
    // One time stamp per letter, the oldest dropping out: two letters in one step store the clock
    // twice.
    for (size_t k = 0; k < n; ++k) {
      std::rotate(h.keyL.begin(), h.keyL.begin() + 1, h.keyL.end());
      h.keyL.back() = clock;
    }
  }
  return true;
}

void World::ClearKey() {
  const int s = clock + latency;
  for (auto& slot : Global::manlist) {
    if (!slot || !slot->exist || slot->con < 0 || slot->cid != Global::cid || !Covers(*slot, s)) continue;
    // FillKeys carries this zero forward, so a key still down counts as released until it is
    // pressed again. Letters already recorded stay.
    slot->kp[s] = 0;
  }
}

std::string World::FlipKey(const std::string& letters) {
  std::string out = letters;
  for (char& c : out) {
    if (c == 'l') {
      c = 'r';
    } else if (c == 'r') {
      c = 'l';
    }
  }
  return out;
}
