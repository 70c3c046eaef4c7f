/*
 * Holds the storage of the shared context and brings the whole static state back to its start for
 * a fresh run. One field list is expanded twice, first into definitions at namespace scope and
 * then into assignments inside ResetContext, so a start value is written in one place. Reset is
 * the entry point: it restores the context, runs the resets of four other sections by name, and
 * ends with the functions held in a list of hooks. Sources add to that list through AddResetHook,
 * normally while static objects are being initialised, so the list has to be usable before main
 * begins.
 */
#include "data/Global.h"

#include <vector>

#include "data/Version.h"

// Each field of the shared context is listed once, with its first-use value;
// the same list defines the field and restores it in ResetContext.
#define GLOBAL_CONTEXT_FIELDS(X)                                 \
  X(playing_act, -1)                                             \
  X(playing_mode, -1)                                            \
  X(playing_round, -1)                                           \
  X(playing_bg, "")                                              \
  X(playing_lv, -1)                                              \
  X(playing_hero_no, -1)                                         \
  X(hero_no, -1)                                                 \
  X(enemy_hero, {})                                              \
  X(gamesetup_hero, {})                                          \
  X(gamesetup_hero_assigned_to, {})                              \
  X(gamesetup_card, -1)                                          \
  X(mode_to_choose, -1)                                          \
  X(stage_to_choose, -1)                                         \
  X(storyChosen, nullptr)                                        \
  X(storyChosen_i, 0)                                            \
  X(storyLevel, 1)                                               \
  X(story_gen_char, {})                                          \
  X(recent_bg, {})                                               \
  X(stage_start_check, {})                                       \
  X(act_max, 6)                                                  \
  X(gameMode, "")                                                \
  X(vsMode, false)                                               \
  X(battleMode, false)                                           \
  X(storyMode, false)                                            \
  X(battleType, 1111)                                            \
  X(battleTeamNo, 4)                                             \
  X(battle3ArmyOrder, 0)                                         \
  X(battleLocalTeam, -1)                                         \
  X(smart_defense, false)                                        \
  X(time1, 0)                                                    \
  X(time2, 0)                                                    \
  X(cardtime1, 0)                                                \
  X(cardtime2, 0)                                                \
  X(card_counter, 0)                                             \
  X(card_timer, 0)                                               \
  X(card_show_inuse, false)                                      \
  X(summary, {})                                                 \
  X(diff, 2)                                                     \
  X(norlev, false)                                               \
  X(autoZoom, true)                                              \
  X(halfres, false)                                              \
  X(loadingLang_justdone, false)                                 \
  X(smoo, false)                                                 \
  X(smoo_backup, false)                                          \
  X(smoo_backuped, false)                                        \
  X(add_hero_when_clear, -1)                                     \
  X(hire_only, -1)                                               \
  X(enemy_castle_hp, 1)                                          \
  X(enemy_die_join_remain, false)                                \
  X(not_allow_choose_enemy, false)                               \
  X(event_ambush, false)                                         \
  X(event_final_blow, false)                                     \
  X(event_enemy_earn_when_someone_out, false)                    \
  X(enemy_up_ad, 0)                                              \
  X(enemy_up_money, 0)                                           \
  X(enemy_soldier_hp_x, 1)                                       \
  X(enemy_soldier_hp_500, false)                                 \
  X(enemy_backup, -1)                                            \
  X(player_backup, -1)                                           \
  X(enemy_team_ally, -1)                                         \
  X(enemy_hp_x, 1)                                               \
  X(enemy_attack_x, 1)                                           \
  X(enemy_start_money, -1)                                       \
  X(enemy_drain_blood, false)                                    \
  X(has_drain_effect, false)                                     \
  X(enemy_unlimited_mp, false)                                   \
  X(you_can_ally_green, false)                                   \
  X(green_cheat, 0)                                              \
  X(have_2_troop_only, false)                                    \
  X(enemy_cavalry_only, false)                                   \
  X(enemy_regen_hp, false)                                       \
  X(bt_tl0, 59400)                                               \
  X(bt_tl, 59400)                                                \
  X(time_limit, -1)                                              \
  X(time_count, -1)                                              \
  X(get_potion_every_defeat, -1)                                 \
  X(player_hp_lose_if_no_hit_for_7s, false)                      \
  X(player_mp_stop, false)                                       \
  X(player_mp_stop_and_gain_by_attack, false)                    \
  X(player_mp_stop_if_no_hit_for_7s, false)                      \
  X(player_mp_lose_if_no_hit_for_7s, false)                      \
  X(player_mp_lose_when_hit, false)                              \
  X(player_no_jump, false)                                       \
  X(player_no_guard, false)                                      \
  X(enemy_will_ally_at_middle, false)                            \
  X(player_fix_money, false)                                     \
  X(fix_money_amount, 0)                                         \
  X(player_soldier_hp_x, 1)                                      \
  X(so, nullptr)                                                 \
  X(stages, (std::vector<std::vector<int>>(40, std::vector<int>(16, 0)))) \
  X(act_reached, 0)                                              \
  X(stage_lv, {})                                                \
  X(last_lv, 1000)                                               \
  X(lv_adjust, 0)                                                \
  X(lv_last_adjust, 0)                                           \
  X(intro_done, false)                                           \
  X(tutorial_done, 0)                                            \
  X(training_date, std::nullopt)                                 \
  X(last_play_date, std::nullopt)                                \
  X(next_ad_date, std::nullopt)                                  \
  X(total_min, 0)                                                \
  X(total_day, 0)                                                \
  X(total_training, 0)                                           \
  X(total_win, 0)                                                \
  X(total_lose, 0)                                               \
  X(dir_s, 1)                                                    \
  X(buttons_s, 1)                                                \
  X(dir_x, 0)                                                    \
  X(dir_y, 0)                                                    \
  X(buttons_x, 0)                                                \
  X(buttons_y, 0)                                                \
  X(command_x, 0)                                                \
  X(command_y, 0)                                                \
  X(crazy, false)                                                \
  X(earnedHero, {})                                              \
  X(now_date, std::nullopt)                                      \
  X(player_id, "")                                               \
  X(player_name, "")                                             \
  X(invite_code, "")                                             \
  X(by_code, "")                                                 \
  X(by_code_submitting, "")                                      \
  X(by_code_failed_reason, "")                                   \
  X(referrals, {})                                               \
  X(referral_num, 0)                                             \
  X(referral_num_cut, 0)                                         \
  X(referral_list_updated, false)                                \
  X(all_referral_u, false)                                       \
  X(gained_3_star_by_entercode, false)                           \
  X(name_changed, false)                                         \
  X(next_check_name_time, LocalTime{})                           \
  X(last_namechange_time, LocalTime{})                           \
  X(next_beat_time, LocalTime{})                                 \
  X(need_hard_beat, 0)                                           \
  X(update_u, 0)                                                 \
  X(op_key, 0)                                                   \
  X(saved_hold, false)                                           \
  X(server_op_state, "")                                         \
  X(toload, 0)                                                   \
  X(op_failed_reason, "")                                        \
  X(this_ver, 1080)                                              \
  X(get_ver, 1080)                                               \
  X(version_string, kVersionString)                              \
  X(dv, "")                                                      \
  X(android_version, false)                                      \
  X(isCN, false)                                                 \
  X(lang, "")                                                    \
  X(soundVol, 1)                                                 \
  X(musicVol, 0.8)                                               \
  X(music, "random")                                             \
  X(musicC, std::nullopt)                                        \
  X(r, {})                                                       \
  X(rp, 0)                                                       \
  X(randomseed1, 123)                                            \
  X(randomseed2, 123)                                            \
  X(randomu, 0)                                                  \
  X(manlist, {})                                                 \
  X(client, {})                                                  \
  X(cid, 0)                                                      \
  X(playerNames, {})                                             \
  X(keys, {})                                                    \
  X(keysP, {})                                                   \
  X(keysB, {})                                                   \
  X(connecting, false)                                           \
  X(latency, 0)                                                  \
  X(tempManList, nullptr)                                        \
  X(i, 0)                                                        \
  X(tO, nullptr)                                                 \
  X(tObs, nullptr)                                               \
  X(tAinfo, nullptr)                                             \
  X(tempi, 0)                                                    \
  X(temphack, false)

// The type comes from the declaration in the class through decltype, so the list carries only a
// name and a value, and the value converts to the declared type: -1 becomes the int -1 for
// playing_act but the double -1.0 for playing_lv. A listed name that the class does not declare
// fails to compile.
#define GLOBAL_DEFINE_FIELD(name, init) decltype(Global::name) Global::name = init;
// X(diff, 2) turns into "decltype(Global::diff) Global::diff = 2;" here. A new field of this group
// needs both its declaration in the header and an entry in the list; with the declaration alone,
// code that uses the field does not link. Fields that need run-time construction, such as the
// maps, are built in list order within this source, but their order against static objects of
// other sources is not fixed, so such objects should not read them while being constructed.
GLOBAL_CONTEXT_FIELDS(GLOBAL_DEFINE_FIELD)
#undef GLOBAL_DEFINE_FIELD

void Global::ResetContext() {
// The bare name resolves to the static member because this expands inside a member function. A
// local variable in ResetContext with the name of a field, for instance i or r, would hide that
// field and take the assignment in its place. The value must work as an assignment as well as an
// initialiser, which {} does for the vectors and maps: it leaves them empty.
#define GLOBAL_RESET_FIELD(name, init) name = init;
  // Each value is evaluated afresh on every call, so stages gets a new table of 40 rows by 16
  // zeros, and references into the old contents of a container must not be kept across a reset.
  // Shared pointers give up their share, while so, tO, tObs and tAinfo are merely set to null and
  // what they pointed at is left alone. Dates given std::nullopt hold no value afterwards, but
  // those given LocalTime{}, such as next_beat_time, do hold one, so has_value() is true for them.
  GLOBAL_CONTEXT_FIELDS(GLOBAL_RESET_FIELD)
#undef GLOBAL_RESET_FIELD
}

namespace {
// Access goes through a function because registration can happen during static initialisation,
// when a plain namespace-scope vector here might not have been constructed yet.
std::vector<Global::ResetFn>& ResetHooks() {
  // Constructed on the first call, whichever source makes it, and kept from then on, so hooks
  // registered before main are still there when Reset runs.
  static std::vector<Global::ResetFn> hooks;
  return hooks;
}
}  // namespace

// Returns a value so that a source can register from the initialiser of a static variable, where a
// plain call statement is not allowed. The pointer must not be null, since Reset calls each entry
// without checking it.
bool Global::AddResetHook(ResetFn fn) {
  // Duplicates are not filtered: a function added twice runs twice in each Reset. Nothing here
  // removes an entry, so a hook stays for the rest of the process.
  ResetHooks().push_back(fn);
  // The result is constant and says nothing about success; it only gives the static variable
  // something to hold.
  return true;
}

// Other resets declared in the class, such as ResetData and ResetLoader, are not called by name
// here; they take part only when one of these five functions or a hook calls them.
void Global::Reset() {
  // Goes first, so a later reset that reads the context sees start values, for example an empty
  // lang and diff at 2, and not leftovers of the previous run.
  ResetContext();
  ResetCatalogue();
  ResetHeroes();
  ResetRegistries();
  ResetWords();
  // Hooks run last, in the order they were registered, so they find the five sections above
  // already reset and may overwrite what those set. Registration order between sources is not
  // fixed, so a hook should not rely on another one having run. A hook must not call AddResetHook
  // either, because growing the vector during this loop can invalidate its iterators.
  for (ResetFn fn : ResetHooks()) fn();
}
