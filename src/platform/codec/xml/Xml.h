#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small XML reader: a plain element tree copied out of the parser. It
// refuses document type declarations (and with them entity declarations),
// oversized input and nesting beyond a fixed depth.
namespace xml {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // in document order
  std::string text;  // the element's own text and CDATA runs, each trimmed, joined in order
  std::vector<Element> children;  // child elements in document order

  const std::string& Name() const { return name; }
  const std::string& Text() const { return text; }
  const std::string* Attribute(std::string_view key) const;
  const Element* Child(std::string_view child_name) const;  // the first child of that name
  std::vector<const Element*> Children(std::string_view child_name) const;
};

struct Document {
  Element root;
};

constexpr size_t kDefaultMaxBytes = size_t{4} << 20;
constexpr int kMaxDepth = 128;

Document Parse(std::span<const uint8_t> bytes, size_t max_bytes = kDefaultMaxBytes);
Document Parse(std::string_view text, size_t max_bytes = kDefaultMaxBytes);

}  // namespace xml
