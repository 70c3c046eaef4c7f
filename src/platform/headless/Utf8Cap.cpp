/*
 * Counts, shortens and trims UTF-8 text by code point, taking each byte that is not of the form
 * 10xxxxxx as the start of a character.
 */
#include "platform/headless/Utf8Cap.h"

namespace {
bool IsContinuation(unsigned char ch) { return (ch & 0xC0) == 0x80; }
}  // namespace

int CountUtf8(const std::string& text) {
  int n = 0;
  for (unsigned char ch : text) {
    if (!IsContinuation(ch)) ++n;
  }
  return n;
}

std::string CapUtf8(const std::string& text, int max_chars) {
  if (max_chars <= 0) return text;
  int n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
      // Cuts where the first surplus character starts, so none is split: "aéb" capped at 2 keeps 3
      // bytes.
      if (n == max_chars) return text.substr(0, i);
      ++n;
    }
  }
  return text;
}

void PopUtf8(std::string& text) {
  while (!text.empty()) {
    unsigned char ch = static_cast<unsigned char>(text.back());
    text.pop_back();
    // Stops once the lead byte is gone, which removes one whole character.
    if (!IsContinuation(ch)) return;
  }
}
