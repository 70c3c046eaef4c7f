/*
 * Turns the bytes of a sprite file into a linked and registered Spt. LoadFromCompressedBytes opens
 * the container, and ReadBody reads the record, labels the frames, finds the limbs, borrows poses
 * from the reference sprite and joins frames, actions and item pieces. Names are resolved against
 * the Global tables, so limbs, points, attacks and the reference sprite have to be there
 * beforehand. Registration follows the steps that throw DataFormatError, so a sprite that fails in
 * them is not entered. ULMall is a separate pass that rewrites key names once per read.
 */
#include <algorithm>
#include <unordered_set>

#include "core/G.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "sprite/AMF_util.h"
#include "sprite/DownloadSlot.h"
#include "sprite/LinkCycles.h"
#include "sprite/ReadBudget.h"
#include "sprite/RecordContainer.h"
#include "sprite/Spt.h"

namespace {

template <class T>
T* At(const std::vector<std::shared_ptr<T>>& list, int64_t k) {
  return k >= 0 && k < static_cast<int64_t>(list.size()) ? list[static_cast<size_t>(k)].get() : nullptr;
}

std::string Text(const std::optional<std::string>& s) { return s.value_or("null"); }

// A position of `from` given by label in `to`, through the label tables; 0 when
// the label is unknown here or lands on the first frame (0 stands for none).
int32_t MapRefIndex(int32_t index, const Spt& from, const Spt& to) {
  if (index <= 0 || index >= static_cast<int32_t>(from.fn.size())) return 0;
  // Positions differ between sprites, so the label carries over: index 12 labelled walk.2 in one
  // becomes 7 if walk.2 is frame 7 of the other.
  auto it = to.fh.find(from.fn[static_cast<size_t>(index)]);
  if (it == to.fh.end()) return 0;
  const int32_t r = it->second;
  return r > 0 && r < static_cast<int32_t>(to.frame.size()) ? r : 0;
}

// The label rsn decides, and rsi is refreshed from it through the reference sprite's fh, which
// GenFH must have filled. An unknown label clears both, and the frame keeps its own poses.
void BorrowPoses(Frame& f, Spt* refSpt) {
  if (f.rsi != -1 && !f.rsn.empty() && refSpt) {
    auto it = refSpt->fh.find(f.rsn);
    if (it != refSpt->fh.end()) {
      f.rsi = it->second;
    } else {
      f.rsi = -1;
      f.rsn.clear();
    }
  }
  if (f.rsi == -1 || f.rsn.empty() || !refSpt) return;
  const Frame* b = At(refSpt->frame, f.rsi);
  if (!b) return;
  // The lender's own lists, not copies.
  f.limbPose.ShareWith(b->limbPose);
  f.upLimbs.ShareWith(b->upLimbs);
  f.lowLimbs.ShareWith(b->lowLimbs);
  f.lowAtBottom = b->lowAtBottom;
  f.ULseparate = b->ULseparate;
  f.footA = b->footA;
  f.footDy = b->footDy;
  f.rootDx = b->rootDx;
}

// Poses borrowed from the reference sprite keep their matrices there: the
// reference frame and every later borrower still need them.
void BuildLimbMatrices(Frame& f, const Frame* lender) {
  if (f.lmat) return;
  std::vector<std::optional<Matrix>> lmat;
  // Borrowers share one pose list but each gets its own matrices.
  ReadBudget::ChargeItems<std::optional<Matrix>>(f.limbPose.size());
  lmat.reserve(f.limbPose.size());
  for (size_t k = 0; k < f.limbPose.size(); ++k) {
    const auto& pose = f.limbPose[k];
    std::optional<Matrix> m = pose ? pose->matrix.Optional() : std::nullopt;
    if (lender) {
      // The lender's poses gave up their matrices when its own lmat was built, so a missing one is
      // looked up there under the same limb number.
      if (!m && lender->lmat && k < lender->lmat->size()) m = (*lender->lmat)[k];
    } else if (pose) {
      pose->matrix.reset();
    }
    lmat.push_back(m);
  }
  f.lmat = std::move(lmat);
}

// Fills in the name of a point known only by its number; -1 means it names no global point. A
// number that leads to no global point stops the read with an exception.
void NamePoint(const std::shared_ptr<Pt>& p) {
  if (!p || p->refName || p->ref == -1) return;
  if (p->ref < 0 || p->ref >= static_cast<int32_t>(Global::pt.size()) || !Global::pt[p->ref]) {
    throw DataFormatError("a point names global point " + std::to_string(p->ref) + " of " +
                          std::to_string(Global::pt.size()));
  }
  p->refName = Global::pt[p->ref]->name;
}

// The name decides, and a number from the file is overwritten. A box with no name or an unknown
// one gets -1 and a warning, and reading goes on.
void ResolveAttackBoxes(Frame& f, const Spt& s) {
  for (const auto& box : f.attack) {
    if (!box) continue;
    auto it = box->refName ? Global::attackHash.find(*box->refName) : Global::attackHash.end();
    if (it == Global::attackHash.end()) {
      trace::Write("Warning! attackHash of " + Text(box->refName) + " in " + std::to_string(f.index) + " of " +
                   s.name + " not found!");
      box->ref = -1;
    } else {
      box->ref = it->second;
    }
  }
}

// Writes warnings and leaves the frame as it is. The caller keeps boxWarned for the whole sprite,
// so the bounding-box warning appears once while the others repeat per frame. The crop checks look
// at ref and ref_2, so the links must be set first.
void TraceFrameChecks(const Frame& f, int32_t p, const Spt& s, bool& boxWarned) {
  if (f.cat && f.cat->vx != 0 && f.cat->ref == -1) {
    trace::Write("Warning - " + s.name + ": Cat of frame " + std::to_string(p) + " has non-zero vx and not using ref.");
  }
  if (f.dbx1 == 0 && !boxWarned) {
    boxWarned = true;
    trace::Write("Warning - " + s.name + ": has at least 1 frame (" + std::to_string(p) +
                 ") without drawing bounding box.  Please click 'Crop' at action page of sprite editor for it.");
  }
  if (f.cx1 == -1 && !f.ref) {
    trace::Write("Warning - " + s.name + ": has a frame (" + std::to_string(p) + ") without Crop area measured (upper).");
  }
  if (f.cx1_2 == -1 && f.ULseparate && !f.ref_2) {
    trace::Write("Warning - " + s.name + ": has a frame (" + std::to_string(p) + ") without Crop area measured (lower).");
  }
}

void PrepareFrames(Spt& s) {
  Spt* refSpt = nullptr;
  if (auto it = Global::sptHash.find(s.refSpt); it != Global::sptHash.end()) refSpt = it->second.get();
  const int32_t frames = static_cast<int32_t>(s.frame.size());
  bool boxWarned = false;
  for (int32_t p = 0; p < frames; ++p) {
    Frame* f = s.frame[static_cast<size_t>(p)].get();
    if (!f) continue;
    // A cut or corrupt frame carries neither; read on, it would register a
    // sprite that can never be drawn or read again.
    if (!f->lmat && !f->limbPose.Present()) {
      throw DataFormatError("frame " + std::to_string(p) + " carries neither lmat nor limbPose");
    }
    BorrowPoses(*f, refSpt);
    const Frame* lender = nullptr;
    // Looked up after BorrowPoses, which may have changed or cleared rsi.
    if (f->rsi != -1 && !f->rsn.empty() && refSpt) lender = At(refSpt->frame, f->rsi);
    if (lender) {
      // The lender's positions count frames of the reference sprite, so they have to be translated
      // before they can serve as positions here.
      f->refIndex = MapRefIndex(lender->refIndex, *refSpt, s);
      f->refIndex_2 = MapRefIndex(lender->refIndex_2, *refSpt, s);
    }
    BuildLimbMatrices(*f, lender);
    // Position 0 means no link, so the first frame cannot be borrowed from this way. The target
    // may stand later in the list and not be prepared yet, since only its pointer is taken.
    if (f->refIndex > 0 && f->refIndex < frames) f->ref = s.frame[static_cast<size_t>(f->refIndex)];
    if (f->refIndex_2 > 0 && f->refIndex_2 < frames) f->ref_2 = s.frame[static_cast<size_t>(f->refIndex_2)];
    Spt::CheckCopyRefPt(f->cat);
    Spt::CheckCopyRefPt(f->ite);
    if (f->cre) {
      for (const auto& c : *f->cre) Spt::CheckCopyRefPt(c);
    }
    NamePoint(f->cat);
    NamePoint(f->ite);
    ResolveAttackBoxes(*f, s);
    TraceFrameChecks(*f, p, s, boxWarned);
  }
}

// A frame borrowing from itself, or frames borrowing from each other, would
// hold each other for ever: the link that closes the cycle is dropped.
void BreakRefCycles(Spt& s) {
  const size_t n = s.frame.size();
  auto link = [&](size_t k, int which) -> std::shared_ptr<Frame>& {
    Frame& f = *s.frame[k];
    return which == 0 ? f.ref : f.ref_2;
  };
  BreakLinkCycles(
      n,
      [&](size_t k, int which) -> size_t {
        if (!s.frame[k]) return n;
        const int32_t i = which == 0 ? s.frame[k]->refIndex : s.frame[k]->refIndex_2;
        // PrepareFrames set each link from its position.
        const bool linked = i > 0 && static_cast<size_t>(i) < n && link(k, which) == s.frame[static_cast<size_t>(i)];
        return linked ? static_cast<size_t>(i) : n;
      },
      [&](size_t k, int which) {
        const int32_t to = which == 0 ? s.frame[k]->refIndex : s.frame[k]->refIndex_2;
        trace::Write("Warning - " + s.name + ": frame " + std::to_string(k) + " borrows from frame " +
                     std::to_string(to) + " through a cycle; link dropped");
        // The position keeps its number. The test above also compares pointers, so a cleared link
        // counts as gone.
        link(k, which) = nullptr;
      });
}

// Reduced pictures are drawn at full size through Mrx placed first. An entry
// the file shares between frames is scaled once.
void CompensatePictureScale(Spt& s) {
  if (!s.PicturesReduced()) return;
  std::unordered_set<const LZ*> done;
  auto scale = [&](std::optional<std::vector<std::shared_ptr<LZ>>>& list) {
    if (!list) return;
    for (const auto& e : *list) {
      if (!e || !e->m || !done.insert(e.get()).second) continue;
      Matrix m = Spt::Mrx;
      m.Concat(*e->m);
      e->m = m;
    }
  };
  for (const auto& f : s.frame) {
    if (!f) continue;
    scale(f->uz);
    scale(f->lz);
  }
}

// Turns indexes into pointers. An action whose frame number is out of range just gets no frame,
// while a group that names an action out of range stops the read. Groups end up with at least four
// rows, even if the file has fewer.
void LinkActions(Spt& s) {
  for (const auto& a : s.action) {
    if (a) a->frame = a->frameIndex >= 0 && a->frameIndex < static_cast<int32_t>(s.frame.size())
                          ? s.frame[static_cast<size_t>(a->frameIndex)]
                          : nullptr;
  }
  for (const auto& g : s.actionGroup) {
    if (!g) continue;
    if (g->action.size() < 4) g->action.resize(4);
    if (g->actionIndex.size() < 4) g->actionIndex.resize(4);
    for (size_t t = 0; t < g->actionIndex.size(); ++t) {
      const auto& index = g->actionIndex[t];
      if (t >= g->action.size()) g->action.resize(t + 1);
      auto& slots = g->action[t];
      ReadBudget::ChargeItems<std::shared_ptr<Action>>(index.size());
      // Slots line up with the index row: {2, -1, 5} gives action 2, null and action 5.
      slots.assign(index.size(), nullptr);
      for (size_t j = 0; j < index.size(); ++j) {
        if (index[j] == -1) continue;
        if (index[j] < 0 || index[j] >= static_cast<int32_t>(s.action.size())) {
          throw DataFormatError("action group " + g->name + " names action " + std::to_string(index[j]) + " of " +
                                std::to_string(s.action.size()));
        }
        slots[j] = s.action[static_cast<size_t>(index[j])];
      }
    }
  }
}

// An empty or unknown name gives 0, whereas attack boxes fall back to -1.
int32_t ItemAttack(const std::string& name, size_t group) {
  if (name.empty()) return 0;
  auto it = Global::attackHash.find(name);
  if (it == Global::attackHash.end()) {
    trace::Write("Warning! attackHash of " + name + " not found! (action group[" + std::to_string(group) + "]");
    return 0;
  }
  return it->second;
}

void LinkItemGroups(Spt& s) {
  if (s.type != Spt::ITEM) return;
  for (size_t k = 0; k < s.actionGroup.size(); ++k) {
    ActionGroup* g = s.actionGroup[k].get();
    if (!g) continue;
    g->ite_atk1 = ItemAttack(g->ite_atkName1, k);
    g->ite_atk2 = ItemAttack(g->ite_atkName2, k);
    for (const auto& piece : g->piece) {
      if (!piece) continue;
      // Pieces take their frame number from an action of the sprite "global", so that sprite has
      // to be registered before an item with pieces. An item without pieces loads regardless.
      if (!Spt::globalSpt) throw DataFormatError("item pieces read before the sprite \"global\"");
      const auto& actions = Spt::globalSpt->action;
      const Action* a = At(actions, piece->i);
      if (a) {
        piece->fi = a->frameIndex;
      } else {
        trace::Write("Warning! global spt piece action index out of range " + s.name +
                     " piece.i=" + std::to_string(piece->i) + "!");
      }
    }
  }
}

// Replaces the loading mark of the path. A later sprite with the same id takes over the sptHash
// entry, while globalSpt and itemSpt keep the first one registered.
void Register(const std::shared_ptr<Spt>& s, const std::string& path) {
  Global::spt[path] = LoadSlot<Spt>::Of(s);
  Global::sptHash[s->id] = s;
  if (!Spt::globalSpt && s->id == "global") Spt::globalSpt = s;
  if (!Spt::itemSpt && s->id == "item") Spt::itemSpt = s;
  Global::spt_is_being_loaded.erase(s->id);
}

// The order of steps is binding: PrepareFrames needs the labels from GenFH, BreakRefCycles needs
// the links PrepareFrames sets, and Register waits until the linking is done so that lookups find
// a linked sprite.
std::shared_ptr<Spt> ReadBody(RecordContainerReader& reader, const std::string& path) {
  const RecordForm form = reader.ReadMagic(DataFileKind::Sprite);
  if (form == RecordForm::Amf3) AMF_util::RegisterClassAlias<Spt>();
  std::shared_ptr<Spt> s = reader.ReadRecord<Spt>(form);
  s->GenFH();
  s->MatchSpriteLimb();
  PrepareFrames(*s);
  BreakRefCycles(*s);
  CompensatePictureScale(*s);
  LinkActions(*s);
  LinkItemGroups(*s);
  // A rate of 0 is derived from the running speed: 24 gives 576 / 576 = 1. The clamp then bounds
  // derived and stored rates alike, so speed 12 ends at 0.9 and speed 48 at 1.1.
  if (s->st_rate == 0) s->st_rate = s->runSpeedX * s->runSpeedX / 576;
  s->st_rate = std::clamp(s->st_rate, 0.9, 1.1);
  s->all_limb_loaded.clear();
  Register(s, path);
  // ULM does its work only while this is set, and clears it.
  s->lmed = true;
  return s;
}

}  // namespace

bool Spt::PicturesReduced() const { return G::pic_r > 1.1 && id != "global" && id != "item"; }

std::shared_ptr<Spt> Spt::LoadFromCompressedBytes(std::span<const uint8_t> bytes, const std::string& path) {
  // A path already loaded returns the existing sprite without looking at the bytes. A path merely
  // marked as loading is read.
  if (auto it = Global::spt.find(path); it != Global::spt.end() && it->second.IsLoaded()) return it->second.value;
  RegisterRequiredClasses();
  RecordContainerReader reader(bytes);
  ReadBudget budget(reader.Body().size());
  return ReadBody(reader, path);
}

// A name takes precedence: it refreshes the number through ptHash. An unknown name only warns, and
// the old number still applies. A ref of -1 leaves the point with its own values, and a number out
// of range is passed over here.
void Spt::CheckCopyRefPt(const std::shared_ptr<Pt>& point) {
  if (!point) return;
  if (point->refName && point->ref != -1) {
    auto it = Global::ptHash.find(*point->refName);
    if (it == Global::ptHash.end()) {
      trace::Write("warning, ptHash of " + *point->refName + " not found!!!");
    } else {
      point->ref = it->second;
    }
  }
  if (point->ref >= 0 && point->ref < static_cast<int32_t>(Global::pt.size()) && Global::pt[point->ref]) {
    Pt::CopyRefAttributes(*point, *Global::pt[point->ref]);
  }
}

void Spt::GenFH() {
  fh.clear();
  ReadBudget::ChargeItems<std::string>(frame.size());
  fn.assign(frame.size(), "");
  std::string run;
  int32_t count = 0;
  for (size_t i = 0; i < frame.size(); ++i) {
    Frame* f = frame[i].get();
    if (f) {
      if (!f->name.empty()) {
        run = f->name;
        count = 0;
      }
      std::string label = run + "." + std::to_string(count);
      if (auto it = fh.find(label); it != fh.end()) {
        f->name = "//<Err>Exists@" + std::to_string(it->second) + "-" + f->name;
        run = f->name;
        label = run + "." + std::to_string(count);
      }
      fh[label] = static_cast<int32_t>(i);
      fn[i] = label;
    }
    if (!run.empty()) ++count;
  }
}

void Spt::MatchSpriteLimb() {
  // Separators are made uniform before the path test sees them.
  for (auto& file : lmiFiles) std::replace(file.begin(), file.end(), '\\', '/');
  std::erase_if(lmiFiles, [this](const std::string& file) {
    if (DownloadSlot::IsSafeDataPath(file)) return false;
    trace::Write("Warning - " + name + ": limb-picture file \"" + file + "\" refused: not inside the application folder");
    return true;
  });
  auto find = [](const std::string& limbName) -> std::shared_ptr<Limb> {
    auto it = Global::limb.find(limbName);
    return it == Global::limb.end() ? nullptr : it->second;
  };
  static const char* const kVariants[] = {"a", "b", "c", "d", "e", "f"};
  for (const auto& slot : spriteLimb) {
    if (!slot) continue;
    // Each call looks the limbs up afresh, so running it again picks up limbs loaded since. A name
    // not in Global::limb gives null, and the pose code then finds no picture for that limb.
    slot->limb = slot->limbName ? find(*slot->limbName) : nullptr;
    for (const char* letter : kVariants) {
      auto it = slot->limbNames.find(letter);
      if (it != slot->limbNames.end()) slot->limbs[letter] = find(it->second);
    }
  }
}

// Can be called again as more sprites arrive, since ULM returns at once for those already done.
void Spt::ULMall() {
  for (const auto& [id, s] : Global::sptHash) {
    if (s) s->ULM();
  }
}

void Spt::ULM() {
  if (!lmed) return;
  lmed = false;
  static const std::unordered_map<std::string, std::string> kForms = {
      {"gua", "guA"},   {"gda", "gdA"},   {"gra", "grA"},   {"gla", "glA"},   {"guj", "guJ"},   {"gdj", "gdJ"},
      {"grj", "grJ"},   {"glj", "glJ"},   {"rrj", "rrJ"},   {"rra", "rrA"},   {"rrja", "rrJA"}, {"lla", "llA"},
      {"llja", "llJA"}, {"grju", "grJu"}, {"grjd", "grJd"}, {"grau", "grAu"}, {"grad", "grAd"}};
  for (const auto& a : action) {
    if (!a || !a->a_keyTgr) continue;
    for (const auto& t : *a->a_keyTgr) {
      if (!t) continue;
      // The first A and J are lowered so that either spelling finds its table entry: rrJA becomes
      // rrja and then rrJA again. A key outside the table keeps the lowered letters.
      if (auto p = t->k.find('A'); p != std::string::npos) t->k[p] = 'a';
      if (auto p = t->k.find('J'); p != std::string::npos) t->k[p] = 'j';
      if (auto it = kForms.find(t->k); it != kForms.end()) t->k = it->second;
      t->kr = t->k;
      // Swaps r and l in a single pass, so grAu gives glAu; capitals are not touched.
      for (char& c : t->kr) {
        if (c == 'r') {
          c = 'l';
        } else if (c == 'l') {
          c = 'r';
        }
      }
    }
  }
}
