/*
 * Checks how Global's word catalogue is filled and read: the key count, the hero descriptions and
 * the readers GetWord, GetWordSN and GetWordEn. GetWord and GetWordSN follow Global::lang at the
 * time of the call, while GetWordEn gives the English text whatever lang says. The tests set lang
 * before they use a reader, so none relies on the language that a reset leaves. A key without a
 * text yields nullopt, which is kept apart from an empty text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/Global.h"

namespace {

class Words : public ::testing::Test {
 protected:
  void SetUp() override { Global::Reset(); }
  void TearDown() override { Global::Reset(); }
};

TEST_F(Words, CatalogueHoldsEveryKeyInBothLanguages) {
  // 201 is the 179 texts listed in WordsTextTest.cpp plus 22 hero descriptions; a new key changes
  // the count in both places.
  EXPECT_EQ(Global::langWords.size(), 201u);
  for (const auto& [key, word] : Global::langWords) {
    EXPECT_TRUE(word.en.has_value()) << key;
    EXPECT_TRUE(word.b5.has_value()) << key;
  }
  for (const auto& [id, p] : Global::pow) {
    ASSERT_TRUE(Global::langWords.count(id)) << id;
    ASSERT_TRUE(Global::langWords.count(id + "_desc")) << id;
    const LangWord& d = Global::langWords.at(id + "_desc");
    EXPECT_NE(d.en->find(".  "), std::string::npos) << id;  // sentences two spaces apart
    EXPECT_FALSE(d.b5->empty()) << id;
  }
  for (int n = 0; n < 20; ++n) {
    EXPECT_TRUE(Global::langWords.count("card_" + std::to_string(n)));
    EXPECT_TRUE(Global::langWords.count("card_desc_" + std::to_string(n) + "_s"));
  }
}

TEST_F(Words, HeroDescriptionsTellWhatTheirMovesDo) {
  // Words each description must hold by the hero's moves (and, for Shawn, the
  // act 2 story that calls him an archer), and words of what the hero does not
  // do; in English and in Chinese.
  struct Case {
    const char* id;
    std::vector<std::string> en, b5, not_en, not_b5;
  };
  const Case cases[] = {
      {"shawn", {"archer", "arrows"}, {"弓手", "箭"}, {"spear"}, {"槍"}},
      {"jenny", {"wind", "shield"}, {"風", "旋風盾"}, {"archer", "from afar"}, {"弓", "遠攻"}},
      {"taylor", {"light", "lasers", "clone", "shields", "heals"}, {"光", "分身", "防護罩", "治療"}, {"fire", "flame"}, {"火"}},
      {"jason", {"daggers", "boomerang"}, {"飛刀", "回力鏢"}, {"fists", "kicks"}, {"拳", "踢"}},
      {"legge", {"whip"}, {"鞭"}, {"sword"}, {"劍"}},
      {"eason", {"fists", "energy", "uppercut"}, {"拳", "氣功波", "昇龍霸"}, {}, {}},
      {"heater", {"fists", "fire"}, {"拳", "火焰炮"}, {"swordsman", "blade"}, {"劍"}},
      {"saws", {"hammer"}, {"鎚"}, {"saws"}, {"鋸"}},
      {"sinan", {"curses", "bats"}, {"咒", "蝙蝠"}, {"healer"}, {"醫者"}},
      {"gordon", {"blade", "blows"}, {"刃"}, {"shield"}, {"盾"}},
      {"yaga", {"glaive"}, {"大刀"}, {"staff"}, {"棍"}},
      {"leo", {"sword"}, {"劍"}, {"twin"}, {"雙刃"}},
      {"livermore", {"blasts", "beams", "kick"}, {"追蹤波", "旋風腿"}, {"columns of fire"}, {"火柱"}},
      {"azrael", {"demonic"}, {"魔"}, {"light burns"}, {"光芒"}},
  };
  for (const Case& c : cases) {
    const LangWord& d = Global::langWords.at(std::string(c.id) + "_desc");
    // find() matches parts of words and minds case: "shield" is met by "shields", and the saws
    // text may still use the name Saws while the word "saws" is barred.
    for (const auto& w : c.en) EXPECT_NE(d.en->find(w), std::string::npos) << c.id << ": " << w;
    for (const auto& w : c.b5) EXPECT_NE(d.b5->find(w), std::string::npos) << c.id << ": " << w;
    for (const auto& w : c.not_en) EXPECT_EQ(d.en->find(w), std::string::npos) << c.id << ": " << w;
    // A single character also bars the compounds that hold it: 弓 for jenny rules out 弓手 as well.
    for (const auto& w : c.not_b5) EXPECT_EQ(d.b5->find(w), std::string::npos) << c.id << ": " << w;
  }
}

TEST_F(Words, NamesByLanguageAndReader) {
  struct Case {
    const char* lang;
    const char* id;
    // In b5 the short form is the English name for raye and lucas2, but the Chinese one for
    // z_cavalry01. eason0 gives "Eason" in both languages, though its English word is "Swordsman
    // Eason". An id without a word has no short form either.
    std::optional<std::string> word, short_name;
  };
  const Case cases[] = {
      {"en", "eason0", "Swordsman Eason", "Eason"},
      {"b5", "eason0", "Eason 劍客刃遜", "Eason"},
      {"b5", "raye", "Raye 雷殷", "Raye"},
      {"en", "raye", "Raye", "Raye"},
      {"b5", "z_cavalry01", "騎兵", "騎兵"},
      {"en", "z_cavalry01", "Cavalry", "Cavalry"},
      {"b5", "lucas2", "超級龍介", "Super Lucas"},
      {"b5", "lincoln", std::nullopt, std::nullopt},
      {"en", "z_nobody", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Global::lang = c.lang;
    EXPECT_EQ(Global::GetWord(c.id), c.word) << c.lang << " " << c.id;
    EXPECT_EQ(Global::GetWordSN(c.id), c.short_name) << c.lang << " " << c.id;
  }
  Global::lang = "b5";
  EXPECT_EQ(Global::GetWordEn("lucas"), "Lucas");
  EXPECT_EQ(Global::GetWord("lucas"), "Lucas 龍介");
  // The _d form breaks the line between the two names, where plain azrael has a space.
  EXPECT_EQ(Global::GetWord("azrael_d"), "Azrael\n亞薩雷爾");
  EXPECT_EQ(Global::GetWordEn("azrael_d"), "Azrael");
}

TEST_F(Words, EmptyTextsDifferFromMissingOnes) {
  for (const char* lang : {"en", "b5"}) {
    Global::lang = lang;
    // An empty std::string and nullopt compare unequal, so this fails if an empty text gets
    // dropped as missing.
    EXPECT_EQ(Global::GetWord("defeatboss2"), std::string());
    EXPECT_EQ(Global::GetWord("killbonus0"), std::string());
    EXPECT_EQ(Global::GetWord("font4"), std::nullopt);
    EXPECT_EQ(Global::GetWord("card_20"), std::nullopt);
  }
  Global::lang = "b5";
  EXPECT_EQ(Global::GetWord("_s_castle_1"), std::string());
  Global::lang = "en";
  // English puts these words before the owner's name and Chinese puts them after it, so
  // _s_castle_1 is filled in en and empty in b5, and _s_castle_2 the other way round.
  EXPECT_EQ(Global::GetWord("_s_castle_1"), "the <font color='#FF99FF'>castle</font> of ");
  EXPECT_EQ(Global::GetWordEn("font4"), std::nullopt);
  Global::lang = "";  // before the shell picks a language
  EXPECT_EQ(Global::GetWord("lucas"), std::nullopt);
}

TEST_F(Words, TextsThatStandAfterDoubleAssignments) {
  Global::lang = "b5";
  EXPECT_EQ(Global::GetWord("teamkillbonus3"), " <font color='#FFFF00'>+$50, 軍隊 攻/防+20%(現在 ");
  for (const char* lang : {"en", "b5"}) {
    Global::lang = lang;
    // Opens a font tag and a bracket that card_using2 and card_used2 close, so neither side can
    // change its markup alone.
    EXPECT_EQ(Global::GetWord("card_using1"), "<font color='#ff77ff'>[");
    EXPECT_EQ(Global::GetWord("card_used1"), "<font color='#ff77ff'>[");
  }
  Global::lang = "en";
  EXPECT_EQ(Global::GetWord("cavalry_coming"), "Cavalries Coming!!!");
  EXPECT_EQ(Global::GetWord("card_desc_0_s"), "Attack+20%");
  EXPECT_EQ(Global::GetWord("Thisislastwave"), "This is the last wave of enemies");
}

}  // namespace
