#pragma once
// The shell's part of a match that no shell runs (the headless match runner);
// AppShell::LoadInterfaceSounds calls it too.

namespace match_screen {

// The interface sounds' clips into G::_sfx (shell/AppShell_tables.cpp).
void LoadInterfaceSounds();

}  // namespace match_screen
