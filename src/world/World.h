#pragma once
// The match world: one played stage. Its members are grouped by the source
// that implements them; the stages of the step that other concerns own call
// the operations declared in their groups.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/display/Bitmap.h"
#include "sprite/Attack.h"
#include "sprite/Box.h"
#include "stage/Bg.h"

struct DisplayNode;
struct Obj;
struct ObjE;
struct ObjH;
struct ObjI;
struct Bt_troop;
struct StoryBar;
struct StoryObj;
struct StoryDrama;
struct DramaObj;
struct DramaA;
struct DramaAction;

struct World {
  // ---- World.cpp: state and construction

  // A world with the start values only: no construction step runs. Tests
  // that need nothing but the lists use it.
  World() = default;
  // A playing world of a display `width` x `height` pixels.
  World(int width, int height) : World(width, height, true) {}
  // The drawing-only world of portraits and item layers, at the current
  // stageW x stageH: it takes only the construction steps that touch nothing
  // shared, so building it in the middle of a match leaves the match's
  // overlays, multipliers, squad orders, counters and card state alone.
  static std::shared_ptr<World> MakeDrawingWorld();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Puts every static back to its start value, for tests.
  static void Reset();
  // Drops the overlay cache; the scene drawing makes the pictures again.
  static void ClearBmAndText();

  // Characters of a vs match waiting to enter, in entry order.
  std::vector<std::shared_ptr<ObjH>> objComputerBackup;
  // Slot indices of the player's reserve heroes, in entry order.
  std::vector<int> mliOurBackup;

  // Stage and bounds
  std::shared_ptr<Bg> bg;
  bool objBgGened = false;
  int left = 0, right = 999999;
  int leftFrom = 0, rightFrom = 999999;
  int leftTarget = 0, rightTarget = 999999;
  int leftTarget2 = 0, rightTarget2 = 999999;
  int topy2 = 0, boty2 = 0;
  int bgh2 = 0;
  double mapsyr = 1;

  // Camera: the view rectangle in stage x and screen rows, its centre, zoom.
  static constexpr int NotDefined = -99999;
  double sclX = NotDefined, sclY = 0;
  double sclX2 = 99999, sclY2 = 0;
  double sclCX = NotDefined, sclCY = 0;
  double scale = 0.5;
  uint32_t sw = 960, sh = 640;
  double targetScale = 0, targetSclCX = 0, targetSclCY = 0;
  int facing_camera_dx = 0;
  bool ViewLeft = false, ViewRight = false;
  static int stageW;
  static int stageH;

  // Clocks and counters
  int clock = 0;
  int checkRuleC = 0;
  int drawMapC = 1;
  static int dig24, dig12, dig6;
  static int drawdig2, drawdig4, di;
  static int player_time, player_c;
  int stunDx = 6;
  int r0 = 0;

  // Mode, story and result state
  int winTeam = -2;
  // Counts from 1 once the stage is won or lost, and stands at
  // kWinWaitBooked once the result is booked.
  int winWaitC = 0;
  static constexpr int kWinWaitBooked = 81;
  int storyEffect = 0;
  bool yellowEffect = false, dark = false;
  // The alert queue; none while it is empty.
  std::optional<std::vector<int>> alertT;
  std::optional<std::vector<std::string>> alertB;
  std::optional<std::vector<uint32_t>> alertC;
  std::optional<std::vector<bool>> alertH;
  bool playingDrama = false;
  bool actionPerforming = false, assignDramaA = false;
  int actionI = 0;
  std::shared_ptr<DramaAction> dramaAction;
  bool ff = false;
  bool drama_hit_a = false, drama_hit_g = false, quickSkip = false;
  std::shared_ptr<StoryBar> curBar, prevBar;
  int bar_i = 0;
  int storyWalk = 0;
  bool inputIgnored = false;
  static constexpr int goGoGoStart = 159;
  int goGoGo = 0;
  bool goGoGoLeft = false, goGoGoRight = false;
  bool enemy_exist = false;
  bool need_check_enemy = false, need_check_human = false;
  double human_num = -1;
  std::array<int, 6> grpReserved{};
  std::array<bool, 6> grpForBoss{};
  std::array<bool, 6> grpAlive{};
  int grpReserved_total = 0, grpReserved_total_begin = 0;
  bool obj_are_backuped = false;
  int enemyKilledCount = 0;
  int last_red_potion = 0, last_blue_potion = 0, last_puppet_hp = 0;
  int total_dragon = 0, last_dragon_time = 0;
  int last_hire_t = -1;
  int last_ambush = -99999;
  int gopointx = 0, gopointz = 0, gopointy = 0;
  bool gopointObs = false;
  Bg_region tempreg;

  // Result and alert state shared by every world
  static std::vector<bool> teamHasHuman;
  static std::string blinktext;
  static uint32_t blinkcolor;
  static bool blinkhtml;
  static constexpr int showAD0 = 165;
  static int showAD;

  // Hit sound kinds
  static constexpr int sfxTypeSword = 0;
  static constexpr int sfxTypeFist = 1;
  static constexpr int sfxTypeCatch = 2;
  static constexpr int sfxTypeBat = 3;
  static constexpr int sfxTypeIceGuard = 4;
  static constexpr int sfxTypeIce = 100;
  static constexpr int sfxTypeFire = 101;
  static constexpr int sfxTypeThunder = 102;
  static constexpr int sfxTypeFireInfect = 111;
  static constexpr int sfxTypeThunderInfect = 112;

  // Key input: steps between a key event and the step that reads it, and the
  // command letter of each key index in the first row.
  int latency = 0;
  std::vector<std::vector<std::string>> keyI2C{{"u", "d", "l", "r", "a", "j", "g", "c"}};

  // Battle armies, by army 0 to 3; battle set-up resets what its matches use.
  static std::vector<int> bt_team;
  static std::vector<bool> bt_exist, bt_lose, bt_with_human;
  static std::vector<double> bt_money;
  static std::vector<double> bt_atk_def;
  static std::vector<int> bt_kill;
  static std::vector<double> bt_q;
  static std::vector<std::vector<double>> bt_reg_q;
  static std::vector<int> bt_rand_q, bt_at;
  static std::vector<int> bt_tg, bt_tg0, bt_af, bt_tr, bt_tr0, bt_wp;
  static std::vector<int> bt_at_order;
  static std::vector<bool> bt_at_path_end;
  static std::vector<int> bt_cn;
  static std::vector<bool> bt_half;
  static std::vector<ObjI*> bt_castle_obj;  // not owned: the world owns its castles
  static std::vector<std::vector<std::shared_ptr<Bt_troop>>> bt_troop;
  static std::vector<std::vector<std::string>> bt_hire_id;
  static std::vector<std::vector<double>> bt_hire_price;
  static std::vector<std::vector<std::optional<std::string>>> bt_hire_h;
  static std::vector<int> bt_hired_no;
  // Ambush groups: a position code followed by the troops of that ambush.
  using AmbushEntry = std::variant<int, std::shared_ptr<Bt_troop>>;
  static std::vector<std::vector<AmbushEntry>> bt_ambush_troop;
  static std::vector<bool> bt_ambush, bt_finalblow;
  static int bt_ally_green, bt_ally_money, bt_ally_time;
  static double bt_soldier_lev;
  static bool bt_autohire;
  static bool bt_home_danger;
  static int bt_com_no;
  static bool bt_out_of_path;
  static constexpr int bt_battle_scale = 1;
  static constexpr int bt_soldier_num = 12;
  static constexpr int bt_soldier_onfield_num = 4;
  static constexpr int bt_mine_earn = 3;
  static constexpr int bt_castle_earn = 3;
  static constexpr int bt_earn_time = 330;

  // The player's last squad orders: to the whole squad or half 2, and to half 1
  static int last_command_ai, last_command_x, last_command_y, last_command_r;
  static int last_command_ai_half, last_command_x_half, last_command_y_half, last_command_r_half;

  // Damage multipliers by who strikes whom (the catch-up moves them)
  static constexpr double hac0 = 1;
  static constexpr double cac0 = 1 / 2.6;
  static constexpr double cah0 = 1 / 1.2;
  static double hac, tac, cat, cah;

  // Hit and fall constants
  static constexpr int mirThes = 20;
  static constexpr int brkGuard = 180;
  static constexpr int brkNotGuardable = 500;
  static constexpr int fallStrong = 300;
  static constexpr int fallSuperAtk = 500;
  static constexpr int brkStart = 120;
  static constexpr int brkStart2 = 180;
  static constexpr int brkStart3 = 150;
  static constexpr int fallUpLim = 240;
  static constexpr int fallhit1 = 60;
  static constexpr int fallhit2 = 120;
  static constexpr int fallhit3 = 180;
  static constexpr int allowBreakFall = 170;
  static constexpr int noFallBeforeHit2 = 120;
  static constexpr int defVy = -38;
  static constexpr int defVy2 = -25;
  static constexpr int spin1Thes = 80;
  static constexpr int spin3Thes = -89;

  // Physics of this world
  double gravity = 7;
  double friction = 1.6;
  double frictionZ = 1.05;

  // Frames of the shared effects in the sprite "global", and how they are made
  static int hitF, guardF, dustF, magicF, gopointF, icePieceF, plusoneF, plusfiveF, plusthreeF, burnSmokeF;
  static bool effectFrameIsInit;
  static inline const std::optional<std::string> hitBlend = "screen";
  static inline const std::optional<std::string> guardBlend = "screen";
  static inline const std::optional<std::string> magicBlend = "screen";
  static inline const std::optional<std::string> dustBlend = std::nullopt;
  static inline const std::optional<std::string> gopointBlend = std::nullopt;
  static constexpr bool dustZ = true;
  static constexpr bool hitZ = false;
  static constexpr bool guardZ = false;
  static constexpr bool magicZ = false;
  static constexpr bool gopointZ = false;

  // Overlay pictures and the talk box of the scene drawing
  static std::vector<std::shared_ptr<Bitmap>> bmp;  // by slot; null: drawn again
  static int talktextsize;
  static std::shared_ptr<Bitmap> talkBm;
  static std::string talkString, talktext, talkLang, talkSpt, talkApp;
  static int talkTeam;
  static bool talkHalfRes;
  static std::shared_ptr<World> dummyWorld;
  static std::shared_ptr<ObjH> dummyObj;
  static int gamepad_y;
  // The pool entry of the player's label this tick (the fight screen lifts it above all); none.
  static DisplayNode* playerLabel;
  static std::shared_ptr<Bitmap> goGoGo_LeftBm, goGoGo_RightBm;
  static std::shared_ptr<Bitmap> clear1Bm, clear2Bm, clear3Bm, clear4Bm, clear5Bm;
  static constexpr int effectdur = 15;
  static constexpr int effectdurfast = 5;

  // Mini-map: the picture being drawn, the mark rectangles, the view outline
  std::shared_ptr<Bitmap> mapBm;
  IntRect mapRect{0, 0, 4, 4};
  IntRect mapRect2{0, 0, 8, 8};
  IntRect mapRect3{0, 0, 12, 12};
  IntRect mapRect2f{0, 0, 8, 6};
  IntRect mapShape{0, 0, 0, 0};
  static constexpr std::array<uint32_t, 5> teamColor{0xFFFFFFFF, 0xFF4F9BFF, 0xFFFF7777, 0xFF00DD00, 0xFFFFD34C};
  static double mapScale;
  static int mapX;
  static int mapBottom;


  // ---- World_registry.cpp: the object registry
  // The lists hold the objects; links between objects never own (see Obj.h).
  // objOwned keeps every character and item made here alive until ReleaseAll,
  // whichever lists it has left, so a stale link still reads `deleted`.
  std::vector<std::shared_ptr<Obj>> obj;   // contact list (inObj)
  std::vector<std::shared_ptr<Obj>> objZ;  // depth list: run and drawn (inObjZ)
  std::vector<std::shared_ptr<Obj>> objT;  // short-lived effects
  std::unordered_map<std::string, std::shared_ptr<Obj>> objHash;
  std::vector<std::shared_ptr<ObjH>> objRecy;
  std::vector<std::shared_ptr<Obj>> objZ_backup, obj_backup;
  std::vector<std::shared_ptr<Obj>> objOwned;
  // Ids are the decimal text of this counter, unique for the life of the application.
  static inline uint32_t nextObjID = 1;
  // Ticks in the battle mini-map's redraw cycle; start-up sets it from the RenderTier.
  static inline int mapC_ = 12;
  int mapC = 1;  // the next mini-map slot handed out
  // Last effect made with the repeat check of AddObjT.
  int lotx = -1, loty = 0, lotz = 0, lotfi = 0;

  // nextObjID and mapC_ back to their start values (tests only).
  static void ResetRegistry();

  enum class ObjKind { Character, Item };
  // The new object's id, or none when the sprite is not loaded.
  std::optional<std::string> AddObj(ObjKind kind, const std::string& sptId, int x, int z, int facing, int team, int con, int cid,
                     const std::string& displayName);
  std::shared_ptr<ObjH> CreateObjH(const std::string& sptId, int team = -1, int con = -1, int cid = -1, int x = 800,
                                   int z = 600, int facing = 0, const std::string& displayName = "com");
  std::shared_ptr<ObjI> CreateObjI(const std::string& itemName, int team = -1, int con = -1, int x = 800, int y = 0,
                                   int z = 600, int facing = 0, const std::string& displayName = "com");
  std::shared_ptr<ObjI> AddObjI(int group, int index, int x, int z, int y, int facing, int team);
  std::shared_ptr<ObjI> AddObjI_not_inobj(int group, int index, int x, int z, int y, int facing, int team);
  std::shared_ptr<ObjE> AddObjT(int frameIndex, int x, int z, int y, int facing, double scale,
                                const std::optional<std::string>& blend, bool inDepthList, bool skipRepeat = false);
  void RemoveObjFromObjAndObjZ(Obj* o);
  void RemoveObjFromObjZ(Obj* o);
  void RemoveObjFromObj(Obj* o);
  void AddObjToObj(Obj* o);
  void AddObjToObjRecy(ObjH* h);
  void ReleaseAll();

  // ---- World_sound.cpp: the positional sound queue
  std::vector<int> sfxToPlayI;
  std::vector<double> sfxToPlayV;
  std::vector<double> sfxToPlayP;
  std::unordered_map<int, int> sfxToPlayHash;
  int last_play_sfx_77 = 0;

  void PlaySfx(int id, int x, int y, int z, bool loud = true);
  void PlayQueuedSfx();

  // ---- World_kills.cpp: kills, lives and puppet potions
  void Killed(Obj* killer, Obj* victim);
  void GetPotionPuppet(ObjI& potion, int team);
  void GetPotionPuppetHp(ObjI& potion, int team);
  void PlusLifesAfterDead(int team);
  // Per team: the clock of the next queued return of a vs reserve soldier
  // (queued by the lying handler, read by the death step).
  std::array<int, 4> rebornQueueTime{};
  // The catch-up factors move against the player: each is multiplied, then
  // the bounds apply (hiMax 0: no bounds).
  static void CatchUpAgainstPlayer(double hacBy, double tacBy, double catBy, double cahBy, double hiMax = 0,
                                   double catMin = 0, double cahMin = 0);
  // ... and back for the player, by act; cat and cah end capped at 1.
  static void CatchUpForPlayer(int act);
  // The hire sound, at most once per step.
  void PlayHireSoundOnce();
  // The text of a message key in the current language ("" when none).
  static std::string WordOf(const std::string& key);
  // A sound of G played at once at the sound volume, not queued.
  static void PlaySfxNow(int id);
  // An army in a battle-log line: its side word ("_you_", "_ally_", "_enemy_")
  // in the army's text colour; and the army's alert colour.
  static std::string ArmyName(int army);
  static uint32_t ArmyAlertColour(int army);

 private:
  void KillBonus(Obj& k, int total);
  // Effects at a character: at -150 over a ground frame, else at its height.
  void ShowAtCharacter(int frame, const Obj& o, const std::optional<std::string>& blend);

 public:

  // ---- World_step.cpp: one step of the match, its 25 stages in order
  void Run();
  // Moves the objects standing on `base` (and on them) by base's push.
  void StandedAxy(const Obj& base, std::vector<Obj*>& list);

  // ---- World_bounds.cpp: the background, its regions, obstacles and limits
  static std::vector<Bg_region> region;
  static std::vector<Bg_keypoint> keypoint;
  static std::vector<Bg_team_ai> team_ai;
  static Bg_team_ai ta;  // the battle director's current route record
  void SetBg(const std::shared_ptr<Bg>& bg);
  // The first region holding the point, bounds included; 0 when none does.
  int GetRegionFromPoint(int x, int z);

  // ---- World_camera.cpp: the camera and zoom

  // ---- World_map.cpp: the battle mini-map's dots and view frame

  // ---- World_alerts.cpp: alerts and go points
  void AlertPush(int code, const std::string& text, uint32_t colour, bool html, bool now = false);
  void AlertShift();
  // The banner countdown of vs and battle matches: an alert 7000 + n shows n steps.
  void AlertCountDown();
  void GoPointObsCheck(int x, int y, int z);
  void CheckCleanSptCache(int barIndex);

  // ---- World_keys.cpp: key records of the participant slots
  void OnKeyDownWithCode(uint32_t code, bool fromSequence = false);
  void OnKeyUpWithCode(uint32_t code);
  void OnKeyDownWithSpecialCode(const std::string& letter);
  void FillKeys0();
  void FillKeys();
  bool KeySynched();
  void ClearKey();
  // "l" and "r" exchanged, every other letter kept: the mirrored history.
  static std::string FlipKey(const std::string& letters);
  // The scene keys: "a" advances a talk, "g" skips the scene, for every local player.
  void DramaHitA();
  void DramaHitG();

  // ---- World_hash.cpp: a 64-bit digest of the match state (replays, determinism)
  uint64_t WorldStateHash() const;

  // ---- World_pairs.cpp: the contact and box tests of one pair
  // p1's broad box never starts right of p2's. Contacts first, then the
  // attacks of p2 on p1 with the clash test, then (no clash) p1 on p2.
  void Interact(Obj& p1, Obj& p2);
  // Attacks of `a` against `v`: false when a clash was found.
  bool CheckAttackBody(Obj& v, Obj& a, bool clashTest = false);
  // The current attack box of `a` (pa_box, pa_atk) against v's attacks:
  // false when it met one.
  bool CheckAttackAttack2();
  // v's box `b1` of attack `atk1` against the current box of `a`: false when
  // they overlap; the clash is recorded.
  bool CheckAttackAttack3(const Box& b1, const Attack& atk1);
  // The current attack box of `a` against v's body: false when it touched.
  bool CheckAttackBody2();
  // A box of a frame placed in the world (mirrored when its object faces left).
  struct PlacedBox {
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
  };
  // Open intervals on all three axes: boxes that only touch do not overlap.
  static bool Overlaps(const PlacedBox& p, const PlacedBox& q);
  // The attack of table index `ref`, or none when the table has no such entry.
  static const Attack* AttackAt(int ref);
  // The object credited with `o`'s attacks (itself when none is set).
  static Obj* OwnerOf(Obj& o);
  // Scratch of the pair tests: the two sides, the current attack box of `a`
  // placed, its attack, and v's body team.
  Obj* pv = nullptr;
  Obj* pa = nullptr;
  const Box* pa_box = nullptr;
  const Attack* pa_atk = nullptr;
  PlacedBox pa_placed;
  int pv_team = -1;

  // ---- World_contact.cpp: pushing apart, landing on, grabbing and riding
  void CheckRepel(Obj& p1, Obj& p2);
  // `top` is the platform's first body box top; `bottom` is not read.
  bool CheckLand(Obj& l, Obj& p, int top, int bottom);
  bool CheckRide(ObjH& r, ObjH& m);
  bool CheckCatch(ObjH& c, ObjH& v);
  // The contact measures of the pair under test.
  int tw = 0, tt = 0, th = 0, dx = 0, dy = 0, dz = 0;
  double s = 0, w1 = 0, w2 = 0;

  // ---- World_hits.cpp: attack resolution
  void ImplementAttack(Obj& attacker);
  // The current hit: the record under resolution and what it has decided so
  // far; the victim reactions read and change it.
  Obj* attacker = nullptr;
  Obj* victim = nullptr;
  AttackingInfo ainfo;
  int iai = 0;
  const Attack* a1 = nullptr;
  const Attack* a2 = nullptr;  // the victim's clashing attack; none when not a clash
  ObjH* vhdr = nullptr;
  ObjH* vrid = nullptr;
  ObjH* vcau = nullptr;
  ObjH* ahdr = nullptr;
  int sfxType = 0;
  double evx = 0, evy = 0, evz = 0;
  int aFacing = 0;
  double victimG = 0;
  int backAdd = 0;
  bool victimInFallAct = false;
  bool victimInLieAct = false;
  bool hero_victim_protect = false;

 private:
  // The record kinds of the dispatch, each on the current hit.
  bool SkipRecord() const;
  void Hit();
  void HitByItem();
  void ReboundAttacker();
  void OfferPickUp();

 public:
  // ---- World_grants.cpp: records that catch, mount, pick, heal, hire, lift
  void CatchVictim();
  void MountVictim();
  void PickOrDrink();
  void Heal();
  void BeHired();
  void Levitate();

  // ---- World_damage.cpp: the victim's counters, knock-back and damage
  void SetVictimCounters();
  void SetVictimVs();
  // Effective strength of the attacker's owner on the victim (effStr).
  void EffectiveStrength();
  // hpDeducted: the attack's hp by the HP tier and effStr.
  void TieredDamage();
  double effStr = 0;
  int hpDeducted = 0;
  int brk_to_add = 0;
  int stun_to_set = 0;

 private:
  void HitStunDecay();
  // The first row whose threshold the victim's hsd is above divides the damage,
  // adds to hsd and stops or halves the victim's hit stop.
  struct DecayRow {
    int above, divisor, hsdAdd;
    bool stunZero;
  };
  void CutByHitStun(const DecayRow (&rows)[4]);
  // HP loss, drains, cards and the slot's count of one hit; the kill or the
  // boss held at 1 HP. `levitation` gives the circle's own drain rules.
  void ApplyDamage(bool guarded, bool levitation = false);
  void KillOrHoldBoss(bool guarded);
  void Drains(Obj& o, Obj& v, bool levitation);

 public:
  // ---- World_victims.cpp: the struck object's reaction to the current hit
  void AttackItemVictim();
  void AttackHumanVictim();
  void AttackHorseVictim();
  // A reflected projectile turns back and changes sides.
  void ReboundBlast(ObjI& projectile, Obj& deflector);
  // The match generator's draw for the current reaction's sound choices.
  static inline double sfx_rand = 0;

 private:
  // A spark of the current hit at its point.
  void HitSpark(bool guard, double scale);
  // The sound tables of the current hit; `knockDown`: the heavy sound of the knock-down path.
  int GuardSfx() const;
  int LightHitSfx() const;
  int HeavyHitSfx(bool knockDown) const;
  // Queues a hit sound at the hit point (a fire hit adds its flame).
  void QueueHitSfx(int id, bool loud);
  // The guard of the current victim `v` holds against the attack.
  bool GuardHolds(const Obj& v) const;
  // A guard break of `v` facing against the push; `halve`: slow the ground slide.
  void BreakGuard(ObjH& v, bool halve);
  // Ice, fire or shock; false: the kind has no reaction of its own.
  bool ElementalReaction(ObjH& v);
  void StructureFalls(ObjI& s);
  void CastleFalls(ObjI& s, int army, int owner);
  void StructureCaptured(ObjI& s, int army, int owner);
  // The army that takes over a fallen army's force, or -1.
  int JoiningArmy(int fallen, int army) const;
  void JoinArmy(int fallen, int into);
  void HolderGuardBreak();

 public:
  // ---- World_rules.cpp: the census, win check and end-of-stage wait of vs
  //      and battle matches, and the duel catch-up
  void RunWinCheck();
  void RunDuelCatchUp();
  // Which teams have a player slot (teamHasHuman, four teams): taken when a
  // match is set up, as the damage step reads it in every kind of match.
  void TeamCensus();

  // ---- World_army.cpp: hiring, strike-backs, ambushes and the green army's side
  // Hires hire slot `s` of army `a` when its troop is used up and the army can pay.
  void TryHireTroop(int a, int s, bool autoHire = false);
  void StrikeBack(int a);
  // The army's next ambush group: at (x, z) when given, else around the view
  // or, for reinforcements, before the army's base.
  void AmbushOut(int a, bool reinforcement = false, int x = -1, int z = -1);
  void AllyGreen();
  void GreenTurn();
  // A new mount under `rider`; a soldier's is its own, silent and dustless.
  std::shared_ptr<ObjH> MountSoldier(ObjH& rider, const std::string& sptId, bool appA);
  // The beast a hero of its own rides in battle ("sinan", "azrael", "livermore"); null for the rest.
  static const char* HeroOwnMount(const std::string& sptId);

 private:
  std::shared_ptr<ObjH> FieldSoldier(int a, const Bt_troop& t, int i,
                                     const std::vector<ObjH*>& commanders, double level);
  void FinishSoldier(ObjH& o, int a, const Bt_troop& t, const std::optional<std::string>& h);
  void SpawnAmbushTroop(int a, const Bt_troop& t, bool reinforcement, int x, int z);
  double HalfWidth() const;
  // The first m troops refilled, the army's heroes rallied.
  void RefillAndRally(int a, size_t m);

 public:
  // The army's hire slots whose troop is in play.
  static void CountHired(int a);

  // ---- World_battle.cpp: the time limit, director, green alliance and minute
  //      events of battle matches
  void RunBattleTimeLimit();
  void RunBattleDirector();
  void RunGreenAlliance();
  void RunMinuteEvents();

 private:
  // The director's orders for computer army r.
  void DirectArmy(int r, ObjH* player);

 public:

  // ---- World_story.cpp: the story director of story matches and the spawns
  //      of its bars
  void RunStoryDirector();
  void AddStoryObj(const std::shared_ptr<StoryObj>& entry);
  void AddDramaObj(const DramaObj& actor);
  void CheckEnemyAlive();
  void CheckBossEffect();
  void ClearStoryO();
  // The first action group of the item sprite of that name (any case), or -1.
  static int ItemGroupNamed(const std::string& name);
  // Hangs `item` on the first object of objZ playing `actorId`, if any.
  void AttachItem(ObjI& item, const std::string& actorId);

  // ---- World_scene.cpp: the scene cast, its backups and story helpers, and
  //      the playback of a bar's scene
  void BackupObj();
  void RestoreBackupObj();
  void RemoveSubStageObj();
  void RemoveSubStageObjFrom(std::vector<std::shared_ptr<Obj>>& list);
  void KillSoldiersObj();
  void KillAllComTeammatesObj();
  void Min_2_Lives();
  void StartAddHalfHp();
  void StartFullHp();
  void AutoGetPuppetPotion();
  // A taken bar's scene words: the state word, its actors, its actions.
  void ApplyDramaWords(const StoryDrama& drama);
  void SkipDrama();
  void DramaStep();
  // One move of the current action to every object playing its actor id.
  void HandOutMove(const std::shared_ptr<DramaA>& move);

 private:
  // World_story.cpp: the director's steps
  void StoryLimits();
  void StoryLossAndEndWait();
  void StoryEffectCountdown();
  void StoryThunder();
  void TakeBar();
  void ApplyBarEffect(const std::string& effect);
  void StoryMusicDown();
  // Removing an object from the match (Delete, ReleaseAll, out of every list).
  void RemoveForGood(Obj& o);

 public:

  // ---- World_draw.cpp: the scene drawing
  void DrawOnStage();
  // The objects stacked on an object, each followed by those stacked on it.
  void DrawCombinedOnStageStandedBy(const std::vector<Obj*>& list);
  // Background item layers draw as items of the drawing-only world.
  static void PlugInBgItems();

 private:
  World(int width, int height, bool playing);
  static void InitEffectFrame();

  // World_step.cpp
  void SceneKeys();
  void StepCounters();
  void TimeLimit();
  void NoHitCountdown();
  void RunObjects();
  void RunEffects();
  void PairInteractions();
  void ResolveHits();
  void ApplyPushes();
  void PlaceCarried();
  void DepthSort();
  void SortStandedBy(std::vector<Obj*>& list);
  std::vector<std::shared_ptr<Obj>> runList_;  // the objects RunObjects runs, reused

  // World_bounds.cpp: obstacles and stage limits
  void ObsAndBounds();
  void PushOutOfObstacles(Obj& o);

  // World_camera.cpp: the focus box, kept from step to step (-999: empty)
  void Camera();
  void FocusAdd(const Obj& o, int dx);
  int focusX1 = -999, focusY1 = 0, focusX2 = 0, focusY2 = 0;

  // World_map.cpp
  double MapX(double x) const;
  double MapY(double z) const;
  void PaintMapDot(const Obj& o);
  void MapFrame();

  // World_keys.cpp
  void AppendToLocalSlots(const std::string& letter);

  // World_draw.cpp
  void DrawTalk();
  void DrawStoryEffect();
};
