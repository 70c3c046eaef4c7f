#include "objects/ObjH.h"

// A scene actor carrying out its scene move; built with the scene playback.
void ObjH::DramaAI() {}
