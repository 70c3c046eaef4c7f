/*
 * Holds the match-wide static state and brings it to its starting values. Building a playing World
 * resets the step counters and derives damage multipliers, map scale, difficulty values and card
 * state from what Global holds, so the stage choice must be applied first. A World from
 * MakeDrawingWorld skips those steps and sets up its own members, so it can be built beside a
 * running match. Reset puts the statics back to their initial values and drops the cached bitmaps
 * and effect frames, which the next World prepares again.
 */
#include "world/World.h"

#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "sprite/Action.h"
#include "sprite/Spt.h"
#include "stage/MapGadget.h"
#include "world/Bt_troop.h"

int World::stageW = 960;
int World::stageH = 640;
int World::dig24 = 0, World::dig12 = 0, World::dig6 = 0;
int World::drawdig2 = 0, World::drawdig4 = 0, World::di = 0;
int World::player_time = 0, World::player_c = 0;

std::vector<bool> World::teamHasHuman;
std::string World::blinktext;
uint32_t World::blinkcolor = 0xFFFFFF;
bool World::blinkhtml = false;
int World::showAD = 0;

std::vector<int> World::bt_team;
// Reset assigns the same sizes and start values to these lists, so a changed start value has to be
// changed in both places.
std::vector<bool> World::bt_exist(4, false), World::bt_lose(4, false), World::bt_with_human(4, false);
std::vector<double> World::bt_money(4, 0);
std::vector<double> World::bt_atk_def(4, 1);
std::vector<int> World::bt_kill(4, 0);
std::vector<double> World::bt_q(4, 0);
std::vector<std::vector<double>> World::bt_reg_q(4, std::vector<double>(12, 0));
std::vector<int> World::bt_rand_q(4, 0), World::bt_at(4, 0);
std::vector<int> World::bt_tg(4, -1), World::bt_tg0(4, -1), World::bt_af(4, -1), World::bt_tr(4, -1),
    World::bt_tr0(4, -1), World::bt_wp(4, -1);
std::vector<int> World::bt_at_order(4, 0);
std::vector<bool> World::bt_at_path_end(4, false);
std::vector<int> World::bt_cn(4, 0);
std::vector<bool> World::bt_half(4, false);
std::vector<ObjI*> World::bt_castle_obj(4, nullptr);
std::vector<std::vector<std::shared_ptr<Bt_troop>>> World::bt_troop(4);
std::vector<std::vector<std::string>> World::bt_hire_id(4);
std::vector<std::vector<double>> World::bt_hire_price(4);
std::vector<std::vector<std::optional<std::string>>> World::bt_hire_h(4);
std::vector<int> World::bt_hired_no;
std::vector<std::vector<World::AmbushEntry>> World::bt_ambush_troop(4);
std::vector<bool> World::bt_ambush(4, false), World::bt_finalblow(4, false);
int World::bt_ally_green = 0, World::bt_ally_money = 0, World::bt_ally_time = 0;
double World::bt_soldier_lev = 0;
bool World::bt_autohire = true;
bool World::bt_home_danger = false;
int World::bt_com_no = 0;
bool World::bt_out_of_path = false;

int World::last_command_ai = 0, World::last_command_x = 0, World::last_command_y = 0, World::last_command_r = 0;
int World::last_command_ai_half = 0, World::last_command_x_half = 0, World::last_command_y_half = 0,
    World::last_command_r_half = 0;

double World::hac = World::hac0, World::tac = World::cac0, World::cat = World::cac0, World::cah = World::cah0;

int World::hitF = 0, World::guardF = 0, World::dustF = 0, World::magicF = 0, World::gopointF = 0,
    World::icePieceF = 0, World::plusoneF = 0, World::plusfiveF = 0, World::plusthreeF = 0, World::burnSmokeF = 0;
bool World::effectFrameIsInit = false;

std::vector<std::shared_ptr<Bitmap>> World::bmp;
int World::talktextsize = -1;
std::shared_ptr<Bitmap> World::talkBm;
std::string World::talkString, World::talktext, World::talkLang, World::talkSpt, World::talkApp;
int World::talkTeam = 0;
bool World::talkHalfRes = false;
std::shared_ptr<World> World::dummyWorld;
std::shared_ptr<ObjH> World::dummyObj;
int World::gamepad_y = -1;
DisplayNode* World::playerLabel = nullptr;
std::shared_ptr<Bitmap> World::goGoGo_LeftBm, World::goGoGo_RightBm;
std::shared_ptr<Bitmap> World::clear1Bm, World::clear2Bm, World::clear3Bm, World::clear4Bm, World::clear5Bm;

double World::mapScale = 1;
int World::mapX = 0;
int World::mapBottom = 0;

namespace {

// Overlay slots the scene drawing may fill (0 to 13).
constexpr size_t kOverlaySlots = 14;

// The modes whose multipliers SetDamageMultipliers pulls towards 1 and scales by hp_mult.
bool StoryKindMode(int mode) {
  return mode == C::mode_story || mode == C::mode_mission || mode == C::mode_training;
}

// The chosen card's timers and flags.
void SetCardState() {
  const int card = Global::gamesetup_card;
  Global::card_counter = 0;
  Global::card_timer = -1;
  Global::card_show_inuse = false;
  // These two cards also pass through the timer choice below, which leaves their counter at 1.
  if (card == C::card_6 || card == C::card_16) {
    Global::has_drain_effect = true;
    Global::card_counter = 1;
  }
  // Cards 7 to 10 start a timer without being shown as in use; other chosen cards get both. With
  // no card, -1, the timer stays at -1.
  if (card >= C::card_7 && card <= C::card_10) {
    Global::card_timer = 0;
  } else if (card >= 0) {
    Global::card_timer = 0;
    Global::card_show_inuse = true;
  }
  // Must come after the general case, whose 0 would overwrite these start values. The in-use flag
  // set there stays on for both cards.
  if (card == C::card_17) Global::card_timer = 7920;
  if (card == C::card_18) Global::card_timer = 5940;
}

// The catch-up multipliers a new match starts from. The world is built before
// the match kind is set, so the chosen mode decides, not the last match's kind.
void SetDamageMultipliers() {
  const int mode = Global::playing_mode;
  if (mode == C::mode_battle) {
    // Battles start from 1, and acts 0 to 2 raise hac and tac and lower cat and cah, less with
    // each act: 1.3 against 0.8, 1.2 against 0.85, 1.1 against 0.9. Other acts keep 1. The return
    // below also keeps hp_mult and enemy_attack_x out of battles.
    World::hac = World::tac = World::cat = World::cah = 1;
    const int act = Global::playing_act;
    if (act == 0) {
      World::hac = World::tac = 1.3;
      World::cat = World::cah = 0.8;
    } else if (act == 1) {
      World::hac = World::tac = 1.2;
      World::cat = World::cah = 0.85;
    } else if (act == 2) {
      World::hac = World::tac = 1.1;
      World::cat = World::cah = 0.9;
    }
    return;
  }
  World::hac = World::hac0;
  World::tac = World::cat = World::cac0;
  World::cah = World::cah0;
  if (StoryKindMode(mode)) {
    // Averaging with 1 halves the distance from 1: a value of 1.4 would become 1.2.
    World::tac = (World::tac + 1) / 2;
    World::cat = (World::cat + 1) / 2;
    // Copied before hac is scaled, because cah is multiplied by hp_mult itself further down. With
    // hac at 1.2 and hp_mult at 2 both reach 2.4; copying afterwards would take cah to 4.8.
    World::cah = World::hac;
    World::hac *= Global::hp_mult;
    World::tac *= Global::hp_mult;
    World::cat *= Global::hp_mult;
    World::cah *= Global::hp_mult;
  }
  // Reached by every mode except battle, and applied on top of hp_mult in the story kinds.
  World::cat *= Global::enemy_attack_x;
  World::cah *= Global::enemy_attack_x;
}

void MakeOverlays() {
  if (World::bmp.size() < kOverlaySlots) World::bmp.resize(kOverlaySlots);
  const int w = World::stageW / 10;
  const int h = World::stageH / 10;
  if (!World::bmp[0]) World::bmp[0] = Bitmap::Create(w, h, false, 0xFF000000);
  if (!World::bmp[1]) World::bmp[1] = Bitmap::Create(w, h, false, 0xFFFFFFFF);
  if (!World::bmp[2]) World::bmp[2] = Bitmap::Create(w, h, true, 0x77000000);
  if (!World::bmp[5]) World::bmp[5] = Bitmap::Create(w, h, true, 0x25C9A100);
}

}  // namespace

World::World(int width, int height, bool playing) {
  if (playing) {
    ClearBmAndText();
    MakeOverlays();
    // A size of exactly 1000 by 1000 leaves the current stage size in force.
    if (!(width == 1000 && height == 1000)) {
      stageW = width;
      stageH = height;
    }
    SetDamageMultipliers();
  }
  enemyKilledCount = 0;
  if (playing) {
    last_command_ai = ObjH::cmd_KeepClose;
    last_command_ai_half = ObjH::cmd_FreeMove;
  }
  latency = Global::latency;
  mapRect = {0, 0, 4, 4};
  mapRect2 = {0, 0, 8, 8};
  mapRect3 = {0, 0, 12, 12};
  mapRect2f = {0, 0, 8, 6};
  mapBm = MapGadget::bmNew;
  if (playing) {
    // The mean of the width's ratio to 960 and the height's ratio to 540, times 0.7: 960 by 540
    // gives 0.7, 1920 by 1080 gives 1.4, and 960 by 640 about 0.76.
    mapScale = 0.7 * (stageW / 960.0 + stageH / 540.0) / 2;
    mapX = 0;
    // Uses the scale just computed and rounds a part pixel up: a scale of 0.7 and a height of 101
    // give 71. Modes other than battle use 0.
    mapBottom = Global::playing_mode == C::mode_battle ? static_cast<int>(std::ceil(mapScale * MapGadget::this_height)) : 0;
  }
  // Taken from the statics, not the arguments, so a drawing world or a 1000 by 1000 request gets
  // the size in force.
  sw = static_cast<uint32_t>(stageW);
  sh = static_cast<uint32_t>(stageH);
  if (!effectFrameIsInit) InitEffectFrame();
  if (playing) {
    // Worked out once for each playing World; a later change of Global::diff does not reach these
    // by itself. A diff of 2 makes diff30_add1 61.
    ObjH::diff = Global::diff;
    ObjH::diff02 = Global::diff * 0.2;
    ObjH::diff01 = Global::diff * 0.1;
    ObjH::diff30_add1 = Global::diff * 30 + 1;
    dig24 = dig12 = dig6 = drawdig2 = drawdig4 = 0;
    G::fs = 0;
    G::fs2 = 0;
  }
  alertT.reset();
  alertB.reset();
  alertC.reset();
  alertH.reset();
  left = leftTarget = leftTarget2 = leftFrom = 0;
  right = rightTarget = rightTarget2 = rightFrom = 999999;
  bar_i = 0;
  need_check_enemy = need_check_human = enemy_exist = false;
  human_num = -1;
  curBar = prevBar = nullptr;
  // A drawing world stops here, leaving the running match's card timers, showAD and key counter
  // untouched.
  if (!playing) return;
  SetCardState();
  showAD = 0;
  const int act = Global::playing_act;
  const int mode = Global::playing_mode;
  const int round = Global::playing_round;
  if (act == 0 && ((mode == C::mode_mission && round == 0) || (mode == C::mode_battle && round == 2))) {
    G::keyC_counter = 60;
  }
}

std::shared_ptr<World> World::MakeDrawingWorld() {
  return std::shared_ptr<World>(new World(stageW, stageH, false));
}

void World::ClearBmAndText() {
  // MakeOverlays fills only empty slots, so dropping the list is what makes it build them anew.
  bmp.clear();
  talktextsize = -1;
}

void World::InitEffectFrame() {
  auto it = Global::sptHash.find("global");
  // Returning without setting the flag lets the next World try again once the "global" sprites are
  // there.
  if (it == Global::sptHash.end() || !it->second) return;
  struct Named {
    const char* name;
    int* frame;
  };
  const Named kEffects[] = {{"HIT", &hitF},           {"GUARD", &guardF},         {"DUST", &dustF},
                            {"MAGICS", &magicF},      {"GOPOINT", &gopointF},     {"ICE_PIECE1", &icePieceF},
                            {"PLUSONE", &plusoneF},   {"PLUSFIVE", &plusfiveF},   {"PLUSTHREE", &plusthreeF},
                            {"BURNSMOKE", &burnSmokeF}};
  for (const auto& action : it->second->action) {
    if (!action) continue;
    // When two actions share a name the later one wins, and a name without an action leaves its
    // frame index as it was.
    for (const Named& e : kEffects) {
      if (action->name == e.name) *e.frame = action->frameIndex;
    }
  }
  // Set even when some names found no action, so the search is not repeated until Reset clears the
  // flag.
  effectFrameIsInit = true;
}

void World::Reset() {
  stageW = 960;
  stageH = 640;
  dig24 = dig12 = dig6 = drawdig2 = drawdig4 = di = 0;
  player_time = player_c = 0;
  teamHasHuman.clear();
  blinktext.clear();
  blinkcolor = 0xFFFFFF;
  blinkhtml = false;
  showAD = 0;
  bt_team.clear();
  // Unlike resize, assign also replaces the entries already present, so no value of the last match
  // survives in a list that already has four.
  bt_exist.assign(4, false);
  bt_lose.assign(4, false);
  bt_with_human.assign(4, false);
  bt_money.assign(4, 0);
  bt_atk_def.assign(4, 1);
  bt_kill.assign(4, 0);
  bt_q.assign(4, 0);
  bt_reg_q.assign(4, std::vector<double>(12, 0));
  bt_rand_q.assign(4, 0);
  bt_at.assign(4, 0);
  for (auto* list : {&bt_tg, &bt_tg0, &bt_af, &bt_tr, &bt_tr0, &bt_wp}) list->assign(4, -1);
  bt_at_order.assign(4, 0);
  bt_at_path_end.assign(4, false);
  bt_cn.assign(4, 0);
  bt_half.assign(4, false);
  // These are plain pointers, so nothing is deleted here, while emptying bt_troop below releases
  // its shares of the troops.
  bt_castle_obj.assign(4, nullptr);
  bt_troop.assign(4, {});
  bt_hire_id.assign(4, {});
  bt_hire_price.assign(4, {});
  bt_hire_h.assign(4, {});
  bt_hired_no.clear();
  bt_ambush_troop.assign(4, {});
  bt_ambush.assign(4, false);
  bt_finalblow.assign(4, false);
  bt_ally_green = bt_ally_money = bt_ally_time = 0;
  bt_soldier_lev = 0;
  bt_autohire = true;
  bt_home_danger = false;
  bt_com_no = 0;
  bt_out_of_path = false;
  last_command_ai = last_command_x = last_command_y = last_command_r = 0;
  last_command_ai_half = last_command_x_half = last_command_y_half = last_command_r_half = 0;
  // The bare base values, without any mode or Global factor; the next playing World derives its
  // own through SetDamageMultipliers.
  hac = hac0;
  tac = cat = cac0;
  cah = cah0;
  // Cleared together with the flag below: with the flag still set, InitEffectFrame would not run
  // again and the indexes would stay 0.
  hitF = guardF = dustF = magicF = gopointF = icePieceF = plusoneF = plusfiveF = plusthreeF = burnSmokeF = 0;
  effectFrameIsInit = false;
  bmp.clear();
  talktextsize = -1;
  talkBm = nullptr;
  talkString.clear();
  talktext.clear();
  talkLang.clear();
  talkSpt.clear();
  talkApp.clear();
  talkTeam = 0;
  talkHalfRes = false;
  dummyWorld = nullptr;
  dummyObj = nullptr;
  gamepad_y = -1;
  // Only forgotten, being a plain pointer; the shared pointers around it give up their share when
  // set to null.
  playerLabel = nullptr;
  goGoGo_LeftBm = goGoGo_RightBm = nullptr;
  clear1Bm = clear2Bm = clear3Bm = clear4Bm = clear5Bm = nullptr;
  mapC_ = 12;
  mapScale = 1;
  mapX = 0;
  mapBottom = 0;
}
