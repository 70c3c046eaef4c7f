/*
 * Turns an ArtPackage into one compressed AMF3 value and back, checking the value piece by piece
 * on the way in. Writing checks the references, builds a value tree from symbols down to path
 * commands, serialises it and deflates the result. Reading inflates and parses, then walks the
 * tree from the top, testing type, count and range before a value is cast or kept, and checks the
 * references once all symbols are there. The member names and the order of numbers in the lists
 * are the format, so the writing and reading functions have to change together. Pictures travel
 * through both ways as PNG bytes; pixels appear only in the two functions at the end.
 */
#include "platform/display/ArtFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/codec/amf/Amf.h"
#include "platform/codec/png/Png.h"
#include "platform/codec/zlib/Zlib.h"
#include "platform/display/PngBitmap.h"

namespace {

constexpr const char* kMagic = "kordavine-art";
// The reader takes this exact number and no other, so raising it refuses the files written before.
constexpr int kVersion = 1;

// Being noreturn, it lets the checks below go straight on to use the value they have just tested,
// with no return after a failure.
[[noreturn]] void Fail(const std::string& what) { throw ArtFileError("art file: " + what); }

// ---- writing

amf::Value Doubles(const std::vector<double>& values) {
  auto v = std::make_shared<amf::Vector>();
  for (double d : values) v->items.emplace_back(d);
  return amf::Value::MakeVector(amf::Type::VectorDouble, v);
}

// Numbers accepts this vector type and the double one alike, so a list may change between them
// without breaking the reader.
amf::Value Ints(const std::vector<int>& values) {
  auto v = std::make_shared<amf::Vector>();
  for (int i : values) v->items.emplace_back(static_cast<int32_t>(i));
  return amf::Value::MakeVector(amf::Type::VectorInt, v);
}

amf::Value List(std::vector<amf::Value> items) {
  auto a = std::make_shared<amf::Array>();
  a->dense = std::move(items);
  return amf::Value(a);
}

std::shared_ptr<amf::Object> NewObject() {
  auto o = std::make_shared<amf::Object>();
  // In AMF3 the members of a dynamic object travel as name and value pairs, so no class has to be
  // declared for them.
  o->dynamic = true;
  return o;
}

amf::Value PathValue(const ShapePath& path) {
  auto o = NewObject();
  const Fill& f = path.fill;
  // ReadPath takes these eight by position. The colour goes as a double because an opaque one,
  // such as 0xFF000000 (4278190080), does not fit a signed 32-bit integer, while a double holds it
  // exactly.
  o->Set("fill", Doubles({static_cast<double>(static_cast<int>(f.kind)), static_cast<double>(f.argb), f.x0, f.y0, f.x1,
                          f.y1, f.r0, f.r1}));
  std::vector<double> stops;
  // Stops are flattened to offset, colour, offset, colour: two stops make four numbers, and the
  // reader refuses an odd count.
  for (const GradientStop& s : f.stops) {
    stops.push_back(s.offset);
    stops.push_back(static_cast<double>(s.argb));
  }
  o->Set("stops", Doubles(stops));
  o->Set("stroke", Doubles({path.stroke.width, static_cast<double>(path.stroke.argb)}));
  std::vector<int> ops;
  std::vector<double> args;
  for (const PathCommand& c : path.commands) {
    ops.push_back(static_cast<int>(c.op));
    // All six operands are written whatever the command uses, so that those of command i start at
    // 6 * i. Three commands make 18 numbers.
    for (double d : {c.a, c.b, c.c, c.d, c.e, c.f}) args.push_back(d);
  }
  o->Set("ops", Ints(ops));
  o->Set("args", Doubles(args));
  return amf::Value(o);
}

amf::Value ItemValue(const ArtItem& item) {
  auto o = NewObject();
  // The enumerator's number is what the file holds, here and for blend, align, fill kind and path
  // commands. Reordering one of those enums changes what existing files mean.
  o->Set("kind", amf::Value(static_cast<int32_t>(item.kind)));
  const Matrix& m = item.matrix;
  o->Set("m", Doubles({m.a, m.b, m.c, m.d, m.tx, m.ty}));
  const ColorTransform& c = item.color;
  o->Set("c", Doubles({c.red_mul, c.green_mul, c.blue_mul, c.alpha_mul, c.red_offset, c.green_offset, c.blue_offset,
                       c.alpha_offset}));
  o->Set("blend", amf::Value(static_cast<int32_t>(item.blend)));
  switch (item.kind) {
    case ArtItem::Kind::Shape: {
      std::vector<amf::Value> paths;
      for (const ShapePath& p : item.shape.paths) paths.push_back(PathValue(p));
      o->Set("paths", List(std::move(paths)));
      break;
    }
    case ArtItem::Kind::Text: {
      const TextField& t = item.text;
      o->Set("text", amf::Value(t.text));
      o->Set("font", amf::Value(t.font));
      o->Set("size", amf::Value(t.size));
      // The top byte is dropped because ReadItem refuses a text colour above 0xFFFFFF: 0xFF336699
      // is written as 0x336699.
      o->Set("color", amf::Value(static_cast<double>(t.color & 0xFFFFFF)));
      o->Set("bold", amf::Value(t.bold));
      o->Set("align", amf::Value(static_cast<int32_t>(t.align)));
      break;
    }
    case ArtItem::Kind::Picture:
      o->Set("symbol", amf::Value(item.symbol));
      break;
    case ArtItem::Kind::Clip:
      o->Set("symbol", amf::Value(item.symbol));
      o->Set("name", amf::Value(item.name));
      break;
  }
  return amf::Value(o);
}

amf::Value SymbolValue(const ArtSymbol& s) {
  auto o = NewObject();
  o->Set("name", amf::Value(s.name));
  if (s.kind == ArtSymbol::Kind::Picture) {
    o->Set("kind", amf::Value("picture"));
    // AMF3 writes a byte array's content unchanged, which is what lets WriteArtFile find these
    // same bytes again in the serialised value.
    o->Set("png", amf::Value(std::make_shared<amf::Bytes>(s.png)));
    o->Set("width", amf::Value(static_cast<int32_t>(s.width)));
    o->Set("height", amf::Value(static_cast<int32_t>(s.height)));
    return amf::Value(o);
  }
  o->Set("kind", amf::Value("clip"));
  std::vector<amf::Value> frames;
  for (const ArtFrame& f : s.frames) {
    std::vector<amf::Value> items;
    for (const ArtItem& item : f.items) items.push_back(ItemValue(item));
    frames.push_back(List(std::move(items)));
  }
  o->Set("frames", List(std::move(frames)));
  std::vector<amf::Value> labels;
  for (const auto& [label, frame] : s.labels) {
    auto l = NewObject();
    l->Set("label", amf::Value(label));
    l->Set("frame", amf::Value(static_cast<int32_t>(frame)));
    labels.push_back(amf::Value(l));
  }
  o->Set("labels", List(std::move(labels)));
  return amf::Value(o);
}

// ---- reading

const amf::Value& Member(const amf::Object& o, const char* name) {
  // The reference returned points into the object, so it is good only while the value tree lives;
  // ReadArtFile keeps the tree until the package is complete.
  const amf::Value* v = o.Find(name);
  if (!v) Fail(std::string("missing \"") + name + "\"");
  return *v;
}

const amf::Object& ObjectOf(const amf::Value& v, const char* what) {
  if (v.type() != amf::Type::Object || !v.AsObject()) Fail(std::string(what) + " is not an object");
  return *v.AsObject();
}

const std::vector<amf::Value>& ListOf(const amf::Value& v, const char* what, size_t max) {
  if (v.type() != amf::Type::Array || !v.AsArray()) Fail(std::string(what) + " is not a list");
  const auto& dense = v.AsArray()->dense;
  // The count is tested before the caller looks at an element, so an overlong list costs no
  // reading of its entries.
  if (dense.size() > max) Fail(std::string("too many ") + what + " (" + std::to_string(dense.size()) + ")");
  return dense;
}

double Number(const amf::Value& v, const char* what) {
  // Infinities and NaN stop here, which the range tests further on count on: a NaN is neither
  // below 0 nor above 1000, so it would pass the stroke width test in ReadPath.
  if (!v.IsNumber() || !std::isfinite(v.AsNumber())) Fail(std::string(what) + " is not a finite number");
  return v.AsNumber();
}

int64_t Whole(const amf::Value& v, const char* what, int64_t lo, int64_t hi) {
  const double d = Number(v, what);
  // Both bounds are allowed values. 3.0 passes as 3 and 2.5 is refused. The test has to come
  // before the cast, since casting a double that the integer cannot hold is undefined.
  if (d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
    Fail(std::string(what) + " out of range");
  return static_cast<int64_t>(d);
}

std::string Text(const amf::Value& v, const char* what, size_t max) {
  if (v.type() != amf::Type::String) Fail(std::string(what) + " is not a text");
  if (v.AsString().size() > max) Fail(std::string(what) + " too long");
  return v.AsString();
}

std::vector<double> Numbers(const amf::Value& v, const char* what, size_t min, size_t max) {
  if ((v.type() != amf::Type::VectorDouble && v.type() != amf::Type::VectorInt) || !v.AsVector())
    Fail(std::string(what) + " is not a number list");
  const auto& items = v.AsVector()->items;
  // Callers that need an exact length pass the same number as min and max, and may then index the
  // result without further tests.
  if (items.size() < min || items.size() > max) Fail(std::string(what) + " has the wrong length");
  std::vector<double> out;
  out.reserve(items.size());
  for (const amf::Value& item : items) out.push_back(Number(item, what));
  return out;
}

uint32_t Argb(double d, const char* what) {
  // The upper bound is 0xFFFFFFFF, the largest value the cast can take.
  if (d != std::floor(d) || d < 0 || d > 4294967295.0) Fail(std::string(what) + " is not a colour");
  return static_cast<uint32_t>(d);
}

ShapePath ReadPath(const amf::Value& v, const ArtLimits& limits) {
  const amf::Object& o = ObjectOf(v, "path");
  ShapePath p;
  const auto fill = Numbers(Member(o, "fill"), "fill", 8, 8);
  if (fill[0] != std::floor(fill[0]) || fill[0] < 0 || fill[0] > 3) Fail("unknown fill kind");
  p.fill.kind = static_cast<Fill::Kind>(static_cast<int>(fill[0]));
  p.fill.argb = Argb(fill[1], "fill colour");
  p.fill.x0 = fill[2];
  p.fill.y0 = fill[3];
  p.fill.x1 = fill[4];
  p.fill.y1 = fill[5];
  p.fill.r0 = fill[6];
  p.fill.r1 = fill[7];
  const auto stops = Numbers(Member(o, "stops"), "stops", 0, 2 * 256);
  // The loop below reads stops[i + 1], which with an odd count would lie past the end.
  if (stops.size() % 2) Fail("stops come in pairs");
  for (size_t i = 0; i < stops.size(); i += 2) p.fill.stops.push_back(GradientStop{stops[i], Argb(stops[i + 1], "stop")});
  const auto stroke = Numbers(Member(o, "stroke"), "stroke", 2, 2);
  if (stroke[0] < 0 || stroke[0] > 1000) Fail("stroke width out of range");
  p.stroke = Stroke{stroke[0], Argb(stroke[1], "stroke colour")};
  const auto ops = Numbers(Member(o, "ops"), "ops", 0, limits.max_commands);
  const auto args = Numbers(Member(o, "args"), "args", 0, 6 * limits.max_commands);
  // With this equality the pointer taken below stays inside the list: for three commands there are
  // 18 operands, and the last command reads 12 to 17.
  if (args.size() != 6 * ops.size()) Fail("a path's operands do not match its commands");
  for (size_t i = 0; i < ops.size(); ++i) {
    // Ellipse stands for the highest code accepted. A command numbered above it would be refused
    // until this bound is moved.
    if (ops[i] != std::floor(ops[i]) || ops[i] < 0 || ops[i] > static_cast<int>(PathCommand::Op::Ellipse))
      Fail("unknown path command");
    const double* a = &args[6 * i];
    p.commands.push_back(PathCommand{static_cast<PathCommand::Op>(static_cast<int>(ops[i])), a[0], a[1], a[2], a[3],
                                     a[4], a[5]});
  }
  return p;
}

ArtItem ReadItem(const amf::Value& v, const ArtLimits& limits) {
  const amf::Object& o = ObjectOf(v, "item");
  ArtItem item;
  // The range covers the four kinds from Shape (0) to Clip (3), so the switch below has a case for
  // whatever gets through.
  item.kind = static_cast<ArtItem::Kind>(Whole(Member(o, "kind"), "item kind", 0, 3));
  const auto m = Numbers(Member(o, "m"), "matrix", 6, 6);
  item.matrix = Matrix{m[0], m[1], m[2], m[3], m[4], m[5]};
  const auto c = Numbers(Member(o, "c"), "colour transform", 8, 8);
  item.color = ColorTransform{c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]};
  item.blend = static_cast<BlendMode>(Whole(Member(o, "blend"), "blend", 0, 2));
  switch (item.kind) {
    case ArtItem::Kind::Shape:
      // The limit on items in a frame also bounds the paths of one shape.
      for (const amf::Value& p : ListOf(Member(o, "paths"), "paths", limits.max_items))
        item.shape.paths.push_back(ReadPath(p, limits));
      break;
    case ArtItem::Kind::Text: {
      TextField& t = item.text;
      t.text = Text(Member(o, "text"), "text", limits.max_text);
      t.font = Text(Member(o, "font"), "font", 256);
      t.size = Number(Member(o, "size"), "text size");
      if (t.size < 1 || t.size > 1000) Fail("text size out of range");
      t.color = static_cast<uint32_t>(Whole(Member(o, "color"), "text colour", 0, 0xFFFFFF));
      const amf::Value& bold = Member(o, "bold");
      if (bold.type() != amf::Type::Boolean) Fail("bold is not a flag");
      t.bold = bold.AsBool();
      t.align = static_cast<TextAlign>(Whole(Member(o, "align"), "text alignment", 0, 2));
      // ItemValue does not store this flag; each text read comes back auto-sized, whatever it was
      // when written.
      t.auto_size = true;
      break;
    }
    case ArtItem::Kind::Picture:
      // Only the length is tested here. Whether the symbol exists, and is of a fitting kind, has
      // to wait for CheckReferences, as it may come later in the file.
      item.symbol = Text(Member(o, "symbol"), "symbol name", 256);
      break;
    case ArtItem::Kind::Clip:
      item.symbol = Text(Member(o, "symbol"), "symbol name", 256);
      item.name = Text(Member(o, "name"), "instance name", 256);
      break;
  }
  return item;
}

// The pixels are decoded only when first drawn; the size the PNG's header
// gives is checked here, so a file that lies about it is refused whole.
void CheckPictureHeader(const ArtSymbol& s) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // A PNG opens with its 8-byte signature and then the IHDR chunk: length 13, the type, then the
  // width at offset 16 and the height at 20. That is why 24 bytes are enough for this check.
  static constexpr uint8_t kHeader[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  const std::vector<uint8_t>& b = s.png;
  if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 8, kHeader, 8) != 0)
    Fail(s.name + ": the picture is no PNG");
  auto be32 = [&](size_t at) {
    // Big-endian, so 00 00 01 00 is 256. Each byte is widened to uint32_t before the shift, as a
    // byte of 0x80 or more shifted by 24 would overflow an int.
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | uint32_t{b[at + 3]};
  };
  if (be32(16) != static_cast<uint32_t>(s.width) || be32(20) != static_cast<uint32_t>(s.height))
    Fail(s.name + ": the picture is not the size the file says");
}

ArtSymbol ReadSymbol(const amf::Value& v, const ArtLimits& limits, size_t& total_items) {
  const amf::Object& o = ObjectOf(v, "symbol");
  ArtSymbol s;
  s.name = Text(Member(o, "name"), "symbol name", 256);
  if (s.name.empty()) Fail("a symbol without a name");
  const std::string kind = Text(Member(o, "kind"), "symbol kind", 16);
  if (kind == "picture") {
    s.kind = ArtSymbol::Kind::Picture;
    const amf::Value& png = Member(o, "png");
    if (png.type() != amf::Type::ByteArray || !png.AsByteArray()) Fail(s.name + ": picture bytes missing");
    // The value tree is dropped once read: bytes held by it alone are taken.
    const std::shared_ptr<amf::Bytes>& bytes = png.AsByteArray();
    // AMF3 lets several values refer to one byte array. The count is then above 1 and the bytes
    // are copied, since moving them out would leave the other symbol an empty picture.
    s.png = bytes.use_count() == 1 ? std::move(*bytes) : *bytes;
    s.width = static_cast<int>(Whole(Member(o, "width"), "picture width", 1, limits.max_picture_side));
    s.height = static_cast<int>(Whole(Member(o, "height"), "picture height", 1, limits.max_picture_side));
    // Comes after the width and height are read, because it compares them with the PNG's own
    // header.
    CheckPictureHeader(s);
    return s;
  }
  if (kind != "clip") Fail(s.name + ": unknown symbol kind \"" + kind + "\"");
  const auto& frames = ListOf(Member(o, "frames"), "frames", limits.max_frames);
  // ArtClip indexes the frames with its current frame and makes no test of its own, so a clip
  // needs at least one.
  if (frames.empty()) Fail(s.name + ": a clip without frames");
  for (const amf::Value& f : frames) {
    ArtFrame frame;
    const auto& items = ListOf(f, "items", limits.max_items);
    // Counted before the items are read, and across all symbols. The limits per frame and per clip
    // alone would let a single clip hold 1000 * 4096 items, about ten times the default total.
    total_items += items.size();
    if (total_items > limits.max_total_items) Fail("too many items in the package");
    for (const amf::Value& item : items) frame.items.push_back(ReadItem(item, limits));
    s.frames.push_back(std::move(frame));
  }
  std::unordered_set<std::string> seen;
  for (const amf::Value& l : ListOf(Member(o, "labels"), "labels", limits.max_frames)) {
    const amf::Object& lo = ObjectOf(l, "label");
    std::string label = Text(Member(lo, "label"), "label", 256);
    // A clip of 10 frames takes 0 to 9. The list is known not to be empty by now, so the upper
    // bound is at least 0.
    const int frame = static_cast<int>(Whole(Member(lo, "frame"), "label frame", 0, static_cast<int64_t>(frames.size()) - 1));
    // ArtClip::StopAt takes the first label that matches, so a second one of the same name could
    // not be reached.
    if (!seen.insert(label).second) Fail(s.name + ": label \"" + label + "\" given twice");
    s.labels.emplace_back(std::move(label), frame);
  }
  return s;
}

// Every name a clip uses must exist, picture items must name pictures, and no
// clip may contain itself (its instances would never end).
void CheckReferences(const ArtPackage& package, const ArtLimits& limits) {
  std::unordered_map<std::string, const ArtSymbol*> byName;
  for (const ArtSymbol& s : package.symbols) {
    // emplace keeps the first entry and reports the clash, so a duplicate is refused instead of
    // replacing the symbol that others meant.
    if (!byName.emplace(s.name, &s).second) Fail("symbol \"" + s.name + "\" given twice");
  }
  for (const ArtSymbol& s : package.symbols) {
    for (const ArtFrame& f : s.frames) {
      for (const ArtItem& item : f.items) {
        if (item.kind != ArtItem::Kind::Picture && item.kind != ArtItem::Kind::Clip) continue;
        auto it = byName.find(item.symbol);
        if (it == byName.end()) Fail(s.name + " names an unknown symbol \"" + item.symbol + "\"");
        // The rule goes one way: a clip item may name a picture, for which ArtLibrary supplies a
        // one-frame clip, but a picture item may not name a clip.
        if (item.kind == ArtItem::Kind::Picture && it->second->kind != ArtSymbol::Kind::Picture)
          Fail(s.name + ": \"" + item.symbol + "\" is no picture");
      }
    }
  }
  std::unordered_map<std::string, int> depthOf;  // 0 while being visited
  // Gives how many levels of clips a symbol spans, itself included. If A holds B and B holds C,
  // then C is 1, B is 2 and A is 3. Results are kept in depthOf, so a symbol used in many places
  // is walked once.
  std::function<int(const ArtSymbol&)> depth = [&](const ArtSymbol& s) -> int {
    auto known = depthOf.find(s.name);
    if (known != depthOf.end()) {
      if (known->second == 0) Fail("clip \"" + s.name + "\" contains itself");
      return known->second;
    }
    // Set before the children are visited, so that coming back to this name further down finds the
    // 0 and reports the loop. A finished depth is at least 1 and cannot be mistaken for it.
    depthOf[s.name] = 0;
    int deepest = 1;
    // The lookup of a child's name cannot fail here, since the pass above has already refused
    // unknown names.
    for (const ArtFrame& f : s.frames)
      for (const ArtItem& item : f.items)
        if (item.kind == ArtItem::Kind::Clip) deepest = std::max(deepest, 1 + depth(*byName.at(item.symbol)));
    if (deepest > limits.max_depth) Fail("clip \"" + s.name + "\" nests too deep");
    depthOf[s.name] = deepest;
    return deepest;
  };
  // Started from each symbol in turn, because clips that contain each other may not be used by any
  // symbol outside their loop.
  for (const ArtSymbol& s : package.symbols) depth(s);
}

}  // namespace

std::vector<uint8_t> WriteArtFile(const ArtPackage& package) {
  // Runs before anything is built, so a package with bad names, loops or too much nesting gives no
  // output at all.
  CheckReferences(package, ArtLimits{});
  auto top = NewObject();
  top->Set("magic", amf::Value(kMagic));
  top->Set("version", amf::Value(static_cast<int32_t>(kVersion)));
  std::vector<amf::Value> symbols;
  for (const ArtSymbol& s : package.symbols) symbols.push_back(SymbolValue(s));
  top->Set("symbols", List(std::move(symbols)));
  const amf::Bytes amf = amf::Write3(amf::Value(top));
  // The pictures' PNG bytes are stored as they are: deflated twice they barely
  // shrink and take most of the time the package takes to read.
  std::vector<std::pair<size_t, size_t>> stored;
  // Symbols are serialised in package order, so each search can begin where the last picture
  // ended. This also yields the ranges in order and without overlap, as DeflateStoring requires.
  auto from = amf.begin();
  for (const ArtSymbol& s : package.symbols) {
    // Searching for an empty sequence would match at once and add a range of no length.
    if (s.kind != ArtSymbol::Kind::Picture || s.png.empty()) continue;
    auto at = std::search(from, amf.end(), s.png.begin(), s.png.end());
    if (at == amf.end()) continue;
    const size_t first = static_cast<size_t>(at - amf.begin());
    // The end is exclusive: a PNG of 500 bytes found at 120 gives 120 to 620.
    stored.emplace_back(first, first + s.png.size());
    from = at + static_cast<std::ptrdiff_t>(s.png.size());
  }
  return zlib::DeflateStoring(amf, 9, stored);
}

ArtPackage ReadArtFile(std::span<const uint8_t> bytes, const ArtLimits& limits) {
  if (bytes.size() > limits.max_file_bytes) Fail("file too large (" + std::to_string(bytes.size()) + " bytes)");
  // Declared outside the try so that the catch block can give the lent room back as well.
  std::vector<uint8_t> body;
  amf::Value top;
  try {
    body = zlib::InflateLent(bytes, limits.max_inflated_bytes);
    top = amf::Read3(body);
  } catch (const std::exception& e) {
    zlib::GiveBack(std::move(body));
    Fail(e.what());
  }
  // The bytes are finished with once Read3 has built the tree; all that follows reads from top.
  zlib::GiveBack(std::move(body));
  const amf::Object& o = ObjectOf(top, "the file");
  if (Text(Member(o, "magic"), "magic", 64) != kMagic) Fail("not an art file");
  if (Whole(Member(o, "version"), "version", 0, 1000) != kVersion) Fail("unknown version");
  ArtPackage package;
  // One counter for the whole file, which ReadSymbol adds to for each frame.
  size_t total_items = 0;
  for (const amf::Value& s : ListOf(Member(o, "symbols"), "symbols", limits.max_symbols))
    package.symbols.push_back(ReadSymbol(s, limits, total_items));
  // Has to wait until the last symbol is read, since a clip may name one that follows it.
  CheckReferences(package, limits);
  return package;
}

std::shared_ptr<Bitmap> DecodeArtPicture(const ArtSymbol& picture, const ArtLimits& limits) {
  png::Limits pl;
  pl.max_side = static_cast<uint32_t>(limits.max_picture_side);
  // Multiplied in 64 bits, as the square of a large side limit would overflow an int. The default
  // of 4096 allows 16777216 pixels.
  pl.max_pixels = static_cast<uint64_t>(limits.max_picture_side) * static_cast<uint64_t>(limits.max_picture_side);
  std::string error;
  std::shared_ptr<Bitmap> bitmap = DecodePngBitmap(picture.png, pl, &error);
  if (!bitmap) Fail(picture.name + ": " + error);
  // ReadArtFile compared only the header, and a symbol may also come here without having been read
  // from a file, so the decoded size is tested as well.
  if (bitmap->Width() != picture.width || bitmap->Height() != picture.height)
    Fail(picture.name + ": the picture is not the size the file says");
  return bitmap;
}

ArtSymbol ArtPictureSymbol(const std::string& name, const Bitmap& bitmap) {
  png::Picture picture;
  picture.width = bitmap.Width();
  picture.height = bitmap.Height();
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  // Copied row by row, because the bitmap's rows start Stride() apart while the picture's follow
  // each other without a gap. At 3 pixels wide, row 1 goes to index 3 and each row is 12 bytes.
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(picture.pixels.data() + static_cast<size_t>(y) * picture.width,
                bitmap.Data() + static_cast<size_t>(y) * bitmap.Stride(), static_cast<size_t>(picture.width) * 4);
  ArtSymbol s;
  s.name = name;
  s.kind = ArtSymbol::Kind::Picture;
  s.png = png::Encode(picture);
  // Taken from the same picture that was encoded, so the symbol agrees with its PNG header, as
  // reading it back demands.
  s.width = picture.width;
  s.height = picture.height;
  return s;
}
