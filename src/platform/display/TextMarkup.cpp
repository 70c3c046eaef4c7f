/*
 * Turns a field's text into a flat list of code points, each with its colour. HTML is cut into
 * tags and runs of text; runs are gathered as bytes, split at line breaks and only then decoded
 * from UTF-8. Malformed input gives no error: bad bytes become U+FFFD and an unclosed tag stays as
 * text.
 */
#include "platform/display/TextMarkup.h"

#include <cctype>

namespace {

constexpr char32_t kBreak = U'\n';
constexpr char32_t kReplacement = 0xFFFD;

std::string Lower(std::string s) {
  // The cast matters because tolower is undefined for negative values, which bytes of 0x80 and up
  // are where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "#rrggbb" to RGB; false for anything else.
bool ParseColor(const std::string& value, uint32_t& rgb) {
  if (value.size() != 7 || value[0] != '#') return false;
  uint32_t v = 0;
  for (size_t i = 1; i < 7; ++i) {
    int d = HexDigit(value[i]);
    if (d < 0) return false;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  // Written only on success: ParseFieldText relies on a bad value leaving its colour as it was.
  rgb = v;
  return true;
}

// The value of attribute `name` in a tag's body (after the tag name), quoted with ' or " or bare.
bool FindAttribute(const std::string& body, const std::string& name, std::string& value) {
  size_t i = 0;
  while (i < body.size()) {
    while (i < body.size() && (std::isspace(static_cast<unsigned char>(body[i])) || body[i] == '/')) ++i;
    size_t start = i;
    while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    std::string attr = Lower(body.substr(start, i - start));
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    if (i >= body.size() || body[i] != '=') {
      if (i == start) ++i;
      continue;
    }
    ++i;
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    std::string v;
    if (i < body.size() && (body[i] == '\'' || body[i] == '"')) {
      char quote = body[i++];
      size_t end = body.find(quote, i);
      // An unclosed quote takes the rest of the body, and `i` then lies past the end, which stops
      // the outer loop.
      if (end == std::string::npos) end = body.size();
      v = body.substr(i, end - i);
      i = end + 1;
    } else {
      size_t vstart = i;
      while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
      v = body.substr(vstart, i - vstart);
    }
    // `name` must be given in lower case, since `attr` has been lowered. The first match wins.
    if (attr == name) {
      value = v;
      return true;
    }
  }
  return false;
}

void Append(std::vector<StyledChar>& out, const std::string& utf8, uint32_t color) {
  for (char32_t cp : DecodeUtf8(utf8)) out.push_back(StyledChar{cp, color});
}

// Adds plain text, turning "\r\n", "\r" and "\n" into breaks.
void AppendPlain(std::vector<StyledChar>& out, const std::string& text, uint32_t color) {
  std::string run;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // The run goes out before the break so that the characters keep their order.
      Append(out, run, color);
      run.clear();
      out.push_back(StyledChar{kBreak, color});
      // "\r\n" is one break, while "\n\r" counts as two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      run += c;
    }
  }
  Append(out, run, color);
}

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  // Enough for any input, as each code point written uses up at least one byte.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits, 5, 4 or 3 of them for 1, 2 or 3 further bytes. E4 B8 AD
    // starts with 4, becomes 0x138 and ends as U+4E2D.
    char32_t cp = b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) {
        ok = false;
        break;
      }
      auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs each number of further bytes. It refuses overlong forms:
    // C0 AF would decode to 0x2F, below 0x80.
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      // Only the lead byte is skipped, so good text after a broken sequence survives: E4 41 gives
      // U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::vector<StyledChar> ParseFieldText(const std::string& text, bool html, uint32_t color, bool multiline) {
  std::vector<StyledChar> out;
  if (!html) {
    AppendPlain(out, text, color);
    return out;
  }
  // A stack of open font colours. The field's own colour at the bottom is never popped, so back()
  // is valid even after a stray closing tag.
  std::vector<uint32_t> colors{color};
  std::string run;
  auto flush = [&] {
    AppendPlain(out, run, colors.back());
    run.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '<') {
      size_t end = text.find('>', i + 1);
      if (end == std::string::npos) {  // an unclosed '<' is text
        run += c;
        ++i;
        continue;
      }
      // Text gathered so far must go out before the tag changes the colour or adds a break.
      flush();
      std::string tag = text.substr(i + 1, end - i - 1);
      size_t name_end = 0;
      while (name_end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[name_end])) && tag[name_end] != '/')
        ++name_end;
      // The scan above stops at a slash, so "br/" gives "br" but "/font" gives nothing; this
      // second scan keeps the slash as part of a closing tag's name.
      if (name_end == 0 && !tag.empty() && tag[0] == '/') {
        name_end = 1;
        while (name_end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[name_end]))) ++name_end;
      }
      std::string name = Lower(tag.substr(0, name_end));
      i = end + 1;
      if (name == "br") {
        if (multiline) out.push_back(StyledChar{kBreak, colors.back()});
        // A line end right after the tag belongs to it, so "<br/>" followed by "\r\n" is one
        // break, or none without `multiline`.
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
      } else if (name == "font") {
        uint32_t span = colors.back();
        std::string value;
        if (FindAttribute(tag.substr(name_end), "color", value)) ParseColor(value, span);
        // Pushed even without a usable colour, so that each closing tag pops its own opening one.
        colors.push_back(span);
      } else if (name == "/font") {
        if (colors.size() > 1) colors.pop_back();
      }
      // Tags with other names are dropped, while the text between them stays.
      continue;
    }
    if (c == '&') {
      // The replaced character is not scanned again, so "&amp;lt;" ends as "&lt;" and not as "<".
      // Other entities stay as written.
      static const struct {
        const char* entity;
        char ch;
      } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
      bool matched = false;
      for (const auto& e : kEntities) {
        size_t n = std::char_traits<char>::length(e.entity);
        if (text.compare(i, n, e.entity) == 0) {
          run += e.ch;
          i += n;
          matched = true;
          break;
        }
      }
      if (matched) continue;
    }
    run += c;
    ++i;
  }
  flush();
  return out;
}
