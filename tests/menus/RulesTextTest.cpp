/*
 * Sets up one stage with a few rule parameters at a time and compares the whole text GenRulesText
 * builds for it. Rules clears the shared parameters before a case's lambda fills in its own, so
 * the cases do not depend on their order. In the expected texts the mode text stands alone without
 * a rule, and act 0 and the mission put it before the rules. In later acts the duel and the battle
 * drop it once a rule is present, while the team fight compares lengths.
 */
#include <functional>
#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "menus/MenuPageFixture.h"

class RulesText : public MenuPageTest {
 protected:
  void SetUp() override {
    MenuPageTest::SetUp();
    Start();
  }
  std::string Rules(const std::string& lang, int act, int mode, const std::function<void()>& flags) {
    app->SetLang(lang);
    app->playing_act = act;
    app->playing_mode = mode;
    app->playing_round = 0;
    Global::playing_mode = mode;
    Global::playing_bg = "";
    // Must come before flags(), or it would wipe what the case has just set; the background is
    // emptied above for the same reason.
    Global::ClearRuleParameters();
    flags();
    return app->GenRulesText();
  }
};

TEST_F(RulesText, ModeTextAndRuleSentencesByTheLengthRule) {
  const std::string duel = "1 on 1 Match.  Defeat your enemy to win. ";
  const std::string battle =
      "Play in a battle field with hireable troops, gold mines, soldier camps and castles.  Destroy all enemy castles "
      "to win. ";
  const std::string team = "Fight with your teammate(s) against a group of enemies.  Defeat all enemies to win. ";
  const std::string mission = "Enemies will come to fight you wave after wave.  Defeat all of them to win. ";
  // A team fight of four enemies, one held back, with a potion per defeat.
  auto team_rules = [] {
    // With the four enemies of the stage row, one backup leaves 4 - 1 = 3 on the field, the
    // figures in the expected sentence.
    Global::playing_round = 0;
    Global::enemy_backup = 1;
    Global::get_potion_every_defeat = 1;
  };
  auto battle10 = [] {
    Global::playing_bg = "battle2_x";
    // A minute counts 1980, so this reads as 10 min; a remainder is dropped, as 3 * 1980 + 17 in
    // the mission case still gives 3 min.
    Global::bt_tl = 10 * 1980;
  };
  struct Case {
    const char* what;
    int act, mode;
    std::function<void()> flags;
    std::string expected;
  } cases[] = {
      {"no rule: the mode text alone", 1, C::mode_duel, [] {}, duel},
      {"no rule in battle: no armies sentence", 0, C::mode_battle, [] { Global::playing_bg = "battle2_x"; }, battle},
      {"act 0 duel keeps its mode text", 0, C::mode_duel, [] { Global::add_hero_when_clear = 3; },
       duel + "You will get a 3-star hero when stage clear. "},
      {"a later duel: the rule alone, in the singular", 2, C::mode_duel, [] { Global::enemy_unlimited_mp = true; },
       "Enemy hero has unlimited MP. "},
      {"act 0 battle: armies, mode text, time limit", 0, C::mode_battle, battle10,
       "A battle of 2 armies. " + battle + "Time Limit: 10 min. "},
      {"a later battle: armies and the rules", 1, C::mode_battle, battle10, "A battle of 2 armies. Time Limit: 10 min. "},
      {"81 characters of rules stay behind the 84 of the mode text", 1, C::mode_vs, team_rules,
       team + "Enemy has 3 heroes on field, 1 hero backup. Every enemy killed rewards a potion. "},
      {"a mission keeps its mode text", 3, C::mode_mission, [] { Global::time_limit = 3 * 1980 + 17; },
       mission + "Time Limit: 3 min. "},
      {"the player's backups, plural", 0, C::mode_tournament,
       [] {
         // The player's side is reckoned likewise: 4 slots less 3 backups leave 1 hero on the
         // field.
         Global::playing_hero_no = 4;
         Global::player_backup = 3;
       },
       "Enemies will come to fight you one after one.  Defeat all of them to win. You have 1 hero on field, 3 heroes "
       "backup. "},
      {"choosing the computer's heroes, battle wording", 0, C::mode_battle,
       [] { Global::not_allow_choose_enemy = true; },
       battle + "Choosing computer's heroes is not allowed in this stage. "},
  };
  // The team fight reads the enemy count from its stage row.
  StageRow& row = Global::stage_setting[1][C::mode_vs][0];
  // The row belongs to the shared stage table, so its lineup is put back at the end. The checks in
  // between are EXPECTs, which let a failing case run on to that line.
  const std::vector<std::string> kept = row.lineup;
  row.lineup = {"drew", "jenny", "shawn", "giggs"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Rules("en", c.act, c.mode, c.flags), c.expected);
  }
  // In Chinese the same rules: no singular step, and characters, not bytes,
  // are compared: 28 of rules outgrow the team fight's 19.
  EXPECT_EQ(Rules("b5", 1, C::mode_vs, team_rules), "敵方出戰 3 人，後備 1 人。每擊敗一人可獲藥劑一瓶。");
  EXPECT_EQ(Rules("b5", 2, C::mode_duel, [] { Global::enemy_unlimited_mp = true; }), "敵方英雄無限 MP。");
  EXPECT_EQ(Rules("b5", 0, C::mode_battle, battle10), "兩軍交戰。在戰場上賺錢招兵、攻城奪營。擊破所有敵城過關。戰鬥時限 10分鐘。");
  row.lineup = kept;
}
