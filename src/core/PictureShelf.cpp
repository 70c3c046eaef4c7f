#include "core/PictureShelf.h"

#include <cstdint>

#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/LruCache.h"

namespace {

LruCache<std::string, std::shared_ptr<const Bitmap>>& TheShelf() {
  static LruCache<std::string, std::shared_ptr<const Bitmap>> shelf(SIZE_MAX, PictureShelf::kBudgetBytes);
  return shelf;
}

}  // namespace

std::shared_ptr<const Bitmap> PictureShelf::Get(const std::string& member) {
  auto& shelf = TheShelf();
  // The package folder is part of the name: tests run one process on several packages.
  const std::string key = (Runtime::platform ? Runtime::Get().package_dir : std::string()) + '\n' + member;
  if (const auto* kept = shelf.Find(key)) return *kept;
  std::shared_ptr<const Bitmap> picture = G_Assets::NewPicture(member);
  if (!picture) return nullptr;
  // One larger than the whole budget is handed out without being kept.
  shelf.Put(key, picture, static_cast<size_t>(picture->Stride()) * picture->Height());
  return picture;
}

size_t PictureShelf::Bytes() { return TheShelf().Cost(); }

void PictureShelf::Reset() { TheShelf().Clear(); }
