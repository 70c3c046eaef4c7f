#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ObjH;

// One participant slot: a character of a match with its controller, team,
// results and the per-step key record that drives it.
struct ManList {
  ManList() = default;
  // A fresh slot of the match load: level -1, 4 units and 8 in reserve until
  // the match set-up fills it.
  ManList(int i, int cid, int con, int team, const std::string& charid, bool rand, bool exist, int level = -1,
          int number = 4, int reserved = 8);

  // Sets the identity again and clears the character link, the key-record
  // length and cursor and the name; the key records themselves stay.
  void Init(int i, int cid, int con, int team, const std::string& charid, bool rand, bool exist, int level = 1,
            int commander = -1);
  // Empties the key record.
  void ResetKey();

  int i = -1;
  int cid = -1;
  int con = -1;
  int team = 0;
  std::string charid;
  std::optional<std::string> id_string;
  bool rand = false;
  bool exist = false;
  bool shownUp = false;
  ObjH* mlo = nullptr;  // not owned: the world owns its characters
  int level = 1;
  int commander = -1;
  int number = 1;
  int reserved = 0;
  int reserved_remain = 0;
  std::string name;
  bool newly_take_over = false;
  int lost = 0;
  int herokill = 0;
  int soldierkill = 0;
  int hpattack = 0;
  int time = 0;
  int eff_time = 0;
  int exp = 0;

  // Key record by world step: letters pressed, held-key mask, and the columns
  // of the multi-device layout that only keep pace with them.
  std::vector<std::string> ks;
  std::vector<int> kp;
  std::vector<std::optional<std::string>> km;
  std::vector<std::optional<std::string>> kn;
  std::vector<int> ki;
  int klen = 0;
  int read = 0;
};
