#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/Net.h"

class Bitmap;

// Picture downloads by URL, at most MaxDownload at once and one started per
// frame, into a cache keyed by URL. A job is one PicLoad.
class PicLoad {
 public:
  static constexpr const char* kLoading = "loading";
  static constexpr const char* kError = "error";
  // Larger pictures are refused from their header.
  static constexpr uint32_t kMaxSide = 2048;

  // A cache entry: a picture, else the state text "loading" or "error".
  struct Entry {
    std::string state;
    std::shared_ptr<Bitmap> picture;
  };
  static std::map<std::string, Entry> bmp;
  static std::vector<std::shared_ptr<PicLoad>> ToDo;   // first in, first out
  static std::vector<std::shared_ptr<PicLoad>> Doing;
  static int MaxDownload;

  static void init();
  static void Reset();
  static void Load(const std::string& url);
  // Once per frame: decodes what arrived since the last frame, starts a
  // waiting job and drops finished ones.
  static void Run();
  // Takes the completions of the downloads and hands back every other one.
  static std::vector<NetCompletion> Poll(std::vector<NetCompletion> completions);

  explicit PicLoad(std::string u) : url(std::move(u)) {}
  std::string url;
  bool done = false;

 private:
  void Start();
  void Finish();
  RequestId request = 0;
  bool arrived = false;  // the download ended; decoded on the next Run
  bool ok = false;
  std::vector<uint8_t> bytes;
};
