#pragma once
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class Bitmap;
struct Bg_layer;
struct ObjBg;
struct World;

// A stage background and its records, as the stage file stores them. Sizes,
// layers, groups, workspaces and outlines are in file units; the match works
// in world units, exactly twice as large. Regions and key points are stored
// in world units already.

struct Bg_obsPt {
  int x = 0;
  int y = 0;  // depth
  int t = 0;  // kind of the edge that ends here
  bool xro = false;  // that edge pushes along x only
  // The edge from the previous point: a*X + b*Z + c is the signed distance.
  double a = 0, b = 0, c = 0;
  double ra = 0, rb = 0;  // push direction out through the edge
};

struct Bg_layerGroup {
  std::string id;
  int x = 0, y = 0;
  int w = 0, h = 0;  // width 0: unbounded
  std::vector<std::shared_ptr<Bg_layer>> layer;

  Bg_layerGroup() = default;
  explicit Bg_layerGroup(std::string group_id) : id(std::move(group_id)) {}
};

struct Bg_obsEdit {
  std::string id;
  std::string groupId = "0";
  std::vector<Bg_obsPt> pt;
  int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
  int h = 9999;
  bool stand = false;
  bool forCamera = false;
  int xDiv = 0, xEnd = 0, xRepeatNo = 0;
  std::vector<Bg_obsPt> bPt;
};

struct Bg_obs {
  int x = 0, x2 = 0;
  int y = 0, y2 = 0;
  int h = 9999;
  bool stand = false;
  std::vector<Bg_obsPt> pt;
  std::string id;

  void SetAttributes(const Bg_obsEdit& edit, int dx, const std::vector<std::shared_ptr<Bg_layerGroup>>& groups);
  void AddPt(const Bg_obsPt& p);
};

struct Bg_workspacePic {
  std::string bitmapPath;
  std::string pasteWS_bgId, pasteWS_wsId;
  int x = 0, y = 0;
  int col = 1, coln = 0;
  int col_sx = 0, col_sy = 0;
  int row = 1;
  int row_sx = 0, row_sy = 0;
  double scaleX = 1, scaleY = 1;
  double o = 0;
  std::string name;
  int loop = 0, dur = 0;
};

struct Bg_workspaceCap {
  std::string layerId;
  int x = 0, y = 0, sx = 0, sy = 0;
  bool trans = false;
  bool initLayerAttributes = true;
  int layerX = 0;
  int layerY = 0, layerXDiv = 0, layerYDiv = 0, layerYCenter = 0, layerXOffset = 0, layerXEnd = 0,
      layerXRepeatNo = 0;
  double ss = 1;
  double ssy = 0;

  std::shared_ptr<Bitmap> bitmap;  // cut picture, per match
};

struct Bg_workspace {
  std::string id;
  int w = 2880, h = 800;
  int all_sx = 0;
  std::vector<std::shared_ptr<Bg_workspacePic>> pic;  // a null entry keeps it from composing
  std::vector<std::shared_ptr<Bg_workspaceCap>> cap;
  bool fillBg = false;
  uint32_t bgColor = 0;

  std::shared_ptr<Bitmap> bm;  // composition, dropped once its caps are cut

  void RegenBm();
};

// What the layer renderer needs of the item object drawn for an item layer.
// The match world supplies it (an item of the sprite "item" in the dummy world).
struct BgItemObj {
  virtual ~BgItemObj() = default;
  virtual void Run() = 0;
  virtual void Place(int x, int y, int z) = 0;
  virtual void DrawCombinedOnStage() = 0;
};

struct Bg_layer {
  std::string id;
  std::string groupId = "0";
  int x = 0, y = 0;
  int z = 0;
  int w = 0, h = 0;
  double ss = 1;
  double ssy = 0;
  bool isItem = false;
  bool manual = false;
  int xDiv = 0;
  int yDiv = 0;
  int yCenter = 0;
  int xOffset = 0;
  int xEnd = 0;
  int xRepeatNo = 0;

  std::shared_ptr<Bg_workspaceCap> cap;  // the cap that feeds it, per match
  std::shared_ptr<BgItemObj> itemObj;
  // Set once a tiling that cannot advance has been reported, so it is reported once.
  bool tilingReported = false;
};

struct Bg_region {
  int x = 0, z = 0;
  int w = 0, h = 0;
  int x2 = 0, z2 = 0, mx = 0, mz = 0;
  std::vector<bool> near;
  std::vector<int> to1;
  std::vector<int> to2;
  int i = 0;
};

struct Bg_keypoint {
  int x = 0, z = 0;
  int i = 0;
};

struct Bg_team_ai {
  int start_pt = 0;
  std::vector<int> wait_pt;
  std::vector<std::vector<int>> invade_order;
  int i = 0;
};

struct Bg {
  std::string id;
  std::string name;
  int w = 0;
  int h = 0;
  int topY = 0;
  int botY = 800;
  int w2 = 0, topY2 = 0, botY2 = 1600;
  int battleteamno = -1;
  std::vector<std::shared_ptr<Bg_workspace>> workspace;
  std::vector<std::shared_ptr<Bg_layer>> layer;
  std::vector<std::shared_ptr<Bg_layerGroup>> group{std::make_shared<Bg_layerGroup>("0")};
  std::vector<Bg_obsEdit> obsEdit;
  std::vector<Bg_obs> obs, obsCam;
  std::vector<Bg_region> region;
  std::vector<Bg_keypoint> keypoint;
  std::vector<Bg_team_ai> team_ai;

  // ---- Bg.cpp: group lists
  void ReallocateLayersToGroup();

  // ---- Bg_obs.cpp: obstacles
  void GenObs();

  // ---- Bg_layers.cpp: composition, caps and the objects a match makes of layers
  bool GenLayers();
  void CreateUnfinishedLayerFromCap();
  void AssignCapToLayer();
  void CleanCache();
  // The depth pictures of one match, positioned in world units and marked as
  // in the drawing list of `world` (null when the list is not a World's),
  // where GenObjBg puts them.
  std::vector<std::shared_ptr<ObjBg>> GenObjBgList(World* world);
  template <class MatchWorld>
  bool GenObjBg(MatchWorld& world);
  template <class MatchWorld>
  bool GenRealObjBg(MatchWorld& world);

  // ---- Bg_draw.cpp: the layers behind every object, through the stage pool
  void DrawOnStage(int W, int H, int X, int Y, double S, bool front, double B);
  // The match world makes the item object of an item layer (in its dummy world)
  // and sets that world's camera; both are empty until the world plugs them in.
  static std::function<std::shared_ptr<BgItemObj>(const Bg_layer&)> createItemObj;
  static std::function<void(double scale, double x1, double y1, double x2, double y2)> setItemCamera;
};

template <class MatchWorld>
bool Bg::GenObjBg(MatchWorld& world) {
  if (!GenLayers()) return false;
  World* owner = nullptr;
  if constexpr (std::is_same_v<MatchWorld, World>) owner = &world;
  for (auto& o : GenObjBgList(owner)) world.objZ.push_back(std::move(o));
  return true;
}

template <class MatchWorld>
bool Bg::GenRealObjBg(MatchWorld& world) {
  for (auto& l : layer) {
    if (l->id.empty() || l->z <= 0 || !l->isItem) continue;
    auto item = world.CreateObjI(l->id, -1, -1, 2 * l->x, 2 * l->y, 2 * l->z, l->yCenter, "");
    if (!item) continue;  // the item sprite is not loaded: traced by the world
    item->bt_team = l->xDiv;
    if (l->xDiv >= 0 && l->xDiv < static_cast<int>(std::size(MatchWorld::bt_team))) {
      item->team = MatchWorld::bt_team[l->xDiv];
    }
  }
  return true;
}
