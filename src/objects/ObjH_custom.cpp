#include "objects/ObjH.h"

// The handler of data-defined actions; built with the handler table.
void ObjH::A_Custom() {}
