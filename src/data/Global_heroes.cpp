/*
 * Builds the starting hero, card and key tables and answers lookups by hero id. ResetHeroes sets
 * them all, once during static initialization and again whenever it is called. The tables depend
 * on one another: the number i in pow gives PowIdsInTableOrder its order and matches the positions
 * in cloneRefI. FindPow and HeroOwned read pow as it stands, so they reflect changes made since
 * the last reset.
 */
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Global.h"

namespace {

HeroPow Row(int i, int hp0, int str0, int stars) {
  HeroPow p;
  p.i = i;
  p.hp0 = hp0;
  p.str0 = str0;
  p.stars = stars;
  return p;
}

std::unordered_map<std::string, HeroPow> MakePow() {
  std::unordered_map<std::string, HeroPow> pow;
  pow["lucas"] = Row(1, 500, 500, 3);
  pow["drew"] = Row(2, 550, 500, 3);
  pow["shawn"] = Row(3, 500, 500, 3);
  pow["jenny"] = Row(4, 500, 500, 3);
  pow["taylor"] = Row(5, 500, 520, 4);
  pow["leo"] = Row(6, 600, 530, 4);
  pow["legge"] = Row(7, 500, 520, 4);
  pow["eason"] = Row(8, 600, 540, 5);
  pow["yaga"] = Row(9, 500, 540, 5);
  pow["jason"] = Row(10, 500, 500, 3);
  pow["gordon"] = Row(11, 550, 510, 4);
  pow["giggs"] = Row(12, 500, 500, 3);
  pow["titto"] = Row(13, 550, 500, 3);
  pow["sinan"] = Row(14, 500, 500, 4);
  pow["iczzy"] = Row(15, 600, 540, 5);
  pow["heater"] = Row(16, 600, 540, 5);
  pow["raye"] = Row(17, 600, 540, 5);
  pow["vivian"] = Row(18, 500, 490, 3);
  pow["livermore"] = Row(19, 550, 550, 5);
  pow["eason0"] = Row(20, 500, 500, 3);
  pow["saws"] = Row(21, 550, 510, 4);
  pow["azrael"] = Row(22, 600, 560, 6);
  // A first run owns lucas at level 1 and nothing else.
  pow["lucas"].state = "a";
  // c counts thousandths of a level: with lucas alone, AverageLevel gives 1000 / 1 / 1000 = 1.
  pow["lucas"].c = 1000;
  return pow;
}

std::vector<std::vector<std::string>> MakeCrt() {
  return {
      {"vivian", "eason0", "eason", "legge"},
      {"eason0", "vivian", "legge", "leo", "yaga"},
      {"eason", "vivian", "legge", "leo", "yaga"},
      {"legge", "vivian", "eason", "eason0", "yaga"},
      {"sinan", "titto"},
      {"leo", "lucas", "eason", "eason0", "yaga"},
      {"lucas", "leo", "drew", "shawn", "yaga"},
      {"drew", "shawn", "lucas", "yaga"},
      {"shawn", "drew", "lucas", "yaga"},
      {"jenny", "yaga"},
      {"taylor", "yaga"},
      {"yaga", "eason", "eason0", "legge", "leo", "lucas", "shawn", "drew", "jenny", "taylor"},
      {"iczzy", "heater", "raye"},
      {"heater", "raye", "iczzy"},
      {"raye", "iczzy", "heater"},
  };
}

}  // namespace

// These definitions must stay above kHeroTablesFilled: objects in one source file are initialized
// from top to bottom, and ResetHeroes needs the containers already constructed.
std::unordered_map<std::string, HeroPow> Global::pow;
std::vector<std::string> Global::get_hero_sequence;
std::vector<std::string> Global::get_hero_sequence_by_ref;
std::vector<std::string> Global::get_hero_5star;
std::vector<std::string> Global::get_hero_5star_3;
std::vector<int> Global::cards_num;
std::vector<int> Global::card_random_num;
std::optional<std::vector<int>> Global::get_card_sequence;
std::vector<std::vector<std::string>> Global::crt;
std::unordered_map<std::string, std::unordered_map<std::string, bool>> Global::cr;
std::vector<std::string> Global::cloneRefI;
std::vector<std::vector<int>> Global::defaultKeys;

namespace {
// The static initializer: fills the tables once, before main.
const bool kHeroTablesFilled = (Global::ResetHeroes(), true);
}  // namespace

// Replaces whole tables, so changes to state and c are lost and pointers from FindPow become
// invalid.
void Global::ResetHeroes() {
  pow = MakePow();
  // This list and the next share no id and together hold the 22 heroes of pow, 11 each.
  get_hero_sequence = {"lucas", "drew", "shawn", "jenny", "titto", "taylor",
                       "legge", "gordon", "yaga", "iczzy", "livermore"};
  get_hero_sequence_by_ref = {"eason0", "vivian", "giggs", "sinan", "jason", "saws",
                              "leo", "heater", "raye", "eason", "azrael"};
  // The six heroes with 5 stars in MakePow; azrael, with 6, is not among them.
  get_hero_5star = {"yaga", "livermore", "iczzy", "heater", "raye", "eason"};
  get_hero_5star_3 = {"iczzy", "heater", "raye"};
  cards_num = std::vector<int>(20, 0);
  for (int n = 0; n < 4; ++n) cards_num[n] = 1;
  card_random_num = {7, 5, 7, 5, 3, 3, 1, 4, 1, 7, 3, 3, 1, 1, 2, 2, 1, 1, 1, 1};
  get_card_sequence.reset();
  crt = MakeCrt();
  cr.clear();
  // Position equals the hero's i: leo is 6 here and in MakePow. The dashes fill position 0, and
  // the list ends at 18, so heroes 19 to 22 have no entry.
  cloneRefI = {"-----", "lucas", "drew",  "shawn", "jenny", "taylor", "leo",
               "legge", "eason", "yaga",  "jason", "gordon", "giggs", "titto",
               "sinan", "iczzy", "heater", "raye", "vivian"};
  defaultKeys = {
      {87, 83, 65, 68, 74, 75, 73, 67, 72, 85, 78, 77, 80, 70},
      {104, 98, 100, 102, 101, 96, 107, 109, 1, 2, 3, 4, 9, 11},
      {38, 40, 37, 39, 66, 78, 77, 188, 5, 6, 7, 8, 10, 12},
  };
}

// The map has no fixed order, so ids are sorted by i, with the id itself settling ties.
std::vector<std::string> Global::PowIdsInTableOrder() {
  std::vector<std::pair<int, std::string>> by_slot;
  by_slot.reserve(pow.size());
  for (const auto& [id, hero] : pow) by_slot.emplace_back(hero.i, id);
  std::sort(by_slot.begin(), by_slot.end());
  std::vector<std::string> ids;
  ids.reserve(by_slot.size());
  for (auto& [slot, id] : by_slot) ids.push_back(std::move(id));
  return ids;
}

// Null for an unknown id. The pointer outlives later insertions, but not the entry's removal or a
// ResetHeroes.
const HeroPow* Global::FindPow(const std::string& id) {
  auto it = pow.find(id);
  return it == pow.end() ? nullptr : &it->second;
}

bool Global::HeroOwned(const std::string& id) {
  const HeroPow* p = FindPow(id);
  return p && p->state == "a";
}
