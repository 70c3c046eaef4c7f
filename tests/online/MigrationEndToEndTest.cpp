// Progress moved from one installation to another through the fake server:
// two save folders, one server, the game's own pages and requests.
#include <httplib.h>

#include <string>
#include <vector>

#include "ServerShellFixture.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "data/ServerSettings.h"
#include "support/TempDir.h"

namespace {

namespace sv = savevalue;

constexpr int kYes = 57002, kOk = 7001;

// A's progress: act 2 reached, three heroes, some cards.
std::vector<std::vector<int>> StagesOfA() {
  std::vector<std::vector<int>> stages(40, std::vector<int>(16, 0));
  for (int act = 0; act < 2; ++act)
    for (int m = 1; m <= 9; ++m) stages[act][m] = 5;
  stages[2] = {0, 3, 2, 1, 1, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0};
  return stages;
}
const std::vector<int> kCardsOfA = {2, 0, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
const sv::SparseInts kHeroesOfA = {5000, 3000, 0, 2000};

}  // namespace

class MigrationEndToEnd : public ServerShellTest {
 protected:
  // Starts (or restarts) the installation of a save folder, on the game map
  // as the cover leaves for it.
  AppShell& Start(const std::string& folder, std::vector<std::pair<std::string, amf::Value>> stored = {}) {
    Shutdown();
    ServerSettings::Current().server_root = server.Root();
    ShellSetup setup;
    setup.data_dir = (dirs.path() / folder).string();
    setup.stored = std::move(stored);
    AppShell& a = Make(setup);
    UseServer(3000);
    a.OnFrame();
    Frames(6);
    a.SetPage(AppShell::c_gamemap);
    return a;
  }

  std::string OperatorCode(int key) {
    httplib::Client client("127.0.0.1", server.Port());
    auto res = client.Get(("/_control/opcode?invite=" + Global::invite_code + "&key=" + std::to_string(key)).c_str());
    return res && res->status == 200 ? res->body : std::string();
  }

  // Types the code into the display-name page, opened as the options page opens it.
  void TypeCode(const std::string& code) {
    app->ButtonsClear();
    app->UIClear();
    app->UITextClear();
    app->SetPage(AppShell::c_askname);
    app->ResetDisplayName();
    app->askname_return_page = AppShell::c_options;
    Frame();
    platform->text_input().Type(code);
    platform->text_input().PressReturn();
    Frames(2);
  }

  void Tap(int id) {
    Pointer(0, 0, false);
    Frame();
    Press(id);
    Frame();
  }

  PageId Page() const { return app->page; }

  TempDir dirs;
};

TEST_F(MigrationEndToEnd, ProgressMovesToAnotherInstallationAndTheGiverStartsAgain) {
  ASSERT_TRUE(server.Running());
  // A gets its code and saves its progress under key 123.
  Start("a", {{"stages", sv::IntTable(StagesOfA())},
              {"act_reached", sv::Int(2)},
              {"cards_num", sv::IntList(kCardsOfA)},
              {"pow_c", sv::SparseIntList(kHeroesOfA)}});
  ASSERT_TRUE(FramesUntil([] { return !Global::invite_code.empty(); }));
  const std::string a_id = Global::player_id, a_code = Global::invite_code;
  const std::string a_key = OperatorCode(123);
  ASSERT_EQ(a_key.size(), 13u) << a_key;
  TypeCode(a_key);
  ASSERT_TRUE(FramesUntil([this] { return Page() != AppShell::c_code_enter_page; }));
  EXPECT_EQ(Page(), AppShell::c_saved_hold_page);
  EXPECT_TRUE(FlushedValue("saved_hold")->AsBool());
  // The map may have opened more of the act than was stored: what A had when it saved.
  const std::vector<int> a_act2 = Global::stages[2];
  EXPECT_EQ(Global::act_reached, 2);
  EXPECT_EQ(Global::cards_num, kCardsOfA);

  // A restarts: the game map leads to the refresh page, which finds the save still held.
  Start("a");
  EXPECT_TRUE(Global::saved_hold);
  ASSERT_TRUE(FramesUntil([this] { return Page() == AppShell::c_saved_hold_page_refresh; }));
  ASSERT_TRUE(FramesUntil([this] { return Page() != AppShell::c_saved_hold_page_refresh; }));
  EXPECT_EQ(Page(), AppShell::c_saved_hold_page);

  // B, a first run, types its own code of the same key and imports.
  Start("b");
  ASSERT_TRUE(FramesUntil([] { return !Global::invite_code.empty(); }));
  EXPECT_NE(Global::invite_code, a_code);
  TypeCode(OperatorCode(123));
  ASSERT_TRUE(FramesUntil([this] { return Page() != AppShell::c_code_enter_page; }));
  ASSERT_EQ(Page(), AppShell::c_toload_page);
  Frame();
  Tap(kYes);
  ASSERT_EQ(Page(), AppShell::c_loadsave_page);
  ASSERT_TRUE(FramesUntil([this] { return !app->alertmsg.empty(); }));
  EXPECT_EQ(app->alertmsg[0], "Game progress migrated into this device successfully.");
  Tap(kOk);
  EXPECT_EQ(Page(), AppShell::c_options);
  EXPECT_EQ(Global::player_id, a_id);
  EXPECT_EQ(Global::invite_code, a_code);
  EXPECT_EQ(Global::act_reached, 2);
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(Global::stages[2][m], a_act2[m]) << m;
  EXPECT_EQ(Global::cards_num, kCardsOfA);
  auto heroes = sv::ReadSparseInts(*FlushedValue("pow_c"), 100, INT32_MIN, INT32_MAX);
  ASSERT_TRUE(heroes);
  for (size_t k = 0; k < 30; ++k) {
    const int want = k < kHeroesOfA.size() ? *kHeroesOfA[k] : 0;
    EXPECT_EQ((*heroes)[k].value_or(0), want) << k;
  }
  EXPECT_FALSE(Global::saved_hold);

  // A's next refresh learns of the import: its store is erased and it must restart.
  Start("a");
  ASSERT_TRUE(FramesUntil([this] { return Page() == AppShell::c_reboot_page; }));
  EXPECT_TRUE(SaveStore().Keys().empty());
  Frames(10);
  EXPECT_EQ(Page(), AppShell::c_reboot_page);

  // Started again, A is a first run with a new id and asks for a new code.
  Start("a");
  EXPECT_TRUE(app->IsFirstRun());
  EXPECT_FALSE(Global::saved_hold);
  EXPECT_EQ(Global::act_reached, 0);
  EXPECT_NE(Global::player_id, a_id);
  ASSERT_TRUE(FramesUntil([] { return !Global::invite_code.empty(); }));
  EXPECT_NE(Global::invite_code, a_code);

  // Every operator request reached the server in order, each with the key.
  std::vector<std::string> ops;
  const std::string log = server.Log();
  for (size_t at = log.find("/1.05/op.php"); at != std::string::npos; at = log.find("/1.05/op.php", at + 1)) {
    const std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(line.find(" k=123 "), std::string::npos) << line;
    const size_t op = line.find(" op=");
    ops.push_back(line.substr(op + 4, line.find(' ', op + 4) - op - 4));
  }
  EXPECT_EQ(ops, (std::vector<std::string>{"check", "save", "check", "check", "load", "check"}));
}

TEST_F(MigrationEndToEnd, TheServerAnswersOperatorCodesWithItsOwnArithmetic) {
  ASSERT_TRUE(server.Running());
  httplib::Client client("127.0.0.1", server.Port());
  // 1234567 leaves 281, 772 and 902: (281 + 271 + 369) % 997 = 921 = 0x399,
  // (772 + 433 + 861) % 991 = 84, (902 + 619 + 1353) % 983 = 908 = 0x38c.
  auto res = client.Get("/_control/opcode?invite=1234567&key=123");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, "#12339908438c");
  auto bad = client.Get("/_control/opcode?invite=1234567&key=1000");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
}
