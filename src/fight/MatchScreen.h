#pragma once
// The pieces of the fight screen that a match needs when no shell runs it
// (the headless match runner). AppShell's methods of the same names call
// these; each is defined beside its method.

#include <vector>

#include "platform/display/ArtLibrary.h"

struct World;

namespace match_screen {

// The match's overhead picture tables of G (bars and their backing, labels,
// order labels, counts, money gains) drawn from `art` for a stage of
// `stageW` x `stageH` pixels (fight/AppShell_hpbars.cpp).
void DrawHpBarsBmps(const ArtLibrary& art, int stageW, int stageH);
// After the drawing of a fight tick: the player's label copied onto the next
// overlay, so that it stays above the whole scene (fight/AppShell_hpbars.cpp).
void CopyPlayerLabel(const World& world);
// After the drawing of a fight tick, the labels over characters kept clear of
// the HUD (stage pixels): one under a `column` box (the message log and the
// lines above it) moves down below it, an edge marker on a `pad` box (a pad
// button, the stick) moves up above it (fight/AppShell_hpbars.cpp).
void KeepLabelsClear(const std::vector<ArtRect>& column, const std::vector<ArtRect>& pad);
// The overhead pictures of the match's last drawn frame (labels, bars, counts,
// money gains) hidden, its scene left as it is (fight/AppShell_hpbars.cpp).
void HideOverheadPictures();
// The story of a mission stage from Global's stage choice, into
// Global::storyChosen (fight/AppShell_mission.cpp).
void GenMissionStory();

}  // namespace match_screen
