/*
 * Runs story scenes around a parked cast. ApplyDramaWords reads a state word: a start word
 * dismisses or heals fighters and then moves the cast into the backup lists, and the end word
 * brings it back. In between, DramaStep goes through the actions of prevBar and HandOutMove
 * matches each move to its actors by dramaId, while SkipDrama moves bar_i ahead to a closing bar.
 * The dismissing and healing methods walk objZ alone, so they must run before the cast is parked.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjBg.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/World.h"

// The cast of a story stage changed in whole groups (parked for a scene,
// dismissed, healed, cleared after a change of place) and the playback of
// the scenes that the story's bars bring.

namespace {

// Background pictures are recognised by class, and stay in objZ when the rest is parked or
// cleared.
bool IsBgPicture(const Obj& o) { return dynamic_cast<const ObjBg*>(&o) != nullptr; }

bool IsHireling(const Obj& o) { return o.storyO && o.storyO->toHire; }

// A character of the player's side played by the computer, without a slot.
bool ComTeammate(const Obj& o) {
  return o.con == -1 && o.type == Spt::HUMAN && o.team == 0 && !o.ml;
}

}  // namespace

void World::RemoveForGood(Obj& o) {
  // Holds a reference until the end, so that leaving the lists cannot destroy the object while it
  // is still in use.
  auto keep = o.shared_from_this();
  o.Delete();
  o.ReleaseAll();
  RemoveObjFromObjAndObjZ(&o);
}

// ---- Parking the cast for a scene

void World::BackupObj() {
  // A second parking is logged but not refused; it appends to the same backups.
  if (obj_are_backuped) trace::Write("error! obj are already backuped!!");
  obj_are_backuped = true;
  // Going backwards lets entries be erased without shifting those still to visit. It also reverses
  // the order, and RestoreBackupObj reverses it again: A B C is parked as C B A and returns as A B
  // C.
  for (size_t k = objZ.size(); k-- > 0;) {
    if (IsBgPicture(*objZ[k])) continue;
    objZ[k]->inObjZ = false;
    objZ_backup.push_back(objZ[k]);
    objZ.erase(objZ.begin() + static_cast<std::ptrdiff_t>(k));
  }
  for (size_t k = obj.size(); k-- > 0;) {
    obj[k]->inObj = false;
    obj_backup.push_back(obj[k]);
    obj.erase(obj.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void World::RestoreBackupObj() {
  // Hidden by default; the last loop shows it again if a computer-played character of team 0 is
  // back in objZ.
  G::keyC_hide = true;
  G::keyC_counter = 0;
  if (!obj_are_backuped) trace::Write("error! trying to restore obj while no objs already backuped!!");
  // Clears the objects with con -2 or -3 before the parked cast returns, so that only those
  // standing during the scene are examined.
  for (auto* list : {&objZ, &obj}) {
    for (size_t k = list->size(); k-- > 0;) {
      // One removal may shorten the list by more than one entry, so the index is checked again
      // before use.
      if (k >= list->size()) continue;
      Obj& o = *(*list)[k];
      if (!IsBgPicture(o) && (o.con == -2 || o.con == -3)) RemoveForGood(o);
    }
  }
  for (size_t k = objZ_backup.size(); k-- > 0;) {
    auto o = objZ_backup[k];
    objZ_backup.erase(objZ_backup.begin() + static_cast<std::ptrdiff_t>(k));
    o->inObjZ = true;
    objZ.push_back(o);
  }
  for (size_t k = obj_backup.size(); k-- > 0;) {
    auto o = obj_backup[k];
    obj_backup.erase(obj_backup.begin() + static_cast<std::ptrdiff_t>(k));
    // Horses come back with full hp, invC at zero and at least one life, whatever state they were
    // parked in.
    if (auto* h = dynamic_cast<ObjH*>(o.get()); h && h->type == Spt::HORSE) {
      h->invC = 0;
      h->hp = h->mHp;
      if (h->horseLife < 1) h->horseLife = 1;
    }
    o->inObj = true;
    obj.push_back(o);
  }
  for (const auto& o : objZ) {
    auto* h = dynamic_cast<ObjH*>(o.get());
    if (h && h->team == 0 && h->con < 0 && h->spt && h->spt->type == Spt::HUMAN) {
      G::keyC_hide = false;
      break;
    }
  }
  obj_are_backuped = false;
}

// ---- Clearing and healing the cast

void World::RemoveSubStageObj() {
  RemoveSubStageObjFrom(objZ);
  RemoveSubStageObjFrom(obj);
  RemoveSubStageObjFrom(objZ_backup);
}

void World::RemoveSubStageObjFrom(std::vector<std::shared_ptr<Obj>>& list) {
  for (size_t k = list.size(); k-- > 0;) {
    if (k >= list.size()) continue;
    // The copied pointer keeps the object alive through its removal from the list being walked.
    auto o = list[k];
    if (IsBgPicture(*o)) continue;
    bool goes = false;
    if (auto* item = dynamic_cast<ObjI*>(o.get())) {
      // Items go unless hdr is set. Below, horses go unless rod is set, and computer-played
      // characters of team 0 go only while kneeling.
      goes = !item->hdr;
    } else if (auto* h = dynamic_cast<ObjH*>(o.get())) {
      goes = (h->type == Spt::HORSE && !h->rod) ||
             (h->type == Spt::HUMAN && h->team == 0 && h->con < 0 && h->ati == C::_basic && h->ai == C::_kneel);
    }
    if (!goes) continue;
    o->Delete();
    // Delete takes a character or item out of the world's lists; a parked
    // one is taken out of the backups too.
    RemoveObjFromObjAndObjZ(o.get());
  }
}

void World::KillSoldiersObj() {
  for (size_t k = objZ.size(); k-- > 0;) {
    if (k >= objZ.size()) continue;
    Obj& o = *objZ[k];
    // All conditions must hold: a hired soldier goes, while a hired character whose sprite is not
    // a soldier stays.
    if (ComTeammate(o) && IsHireling(o) && o.spt && o.spt->isSoldier) RemoveForGood(o);
  }
}

void World::KillAllComTeammatesObj() {
  for (size_t k = objZ.size(); k-- > 0;) {
    if (k >= objZ.size()) continue;
    Obj& o = *objZ[k];
    // Wider than KillSoldiersObj: any hired teammate goes, soldier or not, and so do clones.
    if (ComTeammate(o) && (IsHireling(o) || o.cloneParent)) RemoveForGood(o);
  }
}

void World::Min_2_Lives() {
  for (size_t k = objZ.size(); k-- > 0;) {
    auto* h = dynamic_cast<ObjH*>(objZ[k].get());
    // Only raises the count: 0 or 1 becomes 2, and 3 stays 3.
    if (h && h->type == Spt::HUMAN && h->team == 0 && !h->cloneParent && IsHireling(*h) && h->horseLife < 2) {
      h->horseLife = 2;
    }
  }
}

void World::StartAddHalfHp() {
  for (size_t k = objZ.size(); k-- > 0;) {
    Obj& o = *objZ[k];
    // Lifts to half and does not lower: 30 of 100 becomes 50, while 70 stays. Clones are left out,
    // but characters with a player slot are included.
    if (o.type == Spt::HUMAN && o.team == 0 && !o.cloneParent && o.hp < o.mHp * 0.5) o.hp = o.mHp * 0.5;
  }
}

void World::StartFullHp() {
  for (size_t k = objZ.size(); k-- > 0;) {
    Obj& o = *objZ[k];
    if (o.type == Spt::HUMAN && o.team == 0 && !o.cloneParent) o.hp = o.mHp;
  }
}

void World::AutoGetPuppetPotion() {
  for (size_t k = objZ.size(); k-- > 0;) {
    if (k >= objZ.size()) continue;
    auto* item = dynamic_cast<ObjI*>(objZ[k].get());
    if (!item || item->ite_type != C::_itemType_potion) continue;
    // For potions the sfxGuard field is read as the potion kind, not as a sound.
    const int kind = item->sfxGuard;
    if (kind != C::_potion_puppet && kind != C::_potion_puppet_hp) continue;
    if (item->sfxBreak != -1) PlaySfx(item->sfxBreak, item->ix, item->iy, item->iz, true);
    if (kind == C::_potion_puppet) {
      GetPotionPuppet(*item, 0);
    } else {
      GetPotionPuppetHp(*item, 0);
    }
    // The item is used up through its dura and stays in the list here, after the potion call has
    // read it.
    item->dura = 0;
  }
}

// ---- Scene playback

void World::ApplyDramaWords(const StoryDrama& d) {
  const std::string& s = d.state;
  const bool start = s == "start" || s == "start_and_kill_soldiers" || s == "start_and_kill_soldiers_full_hp_hero" ||
                     s == "start_and_kill_soldiers_full_hp_hero_min_2_lives" ||
                     s == "start_and_kill_all_com_teammates" || s == "start_full_hp" || s == "start_add_half_hp";
  if (start) {
    ff = false;
    quickSkip = false;
    goGoGo = 0;
    sclX = NotDefined;
    playingDrama = true;
    inputIgnored = true;
    // A prefix test, so the longer words that add healing or lives match too; the word for all
    // teammates does not.
    const bool killSoldiers = s.rfind("start_and_kill_soldiers", 0) == 0;
    if (killSoldiers) KillSoldiersObj();
    if (s == "start_and_kill_soldiers_full_hp_hero_min_2_lives") Min_2_Lives();
    if (s == "start_and_kill_all_com_teammates") KillAllComTeammatesObj();
    if (s == "start_full_hp" || s == "start_and_kill_soldiers_full_hp_hero" ||
        s == "start_and_kill_soldiers_full_hp_hero_min_2_lives") {
      StartFullHp();
    }
    if (s == "start_add_half_hp") StartAddHalfHp();
    // Comes last among the start steps, since they look for their targets in objZ.
    BackupObj();
  } else if (s == "end") {
    drama_hit_g = false;
    sclX = NotDefined;
    playingDrama = false;
    inputIgnored = false;
    quickSkip = false;
    yellowEffect = false;
    RestoreBackupObj();
  }
  // Follows the state word, so on a start the old cast is already parked and the actors added here
  // are not parked with it.
  if (d.o) {
    for (const auto& actor : *d.o) {
      if (actor) AddDramaObj(*actor);
    }
  }
  if (d.a && !d.a->empty()) {
    // Prepares DramaStep: assignDramaA being false means that the moves of the current action have
    // not been handed out yet.
    actionPerforming = true;
    actionI = 0;
    dramaAction = d.a->front();
    assignDramaA = false;
  }
}

void World::SkipDrama() {
  const auto* bars = Global::storyChosen ? &Global::storyChosen->bar : nullptr;
  // Stops on the end bar or a closing effect without stepping past it, so bar_i still points at
  // that bar. If there is none, bar_i ends up equal to the number of bars.
  while (bars && bar_i >= 0 && bar_i < static_cast<int>(bars->size())) {
    const auto& bar = (*bars)[static_cast<size_t>(bar_i)];
    if (bar && bar->drama && bar->drama->state == "end") break;
    if (bar && bar->effect &&
        (*bar->effect == "storyend" || *bar->effect == "shutterClose" || *bar->effect == "fadeToBlack")) {
      break;
    }
    ++bar_i;
    total_dragon = 0;
    curBar = nullptr;
  }
  drama_hit_g = false;
  actionPerforming = false;
  quickSkip = true;
  ff = true;
}

void World::DramaStep() {
  static const std::vector<std::shared_ptr<DramaAction>> kNone;
  const auto& actions = prevBar && prevBar->drama && prevBar->drama->a ? *prevBar->drama->a : kNone;
  // Also ends the playback at once when prevBar carries no actions, because the list is then
  // empty.
  if (actionI >= static_cast<int>(actions.size())) {
    actionPerforming = false;
    return;
  }
  dramaAction = actions[static_cast<size_t>(actionI)];
  if (!dramaAction) {
    ++actionI;
    return;
  }
  if (dramaAction->a) {
    // The moves go out once per action, although this method runs again while the actors are busy.
    // The flag is cleared on each advance, or the next action would hand out nothing.
    if (!assignDramaA) {
      assignDramaA = true;
      for (const auto& move : *dramaAction->a) {
        if (!move || !move->id) continue;
        if (*move->id == "sfx") {
          // For this id, ac holds a sound number: "12" plays entry 12. Without ac the number is -1
          // and nothing sounds.
          const int n = move->ac ? static_cast<int>(std::strtol(move->ac->c_str(), nullptr, 10)) : -1;
          if (G::sfx_on && n >= 0 && n < static_cast<int>(G::sfx.size())) G::sfx[static_cast<size_t>(n)].Play(Global::soundVol, 0);
          continue;
        }
        HandOutMove(move);
      }
    }
    bool held = false;
    // The action lasts while any object in obj still has a dramaA. If no such object took a move,
    // for instance when only items were addressed, it ends in this same step.
    for (const auto& o : obj) {
      if (o->dramaA) {
        held = true;
        break;
      }
    }
    if (!held) {
      ++actionI;
      assignDramaA = false;
    }
  }
  // A hit moves past an action that has t; otherwise it only sets ff and leaves actionI alone.
  if (drama_hit_a) {
    if (dramaAction->t) {
      G::PlaySfx(G::_sfx_bubble, 0.6);
      ++actionI;
      assignDramaA = false;
    } else {
      ff = true;
    }
  }
}

void World::HandOutMove(const std::shared_ptr<DramaA>& move) {
  const DramaA& m = *move;
  for (size_t k = objZ.size(); k-- > 0;) {
    Obj& o = *objZ[k];
    // The search does not stop at the first match, so all objects sharing the id get the move. The
    // caller has already skipped moves without an id, which makes reading m.id valid.
    if (!o.dramaId || *o.dramaId != *m.id) continue;
    if (auto* h = dynamic_cast<ObjH*>(&o)) {
      // A character only stores the move and makes DramaStep wait, whereas an item is changed on
      // the spot below.
      h->dramaA = move;
      continue;
    }
    auto* item = dynamic_cast<ObjI*>(&o);
    if (!item) continue;
    // An x of -1 means no change of place, and z and y are then ignored as well. A new place also
    // ends an earlier attachment; this happens before AttachItem below, so one move can set a
    // place and attach.
    if (m.x != -1) {
      item->x = m.x;
      item->z = m.z;
      item->y = m.y;
      item->attachO2 = nullptr;
    }
    if (m.f != -1) item->facing = m.f;
    if (m.wac && *m.wac == "selfkill") {
      item->dura = 0;
    } else if (m.wac) {
      AttachItem(*item, *m.wac);
    }
  }
}
