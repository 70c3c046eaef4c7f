#include "objects/ObjH.h"

// The handler table: by action type, then index; the same for every group.
void ObjH::AssignFunc() {}
