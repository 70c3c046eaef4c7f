// Mission stages: the stage's wave string read one character at a time into
// a story of sections, each with its limits, music, hirelings, heroes and
// soldiers.
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "fight/GeneratedStory.h"
#include "shell/AppShell.h"
#include "fight/MatchScreen.h"

namespace {

// Null means the character is no mount mark, so the wave loop uses this as both test and lookup.
// The loop asks here before it asks for a unit, so these six letters are not read as units.
const char* MountOfMark(char ch) {
  switch (ch) {
    case 'H': return "p";
    case 'M': return "pm";
    case 'T': return "pt";
    case 'h': return "o";
    case 'm': return "om";
    case 't': return "ot";
    default: return nullptr;
  }
}

// A chance mount of a hero: a horse before act 4, monsters and then
// triceratops later.
std::string ChanceHeroMount(int act) {
  // Before act 4 nothing is drawn from the generator. From act 6 the shares are 70 % "p", 15 %
  // "pm" and 15 % "pt".
  if (act < 4) return "p";
  if (act < 6) return gen::Draw() < 0.8 ? "p" : "pm";
  if (gen::Draw() < 0.7) return "p";
  return gen::Draw() < 0.5 ? "pm" : "pt";
}

const char* OpeningMusic(int round) {
  if (round == 0) return "02.mp3";
  return round == 1 ? "10.mp3" : "16.mp3";
}

}  // namespace

void AppShell::GenMissionStory() { match_screen::GenMissionStory(); }

void match_screen::GenMissionStory() {
  const int act = Global::playing_act;
  const StageRow* row = gen::PlayedRow();
  // Without a row or a string the wave is empty, the loop does nothing, and the story is still
  // built from the opening, two plain bars and the closing bar.
  const std::string wave = row && row->Has(6) && !row->strings.empty() ? row->strings[0] : std::string();
  const std::vector<std::string> enemies = row && row->Has(5) ? row->lineup : std::vector<std::string>();

  auto story = std::make_shared<Story>();
  auto opening = gen::OpeningBar(0, 2000);
  opening->bgm = OpeningMusic(Global::playing_round);
  story->bar.push_back(opening);
  story->bar.push_back(gen::Bar(0, 2000));

  auto section = gen::Bar(0, 2000);
  // Marks wait for what follows them: hire for the next unit letter, unlimited_mp and hp_percent
  // for the next digit, mount for whichever of the two comes first.
  bool hire = false, unlimited_mp = false;
  int hp_percent = 100;
  const char* mount = nullptr;
  int hire_lives = 10;
  double boss_weight = 0;
  int hire_index = 0;
  bool chance_mount_given = false;
  size_t hero_cursor = 0;
  int units = 0;

  for (size_t p = 0; p < wave.size(); ++p) {
    const char ch = wave[p];
    if (ch == '$') {
      hire = true;
    } else if (ch == '~') {
      unlimited_mp = true;
    } else if (ch == '.' || ch == ',' || ch == '/' || ch == '\\') {
      hp_percent = ch == '.' ? 150 : ch == ',' ? 200 : ch == '/' ? 300 : 500;
    } else if (ch >= '0' && ch <= '9') {
      // All heroes of one digit share the waiting marks. A 0 creates none but still clears the
      // marks below.
      for (int n = 0; n < ch - '0'; ++n) {
        std::string id = "z_villager01";
        if (!enemies.empty()) {
          id = enemies[hero_cursor];
          // The line-up is dealt in turn and carries on across sections: with three enemies, "2"
          // and a later "2" give entries 0, 1, then 2, 0.
          hero_cursor = (hero_cursor + 1) % enemies.size();
        }
        const std::string ref = Global::DuplicateLookRef(id);
        Global::story_gen_char.push_back(ref);
        const Global::CharRef look = Global::CutCharRef(ref);
        auto hero = gen::Enemy(look.id, look.app.empty() ? std::nullopt : std::optional<std::string>(look.app));
        hero->hp = hp_percent;
        if (unlimited_mp) hero->mmp = 3000;
        hero->grp = 2;
        boss_weight += hp_percent / 100.0;
        if (mount) {
          hero->h = mount;
        } else if (!chance_mount_given && gen::Draw() < 0.15) {
          chance_mount_given = true;
          hero->h = ChanceHeroMount(act);
        }
        // The cursor has already moved on, so the first hero of a line-up of two or more gets
        // "potion_red". With one entry or none it stays 0.
        hero->po = hero_cursor % 2 ? "potion_red" : "potion_puppet_hp";
        section->obj->push_back(hero);
      }
      unlimited_mp = false;
      mount = nullptr;
      hp_percent = 100;
    } else if (MountOfMark(ch)) {
      mount = MountOfMark(ch);
    } else if (!Global::UnitOfLetter(ch).empty()) {
      const std::string id = Global::UnitOfLetter(ch);
      Global::story_gen_char.push_back(id);
      std::shared_ptr<StoryObj> unit;
      if (hire) {
        // Hirelings of one section get 300, 500, 700 and so on.
        unit = gen::Hireling(id, 300 + 200 * hire_index, hire_lives);
        ++hire_index;
      } else {
        unit = gen::Enemy(id, "b");
        // Only heroes placed earlier in the same section count. One at 200 and one at 100 give
        // weight 3, so times is 10.
        if (boss_weight > 0) {
          unit->grp = 1;
          unit->bossGrp = 2;
          unit->times = static_cast<int>(std::floor(1 + 3 * boss_weight));
        } else {
          unit->times = gen::TimesByAct(act, static_cast<int>(p));
        }
      }
      if (mount) unit->h = mount;
      ++units;
      unit->po = gen::SoldierPotion(units);
      section->obj->push_back(unit);
      mount = nullptr;
      hire = false;
    } else if (ch == '_') {
      hire_lives = 5;
    } else if (ch == '-') {
      hire_lives = 10;
    } else if (ch == '*') {
      // The first '*' gives 30, a second in a row 20, a third 30 again.
      hire_lives = hire_lives == 30 ? 20 : 30;
    } else if (ch == '#') {
      section->bgm = G::GetRandomBGMid(1);
    } else if (ch == '=') {
      section->bgm = G::GetRandomBGMid(2);
    } else if (ch == '>' || ch == ':' || ch == ';' || ch == '|') {
      story->bar.push_back(section);
      const int left = ch == '>' ? 4000 : ch == ':' ? 2000 : 0;
      const int right = ch == '>' || ch == '|' ? 4000 : 2000;
      // Limits are relative to the section just closed: after 0 to 2000, '>' gives 4000 to 6000,
      // ':' 2000 to 4000, ';' 0 to 4000 and '|' 0 to 6000.
      section = gen::Bar(section->left + left, section->right + right);
      // The hireling lives, the hero cursor, the unit count and marks still waiting carry over
      // into the next section.
      boss_weight = 0;
      hire_index = 0;
      chance_mount_given = false;
    }
  }
  story->bar.push_back(section);
  story->bar.push_back(gen::ClosingBar());
  Global::storyChosen = story;
}
