// Every file of the pack that the build wrote, read back with the game's readers.
#include <gtest/gtest.h>

#include <set>

#include "PackFiles.h"
#include "content/Items.h"
#include "content/Pack.h"
#include "content/Stages.h"
#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "data/Global.h"
#include "platform/codec/png/Png.h"
#include "platform/codec/xml/Xml.h"
#include "sprite/RecordContainer.h"
#include "sprite/Spt.h"
#include "stage/BgInfoFile.h"
#include "stage/Story.h"
#include "stage/StoryXml.h"

namespace {

class PackRead : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::Reset();
    Spt::Reset();
  }
};

std::shared_ptr<Spt> ReadSprite(const std::string& path) {
  Spt::RegisterRequiredClasses();
  RecordContainerReader in(ReadPackFile(path));
  const RecordForm form = in.ReadMagic(DataFileKind::Sprite);
  return in.ReadRecord<Spt>(form);
}

TEST_F(PackRead, EverySpriteFileReadsWithItsActionsAndFrames) {
  std::set<std::string> ids;
  for (const std::string& path : content::SpritePaths()) {
    SCOPED_TRACE(path);
    auto spt = ReadSprite(path);
    ASSERT_TRUE(spt);
    ids.insert(spt->id);
    EXPECT_EQ("spt_data/" + spt->id + ".spt", path);
    ASSERT_FALSE(spt->frame.empty());
    for (const auto& f : spt->frame) {
      ASSERT_TRUE(f);
      EXPECT_TRUE(f->lmat.has_value()) << "frame " << f->index;
      EXPECT_NE(f->cx1, -1) << "frame " << f->index << " has no crop";
      EXPECT_TRUE(f->dbx1 != 0 || f->dbx2 != 0) << "frame " << f->index << " has no drawing bounds";
    }
    for (const auto& a : spt->action) {
      ASSERT_TRUE(a);
      ASSERT_GE(a->frameIndex, 0);
      ASSERT_LT(a->frameIndex, static_cast<int>(spt->frame.size()));
    }
  }
  // Every sprite of the reference lists has its file.
  for (const auto& [key, list] : Global::SptRefList)
    if (key.find('/') == std::string::npos) {
      EXPECT_TRUE(ids.count(key)) << key;
    }
}

TEST_F(PackRead, CharactersHaveEveryBasicHurtAndAttackActionOfTheNormalGroup) {
  const int basic[] = {C::_stand, C::_walk, C::_run, C::_jump, C::_jump_land, C::_dash, C::_roll, C::_basic_guard,
                       C::_basic_catch, C::_pick_item, C::_kneel};
  const int hurt[] = {C::_hit1, C::_hit3_back, C::_fall1, C::_fall_back1, C::_lie, C::_getup, C::_dizzy, C::_caught,
                      C::_fall_fire, C::_fall_thunder};
  for (const std::string id : {"lucas", "drew", "z_archer01", "kids"}) {
    SCOPED_TRACE(id);
    auto spt = ReadSprite("spt_data/" + id + ".spt");
    ASSERT_EQ(spt->actionGroup.size(), 5u);
    const auto& nor = spt->actionGroup[C::_nor]->actionIndex;
    for (int slot : basic) EXPECT_GE(nor[C::_basic].at(slot), 0) << "basic " << slot;
    for (int slot : hurt) EXPECT_GE(nor[C::_hurt].at(slot), 0) << "hurt " << slot;
    for (int slot = C::_attack1; slot <= C::_run_attack; ++slot) EXPECT_GE(nor[C::_attack].at(slot), 0) << slot;
    // Riding: get on, guard and catch.
    const auto& rid = spt->actionGroup[C::_rid]->actionIndex[C::_basic];
    for (int slot : {C::_stand, C::_rotate_end, C::_basic_guard, C::_basic_catch}) EXPECT_GE(rid.at(slot), 0);
  }
}

TEST_F(PackRead, HeroesCarryTheirSpecialMovesAsKeyTriggers) {
  struct Case {
    const char* hero;
    std::vector<std::string> moves;
  };
  const Case cases[] = {{"lucas", {"ball", "sing"}}, {"taylor", {"laser", "clone", "shield", "heal"}},
                        {"jason", {"3knife", "boom"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    auto spt = ReadSprite(std::string("spt_data/") + c.hero + ".spt");
    ASSERT_EQ(spt->keyTgr.size(), c.moves.size());
    for (size_t n = 0; n < c.moves.size(); ++n) EXPECT_EQ(spt->keyTgr[n]->toActionName, c.moves[n]);
    const int stand = spt->actionGroup[C::_nor]->actionIndex[C::_basic][C::_stand];
    const auto& triggers = spt->action[stand]->a_keyTgr;
    ASSERT_TRUE(triggers.has_value());
    ASSERT_EQ(triggers->size(), c.moves.size());
    for (const auto& t : *triggers) {
      EXPECT_EQ(t->ati, C::_custom);
      const int target = spt->actionGroup[C::_nor]->actionIndex[C::_custom].at(t->ai);
      EXPECT_EQ(spt->action[target]->name, spt->keyTgr[&t - &triggers->front()]->toActionName);
    }
  }
}

TEST_F(PackRead, EffectSpriteNamesTheSharedEffects) {
  auto spt = ReadSprite("spt_data/global.spt");
  std::set<std::string> names;
  for (const auto& a : spt->action) names.insert(a->name);
  for (const char* n : {"HIT", "GUARD", "DUST", "MAGICS", "GOPOINT", "ICE_PIECE1", "PLUSONE", "PLUSFIVE", "PLUSTHREE",
                        "BURNSMOKE"})
    EXPECT_TRUE(names.count(n)) << n;
}

TEST_F(PackRead, ItemSpriteGroupsAreItemKindsWithTheirTypes) {
  auto spt = ReadSprite("spt_data/item.spt");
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
    for (const auto& g : spt->actionGroup)
      if (g && g->name == c.name) {
        found = true;
        EXPECT_EQ(g->type, c.type) << c.name;
      }
    EXPECT_TRUE(found) << c.name;
  }
  // Flags show action 2 of their group.
  const auto& flag = spt->actionGroup[content::ItemIndex("flaga")];
  EXPECT_GE(flag->actionIndex[0].at(2), 0);
}

TEST_F(PackRead, EveryLimbPictureFileReadsAndItsPicturesDecode) {
  for (const std::string& path : content::LimbFilePaths()) {
    SCOPED_TRACE(path);
    AMF_util::RegisterClassAlias<LimbPic>();
    AMF_util::RegisterClassAlias<Limb>();
    RecordContainerReader in(ReadPackFile(path));
    const RecordForm form = in.ReadMagic(DataFileKind::LimbInfo);
    const uint32_t n = in.ReadCount();
    std::vector<std::shared_ptr<LimbPic>> pics;
    for (uint32_t k = 0; k < n; ++k) pics.push_back(in.ReadRecord<LimbPic>(form));
    for (uint32_t k = 0; k < n; ++k) {
      auto bytes = in.ReadPayload();
      ASSERT_TRUE(bytes) << pics[k]->filename;
      const png::Picture pic = png::Decode(*bytes);
      EXPECT_GT(pic.width, 0);
    }
    const uint32_t m = in.ReadCount();
    for (uint32_t k = 0; k < m; ++k) {
      auto limb = in.ReadRecord<Limb>(form);
      for (int32_t p : limb->limbPicIndex) EXPECT_LT(p, static_cast<int32_t>(n)) << limb->name;
    }
  }
}

TEST_F(PackRead, SpriteLimbSlotsNameLimbsOfTheirFiles) {
  std::set<std::string> limbs;
  for (const std::string& path : content::LimbFilePaths()) {
    RecordContainerReader in(ReadPackFile(path));
    const RecordForm form = in.ReadMagic(DataFileKind::LimbInfo);
    const uint32_t n = in.ReadCount();
    for (uint32_t k = 0; k < n; ++k) in.ReadRecord<LimbPic>(form);
    for (uint32_t k = 0; k < n; ++k) in.ReadPayload();
    const uint32_t m = in.ReadCount();
    for (uint32_t k = 0; k < m; ++k) limbs.insert(in.ReadRecord<Limb>(form)->name);
  }
  for (const std::string& path : content::SpritePaths()) {
    auto spt = ReadSprite(path);
    for (const auto& slot : spt->spriteLimb) {
      if (!slot || !slot->limbName || slot->limbName->empty()) continue;
      EXPECT_TRUE(limbs.count(*slot->limbName)) << path << " " << *slot->limbName;
      for (const auto& [app, name] : slot->limbNames) EXPECT_TRUE(limbs.count(name)) << path << " " << name;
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
  for (const auto& l : b->layer) castles += l->isItem && l->id == "castle";
  EXPECT_EQ(castles, 4);
}

TEST_F(PackRead, GlobalDataHoldsTheEightSpecialAttacks) {
  Global::LoadGlobalDatFromCompressedBytes(ReadPackFile("global.dat"));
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
  BgInfoFile::LoadFromCompressedBytes(ReadPackFile("bgi_data/bg0.bgi"), "bgi_data/bg0.bgi");
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    Story story;
    story.LoadStoryHeader(*entries[n - 1]);
    EXPECT_EQ(story.storyid, "story0" + std::to_string(n));
    ASSERT_TRUE(story.storyname.has_value());
    EXPECT_EQ(story.storyname->count("b5"), 1u);
    std::string error;
    auto doc = storyxml::Parse(ReadPackFile("story/story0" + std::to_string(n) + ".xml"), &error);
    ASSERT_TRUE(doc) << error;
    story.LoadStoryBody(storyxml::Root(*doc));
    ASSERT_FALSE(story.bar.empty());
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

TEST_F(PackRead, MediaPicturesDecodeAndClipsAreMp3) {
  for (const auto& m : G_Assets::Members()) {
    if (m.kind == G_Assets::Kind::Picture) {
      const png::Picture pic = png::Decode(ReadPackFile(G_Assets::PicturePath(m.name)));
      EXPECT_GT(pic.width, 0) << m.name;
    } else {
      const auto bytes = ReadPackFile(G_Assets::ClipPath(m.name));
      ASSERT_GE(bytes.size(), 4u) << m.name;
      // An MPEG audio frame starts with eleven set sync bits.
      EXPECT_EQ(bytes[0], 0xFF) << m.name;
      EXPECT_EQ(bytes[1] & 0xE0, 0xE0) << m.name;
    }
  }
  for (const auto& [name, file] : Global::bgmFilesEmbedded) EXPECT_GT(ReadPackFile(file.path).size(), 1000u) << name;
}

}  // namespace
