#include <bit>
#include <cstdint>
#include <string>

#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "world/World.h"

namespace {

// 64-bit FNV-1a over the bytes of each value, little end first, so the same
// state gives the same number on every machine.
struct Fnv1a {
  uint64_t h = 0xcbf29ce484222325ull;
  void Byte(uint8_t b) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  void U64(uint64_t v) {
    for (int k = 0; k < 8; ++k) Byte(static_cast<uint8_t>(v >> (8 * k)));
  }
  void Int(int64_t v) { U64(static_cast<uint64_t>(v)); }
  // Doubles by their bits: -0 and 0 differ, as they may in the next step.
  void Real(double v) { U64(std::bit_cast<uint64_t>(v)); }
  void Text(const std::string& s) {
    Int(static_cast<int64_t>(s.size()));
    for (char c : s) Byte(static_cast<uint8_t>(c));
  }
};

void HashObject(Fnv1a& f, const Obj& o) {
  f.Text(o.id);
  f.Int(o.type);
  f.Int(o.ite_type);
  for (double v : {o.x, o.y, o.z, o.vx, o.vy, o.vz}) f.Real(v);
  for (int v : {o.agi, o.ati, o.ai, o.fi, o.dur, o.facing}) f.Int(v);
  for (double v : {o.hp, o.mp, o.st}) f.Real(v);
  const auto* h = dynamic_cast<const ObjH*>(&o);
  f.Int(h ? h->keyP : 0);
  for (int v : {o.stun, o.selfStun, o.invC, o.invC2, o.ice, o.fire, o.thunder, o.float_, o.hsd, o.fall, o.brk,
                o.brkin, o.dizzy, o.dieCounter}) {
    f.Int(v);
  }
  const auto* item = dynamic_cast<const ObjI*>(&o);
  f.Int(item ? item->dura : 0);
  f.Int(o.team);
}

}  // namespace

uint64_t World::WorldStateHash() const {
  Fnv1a f;
  f.Int(clock);
  f.Int(Global::rp);
  for (const auto* list : {&objZ, &objZ_backup, &obj_backup}) {
    f.Int(static_cast<int64_t>(list->size()));
    for (const auto& o : *list) HashObject(f, *o);
  }
  for (int v : {left, right, topy2, boty2, bgh2}) f.Int(v);
  for (double v : {sclX, sclY, sclX2, sclY2, scale}) f.Real(v);
  for (int v : {winTeam, winWaitC, storyEffect}) f.Int(v);
  return f.h;
}
