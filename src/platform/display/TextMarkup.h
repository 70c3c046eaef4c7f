#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A field's text as coloured characters; U+000A marks a line break.
struct StyledChar {
  char32_t cp = 0;
  uint32_t color = 0;  // RGB
};

// UTF-8 to code points; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

// Plain text: "\n", "\r" and "\r\n" break lines. HTML: <font color='#rrggbb'> spans
// (either quote, nested), </font>, <br/> (with a newline right after it taken as part
// of the same break), &amp; &lt; &gt;; other tags are dropped. Without `multiline`,
// <br/> breaks nothing.
std::vector<StyledChar> ParseFieldText(const std::string& text, bool html, uint32_t color, bool multiline);
