// A damaged store database: the bytes read as the store's set-aside path
// reads the file it keeps, from the page-size guess through every tree,
// overflow chain and loose leaf to the stores it gives back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/store/StoreSalvage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const storesalvage::Salvaged got = storesalvage::Read(std::span<const uint8_t>(data, size));
  // The salvage copies no more than twice the file and 64 KiB, however its
  // cells overlap or repeat; more would let a small file fill the memory.
  const uint64_t budget = 2 * uint64_t{size} + 65536;
  uint64_t copied = 0;
  for (const auto& entry : got.stores) {
    const storesalvage::Store& store = entry.second;
    copied += store.name.size() + store.path.size();
    for (const auto& [key, value] : store.rows) copied += key.size() + value.size();
  }
  if (copied > budget) {
    std::fprintf(stderr, "salvage: %llu bytes copied out of a file of %zu\n", static_cast<unsigned long long>(copied),
                 size);
    std::abort();
  }
  return 0;
}
