#include "objects/ObjH.h"

// The approach and attack pairs of the computer player; SetSpt picks one pair
// by sprite. They act only once the computer player's routines fill them in.
bool ObjH::AiApproachMelee() { return false; }
bool ObjH::AiApproachRange() { return false; }
void ObjH::AiAttackMelee() {}
void ObjH::AiAttackRange() {}
