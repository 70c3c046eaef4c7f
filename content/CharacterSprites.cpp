#include "content/CharacterSprites.h"

#include <cmath>
#include <tuple>
#include <unordered_map>

#include "content/GlobalData.h"
#include "content/Items.h"
#include "content/LimbArt.h"
#include "content/Skeleton.h"
#include "core/C.h"

namespace content {
namespace {

// One frame to make: a pose with its timing, motion, boxes and points.
struct Key {
  Pose pose;
  int duration = 2;
  std::vector<AttackBox> atk;
  double vx = 0, vy = 0;
  int sfx = -1;
  int fSpec = 0;
  bool keyTrigger = false;
  std::shared_ptr<Pt> cat, ite, rid;
  std::vector<std::shared_ptr<Pt>> cre;
};

struct Motion {
  std::string name;
  std::vector<Key> keys;
  bool loop = false;
  int special = -1;
};

Pose Stand(double t = 0) {
  Pose p;
  p.armF = 8 + 4 * std::sin(t);
  p.armB = -8 - 4 * std::sin(t);
  return p;
}

Pose Stride(double swing, double lean) {
  Pose p;
  p.torso = lean;
  p.legF = -swing, p.shinF = -swing * 0.3 + (swing > 0 ? 0 : 25);
  p.legB = swing, p.shinB = swing * 0.3 + (swing > 0 ? 25 : 0);
  p.armF = swing * 0.8, p.foreF = swing * 0.8 - 20;
  p.armB = -swing * 0.8, p.foreB = -swing * 0.8 - 20;
  return p;
}

Pose Crouch() {
  Pose p;
  p.torso = 15;
  p.legF = -60, p.shinF = 10;
  p.legB = -40, p.shinB = 25;
  p.armF = -20, p.foreF = -50;
  return p;
}

Pose Air() {
  Pose p;
  p.torso = 5;
  p.legF = -70, p.shinF = 10;
  p.legB = -20, p.shinB = 40;
  p.armF = -140, p.foreF = -160;
  p.armB = 120, p.foreB = 100;
  p.onGround = false;
  return p;
}

Pose Guard() {
  Pose p = Stand();
  p.armF = -60, p.foreF = -170;
  p.armB = -40, p.foreB = -160;
  p.legF = -15, p.legB = 15;
  return p;
}

Pose Punch() {
  Pose p = Stand();
  p.torso = 10;
  p.armF = -90, p.foreF = -90;
  p.armB = 30, p.foreB = -60;
  p.legF = -20, p.legB = 20;
  return p;
}

Pose Kick() {
  Pose p = Stand();
  p.torso = -15;
  p.legF = -95, p.shinF = -90, p.footF = -10;
  p.armF = 40, p.armB = -40;
  return p;
}

Pose Raise() {
  Pose p = Stand();
  p.armF = 170, p.foreF = 180;
  p.torso = -8;
  return p;
}

Pose Swing() {
  Pose p = Stand();
  p.torso = 20;
  p.armF = -70, p.foreF = -40;
  p.legF = -25, p.legB = 25;
  return p;
}

Pose Uppercut() {
  Pose p = Stand();
  p.torso = -10;
  p.armF = -160, p.foreF = -175;
  p.legF = -10, p.legB = 30;
  return p;
}

Pose Hurt(double lean) {
  Pose p = Stand();
  p.torso = lean, p.head = lean * 1.4;
  p.armF = -lean * 2, p.armB = -lean * 2 + 20;
  return p;
}

Pose Turned(Pose p, double body) {
  p.body = body;
  return p;
}

Pose Lie() {
  Pose p = Stand();
  p.body = -90;
  p.armF = 0, p.armB = 10;
  return p;
}

Pose Kneel() {
  Pose p = Stand();
  p.legF = -90, p.shinF = 0;
  p.legB = 0, p.shinB = 90;
  p.torso = 5;
  return p;
}

Pose Sit() {
  Pose p = Stand();
  p.legF = -80, p.shinF = 0;
  p.legB = -70, p.shinB = 10;
  p.onGround = false;
  return p;
}

Key K(Pose p, int duration = 2, std::vector<AttackBox> atk = {}) {
  Key k;
  k.pose = p;
  k.duration = duration;
  k.atk = std::move(atk);
  return k;
}

// The torso hangs on the root: a box on its joint 0 of the body's size is the body's box.
constexpr int kRootLimb = 1;

// A mount's height at scale 1: its rider sits this much above the ground.
constexpr int kMountHeight = 170;

AttackBox Fist(const std::string& attack) { return AttackBox{7, 1, 90, 70, attack}; }
AttackBox FootBox(const std::string& attack) { return AttackBox{16, 1, 90, 70, attack}; }

// The hit of an attack: the weapon's tip when the sprite holds one.
AttackBox Strike(const Build& b, const std::string& attack) {
  if (b.shapes.size() > 20 && b.shapes[20].w > 0) return AttackBox{20, 1, 110, 110, attack};
  return Fist(attack);
}

std::shared_ptr<Pt> MakePt(int x, int y, int ai, int facing = 0) {
  auto p = std::make_shared<Pt>();
  p->x = x, p->y = y, p->ai = ai, p->facing = facing;
  return p;
}

// A gait of `frames` frames; a frame `vx` pushes at each frame's start.
Motion Cycle(const std::string& name, double swing, double lean, int frames, double vx = 0) {
  Motion m{name, {}, true};
  for (int i = 0; i < frames; ++i) {
    Key k = K(Stride(swing * std::sin(i * 6.2831853 / frames), lean), 2);
    k.vx = vx;
    m.keys.push_back(k);
  }
  return m;
}

// The projectile a hero's move throws: one move of each special flight has its own.
std::string ShotOf(const std::string& hero, const std::string& move) {
  if (hero == "shawn" && move == "arrowU") return "blast_arrowrain";
  if (hero == "jason" && move == "boom") return "blast_boomerang";
  if (hero == "livermore" && move == "ball1") return "blast_chaseball";
  if (hero == "eason" && move == "ball1") return "blast_easonball";
  if (hero == "sinan" && move == "bat") return "blast_bat";
  if (hero == "heater") return "blast_fire";
  if (hero == "iczzy") return "blast_ice";
  if (hero == "raye") return "blast_thunder";
  if (hero == "shawn") return "blast_arrow";
  if (hero == "jason") return "blast_knife";
  if (hero == "azrael" || hero == "livermore" || hero == "sinan") return "blast_dark";
  return "blast_energy";
}

bool Homing(const std::string& hero, const std::string& move) {
  return (hero == "livermore" && move == "ball1") || (hero == "sinan" && move == "bat") ||
         (hero == "shawn" && move == "arrowU");
}

Motion Hold(const std::string& name, Pose p, int duration = 6, bool loop = false) {
  return Motion{name, {K(p, duration)}, loop};
}

// A crouch, a cast that sends `item` flying straight ahead, and a stand of
// `recovery` ticks.
Motion Shot(const std::string& name, const std::string& item, int recovery = 4) {
  Key cast = K(Punch(), 4);
  auto cre = MakePt(90, -150, C::_bla_sky);
  cre->vx = 24;
  cre->int1 = ItemIndex(item);
  cast.cre = {cre};
  cast.sfx = 40;
  return Motion{name, {K(Crouch(), 3), cast, K(Stand(), recovery)}};
}

// A soldier stands this long after its shot, drawing the next: so it shoots
// once in 41 ticks instead of once in 15, about the pace at which a soldier's
// blows land on the hero it fights.
constexpr int kSoldierShotRecovery = 30;

// What a character that the computer plays at range shoots with its attacks:
// it keeps its distance and strikes from there. A soldier's shot costs what
// its blow would; a hero's is a blast. None for the others.
std::string RangedShot(const std::string& id) {
  if (id == "shawn") return "blast_arrow";
  if (id == "z_archer01") return "shot_arrow";
  if (id == "z_dagger01") return "shot_knife";
  if (id == "z_woman01") return "shot_ball";
  return "";
}

// Basic actions of the normal group, by slot.
Motion BasicMotion(int slot, const Spt& spt) {
  switch (slot) {
    case C::_stand: return Motion{"STAND", {K(Stand(0), 8), K(Stand(1.5), 8)}, true};
    // The walk handler moves the walk; a frame speed would add to it.
    case C::_walk: return Cycle("WALK", 28, 4, 4);
    case C::_run: {
      Motion m = Cycle("RUN", 45, 14, 4, spt.runSpeedX);
      m.special = C::_spec_runVx;
      return m;
    }
    case C::_run_stop: return Hold("RUN_STOP", Crouch(), 4);
    case C::_jump_start: return Hold("JUMP_START", Crouch(), 1);
    case C::_jump_forward_start: return Hold("JUMP_FORWARD_START", Crouch(), 1);
    case C::_jump: return Hold("JUMP", Air(), 40, true);
    case C::_jump_forward: return Hold("JUMP_FORWARD", Air(), 40, true);
    case C::_jump_land: return Hold("JUMP_LAND", Crouch(), 3);
    case C::_dash_start: return Hold("DASH_START", Crouch(), 1);
    case C::_dash_back_start: return Hold("DASH_BACK_START", Crouch(), 1);
    case C::_dash: return Hold("DASH", Turned(Air(), 20), 40, true);
    case C::_dash_back: return Hold("DASH_BACK", Turned(Air(), -20), 40, true);
    case C::_dash_air: return Hold("DASH_AIR", Turned(Air(), 25), 40, true);
    case C::_dash_air_back: return Hold("DASH_AIR_BACK", Turned(Air(), -25), 40, true);
    case C::_dash_land: return Hold("DASH_LAND", Crouch(), 3);
    case C::_roll:
    case C::_sky_roll:
    case C::_somersault:
    case C::_somersault2: {
      static const char* names[] = {"ROLL", "SKY_ROLL", "SOMERSAULT", "SOMERSAULT2"};
      Motion m{names[slot - C::_roll], {}};
      for (int i = 0; i < 4; ++i) {
        Pose p = Crouch();
        p.body = 90.0 * i;
        p.onGround = slot == C::_roll;
        m.keys.push_back(K(p, 1));
        // A roll moves through its rolling frames; the last one ends it.
        m.keys.back().keyTrigger = slot == C::_roll && i < 3;
      }
      return m;
    }
    case C::_rotate_end: return Hold("ROTATE_END", Stand(), 3);
    case C::_final_land: return Hold("FINAL_LAND", Crouch(), 4);
    case C::_basic_guard: return Hold("BASIC_GUARD", Guard(), 4);
    case C::_basic_catch: {
      Motion m = Hold("BASIC_CATCH", Punch(), 3);
      m.keys[0].cat = MakePt(60, -140, C::_caught, 1);
      return m;
    }
    case C::_pick_item: return Hold("PICK_ITEM", Crouch(), 3);
    case C::_picked_item: return Hold("PICKED_ITEM", Stand(), 2);
    case C::_kneel: {
      // Only a hireling kneels: the touch of the player's hero hires it.
      Motion m = Hold("KNEEL", Kneel(), 20, true);
      m.keys[0].atk = {AttackBox{kRootLimb, 0, spt.defBodyW, spt.defBodyH, "hire", spt.defBodyT}};
      return m;
    }
    default: return Motion{};
  }
}

Motion HurtMotion(int slot) {
  if (slot <= C::_hit3) return Motion{"HIT" + std::to_string(slot + 1), {K(Hurt(-15 - 5 * slot), 3)}};
  if (slot <= C::_hit3_back) return Motion{"HIT" + std::to_string(slot - 2) + "_BACK", {K(Hurt(18), 3)}};
  auto fall = [](const std::string& name, double dir) {
    Motion m{name, {}};
    for (double a : {30.0, 60.0, 85.0}) {
      Pose p = Hurt(-10);
      p.body = a * dir;
      p.onGround = false;
      m.keys.push_back(K(p, 4));
    }
    return m;
  };
  if (slot >= C::_fall1 && slot <= C::_fall8) return fall("FALL" + std::to_string(slot - C::_fall1 + 1), -1);
  switch (slot) {
    case C::_fall_back1: return fall("FALL_BACK1", 1);
    case C::_fall_back2: return fall("FALL_BACK2", 1);
    case C::_fall_spin1: case C::_fall_spin2: case C::_fall_spin3: {
      Motion m{"FALL_SPIN" + std::to_string(slot - C::_fall_spin1 + 1), {}};
      for (int i = 0; i < 4; ++i) {
        Pose p = Hurt(-10);
        p.body = -90.0 * i;
        p.onGround = false;
        m.keys.push_back(K(p, 2));
      }
      m.loop = true;
      return m;
    }
    case C::_breakfall: return Hold("BREAKFALL", Turned(Crouch(), 40), 4);
    case C::_lie: return Hold("LIE", Lie(), 30);
    case C::_getup: return Motion{"GETUP", {K(Turned(Crouch(), -40), 4), K(Crouch(), 4)}};
    case C::_lie_roll_up: return Hold("LIE_ROLL_UP", Lie(), 6);
    case C::_lie_roll_down: return Hold("LIE_ROLL_DOWN", Lie(), 6);
    case C::_lie_turn: return Hold("LIE_TURN", Lie(), 6);
    case C::_lie_hit: return Hold("LIE_HIT", Turned(Lie(), -85), 4);
    case C::_breakguard: return Hold("BREAKGUARD", Hurt(-25), 8);
    case C::_breakguard_sky: {
      Pose p = Hurt(-25);
      p.onGround = false;
      return Hold("BREAKGUARD_SKY", p, 8);
    }
    case C::_stepback: return Hold("STEPBACK", Hurt(-10), 4);
    case C::_dizzy: {
      Pose a = Hurt(-8), b = Hurt(8);
      a.head = -25, b.head = 25;
      return Motion{"DIZZY", {K(a, 6), K(b, 6)}, true};
    }
    case C::_caught: {
      Pose p = Hurt(-10);
      p.onGround = false;
      p.legF = 10, p.legB = -10;
      // It does not loop: a hold runs only while the catcher holds it, and
      // a character let go in this action (a shock or a flame frees it and
      // it keeps the action) falls out of it.
      return Hold("CAUGHT", p, 10);
    }
    case C::_caught_struggle: {
      Pose p = Hurt(10);
      p.onGround = false;
      return Hold("CAUGHT_STRUGGLE", p, 4);
    }
    case C::_caught_hit: {
      Pose p = Hurt(-25);
      p.onGround = false;
      return Hold("CAUGHT_HIT", p, 4);
    }
    case C::_fall_hit_wall: return fall("FALL_HIT_WALL", 1);
    case C::_fall_ice: return fall("FALL_ICE", -1);
    case C::_fall_fire: return fall("FALL_FIRE", -1);
    case C::_fall_thunder: return fall("FALL_THUNDER", -1);
    default: return Motion{};
  }
}

// With a `shot`, the attacks struck from a stand or a walk (whichever way
// the pad points) shoot it instead, standing `recovery` ticks after.
Motion AttackMotion(int slot, const Build& b, const std::string& shot, int recovery) {
  static const char* names[] = {"ATTACK1", "ATTACK2", "ATTACK3", "ATTACK4", "UP_ATTACK", "DOWN_ATTACK",
                                "FORWARD_ATTACK", "JUMP_ATTACK", "JUMP_UP_ATTACK", "JUMP_DOWN_ATTACK",
                                "JUMP_FORWARD_ATTACK", "DASH_ATTACK", "DASH_UP_ATTACK", "DASH_DOWN_ATTACK",
                                "DASH_FORWARD_ATTACK", "DASH_BACK_ATTACK", "RUN_ATTACK", "ROTATE", "BACK_ATTACK"};
  if (slot < 0 || slot > 18) return Motion{};
  const bool standing =
      slot == C::_attack1 || slot == C::_up_attack || slot == C::_down_attack || slot == C::_forward_attack;
  if (!shot.empty() && standing) return Shot(names[slot], shot, recovery);
  Motion m{names[slot], {}};
  const bool air = slot >= C::_jump_attack && slot <= C::_dash_back_attack;
  auto airy = [&](Pose p) {
    p.onGround = !air;
    return p;
  };
  switch (slot) {
    case C::_attack2:
    case C::_down_attack:
    case C::_jump_attack:
    case C::_jump_down_attack:
    case C::_dash_attack:
    case C::_dash_down_attack:
      m.keys = {K(airy(Stand()), 1), K(airy(Kick()), 3, {FootBox("kick")}), K(airy(Stand()), 2)};
      break;
    case C::_up_attack:
    case C::_jump_up_attack:
    case C::_dash_up_attack:
      m.keys = {K(airy(Crouch()), 1), K(airy(Uppercut()), 3, {Fist("upper")}), K(airy(Stand()), 2)};
      break;
    case C::_attack3:
    case C::_forward_attack:
    case C::_jump_forward_attack:
    case C::_dash_forward_attack:
    case C::_run_attack:
    case C::_rotate:
      m.keys = {K(airy(Raise()), 2), K(airy(Swing()), 3, {Strike(b, "slash")}), K(airy(Stand()), 2)};
      break;
    default:
      m.keys = {K(airy(Stand()), 1), K(airy(Punch()), 3, {Fist("punch")}), K(airy(Stand()), 2)};
      break;
  }
  m.keys[1].keyTrigger = true;
  return m;
}

// Slots that each group kind has (the others stay empty).
std::vector<int> BasicSlots(int group) {
  switch (group) {
    case C::_gua: return {0, 1, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19};
    case C::_cat: case C::_hea: return {0, 1, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 24, 25, 28, 29};
    case C::_rid: return {0, 1, 24, 26, 27};
    default: return {0, 1, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30};
  }
}

std::vector<int> HurtSlots(int group) {
  switch (group) {
    case C::_gua: return {};
    case C::_cat: return {0, 1, 2, 3, 4, 5};
    case C::_hea: return {0, 1, 2, 3, 4, 5, 45, 46};
    case C::_rid: return {0, 1, 2, 3, 4, 5, 45, 46, 49};
    default:
      return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 26, 27, 28, 29, 33, 34, 37, 38, 39, 43, 45,
              46, 47, 49, 50, 51, 52, 53, 55, 56, 57};
  }
}

std::vector<int> AttackSlots(int group) {
  switch (group) {
    case C::_gua: return {};
    // The combo goes on while holding: a press in the first catch attack asks for the second.
    case C::_cat: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    case C::_hea: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    case C::_rid: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18};
    default: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  }
}

// A group kind changes the arms (holding) or the legs (riding) of every pose.
void ApplyGroup(int group, Key& k, const Spt& spt) {
  Pose& p = k.pose;
  switch (group) {
    case C::_gua:
      p.armF = -60, p.foreF = -170, p.armB = -40, p.foreB = -160;
      break;
    case C::_cat:
      if (!k.cat) k.cat = MakePt(70, -150, C::_caught, 1);
      p.armF = -80, p.foreF = -100;
      break;
    case C::_hea:
      p.armF = 175, p.foreF = 178, p.armB = -175, p.foreB = 178;
      if (!k.ite) k.ite = MakePt(0, -spt.defBodyH - 20, C::_held);
      k.ite->int1 = 1;
      break;
    case C::_rid: {
      const Pose sit = Sit();
      p.legF = sit.legF, p.shinF = sit.shinF, p.legB = sit.legB, p.shinB = sit.shinB;
      p.onGround = false;
      p.body = 0;
      k.rid = MakePt(0, 30, 0);
      // A shot from the saddle leaves as low as from a standing shooter's hand,
      // so it flies at the chest of those on foot instead of over their heads.
      for (auto& cre : k.cre) {
        cre = std::make_shared<Pt>(*cre);
        cre->y += kMountHeight;
      }
      break;
    }
    default: break;
  }
}

class SptBuilder {
 public:
  SptBuilder(Spt& spt, Build build) : spt_(spt), build_(std::move(build)) {}

  int Add(int group, int type, int slot, const Motion& m) {
    if (m.keys.empty()) return -1;
    auto action = std::make_shared<Action>(m.name, m.loop, true);
    action->index = static_cast<int32_t>(spt_.action.size());
    action->frameIndex = static_cast<int32_t>(spt_.frame.size());
    action->special = m.special;
    for (size_t n = 0; n < m.keys.size(); ++n) {
      Key k = m.keys[n];
      ApplyGroup(group, k, spt_);
      auto f = std::make_shared<Frame>();
      f->index = static_cast<int32_t>(spt_.frame.size());
      if (n == 0) f->name = m.name + "_" + std::to_string(group) + "_" + std::to_string(type) + "_" + std::to_string(slot);
      f->duration = k.duration;
      f->vx = k.vx;
      f->vy = k.vy;
      f->sfx = k.sfx;
      f->fSpec = k.fSpec;
      f->newAttack = !k.atk.empty();
      f->allowKeyTrigger = k.keyTrigger;
      f->cat = k.cat;
      f->ite = k.ite;
      f->rid = k.rid;
      if (!k.cre.empty()) f->cre = k.cre;
      PoseFrame(build_, k.pose, k.atk, spt_.defBodyW, spt_.defBodyH, spt_.defBodyT, *f);
      f->last = n + 1 == m.keys.size();
      spt_.frame.push_back(f);
    }
    spt_.action.push_back(action);
    auto& g = spt_.actionGroup[group];
    auto& list = g->actionIndex[type];
    if (static_cast<int>(list.size()) <= slot) list.resize(slot + 1, -1);
    list[slot] = action->index;
    return action->index;
  }

  const Build& build() const { return build_; }

 private:
  Spt& spt_;
  Build build_;
};

void AddGroups(Spt& spt, int count) {
  static const char* names[] = {"normal", "guard", "catch", "heavy", "ride"};
  for (int g = 0; g < count; ++g) {
    auto group = std::make_shared<ActionGroup>();
    group->name = names[g];
    group->type = g;
    group->index = g;
    group->actionIndex.assign(4, {});
    group->action.assign(4, {});
    // The guard group guards the front fully and the back in part.
    if (g == C::_gua) group->shield0 = 1, group->shield1 = 0.5;
    spt.actionGroup.push_back(group);
  }
}

void NameSlots(Spt& spt) {
  for (auto& g : spt.actionGroup)
    for (size_t t = 0; t < g->actionIndex.size(); ++t) g->action[t].assign(g->actionIndex[t].size(), nullptr);
}

// The attack of a move that is no shot: heals, circles, grabs, parries and
// charges have their own; the rest strike with the super attack.
std::string MoveAttack(const std::string& move) {
  static const std::unordered_map<std::string, std::string> own = {
      {"heal", "heal"},   {"circle", "vortex"}, {"run_catch_start", "grab"}, {"shield", "parry"},
      {"body_crash_start", "crash"}};
  auto it = own.find(move);
  return it != own.end() ? it->second : "super";
}

// Special moves: a custom action each, started from the stand, walk and run
// actions by its keys.
void AddSpecialMoves(Spt& spt, SptBuilder& b, const std::string& hero) {
  const std::vector<SpecialMove> moves = SpecialMovesOf(hero);
  std::vector<std::shared_ptr<A_KeyTgr>> triggers;
  for (size_t n = 0; n < moves.size(); ++n) {
    const SpecialMove& mv = moves[n];
    static const char* shots[] = {"ball", "laser", "bat", "knife", "boom", "arrow", "shots", "superA", "col",
                                  "ice", "bomb", "explode", "attack4", "yellowD"};
    bool shot = false;
    for (const char* s : shots) shot = shot || mv.action.find(s) != std::string::npos;
    Motion m{mv.action, {}};
    if (shot) {
      m = Shot(mv.action, ShotOf(hero, mv.action));
      Key& cast = m.keys[1];
      Pt& cre = *cast.cre[0];
      // Rain arrows rise first; homing shots look for a target as they leave.
      if (mv.action == "arrowU") cre.vy = -45, cre.vx = 10;
      if (mv.action == "ball1" && hero == "eason") cre.vx = 8;
      if (Homing(hero, mv.action)) cast.fSpec = C::_fSpec_findTg;
    } else {
      const std::string atk = MoveAttack(mv.action);
      m.keys = {K(Raise(), 3), K(Uppercut(), 3, {Strike(b.build(), atk)}), K(Swing(), 3, {Strike(b.build(), atk)}),
                K(Stand(), 3)};
      // No trigger of the moves reads these: they are the moment a scene's
      // "K" wait takes for the strike.
      m.keys[1].keyTrigger = m.keys[2].keyTrigger = true;
    }
    const auto& custom = spt.actionGroup[C::_nor]->actionIndex[C::_custom];
    const int slot = static_cast<int>(custom.size());
    b.Add(C::_nor, C::_custom, slot, m);
    spt.action.back()->mpBurn = 0;
    spt.action.back()->aix1 = 0, spt.action.back()->aix2 = 400;
    spt.action.back()->aix1b = -400, spt.action.back()->aix2b = 0;
    spt.action.back()->aiz1 = -60, spt.action.back()->aiz2 = 60;

    auto kt = std::make_shared<KeyTgr>();
    kt->fromActionFlag = 0;
    kt->toActionName = mv.action;
    kt->keys = mv.keys;
    kt->mp = mv.mp;
    kt->hp = mv.hp;
    spt.keyTgr.push_back(kt);
    auto t = std::make_shared<A_KeyTgr>();
    t->k = mv.keys;
    for (char c : t->k) t->kr += c == 'r' ? 'l' : c == 'l' ? 'r' : c;
    t->kl = static_cast<int32_t>(mv.keys.size());
    t->ai = slot;
    t->ati = C::_custom;
    t->agi = C::_nor;
    t->mp = mv.mp;
    t->hp = mv.hp;
    triggers.push_back(t);
  }
  if (triggers.empty()) return;
  for (int g : {C::_nor, C::_gua})
    for (int slot : {C::_stand, C::_walk, C::_run}) {
      const auto& list = spt.actionGroup[g]->actionIndex[C::_basic];
      if (slot < static_cast<int>(list.size()) && list[slot] >= 0) spt.action[list[slot]]->a_keyTgr = triggers;
    }
}

// ---- The character step's data: creation kinds, trigger kinds and throws
// (the clone number is the hero's entry in the game's clone list).
constexpr int kTaylorCloneNumber = 5;

std::shared_ptr<Action> CustomMove(const Spt& spt, const std::string& name) {
  for (int32_t index : spt.actionGroup[C::_nor]->actionIndex[C::_custom]) {
    if (index >= 0 && spt.action[index]->name == name) return spt.action[index];
  }
  return nullptr;
}

std::shared_ptr<Action> SlotAction(const Spt& spt, int group, int type, int slot) {
  const auto& list = spt.actionGroup[group]->actionIndex[type];
  return slot < static_cast<int>(list.size()) && list[slot] >= 0 ? spt.action[list[slot]] : nullptr;
}

// The frame of an action at `offset` from its first.
Frame& FrameOf(Spt& spt, const Action& a, int offset) { return *spt.frame[a.frameIndex + offset]; }

std::shared_ptr<A_KeyTgr> TriggerOf(const Spt& spt, const std::string& move) {
  const auto stand = SlotAction(spt, C::_nor, C::_basic, C::_stand);
  if (!stand || !stand->a_keyTgr) return nullptr;
  for (const auto& t : *stand->a_keyTgr) {
    if (t->ai >= 0 && spt.action[spt.actionGroup[C::_nor]->actionIndex[C::_custom][t->ai]]->name == move) return t;
  }
  return nullptr;
}

// A point that takes its speeds and codes from a named point of the global data.
std::shared_ptr<Pt> NamedPt(std::shared_ptr<Pt> p, const std::string& name) {
  for (const auto& named : PackPoints()) {
    if (named->name != name) continue;
    p->ref = named->i;
    p->refName = name;
    Pt::CopyRefAttributes(*p, *named);
  }
  return p;
}

void AddStepData(Spt& spt, const std::string& hero) {
  // Shots that are free (hit everyone), tilted, drawn deeper, or kicked into the depth.
  static const std::vector<std::tuple<std::string, std::string, int>> shotKinds = {
      {"gordon", "jbomb", 1}, {"shawn", "five_shots", 2}, {"raye", "big_ball", 5}, {"jason", "3knife", 6}};
  for (const auto& [who, move, kind] : shotKinds) {
    if (who != hero) continue;
    if (auto a = CustomMove(spt, move)) {
      for (auto& p : *FrameOf(spt, *a, 1).cre) p->int2 = kind;
    }
  }
  if (hero == "taylor") {
    if (auto clone = CustomMove(spt, "clone")) {
      auto p = MakePt(120, 0, C::_stand);
      p->int2 = 4;
      p->int3 = kTaylorCloneNumber;
      FrameOf(spt, *clone, 1).cre = std::vector<std::shared_ptr<Pt>>{p};
    }
    if (auto shield = CustomMove(spt, "shield")) {
      auto p = MakePt(100, -120, C::_bla_sky);
      p->vx = -1;  // it stays with her
      p->int1 = ItemIndex("blast_energy");
      p->int2 = 3;
      FrameOf(spt, *shield, 1).cre = std::vector<std::shared_ptr<Pt>>{p};
    }
  }
  // A leap that steers in the air (or homes in, for the computer) and lands.
  if (hero == "leo") {
    if (auto leap = CustomMove(spt, "jump_d_attack_from_land")) {
      leap->special = C::_spec_jumpDxy;
      leap->landAgi = C::_nor, leap->landAti = C::_basic, leap->landAi = C::_jump_land;
      for (int k = leap->frameIndex; k < leap->frameIndex + 4; ++k) spt.frame[k]->onGround = false;
      FrameOf(spt, *leap, 0).vy = -50;
    }
  }
  // A spin that burns mana while it loops and stops when the mana is gone.
  if (hero == "titto") {
    if (auto spin = CustomMove(spt, "spin1")) {
      spin->mpBurn = 2;
      spin->selfLoop = true;
      spin->nextAgi = C::_nor, spin->nextAti = C::_basic, spin->nextAi = C::_stand;
    }
  }
  // A dash attack that rebounds off what it strikes.
  if (hero == "drew") {
    if (auto dash = SlotAction(spt, C::_nor, C::_attack, C::_dash_attack)) dash->special = C::_spec_reboundVx;
  }
  // A ball thrown backward turns the hero around.
  if (hero == "lucas") {
    if (auto t = TriggerOf(spt, "ball")) t->atf = true;
  }
  // Cancels out of the attack chain, only in the attacks' key-trigger frames.
  std::vector<std::shared_ptr<A_KeyTgr>> cancels;
  if (hero == "eason") {
    if (auto t = TriggerOf(spt, "dragon_punch")) {
      auto c = std::make_shared<A_KeyTgr>(*t);
      c->rkt = true;
      cancels.push_back(c);
    }
  }
  if (hero == "titto") {
    if (auto t = TriggerOf(spt, "run_attack")) {
      auto c = std::make_shared<A_KeyTgr>(*t);
      c->k = c->kr = "R";
      c->kl = 1;
      c->rkt = true;
      cancels.push_back(c);
    }
  }
  if (!cancels.empty()) {
    for (int slot : {C::_attack1, C::_attack2, C::_attack3}) {
      if (auto a = SlotAction(spt, C::_nor, C::_attack, slot)) a->a_keyTgr = cancels;
    }
  }
  // Throws: the catch group's forward attack throws the held character, the
  // heavy group's first attack throws the item.
  if (auto a = SlotAction(spt, C::_cat, C::_attack, C::_forward_attack)) {
    FrameOf(spt, *a, 1).cat = NamedPt(MakePt(70, -150, C::_fall1), "throw");
  }
  if (auto a = SlotAction(spt, C::_hea, C::_attack, C::_attack1)) {
    FrameOf(spt, *a, 1).ite = NamedPt(MakePt(40, -spt.defBodyH, C::_held), "item_throw");
  }
}

void BuildHuman(Spt& spt, const CharacterDef& def) {
  SptBuilder b(spt, BuildOf(def));
  AddGroups(spt, 5);
  for (int g = 0; g < 5; ++g) {
    // On foot or riding it shoots; holding someone or something it does not.
    const std::string shot = g == C::_nor || g == C::_rid ? RangedShot(def.id) : "";
    const int recovery = def.kind == Kind::Soldier ? kSoldierShotRecovery : 4;
    for (int slot : BasicSlots(g)) b.Add(g, C::_basic, slot, BasicMotion(slot, spt));
    for (int slot : HurtSlots(g)) b.Add(g, C::_hurt, slot, HurtMotion(slot));
    for (int slot : AttackSlots(g)) b.Add(g, C::_attack, slot, AttackMotion(slot, b.build(), shot, recovery));
  }
  AddSpecialMoves(spt, b, def.id);
  if (def.kind == Kind::Hero) AddStepData(spt, def.id);
  NameSlots(spt);
}

void BuildHorse(Spt& spt, const CharacterDef& def) {
  SptBuilder b(spt, BuildOf(def));
  AddGroups(spt, 1);
  auto horse = [](double legs, double head, double body = 0) {
    Pose p;
    p.torso = body;
    p.head = head;
    p.legF = -legs, p.shinF = -legs * 0.5;
    p.legB = legs, p.shinB = legs * 0.5;
    return p;
  };
  auto withRider = [&](Motion m) {
    for (auto& k : m.keys) {
      k.rid = MakePt(-10, -spt.defBodyH + 30, 0);
      k.pose.head = k.pose.head == 0 ? -110 : k.pose.head;
    }
    return m;
  };
  auto gait = [&](const std::string& name, double swing, int frames, double vx) {
    Motion m{name, {}, true};
    for (int i = 0; i < frames; ++i) {
      Key k = K(horse(swing * std::sin(i * 6.2831853 / frames), -110), 2);
      k.vx = vx;
      m.keys.push_back(k);
    }
    return withRider(m);
  };
  b.Add(0, C::_basic, C::_stand, withRider(Motion{"STAND", {K(horse(3, -115), 10), K(horse(3, -105), 10)}, true}));
  b.Add(0, C::_basic, C::_walk, gait("WALK", 22, 4, 0));
  {
    Motion run = gait("RUN", 40, 4, spt.runSpeedX);
    run.special = C::_spec_runVx;
    b.Add(0, C::_basic, C::_run, run);
  }
  {
    // The turn on the spot flips the mount at the end of its key-trigger frame.
    Motion turn = withRider(Motion{"ROTATE_END", {K(horse(15, -120), 3), K(horse(5, -110), 2)}});
    turn.keys[0].keyTrigger = true;
    b.Add(0, C::_basic, C::_rotate_end, turn);
  }
  b.Add(0, C::_basic, C::_run_stop, withRider(Hold("RUN_STOP", horse(20, -100, -10), 4)));
  for (int slot : {C::_jump_start, C::_jump_forward_start, C::_jump_land, C::_dash_land})
    b.Add(0, C::_basic, slot, withRider(Hold("JUMP_START", horse(10, -120, 5), 2)));
  for (int slot : {C::_jump, C::_jump_forward, C::_dash, C::_dash_back}) {
    Pose p = horse(45, -95, -10);
    p.onGround = false;
    b.Add(0, C::_basic, slot, withRider(Hold("JUMP", p, 40, true)));
  }
  b.Add(0, C::_basic, C::_kneel, withRider(Hold("KNEEL", horse(-40, -150, 8), 20, true)));
  b.Add(0, C::_basic, C::_roll, withRider(Hold("ROLL", Turned(horse(5, -90), -80), 8)));
  for (int slot : {0, 1, 2, 3, 4, 5, 45, 49})
    b.Add(0, C::_hurt, slot, withRider(Hold("HIT", horse(10, -80, -12), 3)));
  {
    Pose p = horse(10, -80, -12);
    p.onGround = false;
    b.Add(0, C::_hurt, C::_breakguard_sky, withRider(Hold("BREAKGUARD_SKY", p, 8)));
  }
  for (int slot : {6, 7, 8, 9, 10, 11, 16, 17, 26, 27, 28, 55, 56, 57}) {
    Pose p = horse(10, -80, -12);
    p.body = -30;
    p.onGround = false;
    b.Add(0, C::_hurt, slot, withRider(Motion{"FALL", {K(p, 4), K(Turned(horse(10, -80), -60), 4)}}));
  }
  b.Add(0, C::_hurt, C::_lie, withRider(Hold("LIE", Turned(horse(5, -90), -80), 30)));
  b.Add(0, C::_hurt, C::_getup, withRider(Hold("GETUP", horse(-40, -150, 8), 6)));
  Motion kick = withRider(Motion{"RUN_ATTACK", {K(horse(10, -120), 2), K(horse(50, -90, -15), 3, {AttackBox{7, 1, 100, 80, "kick"}}), K(horse(3, -110), 2)}});
  b.Add(0, C::_attack, C::_attack1, kick);
  b.Add(0, C::_attack, C::_run_attack, kick);
  b.Add(0, C::_attack, C::_up_attack, kick);
  NameSlots(spt);
}

}  // namespace

std::vector<SpecialMove> SpecialMovesOf(const std::string& hero_id) {
  // Target actions and costs of each hero's moves; keys in move order.
  static const std::unordered_map<std::string, std::vector<std::tuple<std::string, int, int>>> table = {
      {"azrael", {{"ball1", 100, 0}, {"redcol", 250, 0}, {"laser", 200, 0}}},
      {"saws", {{"super_attack", 200, 0}, {"spin1", 300, 0}}},
      {"eason0", {{"ball", 60, 0}, {"sing", 300, 0}, {"run_super_attacks", 150, 0}}},
      {"livermore", {{"ball1", 45, 0}, {"redcol", 200, 25}, {"laser", 125, 15}, {"ckick", 100, 0}}},
      {"vivian", {{"ball", 60, 0}, {"supersword", 100, 0}, {"heal", 250, 0}}},
      {"leo", {{"ball", 60, 0}, {"sing", 300, 0}, {"run_super_attacks", 125, 0}, {"jump_d_attack_from_land", 50, 0}}},
      {"sinan", {{"bat", 200, 0}, {"circle", 300, 15}, {"mp", 125, 0}}},
      {"eason", {{"ball1", 35, 0}, {"dragon_punch", 300, 0}, {"many_punch", 75, 0}}},
      {"titto", {{"run_attack", 0, 0}, {"row_attack", 150, 0}, {"spin1", 100, 0}}},
      {"raye", {{"attack4", 0, 0}, {"big_col", 375, 15}, {"big_ball", 200, 0}}},
      {"iczzy", {{"attack4", 0, 0}, {"icecol", 350, 0}, {"iceland", 125, 0}}},
      {"heater", {{"firepunch", 100, 0}, {"fire_explode", 350, 15}, {"fire_big_ball", 350, 15}}},
      {"taylor", {{"laser", 75, 0}, {"clone", 250, 20}, {"shield", 100, 0}, {"heal", 250, 0}}},
      {"yaga", {{"yellowD", 75, 5}, {"super", 250, 15}}},
      {"lucas", {{"ball", 60, 0}, {"sing", 300, 0}}},
      {"drew", {{"body_crash_start", 125, 0}, {"rotate_drop_start", 150, 0}, {"super_punch", 250, 0}, {"run_catch_start", 50, 0}}},
      {"shawn", {{"superA", 250, 0}, {"arrowU", 125, 0}, {"five_shots", 60, 0}}},
      {"jenny", {{"drill", 250, 0}, {"rot", 125, 0}, {"run_attack", 0, 0}}},
      {"gordon", {{"run_attack", 0, 0}, {"jbomb", 275, 0}, {"bomb_attack", 200, 0}}},
      {"giggs", {{"attack5", 0, 0}, {"upattack", 120, 0}, {"rrun_start", 100, 0}}},
      {"jason", {{"3knife", 60, 0}, {"boom", 275, 0}}},
      {"legge", {{"superwhip", 200, 0}, {"circle", 175, 0}}},
  };
  static const char* keys[] = {"grA", "guA", "gdA", "guJ"};
  std::vector<SpecialMove> out;
  auto it = table.find(hero_id);
  if (it == table.end()) return out;
  for (size_t n = 0; n < it->second.size(); ++n) {
    const auto& [action, mp, hp] = it->second[n];
    out.push_back(SpecialMove{action, keys[n % 4], mp, hp});
  }
  return out;
}

std::shared_ptr<Spt> BuildCharacterSprite(const CharacterDef& def) {
  auto spt = std::make_shared<Spt>();
  spt->id = def.id;
  spt->name = def.name;
  spt->refSpt = def.id == "model0" ? "" : "model0";
  spt->isSoldier = def.kind == Kind::Soldier;
  spt->teamApp = def.kind == Kind::Soldier;
  spt->defBodyH = static_cast<int32_t>(240 * def.scale);
  spt->defBodyW = static_cast<int32_t>(110 * def.scale);
  spt->weight = def.scale;
  spt->sfxHurt = 12;
  spt->hasHorse = def.id == "z_cavalry01";
  // The ice guard wears ice armour: its guard sounds of ice, and it shatters.
  if (def.id == "z_iceman") spt->guardSfx = 4;
  if (!def.lmi.empty()) spt->lmiFiles = {"lmi_data/" + def.lmi + ".lmi"};
  if (def.kind == Kind::Mount) {
    spt->type = Spt::HORSE;
    spt->defBodyW = static_cast<int32_t>(200 * def.scale);
    spt->defBodyH = static_cast<int32_t>(kMountHeight * def.scale);
    spt->walkSpeedX = 18, spt->runSpeedX = 34;
    spt->HQ = 0.5;
    BuildHorse(*spt, def);
  } else {
    BuildHuman(*spt, def);
  }
  const Build build = BuildOf(def);
  for (size_t k = 0; k < build.shapes.size(); ++k) {
    auto slot = std::make_shared<SpriteLimb>();
    slot->limbType = static_cast<int32_t>(k);
    if (build.shapes[k].w > 0) {
      slot->limbName = LimbName(def, static_cast<int>(k), "");
      for (const auto& app : AppearanceLetters(def)) slot->limbNames[app] = LimbName(def, static_cast<int>(k), app);
    } else {
      slot->limbName = "";
    }
    spt->spriteLimb.push_back(slot);
  }
  return spt;
}

}  // namespace content
