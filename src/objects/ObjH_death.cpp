#include "objects/ObjH.h"

// The step of a beaten character (dieCounter 151 and above): it replaces the
// whole character step. Until death, respawn and lives are built, a beaten
// character only stays beaten.
void ObjH::BeatenStep() {}
