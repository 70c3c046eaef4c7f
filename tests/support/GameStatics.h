#pragma once
#include "core/G.h"
#include "core/Main.h"
#include "core/PictureShelf.h"
#include "data/Global.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "online/PicLoad.h"
#include "sprite/Spt.h"
#include "stage/MapGadget.h"
#include "world/GamePlay.h"
#include "world/World.h"

// Every static module the shell touches back at its first-use state, as a
// fresh process starts; tests and benchmarks boot the shell more than once.
inline void ResetGameStatics() {
  G::Reset();
  PictureShelf::Reset();
  Global::Reset();
  Main::Reset();
  MapGadget::Reset();
  Spt::Reset();
  World::mapC_ = 12;
  InHouseAd::Reset();
  Announcement::Reset();
  HTTP::Reset();
  PicLoad::Reset();
  GamePlay::Reset();
}
