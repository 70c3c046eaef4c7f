#include "online/Announcement.h"

Store* Announcement::so = nullptr;
std::vector<std::string> Announcement::list;

void Announcement::Reset() {
  so = nullptr;
  list.clear();
}

void Announcement::init(Store* store) {
  so = store;
  list.clear();
}
