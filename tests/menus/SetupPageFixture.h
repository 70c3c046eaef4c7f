#pragma once
#include <string>
#include <vector>

#include "menus/MenuPageFixture.h"

// The game setup of a stage as the map's FIGHT opens it; drew and jenny owned
// beside the first hero.
class SetupPageTest : public MenuPageTest {
 protected:
  static constexpr int kRulesId = 21000;  // the rules text, the last of the build order

  void SetUp() override;
  // A new visit with `heroes` in the first slots; `slots` overrides the
  // stage's slot count when given, with `backups` backup slots.
  void Open(int act, int mode, int stage, std::vector<std::string> heroes = {}, int slots = 0, int backups = -1);
  // Frames until the rules text stands.
  void Built();
  // A press on button `id`, its frame, and the lift.
  void PressButton(int id);
};
