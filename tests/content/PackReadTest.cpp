// Every file of the pack that the build wrote, read back with the game's readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

#include "support/PackFiles.h"
#include "support/PackLoad.h"
#include "content/Items.h"
#include "content/Pack.h"
#include "content/Stages.h"
#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "data/Global.h"
#include "platform/codec/png/Png.h"
#include "platform/codec/xml/Xml.h"
#include "shell/GameStatics.h"
#include "sprite/Action.h"
#include "sprite/Attack.h"
#include "sprite/Frame.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/Spt.h"
#include "stage/BgInfoFile.h"
#include "stage/Story.h"
#include "stage/StoryXml.h"

namespace {

// Reads a built pack back through the game's own loaders and checks that its records agree:
// references resolve, frame runs end where they should, pictures decode and story scenes can
// finish their waits. Two fixtures split the work. One starts from reset statics and leaves each
// test to load the files it needs, while the other loads the whole pack before a test and keeps
// the loader's errors, trace and sprite order. The tests then look records up in the static tables
// of Global and Spt, which outlive a fixture object, so both fixtures reset them. Small helpers
// turn a name or a slot into a sprite, a limb list or an action for the checks to compare.
class PackRead : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStatics(); }
};

// The whole pack through the game's readers, once for every test of the suite.
class PackSprites : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the load runs again every time and a
  // test may change the tables, as the one that decodes the queued pictures does, without the next
  // one seeing it.
  void SetUp() override { load_ = LoadWholePack(); }
  void TearDown() override { ResetGameStatics(); }
  // Throws on an unknown or empty entry so that callers can use the reference unchecked;
  // GoogleTest reports the exception as a failure of that test. The lookup uses find because
  // operator[] would add an empty entry to the shared table.
  static const Spt& Sprite(const std::string& id) {
    auto it = Global::sptHash.find(id);
    if (it == Global::sptHash.end() || !it->second) throw std::runtime_error("sprite " + id + " not registered");
    return *it->second;
  }
  // Outcome of the load made in SetUp: the errors, the traced lines and the order in which sprites
  // were read. The sprites themselves are in the static tables, not here.
  PackLoad load_;
};

// The search is case-sensitive, so callers leave off a word's first letter: "arning" matches both
// "Warning" and "warning".
bool Mentions(const std::string& line, const char* word) { return line.find(word) != std::string::npos; }

TEST_F(PackSprites, EveryFileReadsWithoutAnErrorOrAWarning) {
  EXPECT_TRUE(load_.errors.empty()) << ::testing::PrintToString(load_.errors);
  // A reader may report a problem in the trace alone and carry on, so the traced lines are
  // searched as well as the error list.
  for (const std::string& line : load_.traced) {
    EXPECT_FALSE(Mentions(line, "arning") || Mentions(line, "rror") || Mentions(line, "not found") ||
                 Mentions(line, "refused"))
        << line;
  }
}

TEST_F(PackSprites, BorrowedSpritesAreReadBeforeTheirBorrowers) {
  // Gives the place of an id in the read order. An id that was never read gets the size of the
  // list: with two sprites read, a missing one is at 2, behind both, so a borrower of it fails the
  // comparison below.
  auto position = [&](const std::string& id) {
    return std::find(load_.spriteOrder.begin(), load_.spriteOrder.end(), id) - load_.spriteOrder.begin();
  };
  for (const std::string& id : load_.spriteOrder) {
    // The at() throws when a sprite that was read has no reference list, so a missing list fails
    // the test instead of passing as an empty one.
    for (const std::string& ref : *Global::SptRefList.at(id)) {
      EXPECT_LT(position(ref), position(id)) << id << " " << ref;
    }
  }
  EXPECT_LT(position("global"), position("item"));
}

TEST_F(PackSprites, EverySpriteFileIsRegisteredByItsIdAndPath) {
  std::set<std::string> listed;
  // The table has keys that are paths besides plain ids. Only keys without a slash are kept, since
  // the set is compared with sprite ids below.
  for (const auto& [key, list] : Global::SptRefList)
    if (key.find('/') == std::string::npos) listed.insert(key);
  for (const std::string& path : content::SpritePaths()) {
    SCOPED_TRACE(path);
    const auto slot = Global::spt.find(path);
    ASSERT_NE(slot, Global::spt.end());
    ASSERT_TRUE(slot->second.IsLoaded());
    const Spt& spt = *slot->second.value;
    // Ties the id inside the file to the file's name: a sprite with the id lucas must have come
    // from spt_data/lucas.spt.
    EXPECT_EQ("spt_data/" + spt.id + ".spt", path);
    // Compares the pointers, not the contents: the table by id and the table by path must share
    // one sprite object, or a change made through one would not show through the other.
    EXPECT_EQ(Global::sptHash.at(spt.id), slot->second.value);
    // The loader checks references by this table; a sprite missing from it is read unchecked.
    EXPECT_TRUE(listed.count(spt.id)) << spt.id;
  }
  // The other direction of the check above: an id that has a reference list but no registered
  // sprite fails here.
  for (const std::string& id : listed) EXPECT_TRUE(Global::sptHash.count(id)) << id;
  ASSERT_TRUE(Spt::globalSpt);
  ASSERT_TRUE(Spt::itemSpt);
  EXPECT_EQ(Spt::globalSpt->id, "global");
  EXPECT_EQ(Spt::itemSpt->id, "item");
}

TEST_F(PackSprites, FramesHaveMatricesCropsBoundsAndActionsTheirFrames) {
  for (const auto& [id, spt] : Global::sptHash) {
    SCOPED_TRACE(id);
    ASSERT_FALSE(spt->frame.empty());
    for (const auto& f : spt->frame) {
      ASSERT_TRUE(f);
      // This and the null check before it stop the test, because a frame without its matrix makes
      // the remaining checks on it pointless.
      ASSERT_TRUE(f->lmat.has_value()) << "frame " << f->index;
      EXPECT_NE(f->cx1, -1) << "frame " << f->index << " has no crop";
      // One edge may well lie at 0, as in bounds from 0 to 40; only both edges at 0 count as
      // having no bounds.
      EXPECT_TRUE(f->dbx1 != 0 || f->dbx2 != 0) << "frame " << f->index << " has no drawing bounds";
      // A frame that names a pose of the reference sprite found it there.
      if (!f->rsn.empty()) {
        EXPECT_NE(f->rsi, -1) << "frame " << f->index << " " << f->rsn;
      }
      // Other code uses ref as an index into Global::attack, so -1 means that the box is tied to
      // no attack.
      for (const auto& box : f->attack) EXPECT_NE(box->ref, -1) << "frame " << f->index;
    }
    for (const auto& a : spt->action) {
      ASSERT_TRUE(a);
      // The two range checks are assertions because the line after them indexes the frame list
      // with this number.
      ASSERT_GE(a->frameIndex, 0);
      ASSERT_LT(a->frameIndex, static_cast<int>(spt->frame.size()));
      // An action holds its first frame both as an index and as a pointer, and the two must name
      // the same frame.
      EXPECT_EQ(a->frame, spt->frame[a->frameIndex]) << a->name;
    }
  }
}

TEST_F(PackSprites, CharactersHaveEveryBasicHurtAndAttackActionOfTheNormalGroup) {
  const int basic[] = {C::_stand, C::_walk, C::_run, C::_jump, C::_jump_land, C::_dash, C::_roll, C::_basic_guard,
                       C::_basic_catch, C::_pick_item, C::_kneel};
  const int hurt[] = {C::_hit1, C::_hit3_back, C::_fall1, C::_fall_back1, C::_lie, C::_getup, C::_dizzy, C::_caught,
                      C::_fall_fire, C::_fall_thunder};
  for (const std::string id : {"lucas", "drew", "z_archer01", "kids"}) {
    SCOPED_TRACE(id);
    const Spt& spt = Sprite(id);
    ASSERT_EQ(spt.actionGroup.size(), 5u);
    // The table is read as type, then slot, and yields an index into the sprite's flat action
    // list. A negative value is an empty slot, and at() throws when the list is too short to have
    // the slot at all.
    const auto& nor = spt.actionGroup[C::_nor]->actionIndex;
    for (int slot : basic) EXPECT_GE(nor[C::_basic].at(slot), 0) << "basic " << slot;
    for (int slot : hurt) EXPECT_GE(nor[C::_hurt].at(slot), 0) << "hurt " << slot;
    // The loop relies on the attack slots being consecutive numbers from the first constant to the
    // last, so a slot added between them is demanded of these characters too.
    for (int slot = C::_attack1; slot <= C::_run_attack; ++slot) EXPECT_GE(nor[C::_attack].at(slot), 0) << slot;
    // Riding: get on, guard and catch.
    const auto& rid = spt.actionGroup[C::_rid]->actionIndex[C::_basic];
    for (int slot : {C::_stand, C::_rotate_end, C::_basic_guard, C::_basic_catch}) EXPECT_GE(rid.at(slot), 0);
  }
}

TEST_F(PackSprites, HeroesCarryTheirSpecialMovesAsKeyTriggers) {
  struct Case {
    const char* hero;
    std::vector<std::string> moves;
  };
  // The order of the moves matters, because they are compared with the sprite's key triggers
  // position by position.
  const Case cases[] = {{"lucas", {"ball", "sing"}}, {"taylor", {"laser", "clone", "shield", "heal"}},
                        {"jason", {"3knife", "boom"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    const Spt& spt = Sprite(c.hero);
    ASSERT_EQ(spt.keyTgr.size(), c.moves.size());
    for (size_t n = 0; n < c.moves.size(); ++n) EXPECT_EQ(spt.keyTgr[n]->toActionName, c.moves[n]);
    const int stand = spt.actionGroup[C::_nor]->actionIndex[C::_basic][C::_stand];
    // Triggers on an action are optional. The standing action must carry the full set, otherwise a
    // move could not be started from standing.
    const auto& triggers = spt.action[stand]->a_keyTgr;
    ASSERT_TRUE(triggers.has_value());
    ASSERT_EQ(triggers->size(), c.moves.size());
    for (const auto& t : *triggers) {
      EXPECT_EQ(t->ati, C::_custom);
      // A trigger names its target by type and slot rather than by action index, so the slot is
      // first looked up in the normal group's custom list, and the result then indexes the flat
      // action list.
      const int target = spt.actionGroup[C::_nor]->actionIndex[C::_custom].at(t->ai);
      // Subtracting the address of the first element gives the trigger's position, which pairs it
      // with the key trigger in the same place. This needs the triggers to lie in contiguous
      // storage, as in a vector.
      EXPECT_EQ(spt.action[target]->name, spt.keyTgr[&t - &triggers->front()]->toActionName);
    }
  }
}

// Only a soldier for hire offers itself, and only while it kneels waiting:
// the kneeling frames of every character carry the be-hired attack over the
// whole body, and no other frame of any sprite carries it.
TEST_F(PackSprites, OnlyKneelingFramesOfferToBeHired) {
  int kneeling = 0;
  for (const auto& [id, spt] : Global::sptHash) {
    SCOPED_TRACE(id);
    std::set<int> kneel;
    if (spt->type == Spt::HUMAN) {
      const int a = spt->actionGroup[C::_nor]->actionIndex[C::_basic].at(C::_kneel);
      // An action has no frame count: its frames run from frameIndex up to the first one marked
      // last. With a start at 40 and the mark on 42 the set becomes 40, 41 and 42. The loop has no
      // other bound, so it depends on that mark being there.
      for (int k = spt->action[a]->frameIndex;; ++k) {
        kneel.insert(k);
        if (spt->frame[k]->last) break;
      }
      ++kneeling;
    }
    for (size_t k = 0; k < spt->frame.size(); ++k) {
      int offers = 0;
      for (const auto& box : spt->frame[k]->attack) {
        // The sign test must come first, since ref is used as an index directly after it.
        if (box->ref < 0 || Global::attack[box->ref]->effect != Attack::effectBeHired) continue;
        ++offers;
        // Only the extents are compared with the default body, so the box may sit at any offset.
        EXPECT_EQ(box->x2 - box->x1, spt->defBodyW);
        EXPECT_EQ(box->y2 - box->y1, spt->defBodyH);
        EXPECT_EQ(box->z2 - box->z1, spt->defBodyT);
      }
      // Exactly one offer is wanted in a kneeling frame, so a doubled box fails too. For sprites
      // that are not human the set is empty and every frame must have none.
      EXPECT_EQ(offers, kneel.count(static_cast<int>(k)) ? 1 : 0) << "frame " << k;
    }
  }
  // Keeps the test from passing on a pack with few or no human sprites, where the loops above
  // would have next to nothing to check.
  EXPECT_GT(kneeling, 30);
}

TEST_F(PackSprites, EffectSpriteNamesTheSharedEffects) {
  std::set<std::string> names;
  for (const auto& a : Sprite("global").action) names.insert(a->name);
  for (const char* n : {"HIT", "GUARD", "DUST", "MAGICS", "GOPOINT", "ICE_PIECE1", "PLUSONE", "PLUSFIVE", "PLUSTHREE",
                        "BURNSMOKE"})
    EXPECT_TRUE(names.count(n)) << n;
}

TEST_F(PackSprites, ItemSpriteGroupsAreItemKindsWithTheirTypes) {
  const Spt& spt = Sprite("item");
  struct Case {
    const char* name;
    int type;
  };
  const Case cases[] = {{"potion_red", C::_itemType_potion}, {"fire_explode", C::_itemType_effect},
                        {"flag0", C::_itemType_flag},        {"flagd", C::_itemType_flag},
                        {"castle", C::_itemType_castle},     {"mine", C::_itemType_mine},
                        {"camp", C::_itemType_camp},         {"gate", C::_itemType_gate},
                        {"AUTO_THUNDER", C::_itemType_blast}};
  for (const Case& c : cases) {
    bool found = false;
    // The loop goes on after a match, so if two groups had the same name, both would have to have
    // the right type, and both could not match the single index stored under that name.
    for (const auto& g : spt.actionGroup)
      if (g && g->name == c.name) {
        found = true;
        EXPECT_EQ(g->type, c.type) << c.name;
        EXPECT_EQ(Global::iteHash.at(c.name), g->index) << c.name;
      }
    EXPECT_TRUE(found) << c.name;
  }
  // Flags show action 2 of their group.
  const auto& flag = spt.actionGroup[content::ItemIndex("flaga")];
  // Slot 2 of the group's first action list must be filled, as a negative index would leave the
  // flag without an action to show.
  EXPECT_GE(flag->actionIndex[0].at(2), 0);
  // Pieces thrown by items are frames of the effect sprite.
  for (const auto& g : spt.actionGroup)
    for (const auto& piece : g->piece) EXPECT_GE(piece->fi, 0) << g->name;
}

// What the action handlers and item flights read of the pack, as read back.
TEST_F(PackSprites, ThePackCarriesWhatTheActionsRead) {
  // Fetches an action through the group's pointers. The at() checks the range of the slot but not
  // that it is filled, so ask only for slots that hold an action.
  auto action = [](const Spt& spt, int group, int type, int slot) -> const Action& {
    return *spt.actionGroup[group]->action[type].at(slot);
  };
  const Spt& lucas = Sprite("lucas");
  EXPECT_GT(lucas.actionGroup[C::_gua]->shield0, 0);
  EXPECT_GT(lucas.actionGroup[C::_gua]->shield1, 0);
  // The walk handler moves the walk: no frame of it pushes as well.
  for (const char* id : {"lucas", "horse"}) {
    const Spt& spt = Sprite(id);
    const Action& walk = action(spt, C::_nor, C::_basic, C::_walk);
    for (int k = walk.frameIndex;; ++k) {
      EXPECT_EQ(spt.frame[k]->vx, 0) << id << " " << k;
      if (spt.frame[k]->last) break;
    }
  }
  EXPECT_EQ(action(Sprite("horse"), C::_nor, C::_basic, C::_run).special, C::_spec_runVx);
  EXPECT_EQ(action(Sprite("drew"), C::_nor, C::_attack, C::_dash_attack).special, C::_spec_reboundVx);
  // Finds a custom move of the normal group by its exact name, case included. It returns null when
  // there is none, which is why the callers assert the result before they read through it.
  auto move = [](const Spt& spt, const std::string& name) -> const Action* {
    for (const auto& a : spt.actionGroup[C::_nor]->action[C::_custom])
      if (a && a->name == name) return a.get();
    return nullptr;
  };
  ASSERT_TRUE(move(Sprite("leo"), "jump_d_attack_from_land"));
  EXPECT_EQ(move(Sprite("leo"), "jump_d_attack_from_land")->special, C::_spec_jumpDxy);
  ASSERT_TRUE(move(Sprite("titto"), "spin1"));
  EXPECT_GT(move(Sprite("titto"), "spin1")->mpBurn, 0);
  const Action* cast = move(Sprite("livermore"), "ball1");
  ASSERT_TRUE(cast);
  // The target search belongs to the second frame of the move, hence the step of one from its
  // first frame.
  EXPECT_EQ(Sprite("livermore").frame[cast->frameIndex + 1]->fSpec, C::_fSpec_findTg);

  // One projectile per special flight, thrown by its hero's move; balls in frame pairs.
  const Spt& item = Sprite("item");
  struct Shot {
    const char* hero;
    const char* move;
    const char* group;
    std::vector<int> specials;  // of the flight frames, in order
  };
  const Shot shots[] = {
      {"shawn", "arrowU", "blast_arrowrain", {10}},
      {"jason", "boom", "blast_boomerang", {50, 50}},
      {"livermore", "ball1", "blast_chaseball", {60, 60, 61, 61, 62, 62}},
      {"eason", "ball1", "blast_easonball", {90, 90, 91, 91, 92, 92, 93, 93}},
      {"sinan", "bat", "blast_bat", {70, 70}},
  };
  for (const Shot& c : shots) {
    const int g = Global::iteHash.at(c.group);
    const Action& sky = action(item, g, C::_basic, C::_bla_sky);
    for (size_t k = 0; k < c.specials.size(); ++k) {
      // The flight frames lie one after another from the first frame of the sky action, so entry k
      // of the list belongs to the frame k places on.
      const Frame& f = *item.frame[sky.frameIndex + k];
      EXPECT_EQ(f.fSpec, c.specials[k]) << c.group << " " << k;
      // Lists longer than two are made of pairs that each end on their own: for six entries,
      // frames 1, 3 and 5 are marked last and 0, 2 and 4 are not. Shorter lists are checked for
      // their specials alone.
      if (c.specials.size() > 2) {
        EXPECT_EQ(f.last, k % 2 == 1) << c.group << " " << k;
      }
    }
    const Action* m = move(Sprite(c.hero), c.move);
    ASSERT_TRUE(m) << c.hero;
    // The throw sits on the second frame of the move. Its first creation must carry the index of
    // the projectile's group in int1, which links the hero's sprite to the item sprite.
    const auto& cre = Sprite(c.hero).frame[m->frameIndex + 1]->cre;
    ASSERT_TRUE(cre && !cre->empty()) << c.hero;
    EXPECT_EQ(cre->front()->int1, g) << c.hero;
  }
  // Shots strike with their bodies too: never with the pick-up offer.
  for (const auto& g : item.actionGroup) {
    if (!g || g->type != C::_itemType_blast) continue;
    EXPECT_NE(g->ite_atk1, Global::atk_canBePicked) << g->name;
    // A tumble ends only on the ground: what tumbles falls, and what falls breaks there.
    const auto& basic = g->action[C::_basic];
    // The slot list may be shorter than these slot numbers, so its size is tested before each
    // lookup, and an empty slot is allowed.
    for (int tumble : {C::_bla_breakGround, C::_bla_breakAttack, C::_bla_breakHit}) {
      if (tumble < static_cast<int>(basic.size()) && basic[tumble]) {
        EXPECT_GT(g->ite_gr, 0) << g->name;
      }
    }
    // Equality holds both ways: a shot that falls must break on landing, and one with no fall must
    // not be marked as if it did.
    EXPECT_EQ(g->ite_landBreak, g->ite_gr > 0) << g->name;
  }
  const int knife = Global::iteHash.at("blast_knife");
  for (int k = action(item, knife, C::_basic, C::_bla_sky).frameIndex;; ++k) {
    EXPECT_EQ(item.frame[k]->attackMany, 1);  // spent on its first victim
    if (item.frame[k]->last) break;
  }
  // The knife's burst differs from its flight: here the count is -1 instead of 1, so the two
  // stages must not be given the same value.
  EXPECT_EQ(item.frame[action(item, knife, C::_basic, C::_bla_explodeAttack).frameIndex]->attackMany, -1);
  const int arrow = Global::iteHash.at("blast_arrow");
  EXPECT_TRUE(item.frame[action(item, arrow, C::_basic, C::_bla_explodeGround).frameIndex]->allowKeyTrigger);
  const int fire = Global::iteHash.at("fire_explode");
  EXPECT_EQ(item.frame[action(item, fire, C::_basic, C::_bla_sky).frameIndex]->fSpec, C::_fSpec_Zminus80);
}

TEST_F(PackSprites, EveryLimbPictureFileIsRegisteredAndItsPicturesDecode) {
  for (const std::string& path : content::LimbFilePaths()) {
    SCOPED_TRACE(path);
    const auto slot = Global::limbInfoFile.find(path);
    ASSERT_NE(slot, Global::limbInfoFile.end());
    ASSERT_TRUE(slot->second.IsLoaded());
    const LimbInfoFile& file = *slot->second.value;
    ASSERT_FALSE(file.limbPics.empty());
    for (const auto& pic : file.limbPics) {
      // The bytes are asserted before the decode because the next step reads through that pointer.
      ASSERT_TRUE(pic->embeded) << pic->filename;
      ASSERT_TRUE(pic->ba) << pic->filename;
      const png::Picture decoded = png::Decode(*pic->ba);
      EXPECT_GT(decoded.width, 0) << pic->filename;
      EXPECT_EQ(Global::pngByteArray.count(pic->filename), 1u) << pic->filename;
    }
    for (const auto& limb : file.limbs) {
      // Each limb name has one owner; a second owner would hide the first.
      EXPECT_EQ(Global::limbBelongsTo.at(limb->name), path) << limb->name;
      // Compares pointers: the table by name must lead to the very limb that this file holds, not
      // to an equal copy from elsewhere.
      EXPECT_EQ(Global::limb.at(limb->name), limb) << limb->name;
      // The two lists run in parallel and the loop below reads both at the same position. An index
      // of -1 marks a place with no picture, which is allowed; every other place must have one.
      ASSERT_EQ(limb->limbPic.size(), limb->limbPicIndex.size());
      for (size_t p = 0; p < limb->limbPic.size(); ++p)
        if (limb->limbPicIndex[p] != -1) {
          EXPECT_TRUE(limb->limbPic[p]) << limb->name << " " << p;
        }
    }
  }
}

// The limbs a slot shows: its default one and one per appearance letter.
std::vector<std::pair<std::string, const Limb*>> SlotLimbs(const SpriteLimb& slot) {
  std::vector<std::pair<std::string, const Limb*>> out;
  if (slot.limbName && !slot.limbName->empty()) out.emplace_back(*slot.limbName, slot.limb.get());
  // A name whose limb was not found is returned with a null pointer instead of being dropped, so
  // that the caller can report it. The pointers are borrowed from the slot and last no longer than
  // it does.
  for (const auto& [app, name] : slot.limbNames) {
    auto it = slot.limbs.find(app);
    out.emplace_back(name, it == slot.limbs.end() ? nullptr : it->second.get());
  }
  return out;
}

TEST_F(PackSprites, EveryNamedLimbSlotFindsItsLimbAfterMatching) {
  int matched = 0;
  for (const auto& [id, spt] : Global::sptHash) {
    for (size_t k = 0; k < spt->spriteLimb.size(); ++k) {
      if (!spt->spriteLimb[k]) continue;
      for (const auto& [name, limb] : SlotLimbs(*spt->spriteLimb[k])) {
        ASSERT_TRUE(limb) << id << " slot " << k << " " << name;
        EXPECT_EQ(limb->name, name) << id << " slot " << k;
        // Counted so that the test cannot pass on sprites whose slots name no limbs at all.
        ++matched;
      }
    }
  }
  EXPECT_GT(matched, 0);
}

TEST_F(PackSprites, EveryDrawnEntryNamesAPictureOfItsSlotsLimbs) {
  for (const auto& [id, spt] : Global::sptHash) {
    for (const auto& f : spt->frame) {
      // Both draw lists are optional and are visited by address, so an absent one is skipped and
      // neither is copied.
      for (const auto* list : {&f->uz, &f->lz}) {
        if (!*list) continue;
        for (const auto& e : **list) {
          // An entry holds two indices: i selects the slot in the sprite and p the picture within
          // the slot's limb.
          ASSERT_GE(e->i, 0) << id << " frame " << f->index;
          ASSERT_LT(e->i, static_cast<int>(spt->spriteLimb.size())) << id << " frame " << f->index;
          const auto& slot = spt->spriteLimb[e->i];
          ASSERT_TRUE(slot && slot->limb) << id << " frame " << f->index << " slot " << e->i;
          // The same picture index is used whichever appearance fills the slot, so each of its
          // limbs must have that picture. An entry with p at 5 needs at least six pictures in the
          // default limb and in every alternative.
          for (const auto& [name, limb] : SlotLimbs(*slot)) {
            ASSERT_LT(e->p, static_cast<int>(limb->limbPic.size())) << id << " frame " << f->index << " " << name;
            EXPECT_TRUE(limb->limbPic[e->p]) << id << " frame " << f->index << " " << name << " picture " << e->p;
          }
        }
      }
    }
  }
}

TEST_F(PackSprites, EveryPictureASpriteNeedsIsCarriedByALimbFileItsMatchLoads) {
  // A match reads the files its sprites list and these two.
  std::set<std::string> alwaysRead = {"lmi_data/item.lmi", "lmi_data/bg.lmi"};
  const auto packFiles = content::LimbFilePaths();
  for (const auto& [id, spt] : Global::sptHash) {
    SCOPED_TRACE(id);
    // Starts afresh for each sprite, so a limb file listed by one sprite cannot cover for another
    // that forgot to list it.
    std::set<std::string> read = alwaysRead;
    for (const std::string& file : spt->lmiFiles) {
      EXPECT_NE(std::find(packFiles.begin(), packFiles.end(), file), packFiles.end()) << file;
      read.insert(file);
    }
    // The shared model only lends poses; its own limbs are never drawn.
    if (id == "model0") continue;
    for (const auto& slot : spt->spriteLimb) {
      if (!slot) continue;
      for (const auto& [name, limb] : SlotLimbs(*slot)) {
        // A missing limb is passed over here because the matching test above already reports it.
        if (!limb) continue;
        EXPECT_TRUE(read.count(Global::limbBelongsTo.at(name))) << name << " is in " << Global::limbBelongsTo.at(name);
        for (const auto& pic : limb->limbPic)
          if (pic && !pic->disabled) {
            EXPECT_EQ(Global::pngByteArray.count(pic->filename), 1u) << pic->filename;
          }
      }
    }
  }
  // What the after-limb step queued decodes through the game's decode step.
  ASSERT_FALSE(Global::bmpFilesToLoad.empty());
  // Must run before the loop below, which expects a loaded bitmap for every path in the queue.
  DecodeQueuedPictures();
  for (const auto& [path, same] : Global::bmpFilesToLoad) {
    const auto it = Global::bitmapData.find(path);
    ASSERT_NE(it, Global::bitmapData.end()) << path;
    EXPECT_TRUE(it->second.IsLoaded()) << path;
  }
}

TEST_F(PackSprites, CarriedSpritesNeedOnlyCarriedLimbFiles) {
  // A file the package does not carry is fetched through a download slot.
  const auto packLimbs = content::LimbFilePaths();
  for (const auto& [path, file] : Global::lmiFilesEmbedded)
    EXPECT_NE(std::find(packLimbs.begin(), packLimbs.end(), path), packLimbs.end()) << path;
  const auto packSprites = content::SpritePaths();
  for (const auto& [path, file] : Global::sptFilesEmbedded) {
    SCOPED_TRACE(path);
    ASSERT_NE(std::find(packSprites.begin(), packSprites.end(), path), packSprites.end());
    // A carried sprite whose limb file is not carried would still need a download, so each file it
    // lists must be in the carried table too.
    for (const std::string& lmi : Global::spt.at(path).value->lmiFiles) {
      EXPECT_TRUE(Global::lmiFilesEmbedded.count(lmi)) << lmi;
    }
  }
}

TEST_F(PackRead, StageFileHoldsEveryBackgroundTheGameNames) {
  auto file = BgInfoFile::LoadFromCompressedBytes(ReadPackFile("bgi_data/bg0.bgi"), "bgi_data/bg0.bgi");
  ASSERT_TRUE(file);
  for (const auto& [id, snapshot] : G::bg_snapshot) EXPECT_TRUE(Global::bg.count(id)) << id;
  for (const auto& act : Global::stage_setting)
    for (const auto& mode : act)
      for (const auto& row : mode)
        if (row.Has(7)) {
          for (const auto& b : row.backgrounds) EXPECT_TRUE(Global::bg.count(b)) << b;
        }
  // Battle stages: armies' castles, regions and routes.
  const auto& b = Global::bg.at("battle4");
  EXPECT_EQ(b->team_ai.size(), 4u);
  EXPECT_FALSE(b->region.empty());
  int castles = 0;
  // Adds 1 for each layer that is an item and has the castle id; a plain picture layer of that
  // name is not counted.
  for (const auto& l : b->layer) castles += l->isItem && l->id == "castle";
  EXPECT_EQ(castles, 4);
}

TEST_F(PackSprites, FramesNameAnAttackOfEveryKindThatResolutionDispatchesOn) {
  std::set<int> effects;
  bool mirror = false, noClash = false;
  for (const auto& [id, spt] : Global::sptHash) {
    for (const auto& f : spt->frame) {
      for (const auto& box : f->attack) {
        // Boxes with no valid attack are skipped here, as the lookup that follows does no range
        // check of its own.
        if (box->ref < 0 || box->ref >= static_cast<int>(Global::attack.size())) continue;
        const Attack& a = *Global::attack[box->ref];
        // Effects are gathered from the attacks that frames refer to, so one that stands in the
        // attack table but is used by no frame does not count.
        effects.insert(a.effect);
        mirror = mirror || a.dxMirror;
        noClash = noClash || !a.aaa;
      }
    }
  }
  for (int e : {Attack::effectNormal, Attack::effectAttackToCatch, Attack::effectAttackItemOnly,
                Attack::effectAttackNonBlastOnly, Attack::effectSinanCircle, Attack::effectHeal, Attack::effectBeHired})
    EXPECT_TRUE(effects.count(e)) << e;
  EXPECT_TRUE(mirror);
  EXPECT_TRUE(noClash);
  // Hit-sound kinds: sword, fist, bat, ice, fire, thunder and the two spreading ones.
  std::set<int> types;
  // Unlike the effects above, the types come from the whole attack table, whether or not a frame
  // uses the attack.
  for (const auto& a : Global::attack) types.insert(a->type);
  for (int t : {0, 1, 3, 100, 101, 102, 111, 112}) EXPECT_TRUE(types.count(t)) << t;
  EXPECT_FALSE(types.count(2) || types.count(4) || types.count(5));
}

TEST_F(PackRead, GlobalDataHoldsTheEightSpecialAttacks) {
  Global::LoadGlobalDatFromCompressedBytes(ReadPackFile("global.dat"));
  // These fields are compared with attack numbers elsewhere, so a negative one would match no real
  // attack.
  for (int field : {Global::atk_canBePicked, Global::atk_catcheeThrown, Global::atk_catch, Global::atk_ride,
                    Global::atk_pick, Global::atk_canBeStanded, Global::atk_burnOther, Global::atk_shockOther})
    EXPECT_GE(field, 0);
  EXPECT_TRUE(Global::attackHash.count("punch"));
  EXPECT_FALSE(Global::pt.empty());
}

TEST_F(PackRead, StoriesReadWithTalkInBothLanguagesAndAnEnd) {
  const auto list = xml::Parse(std::string_view(reinterpret_cast<const char*>(ReadPackFile("story/storylist.xml").data()),
                                                ReadPackFile("story/storylist.xml").size()));
  const auto entries = list.root.Children("story");
  ASSERT_EQ(entries.size(), 10u);
  // Loaded for its side effect on Global::bg, which the scenes' background ids are looked up in
  // further down.
  BgInfoFile::LoadFromCompressedBytes(ReadPackFile("bgi_data/bg0.bgi"), "bgi_data/bg0.bgi");
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    Story story;
    // The list is in story order and counts from 0, so story 1 takes entry 0 and must carry the id
    // story01. The list has ten entries, but only the first seven are read in full here.
    story.LoadStoryHeader(*entries[n - 1]);
    EXPECT_EQ(story.storyid, "story0" + std::to_string(n));
    ASSERT_TRUE(story.storyname.has_value());
    EXPECT_EQ(story.storyname->count("b5"), 1u);
    std::string error;
    auto doc = storyxml::Parse(ReadPackFile("story/story0" + std::to_string(n) + ".xml"), &error);
    ASSERT_TRUE(doc) << error;
    story.LoadStoryBody(storyxml::Root(*doc));
    ASSERT_FALSE(story.bar.empty());
    // An absent effect is turned into an empty string, so a story without its end mark fails as a
    // mismatch that prints instead of throwing.
    EXPECT_EQ(story.bar.back()->effect.value_or(""), "storyend");
    bool talk = false, spawns = false;
    for (const auto& bar : story.bar) {
      if (bar->bg) {
        EXPECT_TRUE(Global::bg.count(bar->bg->bgId.value_or(""))) << bar->bg->bgId.value_or("");
      }
      spawns = spawns || (bar->obj && !bar->obj->empty());
      if (bar->drama && bar->drama->a)
        for (const auto& step : *bar->drama->a)
          if (step->t) talk = talk || (step->t->txt.count("en") && step->t->txt.count("b5"));
    }
    EXPECT_TRUE(talk);
    EXPECT_TRUE(spawns);
  }
}

// The action a scene's named move ends in: every group's first match is
// taken in turn, so the last group that has the name wins.
const Action* SceneAction(const Spt& spt, const std::string& name) {
  // Folds case so that a scene may spell a move differently from the sprite. The cast to unsigned
  // char is needed because toupper is undefined for negative values, which a plain char can hold.
  auto upper = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
  };
  const Action* found = nullptr;
  for (const auto& group : spt.actionGroup) {
    if (!group) continue;
    for (const auto& list : group->action) {
      for (const auto& a : list) {
        if (a && upper(a->name) == upper(name)) {
          found = a.get();
          // Leaves only the innermost list, so a later list with the same name replaces the find.
          // A name present in groups 0 and 2 yields the action of group 2.
          break;
        }
      }
    }
  }
  return found;
}

// A "K" or "CREOBJ" wait that never meets its frame holds the scene for ever.
TEST_F(PackSprites, SceneWaitsFollowAMoveThatReachesTheFrameTheyWaitFor) {
  int keyWaits = 0, creationWaits = 0;
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    std::string error;
    auto doc = storyxml::Parse(ReadPackFile("story/story0" + std::to_string(n) + ".xml"), &error);
    ASSERT_TRUE(doc) << error;
    Story story;
    story.LoadStoryBody(storyxml::Root(*doc));
    for (const auto& bar : story.bar) {
      if (!bar->drama || !bar->drama->a) continue;
      // Both maps are made anew for each bar, so an actor and its last move must be given in the
      // same bar as the wait that relies on them.
      std::map<std::string, std::string> sprite, lastMove;
      if (bar->drama->o)
        for (const auto& o : *bar->drama->o)
          if (o->id && o->s) sprite[*o->id] = *o->s;
      for (const auto& step : *bar->drama->a) {
        if (!step->a) continue;
        for (const auto& m : *step->a) {
          if (!m->id) continue;
          // Only a step that has a move and no wait changes the record. For a step with the move
          // ball followed by a wait for K, the wait is checked against the frames of ball.
          if (m->ac && !m->wac) lastMove[*m->id] = *m->ac;
          if (!m->wac || (*m->wac != "K" && *m->wac != "CREOBJ")) continue;
          const bool key = *m->wac == "K";
          (key ? keyWaits : creationWaits)++;
          // Besides reporting a wait with no move before it, this protects the lookups below,
          // where operator[] would quietly insert an empty name.
          ASSERT_TRUE(sprite.count(*m->id) && lastMove.count(*m->id)) << "a wait of " << *m->id << " after no move";
          const Spt& spt = Sprite(sprite[*m->id]);
          const Action* a = SceneAction(spt, lastMove[*m->id]);
          ASSERT_NE(a, nullptr) << lastMove[*m->id];
          // The riding group's copy of a name would drop a standing actor out of it at once.
          EXPECT_TRUE(spt.frame.at(a->frameIndex)->onGround) << lastMove[*m->id] << " starts in the air";
          bool reached = false;
          // Walks the move's frames up to the one marked last, and stops at the end of the frame
          // list if no mark comes. The frame is tested before the mark, so a key or creation on
          // the final frame still counts.
          for (int32_t k = a->frameIndex; k >= 0 && k < static_cast<int32_t>(spt.frame.size()); ++k) {
            reached = reached || (key ? spt.frame[k]->allowKeyTrigger : spt.frame[k]->cre.has_value());
            if (spt.frame[k]->last) break;
          }
          EXPECT_TRUE(reached) << sprite[*m->id] << " " << lastMove[*m->id] << " " << *m->wac;
        }
      }
    }
  }
  // Without the two counts the test would pass on stories that hold no such waits.
  EXPECT_GT(keyWaits, 0);
  EXPECT_GT(creationWaits, 0);
}

// What the director and the scenes read, somewhere in the pack's stories.
TEST_F(PackRead, StoriesUseEverySceneMoveAndDirectorWord) {
  std::string all;
  for (int n = 1; n <= 7; ++n) {
    // The stories are joined as raw text and searched without parsing, so a word must appear with
    // exactly these tags and no spaces inside them. One use in any of the seven stories is enough.
    const auto bytes = ReadPackFile("story/story0" + std::to_string(n) + ".xml");
    all.append(bytes.begin(), bytes.end());
  }
  for (const char* needle :
       {"<wac>K</wac>", "<wac>CREOBJ</wac>", "<wac>stand</wac>", "<att>", "<rid>", "<id>sfx</id>", "<ac>hp1</ac>",
        "<ac>inv</ac>", "<ac>fall</ac>", "<ac>dizzy</ac>", "<ac>brknow</ac>", "<ac>run_fixed_speed</ac>",
        "<effect>fadeFromBlack</effect>", "<effect>fadeToBlack</effect>", "<effect>shutterOpen</effect>",
        "<effect>blink</effect>", "<effect>clearCount</effect>", "<effect>curse_of_thunder</effect>",
        "<walk>right</walk>", "<h>o</h>", "<h>pm</h>", "<x1>", "<mmp>3000</mmp>", "<bossGrp>", "<toHire/>"})
    EXPECT_NE(all.find(needle), std::string::npos) << needle;
}

TEST_F(PackRead, MediaPicturesDecodeAndClipsAreMp3) {
  for (const auto& m : G_Assets::Members()) {
    if (m.kind == G_Assets::Kind::Picture) {
      const png::Picture pic = png::Decode(ReadPackFile(G_Assets::PicturePath(m.name)));
      EXPECT_GT(pic.width, 0) << m.name;
    } else {
      const auto bytes = ReadPackFile(G_Assets::ClipPath(m.name));
      // The size is asserted first because the next checks index into the bytes.
      ASSERT_GE(bytes.size(), 4u) << m.name;
      // An MPEG audio frame starts with eleven set sync bits.
      EXPECT_EQ(bytes[0], 0xFF) << m.name;
      // The first byte supplies eight of the sync bits and the mask keeps the top three of the
      // second: 0xFB masked with 0xE0 gives 0xE0 and passes, while 0x7B gives 0x60 and fails.
      EXPECT_EQ(bytes[1] & 0xE0, 0xE0) << m.name;
    }
  }
  // Music is only checked for its size, to catch an empty or stub file; its contents are not
  // looked at.
  for (const auto& [name, file] : Global::bgmFilesEmbedded) EXPECT_GT(ReadPackFile(file.path).size(), 1000u) << name;
}

}  // namespace

// The game setup's preview needs the snapshot of its stage's first background.
TEST_F(PackRead, EverySnapshotTheSetupPreviewNeedsIsThere) {
  // Covers acts 0 to 6 at most; the size test keeps the loop inside a shorter table, and later
  // acts are left out.
  for (size_t act = 0; act <= 6 && act < Global::stage_setting.size(); ++act)
    for (size_t mode = 0; mode < Global::stage_setting[act].size(); ++mode)
      for (size_t stage = 0; stage < Global::stage_setting[act][mode].size(); ++stage) {
        const StageRow& row = Global::stage_setting[act][mode][stage];
        // A row may have no backgrounds, and reading its first entry would then be out of range.
        if (!row.backgrounds.empty()) {
          EXPECT_TRUE(G::bg_snapshot.count(row.backgrounds[0])) << act << " " << mode << " " << stage;
        }
      }
  // Every training background needs a snapshot, not just the first of each list as with the stages
  // above.
  for (const auto& list : Global::training_bg)
    for (const std::string& id : list) EXPECT_TRUE(G::bg_snapshot.count(id)) << id;
}
