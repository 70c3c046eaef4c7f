/*
 * Checks the values of a server reply and converts them for the handlers. Read vets the whole body
 * by size and by PlainText before parsing it; the field readers then look up a child by name,
 * apply their own limit and return false on a breach. The number readers share ParseDecimal and
 * differ in whether a text that is no number passes as 0. On false, Text, Url and Code leave the
 * output untouched, while the single-number readers have set it to 0.
 */
#include "online/ReplyLimits.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace reply {

std::optional<xml::Document> Read(const std::vector<uint8_t>& body) {
  // The size is tested before the body is copied into a string for the text check.
  if (body.empty() || body.size() > kMaxBytes) return std::nullopt;
  // The whole body, elements no handler reads included: UTF-8, no NUL or other control bytes.
  if (!PlainText(std::string(body.begin(), body.end()))) return std::nullopt;
  try {
    return xml::Parse(std::span<const uint8_t>(body.data(), body.size()), kMaxBytes);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool PlainText(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) return false;
      ++i;
      continue;
    }
    size_t len = 0;
    uint32_t cp = 0;
    // Lead bytes C0 and C1 could only begin overlong forms, so they fall through to the refusal,
    // as do stray continuation bytes and F5 upwards. Two-byte forms therefore need no overlong
    // test later.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused before the loop would read past it.
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 130, then 8364, which
      // is U+20AC.
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += len;
  }
  return true;
}

namespace {

const std::string& TextOf(const xml::Element& parent, const char* name) {
  // Static, so the reference returned for an absent child stays valid after the call.
  static const std::string empty;
  const xml::Element* e = parent.Child(name);
  return e ? e->Text() : empty;
}

enum class Parsed { kNumber, kNotANumber, kOutOfRange };

// An optional sign and decimal digits, with blanks around them; anything else
// is not a number.
Parsed ParseDecimal(const std::string& text, int* out) {
  *out = 0;
  constexpr const char* kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return Parsed::kNotANumber;
  const size_t end = text.find_last_not_of(kBlanks) + 1;
  size_t i = first;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i == end) return Parsed::kNotANumber;
  // All characters are checked before the value is built, so "99999999999x" is not a number rather
  // than out of range.
  for (size_t k = i; k < end; ++k) {
    if (text[k] < '0' || text[k] > '9') return Parsed::kNotANumber;
  }
  int64_t v = 0;
  for (; i < end; ++i) {
    v = v * 10 + (text[i] - '0');
    // One past INT32_MAX is let through so that "-2147483648" can be read; without the minus sign
    // the later test refuses it. Stopping here also keeps a long run of digits from overflowing v.
    if (v > int64_t{INT32_MAX} + 1) return Parsed::kOutOfRange;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) return Parsed::kOutOfRange;
  *out = static_cast<int>(v);
  return Parsed::kNumber;
}

// A text that is no number succeeds with 0; only a value out of range fails.
bool ParseNumber(const std::string& text, int* out) { return ParseDecimal(text, out) != Parsed::kOutOfRange; }

}  // namespace

bool Text(const xml::Element& parent, const char* name, size_t max_bytes, std::string* out) {
  const std::string& t = TextOf(parent, name);
  if (t.size() > max_bytes || !PlainText(t)) return false;
  *out = t;
  return true;
}

bool Number(const xml::Element& parent, const char* name, int* out) { return ParseNumber(TextOf(parent, name), out); }

bool Number(const xml::Element& e, int* out) { return ParseNumber(e.Text(), out); }

bool ExactNumber(const xml::Element& parent, const char* name, int* out) {
  return ParseDecimal(TextOf(parent, name), out) == Parsed::kNumber;
}

bool Code(const xml::Element& parent, const char* name, std::string* out) {
  const std::string& t = TextOf(parent, name);
  // The empty test is needed because all_of is true for an empty text.
  if (t.empty() || t.size() > kMaxCodeDigits) return false;
  if (!std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return false;
  *out = t;
  return true;
}

bool Url(const xml::Element& parent, const char* name, std::string* out) {
  const std::string& t = TextOf(parent, name);
  // An absent or empty element passes as an empty link, so callers that need one must test for it.
  if (t.size() > kMaxUrl || !PlainText(t)) return false;
  // A blank or line break inside a link is never part of one.
  if (std::any_of(t.begin(), t.end(), [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; })) {
    return false;
  }
  *out = t;
  return true;
}

bool Numbers(const xml::Element& parent, const char* name, size_t max_count, std::vector<int>* out) {
  auto list = parent.Children(name);
  // Too many elements leave the output as it was. A bad number further on leaves the values read
  // before it in the output, so it is usable only when the result is true.
  if (list.size() > max_count) return false;
  out->clear();
  for (const xml::Element* e : list) {
    int v = 0;
    if (!Number(*e, &v)) return false;
    out->push_back(v);
  }
  return true;
}

std::string CanonicalCode(const std::string& digits) {
  // "007" gives "7"; "000", and an empty text too, have no other digit to start from and give "0".
  size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string("0") : digits.substr(first);
}

}  // namespace reply
