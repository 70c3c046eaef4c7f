// Rule decoding: a stage's rule codes become the per-match rule flags, and the
// stage fixes the player's hero slots, backups and the enemy-pick ban.

#include <string>

#include "core/C.h"
#include "data/Global.h"
#include "platform/api/Trace.h"

namespace {

// Takes the ten-thousands digit, still multiplied by 10000: 30000 gives 3 backups. A digit of 0 or
// above 5 leaves the earlier value in place.
void DecodePlayerBackup(int group) {
  if (group >= 10000 && group <= 50000) Global::player_backup = group / 10000;
}

// Works on the millions digit in the same way, so 4000000 gives 4. Digits outside 3 to 6 set no
// reward.
void DecodeReward(int group) {
  if (group >= 3000000 && group <= 6000000) Global::add_hero_when_clear = group / 1000000;
}

// The group is the hundred-thousands digit with zeros below it. A row can hold several codes, and
// one whose digit matches no case leaves the result of an earlier code alone.
void DecodeEnemy(int group, const StageRow& row) {
  switch (group) {
    case Global::r_enemy_1_backup:
    case Global::r_enemy_2_backup:
    case Global::r_enemy_3_backup:
    case Global::r_enemy_4_backup:
    case Global::r_enemy_5_backup:
      Global::enemy_backup = group / 100000;
      break;
    case Global::r_enemy_team13_team24_ally:
      Global::enemy_team_ally = 1212;
      break;
    case Global::r_enemy_team1_team2_ally: {
      // Tests only whether the first background's name begins with "battle4". The empty check must
      // come first, while a name shorter than seven characters simply compares as different.
      bool four = !row.backgrounds.empty() && row.backgrounds[0].compare(0, 7, "battle4") == 0;
      Global::enemy_team_ally = four ? 1232 : 12;
      break;
    }
    case Global::r_enemy_team1_team2_team3_ally:
      Global::enemy_team_ally = 123;
      break;
    default:
      break;
  }
}

void DecodeHp(int group) {
  switch (group) {
    case Global::r_enemy_1_5x_hp: Global::enemy_hp_x = 1.5; break;
    case Global::r_enemy_2x_hp: Global::enemy_hp_x = 2; break;
    case Global::r_enemy_2_5x_hp: Global::enemy_hp_x = 2.5; break;
    case Global::r_enemy_3x_hp: Global::enemy_hp_x = 3; break;
    case Global::r_enemy_4x_hp: Global::enemy_hp_x = 4; break;
    case Global::r_enemy_5x_hp: Global::enemy_hp_x = 5; break;
    default: break;
  }
}

// Minutes of the time-limit rules 61 to 71 ("7 min" has always given six).
int TimeLimitMinutes(int base) {
  // One entry per consecutive rule code, so the order is fixed by the codes. The index is not
  // checked here; the caller tests the range first. Code 69 gives index 8, which is 15 minutes.
  static const int kMinutes[] = {1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 40};
  return kMinutes[base - Global::r_time_limit_1_min];
}

// A fixed sum also brings a 15-minute limit, 29717 in the units of time_limit. It shares that
// field with the time-limit rules, so if a row has both, the later code wins.
void FixMoney(int amount) {
  Global::player_fix_money = true;
  Global::fix_money_amount = amount;
  Global::time_limit = 15 * 1980 + 17;
}

// At the 1980 units per minute used for the time limits, a second is 33 units, so 231 is seven
// seconds.
void NoHitCountdown() { Global::time_count = 231; }

// Handles the last two digits of a code. The cases set values and do not undo those of other
// codes, so the rules of a row add up; where two codes write the same field, such as hire_only,
// the last one stays.
void DecodeBase(int base) {
  using G = Global;
  switch (base) {
    case G::r_hire_infantry_only: G::hire_only = 2; break;
    case G::r_enemy_soldier_500_hp: G::enemy_soldier_hp_500 = true; break;
    // The sign keeps this rule apart from r_enemy_money_200, which stores a positive 200 in the
    // same field. The value -1 is taken as well: it means that no rule has set the money.
    case G::r_all_money_200: G::enemy_start_money = -200; break;
    case G::r_hire_archer_only: G::hire_only = 5; break;
    case G::r_hire_villager_and_woman_only: G::hire_only = 6; break;
    case G::r_enemy_money_200: G::enemy_start_money = 200; break;
    case G::r_no_jump: G::player_no_jump = true; break;
    case G::r_enemy_unlimited_mp: G::enemy_unlimited_mp = true; break;
    // has_drain_effect is one flag shared by several rules. It is set beside the specific flag and
    // does not tell which rule raised it.
    case G::r_enemy_drain_blood: G::enemy_drain_blood = G::has_drain_effect = true; break;
    case G::r_get_mp_by_attack: G::player_mp_stop_and_gain_by_attack = G::has_drain_effect = true; break;
    case G::r_hire_bandit_only: G::hire_only = 3; break;
    case G::r_enemy_ambush: G::event_ambush = true; break;
    case G::r_enemy_hire_cavalry_only: G::enemy_cavalry_only = true; break;
    case G::r_enemy_ally_at_middle: G::enemy_will_ally_at_middle = true; break;
    case G::r_you_fix_money_1000: FixMoney(1000); break;
    case G::r_no_guard: G::player_no_guard = true; break;
    case G::r_enemy_hp_regenerates: G::enemy_regen_hp = true; break;
    case G::r_enemy_final_blow: G::event_final_blow = true; break;
    case G::r_you_can_ally_green: G::you_can_ally_green = true; break;
    case G::r_you_can_ally_green_2_troop: G::you_can_ally_green = G::have_2_troop_only = true; break;
    case G::r_you_can_ally_green_cheat2:
      G::you_can_ally_green = true;
      G::green_cheat = 21;
      break;
    case G::r_enemy_up_ad_3: G::enemy_up_ad = 3; break;
    case G::r_player_mp_stop_if_no_hit_for_7s:
      G::player_mp_stop_if_no_hit_for_7s = G::has_drain_effect = true;
      NoHitCountdown();
      break;
    case G::r_your_mp_dont_regenerates: G::player_mp_stop = true; break;
    case G::r_enemy_15x_attack: G::enemy_attack_x = 1.5; break;
    case G::r_lose_mp_when_being_hit: G::player_mp_lose_when_hit = G::has_drain_effect = true; break;
    case G::r_get_mp_by_attack_and_enemy_15x_attack:
      G::player_mp_stop_and_gain_by_attack = G::has_drain_effect = true;
      G::enemy_attack_x = 1.5;
      break;
    case G::r_you_fix_money_500: FixMoney(500); break;
    case G::r_enemy_up_money_5: G::enemy_up_money = 5; break;
    case G::r_enemy_die_join_remain: G::enemy_die_join_remain = true; break;
    case G::r_hire_cavalry_only: G::hire_only = 7; break;
    case G::r_enemy_up_money_3: G::enemy_up_money = 3; break;
    case G::r_player_hp_lose_if_no_hit_for_7s:
      G::player_hp_lose_if_no_hit_for_7s = G::has_drain_effect = true;
      NoHitCountdown();
      break;
    case G::r_no_jump_attack_to_get_mp:
      G::player_no_jump = G::player_mp_stop_and_gain_by_attack = G::has_drain_effect = true;
      break;
    case G::r_enemy_15x_attack_and_drain_blood:
      G::enemy_attack_x = 1.5;
      G::enemy_drain_blood = G::has_drain_effect = true;
      break;
    case G::r_enemy_15x_attack_and_unlimited_mp:
      G::enemy_attack_x = 1.5;
      G::enemy_unlimited_mp = true;
      break;
    case G::r_enemy_15x_attack_and_unlimited_mp_you_lose_mp_when_no_hit_7s:
      G::enemy_attack_x = 1.5;
      G::enemy_unlimited_mp = G::player_mp_lose_if_no_hit_for_7s = G::has_drain_effect = true;
      NoHitCountdown();
      break;
    case G::r_enemy_15x_attack_and_unlimited_mp_and_drain_blood:
      G::enemy_attack_x = 1.5;
      G::enemy_unlimited_mp = G::enemy_drain_blood = G::has_drain_effect = true;
      break;
    case G::r_enemy_castle_hp_x_3: G::enemy_castle_hp = 3; break;
    case G::r_enemy_castle_hp_x_2: G::enemy_castle_hp = 2; break;
    case G::r_you_can_ally_green_cheat:
      G::you_can_ally_green = true;
      G::green_cheat = 11;
      break;
    case G::r_you_can_ally_green_cheat3: G::green_cheat = 22; break;
    case G::r_enemy_earn_when_someone_out: G::event_enemy_earn_when_someone_out = true; break;
    case G::r_get_potion_every_1_defeat: G::get_potion_every_defeat = 1; break;
    case G::r_get_potion_every_2_defeat: G::get_potion_every_defeat = 2; break;
    case G::r_get_potion_every_3_defeat: G::get_potion_every_defeat = 3; break;
    case G::r_get_potion_every_3_defeat_and_you_lose_mp_when_no_hit_7s:
      G::get_potion_every_defeat = 3;
      G::player_mp_lose_if_no_hit_for_7s = G::has_drain_effect = true;
      break;
    default:
      // The range test protects the table index in TimeLimitMinutes. A code ending in anything
      // else, 00 included, changes nothing. Five minutes become 5 * 1980 + 17 = 9917.
      if (base >= G::r_time_limit_1_min && base <= G::r_time_limit_40_min) {
        G::time_limit = TimeLimitMinutes(base) * 1980 + 17;
      }
      break;
  }
}

// One rule code; C++ remainders keep the sign of the code, as the rules
// expect, so every group of a negative code matches nothing.
void DecodeCode(int code, int act, int mode, int round, const StageRow& row) {
  // Each step cuts one digit group out of the code. 4230512 splits into reward group 4000000,
  // enemy group 200000, player backup group 30000, hp group 500 and base rule 12.
  DecodePlayerBackup(code % 100000 - code % 10000);
  // The open-stage count reaches round + 2 once this round has been cleared, so the reward is
  // offered only before that. For round 0, a count of 1 still gives it and a count of 2 does not.
  if (Global::stages[act][mode] < round + 2) DecodeReward(code % 10000000 - code % 1000000);
  // Must follow DecodeReward, as it tests the reward just set. If the check finds no hero left for
  // that number, the reward goes back to -1, the value for none.
  if (Global::add_hero_when_clear > 0 && !Global::CheckHeroLeft_star(Global::add_hero_when_clear)) {
    Global::add_hero_when_clear = -1;
  }
  DecodeEnemy(code % 1000000 - code % 100000, row);
  int c = code % 100000;
  DecodeHp(c % 1000 - c % 100);
  DecodeBase(c % 100);
}

// Hero slots and backups of training and story stages follow the number of
// owned heroes.
void ApplyOwnedHeroSlots(int mode) {
  // Replaces the slot and backup numbers that the row and its rules have set, so it has to run
  // after decoding. In training with act_reached above 1, six owned heroes give 4 slots and 1
  // backup.
  int owned = Global::hero_no;
  if (mode == C::mode_training) {
    // Up to act 1 the limit of three slots without backups holds however many heroes are owned.
    if (owned <= 3 || Global::act_reached <= 1) {
      Global::playing_hero_no = owned <= 3 ? owned : 3;
      Global::player_backup = 0;
    } else if (owned == 4) {
      Global::playing_hero_no = 3;
      Global::player_backup = 0;
    } else if (owned <= 8) {
      Global::playing_hero_no = 4;
      Global::player_backup = 1;
    } else {
      Global::playing_hero_no = 5;
      Global::player_backup = 2;
    }
  }
  if (mode == C::mode_story) {
    if (owned == 1) {
      Global::playing_hero_no = 1;
      Global::player_backup = 0;
    } else if (owned == 2 || owned == 3) {
      Global::playing_hero_no = owned;
      Global::player_backup = owned - 1;
    } else if (owned >= 4) {
      Global::playing_hero_no = 3;
      Global::player_backup = 2;
    }
  }
  // This cap applies in all modes. With 3 slots, 2 backups and 2 owned heroes, one slot is
  // missing, so 1 backup and 2 slots remain; a backup number that falls to 0 or below becomes -1.
  // The subtraction needs the old slot number, so the slots are lowered last.
  if (Global::playing_hero_no > owned) {
    if (Global::player_backup > 0) {
      Global::player_backup -= Global::playing_hero_no - owned;
      if (Global::player_backup <= 0) Global::player_backup = -1;
    }
    Global::playing_hero_no = owned;
  }
}

// Both tables must cover the stage, because DecodeCode reads stages[act][mode] without a check.
// StageRowAt goes first: it turns away negative numbers, which the casts to size_t would make
// huge.
bool HasRow(int act, int mode, int round) {
  return Global::StageRowAt(act, mode, round) && static_cast<size_t>(act) < Global::stages.size() &&
         static_cast<size_t>(mode) < Global::stages[act].size();
}

}  // namespace

// An act or mode out of range has a count of 0, so any round then fails the test and the result is
// null. The pointer leads into stage_setting and is valid only until that table is changed.
const StageRow* Global::StageRowAt(int act, int mode, int round) {
  const int n = StageCount(act, mode);
  if (round < 0 || round >= n) return nullptr;
  return &stage_setting[act][mode][round];
}

// The act is tested before s[act] is read for the mode's limit, so the order of the conditions
// matters. Out of range counts as no stages.
int Global::StageCount(int act, int mode) {
  const auto& s = stage_setting;
  if (act < 0 || act >= static_cast<int>(s.size()) || mode < 0 || mode >= static_cast<int>(s[act].size())) return 0;
  return static_cast<int>(s[act][mode].size());
}

// Same bounds rule as StageCount, but on the player's progress: a place outside the table reads as
// 0, which is also the value of a locked mode.
int Global::OpenStages(int act, int mode) {
  const auto& s = stages;
  if (act < 0 || act >= static_cast<int>(s.size()) || mode < 0 || mode >= static_cast<int>(s[act].size())) return 0;
  return s[act][mode];
}

// Decoding sets flags and mostly does not clear them, and SetRuleParameters does not call this
// function. It has to run before the rules of another stage are decoded, or the previous stage's
// rules carry over. A new rule field needs its neutral value here: 1 for factors, -1 for most
// numbers that no rule has set.
void Global::ClearRuleParameters() {
  add_hero_when_clear = -1;
  hire_only = -1;
  // Restores the default battle limit, which SetRuleParameters overwrites when a battle stage has
  // a time-limit rule.
  bt_tl = bt_tl0;
  not_allow_choose_enemy = false;
  event_ambush = false;
  event_final_blow = false;
  enemy_up_ad = 0;
  enemy_up_money = 0;
  event_enemy_earn_when_someone_out = false;
  enemy_die_join_remain = false;
  enemy_castle_hp = 1;
  enemy_soldier_hp_x = 1;
  enemy_soldier_hp_500 = false;
  enemy_backup = -1;
  player_backup = -1;
  enemy_team_ally = -1;
  enemy_hp_x = 1;
  enemy_attack_x = 1;
  enemy_start_money = -1;
  enemy_drain_blood = false;
  has_drain_effect = false;
  enemy_unlimited_mp = false;
  you_can_ally_green = false;
  green_cheat = 0;
  have_2_troop_only = false;
  enemy_cavalry_only = false;
  enemy_regen_hp = false;
  time_limit = -1;
  time_count = -1;
  get_potion_every_defeat = -1;
  player_hp_lose_if_no_hit_for_7s = false;
  player_mp_stop = false;
  player_mp_stop_and_gain_by_attack = false;
  player_mp_stop_if_no_hit_for_7s = false;
  player_mp_lose_if_no_hit_for_7s = false;
  player_mp_lose_when_hit = false;
  player_no_jump = false;
  player_no_guard = false;
  enemy_will_ally_at_middle = false;
  player_fix_money = false;
  fix_money_amount = 0;
  player_soldier_hp_x = 1;
}

void Global::SetRuleParameters(int act, int mode, int round) {
  // With no such stage, the function logs and leaves all parameters as they were.
  if (!HasRow(act, mode, round)) {
    trace::Write("SetRuleParameters: no stage " + std::to_string(act) + " " + std::to_string(mode) + " " +
                 std::to_string(round));
    return;
  }
  const StageRow& row = stage_setting[act][mode][round];
  // A starting value only; ApplyOwnedHeroSlots may lower or replace it at the end.
  playing_hero_no = row.hero_count;

  enemy_hero.clear();
  for (const auto& id : row.lineup) enemy_hero[id] = true;
  int free_owned = 0;
  int enemy_owned = 0;
  for (const auto& [id, hero] : pow) {
    if (hero.state != "a") continue;
    if (enemy_hero.count(id) != 0) {
      ++enemy_owned;
    } else {
      ++free_owned;
    }
  }
  // The ban on picking enemy heroes stands only if enough others are owned to fill the slots. With
  // 3 slots and 5 owned heroes, 2 of them in the lineup leave 3 free and the ban holds; 3 in the
  // lineup leave 2 and it is lifted.
  if (free_owned < playing_hero_no || mode == C::mode_story || mode == C::mode_tournament || enemy_owned == 0) {
    not_allow_choose_enemy = false;
    enemy_hero.clear();
  } else {
    not_allow_choose_enemy = true;
  }

  // Comes before the rules, so a backup digit in a code overrides it. A tournament row with 3
  // heroes starts with 2 backups.
  if (mode == C::mode_tournament && row.hero_count > 1) player_backup = row.hero_count - 1;

  for (int code : row.rules) DecodeCode(code, act, mode, round, row);

  // A battle keeps its limit in bt_tl without the extra 17 units: 9917 becomes 9900, exactly five
  // minutes. time_limit then returns to -1, so the same limit is not held in both fields.
  if (mode == C::mode_battle && time_limit > -1) {
    bt_tl = time_limit - 17;
    time_limit = -1;
  }
  // Applied after decoding, so it replaces a potion interval of 2 or 3 that the stage's codes may
  // have set.
  if (mode == C::mode_vs && enemy_backup > 0) get_potion_every_defeat = 1;
  // These two cards cancel the mp rules listed here. The block must follow the decoding loop,
  // where a later code could set the flags again.
  if (gamesetup_card == C::card_11 || gamesetup_card == C::card_12) {
    player_mp_lose_if_no_hit_for_7s = false;
    player_mp_stop_and_gain_by_attack = false;
    player_mp_stop_if_no_hit_for_7s = false;
    player_mp_stop = false;
    time_count = -1;
  }
  ApplyOwnedHeroSlots(mode);
}
