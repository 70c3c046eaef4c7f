/*
 * Gives the program one compile-checked constant for each built-in picture and sound clip, and
 * declares the way from such a name to a path or a bitmap. PicturePath and ClipPath yield the
 * path; a picture goes on through NewPicture, or through ReadPictureFile and then
 * DecodePictureFile when decoding is to leave the calling thread. Members and Find offer the same
 * names as a table with a kind for each entry, so that a name put together at run time can be
 * checked. Everything is static, so no object is ever needed.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

// A forward declaration is enough here, because std::shared_ptr<Bitmap> may be named as a return
// type while Bitmap is still incomplete. Code that touches the bitmap itself has to include its
// full definition.
class Bitmap;

// The media the application carries inside itself, one member per asset. A
// member's value is its name; the file lives in the package folder as
// "media/<name>.png" (pictures) or "media/<name>.mp3" (clips), the one place
// that naming is decided.
struct G_Assets {
  // Background snapshots
  static constexpr const char* _bg_battle2 = "_bg_battle2";
  // Identifier and string are spelled alike, and both must change together with the stored file.
  // Code that uses the constant gets a compile error for a misspelt name, while a string literal
  // typed elsewhere fails only at run time.
  static constexpr const char* _bg_battle3 = "_bg_battle3";
  static constexpr const char* _bg_battle4 = "_bg_battle4";
  static constexpr const char* _bg_story01 = "_bg_story01";
  // The list is not sorted: this name stands between _bg_story01 and _bg_story02a. Members keeps
  // the order of declaration, so a binary search by name over that table would miss entries.
  static constexpr const char* _bg_forest_mud = "_bg_forest_mud";
  static constexpr const char* _bg_story02a = "_bg_story02a";
  // An _ex name does not imply a plain one. There is no _bg_forest_night beside this member, and
  // no _bg_trees_grass_night beside _bg_trees_grass_night_ex, so code that strips or appends the
  // suffix must check the result with Find.
  static constexpr const char* _bg_forest_night_ex = "_bg_forest_night_ex";
  static constexpr const char* _bg_story02b = "_bg_story02b";
  static constexpr const char* _bg_story02c = "_bg_story02c";
  static constexpr const char* _bg_story03a = "_bg_story03a";
  static constexpr const char* _bg_story03a_ex = "_bg_story03a_ex";
  static constexpr const char* _bg_story03b2 = "_bg_story03b2";
  static constexpr const char* _bg_story03b = "_bg_story03b";
  static constexpr const char* _bg_story03c = "_bg_story03c";
  static constexpr const char* _bg_story03d = "_bg_story03d";
  static constexpr const char* _bg_story04a = "_bg_story04a";
  static constexpr const char* _bg_story04a_ex = "_bg_story04a_ex";
  static constexpr const char* _bg_story04b = "_bg_story04b";
  static constexpr const char* _bg_story04b_ex = "_bg_story04b_ex";
  static constexpr const char* _bg_story04c = "_bg_story04c";
  static constexpr const char* _bg_story05a = "_bg_story05a";
  // The _drama suffix exists for three stems only: _bg_story05a, _bg_story05b and _bg_prison. Of
  // these only _bg_prison has an _ex name as well, so which suffixes are available has to be
  // looked up stem by stem.
  static constexpr const char* _bg_story05a_drama = "_bg_story05a_drama";
  static constexpr const char* _bg_story05b = "_bg_story05b";
  static constexpr const char* _bg_story05b_drama = "_bg_story05b_drama";
  static constexpr const char* _bg_story06a = "_bg_story06a";
  static constexpr const char* _bg_story06a_ex = "_bg_story06a_ex";
  static constexpr const char* _bg_story06b = "_bg_story06b";
  static constexpr const char* _bg_story06b2 = "_bg_story06b2";
  static constexpr const char* _bg_story06c = "_bg_story06c";
  static constexpr const char* _bg_story06c_ex = "_bg_story06c_ex";
  static constexpr const char* _bg_story06d = "_bg_story06d";
  static constexpr const char* _bg_story06d_ex = "_bg_story06d_ex";
  // _bg_story06d and _bg_story06d2 are separate stems, each with its own _ex name. Because the
  // near miss is a valid member too, mixing them up raises no error and simply yields the other
  // picture.
  static constexpr const char* _bg_story06d2 = "_bg_story06d2";
  static constexpr const char* _bg_story06d2_ex = "_bg_story06d2_ex";
  static constexpr const char* _bg_story07a = "_bg_story07a";
  static constexpr const char* _bg_desert = "_bg_desert";
  static constexpr const char* _bg_desert_ex = "_bg_desert_ex";
  static constexpr const char* _bg_story07b = "_bg_story07b";
  static constexpr const char* _bg_story07b_ex = "_bg_story07b_ex";
  static constexpr const char* _bg_story07b2 = "_bg_story07b2";
  static constexpr const char* _bg_story07c = "_bg_story07c";
  static constexpr const char* _bg_desertnight = "_bg_desertnight";
  static constexpr const char* _bg_desertnight_ex = "_bg_desertnight_ex";
  static constexpr const char* _bg_story07d = "_bg_story07d";
  static constexpr const char* _bg_prison = "_bg_prison";
  static constexpr const char* _bg_prison_ex = "_bg_prison_ex";
  static constexpr const char* _bg_prison_drama = "_bg_prison_drama";
  static constexpr const char* _bg_prison2 = "_bg_prison2";
  static constexpr const char* _bg_prison2_ex = "_bg_prison2_ex";
  static constexpr const char* _bg_room1 = "_bg_room1";
  static constexpr const char* _bg_hill_dry = "_bg_hill_dry";
  static constexpr const char* _bg_temple = "_bg_temple";
  static constexpr const char* _bg_rock_dry = "_bg_rock_dry";
  static constexpr const char* _bg_trees_grass = "_bg_trees_grass";
  static constexpr const char* _bg_trees_grass_night_ex = "_bg_trees_grass_night_ex";
  static constexpr const char* _bg_village = "_bg_village";
  static constexpr const char* _bg_village2 = "_bg_village2";
  // Stands apart from _bg_story07d and closes the backgrounds, 58 in all. Moving it next to its
  // plain name would shift the position of every later entry in Members if that table follows
  // suit.
  static constexpr const char* _bg_story07d_ex = "_bg_story07d_ex";

  // Avatars
  static constexpr const char* _ava_saws = "_ava_saws";
  // The first 22 avatar stems come as a pair: the bare name and the same name with __3. The number
  // is set off by two underscores, so stem "_ava_saws" plus "__3" gives this member. No other
  // number exists for these stems, apart from the additions for _ava_livermore further down.
  static constexpr const char* _ava_saws__3 = "_ava_saws__3";
  static constexpr const char* _ava_lucas = "_ava_lucas";
  static constexpr const char* _ava_lucas__3 = "_ava_lucas__3";
  static constexpr const char* _ava_iczzy = "_ava_iczzy";
  static constexpr const char* _ava_iczzy__3 = "_ava_iczzy__3";
  static constexpr const char* _ava_heater = "_ava_heater";
  static constexpr const char* _ava_heater__3 = "_ava_heater__3";
  static constexpr const char* _ava_azrael = "_ava_azrael";
  static constexpr const char* _ava_azrael__3 = "_ava_azrael__3";
  static constexpr const char* _ava_taylor = "_ava_taylor";
  static constexpr const char* _ava_taylor__3 = "_ava_taylor__3";
  // The 0 here belongs to the stem and is no numbered look: _ava_eason0 and _ava_eason are two
  // stems, each with its own __3. G::GetCharBGMRank likewise tests "eason0" as a complete id, so a
  // trailing digit must not be cut off when a key is built.
  static constexpr const char* _ava_eason0 = "_ava_eason0";
  static constexpr const char* _ava_eason0__3 = "_ava_eason0__3";
  static constexpr const char* _ava_yaga = "_ava_yaga";
  static constexpr const char* _ava_yaga__3 = "_ava_yaga__3";
  static constexpr const char* _ava_vivian = "_ava_vivian";
  static constexpr const char* _ava_vivian__3 = "_ava_vivian__3";
  static constexpr const char* _ava_legge = "_ava_legge";
  static constexpr const char* _ava_legge__3 = "_ava_legge__3";
  static constexpr const char* _ava_jason = "_ava_jason";
  static constexpr const char* _ava_jason__3 = "_ava_jason__3";
  static constexpr const char* _ava_leo = "_ava_leo";
  static constexpr const char* _ava_leo__3 = "_ava_leo__3";
  static constexpr const char* _ava_giggs = "_ava_giggs";
  static constexpr const char* _ava_giggs__3 = "_ava_giggs__3";
  static constexpr const char* _ava_sinan = "_ava_sinan";
  static constexpr const char* _ava_sinan__3 = "_ava_sinan__3";
  static constexpr const char* _ava_gordon = "_ava_gordon";
  static constexpr const char* _ava_gordon__3 = "_ava_gordon__3";
  static constexpr const char* _ava_eason = "_ava_eason";
  static constexpr const char* _ava_eason__3 = "_ava_eason__3";
  static constexpr const char* _ava_jenny = "_ava_jenny";
  static constexpr const char* _ava_jenny__3 = "_ava_jenny__3";
  static constexpr const char* _ava_shawn = "_ava_shawn";
  static constexpr const char* _ava_shawn__3 = "_ava_shawn__3";
  static constexpr const char* _ava_drew = "_ava_drew";
  static constexpr const char* _ava_drew__3 = "_ava_drew__3";
  static constexpr const char* _ava_livermore = "_ava_livermore";
  static constexpr const char* _ava_livermore__3 = "_ava_livermore__3";
  static constexpr const char* _ava_titto = "_ava_titto";
  static constexpr const char* _ava_titto__3 = "_ava_titto__3";
  static constexpr const char* _ava_raye = "_ava_raye";
  static constexpr const char* _ava_raye__3 = "_ava_raye__3";
  // This stem has four names in total: the bare one, __3, and the __0 and __4 added here. It is
  // the only stem with a __4.
  static constexpr const char* _ava_livermore__0 = "_ava_livermore__0";
  static constexpr const char* _ava_livermore__4 = "_ava_livermore__4";
  // The 14 stems that start with _ava_z_ have exactly two names each, __0 and __1. They have
  // neither a bare name nor a __3, so the pairing used for the stems above finds nothing here.
  static constexpr const char* _ava_z_iceman__0 = "_ava_z_iceman__0";
  static constexpr const char* _ava_z_iceman__1 = "_ava_z_iceman__1";
  static constexpr const char* _ava_z_skull__0 = "_ava_z_skull__0";
  static constexpr const char* _ava_z_skull__1 = "_ava_z_skull__1";
  // Digits may also be part of the stem, as the 01 here. To split a key, cut at the double
  // underscore: "_ava_z_sorcerer01__0" gives stem "_ava_z_sorcerer01" and number 0, whereas
  // cutting at the first digit would lose the 01.
  static constexpr const char* _ava_z_sorcerer01__0 = "_ava_z_sorcerer01__0";
  static constexpr const char* _ava_z_sorcerer01__1 = "_ava_z_sorcerer01__1";
  static constexpr const char* _ava_z_swordsman01__0 = "_ava_z_swordsman01__0";
  static constexpr const char* _ava_z_swordsman01__1 = "_ava_z_swordsman01__1";
  static constexpr const char* _ava_z_infantry01__0 = "_ava_z_infantry01__0";
  static constexpr const char* _ava_z_infantry01__1 = "_ava_z_infantry01__1";
  static constexpr const char* _ava_z_sickle01__0 = "_ava_z_sickle01__0";
  static constexpr const char* _ava_z_sickle01__1 = "_ava_z_sickle01__1";
  static constexpr const char* _ava_z_axeman__0 = "_ava_z_axeman__0";
  static constexpr const char* _ava_z_axeman__1 = "_ava_z_axeman__1";
  static constexpr const char* _ava_z_archer01__0 = "_ava_z_archer01__0";
  static constexpr const char* _ava_z_archer01__1 = "_ava_z_archer01__1";
  static constexpr const char* _ava_z_villager01__0 = "_ava_z_villager01__0";
  static constexpr const char* _ava_z_villager01__1 = "_ava_z_villager01__1";
  static constexpr const char* _ava_z_bandit01__0 = "_ava_z_bandit01__0";
  static constexpr const char* _ava_z_bandit01__1 = "_ava_z_bandit01__1";
  static constexpr const char* _ava_z_cavalry01__0 = "_ava_z_cavalry01__0";
  static constexpr const char* _ava_z_cavalry01__1 = "_ava_z_cavalry01__1";
  static constexpr const char* _ava_z_dagger01__0 = "_ava_z_dagger01__0";
  static constexpr const char* _ava_z_dagger01__1 = "_ava_z_dagger01__1";
  static constexpr const char* _ava_z_woman01__0 = "_ava_z_woman01__0";
  static constexpr const char* _ava_z_woman01__1 = "_ava_z_woman01__1";
  static constexpr const char* _ava_z_wrestler__0 = "_ava_z_wrestler__0";
  static constexpr const char* _ava_z_wrestler__1 = "_ava_z_wrestler__1";
  // The three horse stems exist with __1 only. They bring the avatars to 77: 44 paired names, 2
  // extra for _ava_livermore, 28 with _ava_z_ and these 3.
  static constexpr const char* _ava_horse_triceratops__1 = "_ava_horse_triceratops__1";
  static constexpr const char* _ava_horse__1 = "_ava_horse__1";
  static constexpr const char* _ava_horse_monster__1 = "_ava_horse_monster__1";

  // Sound-effect clips: id n is mp3_ and n in three digits
  static constexpr const char* mp3_000 = "mp3_000";
  // G::LoadSfx does not use these constants. It builds the name from the id through
  // G::SfxClipMember, so id 1 becomes "mp3_001" and must match the text here exactly, leading
  // zeros included. Changing the pattern means changing both places.
  static constexpr const char* mp3_001 = "mp3_001";
  static constexpr const char* mp3_002 = "mp3_002";
  static constexpr const char* mp3_003 = "mp3_003";
  static constexpr const char* mp3_004 = "mp3_004";
  static constexpr const char* mp3_005 = "mp3_005";
  static constexpr const char* mp3_006 = "mp3_006";
  static constexpr const char* mp3_007 = "mp3_007";
  static constexpr const char* mp3_008 = "mp3_008";
  static constexpr const char* mp3_009 = "mp3_009";
  static constexpr const char* mp3_010 = "mp3_010";
  static constexpr const char* mp3_011 = "mp3_011";
  static constexpr const char* mp3_012 = "mp3_012";
  static constexpr const char* mp3_013 = "mp3_013";
  static constexpr const char* mp3_014 = "mp3_014";
  static constexpr const char* mp3_015 = "mp3_015";
  static constexpr const char* mp3_016 = "mp3_016";
  static constexpr const char* mp3_017 = "mp3_017";
  static constexpr const char* mp3_018 = "mp3_018";
  static constexpr const char* mp3_019 = "mp3_019";
  static constexpr const char* mp3_020 = "mp3_020";
  static constexpr const char* mp3_021 = "mp3_021";
  static constexpr const char* mp3_022 = "mp3_022";
  static constexpr const char* mp3_023 = "mp3_023";
  static constexpr const char* mp3_024 = "mp3_024";
  static constexpr const char* mp3_025 = "mp3_025";
  static constexpr const char* mp3_026 = "mp3_026";
  static constexpr const char* mp3_027 = "mp3_027";
  static constexpr const char* mp3_028 = "mp3_028";
  static constexpr const char* mp3_029 = "mp3_029";
  static constexpr const char* mp3_030 = "mp3_030";
  static constexpr const char* mp3_031 = "mp3_031";
  static constexpr const char* mp3_032 = "mp3_032";
  static constexpr const char* mp3_033 = "mp3_033";
  static constexpr const char* mp3_034 = "mp3_034";
  static constexpr const char* mp3_035 = "mp3_035";
  static constexpr const char* mp3_036 = "mp3_036";
  static constexpr const char* mp3_037 = "mp3_037";
  static constexpr const char* mp3_038 = "mp3_038";
  static constexpr const char* mp3_039 = "mp3_039";
  static constexpr const char* mp3_040 = "mp3_040";
  static constexpr const char* mp3_041 = "mp3_041";
  static constexpr const char* mp3_042 = "mp3_042";
  static constexpr const char* mp3_043 = "mp3_043";
  static constexpr const char* mp3_044 = "mp3_044";
  static constexpr const char* mp3_045 = "mp3_045";
  static constexpr const char* mp3_046 = "mp3_046";
  static constexpr const char* mp3_047 = "mp3_047";
  static constexpr const char* mp3_048 = "mp3_048";
  static constexpr const char* mp3_049 = "mp3_049";
  static constexpr const char* mp3_050 = "mp3_050";
  static constexpr const char* mp3_051 = "mp3_051";
  static constexpr const char* mp3_052 = "mp3_052";
  static constexpr const char* mp3_053 = "mp3_053";
  static constexpr const char* mp3_054 = "mp3_054";
  static constexpr const char* mp3_055 = "mp3_055";
  static constexpr const char* mp3_056 = "mp3_056";
  static constexpr const char* mp3_057 = "mp3_057";
  static constexpr const char* mp3_058 = "mp3_058";
  static constexpr const char* mp3_059 = "mp3_059";
  static constexpr const char* mp3_060 = "mp3_060";
  static constexpr const char* mp3_061 = "mp3_061";
  static constexpr const char* mp3_062 = "mp3_062";
  static constexpr const char* mp3_063 = "mp3_063";
  static constexpr const char* mp3_064 = "mp3_064";
  static constexpr const char* mp3_065 = "mp3_065";
  static constexpr const char* mp3_066 = "mp3_066";
  static constexpr const char* mp3_067 = "mp3_067";
  static constexpr const char* mp3_068 = "mp3_068";
  static constexpr const char* mp3_069 = "mp3_069";
  static constexpr const char* mp3_070 = "mp3_070";
  static constexpr const char* mp3_071 = "mp3_071";
  static constexpr const char* mp3_072 = "mp3_072";
  static constexpr const char* mp3_073 = "mp3_073";
  static constexpr const char* mp3_074 = "mp3_074";
  static constexpr const char* mp3_075 = "mp3_075";
  static constexpr const char* mp3_076 = "mp3_076";
  static constexpr const char* mp3_077 = "mp3_077";
  static constexpr const char* mp3_078 = "mp3_078";
  static constexpr const char* mp3_079 = "mp3_079";
  static constexpr const char* mp3_080 = "mp3_080";
  static constexpr const char* mp3_081 = "mp3_081";
  static constexpr const char* mp3_082 = "mp3_082";
  static constexpr const char* mp3_083 = "mp3_083";
  static constexpr const char* mp3_084 = "mp3_084";
  static constexpr const char* mp3_085 = "mp3_085";
  static constexpr const char* mp3_086 = "mp3_086";
  static constexpr const char* mp3_087 = "mp3_087";
  static constexpr const char* mp3_088 = "mp3_088";
  static constexpr const char* mp3_089 = "mp3_089";
  static constexpr const char* mp3_090 = "mp3_090";
  static constexpr const char* mp3_091 = "mp3_091";
  static constexpr const char* mp3_092 = "mp3_092";
  static constexpr const char* mp3_093 = "mp3_093";
  static constexpr const char* mp3_094 = "mp3_094";
  static constexpr const char* mp3_095 = "mp3_095";
  static constexpr const char* mp3_096 = "mp3_096";
  static constexpr const char* mp3_097 = "mp3_097";
  static constexpr const char* mp3_098 = "mp3_098";
  static constexpr const char* mp3_099 = "mp3_099";
  // From here on the id fills all three digits and needs no padding. The width in G::SfxClipMember
  // is a minimum and not a limit, so id 100 gives "mp3_100".
  static constexpr const char* mp3_100 = "mp3_100";
  static constexpr const char* mp3_101 = "mp3_101";
  static constexpr const char* mp3_102 = "mp3_102";
  static constexpr const char* mp3_103 = "mp3_103";
  static constexpr const char* mp3_104 = "mp3_104";
  // Ids 0 to 105 make 106 clips, the number G::LoadSfx reserves room for. A further clip needs a
  // member here, an entry in Members, and a loop in LoadSfx that runs far enough to reach its id.
  static constexpr const char* mp3_105 = "mp3_105";

  // Go arrows, count-down pictures and the game map of each act
  static constexpr const char* goGoGo_LeftCls = "goGoGo_LeftCls";
  static constexpr const char* goGoGo_RightCls = "goGoGo_RightCls";
  // These names share no prefix that marks them as pictures, so the kind of a member cannot be
  // told from its spelling. Member::kind is the place to ask.
  static constexpr const char* clear1Cls = "clear1Cls";
  static constexpr const char* clear2Cls = "clear2Cls";
  static constexpr const char* clear3Cls = "clear3Cls";
  static constexpr const char* clear4Cls = "clear4Cls";
  static constexpr const char* clear5Cls = "clear5Cls";
  // The map number is a single digit without padding, 0 to 7, unlike the clip ids: map 3 is
  // "_map3" and not "_map003". With these eight the last group has 15 members, and the total is 58
  // + 77 + 106 + 15 = 256.
  static constexpr const char* _map0 = "_map0";
  static constexpr const char* _map1 = "_map1";
  static constexpr const char* _map2 = "_map2";
  static constexpr const char* _map3 = "_map3";
  static constexpr const char* _map4 = "_map4";
  static constexpr const char* _map5 = "_map5";
  static constexpr const char* _map6 = "_map6";
  static constexpr const char* _map7 = "_map7";

  // Tells which of the two path rules fits a member: Picture goes with PicturePath and .png, Clip
  // with ClipPath and .mp3. There are 150 pictures and 106 clips. NewPicture yields null for a
  // clip's name, even though Find knows that name.
  enum class Kind { Picture, Clip };
  // A plain pair that owns nothing, so copying one is cheap. Find hands out a pointer to an entry,
  // which the caller must test for null before reading and must not delete.
  struct Member {
    // Compare this as text, for example through std::string. Using == on two const char* compares
    // addresses, and equal literals are not guaranteed to share one.
    const char* name;
    Kind kind;
  };
  // All 256 members, in the order above.
  static const std::vector<Member>& Members();
  // The member of that name, or null.
  static const Member* Find(const std::string& name);

  // Expects the bare member name, without folder or extension: "_map0" gives "media/_map0.png".
  // Passing in a path that is already built would add both a second time.
  static std::string PicturePath(const std::string& member);
  // The counterpart for clips: "mp3_012" gives "media/mp3_012.mp3". G::LoadSfx hands the result
  // straight to the sound device's LoadClip.
  static std::string ClipPath(const std::string& member);
  // A new bitmap of the member's picture for the caller to keep; null with a
  // trace line when the name is no picture member or its file is missing or
  // undecodable.
  static std::shared_ptr<Bitmap> NewPicture(const std::string& member);
  // NewPicture in two steps and without the trace line, so that the decoding
  // may run on another thread: the member's stored file, then a new bitmap of
  // it (safe on any thread); false or null with the line's text in `error`.
  static bool ReadPictureFile(const std::string& member, std::vector<uint8_t>* bytes, std::string* error);
  // The second step, to be taken only after ReadPictureFile has returned true. The bytes are
  // passed by reference, so the vector must stay alive and unchanged until the call returns; when
  // decoding runs on another thread, that thread needs a vector, and an `error` string, that
  // nobody else is writing. On null the caller decides whether to trace the text, since neither
  // step does so.
  static std::shared_ptr<Bitmap> DecodePictureFile(const std::string& member, const std::vector<uint8_t>& bytes,
                                                   std::string* error);

  // Avatar key of an enemy line-up entry. `setup_rules`: the game setup page
  // outside story mode, where heroes the player also fields show their second
  // look; the game map passes false and gets only the soldier rule.
  static std::string LineUpAvatarKey(const std::string& ref, bool setup_rules,
                                     const std::vector<std::string>& fielded);
  // Avatar key of the mount behind a mounted soldier's hire button.
  static std::string MountAvatarKey(char mount_letter);
};
