/*
 * Returns the game's static state to its start by calling the modules' own resets in turn, with
 * Obj's three tables emptied directly. A module that gains static state must be reset from this
 * list, or a second session in the same process inherits what the first one left.
 */
#include "shell/GameStatics.h"

#include "core/G.h"
#include "core/Main.h"
#include "core/PictureShelf.h"
#include "data/Global.h"
#include "objects/Obj.h"
#include "objects/ObjH.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "online/PicLoad.h"
#include "sprite/AMF_util.h"
#include "sprite/DownloadSlot.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"
#include "stage/MapGadget.h"
#include "world/GamePlay.h"
#include "world/World.h"

void ResetGameStatics() {
  // The match goes first, while what its world points at is still there.
  GamePlay::Reset();
  Global::Reset();
  Spt::Reset();
  LimbInfoFile::Reset();
  DownloadSlot::Reset();
  AMF_util::Reset();
  G::Reset();
  Main::Reset();
  PictureShelf::Reset();
  MapGadget::Reset();
  World::Reset();
  World::ResetRegistry();
  ObjH::ResetClass();
  Obj::region.clear();
  Obj::keypoint.clear();
  Obj::team_ai.clear();
  InHouseAd::Reset();
  Announcement::Reset();
  HTTP::Reset();
  PicLoad::Reset();
}
