/*
 * Hands out ready-made display nodes from the two pools in G by moving a cursor along each. SetUp
 * has to come first. Within a tick, TickStart puts the cursors at 0, the Take methods fill nodes
 * in order, and TickEnd empties those the previous tick filled and this one did not reach. The
 * counts bm_len0 and obm_len0 carry that from one tick to the next.
 */
#include "core/StageBitmapPool.h"

#include <algorithm>
#include <vector>

#include "core/G.h"
#include "core/Runtime.h"
#include "platform/display/Stage.h"

namespace {

using Pool = std::vector<std::shared_ptr<DisplayNode>>;

void Empty(DisplayNode& node) {
  node.visible = false;
  node.bitmap.reset();
  node.text.reset();
}

void Create(Pool& pool, int size, Stage& stage) {
  if (static_cast<int>(pool.size()) < size) pool.resize(size);
  // A repeated call keeps the existing nodes and puts back those no longer on the stage.
  for (auto& node : pool) {
    if (!node) node = stage.NewBitmapNode();
    node->visible = false;
    node->smoothing = false;
    if (!stage.Contains(node)) stage.Add(node);
  }
}

// Entries [from, to) hidden and emptied.
void Trim(Pool& pool, int from, int to) {
  if (from < 0) from = 0;
  if (to > static_cast<int>(pool.size())) to = static_cast<int>(pool.size());
  for (int k = from; k < to; ++k) {
    if (pool[k]) Empty(*pool[k]);
  }
}

DisplayNode* Next(Pool& pool, int& cursor, int size, std::shared_ptr<Bitmap> picture) {
  if (cursor >= size || cursor >= static_cast<int>(pool.size()) || !pool[cursor]) return nullptr;
  DisplayNode* node = pool[cursor].get();
  ++cursor;
  // The node may still carry the last user's settings, so those a caller can change are set again
  // here.
  node->visible = true;
  node->bitmap = std::move(picture);
  node->text.reset();
  node->alpha = 1;
  node->blend = BlendMode::Normal;
  node->smoothing = false;
  node->color = ColorTransform{};
  return node;
}

}  // namespace

void StageBitmapPool::SetUp(Stage& stage) {
  Create(G::bm, G::bm_len, stage);
  Create(G::obm, G::obm_len, stage);
  G::bm_len0 = 0;
  G::obm_len0 = 0;
}

void StageBitmapPool::SetUp() {
  if (Runtime::platform && Runtime::Get().display) SetUp(Runtime::Get().display->GetStage());
}

void StageBitmapPool::HideAll() {
  Trim(G::bm, 0, static_cast<int>(G::bm.size()));
  Trim(G::obm, 0, static_cast<int>(G::obm.size()));
}

void StageBitmapPool::TickStart() {
  G::bm_i = 0;
  G::obm_i = 0;
}

DisplayNode* StageBitmapPool::Take(std::shared_ptr<Bitmap> picture) {
  return Next(G::bm, G::bm_i, G::bm_len, std::move(picture));
}

std::pair<DisplayNode*, DisplayNode*> StageBitmapPool::TakeTwo(std::shared_ptr<Bitmap> first,
                                                                std::shared_ptr<Bitmap> second) {
  // Checked before either is taken, so a lone last entry stays free for a single piece.
  if (G::bm_i + 2 > G::bm_len || G::bm_i + 2 > static_cast<int>(G::bm.size())) return {nullptr, nullptr};
  DisplayNode* a = Take(std::move(first));
  DisplayNode* b = Take(std::move(second));
  return {a, b};
}

int StageBitmapPool::Free() {
  const int end = std::min(G::bm_len, static_cast<int>(G::bm.size()));
  return std::max(0, end - G::bm_i);
}

int StageBitmapPool::FreeOverlays() {
  const int end = std::min(G::obm_len, static_cast<int>(G::obm.size()));
  return std::max(0, end - G::obm_i);
}

DisplayNode* StageBitmapPool::TakeOverlay(std::shared_ptr<Bitmap> picture) {
  return Next(G::obm, G::obm_i, G::obm_len, std::move(picture));
}

void StageBitmapPool::TickEnd() {
  // With 1000 entries this holds from 999 taken.
  if (G::bm_i >= G::bm_len - 1) StartSlowFrames();
  // If the last tick took 10 and this one 7, entries 7 to 9 are emptied; if this one took more,
  // the range is empty.
  Trim(G::bm, G::bm_i, G::bm_len0);
  G::bm_len0 = G::bm_i;
  Trim(G::obm, G::obm_i, G::obm_len0);
  G::obm_len0 = G::obm_i;
}

void StageBitmapPool::CleanUp() {
  G::bm_i = 0;
  G::obm_i = 0;
  HideAll();
  G::bm_len0 = 0;
  G::obm_len0 = 0;
}

void StageBitmapPool::ClearOverlays() {
  // The first call sets the cursor to 0, so later ones stop here until an overlay is taken again.
  if (G::obm_i <= 0) return;
  G::obm_i = 0;
  Trim(G::obm, 0, static_cast<int>(G::obm.size()));
  G::obm_len0 = 0;
}

void StageBitmapPool::StartSlowFrames() {
  G::fs = kSlowFrames;
  G::fs2 = kSlowFrames2;
}

void StageBitmapPool::CountDownSlowFrames() {
  --G::fs;
  --G::fs2;
}
