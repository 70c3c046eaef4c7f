#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "objects/Obj.h"

struct A_KeyTgr;
struct RenderedPic;

// A character of a match: heroes, soldiers, bosses, clones, hirelings and
// mounts (a mount is a character whose sprite is of the horse kind). One
// header for the whole record; the groups below are headed by the source that
// implements them. Links to other objects follow Obj's rule: non-owning.
struct ObjH : Obj {
  using Handler = void (ObjH::*)();
  using AiApproachFn = bool (ObjH::*)();
  using AiAttackFn = void (ObjH::*)();

  // ---- ObjH.cpp: constants, class-wide state, construction and set-up
  // Squad orders.
  static constexpr int cmd_KeepClose = 0;
  static constexpr int cmd_Come = 1;
  static constexpr int cmd_Stay = 2;
  static constexpr int cmd_GoThere = 3;
  static constexpr int cmd_FreeMove = 4;
  static constexpr int cmd_GoThereThenFree = 5;
  // Stamina costs.
  static constexpr int stRollDeducted = 150;
  static constexpr int stDashDeducted = 150;
  static constexpr int stJumpDeducted = 100;
  // Puff pacing of the smoke and dust makers.
  static constexpr int smokeLimit = 2;
  static constexpr int dustLimit = 8;
  // Movement and fall constants.
  static constexpr double diaDiv = 0.7;
  static constexpr double zDiv = 0.5;
  static constexpr double zDiaDiv = 0.35;
  static constexpr double diaDivDash = 0.9;
  static constexpr double zDivDash = 0.25;
  static constexpr double zDiaDivDash = 0.225;
  static constexpr double defDashAttackVy = -2;
  static constexpr double fall1y = -15, fall2y = 10, fall3y = 35;
  static constexpr double fall6y = -20;
  static constexpr double spin2y = 20;
  static constexpr double bfVx = 15, bfVy = -27;
  static constexpr double rebThes = 40, rebVy = -30;
  static constexpr int rebStun = 3;
  static constexpr int rotateC0 = 1;
  static constexpr int rotateCmin = -1;
  static constexpr int ridTurnL = 4;

  // Class-wide state of the running match.
  static inline int diff = 0;
  static inline double diff01 = 0, diff02 = 0, diff30_add1 = 0;
  static inline int mp_recover = 0;
  static inline int hp_recover = 0;
  static inline int st_recover = 0;
  static inline std::vector<std::shared_ptr<Obj>>* wobj = nullptr;   // the world's contact list
  static inline std::vector<std::shared_ptr<Obj>>* wobjZ = nullptr;  // the world's depth list
  // Side of the next ice piece: flips per piece and is never reset in a run.
  static inline double dir = -1;
  // Back to the start values (tests): everything above except `dir`.
  static void ResetClass();
  // The group's action at (type, index), or none (also for no group).
  static std::shared_ptr<Action> ActionOf(const ActionGroup* g, int type, int index);
  // A move's action in this character's own sprite, or none.
  std::shared_ptr<Action> MoveAction(const A_KeyTgr& t) const;

  // Action groups, handlers and the queued action.
  std::shared_ptr<ActionGroup> normalAg, guardAg, catchAg, heavyAg, rideAg;
  // By action type, then index; filled at construction.
  std::array<std::vector<Handler>, 4> funcs;
  int nextAgi = 0, nextAti = 0, nextAi = 0;
  AiApproachFn AiApproach = nullptr;
  AiAttackFn AiAttack = nullptr;
  bool rn = false;
  bool have_fall_action = true;
  bool wasHorse = false;

  // The sprite's rendered-picture lists for this appearance, shared by every
  // character of the sprite and appearance. Looked up on each use (created
  // when missing): the sprite replaces its caches between matches, so a kept
  // reference would outlive them.
  std::vector<std::shared_ptr<RenderedPic>>& rPA();
  std::vector<std::shared_ptr<RenderedPic>>& rPA_2();
  std::vector<std::shared_ptr<RenderedPic>>& rPAH();
  std::vector<std::shared_ptr<RenderedPic>>& rPA_2H();

  ObjH(std::string id, World* world, std::shared_ptr<Spt> spt, std::string displayName = "com", int team = -1,
       int con = -1, int cid = -1);

  void SetSpt(std::shared_ptr<Spt> sprite) override;
  void SetApp(const std::string& letter) override;
  void SetLevel(double level, int hpPercent = 100) override;
  void TryLoadUpperBody(int frameIndex);
  void TryLoadLowerBody(int frameIndex);
  // Clears the per-life state for reuse from the world's recycle list.
  void Reset();
  // The per-tick step of a character or mount.
  void Run() override;

 private:
  // Stages of Run, in their order.
  void StepInputOrAi();
  void StepCharacterLinks();
  void StepMountLinks();
  void StepMain();
  void StepFrame();
  void StepCounters();
  // The ended action's successor; also after a frame missing from the data.
  void EnterNextAfterAction();
  void EnterCatchHold();
  // A mount this character rode lets go of it.
  void ReleaseMount(ObjH& mount);
  // A lost rider leaves the mount: a grounded mount keeps a quarter of its speed.
  void DropRider();

 public:

  // ---- ObjH_actions.cpp: the handler table
  // Fills the basic and attack rows; the same table serves every group.
  void AssignFunc();

  // ---- ObjH_keys.cpp: key decoding and computer key entry
  int keyP = 0;
  bool pU = false, pD = false, pL = false, pR = false;
  std::string keyS = "----------";
  std::array<int, 10> keyL{-100, -100, -100, -100, -100, -100, -100, -100, -100, -100};
  std::string keyS1, keyS2, keyS3, keyS4, keyS5;
  int facingb4 = 0;
  // Decoding: the held bits into the four directions, the history into
  // keyS1..keyS5 relative to the facing, and the expiry of the fresh letters.
  void SetKeyP();
  void SetKeyS();
  void CheckKeySTimeout();
  // A command that started an action is used up (on a ridden mount: the rider's).
  void InsertDummyKeyS();
  // "ja"/"aj": the jump takes the "j", the "a" stays pending.
  void InsertDummyKeyA();
  // The computer player types letters (screen directions) or holds a key.
  void AiInsertKey(const std::string& keys);
  void AiPressKey(int key);
  // The step's input block after the facing check: a ridden mount takes its
  // rider's keys, a player decodes what changed, a computer's letters expire.
  void KeyInput();
  // A letter arrived in this step or one of the 14 before.
  bool KeyFresh(int position) const;
  // No held direction and no command: a lost or hurt rider steers nothing.
  void ClearSteering();
  // No decoded letter, held bit or direction: input ignored, or a scene move.
  void DropKeys();

  // ---- ObjH_move.cpp: ground movement (the fields also serve jumps, rolls and dust)
  double st_s = 0;
  bool allowsom = true;
  int rotateC = 1;
  int ridTurnC = 0;
  int runstopTime = 0;
  int invCwhenDoneRoll = 0, invC2whenDoneRoll = 0;
  int lfooty = 0;
  int dust = 0;
  int lastSmokeTime = 0, lastDustTime = 0;
  double xx = 0, zz = 0;  // scratch displacement of the running handler
  // Standing, walking, running and dashing.
  void A_stand();
  void A_walk();
  void A_run();
  void A_run_drama_loop();
  void A_run_stop();
  void A_dash_start();
  void A_dash_back_start();
  void A_dash();
  void A_dash_back();
  void A_dash_air();
  void A_dash_air_back();
  void A_dash_land();
  // A run ends in its stop action, with sound and dust; `mountRules` lets a
  // mount with HQ attack or get up instead.
  void StopRun(bool mountRules);

  // ---- ObjH_jump.cpp: jumps, rolls and landings, the basic guard and the spin
  bool faceFwdVx = false;
  bool CheckRoll();
  bool CheckRollAfterLand();
  bool CheckDashAfterLand();
  bool CheckSomerSault();
  void A_jump_start();
  void A_jump_forward_start();
  void A_jump();
  void A_jump_forward();
  void A_jump_land();
  void A_roll();
  void A_sky_roll();
  void A_somersault();
  void A_somersault2();
  void A_rotate_end();
  void A_final_land();
  void A_basic_guard();
  void A_rotate();
  // The forward sky roll at dash speed, into the depth by `up`/`down`.
  void SkyRollStart(bool up, bool down);

  // ---- ObjH_attack.cpp: key tests, their shared terms, and the attack handlers
  bool CheckRun();
  bool CheckJump();
  bool CheckDash();
  bool CheckDashAir();
  bool CheckGuard();
  bool CheckReleaseGuard();
  bool CheckRotate();
  bool CheckAttack();
  bool CheckRunAttack();
  bool CheckJumpAttack();
  bool CheckDashAttack();
  bool CheckDashBackAttack();
  void A_attack1();
  void A_attack2();
  void A_attack3();
  void A_attack4();
  void A_up_attack();
  void A_down_attack();
  void A_forward_attack();
  void A_jump_attack();
  void A_jump_up_attack();
  void A_jump_down_attack();
  void A_jump_forward_attack();
  void A_dash_attack();
  void A_dash_up_attack();
  void A_dash_down_attack();
  void A_dash_forward_attack();
  void A_dash_back_attack();
  void A_run_attack();
  void A_back_attack();
  void A_basic_catch();
  void A_pick_item();
  void A_picked_item();
  void A_kneel();
  // Terms the tests and handlers share.
  bool AttackPress() const;
  bool JumpPress() const;
  bool HoldingForward() const;
  bool HoldingBackward() const;
  bool AnyDirection() const;
  void TurnToHeldKey();
  // The three-letter run commands count only while fresh on a player's keys.
  bool RecentCommand() const;
  void ChargeStamina(double n);
  bool GroupHas(int type_, int index) const;
  bool FinalTick() const;
  bool FrameEndTick() const;
  void Ask(int type_, int index);
  void Sound(int sfx);
  // Speeds of the sprite at the current group's rates.
  double WalkSpeed() const;
  double RunSpeed() const;
  double JumpSpeedX() const;
  double JumpSpeedY() const;
  double DashSpeedX() const;
  double DashSpeedY() const;

  // ---- ObjH_routines.cpp: routines the handlers share
  // Run velocity in the plane; the start of a dash forward or back.
  void Run_Displace();
  // The run velocity at a fixed speed.
  void Plane_Displace(double speed);
  void DashStarted();
  void DashBackStarted();
  void StartDash(int index, int side);
  // Feet at or below the ground while not rising: on the ground, asks for
  // (type, index) of the group (of the normal group when the group lacks it or
  // holds nothing), puffs dust and answers true.
  bool IfLandSetATo(int type, int index);
  void CheckHP0();
  bool TryGotoAction(int type, int index);
  void MakeDust();
  void MakeDustNow();
  void MakeBurnSmoke();
  void MakeBurnSmoke3();
  void MakeBurnSmoke3Land();
  void CreateIcePieces();
  void CreateIcePieces2();

  // ---- ObjH_physics.cpp: motion by frame, keys, gravity and friction; guard; carried objects
  void Physics();
  void CalcGuard();
  void PosRider() override;
  void PosCatchee() override;
  void PosItem() override;

  // ---- ObjH_regen.cpp: regeneration, stage drain rules and low-health cards
  void Regenerate();

  // ---- ObjH_creations.cpp: items and clones made by the frame's creation points
  void MakeFrameCreations();

  // ---- ObjH_triggers.cpp: special moves from key sequences, squad-command keys
  void RunKeyTriggers();
  void RunSquadKeys();
  // The move's mana and health costs can be paid now.
  bool CanPayMove(const A_KeyTgr& t) const;

  // ---- ObjH_hurt.cpp: flinches, falls, rebounds, spins and breakfalls (handlers of the hurt row)
  void A_hit1();
  void A_hit2();
  void A_hit3();
  void A_hit1_back();
  void A_hit2_back();
  void A_hit3_back();
  void A_fall1_4();
  void A_fall5();
  void A_fall6();
  void A_fall7();
  void A_fall8();
  void A_fall_back1_2();
  void A_fall_spin1();
  void A_fall_spin2();
  void A_fall_spin3();
  void A_breakfall();
  // A breakfall when the keys ask for one.
  void CheckBreakFall();
  // A faller reaching the ground: rebound or lie.
  void CheckFall5();

 private:
  bool IceArmoured() const;
  // A beaten ice-armoured faller shatters at once; true when it did.
  bool ShatterInAir();
  // Landing of a fall protects some characters for a while.
  bool LieProtected() const;
  // A story spawn marked to be spared while lying, or of a boss group.
  bool StorySpared() const;
  // Mission and training stages: a protected faller at the left bound moves the bounds.
  void ShiftBoundsForLanding();
  // What every fall resets when the character comes to lie.
  void EndFallCounters();

 public:

  // ---- ObjH_lie.cpp: lying, getting up, guard breaks and dizziness (handlers of the hurt row)
  void A_lie();
  void A_getup();
  void A_lie_roll();
  void A_lie_turn();
  void A_lie_hit();
  void A_breakguard();
  void A_breakguard_sky();
  void A_stepback();
  void A_dizzy();
  void A_caught();
  void A_caught_struggle();
  void A_caught_hit();
  void A_fall_hit_wall();
  // The invincibility of a character that starts getting up.
  void GetUpInvc();

 private:
  void LyingBeaten();
  void LyingAlive();
  // Stamina of a roll, and the invincibility it leaves when it ends.
  void PayRoll();
  void SetRollInvc();
  // At a roll's end the pending invincibility replaces a weaker one.
  void ApplyRollInvc();
  // Faces against a motion faster than `speed`.
  void FaceAgainstMotion(double speed);

 public:

  // ---- ObjH_struck.cpp: the entry points of a struck character and the elemental falls
  void ToActionHit(int index) override;
  void ToActionFall(int index) override;
  void ToActionIce() override;
  void ToActionFire(int count) override;
  void ToActionThunder(int level) override;
  void ToActionGuard(int index) override;
  // Ice armour sheds chips; a frozen character's ice breaks.
  void CheckIceBreak() override;
  void A_fall_ice();
  void A_fall_fire();
  void A_fall_thunder();

 private:
  // The group that has hurt action `index`: the current one, else the normal
  // one; -1 when neither has it.
  int ReactionGroup(int index) const;
  // A held character is let go; a free one leaves its mount and drops its item.
  void LetGoOfCatcher();
  void LeaveMountAndItem();
  // Enters the frozen, burning or shocked fall of `index` as the entry points
  // do (a held one is only let go); false when neither group has it.
  bool EnterElementalFall(int index);
  // Starts (group, hurt, index) at once, as a request of this tick.
  void StartHurt(int group, int index);
  // The hurt sound with the chance `p` of the platform draw.
  void HurtSound(double p);
  // The burning and electrified falls share their first steps.
  void ElementalFallBody(int index);
  // Burning and shock: the combo guard and the facing against the push.
  void ElementalStruck();

 public:

  // ---- ObjH_delete.cpp: leaving the match for good
  void Delete() override;
  void ReleaseAll() override;

  // ---- ObjH_death.cpp: the step of a beaten character (death, respawn and lives)
  void BeatenStep();
  // A bound mount comes back under its owner, who gets on.
  void HorseRebornBeneathOwner();
  // The beaten tick's effects ran for this defeat (the counter can rest at 151).
  bool beatenEffectsDone = false;

 private:
  void BeatenTickEffects();
  void BeatenVs();
  void BeatenStory();
  void HirelingComesBack();
  void StoryEnemyBeaten();
  // Places the character beside the hero it comes back to; false: none found.
  bool ComeBackNearHero();
  // The beaten-hero procedure; `vsKind` lets an enemy backup enter.
  void BeatenHero(bool vsKind);
  void BackupTakesOver(std::string& log);
  void PlayerTakesOverTeammate(std::string& log);
  // Teammates that followed this character follow `next`.
  void FollowersTo(ObjH& next);
  // Card 4 or, when `friendsGrieve`, the friends' sorrow; `log` is the
  // defeat's pending line.
  void Sorrow(std::string& log, bool friendsGrieve = true);
  // A bound mount counts toward coming back while its owner stands at ease.
  void WaitForOwner();
  // Off the drawing list for good; without a slot into the world's pool.
  void LeaveForGood();

 public:

  // ---- ObjH_battle.cpp: the battle kind of the beaten step
  void BattleBeatenStep();

 private:
  void TroopMemberBeaten();
  void TroopMemberWaits();
  void TroopMemberComesBack();
  // A soldier whose troop has no reserve never returns.
  void SoldierGivenUp();
  // Another player of the same device, else the best-scored camp or castle.
  Obj* FindRebornPlace();
  // Smaller is better.
  int RebornScore(const Obj& structure) const;
  // Two draws around `at`; none when there is nowhere to go.
  void PlaceForReborn(const Obj* at);

 public:

  // ---- ObjH_story.cpp: scene actor control, story members set up again
  void DramaAI();
  void StoryObjReborn(bool firstSpawn);

 private:
  // The mount of an enemy entry that gives one (or whose sprite rides).
  void StoryMount(bool firstSpawn);
  // The three kinds of scene move.
  void DramaWalk(const DramaA& m);
  void DramaInstant(const DramaA& m);
  void DramaNamedAction(const DramaA& m);

 public:

  // ---- ObjH_custom.cpp: the handler of data-defined actions, homing targets
  void A_Custom();
  // The nearest enemy character or standing structure in a near region.
  void FindTg();

  // ---- Riding, holding and throwing
  ObjH* horseOwner = nullptr;
  ObjH* ownHorse = nullptr;
  int horseLife = 0;

  // ---- Death, respawn and lives
  int rebornTime = 0;
  bool lhw = false;
  Obj* rebornNearHero = nullptr;
  Obj* rebornNearSoldier = nullptr;
  Obj* rebornCastle = nullptr;
  double rebornDist = 0;
  double rebornShortestDist = 0;
  double hpRate = 0;

  // ---- ObjH_squad.cpp: squad orders and region pathing
  void CommandCome(int x, int z);
  void CommandGo(int x, int z);
  void CommandMove();
  // Walks from key point to key point toward region g; always false (not in reach).
  bool AiApproachRegion(int g);
  int commanding = 0;
  int commandcounter = 0;
  int goAI = cmd_KeepClose;
  int gox = 0, goz = 0;
  int gor = 0;
  int gos = -1;
  bool approachGoPoint = false;
  int half_i = 1;
  bool listenAllHuman = false;

  // ---- ObjH_ai.cpp: computer player: targets and dispatch
  void AI();
  // A full scan (neither riding nor holding) also weighs free mounts and items.
  void ChooseTarget();
  void AiFollowCommanderWhenNoTarget();
  void ApproachGoPoint();
  // Steering: pressing a direction releases its opposite.
  void AiPressLeft();
  void AiPressRight();
  void AiPressUp();
  void AiPressDown();
  void AiReleaseLR();
  void AiReleaseUD();
  // Against the facing: a run ends.
  void AiStopRun();
  Obj* tg = nullptr;
  Obj* tgh = nullptr;
  Obj* tgi = nullptr;
  int pollWait = 0;
  bool withFriend = false;
  bool sameLine = false;
  bool aiAtk = false;
  bool escTg = false;
  bool hasCommander = false;
  bool inFallAct = false;
  int tgdx = 0, tgdz = 0, tgdxA = 0, tgdzA = 0, tgdxzA = 0;
  int godx = 0, godz = 0, godxA = 0, godzA = 0;
  int tgRQ = 0, myRQ = 0;
  // Shared by every character: the last computation's values.
  static inline bool faceTg = false;
  static inline bool tgDash = false;

  // ---- ObjH_approach.cpp: computer player: approaches
  bool AiApproachMelee();
  bool AiApproachRange();
  bool AiApproachWithItem();
  void AiApproachItem();
  void AiApproachHorse();
  void AiApproachCastle();
  void AiApproachCamp();

 private:
  // The target lies in another region far away: walk the region links (true).
  bool AiRegionWalk();
  void AiLineUp(int deadZone);
  void AiStepOff();
  // The target does not outreach this character along its line.
  bool AiLiningUpTest() const;
  bool AiTowardTarget() const;
  // A rider not facing its target: the obstacle push or a turn; false when it turned.
  bool AiRiderNotFacing(bool ranged);

 public:
  // A ranged character on foot stands this far from its target, and shoots
  // from no farther than kRangedShotReach: within it the narrowest view still
  // shows it on the side behind the hero, where the camera's lead leaves the
  // least room.
  static constexpr int kRangedStandOff = 450;
  static constexpr int kRangedShotReach = 500;
  // A character allowed past the scroll limits (a story's foe) stands out of
  // every view there: one that fights at range first comes this far inside.
  static constexpr int kInsideLimits = 150;
  // -1 when it stands past the left limit (less kInsideLimits), 1 past the right one, else 0.
  int AiBeyondLimits() const;

  // ---- ObjH_aiattack.cpp: computer player: attacks, special moves and defence
  void AiAttackMelee();
  void AiAttackRange();
  bool AiAttackMove();
  void AiDefend();

  // ---- ObjH_draw.cpp: drawing, overhead bars and labels (DrawCombinedOnStage, DrawOnStage)
  int LabelBig = 0;
  // Limb by limb: every limb picture of the frame is its own pool entry.
  void DrawCombinedOnStage() override;
  // Each half from the sprite's render cache: one pool entry per half.
  void DrawOnStage();
  // The label, order label, bars and lives mark, after the body.
  void DrawHpBar();
  // Scratch of one drawing call, shared by the body and the overhead display.
  static inline int drawX = 0, drawZ = 0;
  static inline bool skipDrawF = false;
  static inline int bmX = 0, bmY = 0;
  static inline int tempj = 0;
  static inline double tempf = 1;
  static inline bool skipDrawBar = false;

 private:
  // Steps shared by both ways up to the shadow; whether the body shows.
  bool DrawShadowAndCull();
  void DrawHalf(bool upper, bool cached);
  // Both ways of drawing: shadow, body (limb by limb or from cached halves), overhead display.
  void DrawFigure(bool cached);
  void DrawLabel();
  void DrawOrderLabel();
  void DrawBars();
  int LabelKind() const;
};
