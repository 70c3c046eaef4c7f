/*
 * Refills or drains hp, mp and st once per call, by rules that depend on the mode, the chosen card
 * and who steers the character. Ticks with mp_recover at 0 handle hp, the cards and the regular mp
 * gain. The stored mp_add, the mpu countdown and st are worked off on every call.
 */
#include <algorithm>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "data/ObjStats.h"
#include "objects/ObjH.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "world/World.h"

namespace {

// The no-hit countdown of the drain rules has run out.
bool NoHitTimeOut() { return Global::time_count == 1; }

}  // namespace

void ObjH::Regenerate() {
  const bool regenTick = mp_recover == 0;
  const int card = Global::gamesetup_card;
  if (regenTick) {
    // While hp_add lasts, the drain, the enemy regeneration and the cards below are all skipped.
    if (hp_add > 0) {
      if (hp < mHp) hp += mHpRed / 500;
      --hp_add;
    } else {
      const bool draining = con >= 0 && NoHitTimeOut() && Global::player_hp_lose_if_no_hit_for_7s;
      if (con >= 0 && NoHitTimeOut()) {
        if (Global::player_hp_lose_if_no_hit_for_7s) {
          // A full bar of mHpRed is gone after 250 such ticks.
          hp -= mHpRed / 250;
          if (hp <= 0 && !(ati == C::_hurt && ai == C::_lie)) {
            SetA(C::_nor, C::_hurt, C::_fall1);
            vy = std::min(vy, -30.0);
          }
        } else if (Global::player_mp_lose_if_no_hit_for_7s && !Global::player_mp_stop_if_no_hit_for_7s) {
          mp = std::max(0.0, mp - mMp / 125);
        }
      }
      if (Global::enemy_regen_hp && team > 0) hp += mHpRed / 1500;
      if (hp < 0.3 * mHpRed && !draining) {
        if (hp < 0.15 * mHpRed && ati != C::_hurt && invC == 0 && invC2 == 0 && hp >= 1.5) hp += mHpRed / 2000;
        if (con >= 0 && Global::card_timer == 0 && card >= C::card_7 && card <= C::card_10) {
          if (card == C::card_7) {
            mpu = std::max(mpu, 40 * 33);
          } else if (card == C::card_8) {
            invC = std::min(invC, -30 * 33);
          } else {
            // With an mHpRed of 400 and an hp of 100, card_9 gives 200 at once, and 50 counts of
            // hp_add bring up to 40 more.
            hp = std::min(hp + (card == C::card_9 ? 0.25 : 0.9) * mHpRed, mHp);
            hp_add = std::max(hp_add, 50);
          }
          // The timer is global, so one player's card holds back the cards of the others too.
          Global::card_timer = 120 * 33;
          objstats::CardLine(*this, card, "card_desc_" + std::to_string(card) + "_s");
          world->PlaySfx(G::sfxCard_Magic, ix, iy, iz, true);
          world->AddObjT(World::magicF, ix, iz, f && f->onGround ? -150 : iy, 0, 1, World::magicBlend, World::magicZ);
        }
      }
    }
  }
  if (mp_add > 0 && mp < mMp) {
    if (mp_add >= 2.1) {
      // One unit of mp_add is worth 5 mp at an mMp of 500, so 5 units arrive as 10.5, 10.5 and 4.
      mp += 10.5 * mMp / 500;
      mp_add -= 2.1;
    } else {
      mp += mp_add * 5 * mMp / 500;
      mp_add = 0;
    }
    mp = std::min(mp, mMp);
  }
  if (regenTick) {
    if (a && a->mpBurn > 0) {
      mp = std::max(0.0, mp - (1 + a->mpBurn));
    } else if (mp < mMp && (!cloneParent || Global::storyMode)) {
      const bool stopped = Global::player_mp_stop || Global::player_mp_stop_and_gain_by_attack;
      const bool noHitRule = Global::player_mp_stop_if_no_hit_for_7s || Global::player_mp_lose_if_no_hit_for_7s;
      if (con < 0 || ((card == C::card_11 || !stopped) && (!NoHitTimeOut() || !noHitRule))) {
        // At an mMp of 500 the gain is 3.5 above half of mHpRed, and below that it grows from 3.5
        // to 6 as hp nears 0.
        const double gain = hp > mHpRed / 2 ? 3.5 * mMp / 500 : (1 + (mHpRed - hp) * 5 / mHpRed) * mMp / 500;
        mp += gain;
        if (con >= 0 && card == C::card_11) mp += gain;
      }
    }
  }
  if (mpu > 0) {
    --mpu;
    mp = mMp;
  }
  // After 40 ticks without spending, the bonus is 1600 / 800 = 2, so st grows by 4.5.
  st = std::min(st + 2.5 + st_s * st_s / 800, static_cast<double>(mSt));
  st_s += 1;
}
