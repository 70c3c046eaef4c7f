#include "platform/codec/xml/Xml.h"

#include <pugixml.hpp>

namespace xml {
namespace {

// Without parse_doctype pugixml would skip a DOCTYPE silently; we keep it as a
// node so that we can refuse it, with any entity declarations it holds.
constexpr unsigned kFlags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute |
                            pugi::parse_doctype | pugi::parse_trim_pcdata;

void Copy(const pugi::xml_node& from, Element& to, int depth) {
  if (depth > kMaxDepth) throw Error("XML: elements nested deeper than " + std::to_string(kMaxDepth));
  to.name = from.name();
  for (const pugi::xml_attribute& a : from.attributes()) to.attributes.emplace_back(a.name(), a.value());
  for (const pugi::xml_node& child : from.children()) {
    switch (child.type()) {
      case pugi::node_element:
        to.children.emplace_back();
        Copy(child, to.children.back(), depth + 1);
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata: to.text += child.value(); break;
      case pugi::node_doctype: throw Error("XML: document type declarations are refused");
      default: break;
    }
  }
}

}  // namespace

const std::string* Element::Attribute(std::string_view key) const {
  for (const auto& [k, v] : attributes) {
    if (k == key) return &v;
  }
  return nullptr;
}

const Element* Element::Child(std::string_view child_name) const {
  for (const Element& c : children) {
    if (c.name == child_name) return &c;
  }
  return nullptr;
}

std::vector<const Element*> Element::Children(std::string_view child_name) const {
  std::vector<const Element*> out;
  for (const Element& c : children) {
    if (c.name == child_name) out.push_back(&c);
  }
  return out;
}

Document Parse(std::span<const uint8_t> bytes, size_t max_bytes) {
  if (bytes.size() > max_bytes) {
    throw Error("XML: " + std::to_string(bytes.size()) + " bytes exceed the cap of " + std::to_string(max_bytes));
  }
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size(), kFlags, pugi::encoding_auto);
  if (!result) {
    throw Error(std::string("XML: ") + result.description() + " at offset " + std::to_string(result.offset));
  }
  pugi::xml_node root;
  for (const pugi::xml_node& node : doc.children()) {
    if (node.type() == pugi::node_doctype) throw Error("XML: document type declarations are refused");
    if (node.type() == pugi::node_element) {
      if (root) throw Error("XML: more than one root element");
      root = node;
    }
  }
  if (!root) throw Error("XML: no root element");
  Document out;
  Copy(root, out.root, 1);
  return out;
}

Document Parse(std::string_view text, size_t max_bytes) {
  return Parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), max_bytes);
}

}  // namespace xml
