/*
 * Gives sprite tests a headless runtime and a small two-limb figure to load. SpriteEnv plugs its
 * own clock, random source and net into the global runtime and collects trace lines until it is
 * destroyed. MakeFigure builds pictures, limbs and frames in memory, writes the limb file, loads
 * it again to work out the poses, and then writes the sprite file. Both work on process-wide
 * statics, so they clean up after themselves.
 */
#include "SpriteEnv.h"

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/codec/png/Png.h"
#include "shell/GameStatics.h"
#include "sprite/AMF_util.h"
#include "sprite/DownloadSlot.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/SptFileWriter.h"

namespace sprite_env {

// The runtime, the platform and the trace sink end up holding pointers into this object. It must
// therefore stay at its address and outlive all code that uses Runtime::platform.
SpriteEnv::SpriteEnv() {
  ResetGameStatics();
  platform.clock = &clock;
  platform.random = &random;
  platform.net = &net;
  // As on the headless backend, a frame waits for the decodes it takes.
  platform.wait_for_workers = true;
  Runtime::platform = &platform;
  trace::SetSink([this](const std::string& line) { traces.push_back(line); });
}

// Unhooks the sink and the platform before the members they point to are destroyed; a trace sent
// later would otherwise write into a dead vector.
SpriteEnv::~SpriteEnv() {
  trace::SetSink(nullptr);
  Runtime::platform = nullptr;
  ResetGameStatics();
}

// Counts lines, not occurrences: a line that contains the text twice adds 1.
int SpriteEnv::CountTraces(const std::string& part) const {
  int n = 0;
  for (const auto& line : traces) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

std::shared_ptr<amf::Bytes> SolidPng(int w, int h, uint32_t argb) {
  png::Picture picture;
  picture.width = w;
  picture.height = h;
  // The cast comes before the multiplication so that the product is computed in size_t and not in
  // int.
  picture.pixels.assign(static_cast<size_t>(w) * h, argb);
  return std::make_shared<amf::Bytes>(png::Encode(picture));
}

std::shared_ptr<LimbPic> Picture(const std::string& filename, int w, int h, uint32_t argb, int32_t cx, int32_t cy,
                                 std::vector<XY> joints, double r) {
  auto pic = std::make_shared<LimbPic>(filename);
  pic->embeded = true;
  pic->ba = SolidPng(w, h, argb);
  pic->cx = cx;
  pic->cy = cy;
  pic->j = std::move(joints);
  pic->r = r;
  return pic;
}

Figure MakeFigure() {
  // Chest: 40 x 60, hung by joint 0 (the waist) with the neck 50 above it.
  auto chest = Picture("png_figure/chest.png", 40, 60, Figure::chestColour, -10, -50, {XY{0, 0}, XY{0, -50}});
  chest->index = 0;
  // Head: 30 x 30, hung by joint 0 (the chin), joint 1 the crown.
  auto head = Picture("png_figure/head.png", 30, 30, Figure::headColour, -15, -30, {XY{0, 0}, XY{0, -30}});
  head->index = 1;
  auto chestLimb = std::make_shared<Limb>();
  chestLimb->name = "f_chest";
  chestLimb->limbType = 1;
  chestLimb->limbPicIndex = {0};
  auto headLimb = std::make_shared<Limb>();
  headLimb->name = "f_head";
  headLimb->limbType = 0;
  headLimb->limbPicIndex = {1};

  Figure figure;
  figure.lmiFile = WriteLimbInfoFile({chest, head}, {chestLimb, headLimb}, RecordForm::Amf3);

  Spt s;
  s.id = "figure";
  s.name = "Figure";
  s.type = Spt::HUMAN;
  s.lmiFiles = {"lmi_data/figure.lmi"};
  // One slot for each of the 45 human limb types, with the position in the list equal to limbType.
  // Only slots 0 and 1 get a name.
  for (int32_t k = 0; k < 45; ++k) {
    auto slot = std::make_shared<SpriteLimb>();
    slot->limbType = k;
    if (k == 0) slot->limbName = "f_head";
    if (k == 1) slot->limbName = "f_chest";
    s.spriteLimb.push_back(slot);
  }
  for (int32_t k = 0; k < 2; ++k) {
    auto f = std::make_shared<Frame>(45);
    f->index = k;
    f->name = k == 0 ? "stand" : "lean";
    f->upLimbs = {1, 0};
    // Every pose is first set to show no picture, then the head and chest poses are switched on.
    for (auto& pose : f->limbPose) pose->limbPicIndex = -1;
    f->limbPose[0]->limbPicIndex = 0;
    f->limbPose[1]->limbPicIndex = 0;
    f->cx1 = k == 0 ? 484 : 440;
    f->cy1 = k == 0 ? 320 : 300;
    f->cx2 = k == 0 ? 529 : 559;
    f->cy2 = k == 0 ? 409 : 419;
    f->dbx1 = 1;
    if (k == 1) {
      f->limbPose[1]->rotation = -20;
      f->limbPose[0]->rotation = 35;
    }
    s.frame.push_back(f);
  }

  // The authoring step: match the limbs, pose the frames, write the file.
  LimbInfoFile::LoadFromCompressedBytes(figure.lmiFile, "lmi_data/figure.lmi");
  // Matching needs the limbs that the load has just registered, and the poses need the matched
  // limbs, so this order matters. The point (500, 400) is the root of the figure.
  s.MatchSpriteLimb();
  s.CalculatePoses(0, 500, 400);
  s.CalculatePoses(1, 500, 400);
  // The matched limbs are dropped before writing, so the file names its limbs without carrying
  // them.
  for (const auto& slot : s.spriteLimb) slot->limb.reset();
  figure.sptFile = WriteSptFile(s, RecordForm::Amf3);
  // Loading filled these registries. Emptied, they make a test that loads the figure start from
  // nothing.
  Global::limbInfoFile.clear();
  Global::limb.clear();
  Global::limbBelongsTo.clear();
  Global::pngByteArray.clear();
  Global::crop.clear();
  Global::r0.clear();
  return figure;
}

}  // namespace sprite_env
