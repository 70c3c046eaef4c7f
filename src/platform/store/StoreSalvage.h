#pragma once
// Reads the stores of a damaged database file straight from its pages, for a
// file that SQLite refuses to open or stops reading at the damage: a file cut
// short, a damaged header, a lost registry or table page. Every length,
// offset and page number is checked against the bytes present; nothing in
// the file is trusted to be sound.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace storesalvage {

// A store database larger than this is read only this far.
constexpr size_t kMaxFileBytes = size_t{64} << 20;

struct Store {
  std::string name, path;
  std::map<std::string, std::vector<uint8_t>> rows;  // key -> stored value bytes
};

struct Salvaged {
  std::map<int64_t, Store> stores;  // by table id, as the registry names them
  // Rows of store tables that no readable registry row names: they cannot be
  // given back to their store and stay only in the damaged file.
  size_t unnamed_rows = 0;
};

Salvaged Read(std::span<const uint8_t> file);

// The page size that the header's field (the two bytes at offset 16) states,
// 1 standing for 65536; 0 when it states none the format allows.
uint32_t PageSizeOf(uint32_t stated);

// Reads the first `most` bytes of the file at `path` (all of a shorter one);
// false with a reason when it cannot be opened or read.
bool ReadStart(const std::string& path, size_t most, std::vector<uint8_t>* bytes, std::string* error);

// Reads the file at `path` (at most kMaxFileBytes); false with a reason when
// it cannot be read at all.
bool ReadFile(const std::string& path, Salvaged* out, std::string* error);

}  // namespace storesalvage
