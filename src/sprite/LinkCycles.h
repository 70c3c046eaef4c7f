#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Records linked by shared pointers leak when the links close a cycle. This
// walks n nodes of up to two links each, depth first in node order, and calls
// drop(node, link) for every link that leads back to a node still open, so the
// same file always loses the same links. target(node, link) gives the node a
// link leads to, or n for none.
template <class Target, class Drop>
void BreakLinkCycles(size_t n, Target target, Drop drop) {
  enum : uint8_t { kNew, kOpen, kDone };
  std::vector<uint8_t> state(n, kNew);
  struct Step {
    size_t node;
    int link;  // the next link to follow; 2 when both are done
  };
  std::vector<Step> stack;
  for (size_t start = 0; start < n; ++start) {
    if (state[start] != kNew) continue;
    state[start] = kOpen;
    stack.push_back({start, 0});
    while (!stack.empty()) {
      const size_t node = stack.back().node;
      const int link = stack.back().link;
      if (link == 2) {
        state[node] = kDone;
        stack.pop_back();
        continue;
      }
      ++stack.back().link;
      const size_t to = target(node, link);
      if (to >= n) continue;
      if (state[to] == kOpen) {
        drop(node, link);
      } else if (state[to] == kNew) {
        state[to] = kOpen;
        stack.push_back({to, 0});
      }
    }
  }
}
