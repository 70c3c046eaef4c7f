#pragma once
#include <string>
#include <vector>

class Store;

// The server's notices. This stand-in keeps the store and an empty list until
// the online pages read the stored list.
struct Announcement {
  static Store* so;  // not owned
  static std::vector<std::string> list;  // text, link caption and landing link in threes

  static void Reset();
  static void init(Store* store);
  static bool Available() { return !list.empty(); }
};
