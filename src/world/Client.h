#pragma once
#include <string>
#include <vector>

// One client: the display names of its three player slots.
struct Client {
  std::vector<std::string> p = {"", "", ""};
};
