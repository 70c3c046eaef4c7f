/*
 * Works out where the linked limbs of a frame land and what the frame draws, from the scales,
 * rotations and picture numbers in its limb poses. CalculatePoses drives the steps: it fills in
 * missing poses, matches paired human limbs, walks the link table with SetLimbPose, then derives
 * the foot height, root transforms and draw lists. SetLimbPose leaves joint positions in the pose,
 * where later links find their hanging points, and matrices in the frame's lmat, from which
 * DrawList makes its entries.
 */
#include <algorithm>
#include <cmath>

#include "platform/api/Numeric.h"
#include "sprite/Spt.h"

namespace {

// Each limb hangs by its joint 0; the first link puts the chest on the root point.
const std::vector<LimbLink> kHumanLinks = {
    {1, 0, 1, 0},   {1, 1, 0, 0},   {1, 4, 28, 0},  {1, 4, 27, 0},  {0, 1, 30, 0},  {0, 0, 31, 0},  {0, 2, 32, 0},
    {1, 2, 4, 0},   {1, 2, 5, 0},   {5, 1, 6, 0},   {6, 1, 7, 0},   {6, 1, 8, 0},   {7, 1, 20, 0},  {20, 1, 21, 0},
    {7, 1, 41, 0},  {1, 0, 22, 0},  {1, 0, 23, 0},  {1, 3, 9, 0},   {1, 3, 10, 0},  {10, 1, 11, 0}, {11, 1, 12, 0},
    {11, 1, 13, 0}, {12, 1, 24, 0}, {24, 1, 25, 0}, {12, 1, 42, 0}, {1, 0, 26, 0},  {1, 0, 29, 0},  {1, 0, 3, 0},
    {3, 1, 14, 0},  {14, 1, 15, 0}, {15, 1, 16, 0}, {3, 2, 17, 0},  {17, 1, 18, 0}, {18, 1, 19, 0}, {1, 0, 33, 0},
    {3, 0, 34, 0},  {6, 0, 35, 0},  {11, 0, 36, 0}, {15, 0, 37, 0}, {18, 0, 38, 0}, {16, 0, 39, 0}, {19, 0, 40, 0},
    {1, 0, 43, 0},  {1, 0, 44, 0},
};

const std::vector<int32_t> kHumanOrder = {30, 28, 29, 27, 12, 10, 11, 36, 24, 13, 42, 25, 26, 3,  34,
                                          17, 19, 40, 18, 38, 14, 16, 39, 15, 37, 2,  1,  33, 9,  0,
                                          23, 32, 31, 5,  4,  7,  6,  35, 20, 8,  41, 21, 22, 43, 44};

// Indexed by limb, unlike the order list: limb 12 starts with picture 7. Limbs 22, 26, 43 and 44
// start at -1, which finds no picture, so they are not drawn.
const std::vector<int32_t> kHumanPic = {1, 4, 4, 4, 0, 4, 4, 5, 5, 1, 0, 0, 7, 7, 2, 2, 2, 2, 2, 5, 0, 0, -1,
                                        0, 0, 0, -1, 0, 0, 0, 1, 2, 2, 4, 0, 4, 0, 0, 0, 2, 5, 0, 0, -1, -1};

// A parent has to be placed before its children, because its joints are read during the walk: {1,
// 2, 5, 0} places limb 5 before {5, 1, 6, 0} hangs limb 6 from its joint 1.
const std::vector<LimbLink> kHorseLinks = {
    {1, 0, 1, 0},  {1, 1, 0, 0},   {0, 1, 9, 0},   {1, 2, 5, 0},   {1, 3, 10, 0},  {1, 4, 14, 0},
    {1, 5, 17, 0}, {1, 6, 28, 0},  {5, 1, 6, 0},   {6, 1, 7, 0},   {10, 1, 11, 0}, {11, 1, 12, 0},
    {14, 1, 15, 0}, {15, 1, 16, 0}, {17, 1, 18, 0}, {18, 1, 19, 0},
};

const std::vector<int32_t> kHorseOrder = {28, 18, 17, 19, 11, 10, 12, 15, 16, 6, 7, 1, 14, 5, 0, 9};

template <class T>
T* At(const std::vector<std::shared_ptr<T>>& list, int64_t k) {
  return k >= 0 && k < static_cast<int64_t>(list.size()) ? list[static_cast<size_t>(k)].get() : nullptr;
}
template <class T>
T* At(const SharedList<std::shared_ptr<T>>& list, int64_t k) {
  return At(list.Get(), k);
}

// The picture a pose shows through the sprite's default limb, if it can be placed.
LimbPic* PosedPicture(const Spt& s, const Frame& f, int32_t limb) {
  const SpriteLimb* slot = At(s.spriteLimb, limb);
  const LimbPose* pose = At(f.limbPose, limb);
  if (!slot || !slot->limb || !pose) return nullptr;
  return At(slot->limb->limbPic, pose->limbPicIndex);
}

const XY* Joint(const Frame& f, int32_t limb, int32_t joint) {
  const LimbPose* pose = At(f.limbPose, limb);
  if (!pose || joint < 0 || joint >= static_cast<int32_t>(pose->j.size())) return nullptr;
  return &pose->j[static_cast<size_t>(joint)];
}

// Adds poses only past the end of the list, so existing ones keep their values. With 40 poses and
// a NumType of 45, limbs 40 to 44 are added: a later frame gets them at the end of its order,
// while frame 0 has its whole order replaced by the default.
void CompletePoses(Frame& f, int32_t fi, int32_t kind) {
  const int32_t n = Limb::NumType(kind);
  const int32_t have = static_cast<int32_t>(f.limbPose.size());
  if (have >= n) return;
  // In place: a frame that borrows these lists is completed with its lender.
  if (fi == 0) {
    const auto& order = Spt::defaultLimbOrder[kind];
    f.upLimbs.assign(order.begin(), order.end());
  } else {
    for (int32_t k = have; k < n; ++k) f.upLimbs.push_back(k);
  }
  const auto& pics = Spt::defaultLimbPic[kind];
  for (int32_t k = have; k < n; ++k) {
    auto pose = std::make_shared<LimbPose>();
    pose->limbPicIndex = k < static_cast<int32_t>(pics.size()) ? pics[static_cast<size_t>(k)] : -1;
    pose->rotation = (k == 20 || k == 24 || k == 41 || k == 42) ? 75 : 0;
    f.limbPose.push_back(std::move(pose));
  }
}

// Takes the largest joint y but starts from 0, so joints that all have negative y give 0. With
// footA every joint of the limbs in upLimbs counts; otherwise a fixed few do, and missing ones are
// passed over.
int32_t FootLevel(const Frame& f, int32_t kind) {
  int32_t m = 0;
  auto take = [&m](const XY* j) {
    if (j) m = std::max(m, ToInt32(j->y));
  };
  if (f.footA) {
    for (int32_t k : f.upLimbs) {
      const LimbPose* pose = At(f.limbPose, k);
      if (!pose) continue;
      for (const XY& j : pose->j) take(&j);
    }
    return m;
  }
  take(Joint(f, 1, 1));
  take(Joint(f, 1, 0));
  take(Joint(f, 3, 3));
  take(Joint(f, 16, 1));
  take(Joint(f, 19, 1));
  if (kind == Spt::HORSE) {
    take(Joint(f, 7, 1));
    take(Joint(f, 12, 1));
  }
  return m;
}

std::shared_ptr<LP> RootTransform(std::shared_ptr<LP> lp, const LimbPose* pose) {
  if (!pose) return nullptr;
  if (!lp) lp = std::make_shared<LP>();
  lp->rotation = pose->rotation;
  lp->xScale = pose->xScale;
  lp->yScale = pose->yScale;
  lp->dpx = pose->dpx;
  lp->dpy = pose->dpy;
  return lp;
}

std::vector<std::shared_ptr<LZ>> DrawList(const Spt& s, const Frame& f, const std::vector<int32_t>& order) {
  std::vector<std::shared_ptr<LZ>> list;
  for (int32_t k : order) {
    const LimbPose* pose = At(f.limbPose, k);
    // PosedPicture is null without a pose, so past this test the pose pointer can be followed. The
    // size test is needed because lmat may be shorter than the pose list.
    if (!PosedPicture(s, f, k) || !f.lmat || k < 0 || k >= static_cast<int32_t>(f.lmat->size())) continue;
    const auto& placed = (*f.lmat)[static_cast<size_t>(k)];
    // A limb no link places and the file gave no matrix has nowhere to go.
    if (!placed) continue;
    auto e = std::make_shared<LZ>();
    e->i = k;
    e->p = pose->limbPicIndex;
    e->x = pose->blurX;
    e->y = pose->blurY;
    e->m = *placed;
    // As the reader does for the matrices a file carries: reduced pictures drawn at full size.
    if (s.PicturesReduced()) {
      // Mrx goes into the list entry only. The matrix in lmat stays without it, so building the
      // list again does not apply it twice.
      Matrix m = Spt::Mrx;
      m.Concat(*placed);
      e->m = m;
    }
    list.push_back(std::move(e));
  }
  return list;
}

// The joint positions in j are not copied, since SetLimbPose works them out from each limb's own
// picture.
void CopyPose(LimbPose& to, const LimbPose& from, bool withPicture) {
  to.xScale = from.xScale;
  to.yScale = from.yScale;
  to.rotation = from.rotation;
  to.blurX = from.blurX;
  to.blurY = from.blurY;
  to.dpx = from.dpx;
  to.dpy = from.dpy;
  if (withPicture) to.limbPicIndex = from.limbPicIndex;
}

}  // namespace

void Spt::InitStaticData() {
  limbLinkage[HUMAN] = kHumanLinks;
  defaultLimbOrder[HUMAN] = kHumanOrder;
  defaultLimbPic[HUMAN] = kHumanPic;
  limbLinkage[HORSE] = kHorseLinks;
  defaultLimbOrder[HORSE] = kHorseOrder;
  defaultLimbPic[HORSE] = std::vector<int32_t>(29, 0);
}

// Recalculates one frame from its root point; a missing frame or a type without links is left
// untouched. Poses must be complete and paired limbs matched before the walk, because SetLimbPose
// reads their scale, rotation and picture. The draw lists come last because they read the
// matrices.
void Spt::CalculatePoses(int32_t fi, int32_t rootX, int32_t rootY) {
  if (limbLinkage.empty()) InitStaticData();
  Frame* f = At(frame, fi);
  auto links = limbLinkage.find(type);
  if (!f || links == limbLinkage.end() || links->second.empty()) return;
  const std::vector<LimbLink>& chain = links->second;

  CompletePoses(*f, fi, type);
  if (type == HUMAN) SetRelatedLimbPosesToTheSameScale_Rotation_And_LimbPicIndex_And_Order(fi);

  const LimbLink& root = chain.front();
  SetLimbPose(*f, rootX + f->rootDx, rootY, root.toLimb, root.toJ);
  for (size_t k = 1; k < chain.size(); ++k) {
    const LimbLink& link = chain[k];
    const SpriteLimb* parent = At(spriteLimb, link.fromLimb);
    const XY* j = Joint(*f, link.fromLimb, link.fromJ);
    if (!parent || !parent->limb || !j) continue;
    SetLimbPose(*f, ToInt32(j->x), ToInt32(j->y), link.toLimb, link.toJ);
  }

  const int32_t m = FootLevel(*f, type);
  if (const XY* rootJoint = Joint(*f, root.toLimb, root.toJ)) {
    // Distance from the root joint to the foot level, less footDy: a level of 400, a root joint at
    // 250 and a footDy of 5 give 145.
    f->footY = ToInt32(static_cast<double>(m) - rootJoint->y - f->footDy);
  }

  f->ResetBoxes(*this);

  f->lp1 = f->limbPose.size() > 1 ? RootTransform(f->lp1, f->limbPose[1].get()) : nullptr;
  f->lp3 = f->limbPose.size() > 3 ? RootTransform(f->lp3, f->limbPose[3].get()) : nullptr;

  // A half that is borrowed through ref or ref_2 keeps no list of its own. Without ULseparate only
  // the upper list is used and lz is cleared.
  if (!f->ULseparate) {
    if (f->ref) {
      f->uz.reset();
    } else {
      f->uz = DrawList(*this, *f, f->upLimbs);
    }
    f->lz.reset();
  } else {
    if (f->ref) {
      f->uz.reset();
    } else {
      f->uz = DrawList(*this, *f, f->upLimbs);
    }
    if (f->ref_2) {
      f->lz.reset();
    } else {
      f->lz = DrawList(*this, *f, f->lowLimbs);
    }
  }
}

// Places one limb so that the given joint falls on (x, y) plus the pose's offset. A limb that
// cannot be placed has its matrix cleared, while its pose stays as it was.
void Spt::SetLimbPose(Frame& f, int32_t x, int32_t y, int32_t limb, int32_t joint) {
  if (limb < 0) return;
  if (!f.lmat) f.lmat.emplace();
  if (f.lmat->size() <= static_cast<size_t>(limb)) f.lmat->resize(static_cast<size_t>(limb) + 1);
  auto& placed = (*f.lmat)[static_cast<size_t>(limb)];

  const SpriteLimb* slot = At(spriteLimb, limb);
  LimbPic* pic = PosedPicture(*this, f, limb);
  // A joint the picture lacks, or a scale that maps nowhere, cannot place the limb.
  if (!pic || joint < 0 || joint >= pic->Jlen() || !(pic->r > 0) || !std::isfinite(pic->r)) {
    placed.reset();
    return;
  }
  LimbPose& pose = *f.limbPose[static_cast<size_t>(limb)];
  const XY& hang = pic->j[static_cast<size_t>(joint)];

  // Joint coordinates of the picture into the reference frame.
  Matrix jm;
  // With cx 50, the hanging joint at 60, scales of 1, no rotation or offset and x 200, the hanging
  // joint lands on 200 and a joint at 90 lands on 230.
  jm.Translate(pic->cx - hang.x, pic->cy - hang.y);
  jm.Scale(pose.xScale * slot->xScale, pose.yScale * slot->yScale);
  jm.RotateDegrees(pose.rotation);
  jm.Translate(static_cast<double>(x) + pose.dpx, static_cast<double>(y) + pose.dpy);

  Matrix m{1 / pic->r, 0, 0, 1 / pic->r, 0, 0};
  m.Concat(jm);
  const bool upperHalf = !f.ULseparate || Limb::LimbIsUpperBody(limb);
  // A cx1 of -1 marks a crop area that was not measured, and the matrix then stays in frame
  // coordinates. Otherwise (cx1, cy1) becomes the origin and the result is scaled by f.r.
  if (upperHalf && f.cx1 != -1) {
    m.Translate(-f.cx1, -f.cy1);
    m.Scale(f.r, f.r);
  } else if (!upperHalf && f.cx1_2 != -1) {
    m.Translate(-f.cx1_2, -f.cy1_2);
    m.Scale(f.r, f.r);
  }
  placed = m;

  // Joints go through jm alone, without picture scale or crop, because child limbs hang from them
  // in frame coordinates.
  if (pose.j.size() < pic->j.size()) pose.j.resize(pic->j.size());
  for (size_t n = 0; n < pic->j.size(); ++n) {
    const double px = pic->j[n].x - pic->cx;
    const double py = pic->j[n].y - pic->cy;
    pose.j[n] = XY{jm.MapX(px, py), jm.MapY(px, py)};
  }
}

// Brings paired human limbs into line; in each call the last number is the source. No source is
// also a target, so the copies do not feed one another.
void Spt::SetRelatedLimbPosesToTheSameScale_Rotation_And_LimbPicIndex_And_Order(int32_t fi) {
  Frame* f = At(frame, fi);
  if (!f) return;
  auto zeroOffset = [f](int32_t limb) {
    if (LimbPose* pose = At(f->limbPose, limb)) {
      pose->dpx = 0;
      pose->dpy = 0;
    }
  };
  SetLimbPosesToTheSameScale_Rotation_And_Dxy(fi, 26, 22);
  SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 8, 7);
  SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 13, 12);
  SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 31, 0);
  SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 33, 1);
  // Tested here as well as inside the copy, so that limb 23 does not lose its own offset when
  // there is no source to copy from.
  if (At(spriteLimb, 23) && At(spriteLimb, 23)->limb && At(f->limbPose, 1)) {
    SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 23, 1);
    zeroOffset(23);
  }
  SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 35, 6);
  SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 36, 11);
  for (auto [limb, source] : {std::pair{37, 15}, std::pair{38, 18}}) {
    if (At(spriteLimb, limb) && At(spriteLimb, limb)->limb && At(f->limbPose, source)) {
      SetLimbPosesToTheSameScale_Rotation_And_Dxy(fi, limb, source);
      zeroOffset(limb);
    }
  }
  SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 39, 16);
  SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 40, 19);
  SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 41, 20);
  SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(fi, 42, 24);
}

void Spt::SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(int32_t fi, int32_t limb, int32_t source) {
  Frame* f = At(frame, fi);
  if (!f) return;
  const SpriteLimb* slot = At(spriteLimb, limb);
  LimbPose* to = At(f->limbPose, limb);
  const LimbPose* from = At(f->limbPose, source);
  if (!slot || !slot->limb || !to || !from) return;
  CopyPose(*to, *from, true);
  // The copied picture must be one this limb shows.
  const LimbPic* pic = At(slot->limb->limbPic, to->limbPicIndex);
  // The number now points into this limb's own picture list: a 7 copied to a limb with five
  // pictures becomes -1, and the limb is not drawn.
  if (!pic || pic->disabled) to->limbPicIndex = -1;
}

void Spt::SetLimbPosesToTheSameScale_Rotation_And_Dxy(int32_t fi, int32_t limb, int32_t source) {
  Frame* f = At(frame, fi);
  if (!f) return;
  const SpriteLimb* slot = At(spriteLimb, limb);
  LimbPose* to = At(f->limbPose, limb);
  const LimbPose* from = At(f->limbPose, source);
  if (!slot || !slot->limb || !to || !from) return;
  CopyPose(*to, *from, false);
}
