// Least online pages and banners until the online sources replace them; each
// page hands the player back to the game map (the two the top bar opens after
// a close cross), so nothing is stuck on a page that is not built.
#include "core/G.h"
#include "data/Global.h"
#include "core/Runtime.h"
#include "shell/AppShell.h"

// ---- pages

void AppShell::ReferHowItWorksRun() { SetPage(referfriend_return_page); }
void AppShell::FriendListRun() { SetPage(c_gamemap); }
