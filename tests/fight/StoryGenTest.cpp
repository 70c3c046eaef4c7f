/*
 * Builds stories from wave strings and for training, and checks the sections and entries that come
 * out. Mission() and Training() write the playing settings and fielded heroes into Global, run the
 * shell's generator and return the story found in Global::storyChosen. Describe() flattens an
 * entry into one string, so that a whole section can be compared at once. Mission results are
 * mostly compared exactly, while training varies from run to run and is checked by counts, sets
 * and limits, in places over several runs.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "shell/ShellFixture.h"
#include "stage/Story.h"

namespace {

// One entry as the tests compare it: id/app/mount/times/grp/bossGrp/potion,
// and the place for hirelings.
std::string Describe(const StoryObj& o) {
  // An entry without an id shows "?", and of several ids just the first is shown. An unset
  // optional and an empty string look alike here: both leave nothing between the slashes.
  std::string s = (o.id && !o.id->empty() ? (*o.id)[0] : "?") + "/" + o.a.value_or("") + "/" + o.h.value_or("") +
                  "/" + std::to_string(o.times) + "/" + std::to_string(o.grp) + "/" + std::to_string(o.bossGrp) +
                  "/" + o.po.value_or("");
  if (o.toHire) s += "/hire@" + std::to_string(o.x) + "," + std::to_string(o.z);
  // Values away from 100 and 0 are appended, so ordinary entries stay short and an unexpected
  // value still breaks the comparison.
  if (o.hp != 100) s += "/hp" + std::to_string(o.hp);
  if (o.mmp != 0) s += "/mmp" + std::to_string(o.mmp);
  return s;
}

// A bar without an object list gives an empty result, the same as a bar whose list is empty.
std::vector<std::string> Entries(const StoryBar& bar) {
  std::vector<std::string> out;
  if (bar.obj) {
    for (const auto& o : *bar.obj) out.push_back(Describe(*o));
  }
  return out;
}

// Group 2 marks heroes; soldiers carry 0, or 1 when they come with a boss group.
bool IsHero(const StoryObj& o) { return o.grp == 2; }

}  // namespace

class StoryGen : public ShellTest {
 protected:
  // The base set-up and Boot() must both be done before a test starts, since the helpers use app
  // and index the stage table at once.
  void SetUp() override {
    ShellTest::SetUp();
    Boot();
  }
  // A mission of act `act` with this wave string and enemy list, the player fielding `fielded`.
  const Story& Mission(const std::string& wave, const std::vector<std::string>& enemies, int act = 0,
                       const std::vector<std::string>& fielded = {"lucas"}) {
    // Overwrites the act's first mission row in the shared table, which is why playing_round is
    // set to 0 below.
    StageRow& row = Global::stage_setting[act][C::mode_mission][0];
    row.strings = {wave};
    row.lineup = enemies;
    // The tests read up to bar[7], so the row needs a length of at least 8; a longer row keeps its
    // own.
    row.length = std::max(row.length, 8);
    Global::playing_act = act;
    Global::playing_mode = C::mode_mission;
    Global::playing_round = 0;
    Global::playing_bg = "forest_mud";
    Field(fielded);
    // Emptied first, so the list holds the ids of this one story in the order they were generated.
    Global::story_gen_char.clear();
    app->GenMissionStory();
    // The reference leads into the current story, so read it before building another one.
    return *Global::storyChosen;
  }
  const Story& Training(int act, int heroes, int backups, const std::vector<std::string>& fielded = {"lucas"}) {
    // Training also sets the highest act reached, keeping it equal to the act being played.
    Global::act_reached = act;
    Global::playing_act = act;
    Global::playing_mode = C::mode_training;
    Global::playing_hero_no = heroes;
    Global::player_backup = backups;
    Global::playing_bg = "forest_mud";
    Field(fielded);
    Global::story_gen_char.clear();
    app->GenTrainingStory();
    return *Global::storyChosen;
  }
  // A hero's position in the list becomes its slot. Clearing first matters because heroes left
  // from an earlier story would count as fielded and change the looks of the enemies.
  static void Field(const std::vector<std::string>& heroes) {
    Global::gamesetup_hero_assigned_to.clear();
    for (size_t k = 0; k < heroes.size(); ++k) Global::gamesetup_hero_assigned_to[heroes[k]] = static_cast<int>(k);
  }
};

TEST_F(StoryGen, FirstMissionOfActZeroFromItsWaveString) {
  const Story& s = Mission(";Hbd:$idHbi:zxi:#11Hb", {"z_sorcerer01", "z_swordsman01"});
  // Eight bars: the opening, an empty one, five sections divided by the four breaks in the wave
  // string, and the closing.
  ASSERT_EQ(s.bar.size(), 8u);
  ASSERT_TRUE(s.bar[0]->bg);
  EXPECT_EQ(s.bar[0]->bg->bgId.value_or(""), "forest_mud");
  EXPECT_EQ(s.bar[0]->bg->x, 400);
  EXPECT_EQ(s.bar[0]->bg->z, 800);
  EXPECT_EQ(s.bar[0]->bgm.value_or(""), "02.mp3");
  EXPECT_TRUE(Entries(*s.bar[1]).empty());
  struct Section {
    int left, right;
    std::vector<std::string> entries;
  };
  // Soldiers take puppet_hp, blue and red in turn. The turn runs on across sections and includes
  // hirelings but not heroes: nine soldiers come before the last section, so its bandit starts
  // again at puppet_hp.
  const Section sections[] = {
      {0, 2000, {}},
      {0, 4000, {"z_bandit01/b/p/1/0/-1/potion_puppet_hp", "z_dagger01/b//1/0/-1/potion_blue"}},
      {2000,
       6000,
       {"z_infantry01/a//10/0/-1/potion_red/hire@300,400", "z_dagger01/b//1/0/-1/potion_puppet_hp",
        "z_bandit01/b/p/1/0/-1/potion_blue", "z_infantry01/b//1/0/-1/potion_red"}},
      {4000,
       8000,
       {"z_swordsman01/b//1/0/-1/potion_puppet_hp", "z_axeman/b//1/0/-1/potion_blue",
        "z_infantry01/b//1/0/-1/potion_red"}},
  };
  for (int k = 0; k < 4; ++k) {
    const StoryBar& bar = *s.bar[2 + k];
    EXPECT_EQ(bar.left, sections[k].left) << k;
    EXPECT_EQ(bar.right, sections[k].right) << k;
    EXPECT_EQ(Entries(bar), sections[k].entries) << k;
  }
  // The last section: music from list 1, two heroes with at most one chance horse, the boss's bandit.
  const StoryBar& last = *s.bar[6];
  EXPECT_EQ(last.left, 6000);
  EXPECT_EQ(last.right, 10000);
  EXPECT_TRUE(last.bgm && std::count(Global::bgms[1].begin(), Global::bgms[1].end(), *last.bgm)) << *last.bgm;
  ASSERT_EQ(last.obj->size(), 3u);
  int horses = 0;
  for (int k = 0; k < 2; ++k) {
    // Works on a copy, because the chance horse is removed below to compare the rest exactly and
    // the story itself must stay as generated.
    StoryObj hero = *(*last.obj)[k];
    horses += hero.h.has_value();
    if (hero.h) {
      EXPECT_EQ(*hero.h, "p");
    }
    hero.h.reset();
    EXPECT_EQ(Describe(hero), k == 0 ? "z_sorcerer01///1/2/-1/potion_red" : "z_swordsman01///1/2/-1/potion_puppet_hp");
  }
  EXPECT_LE(horses, 1);
  // Two plain heroes stand before this bandit and each adds 3 to its single life, giving 1 + 3 + 3
  // = 7.
  EXPECT_EQ(Describe(*(*last.obj)[2]), "z_bandit01/b/p/7/1/2/potion_puppet_hp");
  EXPECT_EQ(s.bar[7]->effect.value_or(""), "storyend");
  EXPECT_EQ(s.bar[7]->bgm.value_or(""), "off");
  // Repeated ids are kept and hirelings are listed too: 2 + 4 + 3 soldiers, then the two heroes
  // and the last bandit make twelve.
  EXPECT_EQ(Global::story_gen_char,
            (std::vector<std::string>{"z_bandit01", "z_dagger01", "z_infantry01", "z_dagger01", "z_bandit01",
                                      "z_infantry01", "z_swordsman01", "z_axeman", "z_infantry01", "z_sorcerer01",
                                      "z_swordsman01", "z_bandit01"}));
}

TEST_F(StoryGen, WaveMarks) {
  struct Case {
    std::string wave;
    size_t entry;      // in the first section
    std::string want;  // Describe() of it
  };
  // Hero groups on a one-id list; soldiers after them take their lives from the boss weight.
  const Case cases[] = {
      {"H1b", 1, "z_bandit01/b//4/1/2/potion_puppet_hp"},
      {"H.1b", 1, "z_bandit01/b//5/1/2/potion_puppet_hp"},
      {"H11b", 2, "z_bandit01/b//7/1/2/potion_puppet_hp"},
      {"H/1b", 1, "z_bandit01/b//10/1/2/potion_puppet_hp"},
      {"H,1.1H1b", 3, "z_bandit01/b//14/1/2/potion_puppet_hp"},
      {".H1", 0, "z_axeman//p/1/2/-1/potion_puppet_hp/hp150"},
      {"/~H1", 0, "z_axeman//p/1/2/-1/potion_puppet_hp/hp300/mmp3000"},
      {"\\~H1", 0, "z_axeman//p/1/2/-1/potion_puppet_hp/hp500/mmp3000"},
      {"$hc", 0, "z_cavalry01/a/o/10/0/-1/potion_puppet_hp/hire@300,400"},
      {"*$i", 0, "z_infantry01/a//30/0/-1/potion_puppet_hp/hire@300,400"},
      {"**$i", 0, "z_infantry01/a//20/0/-1/potion_puppet_hp/hire@300,400"},
      {"*_$i", 0, "z_infantry01/a//5/0/-1/potion_puppet_hp/hire@300,400"},
      {"$i$a", 1, "z_archer01/a//10/0/-1/potion_blue/hire@500,400"},
      {"e", 0, "z_villager01/b//1/0/-1/potion_puppet_hp"},
      {"v!@^", 3, "z_woman01/b//1/0/-1/potion_puppet_hp"},
      {"0b", 0, "z_bandit01/b//1/0/-1/potion_puppet_hp"},
  };
  // None of these waves contains a break, so all their entries land in bar[2]. The size is
  // asserted before indexing, as a mark that yields too few entries would otherwise read past the
  // end.
  for (const Case& c : cases) {
    const Story& s = Mission(c.wave, {"z_axeman"});
    const auto entries = Entries(*s.bar[2]);
    ASSERT_LT(c.entry, entries.size()) << c.wave;
    EXPECT_EQ(entries[c.entry], c.want) << c.wave;
  }
  // Marks wait across a break; hire lives do not reset.
  const Story& s = Mission("-$>i", {});
  // The $ stands before the break and the i after it, yet the soldier still becomes a hireling.
  // Its place stays 300,400 although the section starts at 4000, so the place does not follow the
  // section's left limit.
  EXPECT_EQ(Entries(*s.bar[3]), std::vector<std::string>{"z_infantry01/a//10/0/-1/potion_puppet_hp/hire@300,400"});
  EXPECT_EQ(s.bar[3]->left, 4000);
  EXPECT_EQ(s.bar[3]->right, 6000);
  // Each break moves the limits its own way.
  const Story& b = Mission(">:;|", {});
  // Starting from 0 to 2000, > moves both limits by 4000 and : both by 2000, while ; adds 2000 and
  // | adds 4000 to the right limit alone.
  const std::vector<std::pair<int, int>> limits = {{0, 2000}, {4000, 6000}, {6000, 8000}, {6000, 10000}, {6000, 14000}};
  for (size_t k = 0; k < limits.size(); ++k) {
    EXPECT_EQ(b.bar[2 + k]->left, limits[k].first) << k;
    EXPECT_EQ(b.bar[2 + k]->right, limits[k].second) << k;
  }
}

TEST_F(StoryGen, MissionHeroesTakeTheListInTurnWithLooksOfTheirOwn) {
  // The mount mark rides the whole group; a fielded hero and livermore's
  // first look come in other looks.
  const Story& s = Mission("H6", {"a_one", "lucas", "livermore__0"}, 0, {"lucas", "livermore"});
  // The letter and the recorded number name the same look: d is 3 and e is 4, counted from a = 0.
  // The hero that isn't fielded keeps its plain id and gets no letter.
  const std::vector<std::string> three = {"a_one//p/1/2/-1/potion_red", "lucas/d/p/1/2/-1/potion_puppet_hp",
                                          "livermore/e/p/1/2/-1/potion_puppet_hp"};
  // Six heroes from a list of three means the list is gone through twice, with the same looks the
  // second time.
  std::vector<std::string> want = three;
  want.insert(want.end(), three.begin(), three.end());
  EXPECT_EQ(Entries(*s.bar[2]), want);
  EXPECT_EQ(std::vector<std::string>(Global::story_gen_char.begin(), Global::story_gen_char.begin() + 3),
            (std::vector<std::string>{"a_one", "lucas__3", "livermore__4"}));
}

TEST_F(StoryGen, MissionOpeningMusicByStageIndex) {
  for (int round : {0, 1, 2, 5}) {
    // Stage index 5 needs six rows; taking the larger size keeps longer tables whole. The resize
    // has to come before the reference below, which it could leave dangling.
    Global::stage_setting[0][C::mode_mission].resize(std::max<size_t>(6, Global::stage_setting[0][C::mode_mission].size()));
    StageRow& row = Global::stage_setting[0][C::mode_mission][round];
    row.strings = {"b"};
    row.length = 8;
    Global::playing_act = 0;
    Global::playing_mode = C::mode_mission;
    Global::playing_round = round;
    app->GenMissionStory();
    // Indices 0 and 1 have tracks of their own; 2 and 5 stand for the later stages, which share
    // one.
    EXPECT_EQ(Global::storyChosen->bar[0]->bgm.value_or(""), round == 0 ? "02.mp3" : round == 1 ? "10.mp3" : "16.mp3");
  }
}

TEST_F(StoryGen, TrainingAtActZeroWithOneHero) {
  const Story& s = Training(0, 1, 0);
  // Opening, empty, hirelings, three sections, closing.
  ASSERT_EQ(s.bar.size(), 7u);
  EXPECT_EQ(s.bar[0]->bg->bgId.value_or(""), "forest_mud");
  EXPECT_EQ(s.bar[0]->right, 5000);
  const auto hirelings = *s.bar[2]->obj;
  ASSERT_EQ(hirelings.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const StoryObj& h = *hirelings[k];
    EXPECT_TRUE(h.toHire);
    EXPECT_EQ(h.x, 600 + 200 * k);
    EXPECT_EQ(h.z, 400);
    EXPECT_EQ(h.times, 15);
    EXPECT_TRUE((*h.id)[0] == "z_infantry01" || (*h.id)[0] == "z_archer01") << (*h.id)[0];
  }
  // A set, since the order of the three soldiers isn't fixed; equality also proves that the first
  // three are all different.
  const std::set<std::string> act0 = {"z_villager01", "z_dagger01", "z_bandit01"};
  const size_t soldiers[] = {5, 5, 4};
  for (int sec = 0; sec < 3; ++sec) {
    const StoryBar& bar = *s.bar[3 + sec];
    EXPECT_EQ(bar.left, 4000 * sec);
    // Neighbouring sections overlap by 3000: 0 to 7000, 4000 to 11000, 8000 to 15000.
    EXPECT_EQ(bar.right, 4000 * sec + 7000);
    const auto& objs = *bar.obj;
    const size_t heroes = sec == 2 ? 1 : 0;
    ASSERT_EQ(objs.size(), heroes + soldiers[sec]) << sec;
    std::set<std::string> first_three;
    for (size_t k = 0; k < objs.size(); ++k) {
      const StoryObj& o = *objs[k];
      // Heroes come first in a section, so the index alone tells them from soldiers.
      EXPECT_EQ(IsHero(o), k < heroes);
      if (o.h) {
        EXPECT_TRUE(*o.h == "p" || *o.h == "o") << *o.h;
      }
      if (k < heroes) {
        EXPECT_EQ(o.po.value_or(""), "potion_red");
        continue;
      }
      // Counted from the section's first soldier, so the potions start again at red in each
      // section, unlike in a mission.
      const size_t n = k - heroes;
      if (n < 3) first_three.insert((*o.id)[0]);
      EXPECT_EQ(o.times, 1);
      // Soldiers in a section with a hero are tied to the heroes' group 2; elsewhere they carry
      // -1.
      EXPECT_EQ(o.bossGrp, heroes ? 2 : -1);
      EXPECT_EQ(o.po.value_or(""), n % 3 == 0 ? "potion_red" : n % 3 == 1 ? "potion_puppet_hp" : "potion_blue");
    }
    EXPECT_EQ(first_three, act0) << "the act's three soldiers in the section's order";
  }
  // The music may start with the opening or with the first section, and either is accepted.
  EXPECT_TRUE(s.bar[0]->bgm || s.bar[3]->bgm);
  EXPECT_EQ(s.bar[6]->effect.value_or(""), "storyend");
  // Three hirelings, one hero and 5 + 5 + 4 soldiers.
  EXPECT_EQ(Global::story_gen_char.size(), 3u + 1 + 14);
}

TEST_F(StoryGen, TrainingWithFiveHeroesPutsTheStrongestLast) {
  for (int run = 0; run < 5; ++run) {
    const Story& s = Training(1, 5, 2, {"drew"});
    ASSERT_EQ(s.bar.size(), 8u);
    // One fielded hero and two backups make three, which leaves 5 - 3 = 2 hirelings.
    EXPECT_TRUE(Entries(*s.bar[2]).size() == 2u) << "5 - 3 fielded";
    std::vector<int> strengths;
    const size_t soldiers[] = {7, 6, 4, 3};
    for (int sec = 0; sec < 4; ++sec) {
      const auto& objs = *s.bar[3 + sec]->obj;
      // The four sections hold 0, 1, 2 and 3 heroes, which gives the six strengths asserted below.
      const size_t heroes = static_cast<size_t>(sec);
      ASSERT_EQ(objs.size(), heroes + soldiers[sec]) << sec;
      for (size_t k = 0; k < objs.size(); ++k) {
        const StoryObj& o = *objs[k];
        ASSERT_EQ(IsHero(o), k < heroes);
        if (k < heroes) {
          // A hero without an entry in the table counts as 500; the lookup is guarded because at()
          // throws on an unknown id.
          strengths.push_back(Global::pow.count((*o.id)[0]) ? Global::pow.at((*o.id)[0]).str0 : 500);
          if (o.a) {
            // Joining id and look checks both at once: a look may be set on the fielded hero
            // alone, and it must be d.
            EXPECT_EQ((*o.id)[0] + *o.a, "drewd") << "a fielded hero comes in another look";
          }
        } else if (heroes > 1) {
          EXPECT_EQ(o.times, 6);
        }
      }
    }
    ASSERT_EQ(strengths.size(), 6u);
    // Compares values and not positions, so a tie for the highest strength passes as well.
    EXPECT_EQ(strengths.back(), *std::max_element(strengths.begin(), strengths.end()));
  }
}

TEST_F(StoryGen, NoSpecialMountBeforeActFour) {
  // One story shows just a few mounts, so twenty are built to give a forbidden one the chance to
  // appear.
  for (int run = 0; run < 20; ++run) {
    const Story& s = Training(3, 3, 0);
    for (const auto& bar : s.bar) {
      // Bars such as the opening may have no object list, and the inner loop would dereference it.
      if (!bar->obj) continue;
      for (const auto& o : *bar->obj) {
        if (o->h) {
          EXPECT_TRUE(*o->h == "p" || *o->h == "o") << *o->h;
        }
      }
    }
  }
}
