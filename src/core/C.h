#pragma once

// Game-wide integer constants. They are data-format numbers: sprite files,
// the stage catalogue and the key records carry them as these values, and
// rules test ranges of them, so none may change. Two names with one value
// are one value under two names.
struct C {
  // Modes of a stage (Global.playing_mode); the catalogue is indexed by them.
  static constexpr int mode_tutorial = 0;
  static constexpr int mode_duel = 1;
  static constexpr int mode_mission = 2;
  static constexpr int mode_story = 3;
  static constexpr int mode_battle = 4;
  static constexpr int mode_tournament = 5;
  static constexpr int mode_vs = 6;
  static constexpr int mode_training = 7;

  // Cards (Global.gamesetup_card, -1 for none; index into Global.cards_num).
  static constexpr int card_0 = 0;
  static constexpr int card_1 = 1;
  static constexpr int card_2 = 2;
  static constexpr int card_3 = 3;
  static constexpr int card_4 = 4;
  static constexpr int card_5 = 5;
  static constexpr int card_6 = 6;
  static constexpr int card_7 = 7;
  static constexpr int card_8 = 8;
  static constexpr int card_9 = 9;
  static constexpr int card_10 = 10;
  static constexpr int card_11 = 11;
  static constexpr int card_12 = 12;
  static constexpr int card_13 = 13;
  static constexpr int card_14 = 14;
  static constexpr int card_15 = 15;
  static constexpr int card_16 = 16;
  static constexpr int card_17 = 17;
  static constexpr int card_18 = 18;
  static constexpr int card_19 = 19;

  // The canvas a sprite frame is composed on, with the root at its centre.
  static constexpr int rfW = 1000;
  static constexpr int rfH = 800;
  static constexpr int rfW_2 = 500;
  static constexpr int rfH_2 = 400;
  static constexpr double pi_180 = 0.017453292519943295;

  // Key indices and their bits (bit = 1 << index).
  static constexpr int _keyU = 0;
  static constexpr int _keyD = 1;
  static constexpr int _keyL = 2;
  static constexpr int _keyR = 3;
  static constexpr int _keyA = 4;
  static constexpr int _keyJ = 5;
  static constexpr int _keyG = 6;
  static constexpr int _keyC = 7;
  static constexpr int _kU = 0x01;
  static constexpr int _kD = 0x02;
  static constexpr int _kL = 0x04;
  static constexpr int _kR = 0x08;
  static constexpr int _kA = 0x10;
  static constexpr int _kJ = 0x20;
  static constexpr int _kG = 0x40;
  static constexpr int _kC = 0x80;

  // Action groups: a character keeps each group at the index of its kind.
  static constexpr int _nor = 0;
  static constexpr int _gua = 1;
  static constexpr int _cat = 2;
  static constexpr int _hea = 3;
  static constexpr int _rid = 4;

  // Action types.
  static constexpr int _basic = 0;
  static constexpr int _hurt = 1;
  static constexpr int _attack = 2;
  static constexpr int _custom = 3;

  // Basic action indices.
  static constexpr int _stand = 0;
  static constexpr int _walk = 1;
  static constexpr int _run = 4;
  static constexpr int _run_stop = 7;
  static constexpr int _jump_start = 8;
  static constexpr int _jump_forward_start = 9;
  static constexpr int _jump = 10;
  static constexpr int _jump_forward = 11;
  static constexpr int _jump_land = 12;
  static constexpr int _dash_start = 13;
  static constexpr int _dash_back_start = 14;
  static constexpr int _dash = 15;
  static constexpr int _dash_back = 16;
  static constexpr int _dash_air = 17;
  static constexpr int _dash_air_back = 18;
  static constexpr int _dash_land = 19;
  static constexpr int _roll = 20;
  static constexpr int _sky_roll = 21;
  static constexpr int _somersault = 22;
  static constexpr int _somersault2 = 23;
  static constexpr int _rotate_end = 24;
  static constexpr int _rid_get_on = 24;  // the same index in the riding group
  static constexpr int _final_land = 25;
  static constexpr int _basic_guard = 26;
  static constexpr int _basic_catch = 27;
  static constexpr int _pick_item = 28;
  static constexpr int _picked_item = 29;
  static constexpr int _kneel = 30;

  // Hurt action indices.
  static constexpr int _hit1 = 0;
  static constexpr int _hit2 = 1;
  static constexpr int _hit3 = 2;
  static constexpr int _hit1_back = 3;
  static constexpr int _hit2_back = 4;
  static constexpr int _hit3_back = 5;
  static constexpr int _fall1 = 6;
  static constexpr int _fall2 = 7;
  static constexpr int _fall3 = 8;
  static constexpr int _fall4 = 9;
  static constexpr int _fall5 = 10;
  static constexpr int _fall6 = 11;
  static constexpr int _fall7 = 12;
  static constexpr int _fall8 = 13;
  static constexpr int _fall_back1 = 16;
  static constexpr int _fall_back2 = 17;
  static constexpr int _fall_spin1 = 26;
  static constexpr int _fall_spin2 = 27;
  static constexpr int _fall_spin3 = 28;
  static constexpr int _breakfall = 29;
  static constexpr int _lie = 33;
  static constexpr int _getup = 34;
  static constexpr int _lie_roll_up = 37;
  static constexpr int _lie_roll_down = 38;
  static constexpr int _lie_turn = 39;
  static constexpr int _lie_hit = 43;
  static constexpr int _breakguard = 45;
  static constexpr int _breakguard_sky = 46;
  static constexpr int _stepback = 47;
  static constexpr int _dizzy = 49;
  static constexpr int _caught = 50;
  static constexpr int _caught_struggle = 51;
  static constexpr int _caught_hit = 52;
  static constexpr int _fall_hit_wall = 53;
  static constexpr int _fall_ice = 55;
  static constexpr int _fall_fire = 56;
  static constexpr int _fall_thunder = 57;

  // Attack action indices.
  static constexpr int _attack1 = 0;
  static constexpr int _attack2 = 1;
  static constexpr int _attack3 = 2;
  static constexpr int _attack4 = 3;
  static constexpr int _up_attack = 4;
  static constexpr int _down_attack = 5;
  static constexpr int _forward_attack = 6;
  static constexpr int _jump_attack = 7;
  static constexpr int _jump_up_attack = 8;
  static constexpr int _jump_down_attack = 9;
  static constexpr int _jump_forward_attack = 10;
  static constexpr int _dash_attack = 11;
  static constexpr int _dash_up_attack = 12;
  static constexpr int _dash_down_attack = 13;
  static constexpr int _dash_forward_attack = 14;
  static constexpr int _dash_back_attack = 15;
  static constexpr int _run_attack = 16;
  static constexpr int _rotate = 17;
  static constexpr int _back_attack = 18;

  // Riding names of attack indices 7 to 14 (12 and 13 are never selected).
  static constexpr int _rid_catch_attack = 7;
  static constexpr int _rid_catch_up_attack = 8;
  static constexpr int _rid_catch_down_attack = 9;
  static constexpr int _rid_catch_forward_attack = 10;
  static constexpr int _rid_run_attack = 11;
  static constexpr int _rid_run_forward_attack = 14;

  // Item types; rules test ranges: < 250 carriable, < 380 casts a shadow,
  // >= 400 a battle structure, >= 403 a wall.
  static constexpr int _itemType_heavy = 202;
  static constexpr int _itemType_column = 203;
  static constexpr int _itemType_potion = 204;
  static constexpr int _itemType_weapon = 220;
  static constexpr int _itemType_blast = 250;
  static constexpr int _itemType_effect = 299;
  static constexpr int _itemType_flag = 380;
  static constexpr int _itemType_castle = 400;
  static constexpr int _itemType_mine = 401;
  static constexpr int _itemType_camp = 402;
  static constexpr int _itemType_gate = 403;
  static constexpr int _itemType_fence = 404;

  // Item action indices (not blasts or effects).
  static constexpr int _ground = 0;
  static constexpr int _drop = 1;
  static constexpr int _sky = 2;
  static constexpr int _throw = 3;
  static constexpr int _held = 4;
  static constexpr int _45 = 5;
  static constexpr int _90 = 6;

  // Blast action indices; effect items use only _bla_sky.
  static constexpr int _bla_explodeGround = 0;
  static constexpr int _bla_explodeAttack = 1;
  static constexpr int _bla_sky = 2;
  static constexpr int _bla_breakGround = 3;
  static constexpr int _bla_breakAttack = 4;
  static constexpr int _bla_breakHit = 5;

  // Battle troop types.
  static constexpr int _troopType_soldier = 0;
  static constexpr int _troopType_hero = 1;

  // Potion kinds, carried in a potion's guard-sound field.
  static constexpr int _potion_MP = 1;
  static constexpr int _potion_HP = 2;
  static constexpr int _potion_puppet = 3;
  static constexpr int _potion_puppet_hp = 4;

  // Action specials.
  static constexpr int _spec_runVx = 10;
  static constexpr int _spec_jumpDxy = 20;
  static constexpr int _spec_reboundVx = 30;

  // Frame specials; one value means different things on characters and items.
  static constexpr int _fSpec_selfKill = -1;
  static constexpr int _fSpec_notDz = 1;
  static constexpr int _fSpec_findTg = 2;
  static constexpr int _fSpec_upDownArrows = 10;
  static constexpr int _fSpec_halfBrk = 20;
  static constexpr int _fSpec_halfDx = 30;
  static constexpr int _fSpec_stopVxy = 40;
  static constexpr int _fSpec_noFriction = 50;
  static constexpr int _fSpec_boomerang = 50;
  static constexpr int _fSpec_castleZ = 60;
  static constexpr int _fSpec_chaseball = 60;
  static constexpr int _fSpec_chaseball2 = 61;
  static constexpr int _fSpec_chaseball3 = 62;
  static constexpr int _fSpec_Zminus80 = 70;
  static constexpr int _fSpec_chasebat = 70;
  static constexpr int _fSpec_no_aaa_breakhurt = 80;
  static constexpr int _fSpec_easonball = 90;
  static constexpr int _fSpec_easonball2 = 91;
  static constexpr int _fSpec_easonball3 = 92;
  static constexpr int _fSpec_easonball4 = 93;
};
