/*
 * Checks the shell's text tables for its two language codes and what a language switch does to the
 * rest of the shell. SetLang fills the text table, copies the code into the globals and drops
 * pictures with lettering, so that they get drawn anew. Texts are then read by key, either as an
 * optional that tells missing from empty or as a plain string that does not.
 */
#include <set>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/ShellFixture.h"

namespace {

// Keeps the keys and drops the texts, since the two languages share the former but not the latter.
std::set<std::string> Keys(const AppShell& a) {
  std::set<std::string> keys;
  for (const auto& [key, value] : a.langtext) keys.insert(key);
  return keys;
}

}  // namespace

using ShellLang = ShellTest;

TEST_F(ShellLang, BothTablesHoldTheSame365Keys) {
  AppShell& a = Boot();
  a.SetLang("en");
  const auto en = Keys(a);
  a.SetLang("b5");
  const auto b5 = Keys(a);
  EXPECT_EQ(en.size(), 365u);
  // Comparing the sets, not just their sizes, catches a key that is misspelt in one table while
  // both still hold 365.
  EXPECT_EQ(en, b5);
}

TEST_F(ShellLang, TextsAsWritten) {
  struct Case {
    const char* key;
    const char* en;
    const char* b5;
  };
  const Case cases[] = {
      {"ok", "OK", "確定"},
      {"getcard1", "You are rewarded with a card of \"", "您獲得「"},
      {"card_desc_0", "Attack of your hero +20%", "玩家英雄\n攻擊+20%"},
      {"stage-", "stage <s> of <m>", "<m>的第<s>關"},
      {"modecleared", "", "「"},
      {"episode", "Episode ", ""},
      {"no_weibo", "!It seems like you don't have Sina Weibo installed in this device.", "!看來您仍未安裝新浪微博."},
      {"enemy_hp_x1.5", "Enemy heroes have 50% HP increased. ", "敵方英雄 HP 加 50%  "},
      {"trainingunlocked", "Training is unlocked!", "訓練已解鎖"},
      {"exp", "Exp", "經驗"},
      {"nocost", "no cost", "無消耗"},
      {"pending_load",
       "Your game progress is saved in the server and\npending to be migrated to your specific device.\n"
       "Once it is done, the game progress in this device will be ERASED.",
       "你的遊戲進度已存到伺服器中\n和正等待指定的裝置載入它。\n當遊戲進度轉移到新裝置後，\n本裝置的遊戲進度會被清空。"},
  };
  AppShell& a = Boot();
  for (const char* lang : {"en", "b5"}) {
    a.SetLang(lang);
    // The lookup goes through Txt, so the line breaks, leading marks and trailing spaces of the
    // texts are compared as they reach the screen code.
    for (const Case& c : cases) EXPECT_EQ(a.Txt(c.key), std::string(lang) == "en" ? c.en : c.b5) << lang << " " << c.key;
  }
}

TEST_F(ShellLang, BackToEnglishRestoresEveryText) {
  AppShell& a = Boot();
  a.SetLang("en");
  // This is a copy, so the switches that follow can't alter it. A text that b5 sets and English
  // fails to set again would show up as a difference.
  const auto english = a.langtext;
  a.SetLang("b5");
  a.SetLang("en");
  EXPECT_EQ(a.langtext, english);
}

TEST_F(ShellLang, LanguageFieldsFlagAndPlatformArrows) {
  struct Case {
    const char* code;
    bool android;
    int lang_i;
    bool flag;
    const char* next;
    const char* prev;
  };
  const Case cases[] = {
      {"en", false, 0, true, "Next ▶", "◀ Prev"},
      {"en", true, 0, true, "Next >", "< Prev"},
      {"b5", false, 1, false, "下一頁 ▶", "◀ 上一頁"},
      {"b5", true, 1, false, "下一頁 >", "< 上一頁"},
  };
  for (const Case& c : cases) {
    ShellSetup s;
    // The platform has to be set before the shell starts, and it decides the arrows: triangles
    // normally, plain > and < on Android. The flag and the language number depend on the language
    // alone.
    s.android = c.android;
    AppShell& a = Boot(s);
    a.SetLang(c.code);
    EXPECT_EQ(a.current_lang, c.code);
    EXPECT_EQ(G::current_lang, c.code);
    EXPECT_EQ(Global::lang, c.code);
    EXPECT_EQ(G::lang_i, c.lang_i);
    EXPECT_EQ(a.LangFlag("thismodeislocked0"), c.flag);
    EXPECT_EQ(a.Txt("tutorial_next"), c.next);
    EXPECT_EQ(a.Txt("tutorial_prev"), c.prev);
    Shutdown();
  }
}

TEST_F(ShellLang, MissingKeyAndTheFlagReadAsNoText) {
  AppShell& a = Boot();
  // LangText returns no value for an unknown key, whereas Txt turns that into an empty string. A
  // flag is not a text, so LangText finds nothing under its key although LangFlag does.
  EXPECT_FALSE(a.LangText("no_such_key"));
  EXPECT_EQ(a.Txt("no_such_key"), "");
  EXPECT_FALSE(a.LangText("thismodeislocked0"));
  EXPECT_TRUE(a.LangFlag("thismodeislocked0"));
  // An entry that exists but is empty still has a value, which sets it apart from a missing key.
  EXPECT_EQ(a.LangText("level_s2"), std::optional<std::string>(""));
  EXPECT_EQ(a.LangText("share_url"), std::optional<std::string>(a.share_url));
}

TEST_F(ShellLang, SwitchToTheLanguageInForceStillDropsLetteredPictures) {
  AppShell& a = Boot();
  Stage& stage = Runtime::Get().display->GetStage();
  // Fills the given slot, puts the node on the stage and returns a second owner of it. The test
  // needs that one: SetLang empties the slot, and without it there would be no node left to ask
  // the stage about.
  auto onStage = [&](std::shared_ptr<DisplayNode>& slot) {
    slot = stage.NewBitmapNode(Bitmap::Create(4, 4));
    stage.Add(slot);
    return slot;
  };
  auto icon = stage.NewBitmapNode(Bitmap::Create(4, 4));
  stage.Add(icon);
  a.icon_bms = {icon};
  a.icon_bmps = {Bitmap::Create(4, 4)};
  auto dots = onStage(a.act_dots_bm);
  auto content = onStage(a.box_content_bm);
  auto loading = onStage(a.loadingtext);
  auto banner = onStage(a.referral_ad_bm);
  a.referral_ad_bmp = Bitmap::Create(4, 4);
  auto rate = onStage(a.rate_ad_bm);
  auto pad = onStage(a.gamepad_a_bm);
  a.gamepad_a_bmps = {Bitmap::Create(4, 4)};
  auto super = stage.NewBitmapNode(Bitmap::Create(4, 4));
  stage.Add(super);
  a.gamepad_super_bms = {super};
  a.herolist_desc_font["locked"] = 12;
  a.cardlist_desc_font[3] = 10;
  G::hp_bars_bmps = {Bitmap::Create(4, 4)};
  G::player_label_bmps = {Bitmap::Create(4, 4)};
  // A value other than 0 makes the reset visible; the same goes for the filled font tables and
  // picture lists above.
  G::keyA = 1;
  const int gc_before = platform->services().gc_calls;
  const auto texts = a.langtext;

  // Passing the language already in force must not be a shortcut. The pictures go just as they
  // would on a real change, while the texts come out the same.
  a.SetLang(a.current_lang);

  // Leaving the stage and emptying the slots are checked separately: a cleared slot whose node
  // stayed on the stage would keep showing the old lettering with nothing left to remove it by.
  for (const auto& node : {icon, dots, content, loading, banner, rate, pad, super}) EXPECT_FALSE(stage.Contains(node));
  EXPECT_TRUE(a.icon_bms.empty());
  EXPECT_TRUE(a.icon_bmps.empty());
  EXPECT_FALSE(a.act_dots_bm || a.box_content_bm || a.loadingtext || a.referral_ad_bm || a.referral_ad_bmp ||
               a.rate_ad_bm || a.gamepad_a_bm);
  EXPECT_TRUE(a.gamepad_a_bmps.empty());
  EXPECT_TRUE(a.gamepad_super_bms.empty());
  EXPECT_TRUE(a.herolist_desc_font.empty());
  EXPECT_TRUE(a.cardlist_desc_font.empty());
  EXPECT_TRUE(G::hp_bars_bmps.empty());
  EXPECT_TRUE(G::player_label_bmps.empty());
  EXPECT_EQ(G::keyA, 0);
  EXPECT_GT(platform->services().gc_calls, gc_before);
  EXPECT_EQ(a.langtext, texts);
}
