/*
 * Builds small sprite and limb-picture files in memory and reads each of them by three routes:
 * through the value tree, straight from the bytes, and by the container's own read. ReadOutcome
 * turns a result or an exception into an Outcome, and CompareBody holds the second and third
 * routes against the tree, which serves as the reference. Tests that start from a whole file go
 * through Compare, while those that damage the body call CompareBody themselves. The direct
 * outcome comes back to the test, which then says whether a direct read was expected. Class
 * aliases are static state, so the fixture resets and registers them before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/amf/Amf.h"
#include "sprite/AMF_util.h"
#include "sprite/Amf0RecordStream.h"
#include "sprite/Amf3RecordStream.h"
#include "sprite/RecordContainer.h"
#include "sprite/SptFileWriter.h"
#include "sprite/SptFixture.h"

// Both record forms bound straight from the bytes must give what the value
// tree gives: equal records with the same sharing, the same bytes consumed,
// and a failure wherever the tree fails. The container's own read must match
// the tree exactly, messages included.

namespace {

using sprite_fixture::File;
using sprite_fixture::List;
using sprite_fixture::Object;
using sprite_fixture::RecordItem;

// Result of one read by one route. A read that throws leaves record empty and remaining at 0, so
// two failed reads compare equal in those fields and differ only in flags and error text.
struct Outcome {
  bool ok = false;
  bool unsupported = false;  // the direct walk handed the item to the tree
  std::string error;
  amf::Bytes record;         // the record written back: equal bytes, equal records and sharing
  size_t remaining = 0;
};

// One route to compare. It receives a reader that has already consumed the magic, along with the
// form that magic announced, so the routes share their setup and differ only in this call.
template <class T>
using ReadFn = std::function<std::shared_ptr<T>(RecordContainerReader&, RecordForm)>;

template <class T>
Outcome ReadOutcome(const std::vector<uint8_t>& body, DataFileKind kind, const ReadFn<T>& read) {
  Outcome out;
  try {
    // Each call opens its own reader over the same body, so a route starts at the first byte and
    // sees no position or reference table left behind by another route.
    RecordContainerReader in = RecordContainerReader::OfBody(body);
    RecordForm form = in.ReadMagic(kind);
    auto record = read(in, form);
    out.ok = true;
    out.record = AMF_util::ObjectToAMFbytes(*record);
    // Taken after the record is read, to show that two routes stopped at the same byte. Equal
    // records alone would not reveal a route that read too far or too little.
    out.remaining = in.Remaining();
  } catch (const Amf3RecordStream::Unsupported& e) {
    // Handlers are tried in order, so both Unsupported types stand ahead of std::exception. Caught
    // by the general handler, a handover would look like a refusal, and CompareBody would then
    // demand that the tree fail as well.
    out.unsupported = true;
    out.error = e.what();
  } catch (const Amf0RecordStream::Unsupported& e) {
    out.unsupported = true;
    out.error = e.what();
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  return out;
}

class RecordStreamTest : public ::testing::Test {
 protected:
  // Registration comes after both resets, so each test begins with the same aliases whatever ran
  // before it. Spt gets its own alias call because the items under test have it as their top
  // record.
  void SetUp() override {
    AMF_util::Reset();
    Spt::Reset();
    Spt::RegisterRequiredClasses();
    AMF_util::RegisterClassAlias<Spt>();
  }
  void TearDown() override { AMF_util::Reset(); }

  // Returns the direct outcome, after checking it and the container's read against the tree.
  template <class T>
  static Outcome Compare(const std::vector<uint8_t>& file, const std::string& what,
                         DataFileKind kind = DataFileKind::Sprite) {
    // Only the body is compared. Opening the container happens once here, outside the three reads,
    // so a file that cannot be opened throws from this line and does not become an Outcome.
    return CompareBody<T>(RecordContainerReader(file).Body(), what, kind);
  }
  // Reads one body three times and checks the results against each other. The tree's outcome is
  // the yardstick. The direct outcome is returned so that the caller can also check whether the
  // direct walk managed the record itself, which the comparison alone does not demand.
  template <class T>
  static Outcome CompareBody(const std::vector<uint8_t>& file, const std::string& what,
                             DataFileKind kind = DataFileKind::Sprite) {
    const Outcome tree =
        ReadOutcome<T>(file, kind, [](RecordContainerReader& in, RecordForm f) { return in.ReadRecordThroughValue<T>(f); });
    const Outcome direct = ReadOutcome<T>(file, kind, [](RecordContainerReader& in, RecordForm f) {
      // The form found by ReadMagic picks the walker, since AMF3 and AMF0 records each have their
      // own direct read.
      return f == RecordForm::Amf3 ? in.ReadRecordDirect<T>() : in.ReadRecordDirect0<T>();
    });
    const Outcome read =
        ReadOutcome<T>(file, kind, [](RecordContainerReader& in, RecordForm f) { return in.ReadRecord<T>(f); });
    // A direct read has three possible endings. Success must equal the tree in record and bytes
    // left. A plain error requires the tree to fail too, though the two messages may differ.
    // Unsupported proves nothing either way, because the tree may still read such an item.
    if (direct.ok) {
      EXPECT_TRUE(tree.ok) << what << ": the direct path read what the tree refuses: " << tree.error;
      EXPECT_EQ(direct.record, tree.record) << what;
      EXPECT_EQ(direct.remaining, tree.remaining) << what;
    } else if (!direct.unsupported) {
      EXPECT_FALSE(tree.ok) << what << ": the direct path refused what the tree reads: " << direct.error;
    }
    // No condition here: ReadRecord must agree with the tree on success and on failure, down to
    // the error text, so a fallback inside it may not show through.
    EXPECT_EQ(read.ok, tree.ok) << what;
    EXPECT_EQ(read.error, tree.error) << what;
    EXPECT_EQ(read.record, tree.record) << what;
    EXPECT_EQ(read.remaining, tree.remaining) << what;
    return direct;
  }

  // The tag has to suit the item's encoding, because ReadMagic derives the form from it: "SptO"
  // goes with an AMF3 item and "Spt" with an AMF0 one.
  static std::vector<uint8_t> SptItem(const amf::Value& value, RecordForm form = RecordForm::Amf3) {
    return File(form == RecordForm::Amf3 ? "SptO" : "Spt", {RecordItem(value, form)});
  }
  // An intact body that the cutting and corrupting tests then damage. It already lacks the outer
  // container, so the damage reaches the record reader and not the unpacking.
  static std::vector<uint8_t> SampleBody(RecordForm form = RecordForm::Amf3) {
    RecordContainerReader whole(WriteSptFile(*sprite_fixture::MakeSampleSpt(), form));
    return whole.Body();
  }
};

// Files from the real writers must bind without the tree in both forms. Checking direct.ok matters
// because Compare accepts Unsupported silently, and a direct path that handed everything over
// would otherwise pass.
TEST_F(RecordStreamTest, WrittenFilesBindDirectlyToTheSameRecords) {
  auto sample = sprite_fixture::MakeSampleSpt();
  Outcome direct = Compare<Spt>(WriteSptFile(*sample, RecordForm::Amf3), "sample sprite");
  EXPECT_TRUE(direct.ok) << direct.error;
  direct = Compare<Spt>(WriteSptFile(*sample, RecordForm::Amf0), "sample sprite, AMF0");
  EXPECT_TRUE(direct.ok) << direct.error;

  auto pic = std::make_shared<LimbPic>("pics/head.png");
  pic->j = {XY{1, 2}, XY{3.5, -4}};
  pic->refIndex = 1;
  direct = Compare<LimbPic>(WriteLimbInfoFile({pic}, {}, RecordForm::Amf3), "limb picture", DataFileKind::LimbInfo);
  // A record read at the start of a limb-picture file meets the count instead of a record, so it
  // has to fail, and Compare has checked that the routes fail in the same manner.
  EXPECT_FALSE(direct.ok) << "the count comes first";
  // The records of a limb-picture file, each in its own byte array.
  for (RecordForm form : {RecordForm::Amf0, RecordForm::Amf3}) {
    // The same picture is written twice, so the second read begins where the first one ended. A
    // walker that left the reader a few bytes off would break the second round.
    RecordContainerReader in(WriteLimbInfoFile({pic, pic}, {}, form));
    const RecordForm read = in.ReadMagic(DataFileKind::LimbInfo);
    // The count lies between the magic and the first record and must be consumed before any record
    // read.
    ASSERT_EQ(in.ReadCount(), 2u);
    for (int k = 0; k < 2; ++k) {
      auto direct_pic = read == RecordForm::Amf3 ? in.ReadRecordDirect<LimbPic>() : in.ReadRecordDirect0<LimbPic>();
      EXPECT_EQ(direct_pic->j, pic->j);
      EXPECT_EQ(direct_pic->refIndex, 1);
    }
  }

  // Sharing inside an item survives: the frame's cat and ite are one point.
  for (RecordForm form : {RecordForm::Amf0, RecordForm::Amf3}) {
    RecordContainerReader in(WriteSptFile(*sample, form));
    ASSERT_EQ(in.ReadMagic(DataFileKind::Sprite), form);
    auto s = form == RecordForm::Amf3 ? in.ReadRecordDirect<Spt>() : in.ReadRecordDirect0<Spt>();
    // Checked first because two null pointers would also compare equal on the next line and hide a
    // lost point.
    ASSERT_NE(s->frame[2]->cat, nullptr);
    // Compares the pointers, not the contents: two separate points with equal values would fail
    // here.
    EXPECT_EQ(s->frame[2]->cat, s->frame[2]->ite);
  }
}

// Values assembled by hand reach shapes the file writers do not produce. Each case is written in
// both forms, and its two flags say whether the direct walk must bind it. A false flag covers both
// a handover and a refusal; Compare checks that the tree agrees wherever it has to.
TEST_F(RecordStreamTest, HandBuiltRecordsBindAlikeOrFailAlike) {
  amf::Value point = Object("Data.Pt", {{"vy", amf::Value(-12.5)}});
  amf::Value frame = Object("Data.Frame", {{"duration", amf::Value(int32_t{2})}});
  amf::Value matrix = Object(kMatrixAlias, {{"a", amf::Value(2.0)}, {"tx", amf::Value(int32_t{7})}});
  // Names x twice, the second time with a text. The case with poses uses this joint twice and
  // expects no direct binding in either form.
  amf::Value joint = Object("", {{"x", amf::Value(1.5)}, {"y", amf::Value(int32_t{-3})}, {"x", amf::Value("late")}});
  amf::Value pose = Object("Data.LimbPose", {{"matrix", matrix}, {"j", List({joint, joint})}});
  // A class name combined with dynamic members. AMF3 marks sealed and dynamic members apart in the
  // trait, whereas AMF0 writes plain name and value pairs, which is why the case using this frame
  // is direct in AMF0 only.
  auto dynamicFrame = std::make_shared<amf::Object>();
  dynamicFrame->class_name = "Data.Frame";
  dynamicFrame->dynamic = true;
  dynamicFrame->members = {{"duration", amf::Value(int32_t{4})}};
  auto holey = std::make_shared<amf::Array>();
  // Index 0 is dense and index 3 sits among the named entries, so positions 1 and 2 are holes, and
  // "name" is not an index at all.
  holey->dense = {amf::Value(int32_t{1})};
  holey->named = {{"3", amf::Value(int32_t{4})}, {"name", amf::Value(int32_t{9})}};
  auto mixedTable = std::make_shared<amf::Array>();
  // Key 0 exists twice, once as the first dense entry and once as the named entry "0", so the
  // result depends on which of them wins. The direct walk is expected to leave that to the tree.
  mixedTable->dense = {amf::Value("zero")};
  mixedTable->named = {{"0", amf::Value("named zero")}, {"a", amf::Value("a")}};
  auto ints = std::make_shared<amf::Vector>();
  ints->items = {amf::Value(int32_t{5}), amf::Value(int32_t{6})};

  struct Case {
    const char* what;
    amf::Value spt;
    bool direct;   // bound without the tree, AMF3 form
    bool direct0;  // the same, AMF0 form
  };
  // Several cases differ in one detail from a neighbour that binds. One frame listed twice under
  // frame is direct, for example, but the same frame under both frame and hire_id is not, since it
  // would need a typed and an untyped reading.
  const Case cases[] = {
      {"scalars of every kind",
       Object("Data.Spt", {{"RQ", amf::Value(3.9)}, {"HQ", amf::Value(int32_t{2})}, {"teamApp", amf::Value(2.0)},
                           {"hasHorse", amf::Value::Null()}, {"auraColor", amf::Value(-1.0)}, {"name", amf::Value()},
                           {"id", amf::Value("x")}, {"unheardOf", amf::Value("skipped")}}),
       true, true},
      {"one point in two places", Object("Data.Spt", {{"frame", List({Object("Data.Frame", {{"cat", point}, {"ite", point}})})}}),
       true, true},
      {"one frame twice in a list", Object("Data.Spt", {{"frame", List({frame, frame})}}), true, true},
      {"poses with a matrix and joints", Object("Data.Spt", {{"frame", List({Object("Data.Frame", {{"limbPose", List({pose})}})})}}),
       false, false},
      {"a matrix given as 0", Object("Data.Spt", {{"frame", List({Object("Data.Frame", {{"lmat", List({amf::Value(0.0), matrix})}})})}}),
       true, true},
      {"holes in a list of positions", Object("Data.Spt", {{"frame", List({Object("Data.Frame", {{"upLimbs", amf::Value(holey)}})})}}),
       false, false},
      {"a table with dense and named entries", Object("Data.Spt", {{"frame", List({Object("Data.SpriteLimb", {})})}}), false, false},
      {"limb names as a table", Object("Data.Spt", {{"spriteLimb", List({Object("Data.SpriteLimb", {{"limbNames", amf::Value(mixedTable)}})})}}),
       false, false},
      {"limb names as an anonymous object",
       Object("Data.Spt", {{"spriteLimb", List({Object("Data.SpriteLimb", {{"limbNames", Object("", {{"a", amf::Value("h")}})}})})}}),
       true, true},
      {"a frame also kept untyped", Object("Data.Spt", {{"frame", List({frame})}, {"hire_id", List({frame})}}), false, false},
      {"a point bound as a box", Object("Data.Spt", {{"frame", List({Object("Data.Frame", {{"cat", point}, {"attack", List({point})}})})}}),
       false, false},
      {"a typed record with dynamic members", Object("Data.Spt", {{"frame", List({amf::Value(dynamicFrame)})}}), false, true},
      {"a member named twice", Object("Data.Spt", {{"id", amf::Value("a")}, {"id", amf::Value("b")}}), false, false},
      {"an int vector as a list", Object("Data.Spt", {{"frame", List({Object("Data.Frame", {{"upLimbs", amf::Value::MakeVector(amf::Type::VectorInt, ints)}})})}}),
       false, false},
      {"a text in an integer", Object("Data.Spt", {{"RQ", amf::Value("far")}}), false, false},
      {"a number in a text", Object("Data.Spt", {{"name", amf::Value(12.0)}}), false, false},
      {"a text as a list", Object("Data.Spt", {{"frame", amf::Value("frames")}}), false, false},
      {"a box as a frame", Object("Data.Spt", {{"frame", List({Object("Data.Box", {})})}}), false, false},
      {"an anonymous frame", Object("Data.Spt", {{"frame", List({Object("", {})})}}), false, false},
      {"an unregistered class", Object("Data.Spt", {{"frame", List({Object("Data.Unknown", {})})}}), false, false},
      {"a number as a table", Object("Data.Spt", {{"fh", amf::Value(3.0)}}), false, false},
      {"a typed table", Object("Data.Spt", {{"fh", Object("Data.Box", {})}}), false, false},
      {"a box at the top", Object("Data.Box", {}), false, false},
      {"a text at the top", amf::Value("not a record"), false, false},
      {"null at the top", amf::Value::Null(), false, false},
  };
  for (const auto& c : cases) {
    Outcome direct = Compare<Spt>(SptItem(c.spt), c.what);
    EXPECT_EQ(direct.ok, c.direct) << c.what << ": " << direct.error;
    // The AMF0 label is appended so that a failed check names the form as well as the case.
    direct = Compare<Spt>(SptItem(c.spt, RecordForm::Amf0), std::string(c.what) + ", AMF0");
    EXPECT_EQ(direct.ok, c.direct0) << c.what << ", AMF0: " << direct.error;
  }
}

// Joints and matrices of the usual shapes are read by shortcuts once their
// trait is known; any other shape met after them must still bind as the tree
// binds it, or fail alike.
TEST_F(RecordStreamTest, JointsAndMatricesOfOtherShapesAfterUsualOnesBindAlike) {
  using Members = std::initializer_list<std::pair<std::string, amf::Value>>;
  auto joint = [](Members members) { return Object("", members); };
  auto usualJoint = [&] { return joint({{"x", amf::Value(1.5)}, {"y", amf::Value(-2.0)}}); };
  // Same members as a usual joint, but x and y are sealed names. In AMF3 such names belong to the
  // trait and only the values follow, so the bytes differ from those of a dynamic object.
  auto sealedJoint = [] {
    auto o = std::make_shared<amf::Object>();
    o->sealed_names = {"x", "y"};
    o->members = {{"x", amf::Value(4.0)}, {"y", amf::Value(0.25)}};
    return amf::Value(o);
  };
  auto matrix = [](Members members) { return Object(kMatrixAlias, members); };
  // The six members stand in a fixed order and only tx varies. That lets a case place a double, an
  // integer, null, a boolean or a text in the middle of an otherwise usual matrix.
  auto usualMatrix = [&](amf::Value tx) {
    return matrix({{"a", amf::Value(1.5)}, {"b", amf::Value(0.0)}, {"c", amf::Value(0.0)}, {"d", amf::Value(-1.0)},
                   {"tx", tx}, {"ty", amf::Value(3.25)}});
  };
  // A single flag is enough because SptItem is called with its default form here, so these cases
  // run in AMF3 only.
  struct Case {
    const char* what;
    amf::Value joint;
    amf::Value matrix;
    bool ok;
  };
  const Case cases[] = {
      {"the usual shapes", usualJoint(), usualMatrix(amf::Value(9.0)), true},
      {"y before x", joint({{"y", amf::Value(5.0)}, {"x", amf::Value(6.0)}}), usualMatrix(amf::Value(int32_t{7})), true},
      {"a third member", joint({{"x", amf::Value(1.0)}, {"y", amf::Value(2.0)}, {"z", amf::Value(3.0)}}),
       usualMatrix(amf::Value::Null()), true},
      {"x alone", joint({{"x", amf::Value(8.0)}}), usualMatrix(amf::Value(true)), true},
      {"integers", joint({{"x", amf::Value(int32_t{3})}, {"y", amf::Value(int32_t{-4})}}),
       matrix({{"tx", amf::Value(1.0)}, {"a", amf::Value(2.0)}}), true},
      {"sealed x and y", sealedJoint(),
       matrix({{"a", amf::Value(1.0)}, {"b", amf::Value(0.0)}, {"c", amf::Value(0.0)}, {"d", amf::Value(1.0)},
               {"tx", amf::Value(0.0)}, {"ty", amf::Value(0.0)}, {"q", amf::Value(5.0)}}),
       true},
      {"a text for x", joint({{"x", amf::Value("far")}, {"y", amf::Value(1.0)}}), usualMatrix(amf::Value(1.0)), false},
      {"a text for tx", usualJoint(), usualMatrix(amf::Value("far")), false},
  };
  for (const auto& c : cases) {
    auto pose = [](amf::Value m, std::initializer_list<amf::Value> joints) {
      return Object("Data.LimbPose", {{"matrix", m}, {"j", List(joints)}});
    };
    // Two poses of usual shape come first, so the traits are known before the third pose brings
    // the case's matrix and joint. A usual joint, a usual matrix and a null follow, which shows
    // that an odd shape does not upset what is read after it.
    amf::Value spt = Object(
        "Data.Spt",
        {{"frame", List({Object("Data.Frame", {{"limbPose", List({pose(usualMatrix(amf::Value(2.0)), {usualJoint(), usualJoint()}),
                                                                 pose(usualMatrix(amf::Value(3.0)), {usualJoint()}),
                                                                 pose(c.matrix, {c.joint, usualJoint()})})},
                                               {"lmat", List({usualMatrix(amf::Value(4.0)), amf::Value::Null()})}})})}});
    Outcome direct = Compare<Spt>(SptItem(spt), c.what);
    EXPECT_EQ(direct.ok, c.ok) << c.what << ": " << direct.error;
  }
}

// Tries prefixes of 0, 3, 6 and so on bytes, beginning with an empty body and stopping short of
// the full length. Each one lacks at least a byte, so the direct read must fail as well.
TEST_F(RecordStreamTest, EveryCutOfTheBodyFailsAlike) {
  for (RecordForm form : {RecordForm::Amf0, RecordForm::Amf3}) {
    const std::vector<uint8_t> body = SampleBody(form);
    for (size_t n = 0; n < body.size(); n += 3) {
      Outcome direct = CompareBody<Spt>(std::vector<uint8_t>(body.begin(), body.begin() + n), "cut at " + std::to_string(n));
      EXPECT_FALSE(direct.ok) << n;
    }
  }
}

// The AMF0 form keeps each record's bytes in a byte array: cutting inside the
// record, with the array's length written to match, must fail alike too.
TEST_F(RecordStreamTest, EveryCutOfAnAmf0RecordFailsAlike) {
  const std::vector<uint8_t> body = SampleBody(RecordForm::Amf0);
  RecordContainerReader in = RecordContainerReader::OfBody(body);
  ASSERT_EQ(in.ReadMagic(DataFileKind::Sprite), RecordForm::Amf0);
  // In the AMF0 form the item behind the magic is an AMF3 byte array whose contents are the AMF0
  // record. Reading it as a plain value yields the record's bytes without binding them.
  const amf::Value item = in.ReadValue();
  ASSERT_EQ(item.type(), amf::Type::ByteArray);
  // This reference points into item, which therefore has to outlive the loop.
  const amf::Bytes& whole = *item.AsByteArray();
  for (size_t n = 0; n < whole.size(); n += 11) {
    auto cut = std::make_shared<amf::Bytes>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    Outcome direct = CompareBody<Spt>(RecordContainerReader(File("Spt", {amf::Write3(amf::Value(cut))})).Body(),
                                      "record cut at " + std::to_string(n));
    EXPECT_FALSE(direct.ok) << n;
  }
}

// Flipped bits hit markers, lengths, counts and references of every kind.
TEST_F(RecordStreamTest, CorruptedBytesReadAlikeOrFailAlike) {
  // The masks change the lowest bit, the next one, the top bit or the whole byte. They take turns
  // with k: in the AMF3 run bytes 6, 11, 16 and 21 get them in this order, and byte 26 starts
  // again with 0x01.
  const uint8_t masks[] = {0x01, 0x02, 0x80, 0xFF};
  // The AMF0 body is the longer: a wider stride keeps the run short.
  for (RecordForm form : {RecordForm::Amf0, RecordForm::Amf3}) {
    const std::vector<uint8_t> body = SampleBody(form);
    const size_t stride = form == RecordForm::Amf0 ? 11 : 5;
    int bound = 0;
    // Byte 6 is the first one after the "SptO" tag, which takes two length bytes and four letters,
    // so the damage falls on the item and not on the magic.
    for (size_t i = 6, k = 0; i < body.size(); i += stride, ++k) {
      std::vector<uint8_t> corrupt = body;
      corrupt[i] ^= masks[k % 4];
      bound += CompareBody<Spt>(corrupt, "byte " + std::to_string(i) + " ^ " + std::to_string(masks[k % 4])).ok;
    }
    // Some damage, such as a changed digit in a number, still leaves a readable record. At least
    // one such body must bind directly, or the run would have compared nothing but failures.
    EXPECT_GT(bound, 0);
  }
}

// Three inputs that could make a reader recurse or expand without bound. The direct walk has to
// stop at the same limits as the tree, so the cases sit on both sides of each limit.
TEST_F(RecordStreamTest, CyclesDepthAndExpansionFailAlike) {
  // A frame whose ref is the frame itself.
  const std::vector<uint8_t> cyclic = {0x00, 0x04, 'S', 'p', 't', 'O', 0x0A, 0x13, 0x15, 'D', 'a', 't', 'a', '.',
                                       'F',  'r',  'a', 'm', 'e', 0x07, 'r',  'e',  'f', 0x0A, 0x00};
  EXPECT_FALSE(Compare<Frame>(sprite_fixture::Wrap(cyclic), "cycle").ok);

  struct Depth {
    int frames;
    bool ok;
  };
  // The limit lies between 64 and 65 nested frames: 64 must still be read and 65 must be refused.
  for (const Depth d : {Depth{63, true}, Depth{64, true}, Depth{65, false}, Depth{200, false}}) {
    amf::Value chain = Object("Data.Frame", {});
    // Counting starts at 1 because the innermost frame already exists. With frames at 3 the loop
    // wraps twice, giving three levels.
    for (int k = 1; k < d.frames; ++k) chain = Object("Data.Frame", {{"ref", chain}});
    EXPECT_EQ(Compare<Frame>(File("SptO", {amf::Write3(chain)}), "depth " + std::to_string(d.frames)).ok, d.ok)
        << d.frames;
  }

  // One long text referenced again and again: each reference costs the text's
  // length, against a limit of 64 units per input byte plus 16 Mi.
  struct Expansion {
    int references;
    bool ok;
  };
  const std::string text(100000, 'z');
  // 150 references cost 15,000,000 units, below the 16,777,216 of 16 Mi alone. 400 cost
  // 40,000,000. The text is stored once, so the input is a little over 100,000 bytes and adds only
  // about 6.5 million units, which leaves the second case over the limit.
  for (const Expansion e : {Expansion{150, true}, Expansion{400, false}}) {
    auto files = std::make_shared<amf::Array>();
    files->dense.assign(static_cast<size_t>(e.references), amf::Value(text));
    amf::Value spt = Object("Data.Spt", {{"lmiFiles", amf::Value(files)}});
    EXPECT_EQ(Compare<Spt>(SptItem(spt), std::to_string(e.references) + " references").ok, e.ok) << e.references;
  }
}

TEST_F(RecordStreamTest, Amf0CyclesDepthAndExpansionFailAlike) {
  // A frame whose ref is the frame itself.
  auto cyclic = std::make_shared<amf::Bytes>(amf::Bytes{0x10, 0x00, 0x0A, 'D', 'a', 't', 'a', '.', 'F', 'r', 'a', 'm', 'e',
                                                        0x00, 0x03, 'r',  'e',  'f', 0x07, 0x00, 0x00, 0x00, 0x00, 0x09});
  // The record's own bytes are AMF0, but the container holds them in an AMF3 byte array, hence
  // Write3 around hand-written AMF0.
  EXPECT_FALSE(Compare<Frame>(File("Spt", {amf::Write3(amf::Value(cyclic))}), "cycle").ok);

  struct Depth {
    int frames;
    bool ok;
  };
  // The same boundary as in AMF3: the nesting allowed must not depend on the form of the record.
  for (const Depth d : {Depth{64, true}, Depth{65, false}}) {
    amf::Value chain = Object("Data.Frame", {});
    for (int k = 1; k < d.frames; ++k) chain = Object("Data.Frame", {{"ref", chain}});
    EXPECT_EQ(Compare<Frame>(File("Spt", {RecordItem(chain, RecordForm::Amf0)}), "depth " + std::to_string(d.frames)).ok,
              d.ok)
        << d.frames;
  }

  // AMF0 keeps no string table: one object holding a long text, referenced
  // again and again in a member the record does not bind.
  struct Expansion {
    int references;
    bool ok;
  };
  // AMF0 can refer back to an object but not to a text, so the long text is put inside an object.
  // Repeating that object adds few bytes to the input but the full length to the cost.
  const amf::Value holder = Object("", {{"t", amf::Value(std::string(100000, 'z'))}});
  for (const Expansion e : {Expansion{150, true}, Expansion{400, false}}) {
    auto list = std::make_shared<amf::Array>();
    list->dense.assign(static_cast<size_t>(e.references), holder);
    // No record member takes this name, so the list is skipped rather than bound. Skipped values
    // must still count towards the limit, or the direct walk would accept the 400 references that
    // the tree refuses.
    amf::Value spt = Object("Data.Spt", {{"unheardOf", amf::Value(list)}});
    EXPECT_EQ(Compare<Spt>(SptItem(spt, RecordForm::Amf0), std::to_string(e.references) + " references").ok, e.ok)
        << e.references;
  }
}

}  // namespace
