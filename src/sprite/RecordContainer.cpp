/*
 * Unwraps a data file into an inflated body and walks it item by item, or builds such a body and
 * wraps it again. The reader's constructor inflates the byte array once; after that the read
 * methods share one position in the body, so calls must follow the order in which the items were
 * written, magic first. The writer appends to its own body, and Finish compresses and wraps the
 * result. Integers and text lengths are big-endian on both sides.
 */
#include "sprite/RecordContainer.h"

#include "platform/codec/amf/ByteCursor.h"
#include "platform/codec/zlib/Zlib.h"

#include <optional>

namespace {

struct KindMagics {
  const char* plain;
  const char* amf3;  // none: the kind has only the plain form
  const char* message;
};

KindMagics MagicsOf(DataFileKind kind) {
  switch (kind) {
    case DataFileKind::Sprite:
      return {"Spt", "SptO", "Invalid Sprite file."};
    case DataFileKind::LimbInfo:
      return {"limbInfo", "limbInfoO", "Invalid lmi file."};
    case DataFileKind::Bg:
      return {"Bg", "BgO", "Invalid Bg file."};
    case DataFileKind::GlobalData:
      break;
  }
  // Reached by GlobalData; its null second magic makes ReadMagic skip the AMF3 comparison.
  return {"gdat", nullptr, "Invalid dat file."};
}

}  // namespace

std::shared_ptr<amf::Bytes> RecordContainerReader::OuterBytes(std::span<const uint8_t> file) {
  if (file.empty()) throw DataFormatError("not a data file: no bytes");
  amf::Value outer = amf::Read3(file);
  if (outer.type() != amf::Type::ByteArray) bindings::Fail("a data file in a byte array", outer);
  return outer.AsByteArray();
}

namespace {

// The compressed bytes where the file holds them, for the usual outer value (a
// byte-array marker, an inline length that fits); none for anything else,
// which the value reader then reads or refuses with its own message.
std::optional<std::span<const uint8_t>> OuterSpan(std::span<const uint8_t> file) {
  if (file.size() < 2 || file[0] != amf3_markers::kByteArray) return std::nullopt;
  uint32_t header = 0;
  size_t pos = 1;
  for (int k = 0; k < 4; ++k) {
    if (pos >= file.size()) return std::nullopt;
    const uint8_t b = file[pos++];
    // The first three bytes give 7 bits each and the fourth all 8, 29 in total. Bytes 0x82 0x01
    // make 2 << 7 | 1 = 257: the low bit marks inline data, the rest a length of 128.
    if (k == 3) {
      header = header << 8 | b;
      break;
    }
    header = header << 7 | (b & 0x7F);
    if (!(b & 0x80)) break;
  }
  if (!(header & 1)) return std::nullopt;
  const size_t length = header >> 1;
  // pos never passes file.size() here, so the subtraction cannot wrap.
  if (length > file.size() - pos) return std::nullopt;
  return file.subspan(pos, length);
}

std::vector<uint8_t> InflateBody(std::span<const uint8_t> file) {
  // The span points into the file, which spares a copy of the compressed bytes.
  if (auto bytes = OuterSpan(file)) return zlib::InflateLent(*bytes);
  return zlib::InflateLent(*RecordContainerReader::OuterBytes(file));
}

}  // namespace

RecordContainerReader::RecordContainerReader(std::span<const uint8_t> file) : body_(InflateBody(file)) {}

RecordContainerReader::~RecordContainerReader() { zlib::GiveBack(std::move(body_)); }

void RecordContainerReader::Need(size_t n) const {
  // Comparing with what remains, rather than adding n to the position, keeps a huge n from
  // overflowing.
  if (n > Remaining()) throw DataFormatError("the body ends inside an item");
}

std::span<const uint8_t> RecordContainerReader::Amf0RecordBytes() const {
  amf::detail::ByteReader in(std::span<const uint8_t>(body_).subspan(pos_));
  if (in.U8("value marker") != amf3_markers::kByteArray) throw DataFormatError("not a byte array");
  const uint32_t header = in.U29("byte array header");
  if (!(header & 1)) throw DataFormatError("a byte array by reference");
  // The span points into body_, and ReadRecordDirect0 works out the next position from its end.
  return in.Take(header >> 1, "byte array");
}

RecordForm RecordContainerReader::ReadMagic(DataFileKind kind) {
  const KindMagics magics = MagicsOf(kind);
  std::string magic = ReadText();
  if (magic == magics.plain) return RecordForm::Amf0;
  if (magics.amf3 && magic == magics.amf3) return RecordForm::Amf3;
  throw DataFormatError(magics.message);
}

std::string RecordContainerReader::ReadText() {
  Need(2);
  size_t n = (size_t{body_[pos_]} << 8) | body_[pos_ + 1];
  pos_ += 2;
  // The length is already consumed when this throws, so a failed read leaves the position inside
  // the item.
  Need(n);
  std::string text(reinterpret_cast<const char*>(body_.data() + pos_), n);
  pos_ += n;
  return text;
}

int32_t RecordContainerReader::ReadInt32() {
  Need(4);
  uint32_t u = (uint32_t{body_[pos_]} << 24) | (uint32_t{body_[pos_ + 1]} << 16) | (uint32_t{body_[pos_ + 2]} << 8) |
               uint32_t{body_[pos_ + 3]};
  pos_ += 4;
  return static_cast<int32_t>(u);
}

// Counts are read as unsigned, so a negative one is simply far too large.
uint32_t RecordContainerReader::ReadCount() {
  uint32_t count = static_cast<uint32_t>(ReadInt32());
  // An item takes at least one byte, so a larger count is refused before a caller can size a list
  // by it.
  if (count > Remaining()) throw DataFormatError("a count of " + std::to_string(count) + " items in " +
                                                 std::to_string(Remaining()) + " bytes");
  return count;
}

amf::Value RecordContainerReader::ReadValue() {
  Need(1);
  size_t used = 0;
  amf::Value v = amf::Read3(std::span<const uint8_t>(body_).subspan(pos_), &used);
  // Moves only after a successful decode, by the bytes the value took.
  pos_ += used;
  return v;
}

std::shared_ptr<amf::Bytes> RecordContainerReader::ReadPayload() {
  amf::Value v = ReadValue();
  // The value is consumed whatever its type, so the next item is still read from its start.
  return v.type() == amf::Type::ByteArray ? v.AsByteArray() : nullptr;
}

void RecordContainerWriter::WriteText(const std::string& text) {
  // Checked before the first push, so a refused text leaves the body unchanged.
  if (text.size() > 0xFFFF) throw DataFormatError("a text too long for its 16-bit length");
  body_.push_back(static_cast<uint8_t>(text.size() >> 8));
  body_.push_back(static_cast<uint8_t>(text.size()));
  body_.insert(body_.end(), text.begin(), text.end());
}

void RecordContainerWriter::WriteInt32(int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int shift = 24; shift >= 0; shift -= 8) body_.push_back(static_cast<uint8_t>(u >> shift));
}

void RecordContainerWriter::WriteValue(const amf::Value& value) {
  amf::Bytes bytes = amf::Write3(value);
  body_.insert(body_.end(), bytes.begin(), bytes.end());
}

void RecordContainerWriter::WritePayload(const std::shared_ptr<amf::Bytes>& bytes) {
  // A missing payload still takes its place as a null, which ReadPayload turns back into an empty
  // pointer.
  WriteValue(bytes ? amf::Value(bytes) : amf::Value::Null());
}

std::vector<uint8_t> RecordContainerWriter::Finish(int level) const {
  // The body is only read here, so it can still be extended and finished again.
  auto compressed = std::make_shared<amf::Bytes>(zlib::Deflate(body_, level));
  return amf::Write3(amf::Value(compressed));
}
