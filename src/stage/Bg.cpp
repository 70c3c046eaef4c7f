/*
 * Refills each group's layer list from the stage's own layers, matched by group id, and makes
 * group "0" cover the whole stage.
 */
#include "stage/Bg.h"

std::function<std::shared_ptr<BgItemObj>(const Bg_layer&)> Bg::createItemObj;
std::function<void(double, double, double, double, double)> Bg::setItemCamera;

void Bg::ReallocateLayersToGroup() {
  for (auto& g : group) {
    g->layer.clear();
    if (g->id == "0") {
      g->x = 0;
      g->y = 0;
      g->w = w;
      g->h = h;
    }
  }
  for (auto& l : layer) {
    // A layer without an id joins no group.
    if (l->id.empty()) continue;
    for (auto& g : group) {
      if (g->id == l->groupId) g->layer.push_back(l);
    }
  }
}
