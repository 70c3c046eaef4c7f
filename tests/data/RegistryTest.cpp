/*
 * Checks the asset registries in Global and the state that a reset leaves: which files an id
 * refers to, which files are carried, the music ranks, and the loader's slots and flags. An id is
 * known under three keys, its plain name and two file paths, and they lead to the same list. A
 * LoadSlot is nothing, loading or loaded, and its get() yields an object only in the last state.
 * Some tests check counts and samples while the last one goes through full key lists, so they have
 * to be changed together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Global.h"

namespace {

class Registries : public ::testing::Test {
 protected:
  void SetUp() override { Global::Reset(); }
  // These tests write to spt, loading, stages and other shared fields, so the state is also put
  // back for other fixtures in the same program.
  void TearDown() override { Global::Reset(); }
};

TEST_F(Registries, ReferenceListsShareOneListUnderThreeKeys) {
  EXPECT_EQ(Global::SptRefList.size(), 46u * 3);
  struct Case {
    const char* id;
    std::vector<std::string> refs;
  };
  const Case cases[] = {{"model0", {}},
                        {"lucas", {"model0"}},
                        {"lincoln", {"lucas", "model0"}},
                        {"z_woman01", {"jenny", "model0"}},
                        {"eason0", {"leo", "lucas", "model0"}},
                        {"azrael", {"model0", "leo"}},
                        {"z_skull", {"model0"}}};
  for (const Case& c : cases) {
    std::string id = c.id;
    ASSERT_TRUE(Global::SptRefList.count(id)) << id;
    const auto& list = Global::SptRefList.at(id);
    // The order inside a list counts: azrael has model0 before leo, while eason0 has it last.
    EXPECT_EQ(*list, c.refs) << id;
    // list is a pointer, so this compares identity, not contents: equal copies under the path keys
    // would fail.
    EXPECT_EQ(Global::SptRefList.at("spt_data/" + id + ".spt"), list);
    EXPECT_EQ(Global::SptRefList.at("spt_data/" + id + ".spt0"), list);
  }
  EXPECT_FALSE(Global::SptRefList.count("horse__1"));
}

TEST_F(Registries, CarriedFilesAndMusic) {
  // 44 is the 46 ids less lincoln and trevor, which have reference lists but no carried file.
  EXPECT_EQ(Global::sptFilesEmbedded.size(), 44u);
  EXPECT_TRUE(Global::sptFilesEmbedded.count("spt_data/kids.spt"));
  EXPECT_FALSE(Global::sptFilesEmbedded.count("spt_data/lincoln.spt"));
  EXPECT_FALSE(Global::sptFilesEmbedded.count("spt_data/trevor.spt"));
  EXPECT_EQ(Global::lmiFilesEmbedded.size(), 34u);
  EXPECT_TRUE(Global::lmiFilesEmbedded.count("lmi_data/animal.lmi"));
  EXPECT_TRUE(Global::lmiFilesEmbedded.count("lmi_data/bg.lmi"));
  EXPECT_EQ(Global::bgmFilesEmbedded.size(), 17u);
  EXPECT_TRUE(Global::bgmFilesEmbedded.count("01.mp3"));
  EXPECT_TRUE(Global::bgmFilesEmbedded.count("13.mp3"));
  EXPECT_FALSE(Global::bgmFilesEmbedded.count("18.mp3"));
  ASSERT_EQ(Global::bgms.size(), 3u);
  // 12 + 3 + 1 tracks make 16 of the 17 carried; 13.mp3 is in no rank.
  EXPECT_EQ(Global::bgms[0].size(), 12u);
  EXPECT_EQ(Global::bgms[1], (std::vector<std::string>{"01.mp3", "04.mp3", "07.mp3"}));
  EXPECT_EQ(Global::bgms[2], std::vector<std::string>{"11.mp3"});
  for (const auto& rank : Global::bgms) {
    for (const auto& track : rank) { EXPECT_NE(track, "13.mp3"); }
  }
  EXPECT_EQ(Global::draw_cache.size(), 6u);
  EXPECT_TRUE(Global::draw_cache.count("horse"));
  EXPECT_FALSE(Global::draw_cache.count("lucas"));
}

TEST_F(Registries, ASlotHoldsNothingLoadingOrTheObject) {
  LoadSlot<std::string> empty;
  EXPECT_TRUE(empty.IsNothing());
  EXPECT_EQ(empty.get(), nullptr);
  LoadSlot<std::string> loading = LoadSlot<std::string>::Loading();
  EXPECT_TRUE(loading.IsLoading());
  EXPECT_FALSE(loading.IsLoaded());
  EXPECT_EQ(loading.get(), nullptr);  // readers take a running load like a missing one
  LoadSlot<std::string> loaded = LoadSlot<std::string>::Of(std::make_shared<std::string>("pic"));
  ASSERT_TRUE(loaded.IsLoaded());
  EXPECT_EQ(*loaded.get(), "pic");
  // A null object counts as nothing, so a slot made by Of that reports loaded has an object to
  // dereference.
  EXPECT_TRUE(LoadSlot<std::string>::Of(nullptr).IsNothing());

  // A failed fetch puts nothing back, so the next step fetches again.
  Global::spt["spt_data/lucas.spt"] = LoadSlot<Spt>::Loading();
  EXPECT_TRUE(Global::spt.at("spt_data/lucas.spt").IsLoading());
  // The key stays in the map with an empty slot, so finding a key in spt does not mean that the
  // file is there; ask the slot.
  Global::spt["spt_data/lucas.spt"] = LoadSlot<Spt>{};
  EXPECT_TRUE(Global::spt.at("spt_data/lucas.spt").IsNothing());
}

TEST_F(Registries, LoaderStateStartsIdle) {
  EXPECT_FALSE(Global::loading);
  EXPECT_EQ(Global::loading_take_rest0, 1);
  EXPECT_EQ(Global::atk_catcheeThrown, -1);
  EXPECT_EQ(Global::atk_shockOther, -1);
  EXPECT_DOUBLE_EQ(Global::hmat.a, 0.5);
  EXPECT_DOUBLE_EQ(Global::hmat.d, 0.5);
  // The std::string makes this compare text; two char pointers would be compared by address.
  EXPECT_EQ(std::string(Global::exte), ".spt");
  // Only the sum is fixed, so one of the three may shrink if another grows by as much.
  EXPECT_EQ(Global::reloadTime + Global::reloadTimeSptLmi + Global::reloadTimeSptLmiAdd, 3700);
}

TEST_F(Registries, ResetRestoresTheFirstUseState) {
  // Moves a sample of fields off their first values, so that the checks after Reset can tell a
  // restored field from one never touched.
  Global::playing_act = 3;
  Global::rp = 77;
  Global::bt_tl = 11880;
  Global::stages[0][1] = 4;
  Global::next_beat_time.reset();
  Global::fileLoadError["spt_data/lucas.spt"] = 2;
  Global::loading = true;
  Global::Reset();
  EXPECT_EQ(Global::playing_act, -1);
  EXPECT_EQ(Global::playing_mode, -1);
  EXPECT_EQ(Global::playing_round, -1);
  EXPECT_EQ(Global::gamesetup_card, -1);
  EXPECT_EQ(Global::hero_no, -1);
  EXPECT_EQ(Global::rp, 0);
  EXPECT_EQ(Global::bt_tl, 59400);
  EXPECT_EQ(Global::diff, 2);
  EXPECT_EQ(Global::stages[0][1], 0);
  // An ASSERT, since reading year through an empty optional is undefined, and the test itself
  // emptied this one above.
  ASSERT_TRUE(Global::next_beat_time.has_value());
  EXPECT_EQ(Global::next_beat_time->year, 1980);
  EXPECT_FALSE(Global::training_date.has_value());
  EXPECT_TRUE(Global::fileLoadError.empty());
  EXPECT_FALSE(Global::loading);
  EXPECT_EQ(Global::version_string, "v1.09");
  EXPECT_DOUBLE_EQ(Global::musicVol, 0.8);
}

TEST_F(Registries, EveryReferenceListAndCarriedFileByKey) {
  using V = std::vector<std::string>;
  const V ids = {"global", "model0", "item", "horse", "horse_monster", "horse_triceratops", "lucas", "lucas2",
                 "lincoln", "trevor", "drew", "shawn", "jenny", "taylor", "leo", "legge", "eason", "eason0",
                 "yaga", "jason", "gordon", "giggs", "titto", "sinan", "iczzy", "heater", "raye", "vivian",
                 "livermore", "saws", "azrael", "kids", "z_infantry01", "z_archer01", "z_cavalry01",
                 "z_villager01", "z_bandit01", "z_dagger01", "z_sickle01", "z_woman01", "z_wrestler",
                 "z_sorcerer01", "z_swordsman01", "z_axeman", "z_iceman", "z_skull"};
  for (const std::string& id : ids) {
    // Starts from the common case and overrides it; an id matches at most one of the lines below,
    // so their order does not matter. A list names a file and then what that file needs: eason0
    // has leo followed by leo's own list, lucas and model0. azrael departs from this, with model0
    // first and no lucas.
    V refs = {"model0"};
    if (id == "model0") refs = {};
    if (id == "lucas2" || id == "leo" || id == "lincoln" || id == "trevor") refs = {"lucas", "model0"};
    if (id == "sinan" || id == "vivian" || id == "z_woman01") refs = {"jenny", "model0"};
    if (id == "eason0" || id == "kids") refs = {"leo", "lucas", "model0"};
    if (id == "azrael") refs = {"model0", "leo"};
    ASSERT_TRUE(Global::SptRefList.count("spt_data/" + id + ".spt")) << id;
    EXPECT_EQ(*Global::SptRefList.at("spt_data/" + id + ".spt"), refs) << id;
    bool carried = id != "lincoln" && id != "trevor";
    EXPECT_EQ(Global::sptFilesEmbedded.count("spt_data/" + id + ".spt"), carried ? 1u : 0u) << id;
  }
  // These 34 names equal the size checked in CarriedFilesAndMusic, so the two tests together leave
  // no room for an unlisted file.
  for (const char* name : {"model0", "global", "animal", "item", "bg", "lucas", "lucas2", "drew", "shawn", "jenny",
                           "taylor", "leo", "legge", "eason", "yaga", "jason", "gordon", "giggs", "titto", "sinan",
                           "iczzy", "heater", "raye", "vivian", "livermore", "saws", "azrael", "z_villager01",
                           "z_bandit01", "z_infantry01", "z_woman01", "z_wrestler", "z_iceman", "z_skull"}) {
    EXPECT_TRUE(Global::lmiFilesEmbedded.count(std::string("lmi_data/") + name + ".lmi")) << name;
  }
  for (const char* id : {"horse", "z_dagger01", "z_bandit01", "z_cavalry01", "z_infantry01", "z_archer01"}) {
    EXPECT_TRUE(Global::draw_cache.count(id)) << id;
  }
  EXPECT_EQ(Global::bgms[0], (V{"02.mp3", "03.mp3", "05.mp3", "06.mp3", "08.mp3", "09.mp3", "10.mp3", "12.mp3",
                                "14.mp3", "15.mp3", "16.mp3", "17.mp3"}));
  for (int n = 1; n <= 17; ++n) {
    // Pads to two digits: 9 gives 09.mp3 and 10 gives 10.mp3.
    std::string track = (n < 10 ? "0" : "") + std::to_string(n) + ".mp3";
    EXPECT_TRUE(Global::bgmFilesEmbedded.count(track)) << track;
  }
}

}  // namespace
