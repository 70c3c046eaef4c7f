/*
 * Fills the shell's lookup tables and shared drawing settings from constants written into the
 * source: special moves, card stars, map icon positions, colour filters, render scales and
 * interface sounds. The constant rows sit in the unnamed namespace, and the Build methods copy
 * them into containers that can be read by hero name, language code or slot number.
 * AppShell::StartUp calls these methods, the icon and sound tables before the render tier, and the
 * move tables, stars and filters after it. SetRenderTier and the sound loader also write static
 * state of G, World, Global and Spt, so their effect reaches beyond one AppShell object.
 */
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/RenderTier.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "shell/AppShell.h"
#include "sprite/Spt.h"
#include "shell/InterfaceSounds.h"
#include "world/World.h"

namespace {

// One hero's moves as parallel lists: index i means the same move in each of them, so a move must
// be added, removed or reordered in all of them together. For azrael, index 1 is action "redcol"
// with icon 34, 250 MP and the English name "Demonic Cry".
struct MoveRow {
  const char* hero;
  std::vector<std::string> actions;
  std::vector<int> icons;
  // One inner array per move, with 1 where the move may be used. The {1, 1, 0, 0, 1} of titto's
  // "row_attack" allows it in _nor, _gua and _rid but not in _cat or _hea.
  std::vector<std::array<int, 5>> groups;  // usable in _nor, _gua, _cat, _hea, _rid
  std::vector<int> mp;
  // A 25, as for livermore's "redcol", is 25 / 1000, or 2.5% of the maximum HP.
  std::vector<int> hp;  // thousandths of the maximum HP
  std::vector<std::string> name_en;
  std::vector<std::string> name_b5;
};

// The special moves of the 22 heroes, in the order the tables are built.
const std::vector<MoveRow>& MoveRows() {
  // Built on the first call and kept for the life of the program, so the reference handed out
  // stays valid.
  static const std::vector<MoveRow> rows = {
      {"azrael", {"ball1", "redcol", "laser"}, {35, 34, 36}, {{1, 1, 0, 0, 1}, {1, 1, 1, 1, 1}, {1, 1, 0, 0, 1}}, {100, 250, 200}, {0, 0, 0}, {"Demonic Bomb", "Demonic Cry", "Final Demonic Canon"}, {"魔光彈", "魔神之怒哮", "魔殛終結炮"}},
      {"saws", {"super_attack", "spin1"}, {5, 18}, {{1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}}, {200, 300}, {0, 0}, {"Savage Slam", "Whirlwind Storm"}, {"戰神之鎚", "旋風之鎚"}},
      {"eason0", {"ball", "sing", "run_super_attacks"}, {4, 2, 3}, {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 0}}, {60, 300, 150}, {0, 0, 0}, {"Air Blade", "Uppercut", "Fierce Slashes"}, {"飛龍斬", "昇龍斬", "四連斬"}},
      {"livermore", {"ball1", "redcol", "laser", "ckick"}, {1, 10, 11, 18}, {{1, 1, 0, 0, 1}, {1, 1, 1, 1, 1}, {1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}}, {45, 200, 125, 100}, {0, 25, 15, 0}, {"Chasing Blast", "Big Bang", "Demonic Beam", "Whirlwind Kick"}, {"追蹤波", "魔臨天下", "魔光殺炮", "旋風腿"}},
      {"vivian", {"ball", "supersword", "heal"}, {4, 7, 8}, {{1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}}, {60, 100, 250}, {0, 0, 0}, {"Double Slash", "Air Strike", "Healing"}, {"二連斬", "捨身斬", "治療"}},
      {"leo", {"ball", "sing", "run_super_attacks", "jump_d_attack_from_land"}, {4, 2, 3, 17}, {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}}, {60, 300, 125, 50}, {0, 0, 0, 0}, {"Air Blade", "Uppercut", "Sword Rush", "Ground Stab"}, {"飛龍斬", "昇龍斬", "翔龍斬", "落龍斬"}},
      {"sinan", {"bat", "circle", "mp"}, {15, 16, 17}, {{1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}}, {200, 300, 125}, {0, 15, 0}, {"Summon Bats", "Hexagram Curse", "Ground Blaster"}, {"噬血咒", "芒星咒", "璃光咒"}},
      {"eason", {"ball1", "dragon_punch", "many_punch"}, {1, 2, 3}, {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 0}}, {35, 300, 75}, {0, 0, 0}, {"Energy Blast", "Dragon Uppercut", "Fierce Fists"}, {"氣功波", "昇龍霸", "百烈拳"}},
      {"titto", {"run_attack", "row_attack", "spin1"}, {19, 9, 18}, {{1, 1, 0, 0, 0}, {1, 1, 0, 0, 1}, {1, 1, 0, 0, 0}}, {0, 150, 100}, {0, 0, 0}, {"Power Bash", "Flesh Cannonball", "Thousand Swings"}, {"迴旋揮擊", "人肉炮彈", "陀螺碎擊"}},
      {"raye", {"attack4", "big_col", "big_ball"}, {13, 10, 14}, {{1, 1, 0, 0, 1}, {1, 1, 1, 1, 1}, {1, 1, 0, 0, 1}}, {0, 375, 200}, {0, 15, 0}, {"Lightning", "Thunder Strike", "Thunder Bolt"}, {"落雷拳", "雷神之怒", "雷光炮"}},
      {"iczzy", {"attack4", "icecol", "iceland"}, {1, 10, 5}, {{1, 1, 0, 0, 1}, {1, 1, 1, 1, 1}, {1, 1, 0, 0, 1}}, {0, 350, 125}, {0, 0, 0}, {"Ice Ball", "Ice Burst", "Icicle"}, {"冷凍波", "白色極光", "冰封拳"}},
      {"heater", {"firepunch", "fire_explode", "fire_big_ball"}, {21, 12, 25}, {{1, 1, 0, 0, 1}, {1, 1, 1, 1, 1}, {1, 1, 0, 0, 1}}, {100, 350, 350}, {0, 15, 15}, {"Flame Punch", "Fire Explosion", "Fire Blast"}, {"火焰拳", "大轟炸", "火焰炮"}},
      {"taylor", {"laser", "clone", "shield", "heal"}, {23, 24, 20, 8}, {{1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}}, {75, 250, 100, 250}, {0, 20, 0, 0}, {"Laser", "Shadow Clone", "Energy Shield", "Healing"}, {"烈光炮", "分身", "防護罩", "治療"}},
      {"yaga", {"yellowD", "super"}, {28, 37}, {{1, 1, 0, 0, 1}, {1, 1, 1, 1, 1}}, {75, 250}, {5, 15}, {"Power Stab", "Dragon Cleave"}, {"曲突斬", "徙身斬"}},
      {"lucas", {"ball", "sing"}, {4, 2}, {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}, {60, 300}, {0, 0}, {"Air Blade", "Uppercut"}, {"飛龍斬", "昇龍斬"}},
      {"drew", {"body_crash_start", "rotate_drop_start", "super_punch", "run_catch_start"}, {29, 33, 22, 38}, {{1, 1, 0, 0, 0}, {1, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 1}}, {125, 150, 250, 50}, {0, 0, 0, 0}, {"Shoulder Charge", "Hurricane Spin", "Mach Punch", "Grapple Run"}, {"霸王冲鋒", "迴旋碎擊拳", "轟天拳", "纏身鎖"}},
      {"shawn", {"superA", "arrowU", "five_shots"}, {32, 31, 30}, {{1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}}, {250, 125, 60}, {0, 0, 0}, {"Phoenix Shot", "Arrow Rain", "Spread Shot"}, {"破空矢", "漫天箭雨", "連珠矢"}},
      {"jenny", {"drill", "rot", "run_attack"}, {28, 9, 4}, {{1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}}, {250, 125, 0}, {0, 0, 0}, {"Energy Drill", "Whirlwind Shield", "Wind Blade"}, {"烈風鑽", "旋風盾", "風刃"}},
      {"gordon", {"run_attack", "jbomb", "bomb_attack"}, {19, 7, 5}, {{1, 1, 0, 0, 0}, {1, 1, 0, 0, 1}, {1, 1, 0, 0, 0}}, {0, 275, 200}, {0, 0, 0}, {"Power Bash", "Crush Strike", "Power Blow"}, {"雷霆一擊", "石破天驚", "雷霆萬鈞"}},
      {"giggs", {"attack5", "upattack", "rrun_start"}, {7, 19, 9}, {{1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}}, {0, 120, 100}, {0, 0, 0}, {"Dash Attack", "Cudgel Bash", "Whirlstick"}, {"落葉歸根", "半月冲霄", "車輪飛奔"}},
      {"jason", {"3knife", "boom"}, {26, 27}, {{1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}}, {60, 275}, {0, 0}, {"Daggers Throwing", "Boomerang Throwing"}, {"飛刀", "回力鏢"}},
      {"legge", {"superwhip", "circle"}, {5, 9}, {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}, {200, 175}, {0, 0}, {"Fury Snake", "Whip Storm"}, {"靈蛇出擊", "飛沙亂舞"}},
  };
  return rows;
}

// A note in both languages for a single move, where move is the zero-based index into that hero's
// lists in MoveRows.
struct Requirement {
  const char* hero;
  size_t move;
  const char* en;
  const char* b5;
};

// These indexes are tied to the order of the moves: vivian 2 and taylor 3 are their "heal", drew 1
// is "rotate_drop_start". Reordering a hero's row means changing the index here too, or the note
// lands on another move.
const Requirement kRequirements[] = {
    {"vivian", 2, "Restore HP to 50% at max.", "HP最多回復至50%"},
    {"taylor", 3, "Restore HP to 50% at max.", "HP最多回復至50%"},
    {"drew", 1, "Requirement: Grabbing", "條件：抓住敵人"},
};

// An entry written as {} keeps shown false, which marks a mode without an icon in that act; its
// zero coordinates are then not used.
struct Spot {
  double x = 0, y = 0;
  bool shown = false;
};

// Where the mode icons of each act stand on its map, by mode 0 to 7.
const Spot kIconSpots[8][8] = {
      {{0.23, 0.28, true}, {0.78, 0.6, true}, {0.55, 0.83, true}, {0.84, 0.21, true}, {0.54, 0.35, true}, {}, {}, {0.32, 0.63, true}},  // act 0
      {{}, {0.73, 0.7, true}, {0.46, 0.54, true}, {0.85, 0.4, true}, {0.17, 0.62, true}, {0.3, 0.21, true}, {0.61, 0.26, true}, {0.36, 0.85, true}},  // act 1
      {{}, {0.43, 0.48, true}, {0.61, 0.18, true}, {0.85, 0.37, true}, {0.43, 0.84, true}, {0.69, 0.64, true}, {0.27, 0.19, true}, {0.14, 0.66, true}},  // act 2
      {{}, {0.55, 0.76, true}, {0.28, 0.55, true}, {0.82, 0.22, true}, {0.42, 0.17, true}, {0.62, 0.45, true}, {0.12, 0.26, true}, {0.86, 0.72, true}},  // act 3
      {{}, {0.56, 0.59, true}, {0.84, 0.75, true}, {0.81, 0.27, true}, {0.18, 0.2, true}, {0.37, 0.42, true}, {0.16, 0.71, true}, {0.56, 0.17, true}},  // act 4
      {{}, {0.14, 0.17, true}, {0.23, 0.55, true}, {0.86, 0.17, true}, {0.75, 0.82, true}, {0.45, 0.28, true}, {0.44, 0.78, true}, {0.71, 0.5, true}},  // act 5
      {{}, {0.24, 0.15, true}, {0.64, 0.71, true}, {0.88, 0.56, true}, {0.1, 0.53, true}, {0.48, 0.43, true}, {0.7, 0.18, true}, {0.3, 0.77, true}},  // act 6
      {{}, {}, {}, {}, {}, {}, {}, {}},  // act 7
};

// A diagonal colour matrix: each channel times its own factor.
std::array<double, 20> Diagonal(double r, double g, double b, double a) {
  // Four rows of five, one row per output channel, with the fifth column as an added constant. The
  // factors therefore fall at indexes 0, 6, 12 and 18, and everything else stays 0.
  return {r, 0, 0, 0, 0, 0, g, 0, 0, 0, 0, 0, b, 0, 0, 0, 0, 0, a, 0};
}

// The filter receives its own copy of the matrix, so changing the source array later has no effect
// on it. Being const behind a shared pointer, one filter can serve many holders without any of
// them altering it for the rest.
std::shared_ptr<const ColorMatrixFilter> FilterOf(const std::array<double, 20>& m) {
  auto f = std::make_shared<ColorMatrixFilter>();
  f->m = m;
  return f;
}

}  // namespace

// Picks one tier from the system text and spreads its values over the classes that use them.
void AppShell::SetRenderTier(const std::string& os_text) {
  const RenderTier& tier = RenderTier::Choose(os_text);
  G::pic_r = tier.pic_r;
  G::bg_r0 = tier.bg_r0;
  G::ren_r = tier.ren_r;
  G::draw_ren = tier.draw_ren;
  World::mapC_ = tier.mapC_;
  // hmat and Mrx are inverse scalings: with a pic_r of 0.5, hmat scales by 2 and Mrx by 0.5, which
  // cancel out. A tier's pic_r must therefore not be 0, and the two must change together.
  Global::hmat = Matrix{1 / tier.pic_r, 0, 0, 1 / tier.pic_r, 0, 0};
  Spt::Mrx = Matrix{tier.pic_r, 0, 0, tier.pic_r, 0, 0};
  cl_q = tier.cl_q;
  gs_q = tier.gs_q;
  gm_q = tier.gm_q;
  hl_q = tier.hl_q;
}

// Clears everything before refilling, so a repeated call gives the same tables and leaves no stale
// heroes.
void AppShell::BuildMoveTables() {
  mosb.clear();
  mosi.clear();
  mosa.clear();
  moMP.clear();
  moHP.clear();
  mo_name.clear();
  mo_req.clear();
  for (const MoveRow& row : MoveRows()) {
    mosb[row.hero] = row.actions;
    mosi[row.hero] = row.icons;
    mosa[row.hero] = row.groups;
    moMP[row.hero] = row.mp;
    moHP[row.hero] = row.hp;
    mo_name["en"][row.hero] = row.name_en;
    mo_name["b5"][row.hero] = row.name_b5;
    // One empty note per move, so that a move without a requirement still has an entry and the
    // indexed writes below stay in range.
    mo_req["en"][row.hero] = std::vector<std::string>(row.actions.size());
    mo_req["b5"][row.hero] = std::vector<std::string>(row.actions.size());
  }
  // Must follow the loop above, which sizes the lists. The index is not checked, so each
  // requirement has to name a hero and a move that exist in MoveRows.
  for (const Requirement& r : kRequirements) {
    mo_req["en"][r.hero][r.move] = r.en;
    mo_req["b5"][r.hero][r.move] = r.b5;
  }
}

// Twenty values told apart by position alone: inserting one in the middle shifts all that follow.
void AppShell::BuildCardStars() { card_stars = {2, 3, 2, 3, 4, 5, 3, 3, 4, 2, 5, 3, 5, 5, 4, 4, 5, 5, 5, 5}; }

// Multiplies channels by fixed factors: dim3 turns a red of 200 into 80 and leaves alpha alone,
// while trans keeps the colours and cuts alpha to 0.6.
void AppShell::BuildColorFilters() {
  darkMatrix = Diagonal(0, 0, 0, 1);
  dim3Matrix = Diagonal(0.4, 0.4, 0.4, 1);
  dimMatrix = Diagonal(0.6, 0.6, 0.6, 1);
  transMatrix = Diagonal(1, 1, 1, 0.6);
  enemyheroMatrix = Diagonal(0.7, 0.6, 0.5, 0.7);
  // The matrices have to be set before this point, because each filter copies its matrix as it is
  // made.
  darkColorMatrix = FilterOf(darkMatrix);
  dim3ColorMatrix = FilterOf(dim3Matrix);
  dimColorMatrix = FilterOf(dimMatrix);
  transColorMatrix = FilterOf(transMatrix);
  enemyheroColorMatrix = FilterOf(enemyheroMatrix);
}

void AppShell::BuildIconTables() {
  map_pics = {G_Assets::_map0, G_Assets::_map1, G_Assets::_map2, G_Assets::_map3,
              G_Assets::_map4, G_Assets::_map5, G_Assets::_map6, G_Assets::_map7};
  // Every slot starts hidden, "n" at 0, 0, and the loop turns on just the spots marked as shown.
  // Act 7 has a map picture but no spots, so its slots all stay "n".
  icon_x.assign(8 * icon_no, 0);
  icon_y.assign(8 * icon_no, 0);
  icon_a.assign(8 * icon_no, "n");
  for (int act = 0; act < 8; ++act) {
    for (int mode = 0; mode < 8; ++mode) {
      const Spot& s = kIconSpots[act][mode];
      if (!s.shown) continue;
      // The tables are flat, with icon_no slots per act: act 2, mode 3 goes to 2 * icon_no + 3.
      // icon_no must be at least 8, or the modes of one act would overwrite those of the next.
      const int at = act * icon_no + mode;
      icon_x[at] = s.x;
      icon_y[at] = s.y;
      icon_a[at] = "a";
    }
  }
}

void AppShell::LoadInterfaceSounds() { match_screen::LoadInterfaceSounds(); }

// Uses no shell state, which is why the AppShell method can simply forward to it.
void match_screen::LoadInterfaceSounds() {
  static const std::pair<int, const char*> sounds[] = {
      {G::_sfx_brick_burst, "sfx_brick_burst"}, {G::_sfx_bubble, "sfx_bubble"},
      {G::_sfx_hire, "sfx_hire"},               {G::_sfx_click, "sfx_click"},
      {G::_sfx_loadgame, "sfx_loadgame"},       {G::_sfx_resume, "sfx_resume"},
      {G::_sfx_levelup, "sfx_levelup"},         {G::_sfx_click2, "sfx_click2"},
      {G::_sfx_chicken_head, "sfx_chicken_head"},
  };
  Sound* snd = Runtime::Get().sound;
  for (const auto& [id, name] : sounds) {
    const std::string path = G_Assets::ClipPath(name);
    // Without a sound device each clip becomes -1, the same as a failed load. Either way the name
    // is traced, the negative id is stored and start-up goes on, so code that plays from G::_sfx
    // can meet a negative id.
    const ClipId clip = snd ? snd->LoadClip(path) : -1;
    if (clip < 0) trace::Write("missing interface sound " + path);
    G::_sfx[id] = clip;
  }
}
