#include "objects/ObjH.h"

#include "core/C.h"
#include "data/Global.h"
#include "sprite/Spt.h"

namespace {

// Sprites whose computer player fights at range.
bool RangedSprite(const std::string& id) {
  return id == "shawn" || id == "z_archer01" || id == "z_woman01" || id == "z_dagger01";
}

std::shared_ptr<ActionGroup> GroupAt(const Spt& spt, int index) {
  return index < static_cast<int>(spt.actionGroup.size()) ? spt.actionGroup[index] : nullptr;
}

}  // namespace

std::shared_ptr<Action> ObjH::ActionOf(const ActionGroup* g, int type, int index) {
  if (!g || type < 0 || type >= static_cast<int>(g->action.size())) return nullptr;
  const auto& list = g->action[type];
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

void ObjH::ResetClass() {
  diff = 0;
  diff01 = diff02 = diff30_add1 = 0;
  mp_recover = hp_recover = st_recover = 0;
  wobj = wobjZ = nullptr;
  faceTg = tgDash = false;
}

ObjH::ObjH(std::string id_, World* world_, std::shared_ptr<Spt> sprite, std::string displayName_, int team_,
           int con_, int cid_)
    : Obj(Deferred{}, std::move(id_), world_, std::move(displayName_), team_, con_, cid_) {
  FinishConstruction(sprite);
  AssignFunc();
  SetSpt(std::move(sprite));
}

void ObjH::SetSpt(std::shared_ptr<Spt> sprite) {
  if (sprite) {
    spt = sprite;
    normalAg = GroupAt(*sprite, C::_nor);
    guardAg = GroupAt(*sprite, C::_gua);
    catchAg = GroupAt(*sprite, C::_cat);
    heavyAg = GroupAt(*sprite, C::_hea);
    rideAg = GroupAt(*sprite, C::_rid);
    // A sprite without the picked-item action cannot carry heavy items.
    if (heavyAg && !ActionOf(heavyAg.get(), C::_basic, C::_picked_item)) heavyAg = nullptr;
    sfxHurt = sprite->sfxHurt;
    sfxGuard = sprite->guardSfx;
    shadowR = sprite->shadowR;
    SetApp(app);
    rn = RangedSprite(sprite->id);
    AiApproach = rn ? &ObjH::AiApproachRange : &ObjH::AiApproachMelee;
    AiAttack = rn ? &ObjH::AiAttackRange : &ObjH::AiAttackMelee;
    have_fall_action = ActionOf(normalAg.get(), C::_hurt, C::_fall1) != nullptr;
    if (sprite->type == Spt::HORSE) {
      wasHorse = true;
      horseLife = Global::battleMode ? 2 : 3;
    }
  }
  SetSptBase(std::move(sprite));
}

std::vector<std::shared_ptr<RenderedPic>>& ObjH::rPA() { return spt->renderedPic[app]; }
std::vector<std::shared_ptr<RenderedPic>>& ObjH::rPA_2() { return spt->renderedPic_2[app]; }
std::vector<std::shared_ptr<RenderedPic>>& ObjH::rPAH() { return spt->renderedPicH[app]; }
std::vector<std::shared_ptr<RenderedPic>>& ObjH::rPA_2H() { return spt->renderedPic_2H[app]; }

void ObjH::SetApp(const std::string& letter) {
  app = letter;
  if (!spt) return;
  rPA();
  rPA_2();
  rPAH();
  rPA_2H();
}

void ObjH::SetLevel(double level, int hpPercent) {
  if (level < 1) level = 1;
  lv = level;
  Global::CalcObjLevel(*this, level, hpPercent);
}

void ObjH::TryLoadUpperBody(int frameIndex) {
  if (spt && f) spt->RenderFrame(app, frameIndex, true, f->r);
}

void ObjH::TryLoadLowerBody(int frameIndex) {
  if (spt && f) spt->RenderFrame(app, frameIndex, false, f->r);
}

void ObjH::Reset() {
  stucking = dizzy = hp_add = pollWait = invC = dieCounter = mpu = 0;
  st_s = 0;
  obsx = 0;
  horseLife = classlevel = commanding = commandcounter = psz = LabelBig = bt_region = keyP = 0;
  nextAgi = nextAti = nextAi = 0;
  vx = vy = vz = 0;
  outerBound = quiet = disableDust = die = useAb = listenAllHuman = wasHorse = lhw = false;
  have_fall_action = true;
  aOwner = this;
  keyS = "----------";
  keyS1.clear();
  keyS2.clear();
  keyS3.clear();
  keyS4.clear();
  keyS5.clear();
  keyL.fill(-100);
  goAI = cmd_KeepClose;
  half_i = 2;
  bt_team = -1;
  gos = -1;
  cloneParent = flagObj = commanderObj = nullptr;
  horseOwner = ownHorse = nullptr;
  rebornNearHero = rebornNearSoldier = nullptr;
  tg = tgh = tgi = nullptr;
}

