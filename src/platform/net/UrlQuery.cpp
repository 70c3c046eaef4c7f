/*
 * Builds and checks URL text: AppendQuery encodes the parameters through BuildQuery and
 * PercentEncode and places them in a URL, while IsFetchableUrl looks only at the scheme and the
 * character after it.
 */
#include "platform/net/UrlQuery.h"

#include <cctype>

namespace net {

namespace {

bool IsUnreserved(unsigned char c) {
  return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only `text` is lowered, so `prefix` must be in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    // isalnum follows the current C locale and may accept bytes above 0x7F; the second test has
    // those encoded, as in C3 A9 to %C3%A9.
    if (IsUnreserved(c) && c < 0x80) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string BuildQuery(const QueryParams& query) {
  std::string out;
  for (const auto& [key, value] : query) {
    // An empty key still writes "=", so `out` is empty only before the first pair.
    if (!out.empty()) out += '&';
    out += PercentEncode(key);
    out += '=';
    out += PercentEncode(value);
  }
  return out;
}

std::string AppendQuery(const std::string& url, const QueryParams& query) {
  std::string built = BuildQuery(query);
  if (built.empty()) return url;
  size_t fragment = url.find('#');
  std::string base = url.substr(0, fragment);
  std::string tail = fragment == std::string::npos ? std::string() : url.substr(fragment);
  char joiner = '?';
  if (size_t q = base.find('?'); q != std::string::npos) {
    // Adding b=2 to /p?a=1#top gives /p?a=1&b=2#top; after a bare /p? or a trailing '&' no joiner
    // is needed.
    joiner = (q + 1 == base.size() || base.back() == '&') ? '\0' : '&';
  }
  if (joiner != '\0') base += joiner;
  return base + built + tail;
}

bool IsFetchableUrl(const std::string& url, std::string* reason) {
  size_t host_start = 0;
  if (StartsWithNoCase(url, "http://")) {
    host_start = 7;
  } else if (StartsWithNoCase(url, "https://")) {
    host_start = 8;
  } else {
    *reason = "only http and https URLs are fetched: \"" + url + "\"";
    return false;
  }
  if (host_start >= url.size() || url[host_start] == '/' || url[host_start] == '?' || url[host_start] == '#') {
    *reason = "URL has no host: \"" + url + "\"";
    return false;
  }
  return true;
}

}  // namespace net
