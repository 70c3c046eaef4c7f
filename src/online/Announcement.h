#pragma once
#include <optional>
#include <string>
#include <vector>

class Store;

// The server's notices, kept in the save store under "ann" with the reader's place.
struct Announcement {
  static Store* so;  // not owned
  static int ver;
  // In step: notice i is texts[i] ("^" a line break), the caption of its link
  // button links[i] (empty without a link) and the link land_URLs[i].
  static std::vector<std::string> texts;
  static std::vector<std::string> links;
  static std::vector<std::string> land_URLs;
  static int show_i;  // the next notice to show

  static void Reset();
  static void init(Store* store);
  // The stored and the held version become 0, so the next beat asks for the whole list.
  static void ClearVer();
  static void Save();
  static void Next();
  // The landing link of the notice at show_i; nothing out of range.
  static std::optional<std::string> GetLink();
};
