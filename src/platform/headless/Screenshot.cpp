/*
 * Composites a stage into a bitmap, packs its rows into a png::Picture and writes the encoded
 * bytes to a file. WriteStagePng ends in WritePicturePng, so both report failure alike: false,
 * with the reason stored unless error is null.
 */
#include "platform/headless/Screenshot.h"

#include <cstring>
#include <fstream>

#include "platform/codec/png/Png.h"
#include "platform/display/Stage.h"

bool WriteStagePng(const Stage& stage, const std::string& path, std::string* error) {
  // Forcing the top byte makes the background opaque: 0x00123456 becomes 0xFF123456.
  Bitmap frame(stage.Width(), stage.Height(), false, stage.background_argb | 0xFF000000u);
  CompositeStage(stage, frame);
  png::Picture picture;
  picture.width = frame.Width();
  picture.height = frame.Height();
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    // Copied row by row because the bitmap steps by its stride, while the picture's rows lie end
    // to end.
    std::memcpy(&picture.pixels[static_cast<size_t>(y) * picture.width],
                frame.Data() + static_cast<size_t>(y) * frame.Stride(), static_cast<size_t>(picture.width) * 4);
  }
  return WritePicturePng(picture, path, error);
}

bool WritePicturePng(const png::Picture& picture, const std::string& path, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::vector<uint8_t> bytes;
  try {
    // Encoding comes before the file is opened, as opening truncates it; a failed encode leaves an
    // existing file as it was.
    bytes = png::Encode(picture);
  } catch (const std::exception& e) {
    return fail(std::string("cannot encode: ") + e.what());
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return fail("cannot open " + path);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check after it also catches late write errors such as a
  // full disk.
  out.close();
  if (!out) return fail("cannot write " + path);
  return true;
}

bool IsPngName(const std::string& path) {
  const std::string ext = ".png";
  // At least one character must precede the extension, so a bare ".png" is refused.
  if (path.size() <= ext.size()) return false;
  for (size_t i = 0; i < ext.size(); ++i) {
    const char c = path[path.size() - ext.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != ext[i]) return false;
  }
  return true;
}
