/*
 * Checks how the notices and the in-house ads live in the store: one flat array each, holding the
 * current place, the version and then the texts of entry after entry, three for a notice and two
 * for an ad. The lists are static members, so a case fills them and calls Save, or writes the
 * array itself and calls init, and then looks at the other side.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/SaveValue.h"
#include "online/Announcement.h"
#include "online/InHouseAd.h"
#include "online/OnlineFixture.h"
#include "online/PicLoad.h"
#include "platform/api/Store.h"

namespace {

namespace sv = savevalue;

// Builds a stored array by hand, so a case can hold a null place or a number among the texts.
amf::Value List(std::vector<amf::Value> items) {
  auto a = std::make_shared<amf::Array>();
  a->dense = std::move(items);
  return amf::Value(a);
}

// Puts a # before numbers, so the number 1 and the text "1" never compare equal. The value must be
// an array of texts and numbers.
std::vector<std::string> Texts(const amf::Value& v) {
  std::vector<std::string> out;
  for (const auto& e : v.AsArray()->dense) out.push_back(e.type() == amf::Type::String ? e.AsString() : "#" + std::to_string(static_cast<int>(e.AsNumber())));
  return out;
}

using ServerLists = OnlineTest;

TEST_F(ServerLists, NoticesAreStoredWithTheirPlaceAndVersionAndReadBack) {
  Announcement::texts = {"a", "b"};
  Announcement::links = {"ca", ""};
  Announcement::land_URLs = {"la", ""};
  Announcement::show_i = 1;
  Announcement::ver = 7;
  Announcement::Save();
  // A notice with an empty link still fills its three slots; the reader depends on that fixed
  // step.
  EXPECT_EQ(Texts(*store->Get("ann")), (std::vector<std::string>{"#1", "#7", "a", "ca", "la", "b", "", ""}));
  // Without this, the values set above could satisfy the checks below by themselves.
  Announcement::Reset();
  Announcement::init(store);
  EXPECT_EQ(Announcement::texts, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Announcement::links, (std::vector<std::string>{"ca", ""}));
  EXPECT_EQ(Announcement::land_URLs, (std::vector<std::string>{"la", ""}));
  EXPECT_EQ(Announcement::show_i, 1);
  EXPECT_EQ(Announcement::ver, 7);
  // An empty link is still a link; past the last notice there is none. Next moves the place from 1
  // to 2, with two notices, and stores it at once.
  EXPECT_EQ(Announcement::GetLink(), "");
  Announcement::Next();
  EXPECT_EQ(Announcement::GetLink(), std::nullopt);
  EXPECT_EQ(sv::ReadInt(*store->Get("ann")->AsArray()->At(0)), 2);
}

TEST_F(ServerLists, AMissingPlaceStartsAtTheFirstNoticeAndAtARandomAd) {
  store->Set("ann", List({amf::Value::Null(), sv::Int(3), "t", "c", "l"}));
  store->Set("iha", List({amf::Value::Null(), sv::Int(4), "p0", "l0", "p1", "l1", "p2", "l2"}));
  Announcement::init(store);
  InHouseAd::init(store);
  EXPECT_EQ(Announcement::show_i, 0);
  EXPECT_EQ(Announcement::ver, 3);
  EXPECT_EQ(InHouseAd::bmp_URLs.size(), 3u);
  // The ad's place is random, so just its range can be checked: eight items less two at the head
  // make three pairs.
  EXPECT_GE(InHouseAd::show_i, 0);
  EXPECT_LT(InHouseAd::show_i, 3);
  EXPECT_TRUE(InHouseAd::isAvailable);
}

// The number stands where p0's link belongs, so the whole pair goes, with one trace line, and p1
// keeps its own link.
TEST_F(ServerLists, AnEntryThatIsNotTextIsSkippedAndTheRestKept) {
  store->Set("iha", List({sv::Int(0), sv::Int(1), "p0", sv::Int(5), "p1", "l1"}));
  InHouseAd::init(store);
  EXPECT_EQ(InHouseAd::bmp_URLs, std::vector<std::string>{"p1"});
  EXPECT_EQ(Traced("skipped"), 1);
}

TEST_F(ServerLists, ClearingTheVersionKeepsTheEntries) {
  Announcement::ver = 5;
  Announcement::ClearVer();
  EXPECT_EQ(Announcement::ver, 5);  // nothing stored: nothing changes
  EXPECT_FALSE(store->Get("ann"));
  InHouseAd::bmp_URLs = {"p0"};
  InHouseAd::land_URLs = {"l0"};
  InHouseAd::ver = 9;
  InHouseAd::Save();
  // After a Save the version becomes 0 in the member and in the store alike, while the entry
  // stays.
  InHouseAd::ClearVer();
  EXPECT_EQ(InHouseAd::ver, 0);
  EXPECT_EQ(Texts(*store->Get("iha")), (std::vector<std::string>{"#0", "#0", "p0", "l0"}));
}

TEST_F(ServerLists, TheNextAdWrapsAndQueuesItsPicture) {
  InHouseAd::bmp_URLs = {"http://127.0.0.1:9/0.png", "http://127.0.0.1:9/1.png", "http://127.0.0.1:9/2.png"};
  InHouseAd::land_URLs = {"a", "b", "c"};
  InHouseAd::show_i = 2;
  InHouseAd::Save();
  // From place 2 of three the next is 3, which wraps to 0; that place is stored and its picture
  // queued.
  InHouseAd::PrepareNextAd();
  EXPECT_EQ(InHouseAd::show_i, 0);
  EXPECT_EQ(sv::ReadInt(*store->Get("iha")->AsArray()->At(0)), 0);
  ASSERT_EQ(PicLoad::ToDo.size(), 1u);
  EXPECT_EQ(PicLoad::ToDo[0]->url, "http://127.0.0.1:9/0.png");
  EXPECT_EQ(InHouseAd::GetLink(), "a");
}

}  // namespace
