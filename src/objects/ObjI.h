#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objects/Obj.h"

struct RenderedPic;

// Everything drawn from the shared sprite "item": pickable items, potions,
// projectiles and blasts, item effects and battle structures. The kind is the
// action group's type (ite_type); a table of action functions by action index
// carries each kind's behaviour. Links follow Obj's rule: non-owning.
struct ObjI : Obj {
  using ActionFn = void (ObjI::*)();

  // ---- ObjI.cpp: the item's record, step, physics, debris and removal
  int dura = 0;
  int dura0 = 0;
  int duraFull = 0;
  int duraD = 0;
  int lifeTime = 0;
  int MLifeTime = 0;
  double repelVx = 0;
  Obj* attachO = nullptr;   // a stuck explosion's victim; a gate's structure
  Obj* attachO2 = nullptr;  // the object a projectile or item effect follows
  int attachx = 0, attachy = 0, attachz = 0;
  int attachOf = 0;
  int attachf = 0;  // a gate's frame base
  int attachor = 0;
  std::optional<double> vz0;  // unset counts as between -1 and 1
  int repair = 0;
  std::optional<std::string> blend;  // "screen" or none
  double scale = 1;
  std::vector<ActionFn> funcs;  // by action index; a null entry is no function

  ObjI(std::string id, World* world, std::shared_ptr<Spt> spt, std::string displayName = "com", int team = -1,
       int con = -1, int cid = -1);

  void setAGProperties();
  void Run() override;
  void SetA(int group, int type, int index) override;
  void MakeDustNow();
  void Delete() override;
  void ReleaseAll() override;
  void CheckClearAedList() override;

  // The "item" sprite's render-cache lists of appearance "0", looked up on
  // each use (the sprite replaces its caches between matches).
  std::vector<std::shared_ptr<RenderedPic>>& rPA();
  std::vector<std::shared_ptr<RenderedPic>>& rPAH();

  void Physics();
  void CreatePieces();
  void ResetRepelW();
  int nextAgi = 0, nextAti = 0, nextAi = -1;
  double dir = -1;  // side of the next debris piece; alternates across breakings

  // ---- ObjI_actions.cpp: the action functions, projectiles and blasts
  void AssignFunc();
  void CheckBlastBreakAndExplode();
  void Bla_HitLand();
  void A_ground();
  void A_drop();
  void A_hea_sky();
  void A_throw();
  void A_held();
  void A_45();
  void A_90();
  void A_bla_explodeGround();
  void A_bla_explodeAttack();
  void A_bla_sky();
  void A_bla_breakGround();
  void A_bla_breakAttack();
  void A_bla_breakHit();
  void A_bla_effect();
  // The group's basic list holds an action at `index`.
  bool Has(int index) const;
  // The last tick of a frame marked last.
  bool EndOfAction() const;
  // Shows frame `index` of the sprite (none past its frames).
  void ShowFrame(int index);
  // The flag of a battle structure shows `army`'s colours (the neutral flag
  // for none); a flag destroyed meanwhile is left alone.
  static void ShowArmyFlag(Obj& structure, int army);

  // ---- ObjI_flights.cpp: the special flights of projectiles
  double bvx = 0, bvz = 0;  // scatter of an arrow of an arrow rain
  static inline int tgx = 0, tgz = 0;  // target point scratch of the special flights
  void SpecialFlight();

  // ---- ObjI_draw.cpp: drawing (DrawCombinedOnStage)
  void DrawCombinedOnStage() override;
  // A structure's durability bar and its money pop-up.
  void DrawStructureBar(double drawX, double drawZ);

 private:
  void CreateFromPoints();
  void EndOfDurability();
  void LetGoOfHolder();
  // ObjI_actions.cpp
  bool CountLifeTime(bool blinks);
  void Follow(bool inFlight);
  void Spin();
  void RunStructure();
  void RunGate(ObjI& structure);
  void Sound(int sfx);
  void LeaveContactList();
  void TumbleVelocities();
  void SwitchDirect(int index);
  void StartAttackExplosion();
  // ObjI_flights.cpp
  void ArrowRain();
  void Boomerang();
  void GrowingBall(int size);
  void HomingBall(int level);
  void HomingBat();
  void HomeOrSpeedOn(int homingSteps, double step, double stepZ, double capZ, double climb, bool bat);
  void CycleBallFrames();
  void AimAt(const Obj& target);
};
