#pragma once
#include <memory>
#include <string>

class Bitmap;

// A background picture of a match, sorted by depth with the characters. Only
// what the stage code sets is here so far; its drawing joins with the object
// base.
struct ObjBg {
  static constexpr int OBJBG = 2;

  std::string id;
  std::shared_ptr<Bitmap> picture;
  int type = OBJBG;
  double x = 0, y = 0, z = 0;
  int ix = 0, iy = 0, iz = 0;
  bool inObjZ = false;

  ObjBg(std::string id_, std::shared_ptr<Bitmap> picture_) : id(std::move(id_)), picture(std::move(picture_)) {}
  void Run() {}
};
