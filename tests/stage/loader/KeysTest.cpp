/*
 * Checks key bindings, the participant slots and the first-load setup of names and connection
 * settings. Global::keys holds rows of key codes, and InitKeys or KeysChanged turns them into
 * keysP and keysB, which lead from a code back to its row and index. The fixture installs a
 * platform with in-memory stores, so a test can preset settings, refuse to open a store or let a
 * flush fail. First-load tests create bindings, then slots, then players, because the last step
 * writes names into slots that must already exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Runtime.h"
#include "data/Global.h"
#include "stage/loader/LoaderFakes.h"
#include "world/Client.h"
#include "world/ManList.h"

namespace {

using loader_test::MemoryStores;

class KeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::Reset();
    platform.clock = &clock;
    platform.random = &random;
    platform.stores = &stores;
    Runtime::platform = &platform;
  }
  void TearDown() override {
    // The runtime holds a plain pointer to a member of this fixture, so it is cleared before the
    // fixture goes away.
    Runtime::platform = nullptr;
    Global::Reset();
  }

  // Returns row and index as a pair. A code found in only one of the two maps counts as unbound,
  // so maps that disagree make a test fail.
  static std::optional<std::pair<int, int>> Binding(int code) {
    auto p = Global::keysP.find(code);
    auto b = Global::keysB.find(code);
    if (p == Global::keysP.end() || b == Global::keysB.end()) return std::nullopt;
    return std::make_pair(p->second, b->second);
  }

  loader_test::FakeClock clock;
  loader_test::FixedRandom random;
  MemoryStores stores;
  Platform platform;
};

TEST_F(KeysTest, DefaultCodesResolveToTheirRowAndIndex) {
  Global::InitKeys();
  struct Case {
    int code;
    std::optional<std::pair<int, int>> binding;
  };
  // Only indexes 0 to 7 of a row are bound. In the default table 72 stands in row 0 at index 8 and
  // 12 in row 2 at index 13, so neither resolves, although both are in the table.
  const Case cases[] = {
      {87, std::make_pair(0, 0)},  {74, std::make_pair(0, 4)},  {67, std::make_pair(0, 7)},
      {104, std::make_pair(1, 0)}, {109, std::make_pair(1, 7)}, {38, std::make_pair(2, 0)},
      {188, std::make_pair(2, 7)}, {72, std::nullopt},          {70, std::nullopt},
      {1, std::nullopt},           {12, std::nullopt},          {0, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Binding(c.code), c.binding) << "code " << c.code;
}

TEST_F(KeysTest, ACodeBoundTwiceGoesToTheLowestRowThenTheLowestIndex) {
  // Code 10 appears in rows 0 and 2 and resolves to row 0. In row 2 it takes the place where 34
  // would continue the sequence, so 34 is bound nowhere.
  Global::keys = {
      {10, 11, 12, 13, 14, 15, 16, 50},
      {20, 21, 22, 23, 24, 25, 26, 27},
      {30, 31, 32, 33, 10, 35, 36, 37},
  };
  Global::keys[1][2] = 21;  // twice in row 1: indexes 1 and 2
  Global::keys[0][6] = 50;  // twice in row 0: indexes 6 and 7
  Global::KeysChanged();
  EXPECT_EQ(Binding(10), std::make_pair(0, 0));
  EXPECT_EQ(Binding(21), std::make_pair(1, 1));
  EXPECT_EQ(Binding(50), std::make_pair(0, 6));
  EXPECT_EQ(Binding(34), std::nullopt);
}

TEST_F(KeysTest, CodesOutsideTheTablesBindNothing) {
  // Codes from 0 to 299 are accepted. The three refused ones still take up their places, so 299
  // keeps index 3, and the five codes left make the size below. Empty rows are allowed.
  Global::keys = {{300, -1, 100000, 299, 0, 1, 2, 3}, {}, {}};
  Global::KeysChanged();
  EXPECT_EQ(Binding(300), std::nullopt);
  EXPECT_EQ(Binding(-1), std::nullopt);
  EXPECT_EQ(Binding(100000), std::nullopt);
  EXPECT_EQ(Binding(299), std::make_pair(0, 3));
  EXPECT_EQ(Global::keysP.size(), 5u);
}

TEST_F(KeysTest, KeysChangedDoesNothingWhileBindingsAreUnset) {
  // This planted entry shows whether the maps were touched: with no rows in Global::keys they are
  // left as they are.
  Global::keysP[5] = 1;
  Global::KeysChanged();
  EXPECT_EQ(Global::keysP.at(5), 1);
}

TEST_F(KeysTest, FirstInitReplacesStoredBindingsWithTheDefaults) {
  auto& settings = stores.Settings();
  // A valid but different table is stored beforehand, to show that the first init overwrites it
  // instead of reading or merging it.
  settings.values["keys"] = loader_test::IntTable({{1, 2, 3}, {4}, {5}});
  Global::InitKeys();
  const std::vector<std::vector<int>> defaults = {
      {87, 83, 65, 68, 74, 75, 73, 67, 72, 85, 78, 77, 80, 70},
      {104, 98, 100, 102, 101, 96, 107, 109, 1, 2, 3, 4, 9, 11},
      {38, 40, 37, 39, 66, 78, 77, 188, 5, 6, 7, 8, 10, 12},
  };
  EXPECT_EQ(loader_test::ReadIntTable(settings.values.at("keys")), defaults);
  EXPECT_EQ(Global::keys, defaults);
  EXPECT_GE(settings.flushes, 1);
}

TEST_F(KeysTest, ASecondInitChangesNothingAndLeavesTheHeroTableAlone) {
  Global::InitKeys();
  // The changed key and the level that was not recalculated are two probes; both survive only if
  // the second call skips the work of the first.
  Global::keys[0][4] = 99;
  Global::pow["lucas"].c = 7000;
  Global::InitKeys();
  EXPECT_EQ(Global::keys[0][4], 99);
  EXPECT_EQ(Global::pow["lucas"].lv, 1);  // InitPow would make it 7
}

TEST_F(KeysTest, BindingsAreBuiltEvenWhenTheStoreCannotBeOpened) {
  stores.broken = true;
  Global::InitKeys();
  EXPECT_EQ(Binding(74), std::make_pair(0, 4));
  ASSERT_EQ(Global::keys.size(), 3u);
  // The whole row is there, including index 13, which lies beyond the eight that are bound.
  EXPECT_EQ(Global::keys[2][13], 12);
}

TEST_F(KeysTest, CopyKeysCreatesMissingRows) {
  std::vector<std::vector<int>> to;
  Global::CopyKeys(to, Global::defaultKeys);
  EXPECT_EQ(to, Global::defaultKeys);
}

TEST(ParticipantSlots, TheTwentyFourSlotsAreNumberedByClientAndPlayer) {
  Global::Reset();
  Global::CreateManList();
  ASSERT_EQ(Global::manlist.size(), 24u);
  struct Case {
    int n, cid, con, team;
  };
  // slot = client x 3 + player; 12 to 23 belong to the computer
  const Case cases[] = {{0, 0, 0, 0},  {2, 0, 2, 0},   {3, 1, 0, 1},   {5, 1, 2, 1},  {7, 2, 1, 2},
                        {11, 3, 2, 3}, {12, -1, -1, 3}, {17, -1, -1, 3}, {23, -1, -1, 3}};
  // Slot 7 is 2 x 3 + 1, so it belongs to client 2, player 1. The team follows the client number,
  // while the computer's slots have -1 for client and player and share team 3.
  for (const auto& c : cases) {
    const ManList& m = *Global::manlist[c.n];
    EXPECT_EQ(m.i, c.n);
    EXPECT_EQ(m.cid, c.cid) << "slot " << c.n;
    EXPECT_EQ(m.con, c.con) << "slot " << c.n;
    EXPECT_EQ(m.team, c.team) << "slot " << c.n;
  }
  // These are the values before the first-load setup, which later changes level to 1, number to 1
  // and reserved to 0.
  for (const auto& m : Global::manlist) {
    EXPECT_EQ(m->charid, "random");
    EXPECT_FALSE(m->exist);
    EXPECT_EQ(m->level, -1);
    EXPECT_EQ(m->commander, -1);
    EXPECT_EQ(m->number, 4);
    EXPECT_EQ(m->reserved, 8);
    EXPECT_EQ(m->name, "");
    EXPECT_TRUE(m->ks.empty());
    EXPECT_EQ(m->klen, 0);
  }
  Global::Reset();
}

TEST(ParticipantSlots, InitResetsIdentityButKeepsTheKeyRecord) {
  ManList m(3, 1, 0, 1, "random", true, false);
  m.ks = {"a", "jj"};
  m.kp = {16, 48};
  m.klen = 2;
  m.read = 1;
  m.name = "x";
  m.Init(4, 0, 1, 2, "lucas", false, true);
  EXPECT_EQ(m.i, 4);
  EXPECT_EQ(m.charid, "lucas");
  EXPECT_TRUE(m.exist);
  EXPECT_EQ(m.level, 1);
  EXPECT_EQ(m.number, 1);
  EXPECT_EQ(m.reserved, 0);
  EXPECT_EQ(m.klen, 0);
  EXPECT_EQ(m.read, 0);
  EXPECT_EQ(m.name, "");
  // Init sets klen and read to 0 but leaves the old entries in place, so the size of ks does not
  // tell how many keys are valid. Only ResetKey empties the lists.
  EXPECT_EQ(m.ks.size(), 2u);
  m.ResetKey();
  EXPECT_TRUE(m.ks.empty());
  EXPECT_TRUE(m.kp.empty());
}

class FirstLoadTest : public KeysTest {
 protected:
  // Stored values have to be preset before this call, because InitKeys already writes to the
  // settings store.
  void RunFirstLoad() {
    Global::InitKeys();
    Global::CreateManList();
    Global::SetUpPlayersOnFirstLoad();
  }
  loader_test::MemoryStore& settings() { return stores.Settings(); }
};

TEST_F(FirstLoadTest, WithoutStoredNamesTheDefaultsAreStoredAndGivenToTheLocalSlots) {
  RunFirstLoad();
  const std::vector<std::string> defaults = {"Player 1", "Player 2", "Player 3"};
  EXPECT_EQ(loader_test::ReadTexts(settings().values.at("names")), defaults);
  EXPECT_EQ(Global::playerNames, defaults);
  ASSERT_EQ(Global::client.size(), 4u);
  EXPECT_TRUE(Global::client[0]->online);
  EXPECT_EQ(Global::client[0]->p, defaults);
  // The other clients start offline but already have three empty names, so indexing a player of an
  // absent client stays in range.
  for (int c = 1; c < 4; ++c) {
    EXPECT_FALSE(Global::client[c]->online);
    EXPECT_EQ(Global::client[c]->p, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Global::client[c]->leave_f, -1);
  }
  // The local client is number 0, so its players sit in slots 0 to 2; slot 3 is the first of
  // client 1 and stays unnamed.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Global::manlist[k]->name, defaults[k]);
  EXPECT_EQ(Global::manlist[3]->name, "");
}

TEST_F(FirstLoadTest, LocalPlayLeavesEverySlotAtLevelOneWithOneUnit) {
  // Values as a network session might leave them, planted to show that the setup returns them to
  // local play.
  Global::cid = 2;
  Global::latency = 5;
  Global::connecting = true;
  RunFirstLoad();
  EXPECT_EQ(Global::cid, 0);
  EXPECT_EQ(Global::latency, 0);
  EXPECT_FALSE(Global::connecting);
  ASSERT_EQ(Global::manlist.size(), 24u);
  for (int n = 0; n < 24; ++n) {
    const ManList& m = *Global::manlist[n];
    EXPECT_EQ(m.i, n);
    EXPECT_EQ(m.level, 1);
    EXPECT_EQ(m.number, 1);
    EXPECT_EQ(m.reserved, 0);
    EXPECT_EQ(m.team, n < 12 ? n / 3 : 3);
  }
}

TEST_F(FirstLoadTest, StoredNamesAreKept) {
  settings().values["names"] = loader_test::Texts({"Ann", "Bo", "Cy"});
  RunFirstLoad();
  EXPECT_EQ(Global::playerNames, (std::vector<std::string>{"Ann", "Bo", "Cy"}));
  EXPECT_EQ(Global::manlist[1]->name, "Bo");
}

TEST_F(FirstLoadTest, MalformedStoredNamesAreReplacedByTheDefaults) {
  // Three ways to be malformed: not a list, too short, and three entries that are not texts. The
  // last has the right length, so counting alone would accept it.
  const amf::Value bad[] = {amf::Value(3.0), loader_test::Texts({"Ann"}), loader_test::IntTable({{1}, {2}, {3}})};
  for (const auto& value : bad) {
    // InitKeys does nothing the second time, so Global is reset to make each round a true first
    // load. The store is cleared as well, and settings() fetches it anew afterwards, so no old
    // reference is used.
    Global::Reset();
    stores.stores.clear();
    settings().values["names"] = value;
    RunFirstLoad();
    EXPECT_EQ(loader_test::ReadTexts(settings().values.at("names")),
              (std::vector<std::string>{"Player 1", "Player 2", "Player 3"}));
  }
}

TEST_F(FirstLoadTest, NamesDerivedFromTheComputerNameGoBackToTheDefaults) {
  settings().values["computerName"] = amf::Value("Den");
  // A name made of the computer name, a space, P and the slot's number counts as derived. The
  // check is made per name: the first and third are replaced, and the middle one is kept.
  settings().values["names"] = loader_test::Texts({"Den P1", "Mia", "Den P3"});
  RunFirstLoad();
  const std::vector<std::string> expected = {"Player 1", "Mia", "Player 3"};
  EXPECT_EQ(loader_test::ReadTexts(settings().values.at("names")), expected);
  EXPECT_EQ(Global::playerNames, expected);
  EXPECT_EQ(Global::manlist[0]->name, "Player 1");
  EXPECT_EQ(Global::manlist[2]->name, "Player 3");
  EXPECT_EQ(Global::client[0]->p, expected);
}

TEST_F(FirstLoadTest, ConnectionSettingsAreWrittenBackWithTheirDefaults) {
  // A stored port of 0 counts as not set and is replaced, whereas the stored address is kept. The
  // location is a number where a text is expected, so it falls back to its default, and settings
  // that were missing are added.
  settings().values["roomPort"] = amf::Value(static_cast<int32_t>(0));
  settings().values["roomIP"] = amf::Value("10.0.0.2");
  settings().values["location"] = amf::Value(static_cast<int32_t>(7));  // wrong kind
  RunFirstLoad();
  const auto& v = settings().values;
  EXPECT_EQ(v.at("roomPort").AsNumber(), 8888);
  EXPECT_EQ(v.at("roomIP").AsString(), "10.0.0.2");
  EXPECT_EQ(v.at("location").AsString(), "00");
  EXPECT_EQ(v.at("computerName").AsString(), "");
  EXPECT_EQ(v.at("connectionMethod").AsNumber(), 0);
}

TEST_F(FirstLoadTest, AStoreThatCannotBeOpenedStillGivesTheDefaultNames) {
  stores.broken = true;
  RunFirstLoad();
  EXPECT_EQ(Global::playerNames, (std::vector<std::string>{"Player 1", "Player 2", "Player 3"}));
  EXPECT_EQ(Global::manlist[0]->name, "Player 1");
  EXPECT_TRUE(Global::client[0]->online);
}

TEST_F(FirstLoadTest, AFailingFlushLosesNoValueInMemory) {
  // The values are set and only writing them out fails, so names and bindings must still be usable
  // in memory.
  settings().fail_flush = true;
  RunFirstLoad();
  EXPECT_EQ(Global::playerNames[0], "Player 1");
  EXPECT_EQ(Binding(74), std::make_pair(0, 4));
}

}  // namespace
