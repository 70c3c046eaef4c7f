#pragma once
#include <string>
#include <vector>

class Store;

// The game's own advertisements. This stand-in keeps the store and an empty
// list until the online pages read the stored list.
struct InHouseAd {
  static Store* so;  // not owned
  static std::vector<std::string> list;  // picture and landing links in pairs

  static void Reset();
  static void init(Store* store);
  static bool Available() { return !list.empty(); }
};
