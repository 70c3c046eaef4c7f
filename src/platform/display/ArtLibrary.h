#pragma once
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/api/ColorTransform.h"
#include "platform/api/Matrix.h"
#include "platform/display/ArtFile.h"
#include "platform/display/Bitmap.h"

// A rectangle in real coordinates.
struct ArtRect {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ArtRect&) const = default;
};

namespace art_detail {
struct LibraryData;
}

// One instance of a clip symbol: its own frame position, its own placement
// (position, scale, rotation) and its child clips, each an instance of its
// own. Children keep the placement their frame gives them until code sets
// it; clips do not play by themselves: only StopAt and Step move them.
class ArtClip {
 public:
  const std::string& Name() const { return symbol_->name; }
  int CurrentFrame() const { return frame_; }
  int TotalFrames() const { return static_cast<int>(symbol_->frames.size()); }
  // False for a frame out of range or an unknown label; the clip stays.
  bool StopAt(int frame);
  bool StopAt(const std::string& label);
  // The next frame; after the last one, frame 0.
  void Step();
  // The named child clip of any frame; null when there is none.
  std::shared_ptr<ArtClip> Child(const std::string& name) const;

  double X() const { return x_; }
  double Y() const { return y_; }
  double ScaleX() const { return scale_x_; }
  double ScaleY() const { return scale_y_; }
  double Rotation() const { return rotation_; }  // degrees, clockwise
  void SetX(double x);
  void SetY(double y);
  void SetScaleX(double s);
  void SetScaleY(double s);
  void SetScale(double s);
  void SetRotation(double degrees);
  // The scale that makes the current frame's natural bounds that wide or high.
  void SetWidth(double width);
  void SetHeight(double height);
  // Scale, then rotation, then position.
  Matrix Placement() const;

  // What the current frame covers in the clip's own space; an empty frame is
  // 0 x 0 at the origin.
  ArtRect Bounds() const;
  // The size of the bounds with the clip's own scale and rotation.
  double Width() const;
  double Height() const;

  // Draws the current frame through `matrix` (the clip's own placement is
  // not applied; children's are). Smoothing antialiases shapes and pictures.
  void DrawInto(Bitmap& target, const Matrix& matrix, const ColorTransform* color = nullptr,
                BlendMode blend = BlendMode::Normal, bool smooth = false) const;

 private:
  friend class ArtLibrary;
  struct Instance {
    size_t frame, item;  // the first place it stands
    std::shared_ptr<ArtClip> clip;
  };
  ArtClip(std::shared_ptr<const art_detail::LibraryData> library, const ArtSymbol* symbol);
  void PlaceFromMatrix(const Matrix& m);
  void FollowFrame();  // children not moved by code take the new frame's placement
  void Moved() { placed_by_code_ = true; }
  ArtClip* InstanceAt(size_t frame, size_t item) const;
  void DrawItems(Bitmap& target, const Matrix& matrix, const ColorTransform* color, bool smooth) const;
  // The decoded picture of a picture item, kept by this instance once drawn;
  // null when it cannot be decoded.
  const Bitmap* PictureOf(const std::string& symbol) const;

  std::shared_ptr<const art_detail::LibraryData> library_;
  const ArtSymbol* symbol_;
  int frame_ = 0;
  double x_ = 0, y_ = 0, scale_x_ = 1, scale_y_ = 1, rotation_ = 0;
  bool placed_by_code_ = false;
  // One instance per instance name; unnamed items get one each.
  std::vector<Instance> instances_;
  std::unordered_map<std::string, size_t> named_;
  mutable std::vector<std::pair<const ArtSymbol*, std::shared_ptr<const Bitmap>>> pictures_;
};

// The loaded package of art symbols. A picture is decoded when it is first
// drawn or asked for, not when the package is read, and its pixels are shared
// by every clip drawing it for as long as one of them lives. A picture that
// cannot be decoded is drawn as nothing, with one trace line.
class ArtLibrary {
 public:
  // Reads and checks a whole package; throws ArtFileError when it is refused.
  static std::shared_ptr<ArtLibrary> FromBytes(std::span<const uint8_t> bytes, const ArtLimits& limits = {});
  // The same from a file, with its size checked before it is read.
  static std::shared_ptr<ArtLibrary> FromFile(const std::string& path, const ArtLimits& limits = {});
  explicit ArtLibrary(ArtPackage package, const ArtLimits& limits = {});

  bool Has(const std::string& name) const;
  // A new instance of a clip symbol (a picture symbol gives a one-frame clip
  // showing it); null and one trace line for an unknown name.
  std::shared_ptr<ArtClip> Make(const std::string& name) const;
  // A new copy of a picture symbol's picture for the caller to keep; null and
  // one trace line when there is no picture of that name or it cannot be
  // decoded.
  std::shared_ptr<Bitmap> Picture(const std::string& name) const;
  // The same pixels decoded afresh, for a page that asks for them ahead of
  // the frame that shows them: it touches nothing the library keeps, so it
  // may run on another thread while the library lives. Null, with the
  // reason (and no trace line), when the picture cannot be decoded.
  std::shared_ptr<Bitmap> DecodePicture(const std::string& name, std::string* error) const;
  std::vector<std::string> Names() const;  // in package order
  const ArtSymbol* Find(const std::string& name) const;

 private:
  std::shared_ptr<const art_detail::LibraryData> data_;
};

// The package file's path inside the package folder.
inline constexpr const char* kArtPackagePath = "art/ui.art";
