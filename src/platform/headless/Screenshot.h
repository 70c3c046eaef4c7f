#pragma once
#include <string>

#include "platform/codec/png/Png.h"

class Stage;

// Writes the picture to `path` as a PNG; false with a reason.
bool WritePicturePng(const png::Picture& picture, const std::string& path, std::string* error);

// Composites the stage on the CPU and writes it to `path` as a PNG.
// False with a reason when it cannot be encoded or written.
bool WriteStagePng(const Stage& stage, const std::string& path, std::string* error);

// Whether `path` names a PNG file: it ends in ".png", in any case.
bool IsPngName(const std::string& path);
