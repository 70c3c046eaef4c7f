/*
 * Generates the pack's data files in memory and passes them one at a time to the caller's sink,
 * with paths relative to the package folder. The two path functions list sprite and limb files
 * from the same character table that drives the writing, so a change to a naming rule has to be
 * made in both places.
 */
#include "content/Pack.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/CharacterSprites.h"
#include "content/GlobalData.h"
#include "content/InOrder.h"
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
  // Characters may share a limb file, so a name is listed only at its first use. This order
  // follows the character table, whereas WriteDataFiles writes these files sorted by name.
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
  const auto& characters = Characters();
  MakeInOrder(
      characters.size(),
      [&characters](size_t i) {
        const CharacterDef& c = characters[i];
        return PackFile{"spt_data/" + c.id + ".spt", WriteSptFile(*BuildCharacterSprite(c), RecordForm::Amf3)};
      },
      out);

  AMF_util::RegisterClassAlias<LimbPic>();
  AMF_util::RegisterClassAlias<Limb>();
  {
    // Each limb file starts from fresh lists, since the Add functions append and leftovers would
    // end up in the next file.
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
  // Characters with the same lmi must go into one file, so they are grouped first: two characters
  // naming one lmi give one job that appends both, in table order. The pointers refer to the
  // table's elements, which must stay in place until the jobs are done.
  std::map<std::string, std::vector<const CharacterDef*>> byFile;
  for (const auto& c : Characters()) byFile[c.lmi].push_back(&c);
  // Jobs are picked by index, which a map cannot do, hence the copy into a vector.
  const std::vector<std::pair<std::string, std::vector<const CharacterDef*>>> files(byFile.begin(), byFile.end());
  MakeInOrder(
      files.size(),
      [&files](size_t i) {
        std::vector<std::shared_ptr<LimbPic>> pics;
        std::vector<std::shared_ptr<Limb>> limbs;
        for (const CharacterDef* d : files[i].second) AddCharacterLimbs(*d, pics, limbs);
        return PackFile{"lmi_data/" + files[i].first + ".lmi", WriteLimbInfoFile(pics, limbs, RecordForm::Amf3)};
      },
      out);
  WriteStages(out);
  WriteStories(out);
}

}  // namespace content
