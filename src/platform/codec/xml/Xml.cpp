/*
 * Parses bytes with pugixml, then copies the nodes into Elements that own their strings, so the
 * tree outlives the parser's document. Parse checks the size and the top-level nodes, then hands
 * the root to Copy, which recurses through the children. Attribute values and plain text pass
 * through Unescape; CDATA bypasses it. Bad input throws Error, while a lookup that finds nothing
 * returns null or an empty list.
 */
#include "platform/codec/xml/Xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace xml {
namespace {

// Without parse_doctype pugixml would skip a DOCTYPE silently; we keep it as a
// node so that we can refuse it, with any entity declarations it holds.
// References are decoded by Unescape, not by pugixml, which passes unknown
// entities on as text and bad character numbers on as invalid UTF-8.
constexpr unsigned kFlags = pugi::parse_cdata | pugi::parse_eol | pugi::parse_wconv_attribute | pugi::parse_doctype |
                            pugi::parse_trim_pcdata;

// Expects a code point CharacterNumber has accepted, as nothing is checked here. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code point of a character reference body ("#65", "#x41"), or none when
// it is malformed or names no character (0, a surrogate, above 0x10FFFF).
bool CharacterNumber(std::string_view body, uint32_t* code) {
  // The caller has checked that body starts with '#'. Only a lowercase 'x' selects hex, so "#X41"
  // is read as decimal and fails at the 'X'.
  const bool hex = body.size() > 1 && body[1] == 'x';
  std::string_view digits = body.substr(hex ? 2 : 1);
  if (digits.empty()) return false;
  uint32_t v = 0;
  for (char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return false;
    v = v * (hex ? 16 : 10) + static_cast<uint32_t>(d);
    // Testing after each digit keeps v from wrapping: the next step starts from at most 0x10FFFF,
    // and 16 times that plus 15 still fits 32 bits.
    if (v > 0x10FFFF) return false;
  }
  if (v == 0 || (v >= 0xD800 && v <= 0xDFFF)) return false;
  *code = v;
  return true;
}

// Decodes in a single pass and never rescans its output, so "&amp;lt;" yields the text "&lt;" and
// not "<".
std::string Unescape(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  size_t at = 0;
  while (at < raw.size()) {
    const size_t amp = raw.find('&', at);
    out.append(raw.substr(at, amp == std::string_view::npos ? std::string_view::npos : amp - at));
    if (amp == std::string_view::npos) break;
    // A reference is a name or a number up to ';'; anything else is a bare '&'.
    size_t semi = amp + 1;
    // The cast matters because isalnum is undefined for negative values, which bytes of UTF-8 text
    // can be where char is signed.
    while (semi < raw.size() && (std::isalnum(static_cast<unsigned char>(raw[semi])) || raw[semi] == '#' ||
                                 raw[semi] == '_' || raw[semi] == '-' || raw[semi] == '.')) {
      ++semi;
    }
    if (semi >= raw.size() || raw[semi] != ';') throw Error("XML: an '&' that starts no reference");
    const std::string_view body = raw.substr(amp + 1, semi - amp - 1);
    uint32_t code = 0;
    if (body == "lt") {
      out += '<';
    } else if (body == "gt") {
      out += '>';
    } else if (body == "amp") {
      out += '&';
    } else if (body == "apos") {
      out += '\'';
    } else if (body == "quot") {
      out += '"';
    } else if (!body.empty() && body[0] == '#') {
      if (!CharacterNumber(body, &code)) throw Error("XML: character reference &" + std::string(body) + "; names no character");
      AppendUtf8(out, code);
    } else {
      throw Error("XML: undeclared entity &" + std::string(body) + ";");
    }
    at = semi + 1;
  }
  return out;
}

// pugixml trims text before references are decoded; trailing blanks that a
// reference produced are trimmed here as it trimmed them before.
std::string TextOf(const char* raw) {
  std::string text = Unescape(raw);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
  return text;
}

// Needs to.name already set, for the error message.
void CopyAttributes(const pugi::xml_node& from, Element& to) {
  // pugixml turned literal line breaks into spaces while parsing, before this decoding, so a
  // newline written as "&#10;" survives in the value.
  for (const pugi::xml_attribute& a : from.attributes()) to.attributes.emplace_back(a.name(), Unescape(a.value()));
  if (to.attributes.size() < 2) return;
  std::vector<std::string_view> names;
  names.reserve(to.attributes.size());
  for (const auto& [name, value] : to.attributes) names.push_back(name);
  // Sorting views brings equal names together (a, b, a becomes a, a, b) and leaves the attributes
  // themselves in document order.
  std::sort(names.begin(), names.end());
  auto twice = std::adjacent_find(names.begin(), names.end());
  if (twice != names.end()) throw Error("XML: attribute " + std::string(*twice) + " given twice on <" + to.name + ">");
}

void Copy(const pugi::xml_node& from, Element& to, int depth) {
  // The root counts as depth 1, so 128 levels pass and the 129th throws. This also bounds the
  // recursion.
  if (depth > kMaxDepth) throw Error("XML: elements nested deeper than " + std::to_string(kMaxDepth));
  to.name = from.name();
  CopyAttributes(from, to);
  for (const pugi::xml_node& child : from.children()) {
    switch (child.type()) {
      case pugi::node_element:
        to.children.emplace_back();
        // The reference to the new child stays valid, since the recursion grows only that child's
        // own vectors.
        Copy(child, to.children.back(), depth + 1);
        break;
      case pugi::node_pcdata: to.text += TextOf(child.value()); break;
      // CDATA holds no references, so "&lt;" stays four characters, and its blanks are kept.
      case pugi::node_cdata: to.text += child.value(); break;
      case pugi::node_doctype: throw Error("XML: document type declarations are refused");
      default: break;
    }
  }
}

}  // namespace

// The pointer refers into this element and lasts only while its attributes are unchanged. Null
// means absent; an empty value gives a pointer to an empty string.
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

// The pointers are borrowed from children, so the element must outlive the list.
std::vector<const Element*> Element::Children(std::string_view child_name) const {
  std::vector<const Element*> out;
  for (const Element& c : children) {
    if (c.name == child_name) out.push_back(&c);
  }
  return out;
}

Document Parse(std::span<const uint8_t> bytes, size_t max_bytes) {
  // Input of exactly max_bytes is accepted.
  if (bytes.size() > max_bytes) {
    throw Error("XML: " + std::to_string(bytes.size()) + " bytes exceed the cap of " + std::to_string(max_bytes));
  }
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size(), kFlags, pugi::encoding_auto);
  if (!result) {
    throw Error(std::string("XML: ") + result.description() + " at offset " + std::to_string(result.offset));
  }
  // A default node is a null handle that tests false, which is how the loop spots a second root,
  // as in "<a/><b/>".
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
