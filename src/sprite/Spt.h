#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/api/Matrix.h"
#include "platform/codec/amf/AmfValue.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Limb.h"
#include "sprite/Piece.h"

class Bitmap;

// A special move of a sprite as its author defined it.
struct KeyTgr {
  std::string fromGroupFlag;
  int32_t fromActionFlag = -1;
  std::string fromActionName;
  std::string toGroupFlag;
  std::string toActionName;
  std::string keys;
  bool reqKeyTgr = false;
  bool autoTurnFace = false;
  int32_t mp = 0;
  int32_t hp = 0;
  int32_t pollhp = 0;

  static const std::array<std::string, 13> fromActionFlagNames;
  std::string fromActionFlagName() const;
};

// One entry of a sprite's render caches.
struct RenderedPic {
  std::shared_ptr<Bitmap> bitmap;
  int32_t rootX = 0;
  int32_t rootY = 0;
};

// One link of a limb skeleton: limb toLimb hangs by its joint toJ on joint fromJ of fromLimb.
struct LimbLink {
  int32_t fromLimb = 0;
  int32_t fromJ = 0;
  int32_t toLimb = 0;
  int32_t toJ = 0;
};

// Render caches: by appearance letter, then frame index.
using RenderCache = std::unordered_map<std::string, std::vector<std::shared_ptr<RenderedPic>>>;

// One sprite definition, shared by every object that shows it.
struct Spt {
  static constexpr int32_t HUMAN = 1;
  static constexpr int32_t OBJBG = 2;
  static constexpr int32_t EFFECT = 101;
  static constexpr int32_t ITEM = 201;
  static constexpr int32_t HORSE = 401;
  static constexpr bool smoothing = true;

  int32_t RQ = 500;
  double HQ = 0.4;
  double HGQ = 0.4;
  double STQ = 0.5;
  int32_t meleeDx = 230;
  int32_t meleeDz = 60;
  int32_t type = 1;
  std::string name = "NoName";
  std::string id = "NoID";
  std::string refSpt = "model0";
  int32_t mHp = 500;
  int32_t mMp = 500;
  int32_t mSt = 500;
  double rHp = 1;
  double rMp = 1;
  double rSt = 1;
  int32_t attack = 50;
  int32_t defense = 50;
  int32_t wisdom = 50;
  int32_t leadership = 50;
  double weight = 1;
  int32_t brk0 = 0;
  int32_t defBodyW = 110;
  int32_t defBodyH = 240;
  int32_t defBodyT = 60;
  int32_t sfxHurt = -1;
  double shadowR = 1;
  int32_t guardSfx = 1;
  bool hasPollHp = false;
  bool teamApp = false;
  bool isSoldier = false;
  bool walkGrab = false;
  int32_t soldierNumber = 1;
  int32_t soldierReserved = 1;
  int32_t soldierQ = 4;
  double walkSpeedX = 16;
  double runSpeedX = 24;
  double jumpSpeedY = -59;
  double jumpSpeedX = 28;
  double dashSpeedY = -46;
  double dashSpeedX = 60;
  double airDashSpeedX = 60;
  double st_rate = 0;
  bool hasHorse = false;
  std::string horseApp = "0";
  std::string cropApp = "0";
  double gravityRate = 1;
  uint32_t auraColor = 0xFFFFFF;
  double boxScale = 1;
  // Set once read, cleared when its command strings are normalised; no file member.
  bool lmed = false;
  std::vector<std::string> lmiFiles;
  std::vector<std::shared_ptr<ActionGroup>> actionGroup;
  std::vector<std::shared_ptr<Action>> action;
  std::vector<std::shared_ptr<Frame>> frame;
  std::vector<std::shared_ptr<SpriteLimb>> spriteLimb;
  RenderCache renderedPic;
  RenderCache renderedPic_2;
  RenderCache renderedPicH;
  RenderCache renderedPic_2H;
  std::vector<std::shared_ptr<Cad>> cad;
  std::vector<std::shared_ptr<KeyTgr>> keyTgr;
  std::unordered_map<std::string, int32_t> fh;
  std::vector<std::string> fn;
  std::vector<amf::Value> hire_id;
  std::vector<amf::Value> hire_max;
  std::vector<amf::Value> hire_price;
  std::vector<amf::Value> hire_h;
  std::unordered_map<std::string, bool> all_limb_loaded;

  // Replaced by a uniform scale by the device's picture scale at start-up.
  static Matrix Mrx;
  static std::unordered_map<int32_t, std::vector<LimbLink>> limbLinkage;
  static std::unordered_map<int32_t, std::vector<int32_t>> defaultLimbOrder;
  static std::unordered_map<int32_t, std::vector<int32_t>> defaultLimbPic;
  static std::optional<std::string> loadingURL1;
  static std::optional<std::string> loadingURL2;
  static std::optional<std::string> loadingURL3;
  static std::optional<std::string> loadingURL4;
  static std::optional<std::string> loadingURL5;
  static std::shared_ptr<Spt> globalSpt;
  static std::shared_ptr<Spt> itemSpt;
  // Scratch reference frame of the measuring renderer.
  static std::shared_ptr<Bitmap> frameBitmapData;
  static int32_t elapsedTime;
  static int32_t reloadTimeLimit;

  static void Reset();

  // Registers the aliases of the records a sprite file nests inside its sprite.
  static void RegisterRequiredClasses();

  // ---- Spt_read.cpp: the sprite-file reader, limb matching and command strings
  // A sprite already registered for `path` is returned untouched; otherwise the
  // file is read and registered. Errors throw and register nothing.
  static std::shared_ptr<Spt> LoadFromCompressedBytes(std::span<const uint8_t> bytes, const std::string& path);
  static void CheckCopyRefPt(const std::shared_ptr<Pt>& point);
  void GenFH();
  void MatchSpriteLimb();
  static void ULMall();
  void ULM();

  // ---- Spt_download.cpp: the five download slots through the application folder
  static void LoadFromURL1(const std::string& path);
  static void LoadFromURL2(const std::string& path);
  static void LoadFromURL3(const std::string& path);
  static void LoadFromURL4(const std::string& path);
  static void LoadFromURL5(const std::string& path);
  static void CountFileError(const std::string& path);

  // ---- Spt_pose.cpp: pose calculation for the HUMAN and HORSE skeletons
  static void InitStaticData();
  void CalculatePoses(int32_t fi, int32_t rootX, int32_t rootY);
  void SetLimbPose(Frame& f, int32_t x, int32_t y, int32_t limb, int32_t joint);
  void SetRelatedLimbPosesToTheSameScale_Rotation_And_LimbPicIndex_And_Order(int32_t fi);
  void SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(int32_t fi, int32_t limb, int32_t source);
  void SetLimbPosesToTheSameScale_Rotation_And_Dxy(int32_t fi, int32_t limb, int32_t source);

  // ---- Spt_render.cpp: frame rendering and render caches
  bool RenderFrameRootXYonly(const std::string& app, int32_t fi, bool upper, double r);
  bool DrawCombinedFrame(const std::string& app, int32_t fi, bool upper, double r, const Matrix& matrix,
                         const std::optional<std::string>& blend = std::nullopt);
  bool RenderFrame(const std::string& app, int32_t fi, bool upper, double r);
  bool RenderFrame0(const std::string& app, int32_t fi, bool upper, double r);
  void ClearBitmapCache();
  // Limb pictures of this sprite are decoded reduced by G.pic_r and its draw
  // matrices scaled up to match.
  bool PicturesReduced() const;
};
