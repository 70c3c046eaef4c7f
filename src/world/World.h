#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct Bg;
struct Obj;
struct ObjE;
struct ObjH;
struct ObjI;

// The match world.
struct World {
  // ---- World.cpp: state of the match (the fields the objects read so far)
  std::shared_ptr<Bg> bg;
  int left = 0, right = 999999;
  int clock = 0;
  // Camera view in world units and its zoom (screen pixels per world unit).
  double sclX = -99999, sclY = 0;
  double sclX2 = 99999, sclY2 = 0;
  double scale = 0.5;
  // Physics constants of character and item physics.
  double gravity = 7;
  double friction = 1.6;
  double frictionZ = 1.05;
  // Attack-and-defence factor of each battle army.
  static inline std::array<double, 4> bt_atk_def{1, 1, 1, 1};
  // Dust effect: frame of the sprite "global", blend, and whether it joins objZ.
  static inline int dustF = 0;
  static inline std::optional<std::string> dustBlend;
  static inline bool dustZ = true;

  // Computer characters of the line-up held back until one of theirs is beaten.
  std::vector<std::shared_ptr<ObjH>> objComputerBackup;
  // Participant slots of the player side's heroes waiting to come in.
  std::vector<int> mliOurBackup;

  // ---- World_registry.cpp: the object registry
  // The lists hold the objects; links between objects never own (see Obj.h).
  // objOwned keeps every character and item made here alive until ReleaseAll,
  // whichever lists it has left, so a stale link still reads `deleted`.
  std::vector<std::shared_ptr<Obj>> obj;   // contact list (inObj)
  std::vector<std::shared_ptr<Obj>> objZ;  // depth list: run and drawn (inObjZ)
  std::vector<std::shared_ptr<Obj>> objT;  // short-lived effects
  std::unordered_map<std::string, std::shared_ptr<Obj>> objHash;
  std::vector<std::shared_ptr<ObjH>> objRecy;
  std::vector<std::shared_ptr<Obj>> objZ_backup, obj_backup;
  std::vector<std::shared_ptr<Obj>> objOwned;
  // Ids are the decimal text of this counter, unique for the life of the application.
  static inline uint32_t nextObjID = 1;
  // Ticks in the battle mini-map's redraw cycle; start-up sets it from the RenderTier.
  static inline int mapC_ = 12;
  int mapC = 1;  // the next mini-map slot handed out
  // Last effect made with the repeat check of AddObjT.
  int lotx = -1, loty = 0, lotz = 0, lotfi = 0;

  // nextObjID and mapC_ back to their start values (tests only).
  static void ResetRegistry();

  enum class ObjKind { Character, Item };
  // The new object's id, or none when the sprite is not loaded.
  std::optional<std::string> AddObj(ObjKind kind, const std::string& sptId, int x, int z, int facing, int team, int con, int cid,
                     const std::string& displayName);
  std::shared_ptr<ObjH> CreateObjH(const std::string& sptId, int team = -1, int con = -1, int cid = -1, int x = 800,
                                   int z = 600, int facing = 0, const std::string& displayName = "com");
  std::shared_ptr<ObjI> CreateObjI(const std::string& itemName, int team = -1, int con = -1, int x = 800, int y = 0,
                                   int z = 600, int facing = 0, const std::string& displayName = "com");
  std::shared_ptr<ObjI> AddObjI(int group, int index, int x, int z, int y, int facing, int team);
  std::shared_ptr<ObjI> AddObjI_not_inobj(int group, int index, int x, int z, int y, int facing, int team);
  std::shared_ptr<ObjE> AddObjT(int frameIndex, int x, int z, int y, int facing, double scale,
                                const std::optional<std::string>& blend, bool inDepthList, bool skipRepeat = false);
  void RemoveObjFromObjAndObjZ(Obj* o);
  void RemoveObjFromObjZ(Obj* o);
  void RemoveObjFromObj(Obj* o);
  void AddObjToObj(Obj* o);
  void AddObjToObjRecy(ObjH* h);
  void ReleaseAll();

  // ---- World_sound.cpp: the positional sound queue
  std::vector<int> sfxToPlayI;
  std::vector<double> sfxToPlayV;
  std::vector<double> sfxToPlayP;
  std::unordered_map<int, int> sfxToPlayHash;
  int last_play_sfx_77 = 0;

  void PlaySfx(int id, int x, int y, int z, bool loud = true);
  void PlayQueuedSfx();

  // ---- World_kills.cpp: kills, lives and puppet potions
  void Killed(Obj* killer, Obj* victim);
};
