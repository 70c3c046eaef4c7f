#include "core/C.h"
#include "objects/ObjH.h"

// The handler table: by action type, then index; the same for every group, so
// the riding group's attack indexes 7 to 14 run the jump and dash attack
// handlers. Data-defined actions have no row: the step runs A_Custom for them.
// The hurt row belongs to the handlers of being struck.
void ObjH::AssignFunc() {
  auto& basic = funcs[C::_basic];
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

  auto& attack = funcs[C::_attack];
  attack.assign(C::_back_attack + 1, nullptr);
  attack[C::_attack1] = &ObjH::A_attack1;
  attack[C::_attack2] = &ObjH::A_attack2;
  attack[C::_attack3] = &ObjH::A_attack3;
  attack[C::_attack4] = &ObjH::A_attack4;
  attack[C::_up_attack] = &ObjH::A_up_attack;
  attack[C::_down_attack] = &ObjH::A_down_attack;
  attack[C::_forward_attack] = &ObjH::A_forward_attack;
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
