// Training stages: a story drawn from the acts the player has reached, with
// hirelings at the start and up to four sections of enemy heroes and
// soldiers, the strongest hero entering last.
#include <algorithm>

#include "core/G.h"
#include "data/Global.h"
#include "fight/GeneratedStory.h"
#include "shell/AppShell.h"

namespace {

// Enemy heroes per section by the heroes the player brings (1 to 5); -1: the
// section is not made.
constexpr int kHeroesBySection[5][4] = {
    {0, 0, 1, -1}, {0, 0, 2, -1}, {0, 1, 0, 3}, {0, 1, 1, 3}, {0, 1, 2, 3},
};

// Joins the table's rows from act 0 through act_reached, stopping at the table's end. Ids that
// occur in several rows stay repeated, so they are drawn more often.
std::vector<std::string> Rows(const std::vector<std::vector<std::string>>& table) {
  std::vector<std::string> pool;
  for (int act = 0; act <= Global::act_reached && act < static_cast<int>(table.size()); ++act) {
    pool.insert(pool.end(), table[act].begin(), table[act].end());
  }
  return pool;
}

// A ref without an entry in Global::pow counts as 500, so it still takes part in the comparison.
int Strength(const std::string& ref) {
  auto it = Global::pow.find(ref);
  return it == Global::pow.end() ? 500 : it->second.str0;
}

// A horse, or from act 4 on now and then a monster or a triceratops; `counter`
// counts the special mounts handed out.
std::string HeroMount(int act, int counter) {
  if (act < 4) return "p";
  // The draw comes before the counter test, so a random number is used up even while `counter` is
  // 0 and the answer can only be "p".
  if (act < 6) return gen::Draw() < 0.8 || counter < 1 ? "p" : "pm";
  if (gen::Draw() < 0.7 || counter < 1) return "p";
  return gen::Draw() < 0.5 ? "pm" : "pt";
}

// The mount of a soldier, or none.
std::optional<std::string> SoldierMount(const std::string& id, int act, int& counter) {
  auto free_or_own = [](const char* free_code, const char* own_code) {
    return std::string(gen::Draw() < 0.3 ? free_code : own_code);
  };
  std::optional<std::string> mount;
  if (id == "z_cavalry01" && act < 4) mount = free_or_own("p", "o");
  // z_cavalry01 is not among these four ids, so it leaves here with the mount set above, or with
  // none from act 4 on.
  if (id != "z_sorcerer01" && id != "z_sickle01" && id != "z_swordsman01" && id != "z_axeman") return mount;
  if (gen::Draw() >= 0.2) return mount;
  if (act < 4) return free_or_own("p", "o");
  // Each special mount given out makes a horse likelier for the next soldier: in act 5 the chance
  // goes 0.8, 0.95, then 1.1, where no further special mount can come.
  const double horse_chance = (act < 6 ? 0.8 : 0.7) + 0.15 * counter;
  if (gen::Draw() < horse_chance) return free_or_own("p", "o");
  ++counter;
  if (act < 6 || gen::Draw() < 0.5) return free_or_own("pm", "om");
  return free_or_own("pt", "ot");
}

}  // namespace

void AppShell::GenTrainingStory() {
  const int act = Global::playing_act;
  // Clamped because it picks a row of kHeroesBySection; `fielded` below works from the unclamped
  // number.
  const int brought = std::clamp(Global::playing_hero_no, 1, 5);
  const int fielded = Global::playing_hero_no - Global::player_backup;
  const int* spread = kHeroesBySection[brought - 1];
  int total = 0;
  // A section marked -1 adds nothing, so {0, 0, 2, -1} totals 2 and not 1.
  for (int s = 0; s < 4; ++s) total += std::max(0, spread[s]);

  enemy_option = Rows(Global::act_enemy_option);
  gen::Shuffle(enemy_option);
  soldier_option = Rows(Global::my_soldier_option);

  auto story = std::make_shared<Story>();
  story->bar.push_back(gen::OpeningBar(0, 5000));
  story->bar.push_back(gen::Bar(0, 5000));

  // The strongest of the stage's heroes enters last; only positions the pool has.
  const int heroes = std::min<int>(total, static_cast<int>(enemy_option.size()));
  if (heroes > 0) {
    int strongest = 0;
    for (int k = 1; k < heroes; ++k) {
      if (Strength(enemy_option[k]) > Strength(enemy_option[strongest])) strongest = k;
    }
    // Heroes are dealt from position 0 upward, so position heroes - 1 is the last one dealt when
    // the pool holds at least `total` entries.
    std::swap(enemy_option[strongest], enemy_option[heroes - 1]);
  }

  auto hirelings = gen::Bar(0, 5000);
  // One or two fielded heroes get 3 hirelings, four get 1, five get none.
  const int hire_count = std::clamp(5 - fielded, 0, 3);
  for (int k = 0; k < hire_count && !soldier_option.empty(); ++k) {
    // Drawn with replacement, so the same hireling can appear twice.
    const std::string id = soldier_option[gen::DrawIndex(soldier_option.size())];
    Global::story_gen_char.push_back(id);
    auto o = gen::Hireling(id, 600 + 200 * k, 15);
    hirelings->obj->push_back(o);
  }
  story->bar.push_back(hirelings);

  // The member held the hirelings' pool until here; refilling it any earlier would hire from the
  // enemy soldiers.
  soldier_option = Rows(Global::act_soldier_option);
  // Shared by heroes and soldiers of all sections, so special mounts in one section affect the
  // odds in the next.
  int counter = 0;
  size_t hero_cursor = 0;
  for (int s = 0; s < 4; ++s) {
    // Neighbouring sections overlap by 3000: 0 to 7000, 4000 to 11000, and so on.
    auto bar = gen::Bar(4000 * s, 4000 * s + 7000);
    if (s == 0) bar->bgm = G::GetRandomBGMid(0);
    // With one or two heroes brought this is the last section made, so it takes the music that
    // section 3 has otherwise.
    if (s == 2 && brought <= 2) bar->bgm = G::GetRandomBGMid(1);
    if (s == 3) bar->bgm = G::GetRandomBGMid(1);
    if (spread[s] < 0) break;

    const int h = spread[s];
    for (int k = 0; k < h && !enemy_option.empty(); ++k) {
      const std::string ref = enemy_option[hero_cursor];
      // The cursor runs on across sections and returns to 0 at the pool's end, so a short pool
      // repeats heroes.
      hero_cursor = (hero_cursor + 1) % enemy_option.size();
      // Records the ref as drawn, while the hero is built from what DuplicateLookRef returns for
      // it.
      Global::story_gen_char.push_back(ref);
      const Global::CharRef look = Global::CutCharRef(Global::DuplicateLookRef(ref));
      auto hero = gen::Enemy(look.id, look.app.empty() ? std::nullopt : std::optional<std::string>(look.app));
      hero->grp = 2;
      if (gen::Draw() < 0.15) {
        hero->h = HeroMount(act, counter);
        if (act >= 4 && act < 6 && *hero->h == "pm") ++counter;
      }
      hero->po = k % 2 == 0 ? "potion_red" : "potion_puppet_hp";
      bar->obj->push_back(hero);
    }

    gen::Shuffle(soldier_option);
    // The bound may be fractional: 3 fielded against 1 hero gives 5.5, so k runs 0 to 5 and 6
    // soldiers enter; against 3 heroes it gives 2.5, so 3 enter.
    for (int k = 0; !soldier_option.empty() && k < 4 + fielded - 1.5 * h; ++k) {
      // The first three come from different positions of the shuffled pool; later ones are drawn
      // freely and may repeat.
      const std::string id = k < 3 && k < static_cast<int>(soldier_option.size())
                                 ? soldier_option[k]
                                 : soldier_option[gen::DrawIndex(soldier_option.size())];
      Global::story_gen_char.push_back(id);
      auto soldier = gen::Enemy(id, "b");
      soldier->times = h > 1 ? 6 : gen::TimesByAct(act, k);
      // bossGrp matches the grp given to the heroes above. A section without heroes leaves both
      // fields as they were.
      if (h > 0) {
        soldier->grp = 1;
        soldier->bossGrp = 2;
      }
      if (auto mount = SoldierMount(id, act, counter)) soldier->h = *mount;
      soldier->po = gen::SoldierPotion(k);
      bar->obj->push_back(soldier);
    }
    story->bar.push_back(bar);
  }
  story->bar.push_back(gen::ClosingBar());
  Global::storyChosen = story;
}
