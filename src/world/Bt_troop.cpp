/*
 * Builds a troop around a sprite found in the shared registry, and lets go of sprite and members
 * on release.
 */
#include "world/Bt_troop.h"

#include <utility>

#include "data/Global.h"
#include "platform/api/Trace.h"

Bt_troop::Bt_troop(std::string spt_id_) : spt_id(std::move(spt_id_)) {
  auto it = Global::sptHash.find(spt_id);
  if (it != Global::sptHash.end()) spt = it->second;
  if (!spt) trace::Write("Error! Spt:'" + spt_id + "' not found.");
}

void Bt_troop::ReleaseAll() {
  spt = nullptr;
  obj_list.clear();
}
