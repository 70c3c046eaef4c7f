#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/ColorTransform.h"
#include "platform/api/Matrix.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

// The package of art symbols the pages draw: named vector clips (frames of
// shapes, texts, pictures and named child clips, with frame labels) and
// pictures. On disk it is one zlib stream holding one AMF3 value; the writer
// lives beside the reader so that every package round-trips.
struct ArtItem {
  enum class Kind { Shape, Text, Picture, Clip };
  Kind kind = Kind::Shape;
  Matrix matrix;  // item space to clip space
  ColorTransform color;
  BlendMode blend = BlendMode::Normal;
  Shape shape;         // Shape
  TextField text;      // Text (plain, auto-sized)
  std::string symbol;  // Picture: a picture symbol; Clip: a clip or picture symbol
  std::string name;    // Clip: its instance name, how Child finds it (may be empty)
};

struct ArtFrame {
  std::vector<ArtItem> items;  // drawn in order, the first lowest
};

struct ArtSymbol {
  enum class Kind { Clip, Picture };
  std::string name;
  Kind kind = Kind::Clip;
  std::vector<ArtFrame> frames;                     // Clip: at least one
  std::vector<std::pair<std::string, int>> labels;  // Clip: label, frame index
  std::vector<uint8_t> png;                         // Picture
  int width = 0, height = 0;                        // Picture: the size its PNG holds
};

struct ArtPackage {
  std::vector<ArtSymbol> symbols;
};

struct ArtFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Limits of a package; anything beyond them is refused.
struct ArtLimits {
  size_t max_file_bytes = size_t{32} << 20;
  size_t max_inflated_bytes = size_t{64} << 20;
  size_t max_symbols = 4096;
  size_t max_frames = 1000;         // per clip
  size_t max_items = 4096;          // per frame
  size_t max_commands = 65536;      // per shape path
  size_t max_total_items = 400000;  // in the whole package
  int max_picture_side = 4096;
  size_t max_text = 4096;  // bytes of one text
  int max_depth = 16;      // clips inside clips
};

// Writes the package. Throws ArtFileError for a package the reader would
// refuse (so a bad generator fails at once, not at start-up).
std::vector<uint8_t> WriteArtFile(const ArtPackage& package);

// Reads a whole package or throws ArtFileError naming what was wrong: the
// stream, the value's shape, a count or size beyond the limits, a duplicate
// or unknown symbol name, a clip that contains itself, a picture that is no
// PNG or whose PNG header gives another size. Pictures stay encoded; their
// pixels are checked when they are decoded. Nothing of a refused file is kept.
ArtPackage ReadArtFile(std::span<const uint8_t> bytes, const ArtLimits& limits = {});

// Decodes a picture symbol's PNG into a new bitmap (the checks of the reader).
std::shared_ptr<Bitmap> DecodeArtPicture(const ArtSymbol& picture, const ArtLimits& limits = {});

// Encodes a bitmap as a picture symbol.
ArtSymbol ArtPictureSymbol(const std::string& name, const Bitmap& bitmap);
