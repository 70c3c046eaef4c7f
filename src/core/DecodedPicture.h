#pragma once
#include <memory>
#include <string>

class Bitmap;

// A picture decoded off the frame thread: its pixels, or why there are none.
struct DecodedPicture {
  std::shared_ptr<Bitmap> picture;
  std::string error;
};
