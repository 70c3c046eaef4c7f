#include "world/World.h"

// The scene of the last step: background layers, objects far to near,
// overlays, banners and the talk box.
void World::DrawOnStage() {}
