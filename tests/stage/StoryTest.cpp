/*
 * Feeds small XML texts to the readers of stories, bars, spawn entries and drama steps, and checks
 * the values they leave, above all for absent, malformed and out-of-range input. Most tests parse
 * a fragment and call one reader directly; the last ones go through the Global loaders with files
 * or raw bytes, where headers are registered first and bodies are attached by id. The story
 * registry and the trace sink are shared by the whole process, so the fixture resets both around a
 * test. Captured trace lines then show whether a problem was reported once, or not at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "data/Global.h"
#include "platform/api/Trace.h"
#include "stage/Story.h"
#include "stage/StoryXml.h"
#include "support/TempDir.h"

namespace {

// Copies the text byte for byte with no terminator added, because LoadStory takes a body as raw
// bytes.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Returns the document by value. The callers use the root of this temporary within the same full
// expression, so the tree stays alive until the reader has returned; storing a reference to the
// root beyond that statement would leave it dangling.
xml::Document Doc(const std::string& s) { return xml::Parse(std::string_view(s)); }

class StoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::Reset();
    trace::SetSink([this](const std::string& l) { traces.push_back(l); });
  }
  void TearDown() override {
    // The sink captures this fixture by pointer, so it has to be replaced before the fixture is
    // destroyed; a later trace would otherwise write into a dead vector.
    trace::SetSink({});
    Global::Reset();
  }
  // Points an embedded file at a real file in the temporary directory, so the loader under test
  // reads from disk. Binary mode keeps line ends as written, and the temporary stream closes at
  // the end of its statement, so the text is complete before the path is handed over.
  void WriteFile(EmbeddedFile& file, const std::string& name, const std::string& text) {
    auto p = dir.path() / name;
    std::ofstream(p, std::ios::binary) << text;
    file.path = p.string();
  }
  // Goes through LoadStoryBody instead of a bar reader, so the search for bars inside a story is
  // covered as well. A wrong count is a non-fatal failure, and an empty list gives null instead of
  // an out-of-range access. The shared pointer keeps the bar alive after the local Story is gone.
  std::shared_ptr<StoryBar> OneBar(const std::string& bar_xml) {
    Story s;
    s.LoadStoryBody(Doc("<story>" + bar_xml + "</story>").root);
    EXPECT_EQ(s.bar.size(), 1u);
    return s.bar.empty() ? nullptr : s.bar[0];
  }
  StoryObj Obj(const std::string& inner) {
    StoryObj o;
    o.LoadObj(Doc("<obj>" + inner + "</obj>").root);
    return o;
  }
  TempDir dir;
  std::vector<std::string> traces;
};

// An object built in code and one read from an element without children are different states.
// Construction leaves the optional texts unset, while the readers turn many absent children into
// an empty string, so has_value alone does not tell whether a loaded text was given.
TEST_F(StoryTest, ClassDefaultsDifferFromWhatTheReadersGiveAbsentElements) {
  StoryObj built;
  EXPECT_EQ(built.facing, 0);
  EXPECT_EQ(built.x, 0);
  StoryObj read = Obj("<id>z_bandit01</id>");
  EXPECT_EQ(read.facing, 1);
  EXPECT_EQ(read.x, -1);  // made non-zero, facing left
  ASSERT_TRUE(read.id.has_value());
  EXPECT_EQ(*read.id, std::vector<std::string>{"z_bandit01"});

  DramaObj o_built, o_read;
  o_read.LoadDramaObj(Doc("<o/>").root);
  EXPECT_FALSE(o_built.s.has_value());
  EXPECT_EQ(o_read.s, std::string());
  EXPECT_EQ(o_read.id, std::string());
  // Unlike s and id, this field stays unset even after reading, so an absent a can still be told
  // from an empty one.
  EXPECT_FALSE(o_read.a.has_value());
  EXPECT_EQ(o_read.c, -2);

  StoryBg b_built, b_read;
  b_read.LoadBg(Doc("<bg/>").root);
  EXPECT_FALSE(b_built.bgId.has_value());
  EXPECT_EQ(b_read.bgId, std::string());

  Story s_built, s_read;
  s_read.LoadStoryHeader(Doc("<story/>").root);
  EXPECT_FALSE(s_built.storyid.has_value());
  EXPECT_FALSE(s_built.storyname.has_value());
  EXPECT_EQ(s_read.storyid, std::string());
  EXPECT_EQ(s_read.bgid, std::string());
  // The reader creates the name map even when no name is given, so a loaded header has an empty
  // map where a built one has none.
  ASSERT_TRUE(s_read.storyname.has_value());
  EXPECT_TRUE(s_read.storyname->empty());

  DramaTalk t;
  EXPECT_EQ(t.a, "0");
  // These values also come out of the reader when a move omits the elements, as the test of drama
  // steps shows.
  DramaA m;
  EXPECT_EQ(m.x, -1);
  EXPECT_EQ(m.t, -2);
}

// An absent x becomes 1 with facing 0, and -1 with facing absent, because facing then reads as 1.
// A given x of -200 is kept although facing is 0, so the sign is chosen only for the missing
// value.
TEST_F(StoryTest, SpawnPositionFollowsFacingWhenXIsAbsent) {
  EXPECT_EQ(Obj("<id>a</id><facing>0</facing>").x, 1);
  EXPECT_EQ(Obj("<id>a</id>").x, -1);
  EXPECT_EQ(Obj("<id>a</id><x>-200</x><facing>0</facing>").x, -200);
}

TEST_F(StoryTest, WalkersTakeTheirLetterAndHalfHealth) {
  // Both wks and wk set the walker letter and copy it into a, but only wks leaves allowsom true.
  // Half health is a default and not a division: wk without hp gets 50, while the hp of 80 given
  // here stays 80.
  StoryObj wks = Obj("<id>a</id><wks>a</wks><hp>80</hp>");
  EXPECT_EQ(wks.wk, "a");
  EXPECT_EQ(wks.a, "a");
  EXPECT_EQ(wks.hp, 80);
  EXPECT_TRUE(wks.allowsom);

  StoryObj wk = Obj("<id>a</id><wk>b</wk><a>c</a>");
  EXPECT_EQ(wk.wk, "b");
  EXPECT_EQ(wk.a, "b");  // the walker letter wins over the element
  EXPECT_EQ(wk.hp, 50);
  EXPECT_FALSE(wk.allowsom);

  // These three elements are flags that count by being present; they carry no text.
  StoryObj plain = Obj("<id>a</id><nosom/><toHire/><linv/>");
  EXPECT_FALSE(plain.wk.has_value());
  EXPECT_FALSE(plain.allowsom);
  EXPECT_TRUE(plain.toHire);
  EXPECT_TRUE(plain.lie_invincible);
  EXPECT_EQ(plain.hp, 100);
}

TEST_F(StoryTest, SpawnListsAndOptionalNumbers) {
  // Repeated id and ratio elements are gathered into lists in document order, so their positions
  // can be relied on.
  StoryObj o = Obj("<id>z_a</id><id>z_b</id><ratio>0.5</ratio><ratio>1.25</ratio><grp>3</grp><bossGrp>2</bossGrp>"
                   "<zr>40</zr><times>4</times><mp>300</mp><mmp>3000</mmp><h>om</h><po>potion_red</po><n>boss</n>");
  EXPECT_EQ(*o.id, (std::vector<std::string>{"z_a", "z_b"}));
  EXPECT_EQ(*o.ratio, (std::vector<double>{0.5, 1.25}));
  EXPECT_EQ(o.grp, 3);
  EXPECT_EQ(o.bossGrp, 2);
  EXPECT_EQ(o.zr, 40);
  EXPECT_EQ(o.times, 4);
  EXPECT_EQ(o.mp, 300);
  EXPECT_EQ(o.mmp, 3000);
  EXPECT_EQ(o.h, "om");
  EXPECT_EQ(o.po, "potion_red");
  EXPECT_EQ(o.n, "boss");
  StoryObj none = Obj("<id>z_a</id>");
  // With no ratio element the list is unset, not empty, so it must be tested before it is
  // dereferenced.
  EXPECT_FALSE(none.ratio.has_value());
  EXPECT_EQ(none.bossGrp, -1);
}

// The fraction is dropped, so -3.9 gives -3 and not -4. Empty or unreadable text gives 0, which
// differs from an absent element: left would then keep its -1234.
TEST_F(StoryTest, NumbersCutTowardZeroAndBadTextIsZero) {
  const std::pair<const char*, int> cases[] = {{"12.7", 12}, {"-3.9", -3}, {"abc", 0}, {"", 0}, {" 7 ", 7}};
  for (const auto& [text, want] : cases) {
    auto bar = OneBar(std::string("<bar><left>") + text + "</left></bar>");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->left, want) << text;
  }
}

// Numbers beyond what their field can mean would spawn without end or
// overflow the world's arithmetic: each is skipped with one trace line and the
// field reads as if the element were absent; the rest of the entry stands.
TEST_F(StoryTest, NumbersOutsideWhatTheirFieldCanMeanAreSkipped) {
  // Each row pairs an out-of-range element with a check for the value its field has without that
  // element. The second row also shows that a bad ratio is dropped alone: 1e9 goes, 2 stays in the
  // list.
  const struct {
    const char* inner;
    std::function<bool(const StoryObj&)> holds;
  } kCases[] = {
      {"<ratio>1e9</ratio>", [](const StoryObj& o) { return !o.ratio.has_value(); }},
      {"<ratio>1e9</ratio><ratio>2</ratio>", [](const StoryObj& o) { return *o.ratio == std::vector<double>{2}; }},
      {"<ratio>-1</ratio>", [](const StoryObj& o) { return !o.ratio.has_value(); }},
      {"<times>2147483647</times>", [](const StoryObj& o) { return o.times == 1; }},
      {"<hp>2147483647</hp>", [](const StoryObj& o) { return o.hp == 100; }},
      {"<mmp>1e12</mmp>", [](const StoryObj& o) { return o.mmp == 0; }},
      {"<x>2147483647</x>", [](const StoryObj& o) { return o.x == -1; }},  // absent, then made non-zero
      {"<z>-2147483648</z>", [](const StoryObj& o) { return o.z == 0; }},
      {"<zr>1e300</zr>", [](const StoryObj& o) { return o.zr == 0; }},
      {"<grp>6</grp>", [](const StoryObj& o) { return o.grp == 0; }},
      {"<bossGrp>-2</bossGrp>", [](const StoryObj& o) { return o.bossGrp == -1; }},
      {"<facing>5</facing>", [](const StoryObj& o) { return o.facing == 1; }},
  };
  for (const auto& c : kCases) {
    // Clearing here makes the count below belong to this row alone.
    traces.clear();
    const StoryObj o = Obj(std::string("<id>z_a</id><y>-60</y>") + c.inner);
    EXPECT_TRUE(c.holds(o)) << c.inner;
    EXPECT_EQ(o.y, -60) << c.inner;
    ASSERT_EQ(traces.size(), 1u) << c.inner;
    EXPECT_NE(traces[0].find("skipped"), std::string::npos) << traces[0];
  }
  // The ends of each range are kept.
  traces.clear();
  // The limits themselves are inside the ranges: 1000 is a valid times and 5 a valid grp, where 6
  // was refused above. A facing of -99 is accepted although 5 is not. The empty trace list at the
  // end proves that the values were read and not replaced by defaults.
  const StoryObj edge = Obj("<id>z_a</id><ratio>20</ratio><times>1000</times><x>-100000</x><grp>5</grp>"
                            "<facing>-99</facing><hp>10000</hp>");
  EXPECT_EQ(*edge.ratio, std::vector<double>{20});
  EXPECT_EQ(edge.times, 1000);
  EXPECT_EQ(edge.x, -100000);
  EXPECT_EQ(edge.grp, 5);
  EXPECT_EQ(edge.facing, -99);
  EXPECT_EQ(edge.hp, 10000);
  EXPECT_TRUE(traces.empty());

  // The same rule holds in the other readers, with a different fallback in each: -1234 for a bar
  // limit, 0 for the background's x, and -2 for the c of a drama object and for the t of a move.
  // The valid right and x beside them are kept.
  auto bar = OneBar("<bar><left>3e9</left><right>2400</right><bg><x>1e6</x></bg><drama><o><c>99</c></o>"
                    "<a><a><id>lucas</id><t>1000</t><x>100</x></a></a></drama></bar>");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->left, -1234);
  EXPECT_EQ(bar->right, 2400);
  EXPECT_EQ(bar->bg->x, 0);
  EXPECT_EQ((*bar->drama->o)[0]->c, -2);
  // The element a has two meanings by depth: the outer list holds the drama steps, and the inner
  // list holds the moves of one step.
  const auto& move = *(*(*bar->drama->a)[0]->a)[0];
  EXPECT_EQ(move.t, -2);
  EXPECT_EQ(move.x, 100);
}

TEST_F(StoryTest, BarReadsItsElementsAndKeepsUnsetLimits) {
  auto bar = OneBar(
      "<bar><right>3000</right><bgm>05.mp3</bgm><walk>right</walk><effect>showTitle</effect>"
      "<bg><bgid>forest</bgid><x>100</x><z>300</z><facing>1</facing></bg>"
      "<obj><id>z_bandit01</id></obj><hide><obj><id>hidden</id></obj></hide><obj><id>z_woman01</id></obj></bar>");
  ASSERT_TRUE(bar);
  // -1234 marks a limit that was not given, so code using the limits has to test for it before
  // treating them as positions.
  EXPECT_EQ(bar->left, -1234);
  EXPECT_EQ(bar->bot, -1234);
  EXPECT_EQ(bar->right, 3000);
  EXPECT_EQ(bar->bgm, "05.mp3");
  EXPECT_EQ(bar->walk, "right");
  EXPECT_EQ(bar->effect, "showTitle");
  ASSERT_TRUE(bar->bg);
  EXPECT_EQ(bar->bg->bgId, "forest");
  EXPECT_EQ(bar->bg->x, 100);
  EXPECT_EQ(bar->bg->z, 300);
  EXPECT_EQ(bar->bg->facing, 1);
  ASSERT_TRUE(bar->obj.has_value());
  // The text has three obj elements, but the one inside hide is left out, and the other two keep
  // their order.
  ASSERT_EQ(bar->obj->size(), 2u);
  EXPECT_EQ((*(*bar->obj)[1]->id)[0], "z_woman01");
  EXPECT_FALSE(bar->drama);

  // Nothing is filled in for an empty bar: the list and the music stay unset, unlike the texts of
  // a background, which read as empty.
  auto empty = OneBar("<bar/>");
  EXPECT_FALSE(empty->obj.has_value());
  EXPECT_FALSE(empty->bgm.has_value());
}

// A step has either t or a set, and the unset one tells a consumer which kind it is. The first
// step in the text holds both a line and a move; the line wins and the move is dropped.
TEST_F(StoryTest, DramaStepsKeepALineOrMovesNeverBoth) {
  auto bar = OneBar(
      "<bar><drama><state>start</state>"
      "<o><s>lucas</s><id>l</id><f>1</f><x>500</x><c>-3</c></o><o><ite>TORCH</ite><att>l</att></o>"
      "<a><t><s>lucas</s><en>Hello</en><b5>Hi</b5></t><a><id>l</id></a></a>"
      "<a><t><n>narrator</n><en>Night falls</en></t></a>"
      "<a><t><s>drew</s><n>drew_name</n><a>d</a><team>1</team><i>4</i></t></a>"
      "<a><a><id>l</id><ac>kneel</ac></a><a><id>sfx</id><ac>12</ac><x>700</x><z>300</z><y>0</y><f>0</f>"
      "<t>1</t><c>-2</c><wac>K</wac></a></a>"
      "</drama></bar>");
  ASSERT_TRUE(bar && bar->drama);
  const auto& d = *bar->drama;
  EXPECT_EQ(d.state, "start");
  ASSERT_EQ(d.o->size(), 2u);
  EXPECT_EQ((*d.o)[0]->s, "lucas");
  EXPECT_EQ((*d.o)[0]->f, 1);
  EXPECT_EQ((*d.o)[0]->x, 500);
  EXPECT_EQ((*d.o)[0]->c, -3);
  EXPECT_EQ((*d.o)[1]->ite, "TORCH");
  EXPECT_EQ((*d.o)[1]->att, "l");
  ASSERT_EQ(d.a->size(), 4u);

  const auto& first = *(*d.a)[0];
  ASSERT_TRUE(first.t);
  EXPECT_FALSE(first.a.has_value());
  EXPECT_EQ(first.t->s, "lucas");
  // Without an n element the name falls back to s. The reverse does not happen: the narration
  // below has only n, and its s stays unset.
  EXPECT_EQ(first.t->n, "lucas");
  EXPECT_EQ(first.t->txt.at("en"), "Hello");
  EXPECT_EQ(first.t->txt.at("b5"), "Hi");
  EXPECT_EQ(first.t->a, "0");

  const auto& narration = *(*d.a)[1]->t;
  EXPECT_FALSE(narration.s.has_value());
  EXPECT_EQ(narration.n, "narrator");
  // A language that was not given has no entry at all, so a lookup with at would throw for it.
  EXPECT_EQ(narration.txt.count("b5"), 0u);

  const auto& named = *(*d.a)[2]->t;
  EXPECT_EQ(named.n, "drew_name");
  EXPECT_EQ(named.a, "d");
  EXPECT_EQ(named.team, 1);
  EXPECT_EQ(named.i, 4);

  const auto& moves = *(*d.a)[3];
  EXPECT_FALSE(moves.t);
  ASSERT_EQ(moves.a->size(), 2u);
  const DramaA& only = *(*moves.a)[0];
  EXPECT_EQ(only.id, "l");
  EXPECT_EQ(only.ac, "kneel");
  EXPECT_EQ(only.x, -1);
  EXPECT_EQ(only.y, -1);
  EXPECT_EQ(only.f, -1);
  EXPECT_EQ(only.t, -2);
  // An absent c is -1 in a move but -2 in a drama object, so the two defaults must not be mixed
  // up.
  EXPECT_EQ(only.c, -1);
  EXPECT_EQ(only.z, 0);
  EXPECT_FALSE(only.wac.has_value());
  const DramaA& full = *(*moves.a)[1];
  EXPECT_EQ(full.x, 700);
  EXPECT_EQ(full.z, 300);
  // Zero is a real value for y and f, distinct from the -1 that stands for an absent one.
  EXPECT_EQ(full.y, 0);
  EXPECT_EQ(full.f, 0);
  EXPECT_EQ(full.t, 1);
  EXPECT_EQ(full.c, -2);
  EXPECT_EQ(full.wac, "K");
}

TEST_F(StoryTest, ListAndBodiesLoadFromTheCarriedFiles) {
  // The list supplies only headers; bars and level come later, from the body file of the same id.
  WriteFile(Global::storylist_xml, "list.xml",
            "<storylist><story><storyid>story01</storyid><bgid>forest</bgid>"
            "<storyname><en>The Road</en><b5>Lu</b5></storyname></story>"
            "<story><storyid>story08</storyid></story></storylist>");
  WriteFile(Global::story01_xml, "s1.xml",
            "<story><storyid>story01</storyid><storylevel>7</storylevel><bar><left>10</left></bar>"
            "<hide><bar><left>20</left></bar></hide><bar/></story>");
  Global::LoadStoryList();
  ASSERT_EQ(Global::story.size(), 2u);
  auto s = Global::storyHash.at("story01");
  // The list and the hash share one Story object, so a body loaded through the id is also seen
  // through the list.
  EXPECT_EQ(s, Global::story[0]);
  EXPECT_EQ(s->bgid, "forest");
  EXPECT_EQ(s->storyname->at("en"), "The Road");
  EXPECT_EQ(s->storyname->at("b5"), "Lu");

  Global::LoadStoryWithID("story01");
  EXPECT_TRUE(s->bodyLoaded);
  EXPECT_EQ(s->level, 7);
  // Of the three bars in the file, the hidden one is left out, and the empty one still counts.
  ASSERT_EQ(s->bar.size(), 2u);
  EXPECT_EQ(s->bar[0]->left, 10);
  // Loading again must not append: a second reading of the body would make four bars out of two.
  Global::LoadStoryWithID("story01");
  EXPECT_EQ(s->bar.size(), 2u);

  // This story has a header but was given no body file here. The load returns quietly, leaving it
  // unloaded and without a trace.
  Global::LoadStoryWithID("story08");
  EXPECT_FALSE(Global::storyHash.at("story08")->bodyLoaded);
  EXPECT_TRUE(Global::storyHash.at("story08")->bar.empty());
  EXPECT_TRUE(traces.empty());
}

TEST_F(StoryTest, BodyOfAnotherIdIsReadAfterAWarning) {
  auto s = std::make_shared<Story>();
  s->storyid = "story02";
  Global::storyHash["story02"] = s;
  // The requested id decides which header receives the body. The id inside the body is only
  // compared with it, so the bar still lands in story02 and the mismatch costs one warning.
  Global::LoadStory(Bytes("<story><storyid>story05</storyid><bar/></story>"), "story02");
  EXPECT_EQ(s->bar.size(), 1u);
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0], "warning 1443.  header story02 is loading body story05");
}

TEST_F(StoryTest, BadFilesAreReportedAndLeaveNothingHalfRead) {
  // The body itself is well formed, so the report can only come from the id having no registered
  // header.
  Global::LoadStory(Bytes("<story/>"), "nobody");
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0], "Error! t928.  story header not loaded");

  auto s = std::make_shared<Story>();
  s->storyid = "story03";
  Global::storyHash["story03"] = s;
  // The first body holds a complete bar before it breaks off, so an empty bar list shows that
  // nothing is kept from a text that fails later. The third is well formed and is refused for its
  // size alone: 5 << 20 is 5,242,880 spaces.
  const std::string bad_bodies[] = {
      "<story><bar><left>1</left></bar>",                                           // truncated
      "<!DOCTYPE story [<!ENTITY x \"boom\">]><story><bar>&x;</bar></story>",         // entity declarations
      std::string("<story>") + std::string(5 << 20, ' ') + "</story>",              // oversized
      "\x89PNG not xml at all"};
  // One header serves all the bodies, so anything left behind by a failed load would show up in
  // the next round.
  for (const auto& body : bad_bodies) {
    traces.clear();
    Global::LoadStory(Bytes(body), "story03");
    EXPECT_FALSE(s->bodyLoaded);
    EXPECT_TRUE(s->bar.empty());
    ASSERT_EQ(traces.size(), 1u);
    // A result of 0 from rfind with start 0 means the line begins with this prefix; the detail
    // after it is not compared.
    EXPECT_EQ(traces[0].rfind("Error! t212943. ", 0), 0u) << traces[0];
  }

  traces.clear();
  WriteFile(Global::storylist_xml, "bad.xml", "<storylist><story>");
  Global::LoadStoryList();
  EXPECT_TRUE(Global::story.empty());
  ASSERT_EQ(traces.size(), 1u);
  // The space after t212 is part of the check: without it the prefix would also match the t212943
  // of a failed body.
  EXPECT_EQ(traces[0].rfind("Error! t212 ", 0), 0u);
}

}  // namespace
