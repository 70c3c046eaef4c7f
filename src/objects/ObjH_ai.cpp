#include "objects/ObjH.h"

// The computer player's step: targets, approaches and attacks. It types and
// presses keys only through AiInsertKey and AiPressKey; until it is built a
// computer character stands idle.
void ObjH::AI() {}

// The approach and attack pairs of the computer player; SetSpt picks one pair
// by sprite. They act only once the computer player's routines fill them in.
bool ObjH::AiApproachMelee() { return false; }
bool ObjH::AiApproachRange() { return false; }
void ObjH::AiAttackMelee() {}
void ObjH::AiAttackRange() {}
