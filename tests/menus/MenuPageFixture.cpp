/*
 * Boots a shell, sets the shared Global and app state a menu page starts from, and turns presses
 * into frames. PressAt only writes the touch position and count, which a later Frame acts on, so
 * PressOn and Lift run one frame each and Tap chains the two. Widgets are looked up by id, and
 * Tile works out such an id from the hero list.
 */
#include "menus/MenuPageFixture.h"

#include <algorithm>
#include <cctype>

#include "core/C.h"
#include "data/Global.h"

void MenuPageTest::Start(int width, int height) {
  ShellSetup setup;
  setup.width = width;
  setup.height = height;
  Boot(setup);
  Frames(6);
  Global::stages[0][C::mode_duel] = 4;
  Global::tutorial_done = 10;
}

void MenuPageTest::Own(const std::string& id, int c) {
  HeroPow& p = Global::pow[id];
  p.state = "a";
  p.c = c;
  // Integer division: c = 2500 gives level 2, the other 500 being experience.
  p.lv = c / 1000;
}

void MenuPageTest::OpenBrowse() {
  app->gamesetup_page = false;
  Global::enemy_hero.clear();
  app->SetPage(AppShell::c_herolist);
}

void MenuPageTest::OpenChoose(int slots, int choosing) {
  // The duel of act 0 stands for the stage; its rules are reset on leaving.
  app->playing_act = 0;
  app->playing_mode = C::mode_duel;
  app->playing_round = 0;
  Global::playing_hero_no = slots;
  app->gamesetup_page = true;
  app->gamesetup_choosing = choosing;
  app->gamesetup_hero.resize(slots);
  app->SetPage(AppShell::c_herolist);
}

void MenuPageTest::Settle() {
  for (int k = 0; k < 12; ++k) Frame();
}

void MenuPageTest::PressAt(double x, double y) {
  app->touchx = static_cast<int>(x);
  app->touchy = static_cast<int>(y);
  app->touchcount = 1;
}

void MenuPageTest::Lift() {
  app->touchcount = 0;
  Frame();
}

void MenuPageTest::Tap(const DisplayNode& node) {
  PressOn(node);
  Lift();
}

void MenuPageTest::PressOn(const DisplayNode& node) {
  PressAt(X(node) + W(node) / 2, Y(node) + H(node) / 2);
  Frame();
}

DisplayNode* MenuPageTest::Image(int id) const { return AppShell::Widget(app->ui_bm, id); }
DisplayNode* MenuPageTest::Text(int id) const { return AppShell::Widget(app->ui_texts, id); }
DisplayNode* MenuPageTest::Button(int id) const { return AppShell::Widget(app->buttons_bm, id); }

// Counts tiles across the rows: after a first row of five, the next tile is 23005. Names are
// lowered in a copy, so `id` must be in lower case.
int MenuPageTest::Tile(const std::string& id) const {
  int k = 0;
  for (const auto& row : app->hero_list.herolist) {
    for (std::string name : row) {
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name == id) return 23000 + k;
      ++k;
    }
  }
  return -1;
}
