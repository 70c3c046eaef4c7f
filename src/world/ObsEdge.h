#pragma once
#include "stage/Bg.h"

// The edge test shared by the ground obstacles, the camera obstacles and the
// go points: the edges of `ob` are evaluated in order at (x, z); the first
// value above 0 shows the point outside, otherwise the eligible edge with the
// largest value (the earlier one on equal values) is the nearest.
struct ObsEdgeHit {
  bool outside = false;
  const Bg_obsPt* edge = nullptr;  // none when no evaluated edge was eligible
  double value = 0;
};

template <class Eligible>
ObsEdgeHit NearestObsEdge(const Bg_obs& ob, double x, double z, Eligible eligible) {
  ObsEdgeHit hit;
  for (size_t e = 1; e < ob.pt.size(); ++e) {
    const Bg_obsPt& p = ob.pt[e];
    const double v = p.a * x + p.b * z + p.c;
    if (v > 0) {
      hit.outside = true;
      return hit;
    }
    if (eligible(p) && (!hit.edge || v > hit.value)) {
      hit.edge = &p;
      hit.value = v;
    }
  }
  return hit;
}
