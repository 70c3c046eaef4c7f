/*
 * Checks text from markup to pixels: parsing into coloured characters, measuring fields, rendering
 * them, and the caches behind that. Expectations compare one measure or picture with another, so
 * few of them depend on exact glyph sizes. The font table, trace sink, font cache and kept
 * pictures are shared by the whole process. The fixture therefore resets the table and sink around
 * each case, and the cache cases compare differences of a running count of font opens after using
 * sizes of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/FontCache.h"
#include "platform/display/FontTable.h"
#include "platform/display/TextField.h"
#include "platform/display/TextLayout.h"
#include "platform/display/TextMarkup.h"

namespace {

// Bounds of the drawn pixels. Both ends are inclusive, so a width is right - left + 1.
struct Ink {
  int left = -1, top = -1, right = -1, bottom = -1;  // inclusive; -1 when nothing is drawn
  int count = 0;
};

Ink InkOf(const Bitmap& bmp, int min_alpha = 1) {
  Ink ink;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) {
      if (static_cast<int>(bmp.GetPixel32(x, y) >> 24) < min_alpha) continue;
      // The first hit sets all four sides; starting from -1, left and top would win every std::min
      // and never move.
      if (ink.count++ == 0) {
        ink.left = ink.right = x;
        ink.top = ink.bottom = y;
      }
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

// Plain text in a field that sizes itself and does not wrap, unless a test changes it.
TextField Field(const std::string& text, double size = 20) {
  TextField f;
  f.text = text;
  f.size = size;
  return f;
}

// Pixels where two pictures differ; -1 when their sizes do.
int DifferingPixels(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differing += a.GetPixel32(x, y) != b.GetPixel32(x, y);
  return differing;
}

// Drops the colours so that parsed text can be compared as one string.
std::u32string Codepoints(const std::vector<StyledChar>& chars) {
  std::u32string s;
  for (const StyledChar& c : chars) s += c.cp;
  return s;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FontTable::Reset();
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    trace::SetSink([this](const std::string& line) { traced.push_back(line); });
  }
  void TearDown() override {
    trace::SetSink(nullptr);
    FontTable::Reset();
  }
  std::vector<std::string> traced;
};

}  // namespace

TEST(TextMarkup, BreaksEntitiesAndTags) {
  struct Case {
    const char* name;
    std::string text;
    bool html;
    std::u32string expected;
  };
  const Case cases[] = {
      {"plain newline", "a\nb", false, U"a\nb"},
      {"crlf is one break", "a\r\nb\rc", false, U"a\nb\nc"},
      {"plain keeps tags", "<b>&amp;", false, U"<b>&amp;"},
      {"br forms", "a<br/>b<br>c<BR />d", true, U"a\nb\nc\nd"},
      {"br with its newline is one break", "a<br/>\nb<br/>\n", true, U"a\nb\n"},
      {"newline alone breaks", "a\nb", true, U"a\nb"},
      {"entities", "&amp;&lt;&gt;&nbsp;", true, U"&<>&nbsp;"},
      {"unknown tags dropped", "<b>x</b><p align='left'>y</p>", true, U"xy"},
      {"unclosed bracket is text", "a<b", true, U"a<b"},
      {"utf8", "\xe6\x88\xb0", true, U"\u6230"},
  };
  // The last argument allows br tags to break lines; the single-line case below passes false and
  // gets "ab" with no gap.
  for (const Case& c : cases) EXPECT_EQ(Codepoints(ParseFieldText(c.text, c.html, 0, true)), c.expected) << c.name;
}

TEST(TextMarkup, FontColoursNestAndRestore) {
  auto chars = ParseFieldText(
      "<font color='#ff0000'>a<font color=\"#00FF00\">b</font>c</font>d</font><font color='bad'>e</font>", true,
      0x123456, true);
  ASSERT_EQ(chars.size(), 5u);
  // Closing the inner tag returns to the outer red, not to the default, and closing the outer one
  // returns to 0x123456. A colour that cannot be read leaves the surrounding one in force, here
  // the default for e.
  const uint32_t expected[] = {0xFF0000, 0x00FF00, 0xFF0000, 0x123456, 0x123456};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(chars[i].color, expected[i]) << i;
}

TEST(TextMarkup, SingleLineFieldIgnoresBrTags) {
  EXPECT_EQ(Codepoints(ParseFieldText("a<br/>b", true, 0, false)), U"ab");
}

TEST(TextMarkup, MalformedUtf8BecomesReplacement) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  // Each byte that fits no valid sequence gives its own replacement, so the three surrogate bytes
  // give three. The literal "a\xff" "b" is split because b is a hex digit and would otherwise join
  // the escape.
  const Case cases[] = {
      {"\xe6\x88", U"\uFFFD\uFFFD"},           // truncated
      {"\xc0\xaf", U"\uFFFD\uFFFD"},           // overlong
      {"a\xff" "b", U"a\uFFFDb"},              // not a lead byte
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
      {"\xf0\x9f\x98\x80", U"\U0001F600"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
}

TEST_F(TextTest, AutoSizedFieldIsItsTextPlusTheGutter) {
  TextMetrics m = MeasureText(Field("Hello world"));
  EXPECT_GT(m.text_width, 0);
  EXPECT_GT(m.text_height, 0);
  // The gutter is 2 pixels on each side, hence 4 on each axis.
  EXPECT_EQ(m.width, m.text_width + 4);
  EXPECT_EQ(m.height, m.text_height + 4);
  EXPECT_EQ(m.lines, 1);

  // No text means no lines, but the gutter stays, so the field is 4 x 4 and not empty.
  TextMetrics empty = MeasureText(Field(""));
  EXPECT_EQ(empty.lines, 0);
  EXPECT_EQ(empty.width, 4);
  EXPECT_EQ(empty.height, 4);
}

TEST_F(TextTest, MeasurementGrowsWithTextSizeAndWeight) {
  double ab = MeasureText(Field("ab")).width, abc = MeasureText(Field("abc")).width;
  EXPECT_LT(ab, abc);
  EXPECT_LT(MeasureText(Field("abc", 10)).height, MeasureText(Field("abc", 30)).height);
  TextField bold = Field("Wide words");
  bold.bold = true;
  EXPECT_GT(MeasureText(bold).width, MeasureText(Field("Wide words")).width);
  TextMetrics one = MeasureText(Field("a")), two = MeasureText(Field("a\nb"));
  EXPECT_EQ(two.lines, 2);
  // Exactly double: there is no extra space between lines.
  EXPECT_EQ(two.text_height, 2 * one.text_height);
}

TEST_F(TextTest, RenderedInkFitsTheMeasuredBox) {
  for (const char* text : {"Hello", "jig", "Wy.", "AV\nline two"}) {
    TextField f = Field(text, 24);
    TextMetrics m = MeasureText(f);
    auto bmp = RenderText(f);
    EXPECT_EQ(bmp->Width(), static_cast<int>(m.width)) << text;
    EXPECT_EQ(bmp->Height(), static_cast<int>(m.height)) << text;
    Ink ink = InkOf(*bmp);
    ASSERT_GT(ink.count, 0) << text;
    // The text starts at the 2-pixel gutter and spans the measured text width.
    EXPECT_GE(ink.left, 1) << text;
    EXPECT_LE(ink.left, 4) << text;
    EXPECT_GE(ink.top, 2) << text;
    // With the gutter, the text's last column is text_width + 1; two more are allowed for strokes
    // that lean past their advance. The bottom check below has no such slack.
    EXPECT_LE(ink.right, m.text_width + 3) << text;
    EXPECT_GE(ink.right, m.text_width - 2) << text;
    EXPECT_LE(ink.bottom, m.text_height + 1) << text;
  }
}

TEST_F(TextTest, HtmlColoursAppearInThePixels) {
  TextField f = Field("<font color='#ff0000'>MMMM</font><font color=\"#0000ff\">MMMM</font>", 24);
  f.html = true;
  auto bmp = RenderText(f);
  int red_left = 0, red_right = 0, blue_left = 0, blue_right = 0;
  // Both runs hold the same four letters, so the colours meet at the middle and either one on the
  // wrong side is an error.
  int mid = bmp->Width() / 2;
  for (int y = 0; y < bmp->Height(); ++y)
    for (int x = 0; x < bmp->Width(); ++x) {
      uint32_t c = bmp->GetPixel32(x, y);
      // Skips soft glyph edges, so only solid strokes are sorted by colour.
      if ((c >> 24) < 200) continue;
      bool red = ((c >> 16) & 0xFF) > 200 && (c & 0xFF) < 60;
      bool blue = (c & 0xFF) > 200 && ((c >> 16) & 0xFF) < 60;
      (x < mid ? red_left : red_right) += red;
      (x < mid ? blue_left : blue_right) += blue;
    }
  EXPECT_GT(red_left, 20);
  EXPECT_GT(blue_right, 20);
  EXPECT_EQ(red_right, 0);
  EXPECT_EQ(blue_left, 0);
}

TEST_F(TextTest, ChineseRendersWithTheFallbackFont) {
  TextField f = Field("\xe6\x88\xb0\xe9\xac\xa5\xe9\x96\x8b\xe5\xa7\x8b", 24);  // four ideographs
  TextMetrics m = MeasureText(f);
  EXPECT_GE(m.text_width, 4 * 22);  // ideographs are a full em (24 px) wide; a missing-glyph box is narrower
  Ink ink = InkOf(*RenderText(f), 128);
  EXPECT_GT(ink.count, 100);
  // More than 48 pixels is wider than two 24-pixel ideographs, so the ink cannot come from one or
  // two glyphs alone.
  EXPECT_GT(ink.right - ink.left, 3 * 16);
}

TEST_F(TextTest, WordWrapKeepsLinesInsideTheWidth) {
  TextField f = Field("the quick brown fox jumps over the lazy dog", 16);
  f.word_wrap = true;
  f.width = 90;
  TextMetrics m = MeasureText(f);
  EXPECT_GT(m.lines, 2);
  // The gutter comes off the wrapping width: 90 - 4 = 86.
  EXPECT_LE(m.text_width, 86);
  EXPECT_EQ(m.width, 90);  // a wrapping auto-sized field keeps its width and grows down
  EXPECT_EQ(m.height, m.text_height + 4);

  TextField cjk = Field("\xe6\x88\xb0\xe9\xac\xa5\xe6\x88\xb0\xe9\xac\xa5\xe6\x88\xb0\xe9\xac\xa5", 20);
  cjk.word_wrap = true;
  // Of 50 pixels 46 are left for text: two 20-pixel ideographs take 40 and a third would need 60.
  // Six of them therefore need three lines, broken without any spaces.
  cjk.width = 50;  // room for two ideographs a line
  EXPECT_GE(MeasureText(cjk).lines, 3);

  TextField longword = Field("unbreakableword", 16);
  longword.word_wrap = true;
  longword.width = 30;
  EXPECT_GT(MeasureText(longword).lines, 1);  // a word wider than the line is cut
}

TEST_F(TextTest, FixedBoxAndAlignment) {
  TextField f = Field("mid", 20);
  f.auto_size = false;
  f.width = 200;
  f.height = 40;
  TextMetrics m = MeasureText(f);
  EXPECT_EQ(m.width, 200);
  EXPECT_EQ(m.height, 40);
  struct Case {
    TextAlign align;
    double centre;
  };
  // Left starts after the 2-pixel gutter and right ends at 200 - 2 = 198, so each centre is half a
  // text width in from there.
  const Case cases[] = {{TextAlign::Left, 2 + m.text_width / 2}, {TextAlign::Center, 100},
                        {TextAlign::Right, 198 - m.text_width / 2}};
  for (const Case& c : cases) {
    f.align = c.align;
    Ink ink = InkOf(*RenderText(f));
    // The 1 is there because right is inclusive: ink in columns 2 to 5 covers 2 to 6 and has its
    // centre at 4. The tolerance covers the blank space at the sides of the glyphs.
    EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, c.centre, 3) << static_cast<int>(c.align);
  }
}

TEST_F(TextTest, DrawTextPlacesTheFieldThroughTheMatrix) {
  TextField f = Field("Hi", 20);
  Ink alone = InkOf(*RenderText(f));
  Bitmap target(100, 60);
  // The offset is in whole pixels, so glyph edges fall as they did before and even the pixel count
  // must match.
  target.DrawText(f, Matrix{1, 0, 0, 1, 30, 10});
  Ink moved = InkOf(target);
  EXPECT_EQ(moved.left, alone.left + 30);
  EXPECT_EQ(moved.top, alone.top + 10);
  EXPECT_EQ(moved.count, alone.count);
}

TEST_F(TextTest, FontTableMapsNamesAndFallsBack) {
  TextField arial = Field("Some text");
  TextField bold = arial;
  bold.bold = true;
  double regular_width = MeasureText(arial).width, bold_width = MeasureText(bold).width;

  // The name alone leads to the bold file here, as the field's own bold flag stays off.
  FontTable::Register("Heavy", false, FontTable::kBoldFile);
  TextField heavy = arial;
  heavy.font = "Heavy";
  EXPECT_EQ(MeasureText(heavy).width, bold_width);

  TextField unknown = arial;
  unknown.font = "NoSuchFace";
  EXPECT_EQ(MeasureText(unknown).width, regular_width);

  // Registering a file that does not exist is accepted; the field then measures like the regular
  // face, and a trace line names the file.
  FontTable::Register("Ghost", false, "/nonexistent/ghost.ttf");
  TextField ghost = arial;
  ghost.font = "Ghost";
  EXPECT_EQ(MeasureText(ghost).width, regular_width);
  bool traced_missing = false;
  for (const std::string& line : traced) traced_missing |= line.find("ghost.ttf") != std::string::npos;
  EXPECT_TRUE(traced_missing);
}

TEST_F(TextTest, EqualFieldsShareOnePicture) {
  TextField a = Field("same");
  TextField b = a;
  // The same pointer means the second call returned the kept picture instead of drawing again.
  EXPECT_EQ(RenderText(a).get(), RenderText(b).get());
  b.color = 0xFF0000;
  EXPECT_NE(RenderText(a).get(), RenderText(b).get());

  // A name that moves to another file does not keep its old picture.
  TextField named = Field("Renamed face");
  named.font = "Face";
  // The field stays equal throughout while the name's file changes, so a picture looked up by the
  // field alone would come back with the regular width.
  FontTable::Register("Face", false, FontTable::kRegularFile);
  int regular_width = RenderText(named)->Width();
  FontTable::Register("Face", false, FontTable::kBoldFile);
  EXPECT_GT(RenderText(named)->Width(), regular_width);
}

TEST_F(TextTest, ExtremeSizesDoNotFail) {
  for (double size : {0.0, -5.0, 1.0, 900.0, 1e9, std::nan("")}) {
    TextMetrics m = MeasureText(Field("Ab", size));
    // Also fails if a NaN size reaches the width, since comparisons with NaN are false.
    EXPECT_GE(m.width, 4) << size;
  }
}

TEST_F(TextTest, LatinTextOpensNoFallbackFont) {
  // A size no other case uses: the fonts it needs are opened for it.
  const uint64_t before = font_cache::FontOpens();
  MeasureText(Field("Plain words", 37));
  EXPECT_EQ(font_cache::FontOpens() - before, 1u);
  // Only the fallback is opened now; the primary font of this size is still open from the call
  // before.
  MeasureText(Field("\xe6\xbc\xa2\xe5\xad\x97", 37));  // the primary font lacks these
  EXPECT_EQ(font_cache::FontOpens() - before, 2u);
}

TEST_F(TextTest, MeasuresAndPicturesOutliveTheFontsClosedMeanwhile) {
  // Mixes Latin and ideographs so that both the primary and the fallback font are needed, and has
  // pairs such as AV where kerning may matter.
  const TextField field = Field("AVATAR Wave \xe6\xbc\xa2\xe5\xad\x97", 21);
  const TextMetrics first = MeasureText(field);
  const auto picture = RenderText(field);
  // Fitting texts measures many sizes: more fonts than stay open.
  for (int size = 40; size < 80; ++size) MeasureText(Field("AVATAR Wave \xe6\xbc\xa2\xe5\xad\x97", size));

  const uint64_t before = font_cache::FontOpens();
  // Both fonts of size 21 have been closed by now, so an unchanged count shows that the measures
  // were kept apart from them.
  const TextMetrics again = MeasureText(field);
  EXPECT_EQ(font_cache::FontOpens(), before) << "measures were asked of a font again";
  EXPECT_EQ(again.width, first.width);
  EXPECT_EQ(again.height, first.height);

  // Without this, RenderText would hand back the kept picture and nothing would be drawn again.
  ClearRenderedText();
  const auto redrawn = RenderText(field);
  EXPECT_GT(font_cache::FontOpens(), before);  // the glyph pictures need the fonts open
  // The old picture is still held here, so its address cannot be reused and a different pointer
  // proves a new one.
  ASSERT_NE(redrawn.get(), picture.get());
  EXPECT_EQ(DifferingPixels(*redrawn, *picture), 0);
}

TEST_F(TextTest, AFontInUseStaysOpenWhileOthersOpen) {
  const TextField used = Field("Kept open", 23);
  RenderText(used);
  const uint64_t before = font_cache::FontOpens();
  // Sixteen more sizes, a font each, the first one drawn again between them
  // from its kept glyph pictures.
  for (int size = 40; size < 56; ++size) {
    MeasureText(Field("Kept open", size));
    // Forces the next call to draw from glyph pictures, which counts as a use of the font; a kept
    // picture would leave the font to grow old and be closed.
    ClearRenderedText();
    RenderText(used);
  }
  ASSERT_EQ(font_cache::FontOpens() - before, 16u);
  // Seventeen were open: the one gone is size 40's, the least recently used.
  const uint64_t after = font_cache::FontOpens();
  // The added "!" has no kept measure, so this has to ask the font itself, and an unchanged count
  // shows that the font is still open.
  MeasureText(Field("Kept open!", 23));  // a glyph not asked of it yet
  EXPECT_EQ(font_cache::FontOpens(), after);
  MeasureText(Field("Kept open!", 41));
  EXPECT_EQ(font_cache::FontOpens(), after);
  // Size 40 has to come last: reopening it closes the least recently used font, which would have
  // been 41 had it been measured first.
  MeasureText(Field("Kept open!", 40));
  EXPECT_EQ(font_cache::FontOpens(), after + 1);
}

TEST_F(TextTest, AMeasureLetGoFromItsCacheComesBackTheSame) {
  // Ideographs of the fallback font, more than a face keeps the measures of.
  std::string many;
  // Writes each code point as three UTF-8 bytes, the form for 0x0800 to 0xFFFF; 0x4E00 becomes E4
  // B8 80. The last one is 0x5F93, still within that range.
  for (char32_t cp = 0x4E00; cp < 0x4E00 + 4500; ++cp) {
    many += static_cast<char>(0xE0 | (cp >> 12));
    many += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    many += static_cast<char>(0x80 | (cp & 0x3F));
  }
  const TextField field = Field("Wave \xe6\xbc\xa2\xe5\xad\x97 AV", 19);
  const TextMetrics first = MeasureText(field);
  const auto picture = RenderText(field);
  // The size has to match the field's, so that these glyphs crowd the same face's measures and
  // push out the earlier ones.
  MeasureText(Field(many, 19));
  const TextMetrics evicted = MeasureText(field);
  // Both caches have to go: the first holds fonts and measures, the second finished pictures, and
  // either one left in place would answer without fresh work.
  font_cache::Clear();
  ClearRenderedText();
  const TextMetrics fresh = MeasureText(field);
  const auto redrawn = RenderText(field);
  // Measures asked for again after being pushed out and measures from newly opened fonts both have
  // to equal the first ones.
  for (const TextMetrics& m : {evicted, fresh}) {
    EXPECT_EQ(m.width, first.width);
    EXPECT_EQ(m.height, first.height);
    EXPECT_EQ(m.text_width, first.text_width);
  }
  ASSERT_NE(redrawn.get(), picture.get());
  EXPECT_EQ(DifferingPixels(*redrawn, *picture), 0);
}
