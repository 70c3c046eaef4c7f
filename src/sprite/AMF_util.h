#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/codec/amf/Amf.h"
#include "sprite/RecordBinding.h"
#include "sprite/SpriteBindings.h"

// Registers record aliases and turns one record into AMF0 bytes and back.
// Registration is global and only grows: once registered, an alias types
// records in every later read and write, in both encodings.
struct AMF_util {
  // Aliases in the order they were registered.
  static std::vector<std::string> registered;

  template <class T>
  static void RegisterClassAlias() {
    RegisterAlias(BindingOf<T>().alias);
  }

  template <class T>
  static amf::Bytes ObjectToAMFbytes(const T& record) {
    RegisterClassAlias<T>();
    BindWriter writer;
    return amf::Write0(writer.Emit(record));
  }

  // Reads one AMF0 value from the first byte; a null value gives no record.
  template <class T>
  static std::shared_ptr<T> AMFbytesToObject(std::span<const uint8_t> bytes) {
    RegisterClassAlias<T>();
    if (bytes.empty()) throw DataFormatError("no bytes to read a record from");
    amf::Value value = amf::Read0(bytes);
    if (value.IsNull() || value.IsUndefined()) return nullptr;
    BindReader reader;
    return reader.Bind<T>(value);
  }

  // A new record with the same members; nested records and lists are copied too.
  template <class T>
  static std::shared_ptr<T> Clone(const T& record) {
    amf::Bytes bytes = ObjectToAMFbytes(record);
    return AMFbytesToObject<T>(bytes);
  }

  static void RegisterAlias(const std::string& alias);
  static bool IsRegistered(const std::string& alias);
  static void Reset();

 private:
  static std::unordered_set<std::string> lookup_;
};
