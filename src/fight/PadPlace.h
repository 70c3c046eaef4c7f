#pragma once

// Where the pad adjusting page puts a pair of size handles: moved `dx` to the
// side of their place under the drag handle, their top at `y`.
struct PadPlace {
  double dx = 0, y = 0;
};
