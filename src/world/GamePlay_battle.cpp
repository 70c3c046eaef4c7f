#include "world/GamePlay.h"

// Armies, structures, hire lists and hero troops of a battle match.
void GamePlay::Init_BattleMode() {}
