#include "objects/ObjH.h"
#include "sprite/Action.h"
#include "world/World.h"

// A character leaves the match for good and keeps nothing alive.

void ObjH::Delete() {
  Obj::Delete();
  if (world) world->RemoveObjFromObjAndObjZ(this);
  ReleaseAll();
}

void ObjH::ReleaseAll() {
  normalAg = guardAg = catchAg = heavyAg = rideAg = nullptr;
  horseOwner = ownHorse = nullptr;
  for (auto& row : funcs) row.clear();
  tg = tgh = tgi = nullptr;
  Obj::ReleaseAll();
}
