#include "content/Pack.h"

#include <future>
#include <map>

#include "content/CharacterSprites.h"
#include "content/GlobalData.h"
#include "content/Items.h"
#include "content/LimbArt.h"
#include "content/Looks.h"
#include "content/Stages.h"
#include "content/Stories.h"
#include "data/Global.h"
#include "sprite/SptFileWriter.h"

namespace content {

std::vector<std::string> SpritePaths() {
  std::vector<std::string> v = {"spt_data/global.spt", "spt_data/item.spt"};
  for (const auto& c : Characters()) v.push_back("spt_data/" + c.id + ".spt");
  return v;
}

std::vector<std::string> LimbFilePaths() {
  std::vector<std::string> v = {"lmi_data/global.lmi", "lmi_data/item.lmi", "lmi_data/bg.lmi"};
  std::map<std::string, bool> seen;
  for (const auto& c : Characters())
    if (!seen[c.lmi]) {
      seen[c.lmi] = true;
      v.push_back("lmi_data/" + c.lmi + ".lmi");
    }
  return v;
}

void WriteDataFiles(const FileSink& out) {
  out(PackFile{"global.dat", Global::SaveGlobalDatToCompressedBytes(PackAttacks(), PackPoints())});

  out(PackFile{"spt_data/global.spt", WriteSptFile(*BuildGlobalSprite(), RecordForm::Amf3)});
  out(PackFile{"spt_data/item.spt", WriteSptFile(*BuildItemSprite(), RecordForm::Amf3)});
  // Characters are independent of each other: build them side by side, hand them out in order.
  Spt::RegisterRequiredClasses();
  AMF_util::RegisterClassAlias<Spt>();
  std::vector<std::future<PackFile>> sprites;
  for (const auto& c : Characters())
    sprites.push_back(std::async(std::launch::async, [&c] {
      return PackFile{"spt_data/" + c.id + ".spt", WriteSptFile(*BuildCharacterSprite(c), RecordForm::Amf3)};
    }));
  for (auto& f : sprites) out(f.get());

  AMF_util::RegisterClassAlias<LimbPic>();
  AMF_util::RegisterClassAlias<Limb>();
  {
    std::vector<std::shared_ptr<LimbPic>> pics;
    std::vector<std::shared_ptr<Limb>> limbs;
    AddGlobalLimbs(pics, limbs);
    out(PackFile{"lmi_data/global.lmi", WriteLimbInfoFile(pics, limbs, RecordForm::Amf3)});
  }
  {
    std::vector<std::shared_ptr<LimbPic>> pics;
    std::vector<std::shared_ptr<Limb>> limbs;
    AddItemLimbs(pics, limbs);
    out(PackFile{"lmi_data/item.lmi", WriteLimbInfoFile(pics, limbs, RecordForm::Amf3)});
  }
  std::map<std::string, std::vector<const CharacterDef*>> byFile;
  for (const auto& c : Characters()) byFile[c.lmi].push_back(&c);
  std::vector<std::future<PackFile>> limbFiles;
  for (const auto& entry : byFile)
    limbFiles.push_back(std::async(std::launch::async, [&entry] {
      std::vector<std::shared_ptr<LimbPic>> pics;
      std::vector<std::shared_ptr<Limb>> limbs;
      for (const CharacterDef* d : entry.second) AddCharacterLimbs(*d, pics, limbs);
      return PackFile{"lmi_data/" + entry.first + ".lmi", WriteLimbInfoFile(pics, limbs, RecordForm::Amf3)};
    }));
  for (auto& f : limbFiles) out(f.get());
  WriteStages(out);
  WriteStories(out);
}

}  // namespace content
