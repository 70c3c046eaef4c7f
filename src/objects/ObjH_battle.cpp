#include "objects/ObjH.h"

// A beaten character of a battle match: its troop's reserve and its return
// at a camp or castle. Built with the battle armies; until then it stays beaten.
void ObjH::BattleBeatenStep() {}
