#include "world/World.h"

// The story director of story, mission and training matches, with its moving
// stage limits, alert countdown, bars and scenes.
void World::RunStoryDirector() {}
