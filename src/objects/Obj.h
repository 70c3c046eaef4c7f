#pragma once
#include <memory>
#include <string>

struct Spt;

// The base of every object in a match. Only the fields that the level set-up
// and the card multipliers of Global work on are here so far; the object
// subsystem completes it.
struct Obj {
  std::shared_ptr<Spt> spt;
  int con = -1;           // controller: 0+ a player slot, -1 the computer, -2/-3 scene actors
  std::string app = "0";  // appearance letter
  int team = -1;          // 0 the player's side, -1 none

  double hp = 0, mHp = 0;
  double mHpRed = 0;  // base maximum health of the level
  double mp = 0, mMp = 0;
  int mpu = 0;        // ticks left of unlimited mana
  double mp_add = 0;  // mana refill still due
  double str = 1;
  double x_str = 1, x_def = 1;  // card multipliers
  int classlevel = 0;
  bool isSoldier = false;
};
