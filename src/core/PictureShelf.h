#pragma once
#include <cstddef>
#include <memory>
#include <string>

class Bitmap;

// Package pictures that pages draw from again and again (avatars, stage
// snapshots), kept once decoded up to a byte budget, the least recently asked
// for going first: a page shown again or a preview drawn again does not decode
// them anew. The pictures are shared, so callers draw from them, never into
// them. Main thread only.
struct PictureShelf {
  static constexpr size_t kBudgetBytes = 16u << 20;

  // The member's picture (G_Assets::NewPicture); null, with its trace line
  // every time, when it does not decode.
  static std::shared_ptr<const Bitmap> Get(const std::string& member);
  // Bytes of pixels kept.
  static size_t Bytes();
  static void Reset();
};
