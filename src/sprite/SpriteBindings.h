/*
 * Declares where code gets the member table of each sprite, limb-picture and matrix record:
 * BindingOf with the record type returns a reference to a table shared by its callers. The tables
 * themselves are built in the matching source file, so changing a member list there doesn't touch
 * the code that includes this header.
 */
#pragma once
#include "platform/api/Matrix.h"
#include "sprite/Action.h"
#include "sprite/Attack.h"
#include "sprite/Box.h"
#include "sprite/Frame.h"
#include "sprite/Limb.h"
#include "sprite/Piece.h"
#include "sprite/Pt.h"
#include "sprite/RecordBinding.h"
#include "sprite/Spt.h"

// The alias our files give the affine matrix; reader and writer agree on it.
inline constexpr const char* kMatrixAlias = "geom.Matrix";

// C++ wants a specialisation declared before its first use. Without these declarations a caller
// could instantiate the general template instead, and the compiler need not report it.
template <>
const RecordBinding<Spt>& BindingOf<Spt>();
template <>
const RecordBinding<KeyTgr>& BindingOf<KeyTgr>();
template <>
const RecordBinding<ActionGroup>& BindingOf<ActionGroup>();
template <>
const RecordBinding<Action>& BindingOf<Action>();
template <>
const RecordBinding<A_KeyTgr>& BindingOf<A_KeyTgr>();
template <>
const RecordBinding<Frame>& BindingOf<Frame>();
template <>
const RecordBinding<RenderedPic>& BindingOf<RenderedPic>();
template <>
const RecordBinding<SpriteLimb>& BindingOf<SpriteLimb>();
template <>
const RecordBinding<LimbPose>& BindingOf<LimbPose>();
template <>
const RecordBinding<LP>& BindingOf<LP>();
template <>
const RecordBinding<LZ>& BindingOf<LZ>();
template <>
const RecordBinding<Pt>& BindingOf<Pt>();
template <>
const RecordBinding<PtWithName>& BindingOf<PtWithName>();
template <>
const RecordBinding<Box>& BindingOf<Box>();
template <>
const RecordBinding<Body>& BindingOf<Body>();
template <>
const RecordBinding<Attack>& BindingOf<Attack>();
template <>
const RecordBinding<Piece>& BindingOf<Piece>();
template <>
const RecordBinding<Cad>& BindingOf<Cad>();
template <>
const RecordBinding<Limb>& BindingOf<Limb>();
template <>
const RecordBinding<LimbPic>& BindingOf<LimbPic>();
template <>
const RecordBinding<Matrix>& BindingOf<Matrix>();
