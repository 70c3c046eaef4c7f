#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct Obj;

// What a hit does; the global data file holds the list.
struct Attack {
  static constexpr int32_t effectNormal = 0;
  static constexpr int32_t effectAttackToCatch = 1;
  static constexpr int32_t effectCatch = 2;
  static constexpr int32_t effectRide = 3;
  static constexpr int32_t effectCanBePicked = 4;
  static constexpr int32_t effectPick = 5;
  static constexpr int32_t effectCanBeStanded = 6;
  static constexpr int32_t effectAttackItemOnly = 7;
  static constexpr int32_t effectAttackNonBlastOnly = 8;
  static constexpr int32_t effectSinanCircle = 9;
  static constexpr int32_t effectHeal = 100;
  static constexpr int32_t effectBeHired = 200;
  static constexpr int32_t typeSword = 0;
  static constexpr int32_t typeFist = 1;

  std::string name = "no name";
  int32_t i = -1;
  int32_t l = 1;
  int32_t j = 0;
  int32_t x1 = 0;
  int32_t x2 = 150;
  int32_t y1 = 0;
  int32_t y2 = 150;
  int32_t z1 = 60;
  int32_t z2 = 0;
  int32_t hp = 30;
  int32_t fall = 60;
  int32_t dizzy = 30;
  int32_t brk = 0;
  int32_t effect = 0;
  int32_t type = 0;
  int32_t stun = 4;
  int32_t selfStun = 2;
  double vx = 10;
  double vy = 0;
  double vz = 0;
  double dx = 0;
  bool dxMirror = false;
  bool aaa = true;
  int32_t ref = -1;
  std::optional<std::string> refName;
};

// One hit found by the world in one step, resolved later in that step.
struct AttackingInfo {
  AttackingInfo() = default;
  // The hit point comes as x, z, y.
  AttackingInfo(int32_t a1_, Obj* o_, int32_t x1_, int32_t x2_, int32_t hx_, int32_t hz_, int32_t hy_,
                int32_t a2_ = -1)
      : a1(a1_), o(o_), x1(x1_), x2(x2_), hx(hx_), hy(hy_), hz(hz_), a2(a2_) {}

  int32_t a1 = -1;
  // The world owns the object; a hit lives only until the step resolves it.
  Obj* o = nullptr;
  int32_t x1 = 0;
  int32_t x2 = 0;
  int32_t hx = 0;
  int32_t hy = 0;
  int32_t hz = 0;
  int32_t a2 = -1;
};
