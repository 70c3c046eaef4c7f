#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/amf/Amf.h"
#include "sprite/JointList.h"
#include "sprite/RecordBinding.h"

// What the AMF0 and AMF3 record streams share: the depth guard, the table of
// bound records, the class check and the rule for points. `Stream` is the
// stream itself, which names its format in kFormat.
template <class Stream>
class RecordStreamCore {
 public:
  // The walk cannot bind this item; its callers read it through the tree.
  struct Unsupported : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

 protected:
  // The field that holds a bound record; nothing assigns it again during the
  // item (members and table keys given twice go through the tree, lists are
  // sized before their entries), so a reference can copy from it without the
  // table owning the record.
  struct BoundRecord {
    const void* owner;
    const void* binding;
  };
  class DepthGuard {
   public:
    explicit DepthGuard(RecordStreamCore& s) : s_(s) {
      if (++s_.depth_ > kMaxDepth) [[unlikely]] s_.TooDeep();
    }
    ~DepthGuard() { --s_.depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    RecordStreamCore& s_;
  };

  static constexpr int kMaxDepth = amf::ReadOptions{}.max_depth;
  [[noreturn, gnu::cold, gnu::noinline]] void TooDeep() {
    --depth_;
    throw amf::DecodeError(std::string(Stream::kFormat) + ": nesting deeper than " + std::to_string(kMaxDepth));
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void Mismatch(const char* what) {
    throw DataFormatError(std::string("expected ") + what);
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void Unsupport(const char* what) { throw Unsupported(what); }

  // BindingOf lives in another unit; its answer never changes.
  template <class R>
  static const RecordBinding<R>& CachedBinding() {
    static const RecordBinding<R>& binding = BindingOf<R>();
    return binding;
  }

  // A record's place names its class, which must be registered.
  void CheckClass(std::string_view class_name, const std::string& alias, const void* binding) {
    if (class_name != alias) throw DataFormatError("a record of another class where a " + alias + " record belongs");
    if (std::find(registered_.begin(), registered_.end(), binding) != registered_.end()) return;
    if (!AliasRegistered(alias)) throw DataFormatError("class alias " + alias + " is not registered");
    registered_.push_back(binding);
  }

  // Keeps the field a record is bound into; its index comes back through a reference.
  template <class R>
  uint32_t AddBound(std::shared_ptr<R>& f) {
    records_.push_back(BoundRecord{&f, &CachedBinding<R>()});
    return static_cast<uint32_t>(records_.size() - 1);
  }
  // A reference to a record bound before gives the same record, of the same class.
  template <class R>
  void CopyBound(uint32_t index, std::shared_ptr<R>& f) const {
    const BoundRecord& bound = records_[index];
    if (bound.binding != &CachedBinding<R>()) throw DataFormatError("one object bound as two record classes");
    f = *static_cast<const std::shared_ptr<R>*>(bound.owner);
  }

  // The tree path takes the first x and the first y of a point and looks at nothing else.
  struct PointSeen {
    bool x = false;
    bool y = false;
  };
  void PointMember(XY& f, PointSeen& seen, std::string_view name) {
    Stream& s = static_cast<Stream&>(*this);
    if (!seen.x && name.size() == 1 && name[0] == 'x') {
      seen.x = true;
      s.Field(f.x);
    } else if (!seen.y && name.size() == 1 && name[0] == 'y') {
      seen.y = true;
      s.Field(f.y);
    } else {
      s.Skip(s.Marker());
    }
  }

  int depth_ = 0;
  std::vector<BoundRecord> records_;
  std::vector<const void*> registered_;  // bindings whose alias was found registered
};
