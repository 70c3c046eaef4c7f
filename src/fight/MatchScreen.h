#pragma once
// The pieces of the fight screen that a match needs when no shell runs it
// (the headless match runner). AppShell's methods of the same names call
// these; each is defined beside its method.

class ArtLibrary;
struct World;

namespace match_screen {

// The match's overhead picture tables of G (bars and their backing, labels,
// order labels, counts, money gains) drawn from `art` for a stage of
// `stageW` x `stageH` pixels (fight/AppShell_hpbars.cpp).
void DrawHpBarsBmps(const ArtLibrary& art, int stageW, int stageH);
// After the drawing of a fight tick: the player's label copied onto the next
// overlay, so that it stays above the whole scene (fight/AppShell_hpbars.cpp).
void CopyPlayerLabel(const World& world);
// The story of a mission stage from Global's stage choice, into
// Global::storyChosen (fight/AppShell_mission.cpp).
void GenMissionStory();

}  // namespace match_screen
