/*
 * Builds small art packages in memory, passes them through WriteArtFile and ReadArtFile or
 * straight into an ArtLibrary, and checks the clips and pictures that come out. The ArtFile tests
 * cover the byte format and what its reader and writer refuse. The ArtClipTest tests make clips by
 * name, move them between frames, measure them and draw them into bitmaps. Their fixture collects
 * trace lines, so a test can also check how often a failure is reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/api/Trace.h"
#include "platform/codec/amf/Amf.h"
#include "platform/codec/zlib/Zlib.h"
#include "platform/display/ArtLibrary.h"
#include "support/ArtFixtures.h"

namespace {

using namespace artfix;

constexpr uint32_t kRed = 0xFFFF0000;

// Scaling comes before the move, so the offset is not scaled: At(100, 0, 2) sends the point (10,
// 10) to (120, 20).
Matrix At(double x, double y, double scale = 1) {
  Matrix m;
  m.Scale(scale, scale);
  m.Translate(x, y);
  return m;
}

// A small package with every kind of item: "dot" (a 10 x 10 red square),
// "photo" (a 4 x 3 picture), and "panel" whose two frames hold shapes, a
// text, the picture and the dot as child "knob", with labels.
ArtPackage Fixture() {
  // Tests address the symbols by position, 0 for the dot, 1 for the photo and 2 for the panel, so
  // a new symbol belongs at the end.
  ArtPackage p;
  p.symbols.push_back(ClipOf("dot", {ArtFrame{{ShapeItem({RectPath(0, 0, 10, 10, kRed)})}}}));
  Bitmap photo(4, 3, true, 0xFF00FF00);
  // One corner differs from the other pixels, so a picture that is shifted or flipped on its way
  // shows up.
  photo.SetPixel32(0, 0, 0xFF0000FF);
  p.symbols.push_back(ArtPictureSymbol("photo", photo));

  // The order of the items matters to the tests: the shape is item 0, the text 1, the picture 2
  // and the knob 3.
  ArtFrame first;
  first.items.push_back(ShapeItem({RectPath(5, 10, 20, 30, kRed)}));
  ArtItem text;
  text.kind = ArtItem::Kind::Text;
  text.text.text = "Hi";
  text.text.size = 14;
  text.text.color = 0x123456;
  text.matrix = At(2, 3);
  text.color.alpha_mul = 0.5;
  text.blend = BlendMode::Add;
  first.items.push_back(text);
  ArtItem pic;
  pic.kind = ArtItem::Kind::Picture;
  pic.symbol = "photo";
  pic.matrix = At(40, 0);
  first.items.push_back(pic);
  first.items.push_back(ChildItem("dot", "knob", At(100, 0, 2)));
  ArtFrame second;  // the knob moves on the second frame
  second.items.push_back(ChildItem("dot", "knob", At(0, 50)));
  ArtFrame empty;
  // Labels hold frame indices counted from 0, so "end" is the third frame, the empty one.
  p.symbols.push_back(ClipOf("panel", {first, second, empty}, {{"bounds", 1}, {"end", 2}}));
  return p;
}

// Packs a value without going through WriteArtFile, which gives a file that inflates and parses
// but does not hold an art package.
std::vector<uint8_t> Deflated(const amf::Value& v) { return zlib::Deflate(amf::Write3(v)); }

// Returns the reader's message so that a case can check the reason as well as the refusal. Only
// ArtFileError is caught: another exception leaves the function and fails the test. "accepted"
// contains none of the snippets the cases look for.
std::string RefusalOf(const std::vector<uint8_t>& bytes) {
  try {
    ArtLibrary::FromBytes(bytes);
  } catch (const ArtFileError& e) {
    return e.what();
  }
  return "accepted";
}

}  // namespace

TEST(ArtFile, RoundTripKeepsEverySymbol) {
  const auto bytes = WriteArtFile(Fixture());
  const ArtPackage back = ReadArtFile(bytes);
  // Writing the package just read must give the same bytes, which also covers stored fields that
  // the checks below do not name.
  EXPECT_EQ(WriteArtFile(back), bytes);
  ASSERT_EQ(back.symbols.size(), 3u);
  const ArtSymbol& panel = back.symbols[2];
  EXPECT_EQ(panel.name, "panel");
  ASSERT_EQ(panel.frames.size(), 3u);
  EXPECT_EQ(panel.labels, (std::vector<std::pair<std::string, int>>{{"bounds", 1}, {"end", 2}}));
  const ArtItem& text = panel.frames[0].items[1];
  EXPECT_EQ(text.kind, ArtItem::Kind::Text);
  EXPECT_EQ(text.text.text, "Hi");
  EXPECT_EQ(text.text.color, 0x123456u);
  EXPECT_EQ(text.blend, BlendMode::Add);
  EXPECT_DOUBLE_EQ(text.color.alpha_mul, 0.5);
  EXPECT_EQ(panel.frames[0].items[0].shape.paths[0].fill.argb, kRed);
  // The scale of 2 that At gave the knob is the matrix's a.
  EXPECT_DOUBLE_EQ(panel.frames[0].items[3].matrix.a, 2);
  EXPECT_EQ(back.symbols[1].kind, ArtSymbol::Kind::Picture);
  EXPECT_EQ(back.symbols[1].width, 4);

  const auto lib = ArtLibrary::FromBytes(bytes);
  EXPECT_EQ(lib->Names(), (std::vector<std::string>{"dot", "photo", "panel"}));
  auto photo = lib->Picture("photo");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->GetPixel32(0, 0), 0xFF0000FFu);
  EXPECT_EQ(photo->GetPixel32(1, 0), 0xFF00FF00u);
}

TEST(ArtFile, MalformedFilesAreRefusedWhole) {
  const auto good = WriteArtFile(Fixture());

  ArtPackage many = Fixture();
  // One frame over the reader's limit. The writer has to let this package through, as it does the
  // wide, mismatched and non-PNG pictures below: if it threw while the table is being built, the
  // test would fail before the reader saw any case.
  many.symbols[0].frames.resize(ArtLimits{}.max_frames + 1);
  ArtPackage huge;
  huge.symbols.push_back(ArtPictureSymbol("wide", Bitmap(ArtLimits{}.max_picture_side + 1, 1)));
  ArtPackage liar = Fixture();
  liar.symbols[1].width = 5;  // the PNG holds 4 x 3
  ArtPackage notPng = Fixture();
  notPng.symbols[1].png.assign(40, 'x');
  // An object whose magic is another string gets past the object check and stops at the next one.
  auto wrongMagic = std::make_shared<amf::Object>();
  wrongMagic->dynamic = true;
  wrongMagic->Set("magic", amf::Value("something-else"));

  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  } cases[] = {
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "art file"},
      {"not compressed", amf::Write3(amf::Value("text")), "art file"},
      {"another value", Deflated(amf::Value(7)), "not an object"},
      {"wrong magic", Deflated(amf::Value(wrongMagic)), "not an art file"},
      {"too many frames", WriteArtFile(many), "too many frames"},
      {"oversized picture", WriteArtFile(huge), "picture width out of range"},
      {"picture of another size", WriteArtFile(liar), "not the size"},
      {"picture that is no PNG", WriteArtFile(notPng), "no PNG"},
  };
  // A case passes when its snippet occurs anywhere in the message, so the wording around it may
  // change.
  for (const auto& c : cases) EXPECT_NE(RefusalOf(c.bytes).find(c.why), std::string::npos) << c.name << ": " << RefusalOf(c.bytes);
}

TEST(ArtFile, WriterRefusesUnknownNamesAndClipsInsideThemselves) {
  ArtPackage unknown = Fixture();
  unknown.symbols[2].frames[1].items.push_back(ChildItem("nothing", "x"));
  EXPECT_THROW(WriteArtFile(unknown), ArtFileError);
  ArtPackage loop = Fixture();
  // The panel already holds the dot, so putting the panel into the dot closes a loop of two clips,
  // not just a clip that names itself.
  loop.symbols[0].frames[0].items.push_back(ChildItem("panel", "outer"));
  EXPECT_THROW(WriteArtFile(loop), ArtFileError);
  ArtPackage twice = Fixture();
  // The copy keeps the name "dot", and two symbols may not share a name.
  twice.symbols.push_back(twice.symbols[0]);
  EXPECT_THROW(WriteArtFile(twice), ArtFileError);
}

class ArtClipTest : public ::testing::Test {
 protected:
  // The sink is set before the library is made, so trace lines from its construction would be
  // counted too. It captures this fixture, which is why TearDown has to remove it: a line traced
  // later would reach a destroyed object.
  void SetUp() override {
    trace::SetSink([this](const std::string& l) { traces.push_back(l); });
    lib = std::make_shared<ArtLibrary>(Fixture());
  }
  void TearDown() override { trace::SetSink(nullptr); }
  std::shared_ptr<ArtLibrary> lib;
  std::vector<std::string> traces;
};

// The photo's PNG with its pixel data damaged past the header: the package
// reads, the picture fails only when it is decoded.
ArtPackage WithUndecodablePhoto() {
  // A PNG starts with an 8-byte signature and a 25-byte header chunk. The next chunk's length and
  // type take 8 more, so its data begins at byte 41. The last 12 bytes are the end chunk and stay
  // as they are. XOR with a value other than 0 changes each byte it touches.
  ArtPackage p = Fixture();
  std::vector<uint8_t>& png = p.symbols[1].png;
  for (size_t i = 41; i < png.size() - 12; ++i) png[i] ^= 0x5A;
  return p;
}

TEST_F(ArtClipTest, UnknownNamesGiveNoneAndOneTraceLine) {
  EXPECT_FALSE(lib->Make("nothing"));
  // The panel exists, but it is a clip, so asking for it as a picture fails like an unknown name.
  EXPECT_FALSE(lib->Picture("panel"));
  EXPECT_EQ(traces.size(), 2u);
}

TEST_F(ArtClipTest, FramesLabelsAndWrapping) {
  auto c = lib->Make("panel");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->TotalFrames(), 3);
  EXPECT_EQ(c->CurrentFrame(), 0);
  EXPECT_TRUE(c->StopAt("end"));
  EXPECT_EQ(c->CurrentFrame(), 2);
  // A refused stop returns false and leaves the clip on its frame. Index 3 is one past the last of
  // the three frames.
  EXPECT_FALSE(c->StopAt("nowhere"));
  EXPECT_FALSE(c->StopAt(3));
  EXPECT_EQ(c->CurrentFrame(), 2);
  // Stepping on from the last frame, 2, wraps to 0.
  c->Step();
  EXPECT_EQ(c->CurrentFrame(), 0);
  c->Step();
  EXPECT_EQ(c->CurrentFrame(), 1);
}

TEST_F(ArtClipTest, BoundsOfTheCurrentFrame) {
  auto c = lib->Make("panel");
  // The rect 5..25 x 10..40, the text from (2, 3), the 4 x 3 picture at
  // (40, 0) and the knob, 20 x 20 at (100, 0): x 2..120.
  const ArtRect b = c->Bounds();
  EXPECT_DOUBLE_EQ(b.x, 2);
  EXPECT_DOUBLE_EQ(b.y, 0);
  // The right edge is the knob's, 100 + 2 * 10 = 120, less the text's left edge at 2. The height
  // runs from 0, the top of picture and knob, to the rect's bottom at 10 + 30 = 40.
  EXPECT_DOUBLE_EQ(b.width, 118);
  EXPECT_DOUBLE_EQ(b.height, 40);
  c->StopAt(1);
  EXPECT_EQ(c->Bounds(), (ArtRect{0, 50, 10, 10}));
  c->StopAt(2);
  // A frame without items measures as a zero rect at the origin.
  EXPECT_EQ(c->Bounds(), (ArtRect{0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(c->Width(), 0);
}

TEST_F(ArtClipTest, OwnScaleRotationAndSize) {
  auto dot = lib->Make("dot");
  dot->SetScale(3);
  EXPECT_DOUBLE_EQ(dot->Width(), 30);
  dot->SetScale(1);
  dot->SetWidth(40);
  dot->SetHeight(5);
  // The dot is 10 x 10, so a width of 40 becomes scale 4 and a height of 5 becomes scale 0.5.
  EXPECT_DOUBLE_EQ(dot->ScaleX(), 4);
  EXPECT_DOUBLE_EQ(dot->ScaleY(), 0.5);
  dot->SetRotation(90);
  // The quarter turn swaps the two sizes. The comparison has a tolerance because the cosine of 90
  // degrees does not come out as exactly 0.
  EXPECT_NEAR(dot->Width(), 5, 1e-9);
  EXPECT_NEAR(dot->Height(), 40, 1e-9);
  // The picture symbol as a clip has the picture's size.
  auto photo = lib->Make("photo");
  EXPECT_EQ(photo->TotalFrames(), 1);
  EXPECT_EQ(photo->Bounds(), (ArtRect{0, 0, 4, 3}));
}

TEST_F(ArtClipTest, ChildrenFollowTheirFrameUntilCodeMovesThem) {
  auto c = lib->Make("panel");
  auto knob = c->Child("knob");
  ASSERT_TRUE(knob);
  EXPECT_FALSE(c->Child("nothing"));
  EXPECT_DOUBLE_EQ(knob->X(), 100);
  EXPECT_DOUBLE_EQ(knob->ScaleX(), 2);
  // The knob fetched on frame 0 is a live handle: changing the parent's frame moves this same
  // object to its place on frame 1.
  c->StopAt(1);
  EXPECT_DOUBLE_EQ(knob->X(), 0);
  EXPECT_DOUBLE_EQ(knob->Y(), 50);
  knob->SetX(7);
  // Frame 0 would put the knob back at x 100, but after SetX the frame no longer places it.
  c->StopAt(0);
  EXPECT_DOUBLE_EQ(knob->X(), 7);
}

TEST_F(ArtClipTest, DrawsThroughTheMatrixWithoutItsOwnPlacement) {
  auto dot = lib->Make("dot");
  dot->SetX(500);  // ignored by DrawInto
  Bitmap target(40, 40);
  dot->DrawInto(target, At(10, 10));
  EXPECT_EQ(target.GetPixel32(12, 12), kRed);
  // The matrix puts the dot on pixels 10 to 19 both ways, so (5, 5) lies before it and (21, 12)
  // past it.
  EXPECT_EQ(target.GetPixel32(5, 5), 0u);
  EXPECT_EQ(target.GetPixel32(21, 12), 0u);

  Bitmap faded(40, 40);
  ColorTransform half;
  half.alpha_mul = 0.5;
  dot->DrawInto(faded, At(0, 0), &half);
  EXPECT_NEAR(static_cast<int>(faded.GetPixel32(5, 5) >> 24), 128, 2);

  // A child is drawn with its own placement: the knob, scaled 2, at (100, 0).
  auto panel = lib->Make("panel");
  Bitmap wide(130, 50);
  panel->DrawInto(wide, Matrix{});
  // Scaled by 2 the knob covers x 100 to 120, so (118, 18) is red only if its scale was applied:
  // unscaled it would end at 110.
  EXPECT_EQ(wide.GetPixel32(118, 18), kRed);
  EXPECT_EQ(wide.GetPixel32(99, 5), 0u);
}

TEST_F(ArtClipTest, APictureThatCannotBeDecodedIsDrawnAsNothingWithOneTraceLine) {
  // Writing and reading succeed because the damage lies behind the PNG's header.
  const auto bad = ArtLibrary::FromBytes(WriteArtFile(WithUndecodablePhoto()));
  auto panel = bad->Make("panel");
  ASSERT_TRUE(panel);
  // Measured from the size the file gives, as before.
  EXPECT_DOUBLE_EQ(panel->Bounds().width, 118);
  Bitmap wide(130, 50);
  panel->DrawInto(wide, Matrix{});
  EXPECT_EQ(wide.GetPixel32(40, 0), 0u);         // where the photo stands
  EXPECT_EQ(wide.GetPixel32(20, 35), kRed);      // the rest of the frame
  EXPECT_EQ(wide.GetPixel32(118, 18), kRed);     // and the knob
  bad->Make("panel")->DrawInto(wide, Matrix{});  // a second instance tries no more
  EXPECT_FALSE(bad->Picture("photo"));
  // Two clips and one Picture call met the bad photo, yet there is one line: the library remembers
  // that the decode failed.
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("\"photo\" not drawn"), std::string::npos) << traces[0];

  // The good package draws the photo where the bad one left nothing.
  Bitmap good(130, 50);
  lib->Make("panel")->DrawInto(good, Matrix{});
  EXPECT_EQ(good.GetPixel32(40, 0), 0xFF0000FFu);
}

// A picture decoded afresh on another thread is the one the library hands
// out; it touches nothing the library keeps, so a failure traces nothing and
// the library's own first decode still says why.
TEST_F(ArtClipTest, PicturesDecodedAfreshOnAnotherThreadAreTheSameAndTraceNothing) {
  std::shared_ptr<Bitmap> photo;
  std::string error, unknown, bad_error;
  const auto bad = ArtLibrary::FromBytes(WriteArtFile(WithUndecodablePhoto()));
  // The join comes at once, so the locals captured by reference outlive the thread and the checks
  // below see its results.
  std::thread([&] {
    photo = lib->DecodePicture("photo", &error);
    EXPECT_FALSE(lib->DecodePicture("panel", &unknown));
    EXPECT_FALSE(bad->DecodePicture("photo", &bad_error));
  }).join();
  ASSERT_TRUE(photo) << error;
  EXPECT_EQ(photo->GetPixel32(0, 0), 0xFF0000FFu);
  EXPECT_EQ(photo->GetPixel32(3, 2), 0xFF00FF00u);
  EXPECT_NE(unknown.find("no picture named \"panel\""), std::string::npos) << unknown;
  EXPECT_NE(bad_error.find("\"photo\" not drawn"), std::string::npos) << bad_error;
  // The failed decodes on the thread reported only through their error strings. The line counted
  // below comes from the library's own first decode.
  EXPECT_TRUE(traces.empty());
  EXPECT_FALSE(bad->Picture("photo"));
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("\"photo\" not drawn"), std::string::npos) << traces[0];
}

TEST_F(ArtClipTest, PicturesHandedOutAreTheCallersOwn) {
  auto first = lib->Picture("photo");
  first->SetPixel32(0, 0, 0xFFFFFFFF);
  // A clip drawing the photo, and a second copy taken while it holds it.
  auto photo = lib->Make("photo");
  Bitmap drawn(4, 3);
  photo->DrawInto(drawn, Matrix{});
  auto second = lib->Picture("photo");
  second->SetPixel32(1, 0, 0xFFFFFFFF);
  Bitmap again(4, 3);
  photo->DrawInto(again, Matrix{});
  // The first bitmap was drawn after the first copy was changed, the other after the second. Both
  // must still show the library's own colours.
  for (const Bitmap* b : {&drawn, &again}) {
    EXPECT_EQ(b->GetPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(b->GetPixel32(1, 0), 0xFF00FF00u);
  }
  // The second copy was taken after the first one's corner was painted white, and still has it
  // blue.
  EXPECT_EQ(second->GetPixel32(0, 0), 0xFF0000FFu);
  EXPECT_TRUE(traces.empty());
}
