#include "objects/ObjH.h"

// Key decoding of the held bits and the letter history; the bodies come with
// the characters' key decoding.
void ObjH::SetKeyP() {}
void ObjH::SetKeyS() {}
void ObjH::CheckKeySTimeout() {}
