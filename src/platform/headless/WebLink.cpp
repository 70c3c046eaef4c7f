/*
 * Decides whether a string may be opened as a web link by its length, its scheme, the character
 * after that, then every byte.
 */
#include "platform/headless/WebLink.h"

#include <cctype>

namespace {
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= s.size()) return false;
    // Only the text is lowered, so `prefix` must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}
}  // namespace

bool IsWebLink(const std::string& url) {
  if (url.size() > 8192) return false;
  size_t rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (rest >= url.size() || url[rest] == '/') return false;  // no host
  for (unsigned char ch : url) {
    if (ch <= 0x20 || ch == 0x7F) return false;
  }
  return true;
}
