/*
 * Builds one table per record type that pairs the member names in a file with the fields in
 * memory, and hands each table out through BindingOf. A Make function fills the table under its
 * alias, and the macro at the end keeps the result in a static that later calls share. Plain
 * entries write a field as it stands, saved entries give the writing to a function that gets the
 * whole record, and derived entries name a member without binding a field. Those functions mostly
 * leave out pointers and caches, while index fields written beside many of them keep the links.
 */
#include "sprite/SpriteBindings.h"

#include "sprite/Amf0RecordStream.h"
#include "sprite/Amf3RecordStream.h"

// Member tables of the sprite, limb-picture and global-data records. The member
// names in files are the field names, so every entry names its field once.

namespace {

using bindings::WriteField;

// Both arguments go unused, so the template fits whatever record it is instantiated with. The
// parameters are there to match the signature the tables expect. The member keeps its name in the
// file and only its value is left out.
template <class R>
amf::Value WriteNull(const R&, BindWriter&) {
  return amf::Value::Null();
}
// Makes a new array on each call, so two members saved as empty stay two separate objects. AMF can
// store a repeated object as a reference to its first occurrence, and one array shared by several
// members would be open to that.
template <class R>
amf::Value WriteEmptyList(const R&, BindWriter&) {
  return amf::Value(std::make_shared<amf::Array>());
}
// Gives the same value as WriteEmptyList, because amf::Array stands for keyed tables too. The
// separate name marks members that are maps in memory, such as renderedPic, which is keyed by
// appearance letter.
template <class R>
amf::Value WriteEmptyTable(const R&, BindWriter&) {
  return amf::Value(std::make_shared<amf::Array>());
}

// Holds the 18 members that Pt and PtWithName have in common, so a member added here reaches both
// tables. R must have a field for each name, or the instantiation fails to compile.
template <class R>
void AddPtMembers(RecordBinding<R>& b) {
  // The type of b depends on R, so each call needs the word template; without it the compiler
  // would read the < after Add as less-than. The text must match the field name exactly, since it
  // is the name used in the file.
  b.template Add<&R::l>("l")
      .template Add<&R::j>("j")
      .template Add<&R::sx>("sx")
      .template Add<&R::sy>("sy")
      .template Add<&R::x>("x")
      .template Add<&R::y>("y")
      .template Add<&R::z>("z")
      .template Add<&R::o>("o")
      .template Add<&R::ai>("ai")
      .template Add<&R::facing>("facing")
      .template Add<&R::vx>("vx")
      .template Add<&R::vy>("vy")
      .template Add<&R::vz>("vz")
      .template Add<&R::int1>("int1")
      .template Add<&R::int2>("int2")
      .template Add<&R::int3>("int3")
      .template Add<&R::ref>("ref")
      .template Add<&R::refName>("refName");
}

// The sprite's action and frame lists are written in full here, while groups and actions write
// only indexes and blanks for theirs. Each action or frame therefore has its data in one place in
// the file, and changing the entries here to blanks would lose it.
RecordBinding<Spt> MakeSpt() {
  RecordBinding<Spt> b("Data.Spt");
  // The four render caches and all_limb_loaded go out as empty tables and fh and fn as null, so
  // whatever was rendered or loaded in this run doesn't reach the file. A new field that holds
  // run-time state needs the same treatment, or none of these entries at all, as with lmed.
  b.BIND_FIELD(Spt, RQ)
      .BIND_FIELD(Spt, HQ)
      .BIND_FIELD(Spt, HGQ)
      .BIND_FIELD(Spt, STQ)
      .BIND_FIELD(Spt, meleeDx)
      .BIND_FIELD(Spt, meleeDz)
      .BIND_FIELD(Spt, type)
      .BIND_FIELD(Spt, name)
      .BIND_FIELD(Spt, id)
      .BIND_FIELD(Spt, refSpt)
      .BIND_FIELD(Spt, mHp)
      .BIND_FIELD(Spt, mMp)
      .BIND_FIELD(Spt, mSt)
      .BIND_FIELD(Spt, rHp)
      .BIND_FIELD(Spt, rMp)
      .BIND_FIELD(Spt, rSt)
      .BIND_FIELD(Spt, attack)
      .BIND_FIELD(Spt, defense)
      .BIND_FIELD(Spt, wisdom)
      .BIND_FIELD(Spt, leadership)
      .BIND_FIELD(Spt, weight)
      .BIND_FIELD(Spt, brk0)
      .BIND_FIELD(Spt, defBodyW)
      .BIND_FIELD(Spt, defBodyH)
      .BIND_FIELD(Spt, defBodyT)
      .BIND_FIELD(Spt, sfxHurt)
      .BIND_FIELD(Spt, shadowR)
      .BIND_FIELD(Spt, guardSfx)
      .BIND_FIELD(Spt, hasPollHp)
      .BIND_FIELD(Spt, teamApp)
      .BIND_FIELD(Spt, isSoldier)
      .BIND_FIELD(Spt, walkGrab)
      .BIND_FIELD(Spt, soldierNumber)
      .BIND_FIELD(Spt, soldierReserved)
      .BIND_FIELD(Spt, soldierQ)
      .BIND_FIELD(Spt, walkSpeedX)
      .BIND_FIELD(Spt, runSpeedX)
      .BIND_FIELD(Spt, jumpSpeedY)
      .BIND_FIELD(Spt, jumpSpeedX)
      .BIND_FIELD(Spt, dashSpeedY)
      .BIND_FIELD(Spt, dashSpeedX)
      .BIND_FIELD(Spt, airDashSpeedX)
      .BIND_FIELD(Spt, st_rate)
      .BIND_FIELD(Spt, hasHorse)
      .BIND_FIELD(Spt, horseApp)
      .BIND_FIELD(Spt, cropApp)
      .BIND_FIELD(Spt, gravityRate)
      .BIND_FIELD(Spt, auraColor)
      .BIND_FIELD(Spt, boxScale)
      .BIND_FIELD(Spt, lmiFiles)
      .BIND_FIELD(Spt, actionGroup)
      .BIND_FIELD(Spt, action)
      .BIND_FIELD(Spt, frame)
      .BIND_FIELD(Spt, spriteLimb)
      .BIND_FIELD_SAVED(Spt, renderedPic, WriteEmptyTable<Spt>)
      .BIND_FIELD_SAVED(Spt, renderedPic_2, WriteEmptyTable<Spt>)
      .BIND_FIELD_SAVED(Spt, renderedPicH, WriteEmptyTable<Spt>)
      .BIND_FIELD_SAVED(Spt, renderedPic_2H, WriteEmptyTable<Spt>)
      .BIND_FIELD(Spt, cad)
      .BIND_FIELD(Spt, keyTgr)
      .BIND_FIELD_SAVED(Spt, fh, WriteNull<Spt>)
      .BIND_FIELD_SAVED(Spt, fn, WriteNull<Spt>)
      .BIND_FIELD(Spt, hire_id)
      .BIND_FIELD(Spt, hire_max)
      .BIND_FIELD(Spt, hire_price)
      .BIND_FIELD(Spt, hire_h)
      .BIND_FIELD_SAVED(Spt, all_limb_loaded, WriteEmptyTable<Spt>);
  return b;
}

// The last entry has no field behind it: its text comes from fromActionFlagName(), which looks it
// up by fromActionFlag. The number is saved and the text goes out as null, so the two can't
// disagree in a file.
RecordBinding<KeyTgr> MakeKeyTgr() {
  RecordBinding<KeyTgr> b("Data.KeyTgr");
  b.BIND_FIELD(KeyTgr, fromGroupFlag)
      .BIND_FIELD(KeyTgr, fromActionFlag)
      .BIND_FIELD(KeyTgr, fromActionName)
      .BIND_FIELD(KeyTgr, toGroupFlag)
      .BIND_FIELD(KeyTgr, toActionName)
      .BIND_FIELD(KeyTgr, keys)
      .BIND_FIELD(KeyTgr, reqKeyTgr)
      .BIND_FIELD(KeyTgr, autoTurnFace)
      .BIND_FIELD(KeyTgr, mp)
      .BIND_FIELD(KeyTgr, hp)
      .BIND_FIELD(KeyTgr, pollhp)
      .Derived("fromActionFlagName", WriteNull<KeyTgr>);
  return b;
}

// A file keeps the slot layout of a group but not its actions: the reader
// puts them back from actionIndex.
amf::Value WriteBlankGroupActions(const ActionGroup& g, BindWriter&) {
  // One inner list is made for each entry of actionIndex, in the same order, with as many nulls as
  // that entry has indexes. With actionIndex {{3, 7}, {5}} the result is [[null, null], [null]].
  // An empty entry gives an empty inner list and so keeps its place, and an empty actionIndex
  // gives an empty outer list.
  auto lists = std::make_shared<amf::Array>();
  for (const auto& indexes : g.actionIndex) {
    // Made inside the loop so that each slot gets a list of its own; one list made outside would
    // be resized again and again and stand in every slot.
    auto list = std::make_shared<amf::Array>();
    list->dense.assign(indexes.size(), amf::Value::Null());
    lists->dense.emplace_back(list);
  }
  return amf::Value(lists);
}

// The action member is shaped by actionIndex alone and doesn't look at the actions in memory. Code
// that changes a group's actions has to update actionIndex too, or the change is missing from the
// saved file.
RecordBinding<ActionGroup> MakeActionGroup() {
  RecordBinding<ActionGroup> b("Data.ActionGroup");
  b.BIND_FIELD(ActionGroup, name)
      .BIND_FIELD(ActionGroup, type)
      .BIND_FIELD(ActionGroup, index)
      .BIND_FIELD(ActionGroup, keyTriggerRef)
      .BIND_FIELD(ActionGroup, keyTriggerRefIndex)
      .BIND_FIELD(ActionGroup, speedXRate)
      .BIND_FIELD(ActionGroup, speedYRate)
      .BIND_FIELD(ActionGroup, shield0)
      .BIND_FIELD(ActionGroup, shield1)
      .BIND_FIELD(ActionGroup, mpBurn)
      .BIND_FIELD(ActionGroup, ite_dura)
      .BIND_FIELD(ActionGroup, ite_duraD)
      .BIND_FIELD(ActionGroup, ite_lifeTime)
      .BIND_FIELD(ActionGroup, ite_atk1)
      .BIND_FIELD(ActionGroup, ite_atk2)
      .BIND_FIELD(ActionGroup, ite_atkName1)
      .BIND_FIELD(ActionGroup, ite_atkName2)
      .BIND_FIELD(ActionGroup, ite_sfx1)
      .BIND_FIELD(ActionGroup, ite_sfx2)
      .BIND_FIELD(ActionGroup, ite_weight)
      .BIND_FIELD(ActionGroup, ite_standable)
      .BIND_FIELD(ActionGroup, ite_reboundable)
      .BIND_FIELD(ActionGroup, ite_landBreak)
      .BIND_FIELD(ActionGroup, ite_blastBreak)
      .BIND_FIELD(ActionGroup, ite_hitable)
      .BIND_FIELD(ActionGroup, ite_obstacle)
      .BIND_FIELD(ActionGroup, ite_screen)
      .BIND_FIELD(ActionGroup, ite_gr)
      .BIND_FIELD(ActionGroup, ite_vo)
      .BIND_FIELD(ActionGroup, ite_lo)
      .BIND_FIELD_SAVED(ActionGroup, action, WriteBlankGroupActions)
      .BIND_FIELD(ActionGroup, actionIndex)
      .BIND_FIELD(ActionGroup, keyTrigger)
      .BIND_FIELD(ActionGroup, piece);
  return b;
}

// The frames of an action are saved as null and frameIndex carries the link to them, so frameIndex
// has to be up to date before a save.
RecordBinding<Action> MakeAction() {
  RecordBinding<Action> b("Data.Action");
  b.BIND_FIELD(Action, name)
      .BIND_FIELD(Action, index)
      .BIND_FIELD(Action, type)
      .BIND_FIELD_SAVED(Action, frame, WriteNull<Action>)
      .BIND_FIELD(Action, frameIndex)
      .BIND_FIELD(Action, selfLoop)
      .BIND_FIELD(Action, allowTurnFace)
      .BIND_FIELD(Action, nextActionName)
      .BIND_FIELD(Action, nextAi)
      .BIND_FIELD(Action, nextAti)
      .BIND_FIELD(Action, nextAgi)
      .BIND_FIELD(Action, landActionName)
      .BIND_FIELD(Action, landAi)
      .BIND_FIELD(Action, landAti)
      .BIND_FIELD(Action, landAgi)
      .BIND_FIELD(Action, special)
      .BIND_FIELD(Action, a_keyTgr)
      .BIND_FIELD(Action, mpBurn)
      .BIND_FIELD(Action, aix1)
      .BIND_FIELD(Action, aix2)
      .BIND_FIELD(Action, aix1b)
      .BIND_FIELD(Action, aix2b)
      .BIND_FIELD(Action, aiz1)
      .BIND_FIELD(Action, aiz2);
  return b;
}

// Each member here is a plain field, so what is in memory is what gets written, with nothing
// blanked or worked out.
RecordBinding<A_KeyTgr> MakeA_KeyTgr() {
  RecordBinding<A_KeyTgr> b("Data.A_KeyTgr");
  b.BIND_FIELD(A_KeyTgr, k)
      .BIND_FIELD(A_KeyTgr, kr)
      .BIND_FIELD(A_KeyTgr, kl)
      .BIND_FIELD(A_KeyTgr, ai)
      .BIND_FIELD(A_KeyTgr, ati)
      .BIND_FIELD(A_KeyTgr, agi)
      .BIND_FIELD(A_KeyTgr, mp)
      .BIND_FIELD(A_KeyTgr, hp)
      .BIND_FIELD(A_KeyTgr, pollhp)
      .BIND_FIELD(A_KeyTgr, rkt)
      .BIND_FIELD(A_KeyTgr, atf);
  return b;
}

// A frame that borrows its poses from the reference sprite carries none of its own.
amf::Value WriteOwnLimbPose(const Frame& f, BindWriter& w) {
  // Any rsi other than -1 counts as borrowing, 0 included: rsi 0 or 4 writes an empty list, and
  // rsi -1 writes the frame's own limbPose. In memory a borrowing frame can hold its lender's
  // filled lists, so without this test the lender's poses would be stored again in each borrower.
  return f.rsi != -1 ? WriteEmptyList(f, w) : WriteField(f.limbPose, w);
}
amf::Value WriteOwnUpLimbs(const Frame& f, BindWriter& w) {
  // The test has to stay the same as in WriteOwnLimbPose and WriteOwnLowLimbs. If one of the three
  // differed, a borrowing frame would be saved with some lists of its own and others empty.
  return f.rsi != -1 ? WriteEmptyList(f, w) : WriteField(f.upLimbs, w);
}
amf::Value WriteOwnLowLimbs(const Frame& f, BindWriter& w) {
  // WriteField takes the list itself and not the frame, which is why the choice by rsi has to be
  // made here, where the whole record is at hand.
  return f.rsi != -1 ? WriteEmptyList(f, w) : WriteField(f.lowLimbs, w);
}

// Two kinds of link are cut when a frame is saved. The pointers ref and ref_2 become null and
// refIndex and refIndex_2 stand for them, while the three limb lists depend on rsi, which must
// remain a plain entry so that a file still shows that the frame borrows. The rendered list goes
// out empty. The entries pt and PT differ only in case and are two separate members.
RecordBinding<Frame> MakeFrame() {
  RecordBinding<Frame> b("Data.Frame");
  b.BIND_FIELD(Frame, index)
      .BIND_FIELD(Frame, name)
      .BIND_FIELD(Frame, faceFlip)
      .BIND_FIELD(Frame, vx)
      .BIND_FIELD(Frame, vy)
      .BIND_FIELD(Frame, dx)
      .BIND_FIELD(Frame, newAttack)
      .BIND_FIELD(Frame, attackMany)
      .BIND_FIELD(Frame, atkXMirror)
      .BIND_FIELD(Frame, bx1)
      .BIND_FIELD(Frame, bx2)
      .BIND_FIELD(Frame, by1)
      .BIND_FIELD(Frame, by2)
      .BIND_FIELD(Frame, bz1)
      .BIND_FIELD(Frame, bz2)
      .BIND_FIELD(Frame, uz)
      .BIND_FIELD(Frame, lz)
      .BIND_FIELD(Frame, lp1)
      .BIND_FIELD(Frame, lp3)
      .BIND_FIELD(Frame, lmat)
      .BIND_FIELD(Frame, lowAtBottom)
      .BIND_FIELD(Frame, ULseparate)
      .BIND_FIELD(Frame, upPicIndex)
      .BIND_FIELD(Frame, lowPicIndex)
      .BIND_FIELD(Frame, topPicIndex)
      .BIND_FIELD(Frame, botPicIndex)
      .BIND_FIELD(Frame, upPicReuse)
      .BIND_FIELD(Frame, lowPicReuse)
      .BIND_FIELD(Frame, topPicReuse)
      .BIND_FIELD(Frame, botPicReuse)
      .BIND_FIELD(Frame, upPicReuseRotate)
      .BIND_FIELD(Frame, footY)
      .BIND_FIELD(Frame, footA)
      .BIND_FIELD(Frame, footDy)
      .BIND_FIELD(Frame, rootDx)
      .BIND_FIELD(Frame, duration)
      .BIND_FIELD(Frame, allowKeyTrigger)
      .BIND_FIELD(Frame, rsi)
      .BIND_FIELD(Frame, rsn)
      .BIND_FIELD(Frame, refIndex)
      .BIND_FIELD_SAVED(Frame, ref, WriteNull<Frame>)
      .BIND_FIELD(Frame, refIndex_2)
      .BIND_FIELD_SAVED(Frame, ref_2, WriteNull<Frame>)
      .BIND_FIELD(Frame, last)
      .BIND_FIELD(Frame, onGround)
      .BIND_FIELD(Frame, cx1)
      .BIND_FIELD(Frame, cy1)
      .BIND_FIELD(Frame, cx2)
      .BIND_FIELD(Frame, cy2)
      .BIND_FIELD(Frame, cx1_2)
      .BIND_FIELD(Frame, cy1_2)
      .BIND_FIELD(Frame, cx2_2)
      .BIND_FIELD(Frame, cy2_2)
      .BIND_FIELD(Frame, dbx1)
      .BIND_FIELD(Frame, dby1)
      .BIND_FIELD(Frame, dbx2)
      .BIND_FIELD(Frame, dby2)
      .BIND_FIELD(Frame, r)
      .BIND_FIELD(Frame, r1)
      .BIND_FIELD(Frame, UseDefBody)
      .BIND_FIELD(Frame, sfx)
      .BIND_FIELD(Frame, fSpec)
      .BIND_FIELD(Frame, effect)
      .BIND_FIELD(Frame, cat)
      .BIND_FIELD(Frame, rid)
      .BIND_FIELD(Frame, ite)
      .BIND_FIELD(Frame, cre)
      .BIND_FIELD(Frame, attack)
      .BIND_FIELD(Frame, body)
      .BIND_FIELD(Frame, editAttack)
      .BIND_FIELD(Frame, editBody)
      .BIND_FIELD(Frame, editAttackB)
      .BIND_FIELD(Frame, attackB)
      .BIND_FIELD_SAVED(Frame, limbPose, WriteOwnLimbPose)
      .BIND_FIELD_SAVED(Frame, upLimbs, WriteOwnUpLimbs)
      .BIND_FIELD_SAVED(Frame, lowLimbs, WriteOwnLowLimbs)
      .BIND_FIELD_SAVED(Frame, rendered, WriteEmptyList<Frame>)
      .Derived("at", WriteNull<Frame>)
      .Derived("sf", WriteNull<Frame>)
      .Derived("pt", WriteNull<Frame>)
      .Derived("PT", WriteNull<Frame>);
  return b;
}

// The struct has a bitmap field, but the entry for it is a derived one that doesn't bind it, so no
// pixels pass through this table. Only the two root offsets are written with their values.
RecordBinding<RenderedPic> MakeRenderedPic() {
  RecordBinding<RenderedPic> b("Data.RenderedPic");
  b.Derived("bitmap", WriteNull<RenderedPic>).BIND_FIELD(RenderedPic, rootX).BIND_FIELD(RenderedPic, rootY);
  return b;
}

// The pointer in limb and the content of limbs are left out, while limbName and limbNames are
// saved and still tell which limbs are meant. limbTypeName goes out as null beside the limbType
// number.
RecordBinding<SpriteLimb> MakeSpriteLimb() {
  RecordBinding<SpriteLimb> b("Data.SpriteLimb");
  b.BIND_FIELD(SpriteLimb, limbName)
      .BIND_FIELD_SAVED(SpriteLimb, limb, WriteNull<SpriteLimb>)
      .BIND_FIELD(SpriteLimb, xScale)
      .BIND_FIELD(SpriteLimb, yScale)
      .BIND_FIELD(SpriteLimb, limbType)
      .BIND_FIELD(SpriteLimb, limbNames)
      .BIND_FIELD_SAVED(SpriteLimb, limbs, WriteEmptyTable<SpriteLimb>)
      .Derived("limbTypeName", WriteNull<SpriteLimb>);
  return b;
}

// Here limbPicIndex is saved as a number, so a pose points at a picture by index and holds none of
// the picture's data.
RecordBinding<LimbPose> MakeLimbPose() {
  RecordBinding<LimbPose> b("Data.LimbPose");
  b.BIND_FIELD(LimbPose, limbPicIndex)
      .BIND_FIELD(LimbPose, blurX)
      .BIND_FIELD(LimbPose, blurY)
      .BIND_FIELD(LimbPose, matrix)
      .BIND_FIELD(LimbPose, rotation)
      .BIND_FIELD(LimbPose, xScale)
      .BIND_FIELD(LimbPose, yScale)
      .BIND_FIELD(LimbPose, dpx)
      .BIND_FIELD(LimbPose, dpy)
      .BIND_FIELD(LimbPose, j);
  return b;
}

// These five names also stand in the LimbPose table, but the two tables are independent: a member
// renamed in one has to be renamed in the other by hand.
RecordBinding<LP> MakeLP() {
  RecordBinding<LP> b("Data.LP");
  b.BIND_FIELD(LP, rotation).BIND_FIELD(LP, xScale).BIND_FIELD(LP, yScale).BIND_FIELD(LP, dpx).BIND_FIELD(LP, dpy);
  return b;
}

RecordBinding<LZ> MakeLZ() {
  RecordBinding<LZ> b("Data.LZ");
  b.BIND_FIELD(LZ, i).BIND_FIELD(LZ, p).BIND_FIELD(LZ, x).BIND_FIELD(LZ, y).BIND_FIELD(LZ, m);
  return b;
}

RecordBinding<Pt> MakePt() {
  RecordBinding<Pt> b("Data.Pt");
  AddPtMembers(b);
  return b;
}

// The common members go in first and the three extra ones after them, under an alias of its own
// that keeps the two records apart in a file.
RecordBinding<PtWithName> MakePtWithName() {
  RecordBinding<PtWithName> b("Data.PtWithName");
  AddPtMembers(b);
  b.BIND_FIELD(PtWithName, name).BIND_FIELD(PtWithName, i).BIND_FIELD(PtWithName, str1);
  return b;
}

// Unlike the ref of Frame and LimbPic, ref is written as it stands in this table, and likewise for
// Pt and Attack.
RecordBinding<Box> MakeBox() {
  RecordBinding<Box> b("Data.Box");
  b.BIND_FIELD(Box, l)
      .BIND_FIELD(Box, j)
      .BIND_FIELD(Box, x1)
      .BIND_FIELD(Box, x2)
      .BIND_FIELD(Box, y1)
      .BIND_FIELD(Box, y2)
      .BIND_FIELD(Box, z1)
      .BIND_FIELD(Box, z2)
      .BIND_FIELD(Box, ref)
      .BIND_FIELD(Box, refName);
  return b;
}

// The bounds have the same names as in Box but are listed again, so a change to Box doesn't carry
// over to this table.
RecordBinding<Body> MakeBody() {
  RecordBinding<Body> b("Data.Body");
  b.BIND_FIELD(Body, l)
      .BIND_FIELD(Body, j)
      .BIND_FIELD(Body, x1)
      .BIND_FIELD(Body, x2)
      .BIND_FIELD(Body, y1)
      .BIND_FIELD(Body, y2)
      .BIND_FIELD(Body, z1)
      .BIND_FIELD(Body, z2)
      .BIND_FIELD(Body, cx)
      .BIND_FIELD(Body, cy)
      .BIND_FIELD(Body, w)
      .BIND_FIELD(Body, h)
      .BIND_FIELD(Body, t)
      .BIND_FIELD(Body, g0)
      .BIND_FIELD(Body, g1);
  return b;
}

RecordBinding<Attack> MakeAttack() {
  RecordBinding<Attack> b("Data.Attack");
  b.BIND_FIELD(Attack, name)
      .BIND_FIELD(Attack, i)
      .BIND_FIELD(Attack, l)
      .BIND_FIELD(Attack, j)
      .BIND_FIELD(Attack, x1)
      .BIND_FIELD(Attack, x2)
      .BIND_FIELD(Attack, y1)
      .BIND_FIELD(Attack, y2)
      .BIND_FIELD(Attack, z1)
      .BIND_FIELD(Attack, z2)
      .BIND_FIELD(Attack, hp)
      .BIND_FIELD(Attack, fall)
      .BIND_FIELD(Attack, dizzy)
      .BIND_FIELD(Attack, brk)
      .BIND_FIELD(Attack, effect)
      .BIND_FIELD(Attack, type)
      .BIND_FIELD(Attack, stun)
      .BIND_FIELD(Attack, selfStun)
      .BIND_FIELD(Attack, vx)
      .BIND_FIELD(Attack, vy)
      .BIND_FIELD(Attack, vz)
      .BIND_FIELD(Attack, dx)
      .BIND_FIELD(Attack, dxMirror)
      .BIND_FIELD(Attack, aaa)
      .BIND_FIELD(Attack, ref)
      .BIND_FIELD(Attack, refName);
  return b;
}

RecordBinding<Piece> MakePiece() {
  RecordBinding<Piece> b("Data.Piece");
  b.BIND_FIELD(Piece, name)
      .BIND_FIELD(Piece, i)
      .BIND_FIELD(Piece, fi)
      .BIND_FIELD(Piece, vx1)
      .BIND_FIELD(Piece, vx2)
      .BIND_FIELD(Piece, vy1)
      .BIND_FIELD(Piece, vy2)
      .BIND_FIELD(Piece, vo1)
      .BIND_FIELD(Piece, vo2)
      .BIND_FIELD(Piece, num);
  return b;
}

RecordBinding<Cad> MakeCad() {
  RecordBinding<Cad> b("Data.Cad");
  b.BIND_FIELD(Cad, actionName)
      .BIND_FIELD(Cad, groupFlag)
      .BIND_FIELD(Cad, frameName)
      .BIND_FIELD(Cad, nextActionName)
      .BIND_FIELD(Cad, landActionName)
      .BIND_FIELD(Cad, selfLoop)
      .BIND_FIELD(Cad, allowTurnFace)
      .BIND_FIELD(Cad, special)
      .BIND_FIELD(Cad, mpBurn)
      .BIND_FIELD(Cad, x1)
      .BIND_FIELD(Cad, x2)
      .BIND_FIELD(Cad, z1)
      .BIND_FIELD(Cad, z2);
  return b;
}

// The pictures in limbPic are left out and limbPicIndex is what links a limb to them after a save.
// limbTypeName goes out as null.
RecordBinding<Limb> MakeLimb() {
  RecordBinding<Limb> b("Data.Limb");
  b.BIND_FIELD(Limb, index)
      .BIND_FIELD(Limb, name)
      .BIND_FIELD(Limb, limbType)
      .BIND_FIELD_SAVED(Limb, limbPic, WriteEmptyList<Limb>)
      .BIND_FIELD(Limb, limbPicIndex)
      .Derived("limbTypeName", WriteNull<Limb>);
  return b;
}

// Calls Jlen() at the moment of writing, so the saved number follows the picture's current state.
// It is the one derived entry that is given a computed value; the others write null.
amf::Value WriteJlen(const LimbPic& p, BindWriter& w) { return WriteField(p.Jlen(), w); }

// A limb-picture file links pictures by position and carries their bytes as
// payloads after the records.
RecordBinding<LimbPic> MakeLimbPic() {
  // A null for ba keeps the picture bytes out of the record, and refIndex and bmRefIndex stand in
  // for the two pointers that are written as null, so both indexes must be right before a save.
  RecordBinding<LimbPic> b("Data.LimbPic");
  b.BIND_FIELD(LimbPic, index)
      .BIND_FIELD(LimbPic, filename)
      .Derived("bitmap", WriteNull<LimbPic>)
      .BIND_FIELD_SAVED(LimbPic, ref, WriteNull<LimbPic>)
      .BIND_FIELD(LimbPic, refIndex)
      .BIND_FIELD_SAVED(LimbPic, bmRef, WriteNull<LimbPic>)
      .BIND_FIELD(LimbPic, bmRefIndex)
      .BIND_FIELD(LimbPic, disabled)
      .BIND_FIELD(LimbPic, embeded)
      .BIND_FIELD_SAVED(LimbPic, ba, WriteNull<LimbPic>)
      .BIND_FIELD(LimbPic, cx)
      .BIND_FIELD(LimbPic, cy)
      .BIND_FIELD(LimbPic, j)
      .BIND_FIELD(LimbPic, r0)
      .BIND_FIELD(LimbPic, r)
      .Derived("Jlen", WriteJlen);
  return b;
}

// Takes its alias from the header's constant where the other tables spell theirs out. The builder
// and one matrix member are both called b; the macro's second argument is the member.
RecordBinding<Matrix> MakeMatrix() {
  RecordBinding<Matrix> b(kMatrixAlias);
  b.BIND_FIELD(Matrix, a)
      .BIND_FIELD(Matrix, b)
      .BIND_FIELD(Matrix, c)
      .BIND_FIELD(Matrix, d)
      .BIND_FIELD(Matrix, tx)
      .BIND_FIELD(Matrix, ty);
  return b;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// can be kept. C++ runs the set-up of such a static once even when threads race for it, and
// building on demand avoids depending on the start-up order of other files. The macro pastes the
// record name after Make, so DEFINE_BINDING(LP) needs a function called exactly MakeLP.
#define DEFINE_BINDING(Record)                              \
  template <>                                               \
  const RecordBinding<Record>& BindingOf<Record>() {        \
    static const RecordBinding<Record> binding = Make##Record(); \
    return binding;                                         \
  }

// These lines stand outside the unnamed namespace because they specialise a template of the
// enclosing scope. A new record needs its Make function, one line here and a declaration in the
// header; a second line for the same record is a compile error.
DEFINE_BINDING(Spt)
DEFINE_BINDING(KeyTgr)
DEFINE_BINDING(ActionGroup)
DEFINE_BINDING(Action)
DEFINE_BINDING(A_KeyTgr)
DEFINE_BINDING(Frame)
DEFINE_BINDING(RenderedPic)
DEFINE_BINDING(SpriteLimb)
DEFINE_BINDING(LimbPose)
DEFINE_BINDING(LP)
DEFINE_BINDING(LZ)
DEFINE_BINDING(Pt)
DEFINE_BINDING(PtWithName)
DEFINE_BINDING(Box)
DEFINE_BINDING(Body)
DEFINE_BINDING(Attack)
DEFINE_BINDING(Piece)
DEFINE_BINDING(Cad)
DEFINE_BINDING(Limb)
DEFINE_BINDING(LimbPic)
DEFINE_BINDING(Matrix)
