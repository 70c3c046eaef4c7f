/*
 * Exercises LimbInfoFile::LoadFromCompressedBytes from file bytes to the tables in Global.
 * Pictures and limbs are built in memory, encoded with WriteLimbInfoFile or by hand with
 * RecordContainerWriter, loaded under a file name, and then looked for both in the returned object
 * and in Global. Those tables are shared state keyed by file, limb or picture name, so a name
 * loaded earlier in a test changes what a later load does. Warnings are counted through the
 * fixture's SpriteEnv.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpriteEnv.h"
#include "core/G.h"
#include "data/Global.h"
#include "platform/display/TextField.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/SptFileWriter.h"

namespace {

using sprite_env::SpriteEnv;

// The fixed crop offset, r0 and three bytes are the values the publishing test later expects in
// Global. Without bytes, ba stays null and the picture has no data to publish.
std::shared_ptr<LimbPic> Pic(const std::string& filename, bool withBytes = true) {
  auto pic = std::make_shared<LimbPic>(filename);
  pic->embeded = true;
  pic->cx = -4;
  pic->cy = 7;
  pic->r0 = 0.75;
  if (withBytes) pic->ba = std::make_shared<amf::Bytes>(amf::Bytes{1, 2, 3});
  return pic;
}

std::shared_ptr<Limb> LimbNamed(const std::string& name, std::vector<int32_t> pics) {
  auto limb = std::make_shared<Limb>();
  limb->name = name;
  limb->limbPicIndex = std::move(pics);
  return limb;
}

// Loads under one fixed name and returns the exception text. Reusing the name works only while the
// loads fail: after a success, a second load of that name would return the registered file without
// publishing the new content.
std::string ErrorOf(const std::vector<uint8_t>& file) {
  try {
    LimbInfoFile::LoadFromCompressedBytes(file, "lmi_data/bad.lmi");
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

class LimbInfoFileTest : public ::testing::Test {
 protected:
  SpriteEnv env;
};

TEST_F(LimbInfoFileTest, PublishesPicturesAndLimbs) {
  for (RecordForm form : {RecordForm::Amf0, RecordForm::Amf3}) {
    // Both passes load the same file name, so without this reset the AMF3 pass would get the file
    // registered by the AMF0 pass.
    Global::Reset();
    std::vector<std::shared_ptr<LimbPic>> pics;
    for (int k = 0; k < 5; ++k) pics.push_back(Pic("png/p" + std::to_string(k) + ".png"));
    pics[1]->refIndex = 1;    // itself
    pics[2]->refIndex = 0;
    pics[3]->bmRefIndex = 5;  // one past the end
    pics[4]->bmRefIndex = 2;
    pics[4]->embeded = false;
    // Of these indices into the five pictures, 2 resolves to picture 2, while -1 and 7 lie outside
    // 0..4 and must become null entries that still hold their places.
    auto arm = LimbNamed("arm", {2, -1, 7});
    // Set as if a load were pending; a finished load has to remove the entry, which the last check
    // of the loop looks for.
    Global::lmi_is_being_loaded["lmi_data/a.lmi"] = true;
    auto file = LimbInfoFile::LoadFromCompressedBytes(WriteLimbInfoFile(pics, {arm}, form), "lmi_data/a.lmi");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->filename, "lmi_data/a.lmi");
    ASSERT_EQ(file->limbPics.size(), 5u);
    EXPECT_EQ(file->limbPics[1]->ref, nullptr);
    EXPECT_EQ(file->limbPics[2]->ref, file->limbPics[0]);
    EXPECT_EQ(file->limbPics[3]->bmRef, nullptr);
    EXPECT_EQ(file->limbPics[4]->bmRef, file->limbPics[2]);
    const auto& limb = Global::limb["arm"];
    ASSERT_TRUE(limb);
    ASSERT_EQ(limb->limbPic.size(), 3u);
    EXPECT_EQ(limb->limbPic[0], file->limbPics[2]);
    EXPECT_EQ(limb->limbPic[1], nullptr);
    EXPECT_EQ(limb->limbPic[2], nullptr);
    EXPECT_EQ(Global::limbBelongsTo["arm"], "lmi_data/a.lmi");
    EXPECT_EQ(Global::pngByteArray["png/p0.png"], (std::vector<uint8_t>{1, 2, 3}));
    // Picture 4 does carry bytes, but with embeded false they must stay out of the table.
    EXPECT_FALSE(Global::pngByteArray.contains("png/p4.png"));
    EXPECT_DOUBLE_EQ(Global::crop["png/p0.png"].x, -4);
    EXPECT_DOUBLE_EQ(Global::crop["png/p0.png"].y, 7);
    EXPECT_DOUBLE_EQ(Global::r0["png/p0.png"], 0.75);
    EXPECT_EQ(Global::limbInfoFile["lmi_data/a.lmi"].value, file);
    EXPECT_FALSE(Global::lmi_is_being_loaded.contains("lmi_data/a.lmi"));
  }
}

TEST_F(LimbInfoFileTest, EmptyFileRegistersAndSecondReadPublishesNothing) {
  auto file = LimbInfoFile::LoadFromCompressedBytes(WriteLimbInfoFile({}, {}, RecordForm::Amf3), "lmi_data/e.lmi");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->limbPics.empty());
  EXPECT_TRUE(file->limbs.empty());
  auto full = WriteLimbInfoFile({Pic("png/x.png")}, {LimbNamed("x", {0})}, RecordForm::Amf3);
  // The name is already registered, so the same object comes back and the picture and limb in
  // these bytes are ignored.
  EXPECT_EQ(LimbInfoFile::LoadFromCompressedBytes(full, "lmi_data/e.lmi"), file);
  EXPECT_TRUE(Global::limb.empty());
  EXPECT_TRUE(Global::pngByteArray.empty());
}

TEST_F(LimbInfoFileTest, PictureWithoutBytesLeavesNoEntry) {
  LimbInfoFile::LoadFromCompressedBytes(WriteLimbInfoFile({Pic("png/none.png", false)}, {}, RecordForm::Amf0),
                                        "lmi_data/n.lmi");
  EXPECT_FALSE(Global::pngByteArray.contains("png/none.png"));
}

TEST_F(LimbInfoFileTest, ALimbNameInTwoFilesWarnsOnceAndTheLaterWins) {
  G::log_text = std::make_shared<TextField>();
  LimbInfoFile::LoadFromCompressedBytes(WriteLimbInfoFile({}, {LimbNamed("head", {})}, RecordForm::Amf3),
                                        "lmi_data/one.lmi");
  // The second file holds the name twice, yet the clash is reported once. The limb table ends up
  // with the last one read, limbs[1], while limbBelongsTo keeps the first file as owner.
  auto second = LimbInfoFile::LoadFromCompressedBytes(
      WriteLimbInfoFile({}, {LimbNamed("head", {}), LimbNamed("head", {})}, RecordForm::Amf3), "lmi_data/two.lmi");
  EXPECT_EQ(Global::limb["head"], second->limbs[1]);
  EXPECT_EQ(Global::limbBelongsTo["head"], "lmi_data/one.lmi");
  EXPECT_EQ(env.CountTraces("Warning! The limb name 'head' is being used by 'lmi_data/one.lmi' and "
                            "'lmi_data/two.lmi' at the same time."),
            1);
}

// Pictures that name each other (through ref, bmRef or both) would never be freed.
TEST_F(LimbInfoFileTest, PicturesNamingEachOtherLoseTheClosingLink) {
  std::vector<std::shared_ptr<LimbPic>> pics;
  for (int k = 0; k < 5; ++k) pics.push_back(Pic("png/p" + std::to_string(k) + ".png"));
  pics[0]->refIndex = 1;  // 0 -> 1 -> 0
  pics[1]->refIndex = 0;
  pics[2]->refIndex = 3;  // 2 -ref-> 3 -bmRef-> 2
  pics[3]->bmRefIndex = 2;
  // Picture 4 leads into the cycle of 0 and 1 but is not part of it, so its link has to survive.
  pics[4]->bmRefIndex = 0;  // into a cycle only
  auto file = LimbInfoFile::LoadFromCompressedBytes(WriteLimbInfoFile(pics, {}, RecordForm::Amf3), "lmi_data/c.lmi");
  const auto& read = file->limbPics;
  EXPECT_EQ(read[0]->ref, read[1]);
  EXPECT_EQ(read[1]->ref, nullptr);
  EXPECT_EQ(read[2]->ref, read[3]);
  EXPECT_EQ(read[3]->bmRef, nullptr);
  EXPECT_EQ(read[4]->bmRef, read[0]);
  EXPECT_EQ(env.CountTraces("Warning - lmi_data/c.lmi: picture 1 names picture 0 through a cycle; link dropped"), 1);
  EXPECT_EQ(env.CountTraces("Warning - lmi_data/c.lmi: picture 3 names picture 2 through a cycle; link dropped"), 1);
  // Taken before the two owners, the local pointer and the Global table, are released. If a cycle
  // were left, picture 0 would keep itself alive and the weak pointer would not expire.
  std::weak_ptr<LimbPic> watched = read[0];
  file.reset();
  Global::limbInfoFile.clear();
  EXPECT_TRUE(watched.expired());
}

TEST_F(LimbInfoFileTest, MalformedFilesFailAndPublishNothing) {
  auto body = [](auto fill) {
    RecordContainerWriter w;
    fill(w);
    return w.Finish();
  };
  auto pic = Pic("png/half.png");
  // In order: a wrong magic, a negative count, a count of 1000 with no bytes behind it, a text
  // where a record belongs, and a failure late in the file.
  const std::vector<std::vector<uint8_t>> files = {
      body([](RecordContainerWriter& w) { w.WriteText("limbInf"); }),
      body([](RecordContainerWriter& w) {
        w.WriteText("limbInfoO");
        w.WriteInt32(-1);
      }),
      body([](RecordContainerWriter& w) {
        w.WriteText("limbInfoO");
        w.WriteInt32(1000);
      }),
      body([](RecordContainerWriter& w) {
        w.WriteText("limbInfo");
        w.WriteInt32(1);
        w.WriteValue(amf::Value(std::string("not a record")));
      }),
      // One good picture with its bytes and a limb, then a count past the end.
      body([&](RecordContainerWriter& w) {
        w.WriteText("limbInfoO");
        w.WriteInt32(1);
        w.WriteRecord(*pic, RecordForm::Amf3);
        w.WritePayload(pic->ba);
        w.WriteInt32(2);
        w.WriteRecord(*LimbNamed("leg", {0}), RecordForm::Amf3);
        w.WriteInt32(7);
      }),
  };
  for (const auto& file : files) EXPECT_NE(ErrorOf(file), "no error");
  auto good = WriteLimbInfoFile({pic}, {LimbNamed("leg", {0})}, RecordForm::Amf3);
  std::vector<uint8_t> truncated(good.begin(), good.end() - 8);
  EXPECT_NE(ErrorOf(truncated), "no error");
  EXPECT_EQ(ErrorOf(files[0]), "Invalid lmi file.");
  // The last case had already yielded a picture, its bytes and the limb "leg" before failing, so
  // empty tables show that publishing waits until the whole file has been read.
  EXPECT_TRUE(Global::limbInfoFile.empty());
  EXPECT_TRUE(Global::limb.empty());
  EXPECT_TRUE(Global::limbBelongsTo.empty());
  EXPECT_TRUE(Global::pngByteArray.empty());
}

}  // namespace
