/*
 * Composes the upper or lower half of a sprite frame from its limb pictures, either into one
 * bitmap cached per appearance and frame or as separate nodes on the stage. With a known crop
 * RenderFrame draws straight into a crop-sized bitmap; otherwise RenderFrame0 draws on a full-size
 * scratch, measures and stores the crop, and cuts the half out. RenderFrameRootXYonly caches just
 * the root position. A true return means nothing was cached or placed: index -1, no such frame, or
 * pictures still awaited. Decoded bitmaps come from Global::bitmapData.
 */
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "sprite/Spt.h"

namespace {

// Corners in reference-frame pixels, both inclusive, so a box with x1 = 3 and x2 = 5 is three
// pixels wide.
struct Crop {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
};

// The crop snapped to whole pixels of the half picture, and the root in it.
struct Snapped {
  int32_t x1s = 0;
  int32_t y1s = 0;
  double w = 0;
  double h = 0;
  int32_t rootX = 0;
  int32_t rootY = 0;
};

// A first coordinate of -1 marks a half whose crop has not been measured; the other three are not
// looked at.
std::optional<Crop> HalfCrop(const Frame& f, bool upper) {
  if (upper) {
    if (f.cx1 == -1) return std::nullopt;
    return Crop{f.cx1, f.cy1, f.cx2, f.cy2};
  }
  if (f.cx1_2 == -1) return std::nullopt;
  return Crop{f.cx1_2, f.cy1_2, f.cx2_2, f.cy2_2};
}

// Rounds the corner down in scaled pixels and then back to reference pixels, so it can only move
// outward. With r = 0.5 and x1 = 5, 2.5 floors to 2 and divides back to 4; with x2 = 10 the width
// is ceil((10 - 4 + 1) * 0.5) = 4. The root is measured from that moved corner, so picture and
// root shift together.
Snapped Snap(const Crop& c, double r) {
  Snapped s;
  s.x1s = ToInt32(std::floor(std::floor(c.x1 * r) / r));
  s.y1s = ToInt32(std::floor(std::floor(c.y1 * r) / r));
  s.w = std::ceil((static_cast<double>(c.x2) - s.x1s + 1) * r);
  s.h = std::ceil((static_cast<double>(c.y2) - s.y1s + 1) * r);
  s.rootX = ToInt32((static_cast<double>(C::rfW_2) - s.x1s) * r);
  s.rootY = ToInt32((static_cast<double>(C::rfH_2) - s.y1s) * r);
  return s;
}

// Pixel side of a composed half; a crop from a file cannot ask for more than a bitmap holds.
int Side(double size) {
  // The size is reduced only when ren_r exceeds 1: with ren_r = 2, a size of 101 gives 50.5 and so
  // 51 pixels.
  double px = std::ceil(size / std::max(G::ren_r, 1.0));
  // Written as a negated test so that NaN, which fails the comparison, also ends up as 1.
  if (!(px >= 1)) return 1;
  return static_cast<int>(std::min(px, static_cast<double>(Bitmap::kMaxSide)));
}

std::shared_ptr<Bitmap> NewHalfBitmap(const Snapped& s) { return Bitmap::Create(Side(s.w), Side(s.h)); }

// Finds or creates the cached picture. fi must not be negative, since it is cast straight to an
// index; the callers check it through FrameAt first. The returned reference survives a later
// growth of the list, because the list holds shared pointers.
RenderedPic& CacheEntry(Spt& spt, const std::string& app, int32_t fi, bool upper) {
  RenderCache& cache = upper ? spt.renderedPic : spt.renderedPic_2;
  RenderCache& shadow = upper ? spt.renderedPicH : spt.renderedPic_2H;
  auto it = cache.find(app);
  if (it == cache.end()) {
    it = cache.emplace(app, std::vector<std::shared_ptr<RenderedPic>>{}).first;
    shadow[app] = {};
  }
  auto& list = it->second;
  // Frames may be asked for in any order: fi = 5 on an empty list makes six slots, and the five
  // before it stay null.
  if (list.size() <= static_cast<size_t>(fi)) list.resize(static_cast<size_t>(fi) + 1);
  auto& entry = list[static_cast<size_t>(fi)];
  if (!entry) entry = std::make_shared<RenderedPic>();
  return *entry;
}

// The root is kept at scale r, without the ren_r reduction that Side applies to the bitmap. A null
// bitmap replaces the picture the entry held before.
void StoreRoot(RenderedPic& entry, const Snapped& s, std::shared_ptr<Bitmap> bitmap) {
  entry.bitmap = std::move(bitmap);
  entry.rootX = s.rootX;
  entry.rootY = s.rootY;
}

Frame* FrameAt(const Spt& spt, int32_t fi) {
  return fi >= 0 && fi < static_cast<int32_t>(spt.frame.size()) ? spt.frame[static_cast<size_t>(fi)].get() : nullptr;
}

// The limb an appearance shows in a slot: its alternative, else the default.
Limb* AppearanceLimb(const SpriteLimb& slot, const std::string& app) {
  auto alt = slot.limbs.find(app);
  if (alt != slot.limbs.end() && alt->second) return alt->second.get();
  return slot.limb.get();
}

// Null means there is nothing to draw for this entry. A slot without a default limb is passed over
// even when it has an alternative for the appearance; that check also guarantees a non-null result
// from AppearanceLimb. The picture index is tested against the limb chosen, as an alternative may
// have a list of another length.
std::shared_ptr<LimbPic> EntryPicture(const Spt& spt, const LZ& e, const std::string& app) {
  if (e.i < 0 || e.i >= static_cast<int32_t>(spt.spriteLimb.size())) return nullptr;
  const SpriteLimb* slot = spt.spriteLimb[static_cast<size_t>(e.i)].get();
  if (!slot || !slot->limb) return nullptr;
  Limb* limb = AppearanceLimb(*slot, app);
  if (e.p < 0 || e.p >= static_cast<int32_t>(limb->limbPic.size())) return nullptr;
  return limb->limbPic[static_cast<size_t>(e.p)];
}

const LoadSlot<Bitmap>* Registered(const std::string& path) {
  auto it = Global::bitmapData.find(path);
  return it == Global::bitmapData.end() ? nullptr : &it->second;
}

bool NothingRegistered(const std::string& path) {
  const LoadSlot<Bitmap>* slot = Registered(path);
  return !slot || slot->IsNothing();
}

std::shared_ptr<Bitmap> Decoded(const std::string& path) {
  const LoadSlot<Bitmap>* slot = Registered(path);
  return slot && slot->IsLoaded() ? slot->value : nullptr;
}

void AskHalved(const Spt& spt, const std::string& path) {
  if (spt.PicturesReduced()) Global::bmp_need_halved[path] = true;
}

void Request(const Spt& spt, const std::string& path) {
  if (!NothingRegistered(path)) return;
  // The mark is set first, so it is already there when the load starts.
  AskHalved(spt, path);
  Global::LoadBitmapData(path);
}

int64_t NowMs() { return Runtime::platform ? Runtime::Get().clock->Milliseconds() : 0; }

// A decode that has not answered within its wait is started again.
void RetryIfStale(const std::string& path) {
  auto start = Global::startLoadTime.find(path);
  auto trial = Global::reloadTrial.find(path);
  const double elapsed = static_cast<double>(NowMs() - (start == Global::startLoadTime.end() ? 0 : start->second));
  const double trials = trial == Global::reloadTrial.end() ? 0 : trial->second;
  // The wait grows with the trials on record: with 2 trials it is three times reloadTime plus a
  // random share, which spreads out the retries of several pictures.
  const double wait = Global::reloadTime + Global::reloadTime * trials + Runtime::RandomUnit() * Global::reloadTime;
  if (elapsed > wait) Global::LoadBitmapData(path);
}

// Every picture an appearance shows is decoded (and taken into its limb picture).
bool ReadyToCompose(Spt& spt, const std::string& app, bool unmatchedBlocks) {
  // A true result is remembered per appearance, so later calls skip the walk over the slots.
  if (auto done = spt.all_limb_loaded.find(app); done != spt.all_limb_loaded.end() && done->second) return true;
  for (const auto& slot : spt.spriteLimb) {
    if (!slot) continue;
    if (!slot->limb) {
      // RenderFrame treats a slot that names a limb it does not have as not ready; RenderFrame0
      // passes false and goes on without it.
      if (unmatchedBlocks && slot->limbName && !slot->limbName->empty()) return false;
      continue;
    }
    for (const auto& pic : AppearanceLimb(*slot, app)->limbPic) {
      // Disabled pictures, and those neither embedded nor tied to a bitmap reference, do not hold
      // up the composition.
      if (!pic || pic->disabled || !(pic->embeded || pic->bmRefIndex != -1)) continue;
      std::shared_ptr<Bitmap> decoded = Decoded(pic->filename);
      if (!decoded) return false;
      pic->bitmap = std::move(decoded);
    }
  }
  spt.all_limb_loaded[app] = true;
  return true;
}

const std::optional<std::vector<std::shared_ptr<LZ>>>& HalfList(const Frame& f, bool upper) {
  return upper ? f.uz : f.lz;
}

// Uses the same ratio as Side, so the drawing shrinks together with the bitmap that receives it.
Matrix ReducedByRenRatio(const Matrix& m) {
  Matrix out = m;
  if (G::ren_r > 1) out.Scale(1 / G::ren_r, 1 / G::ren_r);
  return out;
}

// Alpha is the top byte; values up to 20 count as empty, so a faint fringe does not widen the
// crop.
bool IsVisible(const uint32_t* row, int x) { return (row[x] >> 24) > 20; }

// The box of the visible pixels of the scratch frame, both corners included.
Crop MeasureCrop(const Bitmap& b) {
  const int w = b.Width();
  const int h = b.Height();
  auto row = [&b](int y) { return reinterpret_cast<const uint32_t*>(b.Data() + static_cast<size_t>(y) * b.Stride()); };
  int top = -1;
  for (int y = 0; y < h && top < 0; ++y) {
    for (int x = 0; x < w; ++x) {
      if (IsVisible(row(y), x)) {
        top = y;
        break;
      }
    }
  }
  // An empty frame gives 0,0,0,0 and not -1, so it counts as measured from then on.
  if (top < 0) return Crop{};
  auto columnHit = [&](int x) {
    for (int y = top; y < h; ++y) {
      if (IsVisible(row(y), x)) return true;
    }
    return false;
  };
  Crop c;
  c.y1 = top;
  // Each scan stops at its last column without testing it, which is enough because a visible pixel
  // is known to exist. Visible pixels at (3,2) and (5,7) give x1 = 3, y1 = 2, x2 = 5 and y2 = 7.
  for (c.x1 = 0; c.x1 < w - 1 && !columnHit(c.x1); ++c.x1) {
  }
  for (c.x2 = w - 1; c.x2 > 0 && !columnHit(c.x2); --c.x2) {
  }
  for (c.y2 = h - 1; c.y2 > top; --c.y2) {
    bool hit = false;
    for (int x = c.x1; x <= c.x2 && !hit; ++x) hit = IsVisible(row(c.y2), x);
    if (hit) break;
  }
  return c;
}

}  // namespace

// The root depends only on the crop and r, so it can be cached before any picture is decoded. The
// entry's bitmap becomes null.
bool Spt::RenderFrameRootXYonly(const std::string& app, int32_t fi, bool upper, double r) {
  if (fi == -1) return true;
  const Frame* f = FrameAt(*this, fi);
  if (!f) return true;
  // A half without a crop is laid out on the whole reference frame.
  const Snapped s = Snap(HalfCrop(*f, upper).value_or(Crop{}), r);
  StoreRoot(CacheEntry(*this, app, fi, upper), s, nullptr);
  return false;
}

// Gives each limb picture its own stage node and caches no half. It returns false even when
// pictures were left out; those are requested or retried here and can appear on a later call. Only
// the presence of blend counts, not its text.
bool Spt::DrawCombinedFrame(const std::string& app, int32_t fi, bool upper, double /*r*/, const Matrix& matrix,
                            const std::optional<std::string>& blend) {
  if (fi == -1) return true;
  const Frame* f = FrameAt(*this, fi);
  if (!f) return true;
  const auto& list = HalfList(*f, upper);
  if (!list) return false;
  for (const auto& e : *list) {
    if (!e || !e->m) continue;
    std::shared_ptr<LimbPic> pic = EntryPicture(*this, *e, app);
    if (!pic) continue;
    if (!pic->bitmap) {
      const LoadSlot<Bitmap>* slot = Registered(pic->filename);
      if (!slot || slot->IsNothing()) {
        Request(*this, pic->filename);
        continue;
      }
      if (slot->IsLoading()) {
        RetryIfStale(pic->filename);
        continue;
      }
      pic->bitmap = slot->value;
    }
    DisplayNode* node = StageBitmapPool::Take(pic->bitmap);
    if (!node) {
      trace::Write("Spt G.bm_i over!!! " + id);
      continue;
    }
    // Working on a copy keeps the frame's stored matrix unchanged; the caller's matrix is applied
    // on top of the limb's own placing.
    Matrix m = *e->m;
    m.Concat(matrix);
    node->matrix = m;
    node->blend = blend ? BlendMode::Add : BlendMode::Normal;
  }
  return false;
}

bool Spt::RenderFrame(const std::string& app, int32_t fi, bool upper, double r) {
  if (fi == -1) return true;
  const Frame* f = FrameAt(*this, fi);
  if (!f) return true;
  const std::optional<Crop> crop = HalfCrop(*f, upper);
  if (!crop) return RenderFrame0(app, fi, upper, r);
  if (!ReadyToCompose(*this, app, true)) return true;
  const Snapped s = Snap(*crop, r);
  std::shared_ptr<Bitmap> half = NewHalfBitmap(s);
  const auto& list = HalfList(*f, upper);
  if (list) {
    for (const auto& e : *list) {
      if (!e || !e->m) continue;
      std::shared_ptr<LimbPic> pic = EntryPicture(*this, *e, app);
      if (!pic) continue;
      if (!pic->bitmap) {
        const LoadSlot<Bitmap>* slot = Registered(pic->filename);
        if (!slot || slot->IsNothing()) {
          Request(*this, pic->filename);
          return true;
        }
        if (slot->IsLoading()) continue;
        pic->bitmap = slot->value;
      }
      // Only the ren_r reduction is added here, no crop offset and no r, so the entry's matrix
      // must already carry both.
      half->Draw(*pic->bitmap, ReducedByRenRatio(*e->m), nullptr, BlendMode::Normal, nullptr, true);
    }
  }
  StoreRoot(CacheEntry(*this, app, fi, upper), s, std::move(half));
  return false;
}

bool Spt::RenderFrame0(const std::string& app, int32_t fi, bool upper, double r) {
  if (fi == -1) return true;
  if (!frameBitmapData) frameBitmapData = Bitmap::Create(C::rfW, C::rfH);
  Bitmap& scratch = *frameBitmapData;
  // The scratch is kept by the sprite and reused; without clearing, remains of the last frame
  // would be measured into this crop.
  scratch.FillRect(IntRect{0, 0, scratch.Width(), scratch.Height()}, 0);
  Frame* f = FrameAt(*this, fi);
  if (!f) return true;
  if (!ReadyToCompose(*this, app, false)) return true;
  const auto& list = HalfList(*f, upper);
  if (list) {
    for (const auto& e : *list) {
      if (!e || !e->m) continue;
      std::shared_ptr<LimbPic> pic = EntryPicture(*this, *e, app);
      if (!pic) continue;
      if (!pic->bitmap) {
        AskHalved(*this, pic->filename);
        if (NothingRegistered(pic->filename)) {
          Global::LoadBitmapData(pic->filename);
          continue;
        }
        pic->bitmap = Decoded(pic->filename);
        if (!pic->bitmap) continue;
      }
      scratch.Draw(*pic->bitmap, *e->m, nullptr, BlendMode::Normal, nullptr, true);
    }
  }
  trace::Write("Warning -  Spt[" + name + "] Now measuring cropping area of frame[" + std::to_string(f->index) + "]" +
               (upper ? "" : ".Lower"));
  const Crop c = MeasureCrop(scratch);
  // The two halves of a frame keep separate crops. The measured x1 is never -1, so the next
  // RenderFrame for this half skips measuring.
  if (upper) {
    f->cx1 = c.x1;
    f->cy1 = c.y1;
    f->cx2 = c.x2;
    f->cy2 = c.y2;
  } else {
    f->cx1_2 = c.x1;
    f->cy1_2 = c.y1;
    f->cx2_2 = c.x2;
    f->cy2_2 = c.y2;
  }
  CalculatePoses(fi, C::rfW_2, C::rfH_2);

  const Snapped s = Snap(c, r);
  std::shared_ptr<Bitmap> half = NewHalfBitmap(s);
  Matrix m{r, 0, 0, r, 0, 0};
  // Brings the snapped corner to 0,0: with r = 0.5 and x1s = 4 the shift is -2, and column 4 lands
  // at 4 * 0.5 - 2 = 0.
  m.Translate(-s.x1s * r, -s.y1s * r);
  m = ReducedByRenRatio(m);
  const IntRect clip{0, 0, half->Width(), half->Height()};
  half->Draw(scratch, m, nullptr, BlendMode::Normal, &clip, true);
  StoreRoot(CacheEntry(*this, app, fi, upper), s, std::move(half));
  return false;
}

// Drops the composed halves of every appearance. The measured crops, the limb pictures' bitmaps
// and all_limb_loaded stay, so halves can be rebuilt without measuring again.
void Spt::ClearBitmapCache() {
  renderedPic = {};
  renderedPicH = {};
  renderedPic_2 = {};
  renderedPic_2H = {};
}
