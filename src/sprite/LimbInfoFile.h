#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sprite/Limb.h"

// One limb-picture file: its pictures with their encoded bytes and the limbs
// that list which pictures each limb can show.
struct LimbInfoFile {
  std::string filename;
  std::vector<std::shared_ptr<LimbPic>> limbPics;
  std::vector<std::shared_ptr<Limb>> limbs;

  // Busy paths of the five download slots; none while a slot is free.
  static std::optional<std::string> loadingURL1;
  static std::optional<std::string> loadingURL2;
  static std::optional<std::string> loadingURL3;
  static std::optional<std::string> loadingURL4;
  static std::optional<std::string> loadingURL5;

  static void Reset();

  // A file already registered for `path` is returned untouched; otherwise the
  // file is read and, only when all of it has read, published. Errors throw.
  static std::shared_ptr<LimbInfoFile> LoadFromCompressedBytes(std::span<const uint8_t> bytes,
                                                               const std::string& path);

  static void LoadFromURL1(const std::string& path);
  static void LoadFromURL2(const std::string& path);
  static void LoadFromURL3(const std::string& path);
  static void LoadFromURL4(const std::string& path);
  static void LoadFromURL5(const std::string& path);
  static void CountFileError(const std::string& path);
};
