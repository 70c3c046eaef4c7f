/*
 * Turns a package of symbols into clips that can be placed, stepped through their frames, measured
 * and drawn. The library indexes the package once into a LibraryData, which it shares with the
 * clips it makes, so a clip can outlive the library object. A clip builds its whole tree of
 * children when it is made; changing frame places the children again, and measuring and drawing
 * walk the current frame and go down into them. Pictures are decoded when first needed, remembered
 * weakly by the shared data and kept alive by the clips that drew them. Names inside the package
 * are looked up without a fallback, so its references must already hold, as ReadArtFile ensures.
 */
#include "platform/display/ArtLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_set>

#include "platform/api/FileRead.h"
#include "platform/api/Trace.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace art_detail {

// The maps hold pointers into package.symbols and wrappers, so neither vector may grow, shrink or
// be replaced once they are filled, and a copy of this struct would still point into the first
// one.
struct LibraryData {
  ArtPackage package;
  ArtLimits limits;
  std::unordered_map<std::string, const ArtSymbol*> byName;
  std::vector<ArtSymbol> wrappers;  // one-frame clips standing for pictures
  std::unordered_map<std::string, const ArtSymbol*> wrapperOf;
  // Pictures decoded so far, alive while a clip or a caller holds them.
  mutable std::unordered_map<const ArtSymbol*, std::weak_ptr<const Bitmap>> decoded;
  mutable std::unordered_set<const ArtSymbol*> undecodable;  // traced once, never tried again

  // The shared pixels of a picture symbol, decoded now when no one holds them;
  // `fresh` tells the caller that no one else has them. Null when they cannot
  // be decoded.
  std::shared_ptr<const Bitmap> Decoded(const ArtSymbol& picture, bool* fresh = nullptr) const;
};

std::shared_ptr<const Bitmap> LibraryData::Decoded(const ArtSymbol& picture, bool* fresh) const {
  if (fresh) *fresh = false;
  // Creates an empty slot the first time. The reference survives other insertions into the map but
  // not the erase in the catch block, which is why that path returns without touching it again.
  auto& slot = decoded[&picture];
  if (auto alive = slot.lock()) return alive;
  if (undecodable.count(&picture)) return nullptr;
  std::shared_ptr<const Bitmap> bitmap;
  try {
    bitmap = DecodeArtPicture(picture, limits);
  } catch (const ArtFileError& e) {
    undecodable.insert(&picture);
    decoded.erase(&picture);
    trace::Write(std::string("art: picture \"") + picture.name + "\" not drawn: " + e.what());
    return nullptr;
  }
  // Held weakly, so the pixels go when the last clip or caller lets go of them, and the next
  // request decodes them anew.
  slot = bitmap;
  if (fresh) *fresh = true;
  return bitmap;
}

}  // namespace art_detail

namespace {

using art_detail::LibraryData;

ArtRect Union(const ArtRect& a, const ArtRect& b) {
  if (a.width <= 0 && a.height <= 0) return b;
  if (b.width <= 0 && b.height <= 0) return a;
  const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const double x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Maps all four corners, since under rotation or mirroring any of them can become the outermost. A
// box 10 wide and 20 high turned by 90 degrees comes out 20 wide and 10 high.
ArtRect Transformed(const ArtRect& r, const Matrix& m) {
  const double xs[4] = {r.x, r.x + r.width, r.x, r.x + r.width};
  const double ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (int i = 0; i < 4; ++i) {
    const double px = m.MapX(xs[i], ys[i]), py = m.MapY(xs[i], ys[i]);
    x0 = std::min(x0, px);
    y0 = std::min(y0, py);
    x1 = std::max(x1, px);
    y1 = std::max(y1, py);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The box of a path's points (control points included), widened by half its stroke.
ArtRect PathBounds(const ShapePath& p) {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  auto add = [&](double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  };
  for (const PathCommand& c : p.commands) {
    switch (c.op) {
      case PathCommand::Op::MoveTo:
      case PathCommand::Op::LineTo: add(c.a, c.b); break;
      case PathCommand::Op::CurveTo:
        add(c.a, c.b);
        add(c.c, c.d);
        add(c.e, c.f);
        break;
      // These three share one layout, a corner and a size, so two opposite corners give the box.
      case PathCommand::Op::Rect:
      case PathCommand::Op::RoundRect:
      case PathCommand::Op::Ellipse:
        add(c.a, c.b);
        add(c.a + c.c, c.b + c.d);
        break;
      // Here a and b are the centre and c the radius: centre (50, 50) with radius 10 spans 40 to
      // 60 both ways.
      case PathCommand::Op::Circle:
        add(c.a - c.c, c.b - c.c);
        add(c.a + c.c, c.b + c.c);
        break;
      case PathCommand::Op::Close: break;
    }
  }
  // Still true only if no point was added, as with a path of nothing but Close. The empty box
  // returned is one that Union passes over.
  if (x0 > x1) return {};
  const double h = p.stroke.width / 2;
  // A line from 0 to 100 with a stroke of 4 starts at -2 and is 104 wide.
  return {x0 - h, y0 - h, x1 - x0 + 2 * h, y1 - y0 + 2 * h};
}

// `first` applied, then `then`.
ColorTransform Concat(const ColorTransform& first, const ColorTransform* then) {
  if (!then) return first;
  ColorTransform r;
  r.red_mul = first.red_mul * then->red_mul;
  r.green_mul = first.green_mul * then->green_mul;
  r.blue_mul = first.blue_mul * then->blue_mul;
  r.alpha_mul = first.alpha_mul * then->alpha_mul;
  // The first offset goes through the second multiplier too. Times 0.5 plus 10, followed by times
  // 2 plus 5, becomes times 1 plus 25: 100 gives 60 and then 125 by steps, and 125 at once.
  r.red_offset = first.red_offset * then->red_mul + then->red_offset;
  r.green_offset = first.green_offset * then->green_mul + then->green_offset;
  r.blue_offset = first.blue_offset * then->blue_mul + then->blue_offset;
  r.alpha_offset = first.alpha_offset * then->alpha_mul + then->alpha_offset;
  return r;
}

// Takes its first matrix by value, so the caller's item or clip matrix is left as it was.
Matrix Then(Matrix first, const Matrix& then) {
  first.Concat(then);
  return first;
}

}  // namespace

// ---- ArtClip

ArtClip::ArtClip(std::shared_ptr<const LibraryData> library, const ArtSymbol* symbol)
    : library_(std::move(library)), symbol_(symbol) {
  // Children of all frames are made now, not when their frame comes up, so Child can find one that
  // is not on show yet and a child keeps its state while the frames change. The recursion ends
  // because no clip contains itself, which CheckReferences makes sure of.
  for (size_t f = 0; f < symbol_->frames.size(); ++f) {
    const auto& items = symbol_->frames[f].items;
    for (size_t i = 0; i < items.size(); ++i) {
      const ArtItem& item = items[i];
      if (item.kind != ArtItem::Kind::Clip) continue;
      // A name stands for one instance across the frames: "door" on frames 0 and 3 is a single
      // clip, made from the symbol its first item names. Unnamed items get one instance for each
      // place they appear.
      if (!item.name.empty() && named_.count(item.name)) continue;
      const ArtSymbol* child = library_->byName.at(item.symbol);
      if (child->kind == ArtSymbol::Kind::Picture) child = library_->wrapperOf.at(item.symbol);
      auto clip = std::shared_ptr<ArtClip>(new ArtClip(library_, child));
      clip->PlaceFromMatrix(item.matrix);
      // Stored before the push, when the size is the index the new instance is about to get.
      if (!item.name.empty()) named_[item.name] = instances_.size();
      instances_.push_back(Instance{f, i, std::move(clip)});
    }
  }
  FollowFrame();
}

bool ArtClip::StopAt(int frame) {
  // A frame outside the clip changes nothing, and false tells the caller so.
  if (frame < 0 || frame >= TotalFrames()) return false;
  frame_ = frame;
  FollowFrame();
  return true;
}

bool ArtClip::StopAt(const std::string& label) {
  for (const auto& [name, frame] : symbol_->labels) {
    if (name == label) return StopAt(frame);
  }
  return false;
}

void ArtClip::Step() {
  // Wraps round: after frame 9 of 10 comes 0, and a clip of one frame stays on 0. Children are
  // placed for the new frame but do not step themselves.
  frame_ = frame_ + 1 >= TotalFrames() ? 0 : frame_ + 1;
  FollowFrame();
}

std::shared_ptr<ArtClip> ArtClip::Child(const std::string& name) const {
  auto it = named_.find(name);
  return it == named_.end() ? nullptr : instances_[it->second].clip;
}

void ArtClip::SetX(double x) {
  x_ = x;
  Moved();
}
void ArtClip::SetY(double y) {
  y_ = y;
  Moved();
}
void ArtClip::SetScaleX(double s) {
  scale_x_ = s;
  Moved();
}
void ArtClip::SetScaleY(double s) {
  scale_y_ = s;
  Moved();
}
void ArtClip::SetScale(double s) {
  scale_x_ = scale_y_ = s;
  Moved();
}
void ArtClip::SetRotation(double degrees) {
  rotation_ = degrees;
  Moved();
}

// Divides by the clip's own unscaled bounds, so calls do not build on each other: for content 50
// wide, asking for 100 sets a scale of 2 however often it is repeated. Rotation plays no part, and
// content without width leaves the scale alone.
void ArtClip::SetWidth(double width) {
  const ArtRect b = Bounds();
  if (b.width > 0) SetScaleX(width / b.width);
}

void ArtClip::SetHeight(double height) {
  const ArtRect b = Bounds();
  if (b.height > 0) SetScaleY(height / b.height);
}

// The order matters. Scaling first keeps the two scales on the clip's own axes, and moving last
// makes x and y the position in the parent, untouched by scale or rotation.
Matrix ArtClip::Placement() const {
  Matrix m;
  m.Scale(scale_x_, scale_y_);
  m.RotateDegrees(rotation_);
  m.Translate(x_, y_);
  return m;
}

// Takes a matrix apart into the values Placement builds from. The image of the x axis, (a, b),
// gives scale and angle; the determinant gives the y scale with its sign, so a mirrored item stays
// mirrored. With a 0, b 2, c -3 and d 0, the scales are 2 and 3 and the rotation is 90 degrees. It
// sets the fields directly, without the Moved call the setters make.
void ArtClip::PlaceFromMatrix(const Matrix& m) {
  x_ = m.tx;
  y_ = m.ty;
  scale_x_ = std::hypot(m.a, m.b);
  rotation_ = std::atan2(m.b, m.a) * 180 / Matrix::kPi;
  const double det = m.a * m.d - m.b * m.c;
  // With no x scale the determinant cannot be divided by it, so the length of (c, d) is used
  // instead.
  scale_y_ = scale_x_ != 0 ? det / scale_x_ : std::hypot(m.c, m.d);
}

// Gives each child on the current frame the matrix its item has there, which is how a named child
// moves from frame to frame. Children marked as placed by code are left where they are.
void ArtClip::FollowFrame() {
  const auto& items = symbol_->frames[frame_].items;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != ArtItem::Kind::Clip) continue;
    ArtClip* c = InstanceAt(frame_, i);
    if (c && !c->placed_by_code_) c->PlaceFromMatrix(items[i].matrix);
  }
}

ArtClip* ArtClip::InstanceAt(size_t frame, size_t item) const {
  const ArtItem& it = symbol_->frames[frame].items[item];
  // A named instance records only the frame and item where it first appeared, so on later frames
  // it has to be found by name; the search by position below serves the unnamed ones.
  if (!it.name.empty()) {
    auto named = named_.find(it.name);
    return named == named_.end() ? nullptr : instances_[named->second].clip.get();
  }
  for (const Instance& in : instances_)
    if (in.frame == frame && in.item == item) return in.clip.get();
  return nullptr;
}

// Measures the current frame in the clip's own space, before its placement applies. The setters
// for width and height rely on that.
ArtRect ArtClip::Bounds() const {
  ArtRect r;
  const auto& items = symbol_->frames[frame_].items;
  for (size_t i = 0; i < items.size(); ++i) {
    const ArtItem& item = items[i];
    ArtRect local;
    Matrix m = item.matrix;
    switch (item.kind) {
      case ArtItem::Kind::Shape:
        for (const ShapePath& p : item.shape.paths) local = Union(local, PathBounds(p));
        break;
      case ArtItem::Kind::Text: {
        const TextMetrics tm = MeasureText(item.text);
        local = {0, 0, tm.width, tm.height};
        break;
      }
      case ArtItem::Kind::Picture: {
        const ArtSymbol* pic = library_->byName.at(item.symbol);
        // The size comes from the symbol, so measuring a picture does not decode it.
        local = {0, 0, static_cast<double>(pic->width), static_cast<double>(pic->height)};
        break;
      }
      case ArtItem::Kind::Clip: {
        const ArtClip* child = InstanceAt(frame_, i);
        if (!child) continue;
        local = child->Bounds();
        // The child's present placement replaces the item's matrix, since code may have moved the
        // child since the frame was set. DrawItems does the same, which keeps bounds and drawing
        // in step.
        m = child->Placement();
        break;
      }
    }
    if (local.width <= 0 && local.height <= 0) continue;
    r = Union(r, Transformed(local, m));
  }
  return r;
}

// The width as seen in the parent, with scale and rotation applied: unscaled content of 100 by 50
// turned by 90 degrees is 50 wide. The position is cleared because it has no bearing on size.
double ArtClip::Width() const {
  Matrix m = Placement();
  m.tx = m.ty = 0;
  return Transformed(Bounds(), m).width;
}

double ArtClip::Height() const {
  Matrix m = Placement();
  m.tx = m.ty = 0;
  return Transformed(Bounds(), m).height;
}

void ArtClip::DrawInto(Bitmap& target, const Matrix& matrix, const ColorTransform* color, BlendMode blend,
                       bool smooth) const {
  if (blend == BlendMode::Normal && (!color || color->IsIdentity())) {
    DrawItems(target, matrix, nullptr, smooth);
    return;
  }
  // A faded or blended clip is composed first, so that its own items do not
  // show through each other or add up where they overlap.
  Bitmap layer(target.Width(), target.Height(), true, 0);
  // The layer has the target's size, so the items are drawn with the same matrix and it is then
  // laid on without moving. Colour is left out here and applied once to the whole: two opaque
  // squares at half alpha show an even 50 percent, where fading each would give 75 where they
  // overlap.
  DrawItems(layer, matrix, nullptr, smooth);
  target.Draw(layer, Matrix{}, color, blend);
}

void ArtClip::DrawItems(Bitmap& target, const Matrix& matrix, const ColorTransform* color, bool smooth) const {
  const auto& items = symbol_->frames[frame_].items;
  for (size_t i = 0; i < items.size(); ++i) {
    const ArtItem& item = items[i];
    const ColorTransform ct = Concat(item.color, color);
    // Passing null for an identity transform lets DrawInto draw a plain child directly, without a
    // layer for it.
    const ColorTransform* cp = ct.IsIdentity() ? nullptr : &ct;
    switch (item.kind) {
      case ArtItem::Kind::Shape:
        target.DrawShape(item.shape, Then(item.matrix, matrix), cp, item.blend, nullptr, smooth);
        break;
      case ArtItem::Kind::Text:
        target.DrawText(item.text, Then(item.matrix, matrix), cp, item.blend);
        break;
      case ArtItem::Kind::Picture: {
        if (const Bitmap* pic = PictureOf(item.symbol))
          target.Draw(*pic, Then(item.matrix, matrix), cp, item.blend, nullptr, smooth);
        break;
      }
      case ArtItem::Kind::Clip: {
        const ArtClip* child = InstanceAt(frame_, i);
        if (child) child->DrawInto(target, Then(child->Placement(), matrix), cp, item.blend, smooth);
        break;
      }
    }
  }
}

// Keeps a strong reference in this clip, which holds the library's weak entry alive and the
// returned pointer valid. A null result is kept as well, so a picture that failed is not asked for
// again at each draw.
const Bitmap* ArtClip::PictureOf(const std::string& symbol) const {
  const ArtSymbol* picture = library_->byName.at(symbol);
  for (const auto& [held, bitmap] : pictures_)
    if (held == picture) return bitmap.get();
  auto bitmap = library_->Decoded(*picture);
  pictures_.emplace_back(picture, bitmap);
  return bitmap.get();
}

// ---- ArtLibrary

ArtLibrary::ArtLibrary(ArtPackage package, const ArtLimits& limits) {
  auto data = std::make_shared<LibraryData>();
  // Moved in before any pointer is taken, because the maps filled below point at the symbols in
  // their final place.
  data->package = std::move(package);
  data->limits = limits;
  // The wrappers are counted first so that their vector can reserve them all; growing later would
  // move them and leave wrapperOf pointing at freed memory.
  size_t pictures = 0;
  for (const ArtSymbol& s : data->package.symbols) pictures += s.kind == ArtSymbol::Kind::Picture;
  data->wrappers.reserve(pictures);  // wrapperOf points into it
  for (const ArtSymbol& s : data->package.symbols) {
    data->byName[s.name] = &s;
    if (s.kind != ArtSymbol::Kind::Picture) continue;
    ArtSymbol wrapper;
    wrapper.name = s.name;
    ArtItem item;
    item.kind = ArtItem::Kind::Picture;
    // The wrapper has the picture's own name, but byName holds just the package's symbols, so this
    // item leads to the picture and not back to the wrapper.
    item.symbol = s.name;
    wrapper.frames.push_back(ArtFrame{{item}});
    data->wrappers.push_back(std::move(wrapper));
    data->wrapperOf[s.name] = &data->wrappers.back();
  }
  data_ = std::move(data);
}

std::shared_ptr<ArtLibrary> ArtLibrary::FromBytes(std::span<const uint8_t> bytes, const ArtLimits& limits) {
  return std::make_shared<ArtLibrary>(ReadArtFile(bytes, limits), limits);
}

std::shared_ptr<ArtLibrary> ArtLibrary::FromFile(const std::string& path, const ArtLimits& limits) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (ReadFileCapped(path, limits.max_file_bytes, &bytes, &why) != FileReadStatus::Ok) {
    // A file that cannot be read raises the same type as one with bad content, so a caller has one
    // error to catch.
    throw ArtFileError("art file: " + why);
  }
  return FromBytes(bytes, limits);
}

bool ArtLibrary::Has(const std::string& name) const { return data_->byName.count(name) > 0; }

const ArtSymbol* ArtLibrary::Find(const std::string& name) const {
  auto it = data_->byName.find(name);
  return it == data_->byName.end() ? nullptr : it->second;
}

std::shared_ptr<ArtClip> ArtLibrary::Make(const std::string& name) const {
  const ArtSymbol* s = Find(name);
  if (!s) {
    trace::Write("art: no symbol named \"" + name + "\"");
    return nullptr;
  }
  // A picture symbol has no frames of its own, so its wrapper is what the clip is made from.
  if (s->kind == ArtSymbol::Kind::Picture) s = data_->wrapperOf.at(name);
  return std::shared_ptr<ArtClip>(new ArtClip(data_, s));
}

// Returns a bitmap the caller may change without touching what clips draw, or null after a trace
// line when the name is unknown.
std::shared_ptr<Bitmap> ArtLibrary::Picture(const std::string& name) const {
  const ArtSymbol* s = Find(name);
  if (!s || s->kind != ArtSymbol::Kind::Picture) {
    trace::Write("art: no picture named \"" + name + "\"");
    return nullptr;
  }
  bool fresh = false;
  auto shared = data_->Decoded(*s, &fresh);
  if (!shared) return nullptr;
  // Pixels no one else holds are handed over as they are; shared ones copied.
  if (fresh) {
    // Forgets the entry, since the caller may now draw on these pixels; a later request decodes
    // its own. The cast is allowed because DecodeArtPicture made the bitmap non-const.
    data_->decoded.erase(s);
    return std::const_pointer_cast<Bitmap>(shared);
  }
  return shared->Clone();
}

// Decodes at each call and neither consults nor fills the shared record of pictures. Failures go
// into `error`, which must not be null, and are not traced.
std::shared_ptr<Bitmap> ArtLibrary::DecodePicture(const std::string& name, std::string* error) const {
  const ArtSymbol* s = Find(name);
  if (!s || s->kind != ArtSymbol::Kind::Picture) {
    *error = "art: no picture named \"" + name + "\"";
    return nullptr;
  }
  try {
    return DecodeArtPicture(*s, data_->limits);
  } catch (const ArtFileError& e) {
    *error = std::string("art: picture \"") + name + "\" not drawn: " + e.what();
  }
  return nullptr;
}

// Names come in package order, pictures and clips together.
std::vector<std::string> ArtLibrary::Names() const {
  std::vector<std::string> names;
  for (const ArtSymbol& s : data_->package.symbols) names.push_back(s.name);
  return names;
}
