#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/DecodedPicture.h"
#include "core/WorkTicket.h"
#include "platform/api/Net.h"

class Bitmap;

// Picture downloads by URL, at most MaxDownload at once and one started per
// frame, into a cache keyed by URL. A job is one PicLoad. What a download
// brings is decoded on the game's work queue; the frame thread installs the
// pictures on a later frame, in the order the downloads ended.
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
  // Once per frame: installs the pictures whose decode has finished, starts a
  // waiting job and drops finished ones. When the platform waits for its
  // workers, every download that has ended is decoded and installed here.
  static void Run();
  // Takes the completions of the downloads and hands back every other one.
  static std::vector<NetCompletion> Poll(std::vector<NetCompletion> completions);

  // A downloaded picture as the cache keeps it: at most kMaxSide a side, its
  // transparent parts shown on white; null, with the reason, for bytes that
  // are no such picture. Runs off the frame thread and touches nothing shared.
  static std::shared_ptr<Bitmap> Decode(std::span<const uint8_t> bytes, std::string* error);

  explicit PicLoad(std::string u) : url(std::move(u)) {}
  std::string url;
  bool done = false;

 private:
  static void InstallDecoded();
  // Downloads that have ended, in the order they ended, not yet installed.
  static std::deque<std::shared_ptr<PicLoad>> Arrived;

  void Start();
  void Finish(const DecodedPicture& result);
  RequestId request = 0;
  bool arrived = false;     // the download ended
  bool downloaded = false;  // and brought bytes
  WorkTicket<DecodedPicture> decode;
};
