/*
 * Fills three rows of a table of member function pointers, so that an action type and an index
 * together pick the handler to run. Each row is first sized and cleared to null, then its slots
 * are written by named index, so an index that gets no handler here stays null. No handler is run
 * here, and the table does not depend on the object's current state, so a second call gives the
 * same rows.
 */
#include "core/C.h"
#include "objects/ObjH.h"

// The handler table: by action type, then index; the same for every group, so
// the riding group's attack indexes 7 to 14 run the jump and dash attack
// handlers. Data-defined actions have no row: the step runs A_Custom for them.
// The hurt row belongs to the handlers of being struck.
void ObjH::AssignFunc() {
  auto& basic = funcs[C::_basic];
  // The row ends at _kneel, so _kneel has to stay the highest index written below. operator[] does
  // not check its bounds, and a basic action numbered above it would write past the end unless
  // this size grows too.
  basic.assign(C::_kneel + 1, nullptr);
  basic[C::_stand] = &ObjH::A_stand;
  basic[C::_walk] = &ObjH::A_walk;
  basic[C::_run] = &ObjH::A_run;
  basic[C::_run_stop] = &ObjH::A_run_stop;
  basic[C::_jump_start] = &ObjH::A_jump_start;
  basic[C::_jump_forward_start] = &ObjH::A_jump_forward_start;
  basic[C::_jump] = &ObjH::A_jump;
  basic[C::_jump_forward] = &ObjH::A_jump_forward;
  basic[C::_jump_land] = &ObjH::A_jump_land;
  basic[C::_dash_start] = &ObjH::A_dash_start;
  basic[C::_dash_back_start] = &ObjH::A_dash_back_start;
  basic[C::_dash] = &ObjH::A_dash;
  basic[C::_dash_back] = &ObjH::A_dash_back;
  basic[C::_dash_air] = &ObjH::A_dash_air;
  basic[C::_dash_air_back] = &ObjH::A_dash_air_back;
  basic[C::_dash_land] = &ObjH::A_dash_land;
  basic[C::_roll] = &ObjH::A_roll;
  basic[C::_sky_roll] = &ObjH::A_sky_roll;
  basic[C::_somersault] = &ObjH::A_somersault;
  basic[C::_somersault2] = &ObjH::A_somersault2;
  basic[C::_rotate_end] = &ObjH::A_rotate_end;
  basic[C::_final_land] = &ObjH::A_final_land;
  basic[C::_basic_guard] = &ObjH::A_basic_guard;
  basic[C::_basic_catch] = &ObjH::A_basic_catch;
  basic[C::_pick_item] = &ObjH::A_pick_item;
  basic[C::_picked_item] = &ObjH::A_picked_item;
  basic[C::_kneel] = &ObjH::A_kneel;

  auto& hurt = funcs[C::_hurt];
  // The size follows _fall_thunder in the same way: a new hurt index above it needs a larger row
  // before its slot is written.
  hurt.assign(C::_fall_thunder + 1, nullptr);
  hurt[C::_hit1] = &ObjH::A_hit1;
  hurt[C::_hit2] = &ObjH::A_hit2;
  hurt[C::_hit3] = &ObjH::A_hit3;
  hurt[C::_hit1_back] = &ObjH::A_hit1_back;
  hurt[C::_hit2_back] = &ObjH::A_hit2_back;
  hurt[C::_hit3_back] = &ObjH::A_hit3_back;
  // Relies on _fall1 to _fall4 being consecutive numbers. Another action numbered between them
  // would get this handler too, unless a later line overwrites its slot.
  for (int k = C::_fall1; k <= C::_fall4; ++k) hurt[k] = &ObjH::A_fall1_4;
  hurt[C::_fall5] = &ObjH::A_fall5;
  hurt[C::_fall6] = &ObjH::A_fall6;
  hurt[C::_fall7] = &ObjH::A_fall7;
  hurt[C::_fall8] = &ObjH::A_fall8;
  hurt[C::_fall_back1] = &ObjH::A_fall_back1_2;
  hurt[C::_fall_back2] = &ObjH::A_fall_back1_2;
  hurt[C::_fall_spin1] = &ObjH::A_fall_spin1;
  hurt[C::_fall_spin2] = &ObjH::A_fall_spin2;
  hurt[C::_fall_spin3] = &ObjH::A_fall_spin3;
  hurt[C::_breakfall] = &ObjH::A_breakfall;
  hurt[C::_lie] = &ObjH::A_lie;
  hurt[C::_getup] = &ObjH::A_getup;
  // Both roll directions share one handler, so the choice of handler does not carry the direction.
  hurt[C::_lie_roll_up] = &ObjH::A_lie_roll;
  hurt[C::_lie_roll_down] = &ObjH::A_lie_roll;
  hurt[C::_lie_turn] = &ObjH::A_lie_turn;
  hurt[C::_lie_hit] = &ObjH::A_lie_hit;
  hurt[C::_breakguard] = &ObjH::A_breakguard;
  hurt[C::_breakguard_sky] = &ObjH::A_breakguard_sky;
  hurt[C::_stepback] = &ObjH::A_stepback;
  hurt[C::_dizzy] = &ObjH::A_dizzy;
  hurt[C::_caught] = &ObjH::A_caught;
  hurt[C::_caught_struggle] = &ObjH::A_caught_struggle;
  hurt[C::_caught_hit] = &ObjH::A_caught_hit;
  hurt[C::_fall_hit_wall] = &ObjH::A_fall_hit_wall;
  hurt[C::_fall_ice] = &ObjH::A_fall_ice;
  hurt[C::_fall_fire] = &ObjH::A_fall_fire;
  hurt[C::_fall_thunder] = &ObjH::A_fall_thunder;

  auto& attack = funcs[C::_attack];
  // Here _back_attack sets the size and must stay the highest attack index.
  attack.assign(C::_back_attack + 1, nullptr);
  attack[C::_attack1] = &ObjH::A_attack1;
  attack[C::_attack2] = &ObjH::A_attack2;
  attack[C::_attack3] = &ObjH::A_attack3;
  attack[C::_attack4] = &ObjH::A_attack4;
  attack[C::_up_attack] = &ObjH::A_up_attack;
  attack[C::_down_attack] = &ObjH::A_down_attack;
  attack[C::_forward_attack] = &ObjH::A_forward_attack;
  // Because the riding group reuses jump and dash slots by number, renumbering these constants or
  // swapping their handlers also changes what a mounted attack runs.
  attack[C::_jump_attack] = &ObjH::A_jump_attack;
  attack[C::_jump_up_attack] = &ObjH::A_jump_up_attack;
  attack[C::_jump_down_attack] = &ObjH::A_jump_down_attack;
  attack[C::_jump_forward_attack] = &ObjH::A_jump_forward_attack;
  attack[C::_dash_attack] = &ObjH::A_dash_attack;
  attack[C::_dash_up_attack] = &ObjH::A_dash_up_attack;
  attack[C::_dash_down_attack] = &ObjH::A_dash_down_attack;
  attack[C::_dash_forward_attack] = &ObjH::A_dash_forward_attack;
  attack[C::_dash_back_attack] = &ObjH::A_dash_back_attack;
  attack[C::_run_attack] = &ObjH::A_run_attack;
  attack[C::_rotate] = &ObjH::A_rotate;
  attack[C::_back_attack] = &ObjH::A_back_attack;
}
