#pragma once
#include <cstdint>
#include <string>

// Debris of a breaking item.
struct Piece {
  std::string name;
  int32_t i = -1;
  int32_t fi = -1;
  int32_t vx1 = 0;
  int32_t vx2 = 0;
  int32_t vy1 = 0;
  int32_t vy2 = 0;
  int32_t vo1 = 0;
  int32_t vo2 = 0;
  int32_t num = 1;
};

// An action description kept for the authoring tool; the game never reads it.
struct Cad {
  std::string actionName;
  std::string groupFlag;
  std::string frameName;
  std::string nextActionName;
  std::string landActionName;
  bool selfLoop = false;
  bool allowTurnFace = false;
  int32_t special = -1;
  int32_t mpBurn = 0;
  int32_t x1 = 0;
  int32_t x2 = 0;
  int32_t z1 = 0;
  int32_t z2 = 0;
};
