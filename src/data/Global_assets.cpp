/*
 * Works out what has to be loaded, in two steps that share the *ToLoad lists of Global.
 * AfterSptLoaded reads the loaded sprites and stages to list the lmi files, the item groups with
 * their frames, and the stage pictures. AfterLmiLoaded then matches sprites with their limbs and
 * queues limb pictures: for items just those that the recorded frames show, for other sprites
 * every enabled one. The second step depends on the item frames recorded by the first, so the
 * order is fixed.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/Global.h"
#include "platform/api/Trace.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Limb.h"
#include "sprite/Spt.h"
#include "stage/Bg.h"

namespace {

// Items created by items this many steps away are recorded but not walked.
constexpr int kItemClosurePasses = 5;
// A creation point of this kind makes a character, not an item.
constexpr int kCreatesCharacter = 4;

Spt* ItemSprite() {
  auto it = Global::sptHash.find("item");
  return it == Global::sptHash.end() ? nullptr : it->second.get();
}

// Null both for a path without an entry and for an entry whose slot is empty, so callers need a
// single check.
Spt* LoadedSprite(const std::string& path) {
  auto it = Global::spt.find(path);
  return it == Global::spt.end() ? nullptr : it->second.get();
}

// These two are left out of the per-sprite loops. Item pictures are picked frame by frame in
// AfterLmiLoaded instead.
bool IsSharedModel(const Spt& sprite) { return sprite.id == "model0" || sprite.id == "item"; }

// Takes indexes straight from the data: a negative one, one past the end and an empty slot all
// give null.
template <typename T>
T* At(const std::vector<std::shared_ptr<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index].get();
}

// Records the item groups that the creation points of one frame make.
void RecordCreatedGroups(const Frame& frame, const Spt& item) {
  if (!frame.cre) return;
  for (const auto& point : *frame.cre) {
    if (!point || point->int2 == kCreatesCharacter) continue;
    const ActionGroup* group = At(item.actionGroup, point->int1);
    if (!group) continue;
    // The first number recorded for a name stays. If a name is in the list with 3, a later point
    // that reaches the same name through 7 changes nothing.
    Global::itemAgToLoad.try_emplace(group->name, point->int1);
  }
}

// Picture queue entry; true when the path was not queued before.
bool QueuePicture(const std::string& path) { return Global::bmpFilesToLoad.try_emplace(path, path).second; }

// A picture with its own bitmap path is queued directly and its paste fields are ignored.
// Otherwise the paste names a stage and a workspace there, whose pictures are queued. Passing
// false on that inner call also keeps two workspaces that paste each other from recursing forever.
void QueueWorkspacePictures(const Bg_workspace& workspace, bool followPaste) {
  for (const auto& pic : workspace.pic) {
    if (!pic) continue;
    if (!pic->bitmapPath.empty()) {
      QueuePicture(pic->bitmapPath);
      continue;
    }
    if (!followPaste) continue;
    auto source = Global::bg.find(pic->pasteWS_bgId);
    if (source == Global::bg.end() || !source->second) continue;
    for (const auto& other : source->second->workspace) {
      if (!other || other->id != pic->pasteWS_wsId) continue;
      // A paste reaches one level only.
      QueueWorkspacePictures(*other, false);
      break;
    }
  }
}

void CollectStageAssets() {
  for (const std::string& id : Global::bgToLoad) {
    auto it = Global::bg.find(id);
    if (it == Global::bg.end() || !it->second) continue;
    const Bg& stage = *it->second;
    for (const auto& group : stage.group) {
      if (!group) continue;
      for (const auto& layer : group->layer) {
        // A name that is already recorded keeps its number, and skipping it here also avoids a
        // repeated warning.
        if (!layer || !layer->isItem || Global::itemAgToLoad.count(layer->id)) continue;
        auto item = Global::iteHash.find(layer->id);
        if (item == Global::iteHash.end()) {
          trace::Write("WARNING item layer " + layer->id + " has no item group");
          continue;
        }
        Global::itemAgToLoad[layer->id] = item->second;
      }
    }
    for (const auto& workspace : stage.workspace) {
      if (workspace) QueueWorkspacePictures(*workspace, true);
    }
  }
}

// Follows the frames of one item action, recording them and what they create.
void WalkItemAction(const Action& action, const Spt& item) {
  const int count = static_cast<int>(item.frame.size());
  // Runs up to and including the frame marked last: a start at 10 with the mark on 13 records 10,
  // 11, 12 and 13. A start outside the list records nothing.
  for (int index = action.frameIndex; index >= 0 && index < count; ++index) {
    const Frame* frame = item.frame[index].get();
    if (!frame) {
      // The frame list is broken here; what follows belongs to no known action.
      trace::Write("WARNING f is null " + std::to_string(index));
      return;
    }
    Global::itemFrameToLoad[index] = index;
    RecordCreatedGroups(*frame, item);
    if (frame->last) return;
  }
}

void CloseItemGroups(const Spt& item) {
  // Each pass walks a copy of the list, because WalkItemAction adds to itemAgToLoad on the way. If
  // A creates B and B creates C, pass one walks A and records B, pass two walks B and records C,
  // and pass three walks C.
  for (int pass = 0; pass < kItemClosurePasses; ++pass) {
    // By name: a name reached through two group numbers keeps the same one every run.
    std::vector<std::pair<std::string, int>> groups(Global::itemAgToLoad.begin(), Global::itemAgToLoad.end());
    std::sort(groups.begin(), groups.end());
    for (const auto& [name, number] : groups) {
      const ActionGroup* group = At(item.actionGroup, number);
      if (!group || group->action.empty()) continue;
      // The walk covers the first action list of a group and no other.
      for (const auto& action : group->action[0]) {
        if (action) WalkItemAction(*action, item);
      }
    }
  }
}

void QueueLimbPictures(const Limb& limb, bool reduce) {
  for (const auto& pic : limb.limbPic) {
    if (!pic || pic->disabled) continue;
    // The halving mark is set by whoever queues the path first. A picture that is already queued
    // at full size therefore stays unmarked, even if a reduced sprite uses it too.
    if (QueuePicture(pic->filename) && reduce) Global::bmp_need_halved[pic->filename] = true;
  }
}

}  // namespace

void Global::AfterSptLoaded() {
  Spt::ULMall();
  // Has to come before CollectStageAssets and the fire_explode lookup, which both read iteHash.
  GenerateIteHash();
  const Spt* item = ItemSprite();

  for (const std::string& path : sptFilesToLoad) {
    const Spt* sprite = LoadedSprite(path);
    if (!sprite || IsSharedModel(*sprite)) continue;
    for (const std::string& file : sprite->lmiFiles) {
      if (std::find(lmiFilesToLoad.begin(), lmiFilesToLoad.end(), file) == lmiFilesToLoad.end()) {
        lmiFilesToLoad.push_back(file);
      }
    }
    // Creation points hold indexes into the item sprite's groups, so without that sprite there are
    // no names to record.
    if (!item) continue;
    for (const auto& frame : sprite->frame) {
      if (frame) RecordCreatedGroups(*frame, *item);
    }
  }

  CollectStageAssets();

  // The fire explosion is always collected.
  if (!itemAgToLoad.count("fire_explode")) {
    auto fire = iteHash.find("fire_explode");
    if (fire != iteHash.end()) itemAgToLoad["fire_explode"] = fire->second;
  }

  // Comes last because the walk starts from the groups known by now. A group added afterwards
  // would be listed without its frames.
  if (item) CloseItemGroups(*item);
}

void Global::AfterLmiLoaded() {
  // By path, so what the linking traces comes in the same order every run.
  std::vector<std::string> paths;
  paths.reserve(spt.size());
  for (const auto& [path, slot] : spt) {
    if (slot.get()) paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) spt.at(path).get()->MatchSpriteLimb();

  // Item pictures decode at full size.
  if (const Spt* item = ItemSprite()) {
    std::vector<int> frames;
    frames.reserve(itemFrameToLoad.size());
    for (const auto& [index, same] : itemFrameToLoad) frames.push_back(index);
    std::sort(frames.begin(), frames.end());
    for (int index : frames) {
      const Frame* frame = At(item->frame, index);
      // A frame with a ref shows the limbs of the frame it refers to, so its own uz is not read.
      // One step is followed.
      if (frame && frame->ref) frame = frame->ref.get();
      if (!frame || !frame->uz) continue;
      for (const auto& entry : *frame->uz) {
        if (!entry) continue;
        // Entry field i picks the limb and p the picture within it: i 2 with p 5 queues picture 5
        // of limb 2. Indexes that lead nowhere are passed over.
        const SpriteLimb* spriteLimb = At(item->spriteLimb, entry->i);
        if (!spriteLimb || !spriteLimb->limb) continue;
        const LimbPic* pic = At(spriteLimb->limb->limbPic, entry->p);
        if (pic) QueuePicture(pic->filename);
      }
    }
  }

  // Must stay after the item pictures, since the first to queue a path decides whether it is
  // halved.
  for (const std::string& path : sptFilesToLoad) {
    const Spt* sprite = LoadedSprite(path);
    if (!sprite || IsSharedModel(*sprite)) continue;
    const bool reduce = sprite != Spt::globalSpt.get() && sprite->id != "global";
    for (const auto& spriteLimb : sprite->spriteLimb) {
      if (!spriteLimb || !spriteLimb->limb) continue;
      QueueLimbPictures(*spriteLimb->limb, reduce);
      // The alternative looks are queued along with the current limb. Paths they share are queued
      // once.
      for (const auto& [key, look] : spriteLimb->limbs) {
        if (look) QueueLimbPictures(*look, reduce);
      }
    }
  }
}
