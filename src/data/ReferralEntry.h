#pragma once
#include <string>

// One friend who entered this installation's code.
struct ReferralEntry {
  std::string n;  // display name
  int a = 0;      // acts cleared
  std::string c;  // the friend's code
  int u = 0;      // reward level already granted: 0, 1, 3 or 5
};
