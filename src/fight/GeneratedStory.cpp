/*
 * Supplies the random draws and the ready-made sections and characters from which a stage's story
 * is assembled. All randomness passes through Draw, which asks the Runtime's generator, so
 * DrawIndex and Shuffle advance the same sequence. The builders return fresh shared objects that
 * the caller fills further and appends to a story in playing order. The played stage and its
 * background are read from Global, which must be set beforehand.
 */
#include "fight/GeneratedStory.h"

#include <cmath>

#include "core/C.h"
#include "core/Runtime.h"
#include "data/Global.h"

namespace gen {

double Draw() { return Runtime::Get().random->Next(); }

size_t DrawIndex(size_t size) {
  const size_t k = static_cast<size_t>(std::floor(Draw() * static_cast<double>(size)));
  // Keeps a product rounded up to `size` inside the list. `size` must be at least 1, since 0 - 1
  // wraps to the largest size_t.
  return k < size ? k : size - 1;
}

void Shuffle(std::vector<std::string>& pool) {
  if (pool.empty()) return;
  for (int n = 0; n < 300; ++n) {
    const size_t i = DrawIndex(pool.size());
    const size_t j = DrawIndex(pool.size());
    std::swap(pool[i], pool[j]);
  }
}

const StageRow* PlayedRow() {
  return Global::StageRowAt(Global::playing_act, Global::playing_mode, Global::playing_round);
}

std::shared_ptr<StoryBar> Bar(int left, int right) {
  auto bar = std::make_shared<StoryBar>();
  bar->left = left;
  bar->right = right;
  // Creates the empty object list, so callers can push into obj at once; ClosingBar leaves it
  // unset.
  bar->obj.emplace();
  return bar;
}

std::shared_ptr<StoryBar> OpeningBar(int left, int right) {
  auto bar = Bar(left, right);
  bar->bg = std::make_shared<StoryBg>();
  bar->bg->bgId = Global::playing_bg;
  bar->bg->x = 400;
  bar->bg->z = 800;
  bar->bg->y = 0;
  bar->bg->facing = 0;
  return bar;
}

std::shared_ptr<StoryBar> ClosingBar() {
  auto bar = std::make_shared<StoryBar>();
  bar->effect = "storyend";
  bar->bgm = "off";
  return bar;
}

std::shared_ptr<StoryObj> Enemy(const std::string& id, const std::optional<std::string>& app) {
  auto o = std::make_shared<StoryObj>();
  o->id = std::vector<std::string>{id};
  o->a = app;
  o->facing = 1;
  o->x = -1;
  o->z = 0;
  return o;
}

std::shared_ptr<StoryObj> Hireling(const std::string& id, int x, int lives) {
  auto o = std::make_shared<StoryObj>();
  o->id = std::vector<std::string>{id};
  o->a = "a";
  o->facing = 0;
  o->x = x;
  o->z = 400;
  o->toHire = true;
  o->times = lives;
  return o;
}

int TimesByAct(int act, int position) {
  if (act <= 1) return 1;
  if (act <= 3) return position % 2 + 1;
  // Positions 0, 1, 2 give 2, 2, 1 lives, then repeat.
  if (act <= 5) return position % 3 < 2 ? 2 : 1;
  return 2;
}

const char* SoldierPotion(int n) {
  switch (n % 3) {
    case 0: return "potion_red";
    case 1: return "potion_puppet_hp";
    default: return "potion_blue";
  }
}

}  // namespace gen
