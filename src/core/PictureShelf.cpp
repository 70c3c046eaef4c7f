#include "core/PictureShelf.h"

#include <list>
#include <unordered_map>
#include <utility>

#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "platform/display/Bitmap.h"

namespace {

struct Kept {
  std::string key;
  std::shared_ptr<const Bitmap> picture;
  size_t bytes = 0;
};

struct Shelf {
  std::list<Kept> order;  // most recently asked for first
  std::unordered_map<std::string, std::list<Kept>::iterator> index;
  size_t bytes = 0;
};

Shelf& TheShelf() {
  static Shelf shelf;
  return shelf;
}

}  // namespace

std::shared_ptr<const Bitmap> PictureShelf::Get(const std::string& member) {
  Shelf& shelf = TheShelf();
  // The package folder is part of the name: tests run one process on several packages.
  const std::string key = (Runtime::platform ? Runtime::Get().package_dir : std::string()) + '\n' + member;
  if (auto it = shelf.index.find(key); it != shelf.index.end()) {
    shelf.order.splice(shelf.order.begin(), shelf.order, it->second);
    return it->second->picture;
  }
  std::shared_ptr<const Bitmap> picture = G_Assets::NewPicture(member);
  if (!picture) return nullptr;
  const size_t bytes = static_cast<size_t>(picture->Stride()) * picture->Height();
  if (bytes > kBudgetBytes) return picture;
  while (shelf.bytes + bytes > kBudgetBytes && !shelf.order.empty()) {
    shelf.bytes -= shelf.order.back().bytes;
    shelf.index.erase(shelf.order.back().key);
    shelf.order.pop_back();
  }
  shelf.order.push_front(Kept{key, picture, bytes});
  shelf.index[key] = shelf.order.begin();
  shelf.bytes += bytes;
  return picture;
}

size_t PictureShelf::Bytes() { return TheShelf().bytes; }

void PictureShelf::Reset() {
  Shelf& shelf = TheShelf();
  shelf.order.clear();
  shelf.index.clear();
  shelf.bytes = 0;
}
