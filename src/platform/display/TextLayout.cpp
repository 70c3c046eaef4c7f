/*
 * Turns a field into positioned glyphs: the parsed characters each get a face and an advance,
 * paragraphs are cut into lines, and a last pass measures and places the lines. Glyph positions
 * count from their line's left edge, because alignment needs the field's width, which is known
 * only when every line exists. Glyphs hold raw face pointers, so each opened face is also stored
 * in the layout that is returned.
 */
#include "platform/display/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/api/Numeric.h"
#include "platform/display/FontTable.h"
#include "platform/display/TextMarkup.h"

namespace {

// Ideographs and kana may break anywhere; Latin text breaks at spaces.
bool BreaksAnywhere(char32_t cp) {
  // Hangul syllables (from U+AC00) lie outside these ranges, so they break at spaces as Latin
  // does.
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x3FFFF);
}

// One character with its face chosen. The kerning is kept apart from the advance so that it can be
// left out when the character starts a line.
struct Shaped {
  char32_t cp;
  FontFace* face;
  uint32_t color;
  int advance;
  int kern;  // against the previous glyph of the same face
};

class Layouter {
 public:
  Layouter(const TextField& field, TextLayout& out) : field_(field), out_(out) {}

  void Run() {
    size_ = std::clamp(ToInt32(field_.size), 1, 2048);
    primary_ = font_cache::Open(FontTable::FileFor(field_.font, field_.bold), size_);
    if (primary_) out_.faces.push_back(primary_);
    std::vector<StyledChar> chars = ParseFieldText(field_.text, field_.html, field_.color & 0xFFFFFF, field_.multiline);
    // Without a face or characters there are no lines, yet Finish still runs: an empty auto-sized
    // field without wrapping measures 4 x 4.
    if (primary_ && !chars.empty()) {
      std::vector<Shaped> paragraph;
      for (const StyledChar& c : chars) {
        if (c.cp == U'\n') {
          EmitParagraph(paragraph);
          paragraph.clear();
        } else {
          Shape(c, paragraph);
        }
      }
      // Runs even when the text ends in a break, so "a\n" has two lines, the second empty.
      EmitParagraph(paragraph);
    }
    Finish();
  }

 private:
  void Shape(const StyledChar& c, std::vector<Shaped>& paragraph) {
    char32_t cp = c.cp == U'\t' ? U' ' : c.cp;
    if (cp < 0x20) return;
    FontFace* face = primary_.get();
    // A character that neither face provides stays with the chosen font.
    if (!face->Info(cp).provided) {
      FontFace* fallback = Fallback();
      if (fallback && fallback->Info(cp).provided) face = fallback;
    }
    int kern = 0;
    if (!paragraph.empty() && paragraph.back().face == face) kern = face->Kerning(paragraph.back().cp, cp);
    paragraph.push_back(Shaped{cp, face, c.color, face->Info(cp).advance, kern});
  }

  // Splits a paragraph into lines: greedy, at the last space or ideograph that fits.
  void EmitParagraph(const std::vector<Shaped>& p) {
    if (!field_.word_wrap) {
      EmitLine(p, 0, p.size());
      return;
    }
    // The gutter comes off both sides: a width of 100 leaves 96 pixels for glyphs.
    int wrap = std::max(1, ToInt32(field_.width) - 2 * kTextGutter);
    size_t start = 0;
    while (true) {
      size_t end = start, last_break = start;
      int width = 0;
      bool broke = false;
      for (size_t i = start; i < p.size(); ++i) {
        // `last_break` is the latest index at which a new line may start: an ideograph, or
        // whatever follows a space or an ideograph.
        if (p[i].cp != U' ' && (BreaksAnywhere(p[i].cp) || (i > start && p[i - 1].cp == U' ') ||
                                (i > start && BreaksAnywhere(p[i - 1].cp))))
          last_break = i;
        int w = width + p[i].advance + (i > start ? p[i].kern : 0);
        // Spaces hang past the edge; anything else that does not fit breaks the line.
        if (p[i].cp != U' ' && w > wrap && i > start) {
          // With advances of 10 and a wrap of 30, "ab cd" breaks at c, the last break, while
          // "abcd" has none and is cut before d. Requiring i > start puts at least one glyph on
          // every line, so the loop always moves on.
          end = last_break > start ? last_break : i;
          broke = true;
          break;
        }
        width = w;
        end = i + 1;
      }
      if (!broke) {
        EmitLine(p, start, p.size());
        return;
      }
      // Spaces before the break are cut so that they don't shift centred or right-aligned text.
      // The paragraph's last line keeps its own.
      size_t line_end = end;
      while (line_end > start && p[line_end - 1].cp == U' ') --line_end;
      EmitLine(p, start, line_end);
      start = end;
      while (start < p.size() && p[start].cp == U' ') ++start;
      if (start >= p.size()) return;
    }
  }

  void EmitLine(const std::vector<Shaped>& p, size_t begin, size_t end) {
    TextLine line;
    // Starting from the chosen font gives an empty line its height; a taller fallback glyph can
    // only raise it.
    line.ascent = primary_->ascent;
    line.descent = primary_->descent;
    int x = 0;
    for (size_t i = begin; i < end; ++i) {
      if (i > begin) x += p[i].kern;
      line.glyphs.push_back(PlacedGlyph{p[i].cp, p[i].face, x, p[i].color});
      x += p[i].advance;
      line.ascent = std::max(line.ascent, p[i].face->ascent);
      line.descent = std::max(line.descent, p[i].face->descent);
    }
    line.width = x;
    out_.lines.push_back(std::move(line));
  }

  void Finish() {
    TextMetrics& m = out_.metrics;
    int text_width = 0, text_height = 0;
    for (const TextLine& line : out_.lines) {
      text_width = std::max(text_width, line.width);
      text_height += line.ascent + line.descent;
    }
    m.text_width = text_width;
    m.text_height = text_height;
    m.lines = static_cast<int>(out_.lines.size());
    if (field_.auto_size) {
      m.width = field_.word_wrap ? std::max(0.0, field_.width) : text_width + 2.0 * kTextGutter;
      m.height = text_height + 2.0 * kTextGutter;
    } else {
      m.width = std::max(0.0, field_.width);
      m.height = std::max(0.0, field_.height);
    }
    int inner = static_cast<int>(std::floor(m.width)) - 2 * kTextGutter;
    int y = kTextGutter;
    for (TextLine& line : out_.lines) {
      line.y = y;
      y += line.ascent + line.descent;
      switch (field_.align) {
        case TextAlign::Left:
          line.x = kTextGutter;
          break;
        case TextAlign::Center:
          line.x = kTextGutter + (inner - line.width) / 2;
          break;
        case TextAlign::Right:
          line.x = kTextGutter + inner - line.width;
          break;
      }
    }
  }

  // Opened for the first glyph the chosen font lacks.
  FontFace* Fallback() {
    if (!fallback_tried_) {
      // Set before the attempt, so a fallback that fails to open is not tried again for each
      // glyph.
      fallback_tried_ = true;
      fallback_ = font_cache::Fallback(size_);
      if (fallback_) out_.faces.push_back(fallback_);
    }
    return fallback_.get();
  }

  const TextField& field_;
  TextLayout& out_;
  int size_ = 1;
  FontHandle primary_, fallback_;
  bool fallback_tried_ = false;
};

}  // namespace

TextLayout LayoutField(const TextField& field) {
  TextLayout layout;
  Layouter(field, layout).Run();
  return layout;
}
