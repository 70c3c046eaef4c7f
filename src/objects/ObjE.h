#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objects/Obj.h"

struct RenderedPic;

// A short-lived effect played from frames of the shared sprite "global" (sparks,
// dust, glows, go-point markers, debris, rising numbers, smoke). It lives only in
// the world's objZ or objT and takes part in no contact or hit.
struct ObjE : Obj {
  // ---- ObjE.cpp: the effect's step, removal and drawing
  double scale = 1;
  std::optional<std::string> blend;  // none draws normally, any name additively
  Obj* followObj = nullptr;          // non-owning: the world keeps it alive
  bool gravitable = false;
  int startFi = 0;
  bool wontSkip = false;  // its start frame allows key triggers

  ObjE(std::string id, World* world, std::shared_ptr<Spt> spt, double scale = 1,
       std::optional<std::string> blend = std::nullopt);

  void Run() override;
  // In objZ the effect takes itself out of the list, so whoever runs or
  // deletes it holds a reference for the call; in objT it is only marked.
  void Delete() override;
  void DrawCombinedOnStage() override;
  // The current frame of an object of a shared sprite, appearance "0", upper
  // half, limb by limb: items and effects are placed the same way.
  static void DrawFrameApp0(Obj& o, double drawX, double drawZ, double scale, const std::optional<std::string>& blend);

  // The sprite's render-cache lists of appearance "0", looked up on each use
  // (the sprite replaces its caches between matches).
  std::vector<std::shared_ptr<RenderedPic>>& rPA();
  std::vector<std::shared_ptr<RenderedPic>>& rPAH();
};
