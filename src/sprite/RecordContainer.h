#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/amf/Amf.h"
#include "sprite/AMF_util.h"
#include "sprite/Amf0RecordStream.h"
#include "sprite/Amf3RecordStream.h"
#include "sprite/RecordBinding.h"

// The common form of the game's data files: one AMF3 byte array holding a zlib
// stream, whose inflated body is a text magic followed by 32-bit counts,
// records and payloads in the order of the file kind. Each item is one
// top-level value: reference tables never reach from one item into another.

// How the records of a file are written, chosen by its magic.
enum class RecordForm {
  Amf0,  // each record an AMF3 byte array holding one AMF0 value
  Amf3,  // each record one AMF3 object with sealed traits
};

enum class DataFileKind { Sprite, LimbInfo, Bg, GlobalData };

// The read of a body, item by item. Every fault throws; nothing is kept.
class RecordContainerReader {
 public:
  // Unwraps the outer byte array and inflates the body; bytes after the outer
  // value are not read.
  explicit RecordContainerReader(std::span<const uint8_t> file);
  // The body goes back to the inflater's kept room.
  ~RecordContainerReader();
  RecordContainerReader(const RecordContainerReader&) = default;
  RecordContainerReader(RecordContainerReader&&) = default;
  RecordContainerReader& operator=(const RecordContainerReader&) = default;
  RecordContainerReader& operator=(RecordContainerReader&&) = default;

  // A body already inflated.
  static RecordContainerReader OfBody(std::vector<uint8_t> body) { return RecordContainerReader(std::move(body), 0); }

  // The compressed bytes of a file, as the outer value holds them.
  static std::shared_ptr<amf::Bytes> OuterBytes(std::span<const uint8_t> file);

  // The magic of `kind`, or the kind's own message when it is none of them.
  RecordForm ReadMagic(DataFileKind kind);
  std::string ReadText();
  int32_t ReadInt32();
  // A count of items that must each still find a byte in the body.
  uint32_t ReadCount();
  // One AMF3 value with reference tables of its own.
  amf::Value ReadValue();
  // Encoded bytes of a picture or the like; any other value gives none.
  std::shared_ptr<amf::Bytes> ReadPayload();

  // Both forms are bound straight from the bytes; whatever that walk cannot
  // bind, the value tree reads or refuses with its own message.
  template <class T>
  std::shared_ptr<T> ReadRecord(RecordForm form) {
    try {
      return form == RecordForm::Amf3 ? ReadRecordDirect<T>() : ReadRecordDirect0<T>();
    } catch (const ReadBudgetExceeded&) {
      // The tree would ask for as much again.
      throw;
    } catch (const std::exception&) {
    }
    return ReadRecordThroughValue<T>(form);
  }

  // Through the generic value tree: the reference for the direct path.
  template <class T>
  std::shared_ptr<T> ReadRecordThroughValue(RecordForm form) {
    std::shared_ptr<T> record;
    if (form == RecordForm::Amf0) {
      amf::Value v = ReadValue();
      if (v.type() != amf::Type::ByteArray) bindings::Fail("a record in a byte array", v);
      record = AMF_util::AMFbytesToObject<T>(*v.AsByteArray());
    } else {
      AMF_util::RegisterClassAlias<T>();
      amf::Value v = ReadValue();
      if (!v.IsNull() && !v.IsUndefined()) {
        BindReader reader;
        record = reader.Bind<T>(v);
      }
    }
    if (!record) throw DataFormatError("a " + BindingOf<T>().alias + " record is missing");
    return record;
  }

  // An AMF3-form record bound from the bytes; throws, reading nothing, when it cannot.
  template <class T>
  std::shared_ptr<T> ReadRecordDirect() {
    AMF_util::RegisterClassAlias<T>();
    Need(1);
    Amf3RecordStream stream(std::span<const uint8_t>(body_).subspan(pos_));
    std::shared_ptr<T> record = stream.ReadTop<T>();
    if (!record) throw DataFormatError("a " + BindingOf<T>().alias + " record is missing");
    pos_ += stream.Used();
    return record;
  }

  // An AMF0-form record bound from the bytes; throws, reading nothing, when it cannot.
  template <class T>
  std::shared_ptr<T> ReadRecordDirect0() {
    const std::span<const uint8_t> bytes = Amf0RecordBytes();
    // As the tree path: the alias is registered once the byte array is read.
    AMF_util::RegisterClassAlias<T>();
    Amf0RecordStream stream(bytes);
    std::shared_ptr<T> record = stream.ReadTop<T>();
    if (!record) throw DataFormatError("a " + BindingOf<T>().alias + " record is missing");
    pos_ = static_cast<size_t>(bytes.data() + bytes.size() - body_.data());
    return record;
  }

  size_t Remaining() const { return body_.size() - pos_; }
  const std::vector<uint8_t>& Body() const { return body_; }

 private:
  RecordContainerReader(std::vector<uint8_t> body, int) : body_(std::move(body)) {}
  void Need(size_t n) const;
  // The bytes of the AMF3 byte array at the read position, which is not moved.
  std::span<const uint8_t> Amf0RecordBytes() const;

  std::vector<uint8_t> body_;
  size_t pos_ = 0;
};

// The same steps in reverse: items into a body, then the body compressed and wrapped.
class RecordContainerWriter {
 public:
  void WriteText(const std::string& text);
  void WriteInt32(int32_t v);
  void WriteValue(const amf::Value& value);
  void WritePayload(const std::shared_ptr<amf::Bytes>& bytes);

  // A data file carries blank what its reader rebuilds.
  template <class T>
  void WriteRecord(const T& record, RecordForm form) {
    AMF_util::RegisterClassAlias<T>();
    BindWriter writer(true);
    amf::Value value = writer.Emit(record);
    if (form == RecordForm::Amf0) {
      WriteValue(amf::Value(std::make_shared<amf::Bytes>(amf::Write0(value))));
    } else {
      WriteValue(value);
    }
  }

  std::vector<uint8_t> Finish(int level = 6) const;
  const std::vector<uint8_t>& Body() const { return body_; }

 private:
  std::vector<uint8_t> body_;
};
