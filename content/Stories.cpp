/*
 * Builds the story list and the seven story scripts as XML text from one table of chapters, and
 * hands them to a file sink as bytes. StoryXml picks a chapter with its level and strength;
 * StoryBody then walks its backgrounds and calls OpeningDrama, Wave and ClosingDrama, which append
 * to the same stream, so the order of the calls is the order of the finished document. Text goes
 * in without XML escaping, so the table must not contain an ampersand or a less-than sign. The
 * table is built once and is read-only afterwards.
 */
#include "content/Stories.h"

#include <sstream>
#include <vector>

namespace content {
namespace {

// The pointers refer to string literals, so nothing here owns text. Talk streams en and b5 without
// a check, so unlike speaker they must not be null.
struct Line {
  const char* speaker;  // sprite id, or null for narration
  const char* en;
  const char* b5;
};

// Neither bgs nor soldiers may be empty: the story list reads bgs[0], the opening drama reads
// soldiers[0], and Wave takes a remainder by soldiers.size(). The two lists may differ in length,
// since Wave wraps around the soldiers.
struct Chapter {
  const char* en;
  const char* b5;
  std::vector<std::string> bgs;        // one section per background
  std::vector<std::string> soldiers;   // spawned by group, section by section
  std::string boss;
  std::string ally;
  const char* strike;  // a special move of the ally that strikes (one of its group only), or null
  const char* shot;    // a special move of the ally that shoots, or null
  std::vector<Line> opening;
  std::vector<Line> closing;
};

// Built on the first call and kept until the program ends, so references into it stay valid. Entry
// n - 1 holds story n. The count of 7 is repeated as a literal in StoryListXml and WriteStories,
// so a new chapter means changing those too.
const std::vector<Chapter>& Chapters() {
  static const std::vector<Chapter> chapters = {
      {"The Road Out", "出發之路", {"story01"}, {"z_bandit01", "z_dagger01"}, "giggs", "lucas", "sing", "ball",
       {{"lucas", "Bandits on the old road again. Stay behind me.", "舊路上又有山賊了，跟在我後面。"},
        {"giggs", "This road is mine. Pay the toll or turn back.", "這條路是我的，留下買路錢，不然就回頭。"}},
       {{"giggs", "Fine... the road is yours. For today.", "好吧……今天就讓路給你。"}}},
      {"Forest of Whispers", "低語之森", {"story02a", "story02b", "story02c"}, {"z_villager01", "z_sickle01", "z_bandit01"},
       "jason", "shawn", nullptr, "five_shots",
       {{nullptr, "Night falls over the forest.", "夜色籠罩森林。"},
        {"shawn", "Someone has been setting traps here.", "有人在這裡設下陷阱。"}},
       {{"jason", "You read the woods well, archer.", "弓手，你很懂這片森林。"}}},
      {"The Stone Pass", "石關", {"story03a", "story03b", "story03c", "story03d"},
       {"z_infantry01", "z_archer01", "z_swordsman01", "z_axeman"}, "gordon", "jenny", "drill", nullptr,
       {{"jenny", "The pass is held by the iron guard.", "關口被鐵衛把守著。"},
        {"gordon", "No one crosses without my word.", "沒有我的允許，誰也別想過去。"}},
       {{"gordon", "Go on, then. The pass is open.", "去吧，關口為你們開著。"}}},
      {"Sands of Ember", "餘燼沙海", {"story04a", "story04b", "story04c"}, {"z_bandit01", "z_dagger01", "z_wrestler"},
       "heater", "drew", "super_punch", nullptr,
       {{"drew", "The heat here could melt a blade.", "這裡的熱浪能熔化刀刃。"},
        {"heater", "Then let us see what it does to you!", "那就看看它對你有什麼作用！"}},
       {{"heater", "Enough. My fire has burned out.", "夠了，我的火焰已經熄滅。"}}},
      {"Frozen Vow", "冰封誓言", {"story05a", "story05b"}, {"z_iceman", "z_sorcerer01"}, "iczzy", "taylor", nullptr, "laser",
       {{"taylor", "The ice moves by itself. Magic is near.", "冰自己在移動，附近有魔法。"},
        {"iczzy", "Leave this valley, or freeze in it.", "離開這個山谷，否則就凍死在這裡。"}},
       {{"iczzy", "Your warmth... I had forgotten it.", "你的溫暖……我早已忘記了。"}}},
      {"Prison of Night", "夜之牢", {"story06a", "story06b", "story06c", "story06d"},
       {"z_skull", "z_swordsman01", "z_cavalry01", "z_infantry01"}, "livermore", "leo", "sing", "ball",
       {{"leo", "The prisoners are below. Quickly!", "囚犯就在下面，快！"},
        {"livermore", "You walk into my hall uninvited.", "你們不請自來，闖進我的大殿。"}},
       {{"leo", "The cells are open. Everyone, run!", "牢門打開了，大家快跑！"}}},
      {"The Last Banner", "最後的旗幟", {"story07a", "story07b", "story07c", "story07d"},
       {"z_cavalry01", "z_archer01", "z_skull", "z_sorcerer01"}, "azrael", "eason", "dragon_punch", "ball1",
       {{"eason", "Every army has gathered for this day.", "所有軍隊都為這一天聚集。"},
        {"azrael", "Then let this be the end of all of you.", "那就讓這成為你們所有人的終結。"}},
       {{"eason", "It is over. Raise the banner.", "結束了，升起旗幟吧。"}}},
  };
  return chapters;
}

// The index i is the line's position within its own scene and starts from 0 again in the closing
// scene. For narration the speaker element is left out rather than written empty.
void Talk(std::ostringstream& x, const Line& l, int i) {
  x << "        <a><t>";
  if (l.speaker) x << "<s>" << l.speaker << "</s>";
  x << "<i>" << i << "</i><en>" << l.en << "</en><b5>" << l.b5 << "</b5></t></a>\n";
}

// The opening scene: the boss with a sword at its side and a rider on a
// steed, walks, waits and instant moves between the talk lines.
void OpeningDrama(std::ostringstream& x, const Chapter& c, const char* state) {
  x << "      <drama><state>" << state << "</state>\n";
  x << "        <o><s>" << c.boss << "</s><id>boss</id><f>1</f><t>1</t><x>900</x><z>500</z></o>\n";
  x << "        <o><ite>Sword</ite><id>blade</id><att>boss</att><x>940</x><y>-60</y><z>500</z><t>1</t></o>\n";
  x << "        <o><s>horse</s><id>steed</id><f>1</f><t>1</t><x>1300</x><z>600</z></o>\n";
  // The rider names the steed by its id and starts at the same coordinates, so the two entries
  // must be moved together.
  x << "        <o><s>" << c.soldiers[0] << "</s><id>rider</id><rid>steed</rid><a>b</a><f>1</f><t>1</t><x>1300</x>"
    << "<z>600</z></o>\n";
  x << "        <o><s>" << c.ally << "</s><id>ally</id><f>0</f><x>200</x><z>600</z></o>\n";
  x << "        <a><a><id>ally</id><x>600</x><z>560</z><f>0</f></a><a><id>sfx</id><ac>4</ac></a></a>\n";
  // A strike, waited for until it lands; a shot away from the others, waited
  // for until it leaves the hand. Names shared by several action groups would
  // end in the last group that has them (the riding one), so only moves.
  if (c.strike) {
    x << "        <a><a><id>ally</id><ac>" << c.strike << "</ac></a></a>\n"
      << "        <a><a><id>ally</id><wac>K</wac></a></a>\n";
  }
  // The shot sets f to 1, and the last step sets it back to 0 once the shot has left, before the
  // talk begins.
  if (c.shot) {
    x << "        <a><a><id>ally</id><ac>" << c.shot << "</ac><f>1</f></a></a>\n"
      << "        <a><a><id>ally</id><wac>CREOBJ</wac></a></a>\n        <a><a><id>ally</id><f>0</f></a></a>\n";
  }
  if (!c.opening.empty()) Talk(x, c.opening[0], 0);
  x << "        <a><a><id>boss</id><ac>somersault</ac></a><a><id>rider</id><ac>run_fixed_speed</ac></a></a>\n";
  x << "        <a><a><id>boss</id><wac>stand</wac></a><a><id>ally</id><ac>inv</ac></a></a>\n";
  for (size_t n = 1; n < c.opening.size(); ++n) Talk(x, c.opening[n], static_cast<int>(n));
  x << "        <a><a><id>blade</id><x>700</x><y>0</y><z>560</z></a><a><id>boss</id><ac>guard</ac></a>"
    << "<a><id>rider</id><ac>brknow</ac></a></a>\n";
  x << "      </drama>\n";
}

// The closing scene, started after the last wave: the boss falls, dizzy, and
// the ally walks over while the side walks right.
void ClosingDrama(std::ostringstream& x, const Chapter& c) {
  // The boss and the ally are declared again here with their own start positions, so this scene
  // does not rely on where the opening left them.
  x << "      <drama><state>start_and_kill_soldiers_full_hp_hero</state>\n";
  x << "        <o><s>" << c.boss << "</s><id>boss</id><f>1</f><t>1</t><x>900</x><z>500</z></o>\n";
  x << "        <o><s>" << c.ally << "</s><id>ally</id><f>0</f><x>300</x><z>600</z></o>\n";
  x << "        <a><a><id>boss</id><ac>hp1</ac></a></a>\n        <a><a><id>boss</id><ac>dizzy</ac></a></a>\n";
  for (size_t n = 0; n < c.closing.size(); ++n) Talk(x, c.closing[n], static_cast<int>(n));
  x << "        <a><a><id>boss</id><ac>fall</ac></a><a><id>ally</id><x>700</x><z>520</z><f>0</f></a></a>\n";
  x << "        <a><a><id>ally</id><wac>STAND</wac></a></a>\n";
  x << "      </drama>\n";
}

// A wave of soldiers by group, one by a draw of side, and in the first
// section a villager to hire. The first chapter's enemies are weak.
void Wave(std::ostringstream& x, const Chapter& c, size_t s, int hp) {
  x << "  <bar>\n";
  // The remainder lets a chapter have more sections than soldiers. In a chapter with four of each,
  // section 3 spawns soldiers[3] three times in group 3, then wraps to soldiers[0] for the single
  // one in group 4. The groups stay within 0 to 5.
  const std::string& soldier = c.soldiers[s % c.soldiers.size()];
  x << "    <obj><id>" << soldier << "</id><times>3</times><grp>" << s % 6 << "</grp><x>-200</x><x1>-400</x1>"
    << "<zr>300</zr><z>300</z><hp>" << hp << "</hp><po>potion_red</po><ratio>2</ratio></obj>\n";
  // The extra h element goes to the second section alone, so a chapter with one background never
  // gets it.
  x << "    <obj><id>" << c.soldiers[(s + 1) % c.soldiers.size()] << "</id><times>1</times><grp>" << (s + 1) % 6
    << "</grp><hp>" << hp << "</hp><facing>-99</facing>" << (s == 1 ? "<h>o</h>" : "") << "</obj>\n";
  if (s == 0) x << "    <obj><id>z_villager01</id><toHire/><times>2</times><x>400</x><facing>0</facing></obj>\n";
  x << "  </bar>\n";
}

std::string StoryBody(const Chapter& c, const std::string& id, int level, bool weak) {
  std::ostringstream x;
  x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<story>\n  <storyid>" << id << "</storyid>\n  <storylevel>"
    << level << "</storylevel>\n";
  // Weak lowers the soldiers from 100 to 15 and the boss from 200 to 30, and also drops the
  // thunder effect near the end.
  const int hp = weak ? 15 : 100;
  for (size_t s = 0; s < c.bgs.size(); ++s) {
    x << "  <bar>\n    <bg><bgid>" << c.bgs[s] << "</bgid><x>300</x><z>500</z><facing>0</facing></bg>\n";
    x << "    <left>0</left><right>2400</right><bot>1000</bot>\n";
    x << "    <bgm>" << (s == 0 ? "02.mp3" : "05.mp3") << "</bgm>\n";
    // The title and the opening drama belong to the first section; later ones fade in from the
    // black that the section before them ended on.
    if (s == 0) {
      x << "    <effect>showTitle</effect>\n";
      OpeningDrama(x, c, "start");
    } else {
      x << "    <effect>fadeFromBlack</effect><walk>right</walk>\n";
    }
    x << "  </bar>\n";
    // Ends the opening drama in a bar of its own, ahead of the first wave.
    if (s == 0) x << "  <bar><drama><state>end</state></drama><effect>shutterOpen</effect></bar>\n";
    Wave(x, c, s, hp);
    // The stage opens to the right once the wave is beaten.
    x << "  <bar><right>" << (s + 1 == c.bgs.size() ? 3600 : 2400) << "</right><effect>clearCount</effect></bar>\n";
    // Written between sections but not after the last, because the boss wave that follows the loop
    // takes place on the last background.
    if (s + 1 < c.bgs.size()) x << "  <bar><effect>fadeToBlackFast</effect></bar>\n";
  }
  x << "  <bar>\n    <effect>cavalry_coming</effect>\n";
  x << "    <obj><id>" << c.boss << "</id><hp>" << (weak ? 30 : 200) << "</hp><mp>300</mp><mmp>3000</mmp><linv/>"
    << "<grp>5</grp><bossGrp>5</bossGrp><x>-300</x><n>" << c.boss << "</n></obj>\n";
  x << "    <obj><id>" << c.soldiers[0] << "</id><hp>" << hp << "</hp><grp>4</grp><bossGrp>5</bossGrp><x>-500</x>"
    << "<h>pm</h></obj>\n  </bar>\n";
  if (!weak) x << "  <bar><effect>curse_of_thunder</effect></bar>\n";
  x << "  <bar><effect>blink</effect></bar>\n";
  // ClosingDrama writes just the drama element, so the enclosing bar is opened here and closed
  // after it. The walk in the next bar refers to the ally by the id that this drama declares, so
  // it has to follow.
  x << "  <bar>\n";
  ClosingDrama(x, c);
  x << "  </bar>\n  <bar><walk>right</walk><drama><a><a><id>ally</id><x>900</x><z>560</z></a></a></drama></bar>\n";
  x << "  <bar><effect>fadeToBlack</effect></bar>\n";
  x << "  <bar><drama><state>end</state></drama><effect>storyend</effect></bar>\n</story>\n";
  return x.str();
}

}  // namespace

std::string StoryListXml() {
  std::ostringstream x;
  x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<storylist>\n";
  // Ten entries are listed but the table has seven. The n <= 7 tests keep the index in range, and
  // entries 8 to 10 get the placeholder title with the last chapter's final background.
  for (int n = 1; n <= 10; ++n) {
    const auto& cs = Chapters();
    const char* en = n <= 7 ? cs[n - 1].en : "To be continued";
    const char* b5 = n <= 7 ? cs[n - 1].b5 : "未完待續";
    const std::string bg = n <= 7 ? cs[n - 1].bgs[0] : "story07d";
    // Pads the number to two digits: 9 gives story09 and 10 gives story10.
    x << "  <story><storyid>story" << (n < 10 ? "0" : "") << n << "</storyid><bgid>" << bg
      << "</bgid><storyname><en>" << en << "</en><b5>" << b5 << "</b5></storyname></story>\n";
  }
  x << "</storylist>\n";
  return x.str();
}

// Takes 1 to 7; at() throws std::out_of_range for anything else, including 0, whose index of -1
// turns into a huge unsigned value. The level is five times the number, so story 3 gets 15. The
// fixed "story0" prefix suits one-digit numbers.
std::string StoryXml(int number) {
  const Chapter& c = Chapters().at(number - 1);
  return StoryBody(c, std::string("story0") + std::to_string(number), number * 5, number == 1);
}

// Keeps chapter order and does not remove duplicates, so a background shared by two chapters would
// be listed twice.
std::vector<std::string> StoryBackgrounds() {
  std::vector<std::string> v;
  for (const auto& c : Chapters()) v.insert(v.end(), c.bgs.begin(), c.bgs.end());
  return v;
}

void WriteStories(const FileSink& out) {
  // Copies the text byte for byte, without a terminating zero, so the multi-byte characters pass
  // through unchanged.
  auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  out(PackFile{"story/storylist.xml", bytes(StoryListXml())});
  for (int n = 1; n <= 7; ++n) out(PackFile{"story/story0" + std::to_string(n) + ".xml", bytes(StoryXml(n))});
}

}  // namespace content
