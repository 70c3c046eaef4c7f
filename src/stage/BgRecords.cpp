/*
 * Converts the stage file's record tree to Bg objects and back. BgInfoFileFromValue and
 * BgInfoFileToValue are the two ends; below them, Read and Write functions for the record types
 * call each other down the tree. Reading starts from a default-made struct and overwrites the
 * members that are present, so absent ones keep their defaults, while Get throws DataFormatError
 * on a wrong type. Member names are the format: a name spelled differently in a Read function and
 * its Write partner would silently leave the default in place.
 */
#include "stage/BgRecords.h"

#include <stdexcept>

#include "platform/api/Numeric.h"
#include "sprite/RecordBinding.h"

namespace bgrecords {

// Bare names; the "Data." prefix is added where they are registered or compared. The size is
// written out, so adding a name means raising 13 as well.
const char* const kClassNames[13] = {"BgInfoFile", "Bg_layer",  "Bg_layerGroup", "Bg_workspace", "Bg_workspaceCap",
                                     "Bg_workspacePic", "Bg_obsEdit", "Bg_obsPt", "Bg_obs", "Bg_region",
                                     "Bg_team_ai", "Bg_keypoint", "Bg"};

namespace {

using amf::Object;
using amf::Type;
using amf::Value;

// Being noreturn, it can end a function such as Items, which returns a value on its other paths.
[[noreturn]] void Fail(const std::string& what) { throw DataFormatError("stage file: " + what); }

// Missing, undefined and null are treated alike, and the readers then leave the default untouched.
bool Absent(const Value* v) { return !v || v->IsUndefined() || v->IsNull(); }

// Reading ---------------------------------------------------------------

const Object& AsRecord(const Value& v, const char* cls) {
  // The returned reference points into v, so v has to outlive its use; the Read functions finish
  // with it before they return.
  if (v.type() != Type::Object) Fail(std::string("a ") + cls + " record is not an object");
  const Object& o = *v.AsObject();
  // An untyped object is accepted, but a typed one must carry the exact class: a Data.Bg_layer in
  // the group list is refused.
  if (!o.class_name.empty() && o.class_name != std::string("Data.") + cls) {
    Fail("record of class " + o.class_name + " where Data." + cls + " belongs");
  }
  return o;
}

void Get(const Object& o, const char* name, int& f) {
  const Value* v = o.Find(name);
  if (Absent(v)) return;
  if (!v->IsNumber()) Fail(std::string("member ") + name + " is not a number");
  // Any numeric value is accepted for an integer member, a stored double included; ToInt32 does
  // the narrowing.
  f = ToInt32(v->AsNumber());
}

void Get(const Object& o, const char* name, uint32_t& f) {
  // Goes through the int overload, starting from the current value so that an absent member leaves
  // f as it was. A negative result keeps its 32 bits: -1 comes out as 4294967295.
  int i = static_cast<int>(f);
  Get(o, name, i);
  f = static_cast<uint32_t>(i);
}

void Get(const Object& o, const char* name, double& f) {
  const Value* v = o.Find(name);
  if (Absent(v)) return;
  if (!v->IsNumber()) Fail(std::string("member ") + name + " is not a number");
  f = v->AsNumber();
}

void Get(const Object& o, const char* name, bool& f) {
  const Value* v = o.Find(name);
  if (Absent(v)) return;
  // Numbers are not taken as flags: a stored 1 fails here instead of reading as true.
  if (v->type() != Type::Boolean) Fail(std::string("member ") + name + " is not a flag");
  f = v->AsBool();
}

void Get(const Object& o, const char* name, std::string& f) {
  const Value* v = o.Find(name);
  if (Absent(v)) return;
  if (v->type() != Type::String) Fail(std::string("member ") + name + " is not a text");
  f = v->AsString();
}

// The items of a stored list (an array's dense part, or a vector).
std::vector<Value> Items(const Value& v, const char* name) {
  // The items are returned by value, so the caller's loop does not depend on the record. Only the
  // dense part of an array is used.
  if (v.type() == Type::Array) return v.AsArray()->dense;
  if (v.type() == Type::VectorInt || v.type() == Type::VectorUint || v.type() == Type::VectorDouble ||
      v.type() == Type::VectorObject) {
    return v.AsVector()->items;
  }
  Fail(std::string("member ") + name + " is not a list");
}

// A list that is present replaces the default contents completely, even when it is empty; an
// absent one leaves them. Null items are dropped unless keep_null is set, and then they become
// T{}, a null pointer for shared records. So A, null, B gives two entries, or three with
// keep_null.
template <class T, class Fn>
void GetList(const Object& o, const char* name, std::vector<T>& f, Fn item, bool keep_null = false) {
  const Value* v = o.Find(name);
  if (Absent(v)) return;
  f.clear();
  for (const Value& e : Items(*v, name)) {
    if (e.IsNull() || e.IsUndefined()) {
      if (keep_null) f.push_back(T{});
      continue;
    }
    f.push_back(item(e));
  }
}

std::vector<int> IntList(const Value& v, const char* name) {
  std::vector<int> out;
  for (const Value& e : Items(v, name)) {
    if (e.IsNull() || e.IsUndefined()) {
      // A null keeps its place as 0 instead of being dropped, so the entries after it keep their
      // index: 4, null, 7 reads as 4, 0, 7.
      out.push_back(0);
    } else if (e.IsNumber()) {
      out.push_back(ToInt32(e.AsNumber()));
    } else {
      Fail(std::string("an entry of ") + name + " is not a number");
    }
  }
  return out;
}

// The edge values a, b, c, ra and rb are taken when stored, but WriteObsPt leaves them out, so
// files written here bring them back as 0.
Bg_obsPt ReadObsPt(const Value& v) {
  const Object& o = AsRecord(v, "Bg_obsPt");
  Bg_obsPt p;
  Get(o, "x", p.x);
  Get(o, "y", p.y);
  Get(o, "t", p.t);
  Get(o, "xro", p.xro);
  Get(o, "a", p.a);
  Get(o, "b", p.b);
  Get(o, "c", p.c);
  Get(o, "ra", p.ra);
  Get(o, "rb", p.rb);
  return p;
}

// cap and itemObj are not part of the record; they belong to a match and start out null. An ssy
// left at 0 is filled from ss later, in PrepareStage.
std::shared_ptr<Bg_layer> ReadLayer(const Value& v) {
  const Object& o = AsRecord(v, "Bg_layer");
  auto l = std::make_shared<Bg_layer>();
  Get(o, "id", l->id);
  Get(o, "groupId", l->groupId);
  Get(o, "x", l->x);
  Get(o, "y", l->y);
  Get(o, "z", l->z);
  Get(o, "w", l->w);
  Get(o, "h", l->h);
  Get(o, "ss", l->ss);
  Get(o, "ssy", l->ssy);
  Get(o, "isItem", l->isItem);
  Get(o, "manual", l->manual);
  Get(o, "xDiv", l->xDiv);
  Get(o, "yDiv", l->yDiv);
  Get(o, "yCenter", l->yCenter);
  Get(o, "xOffset", l->xOffset);
  Get(o, "xEnd", l->xEnd);
  Get(o, "xRepeatNo", l->xRepeatNo);
  return l;
}

std::shared_ptr<Bg_layerGroup> ReadGroup(const Value& v) {
  const Object& o = AsRecord(v, "Bg_layerGroup");
  auto g = std::make_shared<Bg_layerGroup>();
  Get(o, "id", g->id);
  Get(o, "x", g->x);
  Get(o, "y", g->y);
  Get(o, "w", g->w);
  Get(o, "h", g->h);
  return g;  // its layer list is rebuilt from Bg.layer
}

std::shared_ptr<Bg_workspacePic> ReadPic(const Value& v) {
  const Object& o = AsRecord(v, "Bg_workspacePic");
  auto p = std::make_shared<Bg_workspacePic>();
  Get(o, "bitmapPath", p->bitmapPath);
  Get(o, "pasteWS_bgId", p->pasteWS_bgId);
  Get(o, "pasteWS_wsId", p->pasteWS_wsId);
  Get(o, "x", p->x);
  Get(o, "y", p->y);
  Get(o, "col", p->col);
  Get(o, "coln", p->coln);
  Get(o, "col_sx", p->col_sx);
  Get(o, "col_sy", p->col_sy);
  Get(o, "row", p->row);
  Get(o, "row_sx", p->row_sx);
  Get(o, "row_sy", p->row_sy);
  Get(o, "scaleX", p->scaleX);
  Get(o, "scaleY", p->scaleY);
  Get(o, "o", p->o);
  Get(o, "name", p->name);
  Get(o, "loop", p->loop);
  Get(o, "dur", p->dur);
  return p;
}

// The cut bitmap is not stored, so it is null after a load.
std::shared_ptr<Bg_workspaceCap> ReadCap(const Value& v) {
  const Object& o = AsRecord(v, "Bg_workspaceCap");
  auto c = std::make_shared<Bg_workspaceCap>();
  Get(o, "layerId", c->layerId);
  Get(o, "x", c->x);
  Get(o, "y", c->y);
  Get(o, "sx", c->sx);
  Get(o, "sy", c->sy);
  Get(o, "trans", c->trans);
  Get(o, "initLayerAttributes", c->initLayerAttributes);
  Get(o, "layerX", c->layerX);
  Get(o, "layerY", c->layerY);
  Get(o, "layerXDiv", c->layerXDiv);
  Get(o, "layerYDiv", c->layerYDiv);
  Get(o, "layerYCenter", c->layerYCenter);
  Get(o, "layerXOffset", c->layerXOffset);
  Get(o, "layerXEnd", c->layerXEnd);
  Get(o, "layerXRepeatNo", c->layerXRepeatNo);
  Get(o, "ss", c->ss);
  Get(o, "ssy", c->ssy);
  return c;
}

std::shared_ptr<Bg_workspace> ReadWorkspace(const Value& v) {
  const Object& o = AsRecord(v, "Bg_workspace");
  auto w = std::make_shared<Bg_workspace>();
  Get(o, "id", w->id);
  Get(o, "w", w->w);
  Get(o, "h", w->h);
  Get(o, "all_sx", w->all_sx);
  Get(o, "fillBg", w->fillBg);
  Get(o, "bgColor", w->bgColor);
  // A null picture entry is kept: it stops the composition with a trace line.
  GetList(o, "pic", w->pic, ReadPic, true);
  // Null caps are dropped, unlike null pictures. PrepareStage and WriteCap rely on this and use
  // each cap without a null test.
  GetList(o, "cap", w->cap, ReadCap);
  return w;
}

Bg_obsEdit ReadObsEdit(const Value& v) {
  const Object& o = AsRecord(v, "Bg_obsEdit");
  Bg_obsEdit e;
  Get(o, "id", e.id);
  Get(o, "groupId", e.groupId);
  GetList(o, "pt", e.pt, ReadObsPt);
  Get(o, "bx1", e.bx1);
  Get(o, "by1", e.by1);
  Get(o, "bx2", e.bx2);
  Get(o, "by2", e.by2);
  Get(o, "h", e.h);
  Get(o, "stand", e.stand);
  Get(o, "forCamera", e.forCamera);
  Get(o, "xDiv", e.xDiv);
  Get(o, "xEnd", e.xEnd);
  Get(o, "xRepeatNo", e.xRepeatNo);
  GetList(o, "bPt", e.bPt, ReadObsPt);
  return e;
}

Bg_region ReadRegion(const Value& v) {
  const Object& o = AsRecord(v, "Bg_region");
  Bg_region r;
  Get(o, "x", r.x);
  Get(o, "z", r.z);
  Get(o, "w", r.w);
  Get(o, "h", r.h);
  Get(o, "x2", r.x2);
  Get(o, "z2", r.z2);
  Get(o, "mx", r.mx);
  Get(o, "mz", r.mz);
  Get(o, "i", r.i);
  if (const Value* n = o.Find("near"); !Absent(n)) {
    // A non-boolean entry counts as false and does not fail the load, so the list keeps one flag
    // per stored item.
    for (const Value& e : Items(*n, "near")) r.near.push_back(e.type() == Type::Boolean ? e.AsBool() : false);
  }
  // IntList is used for plain numbers because GetList would drop null entries and shift the ones
  // behind them.
  if (const Value* t = o.Find("to1"); !Absent(t)) r.to1 = IntList(*t, "to1");
  if (const Value* t = o.Find("to2"); !Absent(t)) r.to2 = IntList(*t, "to2");
  return r;
}

Bg_keypoint ReadKeypoint(const Value& v) {
  const Object& o = AsRecord(v, "Bg_keypoint");
  Bg_keypoint k;
  Get(o, "x", k.x);
  Get(o, "z", k.z);
  Get(o, "i", k.i);
  return k;
}

Bg_team_ai ReadTeamAi(const Value& v) {
  const Object& o = AsRecord(v, "Bg_team_ai");
  Bg_team_ai t;
  Get(o, "start_pt", t.start_pt);
  Get(o, "i", t.i);
  if (const Value* w = o.Find("wait_pt"); !Absent(w)) t.wait_pt = IntList(*w, "wait_pt");
  if (const Value* inv = o.Find("invade_order"); !Absent(inv)) {
    for (const Value& e : Items(*inv, "invade_order")) {
      // A null inner list becomes an empty one, so the outer positions stay as stored.
      t.invade_order.push_back(e.IsNull() || e.IsUndefined() ? std::vector<int>{} : IntList(e, "invade_order"));
    }
  }
  return t;
}

// The group list starts with group "0" from the struct's default; a stored list replaces it. w2,
// topY2 and botY2 are read when present, but WriteBg does not store them, so a file written here
// leaves them at the struct's defaults at this point.
std::shared_ptr<Bg> ReadBg(const Value& v) {
  const Object& o = AsRecord(v, "Bg");
  auto b = std::make_shared<Bg>();
  Get(o, "id", b->id);
  Get(o, "name", b->name);
  Get(o, "w", b->w);
  Get(o, "h", b->h);
  Get(o, "topY", b->topY);
  Get(o, "botY", b->botY);
  Get(o, "w2", b->w2);
  Get(o, "topY2", b->topY2);
  Get(o, "botY2", b->botY2);
  Get(o, "battleteamno", b->battleteamno);
  GetList(o, "workspace", b->workspace, ReadWorkspace);
  GetList(o, "layer", b->layer, ReadLayer);
  GetList(o, "group", b->group, ReadGroup);
  GetList(o, "obsEdit", b->obsEdit, ReadObsEdit);
  GetList(o, "region", b->region, ReadRegion);
  GetList(o, "keypoint", b->keypoint, ReadKeypoint);
  GetList(o, "team_ai", b->team_ai, ReadTeamAi);
  return b;  // stored obs and obsCam are rebuilt from obsEdit
}

// Writing ---------------------------------------------------------------

struct Rec {
  // Builds one typed object through chained calls. The setters return the same Rec, so a chain can
  // run on a temporary, and Done has to come last to turn the object into a Value.
  std::shared_ptr<Object> o = std::make_shared<Object>();
  explicit Rec(const char* cls) { o->class_name = std::string("Data.") + cls; }
  Rec& Set(const char* name, Value v) {
    // The name goes into both lists, which keeps the declared member names and the values in the
    // same order. That order is simply the order of the calls.
    o->sealed_names.push_back(name);
    o->members.emplace_back(name, std::move(v));
    return *this;
  }
  Rec& Int(const char* name, int v) { return Set(name, Value(static_cast<int32_t>(v))); }
  // Kept apart from Int so that a fractional member is stored as a double even when its value
  // happens to be whole.
  Rec& Num(const char* name, double v) { return Set(name, Value(v)); }
  Rec& Flag(const char* name, bool v) { return Set(name, Value(v)); }
  Rec& Text(const char* name, const std::string& v) { return Set(name, Value(v)); }
  Value Done() const { return Value(o); }
};

// Lists are written as arrays with only a dense part, which is one of the forms Items reads back.
Value ListOf(std::vector<Value> items) {
  auto a = std::make_shared<amf::Array>();
  a->dense = std::move(items);
  return Value(a);
}

// Keeps one output item per input item, in order; whether a null pointer is allowed depends on fn.
// It also takes a std::vector<bool>, as for near, since the const reference binds to the element's
// value.
template <class T, class Fn>
Value ListOf(const std::vector<T>& items, Fn fn) {
  std::vector<Value> out;
  for (const auto& e : items) out.push_back(fn(e));
  return ListOf(std::move(out));
}

Value IntsOf(const std::vector<int>& v) {
  return ListOf(v, [](int i) { return Value(static_cast<int32_t>(i)); });
}

// Stores just the point, the edge kind and the x-only flag, not the edge equation or push
// direction.
Value WriteObsPt(const Bg_obsPt& p) {
  return Rec("Bg_obsPt").Int("x", p.x).Int("y", p.y).Int("t", p.t).Flag("xro", p.xro).Done();
}

Value WriteLayer(const std::shared_ptr<Bg_layer>& l) {
  return Rec("Bg_layer")
      .Text("id", l->id).Text("groupId", l->groupId).Int("x", l->x).Int("y", l->y).Int("z", l->z)
      .Int("w", l->w).Int("h", l->h).Num("ss", l->ss).Num("ssy", l->ssy).Flag("isItem", l->isItem)
      .Flag("manual", l->manual).Int("xDiv", l->xDiv).Int("yDiv", l->yDiv).Int("yCenter", l->yCenter)
      .Int("xOffset", l->xOffset).Int("xEnd", l->xEnd).Int("xRepeatNo", l->xRepeatNo)
      .Done();
}

// The group's layer list is left out, because membership is already stored as groupId in each
// layer and ReallocateLayersToGroup rebuilds the lists from it.
Value WriteGroup(const std::shared_ptr<Bg_layerGroup>& g) {
  return Rec("Bg_layerGroup").Text("id", g->id).Int("x", g->x).Int("y", g->y).Int("w", g->w).Int("h", g->h).Done();
}

// A null picture is written as null, and ReadWorkspace asks GetList to keep it, so the gap
// survives saving and loading.
Value WritePic(const std::shared_ptr<Bg_workspacePic>& p) {
  if (!p) return Value::Null();
  return Rec("Bg_workspacePic")
      .Text("bitmapPath", p->bitmapPath).Text("pasteWS_bgId", p->pasteWS_bgId).Text("pasteWS_wsId", p->pasteWS_wsId)
      .Int("x", p->x).Int("y", p->y).Int("col", p->col).Int("coln", p->coln).Int("col_sx", p->col_sx)
      .Int("col_sy", p->col_sy).Int("row", p->row).Int("row_sx", p->row_sx).Int("row_sy", p->row_sy)
      .Num("scaleX", p->scaleX).Num("scaleY", p->scaleY).Num("o", p->o).Text("name", p->name)
      .Int("loop", p->loop).Int("dur", p->dur)
      .Done();
}

// Expects a non-null cap. The match's cut bitmap is not stored.
Value WriteCap(const std::shared_ptr<Bg_workspaceCap>& c) {
  return Rec("Bg_workspaceCap")
      .Text("layerId", c->layerId).Int("x", c->x).Int("y", c->y).Int("sx", c->sx).Int("sy", c->sy)
      .Flag("trans", c->trans).Flag("initLayerAttributes", c->initLayerAttributes).Int("layerX", c->layerX)
      .Int("layerY", c->layerY).Int("layerXDiv", c->layerXDiv).Int("layerYDiv", c->layerYDiv)
      .Int("layerYCenter", c->layerYCenter).Int("layerXOffset", c->layerXOffset).Int("layerXEnd", c->layerXEnd)
      .Int("layerXRepeatNo", c->layerXRepeatNo).Num("ss", c->ss).Num("ssy", c->ssy)
      .Done();
}

// bgColor goes out as a double because its upper half does not fit a signed 32-bit integer:
// 4294967295 is above 2147483647. The composed bm is left out.
Value WriteWorkspace(const std::shared_ptr<Bg_workspace>& w) {
  return Rec("Bg_workspace")
      .Text("id", w->id).Int("w", w->w).Int("h", w->h).Int("all_sx", w->all_sx)
      .Set("pic", ListOf(w->pic, WritePic)).Set("cap", ListOf(w->cap, WriteCap))
      .Flag("fillBg", w->fillBg).Num("bgColor", static_cast<double>(w->bgColor))
      .Done();
}

Value WriteObsEdit(const Bg_obsEdit& e) {
  return Rec("Bg_obsEdit")
      .Text("id", e.id).Text("groupId", e.groupId).Set("pt", ListOf(e.pt, WriteObsPt)).Int("bx1", e.bx1)
      .Int("by1", e.by1).Int("bx2", e.bx2).Int("by2", e.by2).Int("h", e.h).Flag("stand", e.stand)
      .Flag("forCamera", e.forCamera).Int("xDiv", e.xDiv).Int("xEnd", e.xEnd).Int("xRepeatNo", e.xRepeatNo)
      .Set("bPt", ListOf(e.bPt, WriteObsPt))
      .Done();
}

// x2, z2, mx and mz are not stored, although ReadRegion accepts them; reading back a file written
// here leaves them at 0.
Value WriteRegion(const Bg_region& r) {
  return Rec("Bg_region")
      .Int("x", r.x).Int("z", r.z).Int("w", r.w).Int("h", r.h)
      .Set("near", ListOf(r.near, [](bool b) { return Value(b); }))
      .Set("to1", IntsOf(r.to1)).Set("to2", IntsOf(r.to2)).Int("i", r.i)
      .Done();
}

Value WriteKeypoint(const Bg_keypoint& k) { return Rec("Bg_keypoint").Int("x", k.x).Int("z", k.z).Int("i", k.i).Done(); }

// IntsOf is applied to each inner list, so invade_order becomes an array of arrays, the nesting
// that ReadTeamAi expects.
Value WriteTeamAi(const Bg_team_ai& t) {
  return Rec("Bg_team_ai")
      .Int("start_pt", t.start_pt).Set("wait_pt", IntsOf(t.wait_pt))
      .Set("invade_order", ListOf(t.invade_order, IntsOf)).Int("i", t.i)
      .Done();
}

// obs and obsCam are left out because they are derived from obsEdit after a load.
Value WriteBg(const std::shared_ptr<Bg>& b) {
  return Rec("Bg")
      .Text("id", b->id).Text("name", b->name).Int("w", b->w).Int("h", b->h).Int("topY", b->topY)
      .Int("botY", b->botY).Int("battleteamno", b->battleteamno)
      .Set("workspace", ListOf(b->workspace, WriteWorkspace)).Set("layer", ListOf(b->layer, WriteLayer))
      .Set("group", ListOf(b->group, WriteGroup)).Set("obsEdit", ListOf(b->obsEdit, WriteObsEdit))
      .Set("region", ListOf(b->region, WriteRegion)).Set("keypoint", ListOf(b->keypoint, WriteKeypoint))
      .Set("team_ai", ListOf(b->team_ai, WriteTeamAi))
      .Done();
}

}  // namespace

// The root must itself be a BgInfoFile record or an untyped object. Without a bg member the result
// is a file with no stages, not an error.
std::shared_ptr<BgInfoFile> BgInfoFileFromValue(const amf::Value& v) {
  const Object& o = AsRecord(v, "BgInfoFile");
  auto f = std::make_shared<BgInfoFile>();
  GetList(o, "bg", f->bg, ReadBg);
  return f;
}

// Writes every stage in list order. The stage pointers must not be null, as WriteBg reads through
// them directly.
amf::Value BgInfoFileToValue(const BgInfoFile& file) {
  return Rec("BgInfoFile").Set("bg", ListOf(file.bg, WriteBg)).Done();
}

}  // namespace bgrecords
