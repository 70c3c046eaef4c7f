#include "online/InHouseAd.h"

Store* InHouseAd::so = nullptr;
std::vector<std::string> InHouseAd::list;

void InHouseAd::Reset() {
  so = nullptr;
  list.clear();
}

void InHouseAd::init(Store* store) {
  so = store;
  list.clear();
}
