#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/xml/Xml.h"

// How the story readers see XML: only direct children count, and an element's
// text is its content.
namespace storyxml {

inline const xml::Element* Child(const xml::Element& e, const char* name) { return e.Child(name); }
inline bool Has(const xml::Element& e, const char* name) { return e.Child(name) != nullptr; }
inline std::vector<const xml::Element*> ChildrenNamed(const xml::Element& e, const char* name) {
  return e.Children(name);
}
inline std::vector<const xml::Element*> Children(const xml::Element& e) {
  std::vector<const xml::Element*> out;
  for (const auto& c : e.children) out.push_back(&c);
  return out;
}
inline std::optional<std::string> ChildText(const xml::Element& e, const char* name) {
  const xml::Element* c = e.Child(name);
  if (!c) return std::nullopt;
  return c->Text();
}

// The text as a number; empty or non-numeric text gives 0.
double Number(const std::string& text);

// Parses with the platform's safe reader (no document types, bounded size and
// depth); on failure returns nothing and says why in `error`.
std::optional<xml::Document> Parse(const std::vector<uint8_t>& bytes, std::string* error);
inline const xml::Element& Root(const xml::Document& doc) { return doc.root; }

}  // namespace storyxml
