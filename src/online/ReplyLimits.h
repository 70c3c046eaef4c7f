#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/xml/Xml.h"

// What a server reply may hold. A reply is checked against all of it before
// anything of it applies; one value past its limits makes the whole reply a
// failure. The heart beat's lists are the exception: past their counts the
// first entries are kept and the rest is dropped (each still checked).
namespace reply {

constexpr size_t kMaxBytes = 512 * 1024;
constexpr size_t kMaxNotices = 50;
constexpr size_t kMaxAds = 20;
constexpr size_t kMaxFriends = 1000;
constexpr size_t kMaxStageCounts = 15;  // modes 1 to 15
constexpr size_t kMaxHeroValues = 100;  // `lv` and `lc`
constexpr size_t kMaxCards = 20;
constexpr int kMaxCardCount = 999;
constexpr size_t kMaxText = 4096;       // a notice, a refusal reason
constexpr size_t kMaxShortText = 256;   // names, captions, operator states
constexpr size_t kMaxUrl = 2048;
constexpr size_t kMaxCodeDigits = 18;
constexpr size_t kMaxIdDigits = 19;

// The body read as XML: within kMaxBytes, plain UTF-8 text, no document type,
// nesting within the reader's depth; the root's
// children are what the handlers look at. Nullopt when it cannot be read.
std::optional<xml::Document> Read(const std::vector<uint8_t>& body);

// Each reads the first child of `parent` named `name` (or the element itself
// for the list forms) and returns false when its value breaks the limits.
// An absent element reads as empty or 0, as an empty one does.
bool Text(const xml::Element& parent, const char* name, size_t max_bytes, std::string* out);
// The text read as a decimal integer: blanks around it are layout and
// dropped, so " 12 " is 12; a text that is not a decimal integer ("", "abc",
// "12x", "1.5") reads as 0. False only for a decimal integer outside 32 bits.
bool Number(const xml::Element& parent, const char* name, int* out);
bool Number(const xml::Element& e, int* out);
// Where 0 would pass for a real value (a check number): a decimal integer
// within 32 bits, blanks around it dropped; anything else, absence included, is false.
bool ExactNumber(const xml::Element& parent, const char* name, int* out);
// 1 to kMaxCodeDigits decimal digits; false for anything else, absence included.
bool Code(const xml::Element& parent, const char* name, std::string* out);
bool Url(const xml::Element& parent, const char* name, std::string* out);
// Every element of that name read as a number, at most `max_count` of them.
bool Numbers(const xml::Element& parent, const char* name, size_t max_count, std::vector<int>* out);

// Valid UTF-8 without control characters other than tab, line feed and return.
bool PlainText(const std::string& text);
// The decimal digits with their leading zeros dropped ("0" stays).
std::string CanonicalCode(const std::string& digits);

}  // namespace reply
