/*
 * Loads the stage file into registered Bg objects and writes it back. A load reads the magic text,
 * decodes the one record, registers the file and its stages in Global, then fills in defaults and
 * derives obstacles and group lists. A path that is already loaded returns the existing object
 * without decoding the record again. RegistryUndo guards the steps from registration on, until it
 * is marked committed.
 */
#include "stage/BgInfoFile.h"

#include <algorithm>
#include <unordered_map>

#include "data/Global.h"
#include "platform/api/Trace.h"
#include "sprite/AMF_util.h"
#include "sprite/RecordContainer.h"
#include "stage/BgRecords.h"

namespace {

std::shared_ptr<BgInfoFile> Registered(const std::string& path) {
  auto it = Global::bgInfoFile.find(path);
  if (it == Global::bgInfoFile.end() || !it->second.IsLoaded()) return nullptr;
  return it->second.value;
}

void PrepareStage(Bg& b) {
  for (auto& l : b.layer) {
    // An ssy of 0 stands for "same as ss": with ss = 0.5 and no stored ssy, both become 0.5.
    if (l->ssy == 0) l->ssy = l->ss;
  }
  for (auto& ws : b.workspace) {
    for (auto& cap : ws->cap) {
      if (cap->ssy == 0) cap->ssy = cap->ss;
    }
    for (auto& p : ws->pic) {
      if (p) std::replace(p->bitmapPath.begin(), p->bitmapPath.end(), '\\', '/');
    }
  }
  // A stored empty list replaces the default one, so group "0" has to be put back here.
  if (b.group.empty()) b.group.push_back(std::make_shared<Bg_layerGroup>("0"));
}

// Puts the stage registries back as they were when a read fails half-way, so
// a bad file leaves nothing of itself behind.
struct RegistryUndo {
  std::unordered_map<std::string, std::shared_ptr<Bg>> before;
  std::vector<std::string> added;
  std::string path;
  bool path_added = false;
  bool committed = false;

  void Register(const std::shared_ptr<Bg>& b) {
    auto it = Global::bg.find(b->id);
    if (it != Global::bg.end()) {
      // emplace does not overwrite, so for an id registered before this load the earlier stage
      // stays on record even if the file repeats the id.
      before.emplace(b->id, it->second);
    } else if (std::find(added.begin(), added.end(), b->id) == added.end()) {
      added.push_back(b->id);
    }
    Global::bg[b->id] = b;
  }
  // Also runs while an exception unwinds, for example one thrown by GenObs, and then takes the new
  // entries out again.
  ~RegistryUndo() {
    if (committed) return;
    for (const auto& id : added) Global::bg.erase(id);
    for (const auto& [id, b] : before) Global::bg[id] = b;
    if (path_added) Global::bgInfoFile.erase(path);
  }
};

}  // namespace

void BgInfoFile::RegisterRequiredClasses() {
  for (const char* name : bgrecords::kClassNames) AMF_util::RegisterAlias(std::string("Data.") + name);
}

void BgInfoFile::ReGenObs(BgInfoFile* file) {
  if (!file) return;
  for (auto& b : file->bg) b->GenObs();
}

void BgInfoFile::ReallocateLayersToGroup(BgInfoFile* file) {
  if (!file) return;
  for (auto& b : file->bg) b->ReallocateLayersToGroup();
}

std::shared_ptr<BgInfoFile> BgInfoFile::LoadFromCompressedBytes(const std::vector<uint8_t>& bytes,
                                                                 const std::string& path) {
  if (auto known = Registered(path)) return known;
  RegisterRequiredClasses();
  RecordContainerReader reader(bytes);
  if (auto known = Registered(path)) return known;
  const std::string magic = reader.ReadText();
  std::shared_ptr<BgInfoFile> file;
  if (magic == "Bg") {
    // The "Bg" form wraps an AMF0 stream in a byte array, while "BgO" holds the record value
    // directly.
    amf::Value v = reader.ReadValue();
    if (v.type() != amf::Type::ByteArray) throw DataFormatError("stage file: the record is not in a byte array");
    const auto& inner = *v.AsByteArray();
    if (inner.empty()) throw DataFormatError("stage file: the record is empty");
    file = bgrecords::BgInfoFileFromValue(amf::Read0(inner));
  } else if (magic == "BgO") {
    file = bgrecords::BgInfoFileFromValue(reader.ReadValue());
  } else {
    trace::Write("loading BgO");
    throw DataFormatError("Invalid Bg file.");
  }
  RegistryUndo undo;
  if (!path.empty()) {
    undo.path = path;
    undo.path_added = true;
    Global::bgInfoFile[path] = LoadSlot<BgInfoFile>::Of(file);
  }
  for (auto& b : file->bg) {
    undo.Register(b);
    PrepareStage(*b);
  }
  // Both passes come after PrepareStage, which makes sure that a stage has at least one group.
  ReGenObs(file.get());
  ReallocateLayersToGroup(file.get());
  undo.committed = true;
  return file;
}

std::vector<uint8_t> BgInfoFile::SaveToCompressedBytes(const BgInfoFile& file, bool amf3) {
  RegisterRequiredClasses();
  RecordContainerWriter writer;
  writer.WriteText(amf3 ? "BgO" : "Bg");
  amf::Value record = bgrecords::BgInfoFileToValue(file);
  if (amf3) {
    writer.WriteValue(record);
  } else {
    writer.WriteValue(amf::Value(std::make_shared<amf::Bytes>(amf::Write0(record))));
  }
  return writer.Finish();
}
