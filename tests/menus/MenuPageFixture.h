#pragma once
#include <string>

#include "platform/display/Stage.h"
#include "shell/ShellFixture.h"

// A booted shell past its first frames (the stage laid out, the page still the
// cover), with the guided first run over unless a test says otherwise.
class MenuPageTest : public ShellTest {
 protected:
  void Start(int width = 1280, int height = 720);
  // The hero owned with progress number c (level x 1000 + experience).
  static void Own(const std::string& id, int c = 1000);

  // The hero list as the top bar opens it, or as the game setup opens it to
  // fill `choosing` of `slots` slots.
  void OpenBrowse();
  void OpenChoose(int slots, int choosing);
  // Frames until all 22 tiles stand and the panel has stopped building.
  void Settle();

  // A new press at (x, y) for the next frame, held until Lift.
  void PressAt(double x, double y);
  void Lift();
  // A press and release on the centre of a displayed widget, frame by frame.
  void Tap(const DisplayNode& node);
  // Only the press and its frame: for a control that leaves the page.
  void PressOn(const DisplayNode& node);

  DisplayNode* Image(int id) const;
  DisplayNode* Text(int id) const;
  DisplayNode* Button(int id) const;
  bool Visible(DisplayNode* node) const { return node && node->visible; }
  // The tile widget of a hero in the layout installed; -1 without one.
  int Tile(const std::string& id) const;

  static double W(const DisplayNode& n) { return AppShell::DisplayedWidth(n); }
  static double H(const DisplayNode& n) { return AppShell::DisplayedHeight(n); }
  static double X(const DisplayNode& n) { return n.matrix.tx; }
  static double Y(const DisplayNode& n) { return n.matrix.ty; }
};
