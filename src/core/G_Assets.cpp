/*
 * Names the media that ship with the game and turns picture names into bitmaps. One fixed table
 * lists every member with its kind, and an index over it answers look-ups by name. A picture
 * passes through two steps, reading the file's bytes and decoding them, which a caller can run
 * separately or together through NewPicture. The two steps hand failures back as text; NewPicture
 * writes that text to the trace. Nothing is cached, so each request reads the file anew. The last
 * two functions choose avatar keys and touch neither the table nor the disk.
 */
#include "core/G_Assets.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <unordered_map>

#include "core/Runtime.h"
#include "platform/api/FileRead.h"
#include "platform/api/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PngBitmap.h"

// The table is a local static, built on the first call. That lets G::Reset walk it while the
// program is still loading, whatever order the sources are initialized in. The vector is const and
// never resized, so pointers to its rows stay valid; Find relies on this.
const std::vector<G_Assets::Member>& G_Assets::Members() {
  // A row is what makes a file reachable by name: ReadPictureFile refuses a picture that is not
  // listed, even if its file exists. Row order has no effect on look-ups, but names must be
  // unique, since the index in Find keeps only the last of two equal ones.
  static const std::vector<Member> members = {
      {_bg_battle2, Kind::Picture},
      {_bg_battle3, Kind::Picture},
      {_bg_battle4, Kind::Picture},
      {_bg_story01, Kind::Picture},
      {_bg_forest_mud, Kind::Picture},
      {_bg_story02a, Kind::Picture},
      {_bg_forest_night_ex, Kind::Picture},
      {_bg_story02b, Kind::Picture},
      {_bg_story02c, Kind::Picture},
      {_bg_story03a, Kind::Picture},
      {_bg_story03a_ex, Kind::Picture},
      {_bg_story03b2, Kind::Picture},
      {_bg_story03b, Kind::Picture},
      {_bg_story03c, Kind::Picture},
      {_bg_story03d, Kind::Picture},
      {_bg_story04a, Kind::Picture},
      {_bg_story04a_ex, Kind::Picture},
      {_bg_story04b, Kind::Picture},
      {_bg_story04b_ex, Kind::Picture},
      {_bg_story04c, Kind::Picture},
      {_bg_story05a, Kind::Picture},
      {_bg_story05a_drama, Kind::Picture},
      {_bg_story05b, Kind::Picture},
      {_bg_story05b_drama, Kind::Picture},
      {_bg_story06a, Kind::Picture},
      {_bg_story06a_ex, Kind::Picture},
      {_bg_story06b, Kind::Picture},
      {_bg_story06b2, Kind::Picture},
      {_bg_story06c, Kind::Picture},
      {_bg_story06c_ex, Kind::Picture},
      {_bg_story06d, Kind::Picture},
      {_bg_story06d_ex, Kind::Picture},
      {_bg_story06d2, Kind::Picture},
      {_bg_story06d2_ex, Kind::Picture},
      {_bg_story07a, Kind::Picture},
      {_bg_desert, Kind::Picture},
      {_bg_desert_ex, Kind::Picture},
      {_bg_story07b, Kind::Picture},
      {_bg_story07b_ex, Kind::Picture},
      {_bg_story07b2, Kind::Picture},
      {_bg_story07c, Kind::Picture},
      {_bg_desertnight, Kind::Picture},
      {_bg_desertnight_ex, Kind::Picture},
      {_bg_story07d, Kind::Picture},
      {_bg_prison, Kind::Picture},
      {_bg_prison_ex, Kind::Picture},
      {_bg_prison_drama, Kind::Picture},
      {_bg_prison2, Kind::Picture},
      {_bg_prison2_ex, Kind::Picture},
      {_bg_room1, Kind::Picture},
      {_bg_hill_dry, Kind::Picture},
      {_bg_temple, Kind::Picture},
      {_bg_rock_dry, Kind::Picture},
      {_bg_trees_grass, Kind::Picture},
      {_bg_trees_grass_night_ex, Kind::Picture},
      {_bg_village, Kind::Picture},
      {_bg_village2, Kind::Picture},
      {_bg_story07d_ex, Kind::Picture},
      {_ava_saws, Kind::Picture},
      {_ava_saws__3, Kind::Picture},
      {_ava_lucas, Kind::Picture},
      {_ava_lucas__3, Kind::Picture},
      {_ava_iczzy, Kind::Picture},
      {_ava_iczzy__3, Kind::Picture},
      {_ava_heater, Kind::Picture},
      {_ava_heater__3, Kind::Picture},
      {_ava_azrael, Kind::Picture},
      {_ava_azrael__3, Kind::Picture},
      {_ava_taylor, Kind::Picture},
      {_ava_taylor__3, Kind::Picture},
      {_ava_eason0, Kind::Picture},
      {_ava_eason0__3, Kind::Picture},
      {_ava_yaga, Kind::Picture},
      {_ava_yaga__3, Kind::Picture},
      {_ava_vivian, Kind::Picture},
      {_ava_vivian__3, Kind::Picture},
      {_ava_legge, Kind::Picture},
      {_ava_legge__3, Kind::Picture},
      {_ava_jason, Kind::Picture},
      {_ava_jason__3, Kind::Picture},
      {_ava_leo, Kind::Picture},
      {_ava_leo__3, Kind::Picture},
      {_ava_giggs, Kind::Picture},
      {_ava_giggs__3, Kind::Picture},
      {_ava_sinan, Kind::Picture},
      {_ava_sinan__3, Kind::Picture},
      {_ava_gordon, Kind::Picture},
      {_ava_gordon__3, Kind::Picture},
      {_ava_eason, Kind::Picture},
      {_ava_eason__3, Kind::Picture},
      {_ava_jenny, Kind::Picture},
      {_ava_jenny__3, Kind::Picture},
      {_ava_shawn, Kind::Picture},
      {_ava_shawn__3, Kind::Picture},
      {_ava_drew, Kind::Picture},
      {_ava_drew__3, Kind::Picture},
      {_ava_livermore, Kind::Picture},
      {_ava_livermore__3, Kind::Picture},
      {_ava_titto, Kind::Picture},
      {_ava_titto__3, Kind::Picture},
      {_ava_raye, Kind::Picture},
      {_ava_raye__3, Kind::Picture},
      {_ava_livermore__0, Kind::Picture},
      {_ava_livermore__4, Kind::Picture},
      {_ava_z_iceman__0, Kind::Picture},
      {_ava_z_iceman__1, Kind::Picture},
      {_ava_z_skull__0, Kind::Picture},
      {_ava_z_skull__1, Kind::Picture},
      {_ava_z_sorcerer01__0, Kind::Picture},
      {_ava_z_sorcerer01__1, Kind::Picture},
      {_ava_z_swordsman01__0, Kind::Picture},
      {_ava_z_swordsman01__1, Kind::Picture},
      {_ava_z_infantry01__0, Kind::Picture},
      {_ava_z_infantry01__1, Kind::Picture},
      {_ava_z_sickle01__0, Kind::Picture},
      {_ava_z_sickle01__1, Kind::Picture},
      {_ava_z_axeman__0, Kind::Picture},
      {_ava_z_axeman__1, Kind::Picture},
      {_ava_z_archer01__0, Kind::Picture},
      {_ava_z_archer01__1, Kind::Picture},
      {_ava_z_villager01__0, Kind::Picture},
      {_ava_z_villager01__1, Kind::Picture},
      {_ava_z_bandit01__0, Kind::Picture},
      {_ava_z_bandit01__1, Kind::Picture},
      {_ava_z_cavalry01__0, Kind::Picture},
      {_ava_z_cavalry01__1, Kind::Picture},
      {_ava_z_dagger01__0, Kind::Picture},
      {_ava_z_dagger01__1, Kind::Picture},
      {_ava_z_woman01__0, Kind::Picture},
      {_ava_z_woman01__1, Kind::Picture},
      {_ava_z_wrestler__0, Kind::Picture},
      {_ava_z_wrestler__1, Kind::Picture},
      {_ava_horse_triceratops__1, Kind::Picture},
      {_ava_horse__1, Kind::Picture},
      {_ava_horse_monster__1, Kind::Picture},
      {mp3_000, Kind::Clip},
      {mp3_001, Kind::Clip},
      {mp3_002, Kind::Clip},
      {mp3_003, Kind::Clip},
      {mp3_004, Kind::Clip},
      {mp3_005, Kind::Clip},
      {mp3_006, Kind::Clip},
      {mp3_007, Kind::Clip},
      {mp3_008, Kind::Clip},
      {mp3_009, Kind::Clip},
      {mp3_010, Kind::Clip},
      {mp3_011, Kind::Clip},
      {mp3_012, Kind::Clip},
      {mp3_013, Kind::Clip},
      {mp3_014, Kind::Clip},
      {mp3_015, Kind::Clip},
      {mp3_016, Kind::Clip},
      {mp3_017, Kind::Clip},
      {mp3_018, Kind::Clip},
      {mp3_019, Kind::Clip},
      {mp3_020, Kind::Clip},
      {mp3_021, Kind::Clip},
      {mp3_022, Kind::Clip},
      {mp3_023, Kind::Clip},
      {mp3_024, Kind::Clip},
      {mp3_025, Kind::Clip},
      {mp3_026, Kind::Clip},
      {mp3_027, Kind::Clip},
      {mp3_028, Kind::Clip},
      {mp3_029, Kind::Clip},
      {mp3_030, Kind::Clip},
      {mp3_031, Kind::Clip},
      {mp3_032, Kind::Clip},
      {mp3_033, Kind::Clip},
      {mp3_034, Kind::Clip},
      {mp3_035, Kind::Clip},
      {mp3_036, Kind::Clip},
      {mp3_037, Kind::Clip},
      {mp3_038, Kind::Clip},
      {mp3_039, Kind::Clip},
      {mp3_040, Kind::Clip},
      {mp3_041, Kind::Clip},
      {mp3_042, Kind::Clip},
      {mp3_043, Kind::Clip},
      {mp3_044, Kind::Clip},
      {mp3_045, Kind::Clip},
      {mp3_046, Kind::Clip},
      {mp3_047, Kind::Clip},
      {mp3_048, Kind::Clip},
      {mp3_049, Kind::Clip},
      {mp3_050, Kind::Clip},
      {mp3_051, Kind::Clip},
      {mp3_052, Kind::Clip},
      {mp3_053, Kind::Clip},
      {mp3_054, Kind::Clip},
      {mp3_055, Kind::Clip},
      {mp3_056, Kind::Clip},
      {mp3_057, Kind::Clip},
      {mp3_058, Kind::Clip},
      {mp3_059, Kind::Clip},
      {mp3_060, Kind::Clip},
      {mp3_061, Kind::Clip},
      {mp3_062, Kind::Clip},
      {mp3_063, Kind::Clip},
      {mp3_064, Kind::Clip},
      {mp3_065, Kind::Clip},
      {mp3_066, Kind::Clip},
      {mp3_067, Kind::Clip},
      {mp3_068, Kind::Clip},
      {mp3_069, Kind::Clip},
      {mp3_070, Kind::Clip},
      {mp3_071, Kind::Clip},
      {mp3_072, Kind::Clip},
      {mp3_073, Kind::Clip},
      {mp3_074, Kind::Clip},
      {mp3_075, Kind::Clip},
      {mp3_076, Kind::Clip},
      {mp3_077, Kind::Clip},
      {mp3_078, Kind::Clip},
      {mp3_079, Kind::Clip},
      {mp3_080, Kind::Clip},
      {mp3_081, Kind::Clip},
      {mp3_082, Kind::Clip},
      {mp3_083, Kind::Clip},
      {mp3_084, Kind::Clip},
      {mp3_085, Kind::Clip},
      {mp3_086, Kind::Clip},
      {mp3_087, Kind::Clip},
      {mp3_088, Kind::Clip},
      {mp3_089, Kind::Clip},
      {mp3_090, Kind::Clip},
      {mp3_091, Kind::Clip},
      {mp3_092, Kind::Clip},
      {mp3_093, Kind::Clip},
      {mp3_094, Kind::Clip},
      {mp3_095, Kind::Clip},
      {mp3_096, Kind::Clip},
      {mp3_097, Kind::Clip},
      {mp3_098, Kind::Clip},
      {mp3_099, Kind::Clip},
      {mp3_100, Kind::Clip},
      {mp3_101, Kind::Clip},
      {mp3_102, Kind::Clip},
      {mp3_103, Kind::Clip},
      {mp3_104, Kind::Clip},
      {mp3_105, Kind::Clip},
      {goGoGo_LeftCls, Kind::Picture},
      {goGoGo_RightCls, Kind::Picture},
      {clear1Cls, Kind::Picture},
      {clear2Cls, Kind::Picture},
      {clear3Cls, Kind::Picture},
      {clear4Cls, Kind::Picture},
      {clear5Cls, Kind::Picture},
      {_map0, Kind::Picture},
      {_map1, Kind::Picture},
      {_map2, Kind::Picture},
      {_map3, Kind::Picture},
      {_map4, Kind::Picture},
      {_map5, Kind::Picture},
      {_map6, Kind::Picture},
      {_map7, Kind::Picture}
  };
  return members;
}

// Returns the row for an exact, case-sensitive name, or null when there is none. The row belongs
// to the static table, so the caller must not free it.
const G_Assets::Member* G_Assets::Find(const std::string& name) {
  // The index is built once, on the first call, and is only read after that; a row cannot be added
  // later.
  static const std::unordered_map<std::string, const Member*> index = [] {
    std::unordered_map<std::string, const Member*> m;
    // The loop variable has to be a reference. With a copy, the stored address would point at a
    // temporary that is gone after each pass, not at the row in the table.
    for (const auto& member : Members()) m[member.name] = &member;
    return m;
  }();
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

// Builds a path relative to the package folder, without checking the table or the disk:
// "_bg_desert" gives "media/_bg_desert.png".
std::string G_Assets::PicturePath(const std::string& member) { return "media/" + member + ".png"; }

// The clip counterpart, with the same lack of checks: "mp3_007" gives "media/mp3_007.mp3".
std::string G_Assets::ClipPath(const std::string& member) { return "media/" + member + ".mp3"; }

namespace {

// An embedded picture is small; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxPictureBytes = 32u << 20;

// Reads a whole file from the package folder, up to a cap of 32 << 20 = 33,554,432 bytes. Every
// failure comes back as the same false, so the caller cannot tell an absent file from one over the
// cap.
bool ReadPackageFile(const std::string& relative, std::vector<uint8_t>& out) {
  // Has to come before Runtime::Get(), which is used only once a platform is present. Without one,
  // the read simply fails.
  if (!Runtime::platform) return false;
  // The path operator adds a separator where one is needed, so package_dir works with or without a
  // trailing slash.
  const std::filesystem::path path = std::filesystem::path(Runtime::Get().package_dir) / relative;
  return ReadFileCapped(path, kMaxPictureBytes, &out, nullptr) == FileReadStatus::Ok;
}

}  // namespace

// Does the whole job in the calling thread, file access included, and returns null on failure.
// Callers that want the error text, or want to decode elsewhere, use the two steps below directly.
std::shared_ptr<Bitmap> G_Assets::NewPicture(const std::string& member) {
  std::string error;
  std::vector<uint8_t> bytes;
  // Decoding is skipped when the read fails, so error still holds the message of the step that
  // went wrong.
  auto bitmap = ReadPictureFile(member, &bytes, &error) ? DecodePictureFile(member, bytes, &error) : nullptr;
  // Both kinds of failure end in a null bitmap, so this one test reports either of them, once.
  if (!bitmap) trace::Write(error);
  return bitmap;
}

// First step: checks the name and fetches the still encoded bytes. Both pointers must be valid, as
// they are dereferenced without a test. The error text is written only on failure, so go by the
// return value and not by the text.
bool G_Assets::ReadPictureFile(const std::string& member, std::vector<uint8_t>* bytes, std::string* error) {
  const Member* m = Find(member);
  // The kind matters as well as the name: "mp3_007" is in the table, but as a clip, and without
  // this test it would be looked for as "media/mp3_007.png".
  if (!m || m->kind != Kind::Picture) {
    *error = "G_Assets: no picture named \"" + member + "\"";
    return false;
  }
  // Reaching this failure means the name is listed but its file could not be read. The message
  // gives the path relative to the package folder.
  if (!ReadPackageFile(PicturePath(member), *bytes)) {
    *error = "G_Assets: missing picture file " + PicturePath(member);
    return false;
  }
  return true;
}

// Second step: works from the bytes alone, without the table or the disk. The member name serves
// only to word the error, so it is not checked here.
std::shared_ptr<Bitmap> G_Assets::DecodePictureFile(const std::string& member, const std::vector<uint8_t>& bytes,
                                                    std::string* error) {
  std::string why;
  auto bitmap = DecodePngBitmap(bytes, png::Limits{}, &why);
  // The decoder's own reason is appended, which keeps a damaged file distinguishable in the trace
  // from one that could not be read. On success error is left as it was.
  if (!bitmap) *error = "G_Assets: bad picture file " + PicturePath(member) + ": " + why;
  return bitmap;
}

// Picks the avatar key for a character in a line-up, in the form used by G::char_avatar. The tests
// run from special to general and the first match wins. The result is not looked up, so the caller
// has to allow for a key without a picture.
std::string G_Assets::LineUpAvatarKey(const std::string& ref, bool setup_rules,
                                      const std::vector<std::string>& fielded) {
  // This comes before the setup_rules test, so it applies with or without them: "z_axeman" always
  // gives "z_axeman__1". The size test keeps a bare "z_" out.
  if (ref.size() > 2 && ref.rfind("z_", 0) == 0) return ref + "__1";
  // Without the setup rules the fielded list plays no part, and "leo" stays "leo" even if it is
  // fielded.
  if (!setup_rules) return ref;
  // Tells whether a character is already in the fielded list. With an empty list it is false for
  // every id.
  auto fields = [&](const std::string& id) {
    return std::any_of(fielded.begin(), fielded.end(), [&](const std::string& f) {
      // eason and eason0 are one hero in two looks.
      auto same = [](const std::string& s) { return s == "eason0" ? std::string("eason") : s; };
      // Both sides are folded, so the match works in either direction: a fielded "eason0" counts
      // for "eason", and a fielded "eason" for "eason0".
      return same(f) == same(id);
    });
  };
  // Needs its own rule ahead of the general one, because this ref carries a suffix that a fielded
  // "livermore" would not match. Adding "__3" to it would also give "livermore__0__3", which is
  // not in the table.
  if (ref == "livermore__0") return fields("livermore") ? "livermore__4" : ref;
  // The suffix goes on the ref as given, not on the folded id. With "eason0" fielded, asking for
  // "eason" gives "eason__3", so each look keeps its own picture.
  if (fields(ref)) return ref + "__3";
  return ref;
}

// Maps a mount letter to its avatar key. There is no failure result: any letter other than a
// lower-case 'h' or 'm', even an unknown one, gives the triceratops. All three keys have an
// "_ava_" row in the table.
std::string G_Assets::MountAvatarKey(char mount_letter) {
  if (mount_letter == 'h') return "horse__1";
  if (mount_letter == 'm') return "horse_monster__1";
  return "horse_triceratops__1";
}
