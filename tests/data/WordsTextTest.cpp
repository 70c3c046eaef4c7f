/*
 * Holds the expected wording of 179 catalogue keys and compares it exactly with what the readers
 * in Global return. The check runs both ways: it looks up each row of the table in the catalogue,
 * then walks the catalogue for keys that the table lacks. Hero descriptions are accepted by key
 * alone if their hero is in pow; WordsTest.cpp looks at their content. The readers depend on
 * Global::lang, which the test switches within each row. A changed text needs its row changed
 * here, and a new key also raises the 179 here and the 201 in WordsTest.cpp.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/Global.h"

namespace {

// One expected text in both languages. Rows are filled by position, so swapping en and b5 compiles
// and shows up only when the test runs. All three pointers must be set: a row with two strings
// would leave b5 null, and building a std::string from null is undefined. A text that is meant to
// be empty is therefore written as an empty literal, as in killbonus0. The strings are literals,
// which live as long as the program, so plain pointers are enough.
struct Text {
  // The suffix matters: eason0_s and azrael_d are keys of their own beside eason0 and azrael.
  // beaten_3s is a full sentence, while beaten_3s_1 and beaten_3s_2 are the halves that stand
  // round a number; with 3 between them they read the same as beaten_3s, in both languages.
  const char* key;
  // Spaces at the ends belong to the text, since many entries are pieces to be joined: isbeaten
  // starts with a space to stand after a name and ends with one before further text. Trimming them
  // would run words together and fail the exact comparison.
  const char* en;
  // Spacing does not carry over from en: beaten_3s starts with a space there and without one here.
  // A piece may be empty in one language because the word order differs: _s_camp_1 has the English
  // words before a name, and in b5 _s_camp_2 has the words after it. A font tag opened in one
  // piece may be closed in the next, as in teamkillbonus3 and teamkillbonus4, so such pieces
  // change as a pair, in both languages.
  const char* b5;
};

// Every catalogue text but the hero descriptions, as it must ship; the rise
// glyph is written out as its text "+".
const Text kTexts[] = {
    {"lucas", "Lucas", "Lucas 龍介"},
    {"drew", "Drew", "Drew 褚英"},
    {"shawn", "Shawn", "Shawn 承影"},
    {"jenny", "Jenny", "Jenny 解玲"},
    {"gordon", "Gordon", "Gordon 戈登"},
    {"giggs", "Giggs", "Giggs 杰斯"},
    {"titto", "Titto", "Titto 滔滔"},
    {"leo", "Leo", "Leo 龍奧"},
    {"iczzy", "Iczzy", "Iczzy 冰森"},
    {"yaga", "Yaga", "Yaga 八神"},
    {"taylor", "Taylor", "Taylor 泰來"},
    {"legge", "Legge", "Legge 萊格"},
    {"eason", "Eason", "Eason 刃遜"},
    {"eason0", "Swordsman Eason", "Eason 劍客刃遜"},
    {"eason0_s", "Eason", "Eason 劍客刃遜"},
    {"sinan", "Sinan", "Sinan 善男"},
    {"heater", "Heater", "Heater 赤木"},
    {"raye", "Raye", "Raye 雷殷"},
    {"jason", "Jason", "Jason 結成"},
    {"livermore", "Livermore", "Livermore 利佛魔"},
    {"saws", "Saws", "Saws 索思"},
    {"azrael", "Azrael", "Azrael 亞薩雷爾"},
    {"vivian", "Vivian", "Vivian 小櫻"},
    {"z_infantry01", "Infantry", "步兵"},
    {"z_archer01", "Archer", "弓兵"},
    {"z_cavalry01", "Cavalry", "騎兵"},
    {"z_villager01", "Villager", "村民"},
    {"z_bandit01", "Bandit", "盜賊"},
    {"z_dagger01", "Daggerman", "飛刀手"},
    {"z_sickle01", "Sickleman", "鐮刀手"},
    {"z_woman01", "Woman", "婦人"},
    {"z_wrestler", "Wrestler", "力士"},
    {"z_sorcerer01", "Sorcerer", "術士"},
    {"z_swordsman01", "Swordsman", "劍士"},
    {"z_axeman", "Axeman", "斧頭兵"},
    {"z_iceman", "Ice Guard", "冰之傀儡"},
    {"z_skull", "Ghost", "地獄亡靈"},
    {"lucas2", "Super Lucas", "超級龍介"},
    {"kids", "Kid", "小孩"},
    {"horse_monster", "Monster", "魔獸"},
    {"horse_triceratops", "Triceratops", "三角魔獸"},
    {"sherwood", "Sherwood", "Sherwood 細榮"},
    {"chris", "Chris", "Chris 小春"},
    {"prison_guard", "Guardian", "監獄守衞"},
    {"moore_general", "Moore General", "摩爾族將令"},
    {"azrael_d", "Azrael", "Azrael\n亞薩雷爾"},
    {"livermore_d", "Livermore", "Livermore\n利佛魔"},
    {"card_0", "Anger", "強攻"},
    {"card_desc_0_s", "Attack+20%", "攻擊+20%"},
    {"card_1", "Enrage", "怒擊"},
    {"card_desc_1_s", "Attack+40%", "攻擊+40%"},
    {"card_2", "Endurance", "堅守"},
    {"card_desc_2_s", "Defense+20%", "防禦+20%"},
    {"card_3", "Iron Skin", "鐵壁"},
    {"card_desc_3_s", "Defense+40%", "防禦+40%"},
    {"card_4", "Revenge", "復仇"},
    {"card_desc_4_s", "Heroes' HP+25% / MP 100% for 20s", "我方全英雄 HP+25% 及 MP全滿20秒"},
    {"card_5", "Brotherhood", "友情"},
    {"card_desc_5_s", "Heroes' Attack/Defense +25%", "我方全英雄 攻擊及防禦+25%"},
    {"card_6", "Misdirection", "虛實"},
    {"card_desc_6_s", "Invincible for 30s", "無敵 30秒"},
    {"card_7", "Will to survive", "求存"},
    {"card_desc_7_s", "MP 100% for 40s", "MP全滿40秒"},
    {"card_8", "Evasion", "隱伏"},
    {"card_desc_8_s", "Invincible for 30s", "無敵 30秒"},
    {"card_9", "Herb", "藥草"},
    {"card_desc_9_s", "HP+35%", "HP+35%"},
    {"card_10", "Milk", "牛奶"},
    {"card_desc_10_s", "HP+100%", "HP+100%"},
    {"card_11", "Charger", "充電"},
    {"card_desc_11_s", "MP 2x recovery", "MP 回復速度 2x"},
    {"card_12", "Energetic", "爆氣"},
    {"card_desc_12_s", "MP 10x recovery", "MP 回復速度 10x"},
    {"card_13", "Immortal", "神人"},
    {"card_desc_13_s", "Your hero has 24 lives", "現家英雄擁有24次生命"},
    {"card_14", "Well-trained", "精兵"},
    {"card_desc_14_s", "Army's Attack/Defense+30%", "玩家軍隊攻擊/防禦+30%"},
    {"card_15", "Fortress", "堅城"},
    {"card_desc_15_s", "Your castle has 3x HP", "玩家城堡 3x HP"},
    {"card_16", "Bloodthirsty", "噬血"},
    {"card_desc_16_s", "can gain HP by attack", "攻擊可獲 HP"},
    {"card_17", "Dizziness", "幻術"},
    {"card_desc_17_s", "Enemy army gets dizzy", "敵軍陷入暈眩"},
    {"card_18", "Wealthy", "富翁"},
    {"card_desc_18_s", "You get $120", "我軍獲得$120"},
    {"card_19", "Steal", "掠奪"},
    {"card_desc_19_s", "Steal $20 by killing hero when you have less $", "當金錢比敵方少，殺死敵方英雄可盗取$20"},
    {"card_12_shawn_sinan", "MP 100% for 120s", " MP全滿120秒"},
    {"card_using1", "<font color='#ff77ff'>[", "<font color='#ff77ff'>["},
    {"card_using2", "]</font> is ready", "]</font> 就緒"},
    {"card_using3", "]</font> in use", "]</font> 使用中"},
    {"card_cooldown1", "]</font> cooldown ", "]</font> 待用 "},
    {"card_used0", "<font color='#FFFFFF'>", "<font color='#FFFFFF'>使用了"},
    {"card_used1", "<font color='#ff77ff'>[", "<font color='#ff77ff'>["},
    {"card_used2", "]</font> used</font>", "]</font></font>"},
    {"font0", "<font color='#4f9bff'>", "<font color='#4f9bff'>"},
    {"font1", "<font color='#FF7777'>", "<font color='#FF7777'>"},
    {"font2", "<font color='#99FF99'>", "<font color='#99FF99'>"},
    {"font3", "<font color='#FFDD99'>", "<font color='#FFDD99'>"},
    {"fontcard", "<font color='#ff77ff'>[", "<font color='#ff77ff'>["},
    {"fontc", "</font>", "</font>"},
    {"isbeaten", " is beaten. ", " 被擊敗. "},
    {"comesin", " comes in. ", " 出場. "},
    {"enemybackup0", "This is their last backup", "敵方已沒有後備"},
    {"webackup0", "This is your last backup ", "玩家已沒有後備"},
    {"playernowtakeover0", "You", "玩家"},
    {"playernowtakeover1", " took over ", "接管了 "},
    {"playernowtakeover2", ".", "."},
    {"sorrow", "In sorrow, ", "悲憤的 "},
    {"sorrow2", " MP 100% for 20s", " MP全滿20秒"},
    {"defeatboss", "Defeated Boss ", "擊敗頭目 "},
    {"defeatboss2", "", ""},
    {"boss", "Boss ", "頭目"},
    {"neardie", " has 0 HP. You need to give the last hit.", "已耗盡 HP. 請給予最後一擊"},
    {"Thisislastwave", "This is the last wave of enemies", "這是最後一波敵人"},
    {"stealing", " stole $20 from enemy", "盗取敵方$20"},
    {"killbonus0", "", ""},
    {"killbonus1", " <font color='#FF99FF'>beaten ", " <font color='#FF99FF'>擊破 "},
    {"killbonus2", " men!</font>  <font color='#FFFF00'>+$50, Life +1, HP/MP 100%</font>", " 人!</font>  <font color='#FFFF00'>+$50, 生命 +1, HP/MP 100%</font>"},
    {"_you_", "You", "我軍"},
    {"_ally_", "Ally", "友軍"},
    {"_enemy_", "Enemy", "敵軍"},
    {"hired", " hired ", " 徵召 "},
    {"auto", "(auto)", "(自動)"},
    {"_horse", "(Horse)", "(馬)"},
    {"_monster", "(Monster)", "(獸)"},
    {"_triceratops", "(Triceratops)", "(角)"},
    {"_captured_", " captured ", "佔領了"},
    {"_destroyed_", " destroyed ", "攻陷"},
    {"_stole_", ", took ", ", 奪取 "},
    {"_earn_", ", earned ", ", 獲得 "},
    {"_s_castle_1", "the <font color='#FF99FF'>castle</font> of ", ""},
    {"_s_castle_2", "", "的<font color='#FF99FF'>城堡</font>"},
    {"_s_gold_mine_1", "the <font color='#FFFF00'>gold mine</font> of ", ""},
    {"_s_gold_mine_2", "", "的<font color='#FFFF00'>金鑛</font>"},
    {"_s_camp_1", "the <font color='#00FFFF'>camp</font> of ", ""},
    {"_s_camp_2", "", "的<font color='#00FFFF'>軍營</font>"},
    {"_a_gold_mine_", "a <font color='#FFFF00'>gold mine</font>", "<font color='#FFFF00'>金鑛</font>"},
    {"_a_camp_", "a <font color='#00FFFF'>camp</font>", "<font color='#00FFFF'>軍營</font>"},
    {"die_join_remain1", "Their force joined the <font color='#FF7777'>Red</font>", "其下部屬加入<font color='#FF7777'>紅軍</font>"},
    {"die_join_remain2", "Their force joined the <font color='#99FF99'>Green</font>", "其下部屬加入<font color='#99FF99'>綠軍</font>"},
    {"die_join_remain3", "Their force joined the <font color='#FFDD99'>Orange</font>", "其下部屬加入<font color='#FFDD99'>橙軍</font>"},
    {"teamkillbonus1", " beaten ", " 擊破 "},
    {"teamkillbonus2", " men!", " 人!"},
    {"teamkillbonus3", " <font color='#FFFF00'>+$50, army Atk/Def+20%(now ", " <font color='#FFFF00'>+$50, 軍隊 攻/防+20%(現在 "},
    {"teamkillbonus4", "%)</font>", "%)</font>"},
    {"beaten_3s", " is beaten. Revive in 3s", "被擊倒. 3秒後復活"},
    {"beaten_m_1", " all lives used up. Return in 20s", "生命次數用完. 20秒後帶傷出陣"},
    {"revived_nf", " returned without fully healed", "帶傷回到戰場!"},
    {"beaten_3s_1", " is beaten. Revive in ", "被擊倒. "},
    {"beaten_3s_2", "s", "秒後復活"},
    {"beaten_m_1_short", " all lives used up. Return in ", "生命次數用完. "},
    {"beaten_m_1_short2", "s.", "秒後出陣."},
    {"timesup", "Time's Up", "時限到了"},
    {"cavalry_coming", "Cavalries Coming!!!", "敵方騎兵靠近中!!!"},
    {"enemy_ambush", "Enemy Ambush!!!", "敵方伏兵出現!!!"},
    {"enemy_reinforcement", "Enemy Reinforcements!!!", "敵方增援部隊出現!!!"},
    {"enemy_strikesback", "Enemy strikes back!!!", "敵方發動絕地反撀!!!"},
    {"enemy_earn_when_someone_out", "Castle destroyed. Remaining enemies get funding!", "敵軍城池被擊破，其餘敵軍獲金錢資助!"},
    {"enemy_up_ad", "Enemies Attack/Defense +10%", "敵軍 攻/防 +10%"},
    {"enemy_up_money", "Enemies get $200", "敵軍獲得$200"},
    {"castleattacked", "<font color='#4f9bff'>Your</font> <font color='#FF99FF'>castle</font> is being attacked!", "<font color='#4f9bff'>我軍</font><font color='#FF99FF'>城堡</font>正受到攻擊!"},
    {"5minshurry", "5 mins left! Hurry!", "剩下 5 分鐘! 趕快!"},
    {"2minshurry", "2 mins left! Hurry!", "剩下 2 分鐘! 趕快!"},
    {"ally_soon3_", "<font color='#FF7777'>Red</font> and <font color='#99FF99'>Green</font> allied in 8 min", "<font color='#FF7777'>紅</font><font color='#99FF99'>綠</font>二軍將在8分鐘後結盟"},
    {"ally_soon4_", "<font color='#FF7777'>Red</font> and <font color='#FFDD99'>Orange</font> allied in 8 min", "<font color='#FF7777'>紅</font><font color='#FFDD99'>橙</font>二軍將在8分鐘後結盟"},
    {"ally_soon3", "<font color='#FF7777'>Red</font> and <font color='#99FF99'>Green</font> allied in 2 min", "<font color='#FF7777'>紅</font><font color='#99FF99'>綠</font>二軍將在2分鐘後結盟"},
    {"ally_soon4", "<font color='#FF7777'>Red</font> and <font color='#FFDD99'>Orange</font> allied in 2 min", "<font color='#FF7777'>紅</font><font color='#FFDD99'>橙</font>二軍將在2分鐘後結盟"},
    {"ally_now3", "<font color='#FF7777'>Red</font> and <font color='#99FF99'>Green</font> allied!", "<font color='#FF7777'>紅</font><font color='#99FF99'>綠</font>二軍結盟!"},
    {"ally_now4", "<font color='#FF7777'>Red</font> and <font color='#FFDD99'>Orange</font> allied!", "<font color='#FF7777'>紅</font><font color='#FFDD99'>橙</font>二軍結盟!"},
    {"ally_now5", "<font color='#FF7777'>Red</font>, <font color='#99FF99'>Green</font> and <font color='#FFDD99'>Orange</font> allied!", "<font color='#FF7777'>紅</font><font color='#99FF99'>綠</font><font color='#FFDD99'>橙</font>三軍結盟!"},
    {"allygreen", "<font color='#4f9bff'>You</font> and <font color='#99FF99'>Green</font> allied!", "<font color='#4f9bff'>我軍</font>與<font color='#99FF99'>綠軍</font>結盟!"},
    {"you_can_ally_green", "You can ally <font color='#99FF99'>the Green</font> by giving $100", "給予<font color='#99FF99'>綠軍</font>$100便能與之結盟"},
    {"greenask900", "<font color='#99FF99'>Green</font> ask you for <font color='#FFFF00'>$900</font> to ally again.", "<font color='#99FF99'>綠軍</font>索價<font color='#FFFF00'>$900</font>邀請<font color='#4f9bff'>我軍</font>再結盟"},
    {"greenturn300", "<font color='#FF7777'>Red</font> offered $300.  <font color='#99FF99'>Green</font> turns to <font color='#FF7777'>Red</font>", "<font color='#FF7777'>紅軍</font>出價$300. <font color='#99FF99'>綠軍</font>反與<font color='#FF7777'>紅軍</font>結盟"},
    {"greenafraid", "Fear of your dominance, <font color='#99FF99'>Green</font> and <font color='#FF7777'>Red</font> allied!", "害怕我軍獨大, <font color='#99FF99'>綠軍</font>與<font color='#FF7777'>紅軍</font>結盟!"},
    {"greenafraid3", "Fear of your dominance, <font color='#99FF99'>Green</font> and <font color='#FFDD99'>Orange</font> allied!", "害怕我軍獨大, <font color='#99FF99'>綠軍</font>與<font color='#FFDD99'>橙軍</font>結盟!"},
    {"greenrebel", "<font color='#99FF99'>Green</font> rebelled. <font color='#99FF99'>Green</font> and <font color='#FF7777'>Red</font> allied!", "<font color='#99FF99'>綠軍</font>背叛我軍. <font color='#99FF99'>綠軍</font>與<font color='#FF7777'>紅軍</font>結盟!"},
    {"greenrebel3", "<font color='#99FF99'>Green</font> rebelled. <font color='#99FF99'>Green</font> and <font color='#FFDD99'>Orange</font> allied!", "<font color='#99FF99'>綠軍</font>背叛我軍. <font color='#99FF99'>綠軍</font>與<font color='#FFDD99'>橙軍</font>結盟!"},
};

// Resets on both sides of the test, because it writes to the shared Global::lang and ends with it
// at b5.
class WordsText : public ::testing::Test {
 protected:
  void SetUp() override { Global::Reset(); }
  void TearDown() override { Global::Reset(); }
};

// The readers return an optional, so a missing key fails even where the expected text is empty:
// killbonus0 wants an empty string, which nullopt does not equal. The EXPECT checks do not stop
// the run, so one pass reports each wrong text by its key.
TEST_F(WordsText, EveryTextStandsExactlyInBothLanguages) {
  // Holds std::string rather than const char*, so that keys are ordered and found by their text; a
  // set of pointers would compare addresses.
  std::set<std::string> keys;
  for (const Text& t : kTexts) {
    // Done before the comparisons and whatever their outcome, so a wrong text is not reported a
    // second time as an unknown key by the loop over the catalogue.
    keys.insert(t.key);
    // Has to be set for each row, because the row before left lang at b5.
    Global::lang = "en";
    EXPECT_EQ(Global::GetWord(t.key), std::string(t.en)) << t.key;
    Global::lang = "b5";
    EXPECT_EQ(Global::GetWord(t.key), std::string(t.b5)) << t.key;
    // Read while lang is still b5, which shows that GetWordEn does not follow it: for z_infantry01
    // it must give Infantry where GetWord has just given 步兵. Placed before the switch to b5, this
    // line would no longer show that.
    EXPECT_EQ(Global::GetWordEn(t.key), std::string(t.en)) << t.key;
  }
  // Counts distinct keys, so a row that repeats a key in place of another brings the total down to
  // 178. 179 + 22 descriptions = 201, the size that WordsTest.cpp expects of langWords.
  EXPECT_EQ(keys.size(), 179u);
  // With the 22 hero descriptions these are all the keys.
  for (const auto& [key, word] : Global::langWords) {
    // The length test must come first, because size() is unsigned: for boss, 4 - 5 would wrap to a
    // huge position and compare() would throw std::out_of_range. It asks for more than 5
    // characters so that something is left to serve as the hero id. lucas_desc has 10, and its
    // part from position 5 on matches. card_desc_0_s has the word in the middle, does not match,
    // and so needs a row of its own.
    bool desc = key.size() > 5 && key.compare(key.size() - 5, 5, "_desc") == 0;
    // A description passes only if the part before the suffix is a hero in pow: lucas_desc is cut
    // to lucas. One for kids, who is not in pow, would fail unless it had a row in the table. The
    // && keeps substr() from running on keys too short for the suffix.
    EXPECT_TRUE(keys.count(key) || (desc && Global::pow.count(key.substr(0, key.size() - 5)))) << key;
  }
}

}  // namespace
