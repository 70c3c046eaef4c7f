/*
 * Builds a match from the choices held in Global and drives it tick by tick. Init checks the stage
 * first, then seeds the generator, replaces the world, settles the match kind and clears the
 * character slots. Heroes and then enemies fill those slots, sharing manlist_i as the next free
 * index. Battle matches are finished by Init_BattleMode, which works on the filled slots. Run and
 * Draw act on the world Init leaves behind, and StartBgm uses the music rank it stored.
 */
#include "world/GamePlay.h"

#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "objects/ObjBg.h"
#include "objects/ObjH.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "sprite/Spt.h"
#include "world/ManList.h"

namespace {

// Indexed by act: 0.7 comes off the match level in act 0, down to 0.2 in act 5. Acts outside the
// table lose nothing.
constexpr double kActOffset[] = {0.7, 0.6, 0.5, 0.4, 0.3, 0.2};

bool IsMode(std::initializer_list<int> modes) {
  return std::find(modes.begin(), modes.end(), Global::playing_mode) != modes.end();
}

}  // namespace

// Each index is checked before the next table is reached, because the inner tables may differ in
// length. The result points into stage_setting, so it holds only while that table is unchanged.
const StageRow* GamePlay::ChosenRow() {
  const auto& acts = Global::stage_setting;
  const int a = Global::playing_act, m = Global::playing_mode, s = Global::playing_round;
  if (a < 0 || a >= static_cast<int>(acts.size())) return nullptr;
  if (m < 0 || m >= static_cast<int>(acts[a].size())) return nullptr;
  if (s < 0 || s >= static_cast<int>(acts[a][m].size())) return nullptr;
  return &acts[a][m][s];
}

namespace {

// The match level L: the stage level with the drift, less the act's offset.
double MatchLevel() {
  // Training replaces the stage level with last_lv, which is held in thousandths: 5500 gives 5.5,
  // and in act 1 with no drift the match level is 5.5 - 0.6 = 4.9.
  if (Global::playing_mode == C::mode_training) Global::playing_lv = Global::last_lv / 1000.0;
  const int act = Global::playing_act;
  const double offset = act >= 0 && act < static_cast<int>(std::size(kActOffset)) ? kActOffset[act] : 0;
  return Global::playing_lv + Global::lv_adjust - offset;
}

// A depth in the far 30 percent of the ground, 200 in from its far edge.
int SpawnDepth(const Bg& bg) {
  // With topY2 1000 and botY2 2000, a draw of 0.5 gives 1000 + 200 + 0.5 * 600 * 0.3 = 1290. Each
  // placement takes one draw, so changing the spawn order changes the depths a seed produces.
  return ToInt32(bg.topY2 + 200 + GamePlay::matchRandom.Next() * (bg.botY2 - bg.topY2 - 400) * 0.3);
}

// Takes a waiting character off the field: out of the collision and depth lists.
void Park(World& world, ObjH& o) {
  // Finds the character by address and removes one entry; a list that does not hold it stays as it
  // is.
  auto drop = [&o](std::vector<std::shared_ptr<Obj>>& list) {
    for (int k = static_cast<int>(list.size()) - 1; k >= 0; --k) {
      if (list[k].get() == &o) {
        list.erase(list.begin() + k);
        return;
      }
    }
  };
  drop(world.obj);
  drop(world.objZ);
  o.inObj = false;
  o.inObjZ = false;
}

// A hero without a row plays at the match level, and one whose state is not "a" at level 1.
// Otherwise the row holds thousandths: 4500 gives 4.5.
double HeroLevel(const std::string& id, double L) {
  auto row = Global::pow.find(id);
  if (row == Global::pow.end()) return L;
  if (row->second.state != "a") return 1;
  return row->second.c / 1000.0;
}

// Weak heroes are brought part of the way up to the match level.
double CaughtUpLevel(double level, double L) {
  // With L 10 and level 5, act_reached 0 gives (60 + 20) / 10 = 8, 1 gives 7, 2 gives 6, and other
  // values leave 5. A hero at or above L is untouched, in training too.
  if (level >= L) return level;
  switch (Global::act_reached) {
    case 0:
      level = (6 * L + 4 * level) / 10;
      break;
    case 1:
      level = (4 * L + 6 * level) / 10;
      break;
    case 2:
      level = (2 * L + 8 * level) / 10;
      break;
    default:
      break;
  }
  // Training goes two thirds of the remaining way and then allows a gap of 4 at most: level 2
  // against L 20 becomes 14, which is lifted to 16.
  if (Global::playing_mode == C::mode_training) {
    level = (2 * L + level) / 3;
    level = std::max(level, L - 4);
  }
  return level;
}

// A tournament spreads its levels over the lineup, the later opponents being stronger. In act 2
// with L 10 and four enemies, the first gets 9.5001 and the last 10.2501; acts 3 to 5 double the
// spread and later acts triple it. The division needs m above 0, which holds inside the caller's
// loop.
double EnemyLevel(int k, int m, double L) {
  if (Global::playing_mode != C::mode_tournament) return L;
  const int act = Global::playing_act;
  const double t = static_cast<double>(k) / m;
  if (act <= 1) return L;
  if (act == 2) return L - 0.4999 + t;
  if (act <= 5) return L - 0.9999 + 2 * t;
  return L - 1.4999 + 3 * t;
}

// Null means the slot list is used up; the placing loops then trace it and stop.
std::shared_ptr<ManList> Slot(int n) {
  if (n < 0 || n >= static_cast<int>(Global::manlist.size())) return nullptr;
  return Global::manlist[n];
}

bool Fail(const std::string& why) {
  GamePlay::initError = why;
  trace::Write("GamePlay error, " + why);
  return false;
}

// What would stop the set-up half way, found before anything is built.
bool CheckStage(const StageRow*& row, std::shared_ptr<Bg>& bg) {
  row = GamePlay::ChosenRow();
  if (!row) {
    return Fail("no stage " + std::to_string(Global::playing_act) + "/" + std::to_string(Global::playing_mode) + "/" +
                std::to_string(Global::playing_round));
  }
  if (!row->Has(7) || row->backgrounds.empty()) return Fail("the stage names no background");
  auto it = Global::bg.find(row->backgrounds[0]);
  if (it == Global::bg.end() || !it->second) return Fail("background " + row->backgrounds[0] + " is not loaded");
  bg = it->second;
  // PlaceEnemies indexes the armies with the lineup's index, so a battle row with fewer armies
  // than enemies is refused here.
  if (Global::playing_mode == C::mode_battle && row->Has(8) && row->Has(5)) {
    for (size_t k = 0; k < row->lineup.size(); ++k) {
      if (k >= row->armies.size()) {
        trace::Write("GamePlay error, [8][" + std::to_string(k) + "] not found");
        return Fail("ml Something went wrong");
      }
    }
  }
  return true;
}

void SetMatchKind(World& world, int& bandLeft, int& bandRight) {
  // Centres a band of the given width on w: with w 2000 and width 1920 it runs from 1040 to 2960.
  // A background whose w2 is no larger than the width keeps the edges passed in.
  const auto narrow = [&](int width) {
    if (world.bg->w2 > width) {
      bandLeft = ToInt32((world.bg->w * 2 - width) / 2.0);
      bandRight = bandLeft + width;
    }
  };
  // All three flags are cleared first, so that exactly one is set afterwards. Modes not named
  // below, such as mission and training, count as story.
  Global::battleMode = Global::storyMode = Global::vsMode = false;
  if (IsMode({C::mode_battle})) {
    Global::gameMode = "battle";
    Global::battleMode = true;
    Global::smart_defense = true;
    G::keyC_hide = false;
  } else if (IsMode({C::mode_duel, C::mode_tournament, C::mode_tutorial})) {
    Global::gameMode = "vs";
    Global::vsMode = true;
    narrow(1920);
  } else if (IsMode({C::mode_vs})) {
    Global::gameMode = "vs";
    Global::vsMode = true;
    narrow(2880);
  } else {
    Global::gameMode = "story";
    Global::storyMode = true;
  }
}

void ClearSlots() {
  // exist and mlo are what later set-up tests to find a slot in use. Level, team and controller
  // keep their old values until a character takes the slot, so read them only when exist is true.
  for (size_t p = 0; p < Global::manlist.size(); ++p) {
    ManList& s = *Global::manlist[p];
    s.lost = s.herokill = s.soldierkill = s.hpattack = s.exp = 0;
    s.mlo = nullptr;
    s.charid.clear();
    s.newly_take_over = false;
    s.exist = false;
    s.i = static_cast<int>(p);
    s.shownUp = false;
  }
}

void PlaceHeroes(World& world, double L, int playerSpawn) {
  const auto& heroes = Global::gamesetup_hero;
  const int n = static_cast<int>(heroes.size());
  for (int k = 0; k < n; ++k) {
    auto slot = Slot(GamePlay::manlist_i);
    if (!slot) {
      trace::Write("GamePlay error, no slot for hero " + heroes[k]);
      break;
    }
    const int con = k == 0 ? 0 : -1;
    // A lone hero stands on the spawn point. In a group the first stands 100 to the right of it
    // and the others 100 to the left: for a spawn of 1640, at 1740 and 1540.
    const int x = n == 1 ? playerSpawn : (k == 0 ? playerSpawn + 100 : playerSpawn - 100);
    auto hero = world.CreateObjH(heroes[k], 0, con, con, x, SpawnDepth(*world.bg), 0);
    // A hero that could not be created uses up no slot, because manlist_i advances only further
    // down.
    if (!hero) continue;
    hero->invC = -40;
    if (Global::battleMode) hero->bt_team = 0;
    double level = HeroLevel(heroes[k], L);
    slot->exist = true;
    slot->mlo = hero.get();
    slot->charid = hero->spt ? hero->spt->id : heroes[k];
    slot->level = ToInt32(level);
    slot->team = 0;
    slot->id_string = heroes[k];
    hero->ml = slot;
    if (k > 0) {
      hero->listenAllHuman = true;
      if (IsMode({C::mode_mission, C::mode_training, C::mode_battle})) {
        hero->goAI = ObjH::cmd_KeepClose;
        hero->commanderObj = Global::manlist[0]->mlo;
      }
    } else {
      hero->LabelBig = 60;
    }
    slot->cid = 0;
    slot->con = con;
    ++GamePlay::manlist_i;
    // The slot has already stored the hero's own level; just the character itself is lifted toward
    // the match level.
    level = CaughtUpLevel(level, L);
    hero->SetLevel(level);
    // Player 1 always stands on the field, whatever the reserve count.
    if (Global::player_backup > 0 && k > 0 && k >= n - Global::player_backup) {
      Park(world, *hero);
      hero->listenAllHuman = true;
      world.mliOurBackup.push_back(slot->i);
      slot->shownUp = false;
    } else {
      slot->shownUp = true;
      world.human_num = 1;
      if (k > 0) G::keyC_hide = false;
    }
  }
}

// Returns the highest music rank among the enemies that start on the field, or 0 in battle matches
// and for a row without a lineup.
int PlaceEnemies(World& world, const StageRow& row, double L, int enemySpawn) {
  int rank = 0;
  if (!row.Has(5)) return rank;
  const int m = static_cast<int>(row.lineup.size());
  for (int k = 0; k < m; ++k) {
    auto slot = Slot(GamePlay::manlist_i);
    if (!slot) {
      trace::Write("GamePlay error, no slot for enemy " + row.lineup[k]);
      break;
    }
    const std::string ref = Global::DuplicateLookRef(row.lineup[k]);
    const Global::CharRef look = Global::CutCharRef(ref);
    auto enemy = world.CreateObjH(look.id, 1, -1, -1, enemySpawn, SpawnDepth(*world.bg), 1);
    if (!enemy) continue;
    enemy->invC = -40;
    if (Global::battleMode) enemy->bt_team = row.Has(8) ? row.armies[k] : 1;
    const double level = EnemyLevel(k, m, L);
    // In a tournament only the first opponent can start on the field. Elsewhere the last
    // enemy_backup entries wait: five enemies with a backup of 2 park indexes 3 and 4.
    const bool waits = k >= m - Global::enemy_backup || (Global::playing_mode == C::mode_tournament && k > 0);
    if (waits) {
      Park(world, *enemy);
      world.objComputerBackup.push_back(enemy);
    } else {
      rank = std::max(rank, G::GetCharBGMRank(look.id, look.app));
    }
    if (Global::battleMode) rank = 0;
    if (!look.app.empty()) enemy->SetApp(look.app);
    slot->exist = true;
    slot->mlo = enemy.get();
    slot->charid = enemy->spt ? enemy->spt->id : look.id;
    // The slot records the level without the drift that MatchLevel added, while the character
    // receives the full level.
    slot->level = ToInt32(level - Global::lv_adjust);
    slot->team = Global::battleMode ? enemy->bt_team : enemy->team;
    slot->id_string = ref;
    slot->cid = 0;
    slot->con = -1;
    slot->shownUp = !waits;
    enemy->ml = slot;
    ++GamePlay::manlist_i;
    enemy->SetLevel(level);
    if (Global::battleMode) enemy->commanderObj = enemy.get();
  }
  return rank;
}

}  // namespace

bool GamePlay::Init(int width, int height, uint64_t seed, Stage* /*stage*/) {
  initError.clear();
  const StageRow* row = nullptr;
  std::shared_ptr<Bg> bg;
  if (!CheckStage(row, bg)) return false;
  // Seeding comes before the heroes are placed, since their depths are drawn from this generator.
  matchRandom.Seed(seed);

  const double L = MatchLevel();
  if (world) {
    world->ReleaseAll();
    world = nullptr;
  }
  for (auto& slot : Global::manlist) slot->ResetKey();
  World::player_time = 0;
  World::player_c = 0;
  world = std::make_shared<World>(width, height);
  world->FillKeys0();
  world->FillKeys();
  world->SetBg(bg);

  int bandLeft = world->left, bandRight = world->right;
  G::keyC_hide = true;
  G::keyC_whole = 1;
  // The background has to be set by now, because the band is computed from it. Heroes are later
  // placed 600 inside the left edge and enemies 600 inside the right.
  SetMatchKind(*world, bandLeft, bandRight);
  if (Global::storyMode) Global::storyLevel = L;
  ObjH::mp_recover = 0;
  ClearSlots();
  world->mliOurBackup.clear();
  manlist_i = 0;

  PlaceHeroes(*world, L, bandLeft + 600);
  int rank = 0;
  // Story matches and the tutorial take no enemies from the stage row, so their music rank stays
  // 0.
  if ((Global::vsMode || Global::battleMode) && Global::playing_mode != C::mode_tutorial) {
    rank = PlaceEnemies(*world, *row, L, bandRight - 600);
  }
  bgm_rank_to_play = rank;
  // Battle set-up needs the placed characters, whose teams, troops and positions it changes; the
  // census follows so that it sees the final teams.
  if (Global::battleMode) Init_BattleMode();
  world->TeamCensus();
  G::GameLogLater_Go();
  return true;
}

void GamePlay::StartBgm() {
  const int act = Global::playing_act;
  const int mode = Global::playing_mode;
  const int round = Global::playing_round;
  // Act 0 has fixed tracks for duels and battles, and its other modes leave the music as it is.
  if (act == 0) {
    if (mode == C::mode_duel) G::PlayBGM(round <= 1 ? "06.mp3" : "01.mp3");
    if (mode == C::mode_battle) G::PlayBGM(round == 0 ? "15.mp3" : "12.mp3");
    return;
  }
  if (IsMode({C::mode_mission, C::mode_training, C::mode_story})) {
    G::PlayBGM("off");
    return;
  }
  const int rank = bgm_rank_to_play;
  Sound* snd = Runtime::platform ? Runtime::Get().sound : nullptr;
  // A track of the same rank that has not looped and is still in its first half keeps playing: 50
  // seconds into a 120 second clip it goes on, at 70 a new one is picked.
  if (snd && G::bgm_soundChannel && G::bgm_sound && G::bgm_rank == rank && G::bgm_looped == 0 &&
      snd->PositionMs(*G::bgm_soundChannel) < snd->ClipLengthMs(*G::bgm_sound) / 2) {
    return;
  }
  if (rank < 0 || rank >= static_cast<int>(Global::bgms.size()) || Global::bgms[rank].empty()) return;
  const auto& list = Global::bgms[rank];
  const std::string last = rank < static_cast<int>(G::last_bgm.size()) ? G::last_bgm[rank] : "";
  auto pick = [&list] {
    const double r = Runtime::platform ? Runtime::Get().random->Next() : 0;
    // The minimum keeps the index inside the list even for a draw of 1. Without a platform the
    // draw is 0, which picks the first track.
    const size_t k = std::min(list.size() - 1, static_cast<size_t>(r * static_cast<double>(list.size())));
    return list[k];
  };
  // Ranks 0 and 1 draw again while the pick equals the last track; higher ranks may repeat it.
  std::string track = pick();
  // A rank of one track would otherwise draw for ever.
  for (int tries = 0; rank < 2 && track == last && list.size() > 1 && tries < 1000; ++tries) track = pick();
  G::PlayBGM(track, rank);
}

void GamePlay::Run() {
  if (!world) return;
  // Background objects are made on the first tick and tried again on later ticks until GenObjBg
  // reports success. A world without a background counts as done.
  if (!world->objBgGened) world->objBgGened = !world->bg || world->bg->GenObjBg(*world);
  world->KeySynched();
  world->Run();
  // With ff set during a drama the world advances twice in one tick, on a single key
  // synchronisation.
  if (world->ff && world->playingDrama) world->Run();
}

void GamePlay::Draw() {
  if (world) world->DrawOnStage();
}

void GamePlay::Reset() {
  world = nullptr;
  manlist_i = 0;
  bgm_rank_to_play = 0;
  matchRandom.Seed(1);
  initError.clear();
}
