#include "platform/store/StoreSalvage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <utility>

namespace storesalvage {
namespace {

// The kinds of b-tree page of the file format.
constexpr uint8_t kIndexInterior = 2;
constexpr uint8_t kTableInterior = 5;
constexpr uint8_t kIndexLeaf = 10;
constexpr uint8_t kTableLeaf = 13;

constexpr int kMaxDepth = 20;       // far deeper than any store's tree
constexpr size_t kMaxColumns = 16;  // the store's tables and the schema have at most 5
constexpr int64_t kMaxTableId = 999999999999999;

struct Column {
  enum class Kind { Null, Int, Real, Text, Blob };
  Kind kind = Kind::Null;
  int64_t number = 0;
  std::vector<uint8_t> bytes;

  bool IsText() const { return kind == Kind::Text; }
  std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};
using Record = std::vector<Column>;

uint16_t U16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] << 8 | b[at + 1]); }

uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
         static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// The format's variable-length integer: up to 9 bytes, the ninth whole.
bool Varint(std::span<const uint8_t> b, size_t& at, uint64_t* value) {
  uint64_t v = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= b.size()) return false;
    const uint8_t byte = b[at++];
    if (i == 8) {
      *value = v << 8 | byte;
      return true;
    }
    v = v << 7 | (byte & 0x7f);
    if ((byte & 0x80) == 0) {
      *value = v;
      return true;
    }
  }
  return false;
}

class File {
 public:
  explicit File(std::span<const uint8_t> bytes) : bytes_(bytes) {
    uint32_t stated = bytes.size() >= 18 ? PageSizeOf(U16(bytes, 16)) : 0;
    // A damaged header may state no page size or a wrong one: the size at
    // which the most pages start as b-tree pages is the file's.
    uint32_t best = stated != 0 ? stated : 4096;
    size_t best_score = Score(best);
    for (uint32_t size = 512; size <= 65536; size *= 2) {
      const size_t score = Score(size);
      if (score > best_score) {
        best = size;
        best_score = score;
      }
    }
    page_size_ = best;
    // Reserved bytes at each page's end: what the header says, unless that is
    // more than any store would keep (a damaged byte).
    const uint32_t reserved = bytes.size() > 20 && bytes[20] <= 64 ? bytes[20] : 0;
    usable_ = page_size_ - reserved;
    pages_ = static_cast<uint32_t>((bytes.size() + page_size_ - 1) / page_size_);
  }

  uint32_t pages() const { return pages_; }
  uint32_t usable() const { return usable_; }
  size_t size() const { return bytes_.size(); }
  std::span<const uint8_t> header() const { return bytes_.first(std::min<size_t>(bytes_.size(), 100)); }

  // The bytes of page n (from 1) that lie in the usable area and in the
  // file; short or empty where the file is cut.
  std::span<const uint8_t> Page(uint32_t n) const {
    if (n < 1 || n > pages_) return {};
    const size_t start = static_cast<size_t>(n - 1) * page_size_;
    return bytes_.subspan(start, std::min<size_t>(usable_, bytes_.size() - start));
  }

 private:
  // How many pages after the first read as b-tree pages at `size`, every
  // cell pointer inside the page. At half the true size most pages point past
  // their end, and at twice the size only every other page starts a page.
  size_t Score(uint32_t size) const {
    size_t score = 0;
    for (size_t start = size; start + 12 <= bytes_.size(); start += size) {
      const uint8_t kind = bytes_[start];
      if (kind != kIndexInterior && kind != kTableInterior && kind != kIndexLeaf && kind != kTableLeaf) continue;
      const size_t array = start + (kind == kIndexLeaf || kind == kTableLeaf ? 8 : 12);
      const size_t count = U16(bytes_, start + 3);
      const size_t content = U16(bytes_, start + 5) == 0 ? 65536 : U16(bytes_, start + 5);
      if (array - start + 2 * count > content || content > size || array + 2 * count > bytes_.size()) continue;
      bool inside = true;
      for (size_t i = 0; i < count && inside; ++i) {
        const size_t cell = U16(bytes_, array + 2 * i);
        inside = cell >= content && cell < size;
      }
      if (inside) ++score;
    }
    return score;
  }

  std::span<const uint8_t> bytes_;
  uint32_t page_size_ = 4096;
  uint32_t usable_ = 4096;
  uint32_t pages_ = 0;
};

bool IsLeaf(uint8_t kind) { return kind == kIndexLeaf || kind == kTableLeaf; }

// A b-tree page as far as it can be read: the offsets of its cells and, for
// an interior page, its right-most child.
struct BtreePage {
  uint8_t kind = 0;
  std::vector<size_t> cells;
  uint32_t right = 0;
  bool sound = true;  // the header and every cell pointer are as the format wants
};

// Reads page n as a page of `kind`. A header whose cell count or content
// start cannot be right still gives the cells its pointers reach, up to the
// first pointer that cannot be one.
std::optional<BtreePage> ReadPage(const File& f, uint32_t n, uint8_t kind) {
  const std::span<const uint8_t> page = f.Page(n);
  const size_t top = n == 1 ? 100 : 0;
  const size_t array = top + (IsLeaf(kind) ? 8 : 12);
  if (page.size() < array) return std::nullopt;
  BtreePage p;
  p.kind = kind;
  p.sound = page[top] == kind;
  if (!IsLeaf(kind)) p.right = U32(page, top + 8);
  const size_t count = U16(page, top + 3);
  const size_t content = U16(page, top + 5) == 0 ? 65536 : U16(page, top + 5);
  const size_t most = (f.usable() - array) / 2;
  const bool header = count <= most && array + 2 * count <= content && content <= f.usable();
  p.sound = p.sound && header;
  // The free blocks hold cells deleted or replaced: a pointer into one is
  // damaged, and what it reaches is an older value.
  std::vector<std::pair<size_t, size_t>> free;
  for (size_t block = U16(page, top + 1); block != 0 && free.size() < f.usable() / 4;) {
    if (block < array || block + 4 > page.size() || (!free.empty() && block <= free.back().first)) break;
    free.emplace_back(block, block + U16(page, block + 2));
    block = U16(page, block);
  }
  auto in_free_block = [&free](size_t cell) {
    return std::any_of(free.begin(), free.end(), [cell](const auto& b) { return cell >= b.first && cell < b.second; });
  };
  // Below the content start lies space no cell uses, which may still hold a
  // removed row; the start is trusted whenever it can be right.
  const size_t lowest = array + 2 * (header ? count : 0) <= content && content <= f.usable() ? content : array;
  const size_t pointers = header ? count : most;
  for (size_t i = 0; i < pointers; ++i) {
    const size_t at = array + 2 * i;
    if (at + 2 > page.size()) {
      p.sound = false;
      break;
    }
    const size_t cell = U16(page, at);
    if (!header && (cell < at + 2 || cell >= f.usable())) break;
    if (cell < std::max(lowest, at + 2) || cell >= page.size() || in_free_block(cell)) {
      p.sound = false;
      continue;
    }
    p.cells.push_back(cell);
  }
  return p;
}

// Page n as a table page (`table`) or an index page. A kind byte that is
// neither is read as the leaf its parent expects.
std::optional<BtreePage> OpenPage(const File& f, uint32_t n, bool table) {
  const std::span<const uint8_t> page = f.Page(n);
  const size_t top = n == 1 ? 100 : 0;
  if (page.size() <= top) return std::nullopt;
  const uint8_t kind = page[top];
  if (table ? kind == kTableInterior || kind == kTableLeaf : kind == kIndexInterior || kind == kIndexLeaf) {
    return ReadPage(f, n, kind);
  }
  auto leaf = ReadPage(f, n, table ? kTableLeaf : kIndexLeaf);
  if (leaf) leaf->sound = false;
  return leaf;
}

// What a salvage has read so far: the pages it took (each is read once) and
// the payload bytes it may still copy. A sound file gives no more payload
// than its size; cells that overlap or repeat do, and run out of it.
struct Reading {
  explicit Reading(const File& file) : f(file), budget(2 * file.size() + 65536) {}
  const File& f;
  std::set<uint32_t> used;
  uint64_t budget;
};

// The payload of the cell whose payload starts at `at`, its overflow pages
// followed; false when any of it lies outside the file or on a page already
// read.
bool Payload(Reading& reading, std::span<const uint8_t> page, size_t at, uint64_t size, bool index,
             std::vector<uint8_t>* out) {
  const File& f = reading.f;
  if (size > f.size() || size > reading.budget) return false;
  reading.budget -= size;
  const uint64_t u = f.usable();
  const uint64_t most = index ? (u - 12) * 64 / 255 - 23 : u - 35;
  const uint64_t least = (u - 12) * 32 / 255 - 23;
  uint64_t local = size;
  if (size > most) {
    const uint64_t k = least + (size - least) % (u - 4);
    local = k <= most ? k : least;
  }
  if (at + local > page.size()) return false;
  out->assign(page.begin() + static_cast<ptrdiff_t>(at), page.begin() + static_cast<ptrdiff_t>(at + local));
  if (local == size) return true;
  if (at + local + 4 > page.size()) return false;
  uint32_t next = U32(page, at + local);
  uint64_t left = size - local;
  std::set<uint32_t> chain;
  while (left > 0) {
    if (next < 2 || next > f.pages() || reading.used.count(next) != 0 || !chain.insert(next).second) return false;
    const std::span<const uint8_t> over = f.Page(next);
    const uint64_t chunk = std::min<uint64_t>(left, u - 4);
    if (over.size() < 4 + chunk) return false;
    out->insert(out->end(), over.begin() + 4, over.begin() + 4 + static_cast<ptrdiff_t>(chunk));
    left -= chunk;
    next = U32(over, 0);
  }
  reading.used.insert(chain.begin(), chain.end());
  return true;
}

std::optional<Record> ParseRecord(std::span<const uint8_t> p) {
  size_t at = 0;
  uint64_t header = 0;
  if (!Varint(p, at, &header) || header < at || header > p.size()) return std::nullopt;
  std::vector<uint64_t> types;
  while (at < header) {
    uint64_t type = 0;
    if (!Varint(p.first(header), at, &type) || types.size() == kMaxColumns) return std::nullopt;
    types.push_back(type);
  }
  Record record;
  size_t body = header;
  for (const uint64_t type : types) {
    static constexpr size_t kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
    Column c;
    size_t size = 0;
    if (type >= 1 && type <= 7) {
      size = type == 7 ? 8 : kIntBytes[type];
      c.kind = type == 7 ? Column::Kind::Real : Column::Kind::Int;
    } else if (type == 8 || type == 9) {
      c.kind = Column::Kind::Int;
      c.number = type == 9 ? 1 : 0;
    } else if (type >= 12) {
      size = static_cast<size_t>(std::min<uint64_t>((type - 12) / 2, p.size()));
      c.kind = type % 2 == 0 ? Column::Kind::Blob : Column::Kind::Text;
    } else if (type != 0) {
      return std::nullopt;
    }
    if (size > p.size() - body) return std::nullopt;
    if (c.kind == Column::Kind::Int && size > 0) {
      uint64_t v = p[body] & 0x80 ? ~uint64_t{0} : 0;
      for (size_t i = 0; i < size; ++i) v = v << 8 | p[body + i];
      c.number = static_cast<int64_t>(v);
    } else if (c.kind == Column::Kind::Text || c.kind == Column::Kind::Blob) {
      c.bytes.assign(p.begin() + static_cast<ptrdiff_t>(body), p.begin() + static_cast<ptrdiff_t>(body + size));
    }
    body += size;
    record.push_back(std::move(c));
  }
  if (body != p.size()) return std::nullopt;
  return record;
}

// The record of the b-tree cell at `at` of `page`, and in a table its rowid;
// none where any of it cannot be read.
std::optional<Record> CellRecord(Reading& reading, std::span<const uint8_t> page, size_t at, bool table,
                                 uint64_t* rowid) {
  uint64_t size = 0;
  std::vector<uint8_t> payload;
  if (!Varint(page, at, &size) || (table && !Varint(page, at, rowid)) ||
      !Payload(reading, page, at, size, !table, &payload)) {
    return std::nullopt;
  }
  return ParseRecord(payload);
}

using RowFn = std::function<void(int64_t rowid, const Record&)>;

// Walks a table or index b-tree from `root`, giving each record it reads.
// Pages already walked are not walked again. Returns whether the whole tree
// could be read.
class TreeWalk {
 public:
  explicit TreeWalk(Reading& reading) : reading_(reading), f_(reading.f) {}

  bool Table(uint32_t root, const RowFn& row) {
    whole_ = true;
    Visit(root, true, row, 0);
    return whole_;
  }
  bool Index(uint32_t root, const RowFn& row) {
    whole_ = true;
    Visit(root, false, row, 0);
    return whole_;
  }

 private:
  void Visit(uint32_t n, bool table, const RowFn& row, int depth) {
    if (depth > kMaxDepth || n < 1 || n > f_.pages() || !reading_.used.insert(n).second) {
      whole_ = false;
      return;
    }
    const auto p = OpenPage(f_, n, table);
    if (!p) {
      whole_ = false;
      return;
    }
    whole_ = whole_ && p->sound;
    const std::span<const uint8_t> page = f_.Page(n);
    for (size_t at : p->cells) {
      if (!IsLeaf(p->kind)) {
        if (at + 4 > page.size()) {
          whole_ = false;
          continue;
        }
        Visit(U32(page, at), table, row, depth + 1);
        at += 4;
        // An interior table cell holds only a key; an interior index cell a whole record.
        if (table) continue;
      }
      uint64_t rowid = 0;
      const std::optional<Record> record = CellRecord(reading_, page, at, table, &rowid);
      if (record) {
        row(static_cast<int64_t>(rowid), *record);
      } else {
        whole_ = false;
      }
    }
    if (!IsLeaf(p->kind)) Visit(p->right, table, row, depth + 1);
  }

  Reading& reading_;
  const File& f_;
  bool whole_ = true;
};

// The pages on the freelist, as far as its trunk pages can be followed.
std::set<uint32_t> FreePages(const File& f) {
  std::set<uint32_t> free;
  const std::span<const uint8_t> header = f.header();
  if (header.size() < 40) return free;
  uint32_t trunk = U32(header, 32);
  while (trunk >= 2 && trunk <= f.pages() && free.insert(trunk).second) {
    const std::span<const uint8_t> page = f.Page(trunk);
    if (page.size() < 8) break;
    const size_t leaves = std::min<size_t>(U32(page, 4), (page.size() - 8) / 4);
    for (size_t i = 0; i < leaves; ++i) {
      const uint32_t leaf = U32(page, 8 + 4 * i);
      if (leaf >= 2 && leaf <= f.pages()) free.insert(leaf);
    }
    trunk = U32(page, 0);
  }
  return free;
}

// "store_12" -> 12.
std::optional<int64_t> StoreTableId(const std::string& name) {
  if (name.size() <= 6 || name.size() > 21 || name.compare(0, 6, "store_") != 0 || name[6] == '0') return std::nullopt;
  int64_t id = 0;
  for (size_t i = 6; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    id = id * 10 + (name[i] - '0');
  }
  return id <= kMaxTableId ? std::optional<int64_t>(id) : std::nullopt;
}

bool IsValueColumn(const Column& c) { return c.kind == Column::Kind::Blob || c.kind == Column::Kind::Text; }

struct SchemaEntry {
  std::string type;
  int64_t root = 0;
};

using Rows = std::map<std::string, std::vector<uint8_t>>;

// One salvage of one file, step by step: the schema, the registry, the store
// tables, then the leaves no tree reached.
class Salvage {
 public:
  explicit Salvage(std::span<const uint8_t> bytes)
      : f_(bytes.first(std::min(bytes.size(), kMaxFileBytes))), reading_(f_), walk_(reading_) {}

  Salvaged Run() {
    ReadSchema();
    ReadRegistry();
    ReadTables();
    ReadLooseLeaves();
    return Assemble();
  }

 private:
  // A name that two readable rows give different pages is left out.
  void ReadSchema() {
    std::set<std::string> doubtful;
    walk_.Table(1, [&](int64_t, const Record& r) {
      if (r.size() != 5 || !r[0].IsText() || !r[1].IsText() || r[3].kind != Column::Kind::Int) return;
      const std::string name = r[1].Text();
      auto [it, added] = schema_.emplace(name, SchemaEntry{r[0].Text(), r[3].number});
      if (!added && (it->second.root != r[3].number || it->second.type != r[0].Text())) doubtful.insert(name);
    });
    for (const std::string& name : doubtful) schema_.erase(name);
  }

  uint32_t RootOf(const std::string& name, const char* type) const {
    auto it = schema_.find(name);
    if (it == schema_.end() || it->second.type != type || it->second.root < 1 || it->second.root > UINT32_MAX) {
      return 0;
    }
    return static_cast<uint32_t>(it->second.root);
  }

  void NameStore(int64_t id, std::string name, std::string path) {
    if (id >= 1 && id <= kMaxTableId) registry_.emplace(id, std::make_pair(std::move(name), std::move(path)));
  }

  // From the registry's table, then from its index of (name, path), which
  // still names the stores when the table's page is lost.
  void ReadRegistry() {
    if (const uint32_t root = RootOf("store_registry", "table")) {
      registry_whole_ = walk_.Table(root, [this](int64_t rowid, const Record& r) {
        if (r.size() != 3 || !r[1].IsText() || !r[2].IsText()) return;
        if (r[0].kind != Column::Kind::Null && !(r[0].kind == Column::Kind::Int && r[0].number == rowid)) return;
        NameStore(rowid, r[1].Text(), r[2].Text());
      });
    }
    if (const uint32_t root = RootOf("sqlite_autoindex_store_registry_1", "index")) {
      walk_.Index(root, [this](int64_t, const Record& r) {
        if (r.size() == 3 && r[0].IsText() && r[1].IsText() && r[2].kind == Column::Kind::Int) {
          NameStore(r[2].number, r[0].Text(), r[1].Text());
        }
      });
    }
  }

  void ReadTables() {
    for (const auto& [name, entry] : schema_) {
      const auto id = StoreTableId(name);
      const uint32_t root = RootOf(name, "table");
      if (!id || root == 0) continue;
      Rows& rows = tables_[*id];
      const bool whole = walk_.Table(root, [&rows](int64_t, const Record& r) {
        if (r.size() == 2 && r[0].IsText() && IsValueColumn(r[1])) rows.emplace(r[0].Text(), r[1].bytes);
      });
      if (!whole) short_of_pages_.insert(*id);
    }
  }

  // Leaf pages that no tree reached and the freelist does not hold lost their
  // parent. A row seen twice with two values is left out.
  void ReadLooseLeaves() {
    const std::set<uint32_t> free = FreePages(f_);
    std::set<std::string> doubtful;
    for (uint32_t n = 2; n <= f_.pages(); ++n) {
      const std::span<const uint8_t> page = f_.Page(n);
      if (reading_.used.count(n) != 0 || free.count(n) != 0 || page.empty() || page[0] != kTableLeaf) continue;
      const auto p = ReadPage(f_, n, kTableLeaf);
      if (!p || !p->sound) continue;
      for (size_t at : p->cells) {
        uint64_t rowid = 0;
        const auto r = CellRecord(reading_, page, at, true, &rowid);
        if (!r) continue;
        if (r->size() == 2 && (*r)[0].IsText() && IsValueColumn((*r)[1])) {
          auto [it, added] = loose_.emplace((*r)[0].Text(), (*r)[1].bytes);
          if (!added && it->second != (*r)[1].bytes) doubtful.insert(it->first);
        } else if (!registry_whole_ && r->size() == 3 && (*r)[0].kind == Column::Kind::Null && (*r)[1].IsText() &&
                   (*r)[2].IsText()) {
          NameStore(static_cast<int64_t>(rowid), (*r)[1].Text(), (*r)[2].Text());
        }
      }
    }
    for (const std::string& key : doubtful) loose_.erase(key);
  }

  // The loose rows go to the one table that lost pages (or whose schema row
  // is lost); with several, no row can be placed. One table per store: a
  // (name, path) that two ids claim keeps the first.
  Salvaged Assemble() {
    for (const auto& [id, names] : registry_) {
      if (tables_.count(id) == 0) short_of_pages_.insert(id);
    }
    Salvaged out;
    if (short_of_pages_.size() == 1) {
      Rows& rows = tables_[*short_of_pages_.begin()];
      for (auto& [key, value] : loose_) rows.emplace(key, std::move(value));
    } else if (short_of_pages_.size() > 1) {
      out.unnamed_rows += loose_.size();
    }
    std::set<std::pair<std::string, std::string>> named;
    for (auto& [id, names] : registry_) {
      if (!named.insert(names).second) continue;
      Store& s = out.stores[id];
      s.name = names.first;
      s.path = names.second;
      if (auto it = tables_.find(id); it != tables_.end()) s.rows = std::move(it->second);
    }
    for (const auto& [id, rows] : tables_) {
      if (out.stores.count(id) == 0) out.unnamed_rows += rows.size();
    }
    return out;
  }

  const File f_;
  Reading reading_;
  TreeWalk walk_;
  std::map<std::string, SchemaEntry> schema_;
  std::map<int64_t, std::pair<std::string, std::string>> registry_;
  bool registry_whole_ = false;
  std::map<int64_t, Rows> tables_;
  std::set<int64_t> short_of_pages_;
  Rows loose_;
};

}  // namespace

uint32_t PageSizeOf(uint32_t v) {
  if (v == 1) return 65536;
  if (v >= 512 && v <= 32768 && (v & (v - 1)) == 0) return v;
  return 0;
}

bool ReadStart(const std::string& path, size_t most, std::vector<uint8_t>* bytes, std::string* error) {
  bytes->clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  uint8_t buffer[65536];
  while (bytes->size() < most) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, most - bytes->size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = "cannot read " + path + ": " + std::strerror(errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    bytes->insert(bytes->end(), buffer, buffer + n);
  }
  close(fd);
  return true;
}

Salvaged Read(std::span<const uint8_t> bytes) { return Salvage(bytes).Run(); }

bool ReadFile(const std::string& path, Salvaged* out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadStart(path, kMaxFileBytes, &bytes, error)) return false;
  *out = Read(bytes);
  return true;
}

}  // namespace storesalvage
