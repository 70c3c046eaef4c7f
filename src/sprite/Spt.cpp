/*
 * Holds the state shared by all sprites, puts it back to its starting values in Reset, and
 * registers the class aliases of the records nested in a sprite file. It also turns a key
 * trigger's action flag into text.
 */
#include "sprite/Spt.h"

#include "platform/display/Bitmap.h"
#include "sprite/AMF_util.h"

namespace {
Matrix UniformScale(double s) { return Matrix{s, 0, 0, s, 0, 0}; }
}  // namespace

// The position is the meaning: fromActionFlag indexes this array, so reordering entries changes
// the text of existing files' flags.
const std::array<std::string, 13> KeyTgr::fromActionFlagNames = {
    "land",
    "land - Run",
    "land - BasicGuard/Catch",
    "land - BasicGuard/Catch - Run",
    "land + Landing",
    "land + Landing - Run",
    "jump + dash_back + dash(+air)",
    "jump + dash_back",
    "dash(+air)",
    "land + Attack1,2,3,4",
    "land + Attack1,2,3,4 - Run",
    "lie",
    "Attack1,2,3,4",
};

// Flags 0 to 12 give a text, 0 being "land" and 12 the last entry. The default -1, or 13 and
// above, gives an empty string instead of reading outside the array.
std::string KeyTgr::fromActionFlagName() const {
  if (fromActionFlag < 0 || fromActionFlag >= static_cast<int32_t>(fromActionFlagNames.size())) return "";
  return fromActionFlagNames[static_cast<size_t>(fromActionFlag)];
}

Matrix Spt::Mrx = UniformScale(2);
std::unordered_map<int32_t, std::vector<LimbLink>> Spt::limbLinkage;
std::unordered_map<int32_t, std::vector<int32_t>> Spt::defaultLimbOrder;
std::unordered_map<int32_t, std::vector<int32_t>> Spt::defaultLimbPic;
std::optional<std::string> Spt::loadingURL1;
std::optional<std::string> Spt::loadingURL2;
std::optional<std::string> Spt::loadingURL3;
std::optional<std::string> Spt::loadingURL4;
std::optional<std::string> Spt::loadingURL5;
std::shared_ptr<Spt> Spt::globalSpt;
std::shared_ptr<Spt> Spt::itemSpt;
std::shared_ptr<Bitmap> Spt::frameBitmapData = Bitmap::Create(1000, 800);
int32_t Spt::elapsedTime = 0;
int32_t Spt::reloadTimeLimit = 0;

// Repeats the starting values of the definitions above, so a new static has to be added in both
// places. A picture scale put into Mrx since start-up is lost and must be set again.
void Spt::Reset() {
  Mrx = UniformScale(2);
  limbLinkage.clear();
  defaultLimbOrder.clear();
  defaultLimbPic.clear();
  loadingURL1.reset();
  loadingURL2.reset();
  loadingURL3.reset();
  loadingURL4.reset();
  loadingURL5.reset();
  globalSpt.reset();
  itemSpt.reset();
  frameBitmapData = Bitmap::Create(1000, 800);
  elapsedTime = 0;
  reloadTimeLimit = 0;
}

void Spt::RegisterRequiredClasses() {
  AMF_util::RegisterClassAlias<KeyTgr>();
  AMF_util::RegisterClassAlias<ActionGroup>();
  AMF_util::RegisterClassAlias<Action>();
  AMF_util::RegisterClassAlias<A_KeyTgr>();
  AMF_util::RegisterClassAlias<Frame>();
  AMF_util::RegisterClassAlias<RenderedPic>();
  AMF_util::RegisterClassAlias<SpriteLimb>();
  AMF_util::RegisterClassAlias<LimbPose>();
  AMF_util::RegisterClassAlias<LP>();
  AMF_util::RegisterClassAlias<LZ>();
  AMF_util::RegisterClassAlias<Pt>();
  AMF_util::RegisterClassAlias<Box>();
  AMF_util::RegisterClassAlias<Body>();
  AMF_util::RegisterClassAlias<Attack>();
  AMF_util::RegisterClassAlias<Piece>();
  AMF_util::RegisterClassAlias<Cad>();
  AMF_util::RegisterClassAlias<Limb>();
  AMF_util::RegisterClassAlias<LimbPic>();
  AMF_util::RegisterClassAlias<Matrix>();
}
