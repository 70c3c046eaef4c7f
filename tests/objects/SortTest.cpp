/*
 * Pins the exact order in which the three sorts leave objects, equal keys included. Objects are
 * named by their starting place, sorted in place between two inclusive bounds, and read back as a
 * string of names. The sorts are not stable, so the expected strings describe how the partition
 * moves elements and would change with another algorithm.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Global.h"
#include "objects/Obj.h"

namespace {

// Objects named "A", "B", ... with the given keys.
std::vector<std::shared_ptr<Obj>> Named(const std::vector<int>& keys, bool onB) {
  std::vector<std::shared_ptr<Obj>> list;
  for (size_t k = 0; k < keys.size(); ++k) {
    // The name is the starting place, so the result shows where each object came from: keys 3, 9,
    // 1 are A, B, C.
    auto o = std::make_shared<Obj>(std::string(1, static_cast<char>('A' + k)), nullptr, nullptr);
    if (onB) {
      o->b = keys[k];
    } else {
      o->iz = keys[k];
    }
    list.push_back(o);
  }
  return list;
}

std::string Order(const std::vector<std::shared_ptr<Obj>>& list) {
  std::string s;
  for (const auto& o : list) s += o->id;
  return s;
}

enum class Sort { Iz, IzDesc, BDesc };

void SortBy(Sort sort, std::vector<std::shared_ptr<Obj>>& list) {
  // The upper bound is the last index, not the size; one object gives the range 0 to 0.
  const int hi = static_cast<int>(list.size()) - 1;
  if (sort == Sort::Iz) Global::SortOnIz(list, 0, hi);
  if (sort == Sort::IzDesc) Global::SortOnIzDesc(list, 0, hi);
  if (sort == Sort::BDesc) Global::SortOnBDesc(list, 0, hi);
}

TEST(ObjectSorts, EqualKeysComeOutInThePartitionsOrder) {
  struct Case {
    Sort sort;
    std::vector<int> keys;
    std::string order;
  };
  // With keys 2, 1, 2, 1 ascending, the ones B and D come first in their old order, but the twos
  // come out as C, A, the reverse of how they went in.
  const Case cases[] = {
      {Sort::Iz, {3, 9, 1, 7, 5}, "CAEDB"},
      {Sort::IzDesc, {3, 9, 1, 7, 5}, "BDEAC"},
      {Sort::Iz, {2, 1, 2, 1}, "BDCA"},
      {Sort::IzDesc, {2, 1, 2, 1}, "CADB"},
      {Sort::BDesc, {2, 1, 2, 1}, "CADB"},
      {Sort::Iz, {4, 4}, "BA"},
      {Sort::Iz, {4, 4, 4}, "CBA"},
      {Sort::IzDesc, {4, 4, 4, 4}, "CDAB"},
      {Sort::BDesc, {4, 4, 4, 4, 4}, "DECAB"},
      {Sort::Iz, {4, 4, 4, 4, 4, 4}, "DEFABC"},
      {Sort::Iz, {1, 1, 2}, "BAC"},
      {Sort::Iz, {7}, "A"},
  };
  for (const Case& c : cases) {
    auto list = Named(c.keys, c.sort == Sort::BDesc);
    SortBy(c.sort, list);
    EXPECT_EQ(Order(list), c.order);
  }
}

// The first sort gives "BAC" and the second swaps the equal pair once more, so sorting an already
// sorted list is not without effect.
TEST(ObjectSorts, SortingAgainCanMoveEqualKeysBack) {
  auto list = Named({1, 1, 2}, false);
  Global::SortOnIz(list, 0, 2);
  Global::SortOnIz(list, 0, 2);
  EXPECT_EQ(Order(list), "ABC");
}

TEST(ObjectSorts, TheDepthKeyAddsTheOffset) {
  auto list = Named({100, 200, 300}, false);
  list[2]->psz = -250;  // 50: nearest the back
  // The sum is 2147483747. Wrapped to 32 bits it would be negative and A would come last instead
  // of first.
  list[0]->psz = 2147483647;  // summed wide, never wrapped
  Global::SortOnIzDesc(list, 0, 2);
  EXPECT_EQ(Order(list), "ABC");
  // The same sort also takes a list of plain pointers, and ascending it gives the reverse order.
  std::vector<Obj*> standing = {list[0].get(), list[1].get(), list[2].get()};
  Global::SortOnIz(standing, 0, 2);
  EXPECT_EQ(standing[0]->id + standing[1]->id + standing[2]->id, "CBA");
}

}  // namespace
