#pragma once
#include <string>

// One row of the hero table, kept under the hero id.
struct HeroPow {
  int i = 0;  // save slot 1..22: position i - 1 of the stored level list
  int hp0 = 0;
  int mp0 = 500;
  int str0 = 0;
  int lv = 1;
  int hp = 0;
  int mp = 0;
  int str = 0;
  int exp = 0;
  std::string state = "l";  // "a" owned, "l" locked
  int hp_ = 0;
  int mp_ = 0;
  int str_ = 0;
  int lv_ = 0;
  int exp_ = 0;
  int c = 0;  // level * 1000 + experience; 0 while not owned
  int fake_hp = 0;
  int stars = 3;
};
