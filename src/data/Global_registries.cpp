/*
 * Holds the shared tables that say which sprites, limb pictures, music and story files exist,
 * together with the caches and flags that track what has been loaded. A static initializer calls
 * ResetRegistries once before main, which fills the name tables and puts the caches and loader
 * state at their starting values. The tables are linked by their strings: a music name or sprite
 * path used as a key in one is looked up in another. Calling the reset again drops what was loaded
 * and rebuilds the tables from the same lists.
 */
#include <memory>
#include <string>
#include <vector>

#include "data/Global.h"

namespace {

using RefList = std::shared_ptr<const std::vector<std::string>>;

// The sprites whose definitions must be in memory before each sprite's file is read.
void FillSptRefList() {
  // The lists are constant and shared: sprites with the same needs point at one vector, so no
  // entry can be altered for a single sprite. A sprite with new needs gets a list of its own.
  const RefList none = std::make_shared<const std::vector<std::string>>();
  const RefList model0 = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"model0"});
  const RefList lucasModel = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"lucas", "model0"});
  const RefList jennyModel = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"jenny", "model0"});
  const RefList leoLucasModel =
      std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"leo", "lucas", "model0"});
  // Here model0 stands first, while the other lists that hold it end with it. The vector keeps
  // that order for whoever walks it, so sorting the names would change what is seen.
  const RefList modelLeo = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"model0", "leo"});

  const std::vector<std::string> ids = {
      "global", "model0", "item", "horse", "horse_monster", "horse_triceratops", "lucas", "lucas2",
      "lincoln", "trevor", "drew", "shawn", "jenny", "taylor", "leo", "legge", "eason", "eason0",
      "yaga", "jason", "gordon", "giggs", "titto", "sinan", "iczzy", "heater", "raye", "vivian",
      "livermore", "saws", "azrael", "kids", "z_infantry01", "z_archer01", "z_cavalry01",
      "z_villager01", "z_bandit01", "z_dagger01", "z_sickle01", "z_woman01", "z_wrestler",
      "z_sorcerer01", "z_swordsman01", "z_axeman", "z_iceman", "z_skull"};
  for (const std::string& id : ids) {
    // The default for an id not named below is a reference to model0 alone, so a new sprite added
    // to `ids` needs a branch only if it depends on more.
    RefList list = model0;
    // The base sprite must not wait for itself, so it gets the empty list.
    if (id == "model0") list = none;
    else if (id == "lucas2" || id == "leo" || id == "lincoln" || id == "trevor") list = lucasModel;
    else if (id == "sinan" || id == "vivian" || id == "z_woman01") list = jennyModel;
    else if (id == "eason0" || id == "kids") list = leoLucasModel;
    else if (id == "azrael") list = modelLeo;
    // The same list is found by id or by either path form: "leo", "spt_data/leo.spt" and
    // "spt_data/leo.spt0" share one pointer. Callers need not strip a path to find the references.
    Global::SptRefList[id] = list;
    Global::SptRefList["spt_data/" + id + ".spt"] = list;
    Global::SptRefList["spt_data/" + id + ".spt0"] = list;
  }
}

// Only ids with a true entry are put in; an id that is absent counts as not listed. The strings
// must match the sprite ids exactly.
void FillDrawCache() {
  for (const char* id : {"horse", "z_dagger01", "z_bandit01", "z_cavalry01", "z_infantry01", "z_archer01"}) {
    Global::draw_cache[id] = true;
  }
}

void FillBgmFiles() {
  for (int n = 1; n <= 17; ++n) {
    // Numbers below 10 get a leading zero, so 7 gives "07.mp3" and 12 gives "12.mp3". The key is
    // the bare file name, as the playlists in ResetRegistries spell it, and the folder appears
    // only in the path.
    std::string name = (n < 10 ? "0" : "") + std::to_string(n) + ".mp3";
    Global::bgmFilesEmbedded[name] = EmbeddedFile{"bgm/" + name};
  }
}

// Unlike the music table, this one is keyed by the full path, folder and extension included. Its
// names are not the sprite ids one for one: horse has a sprite file but no limb-picture entry
// under that name, so the lists cannot be merged.
void FillLmiFiles() {
  const std::vector<std::string> names = {
      "model0", "global", "animal", "item", "bg", "lucas", "lucas2", "drew", "shawn", "jenny",
      "taylor", "leo", "legge", "eason", "yaga", "jason", "gordon", "giggs", "titto", "sinan",
      "iczzy", "heater", "raye", "vivian", "livermore", "saws", "azrael", "z_villager01",
      "z_bandit01", "z_infantry01", "z_woman01", "z_wrestler", "z_iceman", "z_skull"};
  for (const std::string& name : names) {
    std::string path = "lmi_data/" + name + ".lmi";
    Global::lmiFilesEmbedded[path] = EmbeddedFile{path};
  }
}

// The key has the same form as the ".spt" key in SptRefList, so one path string finds both the
// file and its references. The order of the names has no effect, as the table is unordered.
void FillSptFiles() {
  const std::vector<std::string> ids = {
      "global", "model0", "item", "lucas", "drew", "shawn", "horse", "horse_monster",
      "horse_triceratops", "jenny", "gordon", "giggs", "jason", "legge", "yaga", "taylor",
      "heater", "iczzy", "raye", "titto", "eason", "sinan", "leo", "z_infantry01", "z_archer01",
      "z_cavalry01", "z_villager01", "z_bandit01", "z_dagger01", "z_sickle01", "z_woman01",
      "z_wrestler", "z_sorcerer01", "z_swordsman01", "z_iceman", "z_skull", "lucas2", "vivian",
      "eason0", "z_axeman", "livermore", "saws", "azrael", "kids"};
  for (const std::string& id : ids) {
    std::string path = "spt_data/" + id + ".spt";
    Global::sptFilesEmbedded[path] = EmbeddedFile{path};
  }
}

}  // namespace

// The definitions from here down must stay above kRegistriesFilled. Objects with dynamic
// initialization in one source file are constructed in order of definition, and the reset called
// there would otherwise work on containers that do not exist yet, or whose contents their own
// constructors would wipe afterwards.
std::unordered_map<std::string, std::shared_ptr<const std::vector<std::string>>> Global::SptRefList;
std::unordered_map<std::string, bool> Global::draw_cache;
std::vector<std::vector<std::string>> Global::bgms;
std::unordered_map<std::string, EmbeddedFile> Global::bgmFilesEmbedded;
std::unordered_map<std::string, EmbeddedFile> Global::sptFilesEmbedded;
std::unordered_map<std::string, EmbeddedFile> Global::lmiFilesEmbedded;
EmbeddedFile Global::storylist_xml;
EmbeddedFile Global::story01_xml;
EmbeddedFile Global::story02_xml;
EmbeddedFile Global::story03_xml;
EmbeddedFile Global::story04_xml;
EmbeddedFile Global::story05_xml;
EmbeddedFile Global::story06_xml;
EmbeddedFile Global::story07_xml;
EmbeddedFile Global::globalDat;
EmbeddedFile Global::bg0Bgi;

std::unordered_map<std::string, LoadSlot<Spt>> Global::spt;
std::unordered_map<std::string, std::shared_ptr<Spt>> Global::sptHash;
std::unordered_map<std::string, int> Global::iteHash;
std::unordered_map<std::string, LoadSlot<LimbInfoFile>> Global::limbInfoFile;
std::unordered_map<std::string, std::shared_ptr<Limb>> Global::limb;
std::unordered_map<std::string, std::string> Global::limbBelongsTo;
std::unordered_map<std::string, LoadSlot<Bitmap>> Global::bitmapData;
std::unordered_map<std::string, std::vector<uint8_t>> Global::pngByteArray;
std::unordered_map<std::string, double> Global::r0;
std::unordered_map<std::string, Global::CropOffset> Global::crop;
std::unordered_map<std::string, LoadSlot<BgInfoFile>> Global::bgInfoFile;
std::unordered_map<std::string, std::shared_ptr<Bg>> Global::bg;
std::vector<std::shared_ptr<Story>> Global::story;
std::unordered_map<std::string, std::shared_ptr<Story>> Global::storyHash;
std::vector<std::shared_ptr<Attack>> Global::attack;
std::unordered_map<std::string, int> Global::attackHash;
std::vector<std::shared_ptr<PtWithName>> Global::pt;
std::unordered_map<std::string, int> Global::ptHash;
// Starting values such as this -1 are written twice, here and in ResetRegistries. Changing one
// means changing the other, or a reset would leave a state different from that of a fresh start.
int Global::atk_canBePicked = -1;
int Global::atk_catcheeThrown = -1;
int Global::atk_catch = -1;
int Global::atk_ride = -1;
int Global::atk_pick = -1;
int Global::atk_canBeStanded = -1;
int Global::atk_burnOther = -1;
int Global::atk_shockOther = -1;
std::shared_ptr<Bitmap> Global::shadowBm;
std::shared_ptr<Bitmap> Global::shadowBmB;
std::shared_ptr<Bitmap> Global::shadowBmH;
std::shared_ptr<Bitmap> Global::shadowBmBH;

bool Global::loading = false;
int Global::loadpercent = 0;
std::vector<std::string> Global::sptFilesToLoad;
std::unordered_map<std::string, bool> Global::sptFilesToLoad_hash;
std::vector<std::string> Global::lmiFilesToLoad;
std::unordered_map<std::string, std::string> Global::bmpFilesToLoad;
std::unordered_map<std::string, int> Global::itemAgToLoad;
std::unordered_map<int, int> Global::itemFrameToLoad;
std::vector<std::string> Global::bgToLoad;
std::unordered_map<std::string, bool> Global::bgToLoad_hash;
bool Global::demandSptLoaded = false;
bool Global::demandLmiLoaded = false;
bool Global::demandBmpLoaded = false;
bool Global::globalDatLoaded = false;
bool Global::allBgiLoaded = false;
int Global::loading_take_rest = 0;
int Global::loading_take_rest0 = 1;
std::unordered_map<std::string, int> Global::startLoadTime;
std::unordered_map<std::string, int> Global::reloadTrial;
std::unordered_map<std::string, int> Global::fileLoadError;
std::unordered_map<std::string, bool> Global::spt_is_being_loaded;
std::unordered_map<std::string, bool> Global::lmi_is_being_loaded;
std::unordered_map<std::string, bool> Global::bmp_need_halved;
// Scales both axes by one half without a shift, so the point (100, 40) maps to (50, 20).
Matrix Global::hmat{0.5, 0, 0, 0.5, 0, 0};

int Global::gL = 0;
int Global::gJ = 0;
int Global::gX = 0;
int Global::gY = 0;
bool Global::nowSaving = false;
int Global::tgdlp = 0;
int Global::tgdlpi = 0;
int Global::tgdlpj = 0;
int Global::PNGelapsedTime = 0;
int Global::PNGreloadTimeLimit = 0;
std::shared_ptr<xml::Document> Global::txtXml;

namespace {
// The static initializer: reference lists and the pre-render list first, then
// (after the hero table) the carried music, limb-picture and sprite files.
const bool kRegistriesFilled = (Global::ResetRegistries(), true);
}  // namespace

// Can run more than once, since each table is emptied or assigned whole before it is filled. The
// first run happens during static initialization, so code added here must not rely on static
// objects of other source files, whose construction order is not fixed.
void Global::ResetRegistries() {
  // The fill functions add or overwrite keys but remove none, so entries put in during a run would
  // survive without this.
  SptRefList.clear();
  draw_cache.clear();
  FillSptRefList();
  FillDrawCache();
  // Three separate playlists. Each name must be a key that FillBgmFiles creates, with the same
  // two-digit spelling; the order within a list is kept.
  bgms = {
      {"02.mp3", "03.mp3", "05.mp3", "06.mp3", "08.mp3", "09.mp3", "10.mp3", "12.mp3", "14.mp3",
       "15.mp3", "16.mp3", "17.mp3"},
      {"01.mp3", "04.mp3", "07.mp3"},
      {"11.mp3"},
  };
  bgmFilesEmbedded.clear();
  lmiFilesEmbedded.clear();
  sptFilesEmbedded.clear();
  FillBgmFiles();
  FillLmiFiles();
  FillSptFiles();
  storylist_xml = EmbeddedFile{"story/storylist.xml"};
  story01_xml = EmbeddedFile{"story/story01.xml"};
  story02_xml = EmbeddedFile{"story/story02.xml"};
  story03_xml = EmbeddedFile{"story/story03.xml"};
  story04_xml = EmbeddedFile{"story/story04.xml"};
  story05_xml = EmbeddedFile{"story/story05.xml"};
  story06_xml = EmbeddedFile{"story/story06.xml"};
  story07_xml = EmbeddedFile{"story/story07.xml"};
  globalDat = EmbeddedFile{"global.dat"};
  bg0Bgi = EmbeddedFile{"bgi_data/bg0.bgi"};

  // Clearing releases this table's share of the loaded objects. One that is still held through a
  // shared pointer elsewhere lives on until that holder lets go, so a reset alone does not prove
  // that the memory is free.
  spt.clear();
  sptHash.clear();
  iteHash.clear();
  limbInfoFile.clear();
  limb.clear();
  limbBelongsTo.clear();
  bitmapData.clear();
  pngByteArray.clear();
  r0.clear();
  crop.clear();
  bgInfoFile.clear();
  bg.clear();
  story.clear();
  storyHash.clear();
  attack.clear();
  // The map from names to numbers is emptied along with its list, so that no number from the old
  // contents is left to be used on a refilled list. The same goes for pt and ptHash.
  attackHash.clear();
  pt.clear();
  ptHash.clear();
  atk_canBePicked = atk_catcheeThrown = atk_catch = atk_ride = -1;
  atk_pick = atk_canBeStanded = atk_burnOther = atk_shockOther = -1;
  shadowBm = shadowBmB = shadowBmH = shadowBmBH = nullptr;

  loading = false;
  loadpercent = 0;
  sptFilesToLoad.clear();
  sptFilesToLoad_hash.clear();
  lmiFilesToLoad.clear();
  bmpFilesToLoad.clear();
  itemAgToLoad.clear();
  itemFrameToLoad.clear();
  bgToLoad.clear();
  bgToLoad_hash.clear();
  // The finished flags must fall together with the caches and queues above; one left true would
  // report files as loaded when their tables are empty.
  demandSptLoaded = demandLmiLoaded = demandBmpLoaded = false;
  globalDatLoaded = allBgiLoaded = false;
  loading_take_rest = 0;
  // Restarts at 1, unlike loading_take_rest beside it, which restarts at 0.
  loading_take_rest0 = 1;
  startLoadTime.clear();
  reloadTrial.clear();
  fileLoadError.clear();
  spt_is_being_loaded.clear();
  lmi_is_being_loaded.clear();
  bmp_need_halved.clear();
  hmat = Matrix{0.5, 0, 0, 0.5, 0, 0};

  gL = gJ = gX = gY = 0;
  nowSaving = false;
  tgdlp = tgdlpi = tgdlpj = 0;
  PNGelapsedTime = PNGreloadTimeLimit = 0;
  txtXml = nullptr;
}
