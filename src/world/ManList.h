#pragma once
#include <string>

// One participant slot.
struct ManList {
  std::string name;
};
