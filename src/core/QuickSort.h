#pragma once
#include <utility>
#include <vector>

// The in-place quicksort whose order of equal keys the world relies on: the
// middle pivot (half rounded up) read once, then Hoare-style exchanges. Equal
// keys do not keep their input order; callers depend on the order this
// produces, so it must be kept step for step.
template <typename T, typename Key>
void QuickSortBy(std::vector<T>& list, int lo, int hi, Key key, bool descending) {
  if (hi <= lo || lo < 0 || hi >= static_cast<int>(list.size())) return;
  const auto p = key(list[(lo + hi + 1) / 2]);
  int i = lo;
  int j = hi;
  while (i <= j) {
    if (descending) {
      while (key(list[i]) > p) ++i;
      while (key(list[j]) < p) --j;
    } else {
      while (key(list[i]) < p) ++i;
      while (key(list[j]) > p) --j;
    }
    if (i <= j) {
      std::swap(list[i], list[j]);
      ++i;
      --j;
    }
  }
  if (lo < j) QuickSortBy(list, lo, j, key, descending);
  if (i < hi) QuickSortBy(list, i, hi, key, descending);
}
