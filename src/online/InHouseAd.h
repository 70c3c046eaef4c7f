#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Bitmap;
class Store;

// The game's own advertisements, kept in the save store under "iha"; their
// pictures come through PicLoad.
struct InHouseAd {
  static Store* so;  // not owned
  static int ver;
  static std::vector<std::string> bmp_URLs;   // in step with land_URLs
  static std::vector<std::string> land_URLs;
  static bool isAvailable;
  static int show_i;  // the current ad

  static void Reset();
  static void init(Store* store);
  static void ClearVer();
  static void Save();
  static void PrepareNextAd();
  static bool CurrentAdReady();
  static bool CurrentError();
  // The current ad's picture, taken out of the cache; null when not loaded.
  static std::shared_ptr<Bitmap> GetPicIfLoaded();
  static std::optional<std::string> GetLink();
};
