#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ObjH;
struct Spt;

// One troop of a battle army: a hireable soldier kind or one hero, with its
// units on the field and in reserve (a hero's lives), respawn timing and price.
struct Bt_troop {
  // Looks the sprite up in Global's registry; a missing one is traced and
  // leaves `spt` null.
  explicit Bt_troop(std::string spt_id);

  // Drops the sprite and the member list.
  void ReleaseAll();

  int id = -1;
  std::string spt_id;
  std::shared_ptr<Spt> spt;
  int troop_type = 0;
  int num = 0;
  int reserved = 0;
  std::vector<ObjH*> obj_list;  // not owned: the world owns its characters
  int born_time = 0;
  int reborn_period = 0;
  int refill_price = 0;
  std::optional<std::string> h;  // mount letter: "h", "m", "t", or none
  bool selected = true;          // takes the player's squad orders (the fight screen deselects)
};
