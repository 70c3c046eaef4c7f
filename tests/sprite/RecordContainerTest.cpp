/*
 * Checks how sprite, limb picture and other data files are read from and written to the record
 * container, in both the AMF0 and the AMF3 record form. Values come from fixtures or are built by
 * hand, go through a writer into a compressed file, and are read back in a fixed order: class
 * registration, magic, then counts, records and payloads. The magic decides the form that the
 * record reads must be given. Class aliases are global state, reset around each test. Further
 * tests cover defaults, number conversion, object sharing, cloning and the errors raised for
 * malformed input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/codec/amf/Amf.h"
#include "sprite/AMF_util.h"
#include "sprite/RecordContainer.h"
#include "sprite/SptFileWriter.h"
#include "sprite/SptFixture.h"

namespace {

using sprite_fixture::File;
using sprite_fixture::List;
using sprite_fixture::Object;
using sprite_fixture::RecordItem;

constexpr RecordForm kForms[] = {RecordForm::Amf0, RecordForm::Amf3};

// Gives the magic for sprite files only; limb picture files use "limbInfo" and "limbInfoO", which
// the tests write out themselves.
const char* MagicOf(RecordForm form) { return form == RecordForm::Amf0 ? "Spt" : "SptO"; }

class RecordContainerTest : public ::testing::Test {
 protected:
  // Registered aliases outlive a test, so one test's registrations could hide a missing
  // registration in the next.
  void SetUp() override {
    AMF_util::Reset();
    Spt::Reset();
  }
  void TearDown() override { AMF_util::Reset(); }

  // The first steps of every sprite read: registration, magic, the one record.
  static std::shared_ptr<Spt> ReadSprite(const std::vector<uint8_t>& file) {
    Spt::RegisterRequiredClasses();
    RecordContainerReader in(file);
    RecordForm form = in.ReadMagic(DataFileKind::Sprite);
    return in.ReadRecord<Spt>(form);
  }

  static std::string ErrorOf(const std::vector<uint8_t>& file) {
    try {
      ReadSprite(file);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(RecordContainerTest, BothRecordFormsReadToEqualSprites) {
  auto sample = sprite_fixture::MakeSampleSpt();
  auto fromAmf0 = ReadSprite(WriteSptFile(*sample, RecordForm::Amf0));
  auto fromAmf3 = ReadSprite(WriteSptFile(*sample, RecordForm::Amf3));
  // Encoding both results again and comparing the bytes also covers the fields that have no check
  // of their own below.
  EXPECT_EQ(AMF_util::ObjectToAMFbytes(*fromAmf0), AMF_util::ObjectToAMFbytes(*fromAmf3));

  for (const auto& s : {fromAmf0, fromAmf3}) {
    EXPECT_EQ(s->id, "lucas");
    EXPECT_EQ(s->RQ, 620);
    EXPECT_EQ(s->HQ, 0.25);
    EXPECT_EQ(s->auraColor, 0xFF8800u);
    EXPECT_TRUE(s->teamApp);
    EXPECT_EQ(s->lmiFiles, (std::vector<std::string>{"lmi_data/lucas.lmi", "lmi_data/common.lmi"}));
    ASSERT_EQ(s->frame.size(), 3u);
    const Frame& f0 = *s->frame[0];
    ASSERT_EQ(f0.limbPose.size(), 45u);
    // The last of the 45 poses, with 44 * 7 - 100 = 208, shows that the list was read to its end
    // and in order.
    EXPECT_EQ(f0.limbPose[44]->rotation, 44 * 7 - 100);
    EXPECT_EQ(f0.limbPose[44]->matrix, (Matrix{1, 0, 0, 1, 54, -24}));
    EXPECT_EQ(f0.limbPose[3]->j[0], (XY{503.5, 397.25}));
    ASSERT_TRUE(f0.uz.has_value());
    ASSERT_EQ(f0.uz->size(), 1u);
    EXPECT_EQ((*f0.uz)[0]->m, (Matrix{0.5, 0.25, -0.25, 0.5, 100, 200}));
    // An absent list stays unset, which is distinct from a list that is present but empty.
    EXPECT_FALSE(f0.lz.has_value());
    ASSERT_TRUE(f0.lmat.has_value());
    EXPECT_EQ((*f0.lmat)[0], (Matrix{2, 0, 0, 2, 1, 2}));
    // An entry inside a present list may itself be missing; it keeps its place instead of
    // shortening the list.
    EXPECT_FALSE((*f0.lmat)[1].has_value());
    EXPECT_EQ(f0.lp1->rotation, 15);
    const Frame& f2 = *s->frame[2];
    EXPECT_EQ(f2.attack[0]->refName, "punch");
    EXPECT_EQ(f2.attack[0]->x2, 80);
    EXPECT_EQ(f2.body[0]->g0, 0.5);
    EXPECT_EQ(f2.cat->vy, -12.5);
    ASSERT_TRUE(f2.cre.has_value());
    ASSERT_EQ(f2.cre->size(), 2u);
    EXPECT_EQ((*f2.cre)[0]->int1, 4);
    EXPECT_EQ((*f2.cre)[1], nullptr);
    ASSERT_EQ(s->actionGroup.size(), 3u);
    // The null group holds index 1, so the next group is still found at index 2.
    EXPECT_EQ(s->actionGroup[1], nullptr);
    EXPECT_EQ(s->actionGroup[2]->speedXRate, 1.5);
    EXPECT_EQ(s->actionGroup[2]->piece[0]->num, 4);
    EXPECT_EQ(s->action[1]->nextActionName, "STAND");
    EXPECT_FALSE(s->action[1]->selfLoop);
    ASSERT_TRUE(s->action[1]->a_keyTgr.has_value());
    EXPECT_EQ((*s->action[1]->a_keyTgr)[0]->kr, "llA");
    EXPECT_FALSE(s->action[0]->a_keyTgr.has_value());
    EXPECT_EQ(s->spriteLimb[0]->limbNames.at("c"), "lucas_head_c");
    EXPECT_EQ(s->spriteLimb[1]->limbName, "");
    EXPECT_EQ(s->spriteLimb[2], nullptr);
    EXPECT_EQ(s->keyTgr[0]->fromActionFlag, 9);
    // Untyped lists pass through as values; AMF0 knows only real numbers.
    ASSERT_EQ(s->hire_id.size(), 2u);
    EXPECT_EQ(s->hire_id[0].AsNumber(), 3);
    EXPECT_EQ(s->hire_id[1].AsString(), "z_archer01");
  }
}

// Joints beyond what a pose holds in place move to the heap: every length reads
// back whole, by the walk over the bytes and through the value tree, and a
// copied pose owns its joints.
TEST_F(RecordContainerTest, PoseJointsOfEveryLengthReadBackWhole) {
  // Joint k is (k + 0.5, -k), for example (8.5, -8) for k = 8, so a lost, swapped or repeated
  // joint shows up in the comparison.
  auto joints = [](size_t n) {
    JointList j;
    for (size_t k = 0; k < n; ++k) j.push_back(XY{static_cast<double>(k) + 0.5, -static_cast<double>(k)});
    return j;
  };
  // Covers none, one, exactly as many as fit in place, one more than that, and a longer list.
  const size_t lengths[] = {0, 1, JointList::kInPlace, JointList::kInPlace + 1, 9};
  auto sample = sprite_fixture::MakeSampleSpt();
  for (size_t k = 0; k < std::size(lengths); ++k) sample->frame[0]->limbPose[k]->j = joints(lengths[k]);
  Spt::RegisterRequiredClasses();
  for (RecordForm form : kForms) {
    const auto file = WriteSptFile(*sample, form);
    // Each reader keeps its own position in the file, so both read the magic. ReadMagic is
    // evaluated as the argument and has moved past the magic before the record is read.
    RecordContainerReader direct(file);
    RecordContainerReader tree(file);
    const auto a = direct.ReadRecord<Spt>(direct.ReadMagic(DataFileKind::Sprite));
    const auto b = tree.ReadRecordThroughValue<Spt>(tree.ReadMagic(DataFileKind::Sprite));
    for (size_t k = 0; k < std::size(lengths); ++k) {
      SCOPED_TRACE(testing::Message() << MagicOf(form) << ", " << lengths[k] << " joints");
      EXPECT_TRUE(a->frame[0]->limbPose[k]->j == joints(lengths[k]));
      EXPECT_TRUE(b->frame[0]->limbPose[k]->j == joints(lengths[k]));
    }
  }
  LimbPose pose;
  pose.j = joints(9);
  LimbPose copy = pose;
  // Changes the last joint of the copy only. The original must still hold 8 + 0.5 = 8.5 there,
  // which would fail if the two poses shared one heap block.
  copy.j[8].x = 99;
  EXPECT_EQ(pose.j[8].x, 8.5);
  LimbPose moved = std::move(copy);
  EXPECT_EQ(moved.j[8].x, 99);
  LimbPose small;
  small.j = joints(2);
  // Growing from 2 to 6 has to keep joints 0 and 1 and fill the new places with default values.
  small.j.resize(6);
  EXPECT_EQ(small.j[1], (XY{1.5, -1}));
  EXPECT_EQ(small.j[5], XY{});
}

TEST_F(RecordContainerTest, FilesCarryBlankWhatTheReaderRebuilds) {
  auto sample = sprite_fixture::MakeSampleSpt();
  for (RecordForm form : kForms) {
    auto s = ReadSprite(WriteSptFile(*sample, form));
    EXPECT_TRUE(s->fh.empty());
    EXPECT_TRUE(s->fn.empty());
    EXPECT_TRUE(s->renderedPic.empty());
    EXPECT_TRUE(s->all_limb_loaded.empty());
    EXPECT_EQ(s->action[0]->frame, nullptr);
    EXPECT_EQ(s->frame[1]->ref, nullptr);
    // Only the index travels in the file: frame 1 refers to frame 2 by number, and the pointer
    // stays null until something resolves it.
    EXPECT_EQ(s->frame[1]->refIndex, 2);
    // Poses of a frame that borrows them stay with the reference sprite.
    EXPECT_TRUE(s->frame[1]->limbPose.empty());
    EXPECT_TRUE(s->frame[1]->upLimbs.empty());
    EXPECT_EQ(s->frame[1]->rsn, "stand.2");
    EXPECT_EQ(s->frame[0]->upLimbs.size() + s->frame[0]->lowLimbs.size(), 45u);
    const auto& group = *s->actionGroup[0];
    // The group's action lists take their shape from these rows but hold no actions yet. Row 0,
    // {0, -1}, gives two null pointers even though its index 0 names an action, and row 2 gives
    // one entry.
    EXPECT_EQ(group.actionIndex, (std::vector<std::vector<int32_t>>{{0, -1}, {}, {1}, {}}));
    ASSERT_EQ(group.action.size(), 4u);
    EXPECT_EQ(group.action[0], (std::vector<std::shared_ptr<Action>>{nullptr, nullptr}));
    EXPECT_EQ(group.action[2].size(), 1u);
    EXPECT_EQ(s->spriteLimb[0]->limb, nullptr);
    EXPECT_EQ(s->spriteLimb[0]->limbName, "lucas_head");
  }
}

TEST_F(RecordContainerTest, AnObjectMetTwiceInOneItemIsOneRecord) {
  auto sample = sprite_fixture::MakeSampleSpt();
  for (RecordForm form : kForms) {
    auto s = ReadSprite(WriteSptFile(*sample, form));
    ASSERT_NE(s->frame[2]->cat, nullptr);
    // Compares pointers, not contents: cat and ite are one object in the sample, and a change made
    // through one must be seen through the other.
    EXPECT_EQ(s->frame[2]->cat, s->frame[2]->ite);
  }

  // Separate items never share: two pictures written from one record read apart.
  auto pic = std::make_shared<LimbPic>("pics/a.png");
  for (RecordForm form : kForms) {
    // The same picture is passed twice, but each record is encoded as an item of its own, so no
    // reference reaches from one to the other.
    std::vector<uint8_t> file = WriteLimbInfoFile({pic, pic}, {}, form);
    RecordContainerReader in(file);
    RecordForm read = in.ReadMagic(DataFileKind::LimbInfo);
    EXPECT_EQ(read, form);
    ASSERT_EQ(in.ReadCount(), 2u);
    auto a = in.ReadRecord<LimbPic>(read);
    auto b = in.ReadRecord<LimbPic>(read);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->filename, "pics/a.png");
  }
}

TEST_F(RecordContainerTest, MagicSelectsTheFormOrFailsWithTheKindsMessage) {
  // When error is set, form plays no part and is left at its default.
  struct Case {
    DataFileKind kind;
    const char* magic;
    const char* error;  // none: accepted
    RecordForm form;
  };
  // The match is exact: a different case or a trailing space is refused, and so is the magic of
  // another kind. GlobalData has the AMF0 form only, so "gdatO" fails.
  const Case cases[] = {
      {DataFileKind::Sprite, "Spt", nullptr, RecordForm::Amf0},
      {DataFileKind::Sprite, "SptO", nullptr, RecordForm::Amf3},
      {DataFileKind::Sprite, "spt", "Invalid Sprite file.", {}},
      {DataFileKind::Sprite, "Spt ", "Invalid Sprite file.", {}},
      {DataFileKind::Sprite, "", "Invalid Sprite file.", {}},
      {DataFileKind::Sprite, "limbInfo", "Invalid Sprite file.", {}},
      {DataFileKind::LimbInfo, "limbInfo", nullptr, RecordForm::Amf0},
      {DataFileKind::LimbInfo, "limbInfoO", nullptr, RecordForm::Amf3},
      {DataFileKind::LimbInfo, "Spt", "Invalid lmi file.", {}},
      {DataFileKind::Bg, "Bg", nullptr, RecordForm::Amf0},
      {DataFileKind::Bg, "BgO", nullptr, RecordForm::Amf3},
      {DataFileKind::Bg, "bg", "Invalid Bg file.", {}},
      {DataFileKind::GlobalData, "gdat", nullptr, RecordForm::Amf0},
      {DataFileKind::GlobalData, "gdatO", "Invalid dat file.", {}},
  };
  for (const auto& c : cases) {
    RecordContainerReader in(File(c.magic, {}));
    if (c.error) {
      try {
        in.ReadMagic(c.kind);
        // Reached only if ReadMagic did not throw; the try block is written out so that the
        // message can be compared as well as the type.
        ADD_FAILURE() << c.magic << " was accepted";
      } catch (const DataFormatError& e) {
        EXPECT_STREQ(e.what(), c.error) << c.magic;
      }
    } else {
      EXPECT_EQ(in.ReadMagic(c.kind), c.form) << c.magic;
    }
  }
}

TEST_F(RecordContainerTest, BytesAfterTheLastItemOrTheOuterValueAreNotRead) {
  Spt::RegisterRequiredClasses();
  AMF_util::RegisterClassAlias<Spt>();
  for (RecordForm form : kForms) {
    amf::Value spt = Object("Data.Spt", {{"id", amf::Value("tail")}});
    // Placed as a second item inside the container, where it would fail to parse if the reader
    // went on past the sprite record.
    amf::Bytes junk{0xFF, 0x00, 0x13, 0x37};
    auto file = File(MagicOf(form), {RecordItem(spt, form), junk});
    // These bytes follow the complete outer value, so they lie outside the container body
    // altogether.
    file.insert(file.end(), {0x0C, 0x01, 0xAB});
    EXPECT_EQ(ReadSprite(file)->id, "tail");
  }
}

TEST_F(RecordContainerTest, AbsentMembersKeepInitialValuesAndDerivedOnesAreSkipped) {
  Spt::RegisterRequiredClasses();
  AMF_util::RegisterClassAlias<Spt>();
  for (RecordForm form : kForms) {
    // The names at, sf, pt and PT are computed from other fields, so the stored texts must have no
    // effect: pt() gives "-" and neither "X" nor "Y". Unknown members are passed over without an
    // error.
    amf::Value frame = Object("Data.Frame", {{"at", amf::Value("bogus")},
                                             {"sf", amf::Value("7")},
                                             {"pt", amf::Value("X")},
                                             {"PT", amf::Value("Y")},
                                             {"duration", amf::Value(int32_t{2})},
                                             {"unheardOf", amf::Value("ignored")}});
    // The stored name "99 tail" is ignored, and limbTypeName() derives "03 hips" from limbType 3.
    amf::Value slot = Object("Data.SpriteLimb", {{"limbTypeName", amf::Value("99 tail")}, {"limbType", amf::Value(3.0)}});
    amf::Value trigger = Object("Data.KeyTgr", {{"fromActionFlagName", amf::Value("land")}});
    amf::Value spt = Object("Data.Spt", {{"id", amf::Value("bare")},
                                         {"frame", List({frame})},
                                         {"spriteLimb", List({slot})},
                                         {"keyTgr", List({trigger})}});
    auto s = ReadSprite(File(MagicOf(form), {RecordItem(spt, form)}));
    EXPECT_EQ(s->id, "bare");
    // From here on the checks expect the initial values of the class, since the record names none
    // of these members. Changing a default changes how files that omit the member are read.
    EXPECT_EQ(s->RQ, 500);
    EXPECT_EQ(s->HQ, 0.4);
    EXPECT_EQ(s->name, "NoName");
    EXPECT_EQ(s->refSpt, "model0");
    EXPECT_EQ(s->jumpSpeedY, -59);
    EXPECT_EQ(s->auraColor, 0xFFFFFFu);
    EXPECT_EQ(s->horseApp, "0");
    const Frame& f = *s->frame[0];
    EXPECT_EQ(f.duration, 2);
    EXPECT_EQ(f.attackMany, 5);
    EXPECT_EQ(f.r, 0.5);
    EXPECT_EQ(f.sfx, -1);
    EXPECT_EQ(f.sf(), "");
    EXPECT_EQ(f.at(), "");
    EXPECT_EQ(f.pt(), "-");
    EXPECT_TRUE(f.UseDefBody);
    EXPECT_EQ(s->spriteLimb[0]->limbTypeName(), "03 hips");
    // The file has no limbName, so the optional stays unset; a stored empty text would set it.
    EXPECT_FALSE(s->spriteLimb[0]->limbName.has_value());
    EXPECT_EQ(s->keyTgr[0]->fromActionFlagName(), "");
  }

  AMF_util::RegisterClassAlias<LimbPic>();
  // The two records differ only in the stored Jlen of 9. Equal bytes after reading show that it
  // left no trace, and Jlen() computes 1 instead.
  amf::Value withJlen = Object("Data.LimbPic", {{"Jlen", amf::Value(int32_t{9})}, {"cx", amf::Value(int32_t{4})}});
  amf::Value without = Object("Data.LimbPic", {{"cx", amf::Value(int32_t{4})}});
  auto a = AMF_util::AMFbytesToObject<LimbPic>(amf::Write0(withJlen));
  auto b = AMF_util::AMFbytesToObject<LimbPic>(amf::Write0(without));
  EXPECT_EQ(AMF_util::ObjectToAMFbytes(*a), AMF_util::ObjectToAMFbytes(*b));
  EXPECT_EQ(a->Jlen(), 1);
}

TEST_F(RecordContainerTest, IntegerFieldsCutTowardZeroAndWrap) {
  AMF_util::RegisterClassAlias<Frame>();
  struct Case {
    double stored;
    int32_t field;
  };
  // The fraction is cut first, then the result wraps modulo 2^32: 4294967297 is 2^32 + 1 and gives
  // 1, and -4294967295.5 is cut to -4294967295, which plus 2^32 is also 1. NaN and infinity give
  // 0.
  const Case cases[] = {
      {3.9, 3},
      {-3.9, -3},
      {2147483648.0, -2147483647 - 1},
      {4294967297.0, 1},
      {-4294967295.5, 1},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& c : cases) {
    amf::Value frame = Object("Data.Frame", {{"duration", amf::Value(c.stored)}, {"vx", amf::Value(c.stored)}});
    auto f = AMF_util::AMFbytesToObject<Frame>(amf::Write0(frame));
    EXPECT_EQ(f->duration, c.field) << c.stored;
    // NaN compares unequal to itself, so the check on the real-valued field vx is skipped for it.
    if (!std::isnan(c.stored)) {
      EXPECT_EQ(f->vx, c.stored);
    }
  }
  // The elements of an integer list follow the same cut, 1.7 to 1 and -0.5 to 0, while a null
  // element becomes -1.
  amf::Value list = Object("Data.Frame", {{"upLimbs", List({amf::Value(1.7), amf::Value::Null(), amf::Value(-0.5)})}});
  EXPECT_EQ(AMF_util::AMFbytesToObject<Frame>(amf::Write0(list))->upLimbs, (std::vector<int32_t>{1, -1, 0}));
}

// Writers that leave holes put later elements under their decimal keys, in any
// order; each key lands at its own place whatever the form.
TEST_F(RecordContainerTest, ListsUnderNamedKeysBindInAnyKeyOrder) {
  constexpr int32_t kCount = 3000;
  auto list = std::make_shared<amf::Array>();
  // Keys 0 .. n-1 visited with a stride prime to n, so no key comes in order.
  for (int32_t k = 0; k < kCount; ++k) {
    // The keys come as 17, 1026, 2035, 44 and so on. As 1009 shares no factor with 3000, each key
    // from 0 to 2999 occurs exactly once.
    const int32_t key = static_cast<int32_t>((static_cast<int64_t>(k) * 1009 + 17) % kCount);
    list->named.emplace_back(std::to_string(key), amf::Value(static_cast<double>(key * 3)));
  }
  // A key that spells no index is no element.
  list->named.emplace_back("05", amf::Value(-1.0));
  for (RecordForm form : kForms) {
    Spt::RegisterRequiredClasses();
    amf::Value spt = Object("Data.Spt", {{"frame", List({Object("Data.Frame", {{"upLimbs", amf::Value(list)}})})}});
    auto read = ReadSprite(File(MagicOf(form), {RecordItem(spt, form)}));
    const auto& up = read->frame.at(0)->upLimbs;
    ASSERT_EQ(up.size(), static_cast<size_t>(kCount));
    for (int32_t k = 0; k < kCount; ++k) ASSERT_EQ(up[static_cast<size_t>(k)], k * 3) << k;
  }
}

// Poses and draw entries are made in blocks; an object met twice is still one
// record, and the records go when the sprite goes.
TEST_F(RecordContainerTest, RecordsMadeInBlocksKeepTheirSharingAndAreFreed) {
  // Using the same value object in several places makes the encoder write it once and refer back
  // to it afterwards.
  amf::Value p = Object("Data.LimbPose", {{"rotation", amf::Value(10.0)}});
  amf::Value q = Object("Data.LimbPose", {{"rotation", amf::Value(20.0)}});
  amf::Value e = Object("Data.LZ", {{"i", amf::Value(3.0)}});
  // p fills places 0 and 2 of the first frame, q and e are shared between both frames, and e also
  // sits in two differently named lists, uz and lz.
  amf::Value spt = Object(
      "Data.Spt", {{"frame", List({Object("Data.Frame", {{"limbPose", List({p, q, p})}, {"uz", List({e, e})}}),
                                   Object("Data.Frame", {{"limbPose", List({q})}, {"lz", List({e})}})})}});
  for (RecordForm form : kForms) {
    Spt::RegisterRequiredClasses();
    auto read = ReadSprite(File(MagicOf(form), {RecordItem(spt, form)}));
    const Frame& f0 = *read->frame.at(0);
    const Frame& f1 = *read->frame.at(1);
    ASSERT_EQ(f0.limbPose.size(), 3u);
    EXPECT_EQ(f0.limbPose[0], f0.limbPose[2]);
    EXPECT_EQ(f0.limbPose[1], f1.limbPose[0]);
    EXPECT_NE(f0.limbPose[0], f0.limbPose[1]);
    EXPECT_EQ(f0.limbPose[1]->rotation, 20);
    // Writing through place 0 and reading through place 2 confirms that both are one record.
    f0.limbPose[0]->rotation = 77;
    EXPECT_EQ(f0.limbPose[2]->rotation, 77);
    EXPECT_EQ((*f0.uz)[0], (*f0.uz)[1]);
    EXPECT_EQ((*f0.uz)[0], (*f1.lz)[0]);
    std::weak_ptr<LimbPose> pose = f0.limbPose[1];
    std::weak_ptr<LZ> entry = (*f0.uz)[0];
    // The sprite is the last owner. f0 and f1 refer into it and must not be used after this line,
    // which is why the two weak pointers were taken beforehand.
    read.reset();
    EXPECT_TRUE(pose.expired());
    EXPECT_TRUE(entry.expired());
  }
}

TEST_F(RecordContainerTest, RecordsThatDoNotFitTheirFieldsFail) {
  Spt::RegisterRequiredClasses();
  AMF_util::RegisterClassAlias<Spt>();
  // Each value breaks one rule: a text for a number, a number for a text, a non-list for a list, a
  // list element of the wrong, an empty or an unknown class, or a top value that is no sprite. The
  // fh case shows that a field normally blank in files is still checked for its kind.
  const amf::Value cases[] = {
      Object("Data.Spt", {{"RQ", amf::Value("far")}}),
      Object("Data.Spt", {{"name", amf::Value(12.0)}}),
      Object("Data.Spt", {{"frame", amf::Value("frames")}}),
      Object("Data.Spt", {{"frame", List({Object("Data.Box", {})})}}),
      Object("Data.Spt", {{"frame", List({Object("", {})})}}),
      Object("Data.Spt", {{"frame", List({Object("Data.Unknown", {})})}}),
      Object("Data.Spt", {{"fh", amf::Value(3.0)}}),
      Object("Data.Box", {}),
      amf::Value("not a record"),
      amf::Value::Null(),
  };
  for (RecordForm form : kForms) {
    for (const auto& value : cases) {
      auto file = File(MagicOf(form), {RecordItem(value, form)});
      EXPECT_THROW(ReadSprite(file), std::runtime_error);
    }
    // A record of a class whose alias was never registered.
    AMF_util::Reset();
    AMF_util::RegisterClassAlias<Spt>();
    auto file = File(MagicOf(form), {RecordItem(Object("Data.Spt", {{"frame", List({Object("Data.Frame", {})})}}), form)});
    RecordContainerReader in(file);
    EXPECT_THROW(in.ReadRecord<Spt>(in.ReadMagic(DataFileKind::Sprite)), DataFormatError);
    // Restores the aliases for the next form; otherwise its cases could fail for lack of
    // registration instead of for the fault they carry.
    Spt::RegisterRequiredClasses();
  }
}

// Builds an uncompressed body of a magic followed by the given bytes exactly as they are, with no
// check that they form an item. Callers still have to pass it through Wrap to get a file.
std::vector<uint8_t> RawBody(const std::string& magic, std::initializer_list<std::vector<uint8_t>> parts) {
  RecordContainerWriter out;
  out.WriteText(magic);
  std::vector<uint8_t> body = out.Body();
  for (const auto& p : parts) body.insert(body.end(), p.begin(), p.end());
  return body;
}

TEST_F(RecordContainerTest, MalformedFilesFailWithAnError) {
  Spt::RegisterRequiredClasses();
  AMF_util::RegisterClassAlias<Spt>();
  const auto good = WriteSptFile(*sprite_fixture::MakeSampleSpt(), RecordForm::Amf3);
  const auto goodAmf0 = WriteSptFile(*sprite_fixture::MakeSampleSpt(), RecordForm::Amf0);

  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
  cases.emplace_back("empty file", std::vector<uint8_t>{});
  cases.emplace_back("outer value cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));
  cases.emplace_back("outer value a text", amf::Write3(amf::Value("Spt")));
  cases.emplace_back("outer value a list", amf::Write3(List({amf::Value(1.0)})));
  auto corrupt = good;
  // Leaves the first eight bytes and the length alone, so that the outer value can still be read
  // and the damage shows up in the zlib stream.
  for (size_t i = 8; i < 40 && i < corrupt.size(); ++i) corrupt[i] ^= 0x5A;
  cases.emplace_back("corrupt zlib stream", corrupt);
  cases.emplace_back("not zlib at all", amf::Write3(amf::Value(std::make_shared<amf::Bytes>(amf::Bytes{1, 2, 3, 4}))));
  cases.emplace_back("body without a magic", sprite_fixture::Wrap({0x00}));

  // A body cut inside its record, in both forms.
  for (const auto& file : {good, goodAmf0}) {
    RecordContainerReader whole(file);
    const auto& body = whole.Body();
    cases.emplace_back("body cut inside the record",
                       sprite_fixture::Wrap(std::vector<uint8_t>(body.begin(), body.begin() + body.size() * 2 / 3)));
    // Six bytes cover two of length and the four letters of "SptO". With the shorter "Spt" one
    // byte of the record remains, which is still too little to read.
    cases.emplace_back("body ends after the magic",
                       sprite_fixture::Wrap(std::vector<uint8_t>(body.begin(), body.begin() + 2 + 4)));
  }
  // An AMF0 record that is not a byte array.
  cases.emplace_back("AMF0 record not in a byte array",
                     File("Spt", {amf::Write3(Object("Data.Spt", {{"id", amf::Value("x")}}))}));
  for (const auto& [what, file] : cases) {
    EXPECT_THROW(ReadSprite(file), std::runtime_error) << what;
  }
  // A body that decompresses properly but starts with an unknown magic gets the message for its
  // kind rather than a general parse error.
  EXPECT_EQ(ErrorOf(sprite_fixture::Wrap(RawBody("SPT", {}))), "Invalid Sprite file.");
}

TEST_F(RecordContainerTest, ObjectGraphsWithACycleFail) {
  Spt::RegisterRequiredClasses();
  // A frame whose ref is the frame itself, in each encoding.
  const std::vector<uint8_t> cyclic3 = {0x0A, 0x13, 0x15, 'D', 'a', 't', 'a', '.', 'F', 'r', 'a', 'm', 'e',
                                        0x07, 'r',  'e',  'f', 0x0A, 0x00};
  const std::vector<uint8_t> cyclic0 = {0x10, 0x00, 0x0A, 'D', 'a', 't', 'a', '.', 'F', 'r', 'a', 'm', 'e', 0x00,
                                        0x03, 'r',  'e',  'f', 0x07, 0x00, 0x00, 0x00, 0x00, 0x09};
  // AMF3 stores the length of a byte array doubled with the low bit set: 24 bytes give 49. One
  // byte can hold this only while it stays below 128, so a longer sample would need a longer
  // length field.
  std::vector<uint8_t> wrapped0 = {0x0C, static_cast<uint8_t>(cyclic0.size() * 2 + 1)};
  wrapped0.insert(wrapped0.end(), cyclic0.begin(), cyclic0.end());
  for (const auto& [form, item] : {std::pair{RecordForm::Amf3, cyclic3}, std::pair{RecordForm::Amf0, wrapped0}}) {
    RecordContainerReader in(sprite_fixture::Wrap(RawBody(MagicOf(form), {item})));
    ASSERT_EQ(in.ReadMagic(DataFileKind::Sprite), form);
    EXPECT_THROW(in.ReadRecord<Frame>(form), std::runtime_error);
  }
}

TEST_F(RecordContainerTest, CountsLargerThanTheBytesLeftFail) {
  // A single null, one byte, follows the count. 5 and 2^30 claim more items than there are bytes,
  // and -1 must not turn into a huge unsigned number.
  for (int32_t count : {5, 1 << 30, -1}) {
    RecordContainerWriter out;
    out.WriteText("limbInfoO");
    out.WriteInt32(count);
    out.WriteValue(amf::Value::Null());
    RecordContainerReader in(out.Finish());
    in.ReadMagic(DataFileKind::LimbInfo);
    EXPECT_THROW(in.ReadCount(), DataFormatError) << count;
  }
  RecordContainerWriter out;
  out.WriteText("limbInfo");
  // Two one-byte nulls are just enough for a count of 2, so the limit itself is allowed. Each null
  // reads as a missing payload, and nothing is left for the integer after them.
  out.WriteInt32(2);
  out.WriteValue(amf::Value::Null());
  out.WriteValue(amf::Value::Null());
  RecordContainerReader in(out.Finish());
  in.ReadMagic(DataFileKind::LimbInfo);
  EXPECT_EQ(in.ReadCount(), 2u);
  EXPECT_EQ(in.ReadPayload(), nullptr);
  EXPECT_EQ(in.ReadPayload(), nullptr);
  EXPECT_THROW(in.ReadInt32(), DataFormatError);
}

TEST_F(RecordContainerTest, LimbPictureFilesCarryBytesAsPayloads) {
  auto pic = std::make_shared<LimbPic>("pics/head.png");
  pic->embeded = true;
  pic->ba = std::make_shared<amf::Bytes>(amf::Bytes{0x89, 'P', 'N', 'G'});
  pic->j = {XY{1, 2}, XY{3.5, -4}};
  pic->refIndex = 1;
  auto bare = std::make_shared<LimbPic>("pics/bare.png");
  auto limb = std::make_shared<Limb>();
  limb->name = "head";
  limb->limbPicIndex = {0, -1, 1};
  limb->limbPic = {pic};
  for (RecordForm form : kForms) {
    RecordContainerReader in(WriteLimbInfoFile({pic, bare}, {limb}, form));
    // The reads must follow the order of the file: picture count, the picture records, one payload
    // for each picture, then the limb count and the limbs.
    RecordForm read = in.ReadMagic(DataFileKind::LimbInfo);
    ASSERT_EQ(in.ReadCount(), 2u);
    auto p0 = in.ReadRecord<LimbPic>(read);
    auto p1 = in.ReadRecord<LimbPic>(read);
    // The record leaves its bytes out; they arrive later as a payload, and the caller has to
    // attach them to the picture.
    EXPECT_EQ(p0->ba, nullptr);
    EXPECT_EQ(p0->j, (std::vector<XY>{XY{1, 2}, XY{3.5, -4}}));
    EXPECT_EQ(p0->refIndex, 1);
    EXPECT_TRUE(p0->embeded);
    auto bytes = in.ReadPayload();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, (amf::Bytes{0x89, 'P', 'N', 'G'}));
    // A picture without bytes still takes up a payload slot, so payloads and pictures pair up by
    // position.
    EXPECT_EQ(in.ReadPayload(), nullptr);
    ASSERT_EQ(in.ReadCount(), 1u);
    auto l = in.ReadRecord<Limb>(read);
    EXPECT_EQ(l->name, "head");
    EXPECT_EQ(l->limbPicIndex, (std::vector<int32_t>{0, -1, 1}));
    // The limb was written with a picture attached, but only the indices are stored.
    EXPECT_TRUE(l->limbPic.empty());
    EXPECT_EQ(p1->filename, "pics/bare.png");
  }
}

TEST_F(RecordContainerTest, CloneGivesAnIndependentCopy) {
  Box box;
  box.x1 = -30;
  box.y2 = 75;
  box.refName = "kick";
  // Box has no alias registered by the test at this point, so Clone has to work without one being
  // set up for the top class.
  auto copy = AMF_util::Clone(box);
  ASSERT_NE(copy.get(), &box);
  EXPECT_EQ(copy->x1, -30);
  EXPECT_EQ(copy->y2, 75);
  EXPECT_EQ(copy->refName, "kick");
  copy->x1 = 5;
  copy->refName = "punch";
  EXPECT_EQ(box.x1, -30);
  EXPECT_EQ(box.refName, "kick");

  // These are the classes used inside the frame; Frame itself is again left unregistered.
  AMF_util::RegisterClassAlias<Box>();
  AMF_util::RegisterClassAlias<Body>();
  AMF_util::RegisterClassAlias<Matrix>();
  AMF_util::RegisterClassAlias<LZ>();
  Frame frame;
  frame.editBody = {std::make_shared<Body>()};
  frame.editBody[0]->g1 = 0.75;
  frame.uz = std::vector<std::shared_ptr<LZ>>{std::make_shared<LZ>()};
  (*frame.uz)[0]->m = Matrix{1, 2, 3, 4, 5, 6};
  auto frameCopy = AMF_util::Clone(frame);
  ASSERT_EQ(frameCopy->editBody.size(), 1u);
  // Members held by pointer are copied too. With a shared Body, setting g1 to 0 in the copy would
  // also change the 0.75 in the original.
  EXPECT_NE(frameCopy->editBody[0], frame.editBody[0]);
  EXPECT_EQ(frameCopy->editBody[0]->g1, 0.75);
  EXPECT_EQ((*frameCopy->uz)[0]->m, (Matrix{1, 2, 3, 4, 5, 6}));
  frameCopy->editBody[0]->g1 = 0;
  EXPECT_EQ(frame.editBody[0]->g1, 0.75);
}

TEST_F(RecordContainerTest, RegisteringTwiceRegistersOnce) {
  AMF_util::RegisterClassAlias<Box>();
  AMF_util::RegisterClassAlias<Box>();
  AMF_util::RegisterClassAlias<Matrix>();
  // The second request for Box adds nothing, and the list keeps the order of first registration.
  EXPECT_EQ(AMF_util::registered, (std::vector<std::string>{"Data.Box", kMatrixAlias}));
  EXPECT_TRUE(amf::IsClassAliasRegistered("Data.Box"));
}

TEST_F(RecordContainerTest, AMFbytesToObjectRefusesMissingOrMalformedBytes) {
  EXPECT_THROW(AMF_util::AMFbytesToObject<Box>({}), DataFormatError);
  // Ends in the middle of the class name, after "Data.", so the reader runs out of bytes while
  // decoding.
  const amf::Bytes cut = {0x10, 0x00, 0x08, 'D', 'a', 't', 'a', '.'};
  EXPECT_THROW(AMF_util::AMFbytesToObject<Box>(cut), std::runtime_error);
  // An encoded null is valid input and gives a null pointer, unlike an empty byte array, which
  // throws. Callers must therefore check the result before using it.
  EXPECT_EQ(AMF_util::AMFbytesToObject<Box>(amf::Write0(amf::Value::Null())), nullptr);
  // Trailing bytes after the value are left alone.
  amf::Bytes bytes = AMF_util::ObjectToAMFbytes(Box{});
  bytes.push_back(0xFF);
  // 150 is the initial x2 of a Box, read back from the default object written above.
  EXPECT_EQ(AMF_util::AMFbytesToObject<Box>(bytes)->x2, 150);
}

}  // namespace
