/*
 * Checks what loading a sprite file does beyond decoding it: registering the sprite, turning
 * stored positions and names into links, borrowing poses from another sprite, and refusing
 * malformed or oversized input. Most tests build a sprite in memory, write it with WriteSptFile
 * and load it back through Read or ErrorOf, so the loaded objects are separate from those the test
 * built. Loading works through the global tables. Attacks, points and lender sprites must be in
 * place before the read, and tables are cleared between turns that reuse a path, because a
 * registered path is not read again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpriteEnv.h"
#include "core/G.h"
#include "data/Global.h"
#include "platform/codec/amf/Amf.h"
#include "platform/codec/zlib/Zlib.h"
#include "sprite/Attack.h"
#include "sprite/SptFileWriter.h"
#include "sprite/SptFixture.h"

namespace {

using sprite_env::SpriteEnv;

std::shared_ptr<Frame> NamedFrame(const std::string& name, int32_t index) {
  auto f = std::make_shared<Frame>();
  f->name = name;
  f->index = index;
  f->dbx1 = 1;
  f->cx1 = 0;
  return f;
}

std::shared_ptr<Spt> Sprite(const std::string& id, int32_t frames) {
  auto s = std::make_shared<Spt>();
  s->id = id;
  s->name = id;
  // Only frame 0 is named, so the frames get the labels run.0, run.1 and so on, and each index
  // equals its position.
  for (int32_t k = 0; k < frames; ++k) s->frame.push_back(NamedFrame(k == 0 ? "run" : "", k));
  return s;
}

// Writes the sprite and loads it back under a path made from its id. The result also stays
// registered globally, so a second call with the same id returns the first sprite unless the
// tables are cleared.
std::shared_ptr<Spt> Read(const Spt& s, RecordForm form = RecordForm::Amf3) {
  return Spt::LoadFromCompressedBytes(WriteSptFile(s, form), "spt_data/" + s.id + ".spt");
}

// Returns the message of the exception a load throws, or "no error". A load that succeeds leaves
// its sprite registered under the path, which would hide the contents of the next file given the
// same one.
std::string ErrorOf(const std::vector<uint8_t>& file, const std::string& path = "spt_data/bad.spt") {
  try {
    Spt::LoadFromCompressedBytes(file, path);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

class SptReadTest : public ::testing::Test {
 protected:
  SpriteEnv env;
};

// Runs once per record form. A load has to enter the sprite under its path and its id, give
// "global" its fixed role and remove the mark that it is being loaded.
TEST_F(SptReadTest, RegistersTheSpriteAndItsFixedRoles) {
  for (RecordForm form : {RecordForm::Amf0, RecordForm::Amf3}) {
    // Without this reset the second turn would get the first turn's sprite back and never read the
    // other form.
    Global::spt.clear();
    Global::sptHash.clear();
    Spt::globalSpt.reset();
    Global::spt_is_being_loaded["global"] = true;
    auto global = Read(*Sprite("global", 2), form);
    ASSERT_TRUE(global);
    EXPECT_EQ(Global::spt["spt_data/global.spt"].value, global);
    EXPECT_EQ(Global::sptHash["global"], global);
    EXPECT_EQ(Spt::globalSpt, global);
    EXPECT_FALSE(Global::spt_is_being_loaded.contains("global"));
    EXPECT_TRUE(global->lmed);
  }
  // A second "global" under another path keeps the first in its role.
  auto first = Spt::globalSpt;
  auto again = Sprite("global", 1);
  Spt::LoadFromCompressedBytes(WriteSptFile(*again, RecordForm::Amf3), "spt_data/global2.spt");
  EXPECT_EQ(Spt::globalSpt, first);
}

// Three bytes that are no sprite file still return the registered sprite, so the path is looked up
// before the bytes are parsed.
TEST_F(SptReadTest, ARegisteredPathIsNotReadAgainEvenWhenBroken) {
  auto s = Read(*Sprite("lucas", 1));
  EXPECT_EQ(Spt::LoadFromCompressedBytes(std::vector<uint8_t>{1, 2, 3}, "spt_data/lucas.spt"), s);
}

// An empty message in a case means that any exception will do. All cases share one path, which
// works because a failed load registers nothing: had one registered, the next would have reported
// no error.
TEST_F(SptReadTest, MalformedFilesFailAndRegisterNothing) {
  auto good = WriteSptFile(*Sprite("lucas", 1), RecordForm::Amf3);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  RecordContainerWriter wrongMagic;
  wrongMagic.WriteText("Bg");
  RecordContainerWriter wrongType;
  wrongType.WriteText("Spt");
  wrongType.WriteValue(amf::Value(3.5));
  RecordContainerWriter noRecord;
  noRecord.WriteText("SptO");
  const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases = {
      {{}, "no bytes"},
      {truncated, ""},
      {wrongMagic.Finish(), "Invalid Sprite file."},
      {wrongType.Finish(), ""},
      {noRecord.Finish(), ""},
  };
  for (const auto& [file, message] : cases) {
    const std::string error = ErrorOf(file);
    EXPECT_NE(error, "no error");
    if (!message.empty()) {
      EXPECT_NE(error.find(message), std::string::npos) << error;
    }
  }
  EXPECT_TRUE(Global::spt.empty());
  EXPECT_TRUE(Global::sptHash.empty());
}

// Empty entries cost a byte of the file each but a whole slot in memory, and
// borrowing frames each get matrices for the lender's whole pose list: files
// that would make gigabytes of either are refused before they are made.
TEST_F(SptReadTest, FilesAskingForFarMoreMemoryThanTheirSizeAreRefused) {
  // One real frame followed by empty slots, 8,388,608 in all. They compress to almost nothing,
  // which the size check further down confirms.
  auto manyEmptyFrames = Sprite("empty", 1);
  manyEmptyFrames->frame.resize(size_t{8} << 20);  // 128 MB of frame slots from a few kB
  auto lender = Sprite("lender", 1);
  lender->frame[0]->limbPose.Mut().resize(100000);
  // The lender has to be registered before the borrower is read. Its 100,000 poses are acceptable
  // once, and the trouble comes from 200 frames each needing that many matrices, 20 million in
  // total.
  Read(*lender);
  auto borrower = Sprite("borrower", 200);  // about 1 GB of matrices
  borrower->refSpt = "lender";
  for (auto& f : borrower->frame) {
    f->rsi = 0;
    // A label made by Sprite: the lender's first frame is named "run".
    f->rsn = "run.0";
  }
  for (const auto& s : {manyEmptyFrames, borrower}) {
    for (RecordForm form : {RecordForm::Amf3, RecordForm::Amf0}) {
      const std::vector<uint8_t> file = WriteSptFile(*s, form);
      ASSERT_LT(file.size(), size_t{1} << 20);
      const std::string error = ErrorOf(file, "spt_data/" + s->id + ".spt");
      EXPECT_NE(error.find("too much for its size"), std::string::npos) << s->id << ": " << error;
      EXPECT_FALSE(Global::sptHash.contains(s->id));
    }
  }
}

// A record that is not a sprite's is read as a plain value before it is
// refused; a body of nulls made that value 40 bytes per body byte (a 58 kB
// file asked for 2.4 GB), so the values a read may make are bounded first.
TEST_F(SptReadTest, ABodyOfMillionsOfNullsIsRefusedBeforeItsValuesAreMade) {
  const uint32_t count = 8 << 20;  // 8 MB of body, 320 MB as values
  // The array length is shifted left with the low bit set, as AMF3 marks an inline array, then
  // split into three groups of seven bits and one of eight. 8,388,608 becomes 16,777,217, stored
  // as 0x84 0x80 0x80 0x01.
  const uint32_t header = count << 1 | 1;
  std::vector<uint8_t> body = {0, 4, 'S', 'p', 't', 'O', 0x09, static_cast<uint8_t>(header >> 22 | 0x80),
                               static_cast<uint8_t>((header >> 15 & 0x7F) | 0x80),
                               static_cast<uint8_t>((header >> 8 & 0x7F) | 0x80), static_cast<uint8_t>(header), 0x01};
  body.insert(body.end(), count, 0x01);
  const std::vector<uint8_t> file = amf::Write3(amf::Value(std::make_shared<amf::Bytes>(zlib::Deflate(body))));
  ASSERT_LT(file.size(), size_t{1} << 20);
  const std::string error = ErrorOf(file, "spt_data/nulls.spt");
  // The array asks for twice the limit of 4,194,304 values.
  EXPECT_NE(error.find("more than 4194304 values"), std::string::npos) << error;
  EXPECT_TRUE(Global::spt.empty());
}

// A cut or corrupt file that lost a frame's poses must not register.
TEST_F(SptReadTest, AFrameCarryingNeitherLmatNorLimbPoseFailsTheRead) {
  using sprite_fixture::List;
  using sprite_fixture::Object;
  struct Case {
    const char* what;
    amf::Value frame;
    bool reads;
  };
  const Case cases[] = {
      {"neither", Object("Data.Frame", {{"duration", amf::Value(2.0)}}), false},
      {"a null limbPose", Object("Data.Frame", {{"limbPose", amf::Value::Null()}}), false},
      {"an empty limbPose", Object("Data.Frame", {{"limbPose", List({})}}), true},
      {"lmat alone", Object("Data.Frame", {{"lmat", List({})}}), true},
  };
  for (const auto& c : cases) {
    for (RecordForm form : {RecordForm::Amf0, RecordForm::Amf3}) {
      Global::spt.clear();
      Global::sptHash.clear();
      amf::Value spt = Object("Data.Spt", {{"id", amf::Value(std::string("cut"))},
                                           {"frame", List({Object("Data.Frame", {{"limbPose", List({})}}), c.frame})}});
      // The magic goes with the record form, "SptO" for AMF3 and "Spt" for AMF0, so both have to
      // change together.
      const auto file = sprite_fixture::File(form == RecordForm::Amf3 ? "SptO" : "Spt",
                                             {sprite_fixture::RecordItem(spt, form)});
      const std::string error = ErrorOf(file, "spt_data/cut.spt");
      if (c.reads) {
        EXPECT_EQ(error, "no error") << c.what;
        EXPECT_TRUE(Global::sptHash.count("cut")) << c.what;
      } else {
        EXPECT_NE(error.find("frame 1 carries neither lmat nor limbPose"), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(Global::spt.empty()) << c.what;
        EXPECT_TRUE(Global::sptHash.empty()) << c.what;
      }
    }
  }
}

// Links that would make frames hold each other for ever are dropped with a line.
TEST_F(SptReadTest, FramesBorrowingThroughACycleLoseTheClosingLink) {
  auto s = Sprite("lucas", 5);
  s->frame[1]->refIndex = 1;    // itself
  s->frame[2]->refIndex = 3;    // 2 -> 3 -> 2
  s->frame[3]->refIndex_2 = 2;
  s->frame[4]->refIndex = 2;    // into the cycle, not part of it
  auto read = Read(*s);
  // Watches a frame from the cycle without keeping it alive. After the sprite and both global
  // tables let go, it can only still exist if frames own each other.
  std::weak_ptr<Frame> watched = read->frame[2];
  EXPECT_EQ(read->frame[1]->ref, nullptr);
  EXPECT_EQ(read->frame[2]->ref, read->frame[3]);
  // The link from 2 to 3 is kept and the one back from 3 to 2 is dropped, because that is the one
  // that would close the circle. Frame 4 may still point into it.
  EXPECT_EQ(read->frame[3]->ref_2, nullptr);
  EXPECT_EQ(read->frame[4]->ref, read->frame[2]);
  EXPECT_EQ(env.CountTraces("Warning - lucas: frame 1 borrows from frame 1 through a cycle; link dropped"), 1);
  EXPECT_EQ(env.CountTraces("Warning - lucas: frame 3 borrows from frame 2 through a cycle; link dropped"), 1);
  read.reset();
  Global::spt.clear();
  Global::sptHash.clear();
  EXPECT_TRUE(watched.expired());
}

// A named frame starts a run at .0 and unnamed frames after it count on. Before the first name
// there is no run to count, so frame 1 also gets .0 and collides with frame 0. The second "N"
// collides with frame 2, is renamed with the error mark, and frame 10 counts on under the marked
// name. A null frame gets an empty label, which keeps the labels aligned with the frames.
TEST_F(SptReadTest, FrameLabelsCountRunsAndMarkCollisions) {
  auto s = std::make_shared<Spt>();
  const std::vector<std::string> names = {"", "", "N", "", "", "M", "", "", "", "N", ""};
  for (size_t k = 0; k < names.size(); ++k) s->frame.push_back(NamedFrame(names[k], static_cast<int32_t>(k)));
  s->frame.push_back(nullptr);
  s->GenFH();
  const std::vector<std::string> labels = {".0",  "//<Err>Exists@0-.0", "N.0",  "N.1", "N.2", "M.0",
                                           "M.1", "M.2",                "M.3",  "//<Err>Exists@2-N.0",
                                           "//<Err>Exists@2-N.1", ""};
  ASSERT_EQ(s->fn.size(), labels.size());
  for (size_t k = 0; k < labels.size(); ++k) {
    EXPECT_EQ(s->fn[k], labels[k]) << k;
    if (!labels[k].empty()) {
      EXPECT_EQ(s->fh[labels[k]], static_cast<int32_t>(k));
    }
  }
  EXPECT_EQ(s->frame[9]->name, "//<Err>Exists@2-N");
}

TEST_F(SptReadTest, StaminaRateIsDerivedAndBounded) {
  struct Case {
    double st_rate, runSpeedX, expected;
  };
  const Case cases[] = {{0, 24, 1}, {0, 30, 1.1}, {0, 12, 0.9}, {0.5, 24, 0.9}, {2, 24, 1.1}, {1.05, 24, 1.05}};
  int n = 0;
  for (const Case& c : cases) {
    // Each case needs its own id, since the id makes the path and a known path is not read again.
    auto s = Sprite("s" + std::to_string(n++), 1);
    s->st_rate = c.st_rate;
    s->runSpeedX = c.runSpeedX;
    EXPECT_DOUBLE_EQ(Read(*s)->st_rate, c.expected) << c.st_rate << " " << c.runSpeedX;
  }
}

// Scaling touches only the first four matrix members: at pic_r 2 a character's 1 becomes 2 while
// the offset stays (10, 20). The "global" and "item" sprites are left as stored, and so is a
// character at pic_r 1.1.
TEST_F(SptReadTest, PictureScaleIsMadeUpInTheDrawMatricesOfCharactersOnly) {
  struct Case {
    double pic_r;
    std::string id;
    Matrix expected;
  };
  const Case cases[] = {{2, "lucas", {2, 0, 0, 2, 10, 20}},
                        {2, "global", {1, 0, 0, 1, 10, 20}},
                        {2, "item", {1, 0, 0, 1, 10, 20}},
                        {1, "lucas", {1, 0, 0, 1, 10, 20}},
                        {1.1, "lucas", {1, 0, 0, 1, 10, 20}}};
  for (const Case& c : cases) {
    Global::spt.clear();
    Global::sptHash.clear();
    // A fixed role keeps its first holder, so both roles are emptied before the next sprite is
    // read.
    Spt::globalSpt.reset();
    Spt::itemSpt.reset();
    G::pic_r = c.pic_r;
    Spt::Mrx = Matrix{c.pic_r, 0, 0, c.pic_r, 0, 0};
    auto s = Sprite(c.id, 2);
    auto lz = std::make_shared<LZ>();
    lz->m = Matrix{1, 0, 0, 1, 10, 20};
    // One entry in both halves of one frame and in another frame: scaled once.
    s->frame[0]->uz = std::vector<std::shared_ptr<LZ>>{lz};
    s->frame[0]->lz = std::vector<std::shared_ptr<LZ>>{lz};
    s->frame[1]->uz = std::vector<std::shared_ptr<LZ>>{lz};
    auto read = Read(*s);
    EXPECT_EQ(*(*read->frame[0]->uz)[0]->m, c.expected) << c.id << " " << c.pic_r;
    EXPECT_EQ(*(*read->frame[1]->uz)[0]->m, c.expected) << c.id << " " << c.pic_r;
  }
}

// The mirror swaps r and l, so "rla" becomes "lra", and leaves other letters alone. Upper-case "R"
// is not a direction to swap. The normal form can change case either way: "gua" gains a capital
// while "drA" loses one, and in "AA" just the last keeps it.
TEST_F(SptReadTest, CommandStringsTakeTheirNormalFormOnce) {
  struct Case {
    std::string k, expected, mirror;
  };
  const Case cases[] = {{"gua", "guA", "guA"}, {"guA", "guA", "guA"}, {"rrJA", "rrJA", "llJA"},
                        {"drA", "dra", "dla"},  {"AA", "aA", "aA"},    {"R", "R", "R"},
                        {"grjd", "grJd", "glJd"}, {"JAJ", "jaJ", "jaJ"}, {"rla", "rla", "lra"}};
  auto s = Sprite("lucas", 1);
  auto a = std::make_shared<Action>("attack");
  a->a_keyTgr = std::vector<std::shared_ptr<A_KeyTgr>>{};
  for (const Case& c : cases) {
    auto t = std::make_shared<A_KeyTgr>();
    t->k = c.k;
    a->a_keyTgr->push_back(t);
  }
  s->action = {a, nullptr};
  auto read = Read(*s);
  Spt::ULMall();
  // The second call must leave the strings as the first left them.
  Spt::ULMall();
  const auto& triggers = *read->action[0]->a_keyTgr;
  for (size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(triggers[k]->k, cases[k].expected) << cases[k].k;
    EXPECT_EQ(triggers[k]->kr, cases[k].mirror) << cases[k].k;
  }
  EXPECT_FALSE(read->lmed);
}

// Position 0 means no reference, as for frame 2, and position 4 lies past the last of four frames.
// Both give a null link and the load goes on. The action pointing at frame 9 is treated the same
// way.
TEST_F(SptReadTest, ReferencesByPositionBecomeLinks) {
  auto s = Sprite("lucas", 4);
  s->frame[1]->refIndex = 2;
  s->frame[2]->refIndex = 0;
  s->frame[3]->refIndex = 4;
  s->frame[3]->refIndex_2 = 1;
  auto walk = std::make_shared<Action>("walk");
  walk->frameIndex = 2;
  auto lost = std::make_shared<Action>("lost");
  lost->frameIndex = 9;
  s->action = {walk, lost};
  auto g = std::make_shared<ActionGroup>();
  g->actionIndex = {{1, -1, 0}, {}, {0}};
  s->actionGroup = {g, nullptr};
  auto read = Read(*s);
  EXPECT_EQ(read->frame[1]->ref, read->frame[2]);
  EXPECT_EQ(read->frame[2]->ref, nullptr);
  EXPECT_EQ(read->frame[3]->ref, nullptr);
  EXPECT_EQ(read->frame[3]->ref_2, read->frame[1]);
  EXPECT_EQ(read->action[0]->frame, read->frame[2]);
  EXPECT_EQ(read->action[1]->frame, nullptr);
  const auto& group = *read->actionGroup[0];
  // Three rows were written and four come back: a short table is filled up with empty rows.
  ASSERT_EQ(group.action.size(), 4u);
  ASSERT_EQ(group.action[0].size(), 3u);
  EXPECT_EQ(group.action[0][0], read->action[1]);
  EXPECT_EQ(group.action[0][1], nullptr);
  EXPECT_EQ(group.action[0][2], read->action[0]);
  EXPECT_TRUE(group.action[3].empty());
}

// Unlike frame references, these indexes stop the load: point 5 of two, and action 1 of one. -1 is
// a legal empty slot in a group, but -2 is refused.
TEST_F(SptReadTest, OutOfRangeIndexesAreRefused) {
  auto pointFile = [] {
    auto s = Sprite("lucas", 1);
    s->frame[0]->cat = std::make_shared<Pt>();
    s->frame[0]->cat->ref = 5;
    return WriteSptFile(*s, RecordForm::Amf3);
  };
  auto actionFile = [](int32_t index) {
    auto s = Sprite("lucas", 1);
    auto g = std::make_shared<ActionGroup>();
    g->actionIndex = {{index}};
    s->action = {std::make_shared<Action>("stand")};
    s->actionGroup = {g};
    return WriteSptFile(*s, RecordForm::Amf3);
  };
  Global::pt = {std::make_shared<PtWithName>(), std::make_shared<PtWithName>()};
  for (const auto& file : {pointFile(), actionFile(1), actionFile(-2)}) EXPECT_NE(ErrorOf(file), "no error");
  EXPECT_TRUE(Global::sptHash.empty());
}

// A known name wins over the stored position: "throw1" is found at 1 although ref says 0, and vx
// and int2 come from the named point while x stays the frame's own. Without a name, ref picks the
// point and the name is filled in from it. An unknown name keeps its ref and leaves a warning.
TEST_F(SptReadTest, PointsTakeTheirNamedPointsAttributes) {
  auto named = std::make_shared<PtWithName>();
  named->name = "throw1";
  named->vx = 14;
  named->int2 = 3;
  auto other = std::make_shared<PtWithName>();
  other->name = "drop";
  Global::pt = {other, named};
  Global::GeneratePtHash();
  auto s = Sprite("lucas", 1);
  auto& f = *s->frame[0];
  f.cat = std::make_shared<Pt>();
  f.cat->refName = "throw1";
  f.cat->ref = 0;
  f.cat->x = 40;
  f.ite = std::make_shared<Pt>();
  f.ite->ref = 1;
  f.cre = std::vector<std::shared_ptr<Pt>>{std::make_shared<Pt>()};
  (*f.cre)[0]->refName = "nowhere";
  (*f.cre)[0]->ref = 0;
  auto read = Read(*s);
  const auto& g = *read->frame[0];
  EXPECT_EQ(g.cat->ref, 1);
  EXPECT_EQ(g.cat->vx, 14);
  EXPECT_EQ(g.cat->int2, 3);
  EXPECT_EQ(g.cat->x, 40);
  EXPECT_EQ(g.ite->refName, "throw1");
  EXPECT_EQ(g.ite->vx, 14);
  EXPECT_EQ((*g.cre)[0]->ref, 0);
  EXPECT_EQ(env.CountTraces("warning, ptHash of nowhere not found!!!"), 1);
}

// An attack that is not found gives -1, since 0 is a valid position in the table. The 0 in the
// warning is the frame's index.
TEST_F(SptReadTest, AttackBoxesFindTheirAttacks) {
  auto punch = std::make_shared<Attack>();
  punch->name = "punch";
  Global::attack = {std::make_shared<Attack>(), punch};
  Global::GenerateAttackHash();
  auto s = Sprite("lucas", 1);
  auto known = std::make_shared<Box>();
  known->refName = "punch";
  auto unknown = std::make_shared<Box>();
  unknown->refName = "kick";
  s->frame[0]->attack = {known, unknown};
  auto read = Read(*s);
  EXPECT_EQ(read->frame[0]->attack[0]->ref, 1);
  EXPECT_EQ(read->frame[0]->attack[1]->ref, -1);
  EXPECT_EQ(env.CountTraces("Warning! attackHash of kick in 0 of lucas not found!"), 1);
}

// Provides a lender that is put into the table directly instead of being read. A read would move
// the matrices from its poses to the frame, and the tests need them still on the poses.
class SptBorrowTest : public SptReadTest {
 protected:
  // The reference sprite, registered as read: labels stand.0..stand.3, poses
  // with matrices in frame 1 and its own carried lmat.
  void SetUp() override {
    model = Sprite("model0", 4);
    model->frame[0]->name = "stand";
    // Labels come from the frame names, so this has to follow the renaming. Borrowers find their
    // frame through these labels.
    model->GenFH();
    Frame& b = *model->frame[1];
    for (int32_t k = 0; k < 3; ++k) {
      auto pose = std::make_shared<LimbPose>();
      pose->matrix = Matrix{1, 0, 0, 1, 10.0 * k, 0};
      b.limbPose.push_back(pose);
    }
    b.lmat = std::vector<std::optional<Matrix>>{Matrix{}, Matrix{}, Matrix{}};
    b.upLimbs = {2, 1, 0};
    b.ULseparate = true;
    b.rootDx = 7;
    b.refIndex = 3;
    Global::sptHash["model0"] = model;
  }

  // lucas, whose frame 2 borrows the lender's stand.1 (frame 1).
  static std::shared_ptr<Spt> ReadBorrower() {
    auto s = Sprite("lucas", 3);
    s->frame[0]->name = "stand";
    // Deliberately the wrong position: the label stand.1 decides, and the read corrects rsi to 1.
    s->frame[2]->rsi = 0;
    s->frame[2]->rsn = "stand.1";
    return Read(*s);
  }

  std::shared_ptr<Spt> model;
};

TEST_F(SptBorrowTest, FramesBorrowPosesAndKeepTheLendersMatrices) {
  auto read = ReadBorrower();
  const Frame& f = *read->frame[2];
  const Frame& b = *model->frame[1];
  EXPECT_EQ(f.rsi, 1);
  ASSERT_EQ(f.limbPose.size(), 3u);
  // Compares pointers, so the poses are the lender's own objects and not equal copies.
  EXPECT_EQ(f.limbPose[2], b.limbPose[2]);
  EXPECT_EQ(f.upLimbs, b.upLimbs);
  EXPECT_TRUE(f.ULseparate);
  EXPECT_EQ(f.rootDx, 7);
  // The lender's label stand.3 is not a frame of this sprite.
  EXPECT_EQ(f.refIndex, 0);
  ASSERT_TRUE(f.lmat);
  // The third pose was given x = 10 * 2 = 20.
  EXPECT_EQ((*f.lmat)[2], (Matrix{1, 0, 0, 1, 20, 0}));
  for (int32_t k = 0; k < 3; ++k) EXPECT_TRUE(b.limbPose[static_cast<size_t>(k)]->matrix) << k;
}

// Both frames hold one list, not two equal ones. Poses added through the lender therefore show up
// in the borrower without a calculation of its own, and a private copy here would leave it with
// three.
TEST_F(SptBorrowTest, ABorrowingFrameHoldsTheLendersListsSoBothAreCompletedTogether) {
  auto read = ReadBorrower();
  const Frame& f = *read->frame[2];
  const Frame& b = *model->frame[1];
  EXPECT_TRUE(f.limbPose.SharesWith(b.limbPose));
  EXPECT_TRUE(f.upLimbs.SharesWith(b.upLimbs));
  EXPECT_TRUE(f.lowLimbs.SharesWith(b.lowLimbs));
  // The lender's pose calculation adds the missing 42 poses of a character.
  model->type = Spt::HUMAN;
  model->CalculatePoses(1, 500, 400);
  EXPECT_EQ(b.limbPose.size(), 45u);
  EXPECT_EQ(f.limbPose.size(), 45u);
  EXPECT_EQ(f.upLimbs.size(), 45u);
}

// The lender's frame 1 refers to its position 3, labelled stand.3. This sprite has five frames, so
// that label exists here and resolves to its own frame 3. The ref link is correct only if it is
// made after the borrowed position has been translated.
TEST_F(SptBorrowTest, BorrowedReferencePositionsFollowLabels) {
  auto s = Sprite("lucas", 5);
  s->frame[0]->name = "stand";
  s->frame[4]->rsi = 0;
  s->frame[4]->rsn = "stand.1";
  EXPECT_EQ(Read(*s)->frame[4]->refIndex, 3);
  EXPECT_EQ(Global::sptHash["lucas"]->frame[4]->ref, Global::sptHash["lucas"]->frame[3]);
}

// The two failures end differently. An unknown label in a known lender clears rsi and rsn, while a
// missing lender leaves both as stored. In neither case are poses borrowed.
TEST_F(SptBorrowTest, UnknownLabelsAndMissingLendersBorrowNothing) {
  auto s = Sprite("lucas", 2);
  s->frame[1]->rsi = 4;
  s->frame[1]->rsn = "jump.0";
  auto read = Read(*s);
  EXPECT_EQ(read->frame[1]->rsi, -1);
  EXPECT_EQ(read->frame[1]->rsn, "");
  EXPECT_TRUE(read->frame[1]->limbPose.empty());

  auto orphan = Sprite("zed", 2);
  orphan->refSpt = "nobody";
  orphan->frame[1]->rsi = 1;
  orphan->frame[1]->rsn = "stand.1";
  auto alone = Read(*orphan);
  EXPECT_EQ(alone->frame[1]->rsi, 1);
  EXPECT_EQ(alone->frame[1]->rsn, "stand.1");
  EXPECT_TRUE(alone->frame[1]->limbPose.empty());
}

// The frame's lmat gets one entry per pose, empty where the pose had no matrix, and the pose gives
// its matrix up, so it is held in one place.
TEST_F(SptReadTest, OwnPosesHandTheirMatricesToTheFrame) {
  auto s = Sprite("lucas", 1);
  auto pose = std::make_shared<LimbPose>();
  pose->matrix = Matrix{1, 0, 0, 1, 3, 4};
  s->frame[0]->limbPose = {pose, std::make_shared<LimbPose>()};
  auto read = Read(*s);
  const Frame& f = *read->frame[0];
  ASSERT_TRUE(f.lmat);
  ASSERT_EQ(f.lmat->size(), 2u);
  EXPECT_EQ((*f.lmat)[0], (Matrix{1, 0, 0, 1, 3, 4}));
  EXPECT_FALSE((*f.lmat)[1]);
  EXPECT_FALSE(f.limbPose[0]->matrix);
}

class SptItemTest : public SptReadTest {
 protected:
  std::shared_ptr<Spt> ItemWithPieces(const std::vector<int32_t>& indexes) {
    auto s = Sprite("item", 1);
    s->type = Spt::ITEM;
    auto g = std::make_shared<ActionGroup>();
    g->ite_atkName1 = "smash";
    g->ite_atkName2 = "nothing";
    for (int32_t i : indexes) {
      auto p = std::make_shared<Piece>();
      p->i = i;
      // A marker value: a piece that still shows 77 after the read was not assigned a frame.
      p->fi = 77;
      g->piece.push_back(p);
    }
    s->actionGroup = {nullptr, g};
    return s;
  }
};

// A piece's i picks an action of the global sprite, and fi becomes that action's frame position,
// so i = 1 gives 11. With two actions, i = 2 is out of range and draws a warning, while -1 is
// passed over silently.
TEST_F(SptItemTest, PiecesTakeTheFramesOfGlobalActions) {
  auto smash = std::make_shared<Attack>();
  smash->name = "smash";
  Global::attack = {std::make_shared<Attack>(), std::make_shared<Attack>(), smash};
  Global::GenerateAttackHash();
  auto global = Sprite("global", 1);
  for (int32_t k = 0; k < 2; ++k) {
    auto a = std::make_shared<Action>("a" + std::to_string(k));
    a->frameIndex = 10 + k;
    global->action.push_back(a);
  }
  Read(*global);
  auto read = Read(*ItemWithPieces({1, 2, -1}));
  const auto& g = *read->actionGroup[1];
  EXPECT_EQ(g.ite_atk1, 2);
  // An unknown attack name gives 0 here, unlike the -1 of an attack box.
  EXPECT_EQ(g.ite_atk2, 0);
  EXPECT_EQ(g.piece[0]->fi, 11);
  EXPECT_EQ(g.piece[1]->fi, 77);
  EXPECT_EQ(g.piece[2]->fi, 77);
  EXPECT_EQ(env.CountTraces("Warning! global spt piece action index out of range item piece.i=2!"), 1);
  EXPECT_EQ(env.CountTraces("Warning! attackHash of nothing not found! (action group[1]"), 1);
}

// Pieces are resolved against the global sprite during the read, so that sprite has to be loaded
// before an item sprite with pieces.
TEST_F(SptItemTest, PiecesBeforeTheGlobalSpriteFailTheRead) {
  EXPECT_NE(ErrorOf(WriteSptFile(*ItemWithPieces({0}), RecordForm::Amf3), "spt_data/item.spt"), "no error");
  EXPECT_TRUE(Global::sptHash.empty());
}

// Works on an unread sprite by calling MatchSpriteLimb directly. An unnamed slot stays without a
// limb and a null slot is passed over.
TEST_F(SptReadTest, LimbMatchingLinksSlotsAndVariants) {
  auto chest = std::make_shared<Limb>();
  chest->name = "chest_a";
  auto gold = std::make_shared<Limb>();
  gold->name = "chest_gold";
  Global::limb = {{"chest_a", chest}, {"chest_gold", gold}};
  auto s = Sprite("lucas", 1);
  // Backslashes become forward slashes. Paths that are absolute, start with a drive letter or
  // climb with ".." are dropped, and the order of the rest is kept.
  s->lmiFiles = {"lmi_data\\lucas.lmi", "../secret.lmi", "/etc/x.lmi", "lmi_data/../../x.lmi", "C:\\x.lmi",
                 "lmi_data/common.lmi"};
  auto slot = std::make_shared<SpriteLimb>();
  slot->limbName = "chest_a";
  slot->limbNames = {{"b", "chest_gold"}, {"c", "chest_none"}, {"z", "chest_gold"}};
  auto unnamed = std::make_shared<SpriteLimb>();
  s->spriteLimb = {slot, unnamed, nullptr};
  s->MatchSpriteLimb();
  EXPECT_EQ(s->lmiFiles, (std::vector<std::string>{"lmi_data/lucas.lmi", "lmi_data/common.lmi"}));
  EXPECT_EQ(slot->limb, chest);
  EXPECT_EQ(slot->limbs["b"], gold);
  // A variant whose limb is unknown keeps its key with a null limb. Key "z" gets no entry at all,
  // although the limb it names exists.
  EXPECT_TRUE(slot->limbs.contains("c"));
  EXPECT_EQ(slot->limbs["c"], nullptr);
  EXPECT_FALSE(slot->limbs.contains("z"));
  EXPECT_EQ(unnamed->limb, nullptr);
}

}  // namespace
