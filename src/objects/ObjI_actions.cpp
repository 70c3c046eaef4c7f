#include "objects/ObjI.h"

// The action functions by kind, and the projectile's break and landing checks.
// The table stays empty until the item actions fill it.
void ObjI::AssignFunc() {}
void ObjI::CheckBlastBreakAndExplode() {}
void ObjI::Bla_HitLand() {}
