#pragma once
#include <memory>
#include <string>

#include "objects/Obj.h"

class Bitmap;

// A stage layer in front of the play field, kept in the world's depth list so
// it sorts with the characters. It never moves or changes; x and y are its
// picture's top-left corner in world units, z serves only the depth order.
struct ObjBg : Obj {
  // ---- ObjBg.cpp: the picture and its drawing
  std::shared_ptr<Bitmap> bm;

  ObjBg(std::string id, World* world, std::shared_ptr<Bitmap> picture);
  // The stage makes its depth pictures before they join a world.
  ObjBg(std::string id, std::shared_ptr<Bitmap> picture) : ObjBg(std::move(id), nullptr, std::move(picture)) {}

  void Run() override {}
  void DrawCombinedOnStage() override;
  void ReleaseAll() override;
};
