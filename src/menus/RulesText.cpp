// The rules summary of the chosen stage: its mode text and a sentence per
// rule, from the one table the loading's announcements also read.
#include "menus/RulesText.h"

#include <cmath>

#include "core/C.h"
#include "data/Global.h"
#include "shell/AppShell.h"

namespace {

using G_ = Global;

std::string Num(int v) { return std::to_string(v); }
std::string Key(const std::string& key) { return key; }
// Counts 33 ticks to the second and drops a started minute: 5940 ticks are 3 minutes, 5939 are 2.
int Minutes(int ticks) { return static_cast<int>(std::floor(ticks / 33.0 / 60)); }
// A prefix test, so longer names that begin with battle3 match too.
bool Battle3() { return Global::playing_bg.rfind("battle3", 0) == 0; }

// A fixed lead-in followed by the text whose key ends in the number: a value of 2 reads
// "hire_only2".
std::string HireOnly(const AppShell& a) { return a.Txt("hire_only") + a.Txt("hire_only" + Num(Global::hire_only)); }

// Splits the stage's line-up into those who start and those held back: a line-up of 5 with a
// backup of 2 reads 3, then 2. The last key depends on whether the backup is more than one.
std::string EnemyBackup(const AppShell& a) {
  const StageRow* row = Global::StageRowAt(a.playing_act, a.playing_mode, a.playing_round);
  const int b = Global::enemy_backup, f = (row ? static_cast<int>(row->lineup.size()) : 0) - b;
  return a.Txt("enemy_backup") + Num(f) + a.Txt("enemy_backup2") + Num(b) + a.Txt(b > 1 ? "enemy_backup3" : "enemy_backup4");
}

// Splits the player's hero count in the same way, with singular and plural chosen separately for
// each number: 4 heroes with a backup of 1 give 3 with "player_backup4", then 1 with
// "player_backup2".
std::string PlayerBackup(const AppShell& a) {
  const int p = Global::player_backup, f = Global::playing_hero_no - p;
  return a.Txt("player_backup") + Num(f) + a.Txt(f == 1 ? "player_backup3" : "player_backup4") + Num(p) +
         a.Txt(p > 1 ? "player_backup1" : "player_backup2");
}

// Expands to two initialisers, the sentence and its key. The expression k is placed inside both
// lambdas, so a number in it is read at each call, not when the table is built. The lambdas
// capture nothing, so k can use only globals and functions.
#define KEYED(k) [](const AppShell& a) { return a.Txt(k); }, [] { return Key(k); }

// Table order is the order of the sentences in the summary. Conditions read the present rule
// values whenever they are called. Where the test is > -1, zero counts as a set rule. The
// multipliers are compared exactly, which works because values such as 1.5 and 2.5 have exact
// binary forms; a multiplier without a row of its own yields no sentence.
const RuleSentence kSentences[] = {
    {[] { return G_::time_limit > -1; },
     [](const AppShell& a) { return a.Txt("time_limit") + Num(Minutes(G_::time_limit)) + a.Txt("time_limit2"); }},
    {[] { return G_::bt_tl != G_::bt_tl0; },
     [](const AppShell& a) { return a.Txt("time_limit") + Num(Minutes(G_::bt_tl)) + a.Txt("time_limit2"); }},
    {[] { return G_::hire_only > -1; }, HireOnly, [] { return std::string(); }},
    {[] { return G_::enemy_die_join_remain; }, KEYED("enemy_die_join_remain")},
    {[] { return G_::enemy_castle_hp == 3; }, KEYED("enemy_castle_hp3")},
    {[] { return G_::enemy_castle_hp == 2; }, KEYED("enemy_castle_hp2")},
    {[] { return G_::event_ambush; }, KEYED("event_ambush")},
    {[] { return G_::event_final_blow; }, KEYED("event_final_blow")},
    {[] { return G_::enemy_up_ad > 0; }, KEYED("enemy_up_ad" + Num(G_::enemy_up_ad))},
    {[] { return G_::enemy_up_money > 0; }, KEYED("enemy_up_money" + Num(G_::enemy_up_money))},
    {[] { return G_::event_enemy_earn_when_someone_out; }, KEYED("event_enemy_earn_when_someone_out")},
    {[] { return G_::enemy_backup > 0; }, EnemyBackup},
    {[] { return G_::player_backup > 0; }, PlayerBackup},
    {[] { return G_::enemy_team_ally > -1; }, KEYED("enemy_team_ally" + Num(G_::enemy_team_ally)), true},
    {[] { return G_::enemy_hp_x == 1.5; }, KEYED("enemy_hp_x1.5")},
    {[] { return G_::enemy_hp_x == 2; }, KEYED("enemy_hp_x2")},
    {[] { return G_::enemy_hp_x == 2.5; }, KEYED("enemy_hp_x2.5")},
    {[] { return G_::enemy_hp_x == 3; }, KEYED("enemy_hp_x3")},
    {[] { return G_::enemy_hp_x == 4; }, KEYED("enemy_hp_x4")},
    {[] { return G_::enemy_hp_x == 5; }, KEYED("enemy_hp_x5")},
    {[] { return G_::enemy_attack_x == 1.5; }, KEYED("enemy_attack_x15")},
    {[] { return G_::enemy_start_money == 200; }, KEYED("enemy_start_money_200")},
    {[] { return G_::enemy_start_money == -200; }, KEYED("enemy_all_money_200")},
    {[] { return G_::enemy_drain_blood; }, KEYED("enemy_drain_blood")},
    {[] { return G_::enemy_unlimited_mp; }, KEYED("enemy_unlimited_mp")},
    {[] { return G_::you_can_ally_green; }, KEYED("you_can_ally_green")},
    {[] { return G_::have_2_troop_only; }, KEYED("have_2_troop_only")},
    {[] { return G_::enemy_cavalry_only; }, KEYED("enemy_cavalry_only")},
    {[] { return G_::enemy_regen_hp; }, KEYED("enemy_regen_hp")},
    {[] { return G_::get_potion_every_defeat > -1; }, KEYED("get_potion_every_defeat" + Num(G_::get_potion_every_defeat))},
    {[] { return G_::player_hp_lose_if_no_hit_for_7s; }, KEYED("player_hp_lose_if_no_hit_for_7s")},
    {[] { return G_::player_mp_stop; }, KEYED("player_mp_stop")},
    {[] { return G_::player_mp_stop_and_gain_by_attack; }, KEYED("player_mp_stop_and_gain_by_attack")},
    {[] { return G_::player_mp_stop_if_no_hit_for_7s; }, KEYED("player_mp_stop_if_no_hit_for_7s")},
    {[] { return G_::player_mp_lose_if_no_hit_for_7s; }, KEYED("player_mp_lose_if_no_hit_for_7s")},
    {[] { return G_::player_mp_lose_when_hit; }, KEYED("player_mp_lose_when_hit")},
    {[] { return G_::player_no_jump; }, KEYED("player_no_jump")},
    {[] { return G_::player_no_guard; }, KEYED("player_no_guard")},
    {[] { return G_::enemy_will_ally_at_middle; },
     KEYED(Battle3() ? "enemy_will_ally_at_middle" : "enemy_will_ally_at_middle4")},
    // The game log tells the short form, which names no amount.
    {[] { return G_::player_fix_money; },
     [](const AppShell& a) { return a.Txt("player_fix_money_" + Num(G_::fix_money_amount)); },
     [] { return std::string("player_fix_money"); }},
    {[] { return G_::add_hero_when_clear > -1; },
     [](const AppShell& a) {
       return a.Txt("add_hero_when_clear") + Num(G_::add_hero_when_clear) + a.Txt("add_hero_when_clear2");
     }},
    {[] { return G_::not_allow_choose_enemy; },
     [](const AppShell& a) {
       // The mode comes from the shell passed in, while the condition reads Global.
       return a.Txt(a.playing_mode == C::mode_battle ? "not_allow_choose_enemy_battle" : "not_allow_choose_enemy");
     }},
};

#undef KEYED

// Characters, not bytes: the length rule compares what the player reads.
size_t Characters(const std::string& s) {
  size_t n = 0;
  // In UTF-8 every byte after a character's first has the form 10xxxxxx, so skipping those counts
  // characters: two Chinese characters of three bytes each count as 2, not 6.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement that contains the searched word
  // is not replaced again. The searched text must not be empty, since an empty one is found at
  // every position.
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
}

// A mode without a text gives an empty key, which the caller tests before asking for the text.
std::string ModeTextKey(int mode) {
  switch (mode) {
    case C::mode_duel: return "rule1";
    case C::mode_mission: return "rule2";
    case C::mode_story: return "rule3";
    case C::mode_battle: return "rule4";
    case C::mode_tournament: return "rule5";
    case C::mode_vs: return "rule6";
    case C::mode_training: return "rule7f";
    default: return "";
  }
}

}  // namespace

// The span views a table that lives as long as the program, so a caller may keep it.
std::span<const RuleSentence> RuleSentences() { return kSentences; }

// Builds the mode text m and the rule sentences r separately, then decides whether both are shown.
// With no rule in force the result is the mode text alone.
std::string AppShell::GenRulesText() const {
  const int act = playing_act, mode = playing_mode;
  const std::string mode_key = ModeTextKey(mode);
  std::string m = mode_key.empty() ? std::string() : Txt(mode_key);
  std::string r;
  for (const RuleSentence& s : kSentences) {
    if (s.holds()) r += s.text(*this);
  }
  if (current_lang == "en" && mode == C::mode_duel) {
    // The longer phrase has to go first: replacing "heroes" first would leave "hero have".
    ReplaceAll(r, "heroes have", "hero has");
    ReplaceAll(r, "heroes", "hero");
  }
  // These modes keep their own text beside the rules, the versus mode only up to act 2.
  const bool keeps_mode = mode == C::mode_mission || mode == C::mode_training || mode == C::mode_story ||
                          mode == C::mode_tournament || (mode == C::mode_vs && act <= 2);
  // From act 1 on, a duel, a battle or a later versus stage with at least one rule drops its mode
  // text here.
  if (!r.empty() && act > 0 && !keeps_mode) m.clear();
  if (mode == C::mode_battle && !r.empty()) {
    // Taking seven characters keeps just the digit that follows "battle": a name starting with
    // "battle3" gives "battle_3_armies". That text goes in front of whatever is left of the mode
    // text, which past act 0 is nothing.
    const std::string prefix = Global::playing_bg.substr(0, 7);
    if (prefix == "battle2" || prefix == "battle3" || prefix == "battle4") m = Txt("battle_" + prefix.substr(6) + "_armies") + m;
  }
  const bool short_mode = mode != C::mode_tournament && mode != C::mode_mission && mode != C::mode_battle;
  // Past act 0 the longer rules replace the mode text: 40 characters of rules against 30 return
  // the rules alone, while equal lengths return both. Tournament, mission and battle stages are
  // exempt.
  if (Characters(r) > Characters(m) && short_mode && act > 0) return r;
  return m + r;
}
