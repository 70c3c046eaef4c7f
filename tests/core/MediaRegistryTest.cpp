/*
 * Checks the asset registry and the lookups built on it: member names and kinds, the tables that
 * turn scene and character ids into picture names, and the reading of pictures from a package
 * folder. The fixture points the fake platform at a temporary folder, and the picture tests write
 * files there before asking for them. G_Assets::NewPicture decodes afresh for each caller, while
 * PictureShelf keeps decoded pictures and shares them under a byte budget. Failures are judged by
 * a null result together with the number of lines in traces.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/CoreFakes.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/PictureShelf.h"
#include "platform/codec/png/Png.h"
#include "platform/display/Bitmap.h"
#include "support/TempDir.h"

class MediaRegistryTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    platform.package_dir = dir.path().string();
    // An ofstream does not create folders, so media has to exist before WriteFile opens a file
    // below it.
    std::filesystem::create_directories(dir.path() / "media");
  }
  void WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir.path() / relative, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Each of the six pixels has its own colour, stored row by row, so a swapped axis or channel
  // shows. Pixel (2, 1) is index 1 * 3 + 2 = 5, the grey 0xFF808080.
  std::vector<uint8_t> SmallPng() {
    png::Picture p;
    p.width = 3;
    p.height = 2;
    p.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
    return png::Encode(p);
  }
  TempDir dir;
};

TEST_F(MediaRegistryTest, MembersByGroup) {
  const auto& members = G_Assets::Members();
  ASSERT_EQ(members.size(), 256u);
  int bg = 0, ava = 0, clips = 0, pictures = 0;
  // The set drops duplicates, so a size of 256 further down proves that no two members share a
  // name.
  std::set<std::string> names;
  for (const auto& m : members) {
    const std::string n = m.name;
    names.insert(n);
    // rfind with position 0 can match only at the start, which makes it a prefix test. The bool
    // result adds 0 or 1 to the count.
    bg += n.rfind("_bg_", 0) == 0;
    ava += n.rfind("_ava_", 0) == 0;
    clips += m.kind == G_Assets::Kind::Clip;
    pictures += m.kind == G_Assets::Kind::Picture;
  }
  EXPECT_EQ(names.size(), 256u);
  EXPECT_EQ(bg, 58);
  EXPECT_EQ(ava, 77);
  EXPECT_EQ(clips, 106);
  // 106 clips and 150 pictures make up the 256 members, so there is no third kind among them. Clip
  // numbers start at 0, which is why mp3_105 is the last one found and mp3_106 is not.
  EXPECT_EQ(pictures, 150);
  EXPECT_NE(G_Assets::Find("mp3_105"), nullptr);
  EXPECT_NE(G_Assets::Find("_map7"), nullptr);
  EXPECT_NE(G_Assets::Find("clear5Cls"), nullptr);
  EXPECT_EQ(G_Assets::Find("mp3_106"), nullptr);
  EXPECT_EQ(G::SfxClipMember(7), "mp3_007");
  EXPECT_EQ(G_Assets::ClipPath("mp3_007"), "media/mp3_007.mp3");
  EXPECT_EQ(G_Assets::PicturePath("_map0"), "media/_map0.png");
}

TEST_F(MediaRegistryTest, SnapshotLookups) {
  EXPECT_EQ(G::bg_snapshot.size(), 99u);
  // Several ids may share one picture: battle2 and battle2l2g both lead to _bg_battle2. Others
  // keep their full name, suffix included, as story07d_ex does.
  const struct {
    const char* id;
    const char* member;
  } cases[] = {
      {"battle3sw2", "_bg_battle3"}, {"battle2", "_bg_battle2"},     {"battle2l2g", "_bg_battle2"},
      {"battle4f2", "_bg_battle4"},  {"story01", "_bg_story01"},     {"story07d_ex", "_bg_story07d_ex"},
      {"village2", "_bg_village2"},  {"trees_grass_night_ex", "_bg_trees_grass_night_ex"},
  };
  for (const auto& c : cases) {
    auto it = G::bg_snapshot.find(c.id);
    // The assertion has to stop the test here, because the next line dereferences the iterator.
    ASSERT_NE(it, G::bg_snapshot.end()) << c.id;
    EXPECT_EQ(it->second, c.member) << c.id;
  }
  EXPECT_EQ(G::bg_snapshot.count("battle5"), 0u);
  // Only the id with _ex is in the table; a lookup does not fall back from one form to the other.
  EXPECT_EQ(G::bg_snapshot.count("trees_grass_night"), 0u);
  // Every snapshot must name a registered member, or a scene would ask for a picture that cannot
  // be found.
  for (const auto& [id, member] : G::bg_snapshot) EXPECT_NE(G_Assets::Find(member), nullptr) << id;
}

TEST_F(MediaRegistryTest, AvatarLookups) {
  EXPECT_EQ(G::char_avatar.size(), 77u);
  // Keys carry the number after the double underscore, so a bare character id finds nothing.
  // LineUpAvatarKey is what turns a bare id into such a key.
  EXPECT_EQ(G::char_avatar.count("z_archer01"), 0u);
  EXPECT_EQ(G::char_avatar.at("z_archer01__1"), "_ava_z_archer01__1");
  EXPECT_EQ(G::char_avatar.at("livermore__0"), "_ava_livermore__0");
  EXPECT_EQ(G::char_avatar.at("livermore__4"), "_ava_livermore__4");
  EXPECT_EQ(G::char_avatar.at("horse_monster__1"), "_ava_horse_monster__1");
  EXPECT_EQ(G::char_avatar.count("lucas__0"), 0u);
  EXPECT_EQ(G::char_avatar.count("horse"), 0u);
  EXPECT_EQ(G::char_avatar.count("raye__3"), 1u);
}

TEST_F(MediaRegistryTest, LineUpAvatarKeys) {
  // The hero rule depends on who is fielded. saws is absent from this list and so keeps its bare
  // id, while eason matches through eason0.
  const std::vector<std::string> fielded = {"livermore", "eason0", "lucas"};
  const struct {
    const char* ref;
    bool setup_rules;
    const char* key;
  } cases[] = {
      {"z_archer01", false, "z_archer01__1"},
      {"z_archer01", true, "z_archer01__1"},
      {"lucas", false, "lucas"},          // the game map applies only the soldier rule
      {"lucas", true, "lucas__3"},
      {"eason", true, "eason__3"},        // eason and eason0 are one hero
      {"saws", true, "saws"},
      {"livermore__0", false, "livermore__0"},
      {"livermore__0", true, "livermore__4"},
      {"z_", true, "z_"},
  };
  for (const auto& c : cases) {
    // With setup_rules off only the z_ ids change, gaining __1. With it on, a fielded hero changes
    // too: lucas becomes lucas__3 and livermore__0 becomes livermore__4. A bare z_ with nothing
    // after it comes back unchanged.
    EXPECT_EQ(G_Assets::LineUpAvatarKey(c.ref, c.setup_rules, fielded), c.key) << c.ref;
  }
  // The same reference as in the table, but livermore is not fielded, so the key stays as it was
  // given.
  EXPECT_EQ(G_Assets::LineUpAvatarKey("livermore__0", true, {"lucas"}), "livermore__0");
  EXPECT_EQ(G_Assets::MountAvatarKey('h'), "horse__1");
  EXPECT_EQ(G_Assets::MountAvatarKey('m'), "horse_monster__1");
  EXPECT_EQ(G_Assets::MountAvatarKey('t'), "horse_triceratops__1");
}

TEST_F(MediaRegistryTest, PictureReadFromThePackage) {
  WriteFile("media/_map0.png", SmallPng());
  auto picture = G_Assets::NewPicture(G_Assets::_map0);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 3);
  EXPECT_EQ(picture->Height(), 2);
  EXPECT_EQ(picture->GetPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(picture->GetPixel32(2, 1), 0xFF808080u);
  // Each reader gets a bitmap of its own.
  auto second = G_Assets::NewPicture(G_Assets::_map0);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, picture);
  EXPECT_TRUE(traces.empty());
}

TEST_F(MediaRegistryTest, BadPicturesGiveNothingWithOneTraceLine) {
  auto bytes = SmallPng();
  // Half of a valid PNG keeps a correct signature, so the failure has to be noticed while decoding
  // and not from the first bytes.
  WriteFile("media/_map1.png", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
  WriteFile("media/_map2.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
  WriteFile("media/_map3.png", {});
  // A valid PNG lies under the clip's name, so the null result comes from the member's kind and
  // not from a missing file.
  WriteFile("media/mp3_001.png", bytes);
  const char* cases[] = {
      "no_such_asset",  // unknown name
      "../_map0",       // never a path
      "mp3_001",        // a clip, not a picture
      "_map4",          // missing file
      "_map1",          // truncated
      "_map2",          // not a PNG
      "_map3",          // empty file
  };
  for (const char* name : cases) {
    // Cleared for each name, so the count of one belongs to that name alone.
    traces.clear();
    EXPECT_EQ(G_Assets::NewPicture(name), nullptr) << name;
    EXPECT_EQ(traces.size(), 1u) << name;
  }
}

namespace {
std::vector<uint8_t> PlainPng(int w, int h, uint32_t argb) {
  png::Picture p;
  p.width = w;
  p.height = h;
  // The cast comes before the product, so the multiplication is done in size_t and not in int.
  p.pixels.assign(static_cast<size_t>(w) * h, argb);
  return png::Encode(p);
}
}  // namespace

TEST_F(MediaRegistryTest, ShelfDecodesAPictureOnceAndSharesIt) {
  WriteFile("media/_map0.png", SmallPng());
  auto first = PictureShelf::Get(G_Assets::_map0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetPixel32(2, 1), 0xFF808080u);
  // The shelf counts decoded bytes, stride times height, and not the size of the PNG file.
  EXPECT_EQ(PictureShelf::Bytes(), static_cast<size_t>(first->Stride()) * first->Height());
  // The file is not read again: a changed file does not show until the shelf is emptied.
  WriteFile("media/_map0.png", PlainPng(3, 2, 0xFF00FF00));
  EXPECT_EQ(PictureShelf::Get(G_Assets::_map0), first);
  PictureShelf::Reset();
  EXPECT_EQ(PictureShelf::Bytes(), 0u);
  EXPECT_EQ(PictureShelf::Get(G_Assets::_map0)->GetPixel32(2, 1), 0xFF00FF00u);
  // Another package's picture of that name is another picture.
  TempDir other;
  std::filesystem::create_directories(other.path() / "media");
  // Switching the package folder without a Reset must still give the other file's grey pixel, so a
  // shelved picture is tied to its folder as well as its name.
  platform.package_dir = other.path().string();
  const std::vector<uint8_t> small = SmallPng();
  // WriteFile writes below dir only, so the second package is written directly. The temporary
  // stream closes at the end of this statement, before the picture is asked for.
  std::ofstream(other.path() / "media/_map0.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(small.data()), static_cast<std::streamsize>(small.size()));
  EXPECT_EQ(PictureShelf::Get(G_Assets::_map0)->GetPixel32(2, 1), 0xFF808080u);
  EXPECT_TRUE(traces.empty());
}

TEST_F(MediaRegistryTest, ShelfLetsTheLeastRecentlyAskedGoBeyondItsBudget) {
  // Three pictures of 6 MB under a 16 MB budget: two stay.
  const int w = 1536, h = 1024;
  // The sizes below are chosen for this budget. One picture takes 1536 * 4 * 1024 = 6291456 bytes;
  // two take 12582912 and fit in 16777216, three would take 18874368 and do not.
  ASSERT_EQ(PictureShelf::kBudgetBytes, 16u << 20);
  for (const char* name : {"_map0", "_map1", "_map2"}) WriteFile(std::string("media/") + name + ".png", PlainPng(w, h, 0xFF336699));
  auto a = PictureShelf::Get("_map0");
  auto b = PictureShelf::Get("_map1");
  EXPECT_EQ(PictureShelf::Get("_map0"), a);  // now the most recent
  auto c = PictureShelf::Get("_map2");       // _map1 goes
  EXPECT_EQ(PictureShelf::Bytes(), 2u * w * 4 * h);
  // These two requests also set the order for the next step: _map0 is now the older one and leaves
  // when _map1 comes back.
  EXPECT_EQ(PictureShelf::Get("_map0"), a);
  EXPECT_EQ(PictureShelf::Get("_map2"), c);
  EXPECT_NE(PictureShelf::Get("_map1"), b);  // decoded again; _map0 goes
  EXPECT_NE(PictureShelf::Get("_map0"), a);
}

TEST_F(MediaRegistryTest, ShelfKeepsNoFailure) {
  // A missing picture is looked for, and traced, every time it is asked for.
  EXPECT_EQ(PictureShelf::Get("_map4"), nullptr);
  EXPECT_EQ(PictureShelf::Get("_map4"), nullptr);
  EXPECT_EQ(traces.size(), 2u);
  EXPECT_EQ(PictureShelf::Bytes(), 0u);
  // Since the failures were not remembered, a file that turns up later is found without a Reset.
  WriteFile("media/_map4.png", SmallPng());
  EXPECT_NE(PictureShelf::Get("_map4"), nullptr);
}
