/*
 * Works out a character's HP, mana and strength from its level, then applies the card, rule and
 * star multipliers. CalcObjLevel is the main path: it sets the base values, calls SetStrDef for
 * cards and enemy rules, and finally raises the maximum HP by StarBonus. SetStrDef may also write
 * a line to the game log through CardLine, whose wording comes from the catalogue in Global.
 */
#pragma once
// The bodies of Global::CalcObjLevel and Global::SetStrDef, written over any
// object with the character's stat fields, so the level curve and the card and
// rule multipliers can be checked without a match.

#include <algorithm>
#include <cmath>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "platform/api/Trace.h"

namespace objstats {

constexpr double kLevelBase = 1.177502;
constexpr double kUnlimitedMp = 99999999;

// Turns a missing text into an empty one, so an unknown key only leaves a gap in the log line.
inline std::string Text(const std::optional<std::string>& s) { return s.value_or(""); }

// The battle-log line of a card worn by a hero of the player's side.
template <typename O>
void CardLine(const O& obj, int card, const std::string& desc_key) {
  // Card 1 on lucas gives "[Enrage] Lucas" and then the effect text, with the name in the team's
  // colour. The spt pointer must be set, which SetStrDef checks first.
  std::string line = Text(Global::GetWord("fontcard")) + Text(Global::GetWord("card_" + std::to_string(card))) +
                     "]</font> " + Text(Global::GetWord("font" + std::to_string(obj.team))) +
                     Text(Global::GetWordSN(obj.spt->id)) + Text(Global::GetWord("fontc")) + " " +
                     Text(Global::GetWord(desc_key));
  ::G::AddGameLog(line);
}

template <typename O>
void SetStrDef(O& obj) {
  // Start from neutral values so a former card leaves nothing behind; mpu is not reset.
  obj.x_str = 1;
  obj.x_def = 1;
  obj.mp_add = 0;
  if (!obj.spt) return;
  const std::string& id = obj.spt->id;
  if (obj.team == 0 && Global::pow.count(id) != 0) {
    int card = Global::gamesetup_card;
    bool controlled = obj.con >= 0;
    std::string desc = "card_desc_" + std::to_string(card) + "_s";
    bool line = false;
    // This card reaches each hero on team 0 and logs nothing; the others need con to be 0 or more.
    if (card == C::card_5) {
      obj.x_str = 1.25;
      obj.x_def = 1.25;
    } else if (controlled) {
      line = true;
      if (card == C::card_0) {
        obj.x_str = 1.2;
      } else if (card == C::card_1) {
        obj.x_str = 1.4;
      } else if (card == C::card_2) {
        obj.x_def = 1.2;
      } else if (card == C::card_3) {
        obj.x_def = 1.4;
      } else if (card == C::card_12 && (id == "shawn" || id == "sinan")) {
        // Keeps a larger remaining count; 3960 over 120 seconds is 33 a second.
        obj.mpu = std::max(obj.mpu, 3960);  // 120 seconds of full mana
        desc = "card_12_shawn_sinan";
      } else if (card == C::card_12) {
        obj.mp_add = kUnlimitedMp;
      } else {
        // These two change no field here but are still announced; other cards stay silent.
        line = card == C::card_11 || card == C::card_16;
      }
    }
    if (line) CardLine(obj, card, desc);
  }
  if (obj.team > 0) {
    if (Global::enemy_unlimited_mp) obj.mp_add = kUnlimitedMp;
    // Multiplies in place, so each call compounds; CalcObjLevel sets mHp afresh before its call.
    if (Global::enemy_hp_x > 1) {
      obj.mHp = obj.mHp * Global::enemy_hp_x;
      obj.hp = obj.mHp;
    }
  }
}

// Star bonus on the maximum HP: the factor for this hero, 0 for none.
inline double StarBonus(const std::string& id, const std::string& app, int stars, bool enemy) {
  // Rules tied to an id come before the star counts, so leo gets 1.5 on the player's side whatever
  // his stars.
  if (id == "eason0" || (id == "livermore" && app == "a")) return 0;
  if (id == "leo") return enemy ? 2 : 1.5;
  if (id == "yaga") return enemy ? 1.5 : 0;
  if (stars == 6) return enemy ? 3 : 2;
  if (stars == 5) return enemy ? 2 : 1.5;
  if (stars == 4) return enemy ? 1.5 : 0;
  return 0;
}

template <typename O>
void CalcObjLevel(O& obj, double level, int hpPercent) {
  if (!obj.spt) {
    trace::Write("error spt==null");
    return;
  }
  const std::string& id = obj.spt->id;
  // Growth is geometric: level 1 gives 1, level 3 about 1.387, so a base of 500 becomes 693 when
  // hp_mult is 1.
  double g = std::pow(kLevelBase, level - 1);
  auto hero = Global::pow.find(id);
  bool has_hero = hero != Global::pow.end();
  double base;
  if (has_hero) {
    // The rule sets soldiers to 350 and lifts weaker heroes to it; those outside the hero table
    // use 500.
    base = (Global::enemy_soldier_hp_500 && (obj.isSoldier || hero->second.hp0 < 350)) ? 350 : hero->second.hp0;
  } else {
    base = (Global::enemy_soldier_hp_500 && (obj.isSoldier || obj.spt->mHp < 500)) ? 500 : obj.spt->mHp;
  }
  double h = std::floor(base * g * Global::hp_mult);
  h = h * hpPercent / 100;
  // A character without a maximum yet starts full rather than at 0/0.
  obj.hp = obj.mHp > 0 ? obj.hp * h / obj.mHp : h;
  // Overwritten only after hp was scaled by the old maximum: 50 of 100 becomes 100 of 200.
  obj.mHp = h;
  // Takes out a percentage above 100: at 150, h = 600 gives 400, the base for star bonuses.
  obj.mHpRed = hpPercent > 100 ? h * 100 / hpPercent : h;
  obj.mp = obj.mMp > 0 ? obj.mp * 500 / obj.mMp : 500;
  obj.mMp = 500;
  obj.str = g;
  SetStrDef(obj);

  bool training = Global::playing_mode == C::mode_training;
  int stars = has_hero ? hero->second.stars : 0;
  if (obj.team == 0 || (training && obj.team > 0)) {
    double f = has_hero ? StarBonus(id, obj.app, stars, false) : 0;
    // The larger value wins and the two do not multiply: with mHp 600 and mHpRed 400, a factor of
    // 2 gives 800, not 1200.
    if (f > 0) obj.mHp = std::max(obj.mHp, f * obj.mHpRed);
    obj.hp = obj.mHp;
  }
  int mode = Global::playing_mode;
  if (obj.team > 0 && (mode == C::mode_battle || mode == C::mode_tournament || mode == C::mode_vs)) {
    double f = has_hero ? StarBonus(id, obj.app, stars, true) : 0;
    if (f > 0) obj.mHp = std::max(obj.mHp, f * obj.mHpRed);
    obj.hp = obj.mHp;
  }
  if (Global::enemy_soldier_hp_500) {
    // Cleared last, because the choice of base HP above still reads it.
    obj.isSoldier = false;
    if (obj.classlevel < 0) obj.classlevel = 0;
  }
}

}  // namespace objstats
