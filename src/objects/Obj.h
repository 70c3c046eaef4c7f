#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/C.h"
#include "sprite/Attack.h"
#include "sprite/Box.h"

class Bitmap;
struct Action;
struct ActionGroup;
struct Bg_keypoint;
struct Bg_region;
struct Bg_team_ai;
struct Bt_troop;
struct DramaA;
struct Frame;
struct KeyTgr;
struct ManList;
struct ObjH;
struct ObjI;
struct Spt;
struct StoryObj;
struct World;

// The base of every object of a match: characters and mounts (ObjH), items,
// projectiles and structures (ObjI), effects (ObjE) and depth pictures (ObjBg).
//
// Ownership. The world owns its objects: its lists hold std::shared_ptr<Obj>,
// and every character and item it makes also stays in its owning list
// (World::objOwned) until World::ReleaseAll, whichever lists it has left. Links
// between objects (tg, cat, rid, hdr, attachO, standOn, aOwner ...) are plain
// non-owning pointers: they stay valid until the world is released, so a stale
// link still answers `deleted`, and a holder drops it when it sees that flag.
// Effects and depth pictures live only in objZ/objT; nothing links to them.
// No link owns, so there are no cycles; `world` is non-owning too. Objects are
// always made with std::make_shared, so a list can take one back from a link
// (shared_from_this).
//
// The fields are public and grouped by concern; every int field stores its
// value cut toward zero (ToInt32).
struct Obj : std::enable_shared_from_this<Obj> {
  // ---- Obj.cpp: class-wide stage lists, set when the world installs a stage
  static std::vector<Bg_region> region;
  static std::vector<Bg_keypoint> keypoint;
  static std::vector<Bg_team_ai> team_ai;

  // Shadow ellipse and created-projectile constants shared with the subclasses.
  static constexpr int halfShadowWidth = 30;
  static constexpr int halfShadowHeight = 11;
  static constexpr double diaDivCre = 0.85;
  static constexpr double zDiaDivCre = 0.12;

  // The commands after which "A" is not a plain attack, when the sprite has them.
  static const std::vector<std::string> kUksCommands;

  // Identity and links to the match.
  std::string id;
  World* world = nullptr;
  std::shared_ptr<Spt> spt;
  std::string displayName = "com";
  int type = 0;
  int con = -1;  // controller: 0+ a player slot, -1 the computer, -2/-3 scene actors
  int cid = 0;
  std::shared_ptr<ManList> ml;
  bool inObj = false;
  bool inObjZ = false;
  bool deleted = false;
  bool die = false;
  int dieCounter = 0;
  std::string app = "0";  // appearance letter
  bool ren = false;
  bool recy = false;
  bool quiet = false;
  bool disableDust = false;

  // Position and motion (x along the stage, z depth, y height, negative up).
  double x = 400, y = 0, z = 300;
  double vx = 0, vy = 0, vz = 0;
  int o = 0;
  double vo = 0;
  double ax = 0, az = 0;
  int ix = 0, iy = 0, iz = 0;
  int facing = 0;  // 0 right, 1 left
  int facing0 = 0;
  double landVx = 0;
  int landY = 0;
  int foot = 0;
  bool outerBound = false;
  int psz = 0;  // depth-sort offset: the key is iz + psz
  int stucking = 0;
  double obsx = 0;

  // Body box of the current frame at the snapshot, written by Run.
  int b = 10000, bx2 = 10000;
  int by1 = 10000, by2 = 10000;
  int bz1 = 10000, bz2 = 10000;

  // Action state (see SetA).
  std::shared_ptr<ActionGroup> ag;
  int agi = -1, ati = -1, ai = -1;
  std::shared_ptr<Action> a;
  int fi = -1;
  std::shared_ptr<Frame> f;
  int dur = 0;
  int stunAgi = 0, stunAti = 0, stunAi = -1;
  bool aEnd = false;
  std::map<std::string, bool> uks;

  // Combat counters: raised by hit resolution, counted down by the owner's step.
  int stun = 0;
  int selfStun = 0;
  int fall = 0;
  int brk = 0;
  int brk0 = 0;
  int brkin = 0;
  int brkin0 = 0;
  Obj* brkOwn = nullptr;
  int dizzy = 0;
  int hsd = 0;
  int invC = 0;
  int invC2 = 0;
  int ice = 0, fire = 0, thunder = 0;
  int float_ = 0;  // `float` of the game's records; the name is a keyword here
  double g0 = 0, g1 = 0;
  ObjH* hdr = nullptr;
  int effect = 0, effectC = 0;

  // Stats.
  double hp = 0, mHp = 0;
  double mHpRed = 0;  // base maximum health of the level
  double mp = 0, mMp = 0;
  double mMp2 = 99999;
  double st = 0;
  int mSt = 0;
  int mpu = 0;        // ticks left of unlimited mana
  double mp_add = 0;  // mana refill still due
  int hp_add = 0;     // healing steps still due
  double str = 1;
  double x_str = 1, x_def = 1;  // card multipliers
  double lv = 1;
  int classlevel = 0;
  bool isSoldier = false;
  double weight = 1;
  bool walkGrab = false;
  bool hasPollHp = false;
  int RQ = 500;
  double HQ = 0.4, HGQ = 0.4, STQ = 0.5;
  int meleeDx = 230, meleeDz = 80;
  int sfxHurt = -1, sfxGuard = -1, sfxBreak = -1;

  // Teams and attribution.
  int team = -1;
  int aTeam = -1;
  Obj* aOwner = nullptr;  // the object credited with this one's attacks
  bool useAb = false;
  Box ab;
  int bt_team = -1;
  int bt_region = 0;
  std::shared_ptr<Bt_troop> bt_troop;
  int invading = -1, invadingClock = 0;
  int mapC = -1;
  Obj* commanderObj = nullptr;
  Obj* cloneParent = nullptr;
  Obj* flagObj = nullptr;

  // Carry and contact links, set and cleared in pairs.
  ObjH* cat = nullptr;
  ObjH* cau = nullptr;
  ObjH* rid = nullptr;
  ObjH* rod = nullptr;
  ObjI* ite = nullptr;
  Obj* standOn = nullptr;
  Obj* standOn0 = nullptr;
  std::vector<Obj*> standedBy;
  int lastGuard = 0, lastRide = 0;
  Obj* ite_t = nullptr;  // pick-up candidate; nothing ever fills it
  int ite_td = 0;

  // Item properties (set for items from their action group).
  int ite_type = 0;
  double ite_gr = 0;
  double ite_vo = 0;
  double ite_lo = 0;
  int ite_atk1 = -1, ite_atk2 = -1;
  int ite_dura = 0;
  bool standable = false;
  bool reboundable = false;
  bool repelable = false;
  bool landBreak = true;
  bool blastBreak = true;
  bool hitable = true;
  bool obstacle = false;

  // Keys (the key records themselves belong to the participant slots).
  std::string keyS_r = "----------";
  std::string keyS_l = "----------";
  bool keyS_changed = false;
  bool keyP_changed = false;
  int aiKL = 0;

  // Story, drama and battle links.
  std::shared_ptr<StoryObj> storyO;
  std::shared_ptr<DramaA> dramaA;
  std::optional<std::string> dramaId;

  // Hit bookkeeping.
  std::vector<AttackingInfo> aList;
  std::vector<std::string> aedList;
  std::vector<int> aedListT;

  // Drawing values shared with the subclasses.
  double shadowR = 1;
  double wScale = 1;

  // ---- Obj.cpp: construction and the overridable operations
  Obj(std::string id, World* world, std::shared_ptr<Spt> spt, std::string displayName = "com", int team = -1,
      int con = -1, int cid = -1);
  virtual ~Obj();
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;

  virtual void SetSpt(std::shared_ptr<Spt> sprite);
  virtual void SetLevel(double level, int hpPercent = 100);
  virtual void SetApp(const std::string& letter);
  virtual void DrawCombinedOnStage();
  virtual void DrawH(Bitmap& target);
  virtual void Draw(Bitmap& target);
  virtual void Delete();
  virtual void ReleaseAll();
  virtual void Run();
  virtual void SetA(int group, int type, int index);
  virtual void ToActionHit(int index);
  virtual void ToActionFall(int index);
  virtual void ToActionGuard(int index);
  virtual void ToActionIce();
  virtual void ToActionFire(int index);
  virtual void ToActionThunder(int index);
  // An ice-bodied or frozen character sheds its ice; other objects have none.
  virtual void CheckIceBreak();
  virtual void CheckClearAedList();
  virtual void PosRider();
  virtual void PosCatchee();
  virtual void PosItem();
  // `o` strikes with its own body: attack `ref` in the bounds of `body`.
  static void ArmBody(Obj& o, const Body& body, int ref);
  // `v` moved toward 0 by `step`; a speed smaller than the step stops.
  static double Brake(double v, double step);

 protected:
  // The base construction only; the most derived constructor then calls
  // FinishConstruction so that its own SetSpt applies the sprite.
  struct Deferred {};
  Obj(Deferred, std::string id, World* world, std::string displayName, int team, int con, int cid);
  void FinishConstruction(std::shared_ptr<Spt> sprite);

  // The base part of SetSpt, for the overrides to call.
  void SetSptBase(std::shared_ptr<Spt> sprite);

 private:
  void FallBackToStand(bool playSound);
  void EndThrownAttribution(int index);
};

// What a character is doing, by its action type and index.
inline bool Lies(const Obj& o) { return o.ati == C::_hurt && o.ai == C::_lie; }
inline bool Kneels(const Obj& o) { return o.ati == C::_basic && o.ai == C::_kneel; }
inline bool Attacking(const Obj& o) { return o.ati == C::_attack || o.ati == C::_custom; }
