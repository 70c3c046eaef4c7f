/*
 * Builds the sprites, stages and pictures of a tiny match in memory and writes them into a
 * temporary folder in the game's own file formats. The builders link by position: the index of a
 * picture, group or action is the size of its list just before the append. Names must agree too,
 * because a sprite's limb slot, its limb and its picture paths derive from the same id. The
 * MatchPack constructor runs the builders and hands the bytes to Put.
 */
#include "stage/loader/LoaderFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "data/Global.h"
#include "platform/codec/png/Png.h"
#include "sprite/Attack.h"
#include "sprite/Frame.h"
#include "sprite/Limb.h"
#include "sprite/Pt.h"
#include "sprite/SptFileWriter.h"
#include "stage/Bg.h"
#include "stage/BgInfoFile.h"

namespace loader_test {

namespace {

const char* const kSoldiers[] = {"z_villager01", "z_woman01",  "z_dagger01",   "z_bandit01",    "z_cavalry01",
                                 "z_infantry01", "z_archer01", "z_wrestler",   "z_sorcerer01", "z_sickle01",
                                 "z_swordsman01", "z_iceman",  "z_skull",      "z_axeman"};

// The index is the picture's position in `pics`, so one vector must serve a whole limb-picture
// file. With three pictures already in, the next gets index 3.
std::shared_ptr<LimbPic> Pic(const std::string& file, std::vector<std::shared_ptr<LimbPic>>& pics) {
  auto pic = std::make_shared<LimbPic>(file);
  pic->index = static_cast<int32_t>(pics.size());
  pic->embeded = true;
  pic->ba = std::make_shared<amf::Bytes>(Png(8, 6));
  pics.push_back(pic);
  return pic;
}

// Each picture is recorded twice, by index and by pointer, and the two lists must stay in step.
// The indexes go on from whatever `pics` already holds.
std::shared_ptr<Limb> LimbOf(const std::string& name, const std::vector<std::string>& files,
                             std::vector<std::shared_ptr<LimbPic>>& pics) {
  auto limb = std::make_shared<Limb>();
  limb->name = name;
  limb->limbType = 0;
  for (const auto& f : files) {
    auto pic = Pic(f, pics);
    limb->limbPicIndex.push_back(pic->index);
    limb->limbPic.push_back(pic);
  }
  return limb;
}

std::shared_ptr<Spt> Character(const std::string& id, const std::string& lmi) {
  auto spt = NewSprite(id, lmi);
  auto g = NewGroup(*spt, "normal");
  // "drew" throws arrows; its kind-4 point makes a character, not an item.
  std::vector<Creation> creates;
  // Item group 2 is wanted and, through its own creation point, group 3. Group 1 appears only with
  // kind 4, so a duel must not pull in item picture 1.
  if (id == "drew") creates = {{2, 0}, {1, 4}};
  AddAction(*spt, *g, 1, 0, creates);
  return spt;
}

std::shared_ptr<Bg> Stage(const std::string& id, const std::string& picture, bool flagLayer) {
  auto b = std::make_shared<Bg>();
  b->id = id;
  auto ws = std::make_shared<Bg_workspace>();
  ws->id = "w0";
  auto pic = std::make_shared<Bg_workspacePic>();
  pic->bitmapPath = picture;
  ws->pic = {pic, nullptr};
  b->workspace = {ws};
  // The layer refers to an item by name: `flag0` is group 1 of ItemSprite, so a stage built with
  // it brings in item picture 1.
  if (flagLayer) {
    auto layer = std::make_shared<Bg_layer>();
    layer->id = "flag0";
    layer->isItem = true;
    layer->z = 10;
    b->layer = {layer};
  }
  return b;
}

}  // namespace

std::vector<uint8_t> Png(int w, int h) {
  png::Picture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * h, 0xFF336699);
  return png::Encode(p);
}

std::shared_ptr<Spt> NewSprite(const std::string& id, const std::string& lmi) {
  auto spt = std::make_shared<Spt>();
  spt->id = id;
  spt->name = id;
  if (!lmi.empty()) spt->lmiFiles = {"lmi_data/" + lmi + ".lmi"};
  auto slot = std::make_shared<SpriteLimb>();
  slot->limbName = id + "_0";
  spt->spriteLimb = {slot};
  return spt;
}

// The index is the group's position, so groups must be added in number order. Four empty action
// lists are made; AddAction fills the first.
std::shared_ptr<ActionGroup> NewGroup(Spt& spt, const std::string& name) {
  auto g = std::make_shared<ActionGroup>();
  g->name = name;
  g->index = static_cast<int32_t>(spt.actionGroup.size());
  g->actionIndex.assign(4, {});
  spt.actionGroup.push_back(g);
  return g;
}

void AddAction(Spt& spt, ActionGroup& g, int frames, int picture, const std::vector<Creation>& creates) {
  auto action = std::make_shared<Action>("a" + std::to_string(spt.action.size()));
  action->index = static_cast<int32_t>(spt.action.size());
  // An action is a run of neighbouring frames in the sprite's shared list, starting here. If the
  // sprite already has 3 frames, a two-frame action gets frameIndex 3 and owns frames 3 and 4.
  action->frameIndex = static_cast<int32_t>(spt.frame.size());
  for (int k = 0; k < frames; ++k) {
    auto f = std::make_shared<Frame>();
    f->index = static_cast<int32_t>(spt.frame.size());
    auto lz = std::make_shared<LZ>();
    lz->i = 0;
    lz->p = picture + k;
    f->uz = std::vector<std::shared_ptr<LZ>>{lz};
    if (k == 0 && !creates.empty()) {
      std::vector<std::shared_ptr<Pt>> points;
      for (const auto& c : creates) {
        auto p = std::make_shared<Pt>();
        p->int1 = c.group;
        p->int2 = c.kind;
        points.push_back(p);
      }
      f->cre = points;
    }
    // Marks the final frame alone; in a one-frame action the first frame is also the last.
    f->last = k + 1 == frames;
    spt.frame.push_back(f);
  }
  spt.action.push_back(action);
  g.actionIndex[0].push_back(action->index);
}

// Run it after the last AddAction, as it resolves indexes against the finished action list.
// Assigning fresh lists first lets it be repeated without duplicates, and a negative index becomes
// a null entry that keeps the later ones in position.
void LinkGroups(Spt& spt) {
  for (auto& g : spt.actionGroup) {
    g->action.assign(4, {});
    for (size_t t = 0; t < 4; ++t) {
      for (int index : g->actionIndex[t]) g->action[t].push_back(index >= 0 ? spt.action[index] : nullptr);
    }
  }
}

std::string ItemPicture(int group) { return "png_item/i" + std::to_string(group) + ".png"; }

std::shared_ptr<Spt> ItemSprite() {
  auto spt = NewSprite("item", "item");
  spt->type = Spt::ITEM;
  const char* names[] = {"fire_explode", "flag0", "arrow", "spark"};
  for (int n = 0; n < 4; ++n) {
    auto g = NewGroup(*spt, names[n]);
    // Group n draws picture n. The arrow's point leads on to group 3, so a sprite that creates
    // arrows needs the spark too.
    AddAction(*spt, *g, 1, n, n == 2 ? std::vector<Creation>{{3, 0}} : std::vector<Creation>{});
  }
  spt->spriteLimb[0]->limbName = "item_0";
  LinkGroups(*spt);
  return spt;
}

std::vector<std::string> CharacterPictures(const std::string& id) {
  return {"png_" + id + "/a.png", "png_" + id + "/b.png"};
}

MatchPack::MatchPack() {
  std::vector<std::shared_ptr<Attack>> attacks;
  for (const char* name : {"_canBePicked", "_catcheeThrown", "_catch", "_ride", "_pick", "_canBeStanded",
                           "_burnOther", "_shockOther"}) {
    auto a = std::make_shared<Attack>();
    a->name = name;
    attacks.push_back(a);
  }
  Put("global.dat", Global::SaveGlobalDatToCompressedBytes(attacks, {}));

  BgInfoFile stages;
  stages.bg = {Stage("duel0", "png_bg/duel0.png", false), Stage("battle2_a", "png_bg/battle2_a.png", true)};
  Put("bgi_data/bg0.bgi", BgInfoFile::SaveToCompressedBytes(stages, true));

  // Sprites and the limb-picture file each one's pictures travel in.
  std::vector<std::pair<std::string, std::string>> sprites = {
      {"lucas", "lucas"}, {"leo", "leo"}, {"jenny", "jenny"}, {"drew", "drew"}, {"horse", "animal"}, {"horse_monster", "animal"},
      {"horse_triceratops", "animal"}};
  for (const char* s : kSoldiers) {
    const std::string id = s;
    // A soldier with no limb-picture file of its own in Global::lmiFilesEmbedded shares the one of
    // z_infantry01, so that set must be filled before a MatchPack is built.
    sprites.emplace_back(id, Global::lmiFilesEmbedded.count("lmi_data/" + id + ".lmi") ? id : "z_infantry01");
  }
  Put("spt_data/model0.spt", WriteSptFile(*NewSprite("model0", ""), RecordForm::Amf3));
  auto global = NewSprite("global", "global");
  global->type = Spt::EFFECT;
  Put("spt_data/global.spt", WriteSptFile(*global, RecordForm::Amf3));
  Put("spt_data/item.spt", WriteSptFile(*ItemSprite(), RecordForm::Amf3));

  std::map<std::string, std::vector<std::string>> byFile;
  for (const auto& [id, lmi] : sprites) {
    auto spt = Character(id, lmi);
    LinkGroups(*spt);
    Put("spt_data/" + id + ".spt", WriteSptFile(*spt, RecordForm::Amf3));
    byFile[lmi].push_back(id);
  }
  // Sprites that share a file go into it together. animal.lmi gets three limbs and six pictures
  // with indexes 0 to 5, because `pics` lives across the inner loop.
  for (const auto& [file, ids] : byFile) {
    std::vector<std::shared_ptr<LimbPic>> pics;
    std::vector<std::shared_ptr<Limb>> limbs;
    for (const auto& id : ids) limbs.push_back(LimbOf(id + "_0", CharacterPictures(id), pics));
    Put("lmi_data/" + file + ".lmi", WriteLimbInfoFile(pics, limbs, RecordForm::Amf3));
  }

  {
    std::vector<std::shared_ptr<LimbPic>> pics;
    auto limb = LimbOf("global_0", {"png_global/HIT.png"}, pics);
    // The shadows travel in this file but belong to no limb.
    Pic("png_global/shadow.png", pics);
    Pic("png_global/shadowB.png", pics);
    Put("lmi_data/global.lmi", WriteLimbInfoFile(pics, {limb}, RecordForm::Amf3));
  }
  {
    std::vector<std::shared_ptr<LimbPic>> pics;
    auto limb = LimbOf("item_0", {ItemPicture(0), ItemPicture(1), ItemPicture(2), ItemPicture(3)}, pics);
    Put("lmi_data/item.lmi", WriteLimbInfoFile(pics, {limb}, RecordForm::Amf3));
  }
  {
    std::vector<std::shared_ptr<LimbPic>> pics;
    Pic("png_bg/duel0.png", pics);
    Pic("png_bg/battle2_a.png", pics);
    Put("lmi_data/bg.lmi", WriteLimbInfoFile(pics, {}, RecordForm::Amf3));
  }
}

// Creates the parent folders and replaces an existing file, so a test can overwrite part of the
// pack. It can be const because only the disk changes.
void MatchPack::Put(const std::string& path, const std::vector<uint8_t>& bytes) const {
  const auto full = dir_.path() / path;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector.
std::vector<uint8_t> MatchPack::Read(const std::string& path) const {
  std::ifstream in(dir_.path() / path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace loader_test
