/*
 * Creates the world's objects and keeps the lists that hold them in step. Characters and items get
 * an id, enter objOwned and objHash, and then join obj, objZ or both; effects from AddObjT join
 * only objZ or objT. The flags inObj and inObjZ mirror membership and must change together with
 * the lists, because adding and removing rely on them. The removal methods leave objOwned alone,
 * so it keeps its objects until ReleaseAll empties it.
 */
#include <algorithm>

#include "core/C.h"
#include "data/Global.h"
#include "objects/Obj.h"
#include "objects/ObjE.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Trace.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"
#include "world/World.h"

namespace {

std::shared_ptr<Spt> FindSprite(const std::string& id) {
  auto it = Global::sptHash.find(id);
  if (it != Global::sptHash.end() && it->second) return it->second;
  trace::Write("Error! Sprite: '" + id + "' undefined.");
  return nullptr;
}

// Removes the last entry holding `o`; a missing one is no error.
template <typename T>
void RemoveLast(std::vector<std::shared_ptr<T>>& list, const Obj* o) {
  // The test comes before the decrement, so an empty list is skipped and the unsigned index does
  // not wrap inside the loop.
  for (size_t k = list.size(); k-- > 0;) {
    if (list[k].get() == o) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
      return;
    }
  }
}

// Sets the exact and the integer position together; the pair tests read the integer one and would
// otherwise see an old place.
void Place(Obj& o, int x, int y, int z, int facing) {
  o.x = o.ix = x;
  o.y = o.iy = y;
  o.z = o.iz = z;
  o.facing = facing;
}

}  // namespace

void World::ResetRegistry() {
  nextObjID = 1;
  // With 12 turns, slot 0 goes to the map outline and 1 to 11 to objects.
  mapC_ = 12;
}

std::optional<std::string> World::AddObj(ObjKind kind, const std::string& sptId, int x, int z, int facing, int team,
                                         int con, int cid, const std::string& displayName) {
  // The number is used up even if the sprite is missing, so ids can have gaps.
  std::string id = std::to_string(nextObjID++);
  auto sprite = FindSprite(sptId);
  if (!sprite) return std::nullopt;
  std::shared_ptr<Obj> o;
  if (kind == ObjKind::Character) {
    o = std::make_shared<ObjH>(id, this, sprite, displayName, team, con, cid);
  } else {
    o = std::make_shared<ObjI>(id, this, sprite, displayName, team, con, cid);
  }
  objOwned.push_back(o);
  objHash[id] = o;
  obj.push_back(o);
  o->inObj = true;
  objZ.push_back(o);
  o->inObjZ = true;
  o->x = o->ix = x;
  o->z = o->iz = z;
  o->facing = facing;
  return id;
}

// The next mini-map slot: 1 to mapC_ - 1, never 0.
static int TakeMapSlot(int& next) {
  const int slot = next;
  // With mapC_ at 12, slot 11 is followed by 12 % 12 = 0, which is then moved to 1.
  next = (next + 1) % World::mapC_;
  if (next == 0) next = 1;
  return slot;
}

std::shared_ptr<ObjH> World::CreateObjH(const std::string& sptId, int team, int con, int cid, int x, int z,
                                        int facing, const std::string& displayName) {
  auto id = AddObj(ObjKind::Character, sptId, x, z, facing, team, con, cid, displayName);
  if (!id) return nullptr;
  auto h = std::static_pointer_cast<ObjH>(objHash[*id]);
  h->SetA(C::_nor, C::_basic, C::_stand);
  // A slot of -1 keeps the object off the mini-map, since the turn count runs from 0 up.
  h->mapC = (h->type == Spt::HUMAN || h->type == Spt::HORSE) ? TakeMapSlot(mapC) : -1;
  return h;
}

std::shared_ptr<ObjI> World::CreateObjI(const std::string& itemName, int team, int con, int x, int y, int z,
                                        int facing, const std::string& displayName) {
  auto id = AddObj(ObjKind::Item, "item", x, z, facing, team, con, -1, displayName);
  if (!id) return nullptr;
  auto item = std::static_pointer_cast<ObjI>(objHash[*id]);
  item->y = y;
  auto group = Global::iteHash.find(itemName);
  // An unknown item name falls back to the group C::_nor.
  item->SetA(group != Global::iteHash.end() ? group->second : C::_nor, C::_basic, C::_sky);
  item->setAGProperties();
  const int t = item->ite_type;
  // The last comparison admits every type numbered from castle up, so the order of these constants
  // matters.
  const bool onMap = t == C::_itemType_column || t == C::_itemType_heavy || t >= C::_itemType_castle;
  item->mapC = onMap ? TakeMapSlot(mapC) : -1;
  return item;
}

namespace {

// Registers the item in objOwned and objHash but in no working list; the caller decides which ones
// it joins. Height comes after depth in these parameters, whereas Place expects x, y, z.
std::shared_ptr<ObjI> MakeItem(World& w, int group, int index, int x, int z, int y, int facing, int team) {
  std::string id = std::to_string(World::nextObjID++);
  auto sprite = FindSprite("item");
  if (!sprite) return nullptr;
  auto item = std::make_shared<ObjI>(id, &w, sprite, "", team);
  w.objOwned.push_back(item);
  w.objHash[id] = item;
  Place(*item, x, y, z, facing);
  item->SetA(group, C::_basic, index);
  item->setAGProperties();
  return item;
}

}  // namespace

std::shared_ptr<ObjI> World::AddObjI(int group, int index, int x, int z, int y, int facing, int team) {
  auto item = MakeItem(*this, group, index, x, z, y, facing, team);
  if (!item) return nullptr;
  // Effect items stay out of obj, so loops over that list do not meet them.
  if (item->ite_type != C::_itemType_effect) {
    obj.push_back(item);
    item->inObj = true;
  }
  objZ.push_back(item);
  item->inObjZ = true;
  return item;
}

// Leaves the item out of obj whatever its type; AddObjToObj can enter it later.
std::shared_ptr<ObjI> World::AddObjI_not_inobj(int group, int index, int x, int z, int y, int facing, int team) {
  auto item = MakeItem(*this, group, index, x, z, y, facing, team);
  if (!item) return nullptr;
  objZ.push_back(item);
  item->inObjZ = true;
  return item;
}

std::shared_ptr<ObjE> World::AddObjT(int frameIndex, int x, int z, int y, int facing, double scale,
                                     const std::optional<std::string>& blend, bool inDepthList, bool skipRepeat) {
  if (skipRepeat) {
    // Only the latest request is remembered. Frame 5 asked for twice running at one spot gives
    // null the second time, but appears again if another request with skipRepeat came between. The
    // request is stored before the sprite is looked up, so a failed one counts too.
    if (x == lotx && frameIndex == lotfi && y == loty && z == lotz) return nullptr;
    lotx = x;
    loty = y;
    lotz = z;
    lotfi = frameIndex;
  }
  auto sprite = FindSprite("global");
  if (!sprite) return nullptr;
  if (frameIndex < 0 || frameIndex >= static_cast<int>(sprite->frame.size()) || !sprite->frame[frameIndex]) {
    trace::Write("Effect frame " + std::to_string(frameIndex) + " undefined in spt " + sprite->name + ".");
    return nullptr;
  }
  auto e = std::make_shared<ObjE>("", this, sprite, scale, blend);
  if (inDepthList) {
    objZ.push_back(e);
    e->inObjZ = true;
  } else {
    // objT has no membership flag, so inObjZ is left as it was.
    objT.push_back(e);
  }
  Place(*e, x, y, z, facing);
  e->startFi = e->fi = frameIndex;
  e->f = sprite->frame[frameIndex];
  e->wontSkip = e->f->allowKeyTrigger;
  return e;
}

void World::RemoveObjFromObjAndObjZ(Obj* o) {
  o->deleted = true;
  auto it = objHash.find(o->id);
  // The entry goes only if it holds this very object; ids restart after ResetRegistry, and another
  // object may own the same key.
  if (it != objHash.end() && it->second.get() == o) objHash.erase(it);
  if (o->inObjZ) RemoveLast(objZ, o);
  o->inObjZ = false;
  if (o->inObj) RemoveLast(obj, o);
  o->inObj = false;
  // The backups have no flag of their own and are searched each time. BackupObj clears both flags,
  // so a parked object is found only here.
  RemoveLast(objZ_backup, o);
  RemoveLast(obj_backup, o);
}

void World::RemoveObjFromObjZ(Obj* o) {
  // Marks the object deleted but leaves its entry in obj, which RemoveObjFromObj takes out
  // separately.
  o->deleted = true;
  auto it = objHash.find(o->id);
  if (it != objHash.end() && it->second.get() == o) objHash.erase(it);
  if (o->inObjZ) RemoveLast(objZ, o);
  o->inObjZ = false;
}

void World::RemoveObjFromObj(Obj* o) {
  // Neither deletes the object nor touches objHash, so AddObjToObj can bring it back.
  if (o->inObj) RemoveLast(obj, o);
  o->inObj = false;
}

void World::AddObjToObj(Obj* o) {
  if (o->inObj) return;
  // shared_from_this needs an object already held by a shared_ptr, as those made here are.
  obj.push_back(o->shared_from_this());
  o->inObj = true;
}

void World::AddObjToObjRecy(ObjH* h) {
  h->Reset();
  objRecy.push_back(std::static_pointer_cast<ObjH>(h->shared_from_this()));
}

void World::ReleaseAll() {
  for (auto* list : {&objZ, &objT}) {
    for (size_t k = list->size(); k-- > 0;) {
      if ((*list)[k]) (*list)[k]->ReleaseAll();
      (*list)[k] = nullptr;
    }
  }
  // Objects made here but standing only in the other lists (or none) are
  // released as well, so that no slot or record keeps one reachable.
  for (auto& o : objOwned) {
    if (o->world) o->ReleaseAll();
  }
  // The lists are emptied only now because the loops above still walk them.
  sfxToPlayI.clear();
  sfxToPlayV.clear();
  sfxToPlayP.clear();
  sfxToPlayHash.clear();
  objHash.clear();
  obj.clear();
  objZ.clear();
  objT.clear();
  objRecy.clear();
  objZ_backup.clear();
  obj_backup.clear();
  objComputerBackup.clear();
  objOwned.clear();
  bg = nullptr;
}
