/*
 * Holds the storage behind the static state of G and puts it at its start values. The definitions
 * come first, then two helpers that fill the id-to-media look-ups, then a constant whose
 * initializer calls Reset while the program loads. That order matters: statics in one source are
 * initialized from top to bottom, so the maps and lists exist before Reset writes to them. The
 * avatar look-up is drawn from the table in G_Assets, while the background ids are spelled out
 * here. Both look-ups hold member names, not pixels.
 */
#include "core/G.h"

#include "core/G_Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

// The plain numbers and flags have no initializer, so they are zero until Reset runs at load. A
// start value such as 1 for pic_r or 35 for hp_bars_w belongs in Reset, where a later call
// restores it too.
double G::pic_r;
double G::bg_r0;
double G::bg_r;
double G::ren_r;
bool G::draw_ren;
bool G::sk_f;
int G::fs;
int G::fs2;
std::vector<std::shared_ptr<DisplayNode>> G::bm;
int G::bm_i;
int G::bm_len0;
std::vector<std::shared_ptr<DisplayNode>> G::obm;
int G::obm_i;
int G::obm_len0;
int G::keyU, G::keyD, G::keyL, G::keyR, G::keyA, G::keyJ, G::keyG, G::keyC, G::keyCW;
int G::keyU0, G::keyD0, G::keyL0, G::keyR0, G::keyA0, G::keyJ0, G::keyG0, G::keyC0, G::keyCW0;
std::array<bool, 7> G::keySuper;
std::array<bool, 7> G::keySuper0;
int G::keyC_whole;
bool G::keyC_hide;
int G::keyC_counter;
std::vector<std::shared_ptr<Bitmap>> G::hp_bars_bmps;
int G::hp_bars_w;
int G::hp_bars_h;
std::vector<std::shared_ptr<Bitmap>> G::hp_bars_back_bmps;
std::vector<std::shared_ptr<Bitmap>> G::player_label_bmps;
int G::player_label_w;
int G::player_label_h;
std::vector<std::shared_ptr<Bitmap>> G::command_label_bmps;
int G::command_label_w;
int G::command_label_h;
int G::command_label_x;
int G::command_label_z;
std::vector<std::shared_ptr<Bitmap>> G::x_num_bmps;
std::vector<std::shared_ptr<Bitmap>> G::earn_bmps;
std::string G::current_lang;
int G::lang_i;
// Both maps must stay above the constant that runs Reset at load; a map defined below it would be
// written to before its constructor had run.
std::unordered_map<std::string, std::string> G::bg_snapshot;
std::unordered_map<std::string, std::string> G::char_avatar;

// Position carries the meaning: entry n names the effect whose constant in G is n, so sfxName[4]
// is "sfxJump" and the last, sfxName[105], is "sfxReborn". Change the order only together with
// those constants; sorting would swap pairs such as sfxMonster4 = 69 and sfxMonster3 = 70. The
// list is const, so Reset leaves it alone.
const std::vector<std::string> G::sfxName = {
    "sfxFall",
    "sfxGuard",
    "sfxHit1",
    "sfxHit2",
    "sfxJump",
    "sfxRun1",
    "sfxRun2",
    "sfxRun_stop",
    "sfxSword_ching",
    "sfxSwish1",
    "sfxSwish2",
    "sfxSwish3",
    "sfxFistHit1",
    "sfxFistHit2",
    "sfxFistGuard",
    "sfxM1Hurt",
    "sfxM2Hurt",
    "sfxM3Hurt",
    "sfxM4Hurt",
    "sfxF1Hurt",
    "sfxF2Hurt",
    "sfxF3Hurt",
    "sfxCatch",
    "sfxHorseRunning",
    "sfxHorseNeight",
    "sfxHorseWalk1",
    "sfxHorseWalk2",
    "sfxRockBreak",
    "sfxRockHit",
    "sfxWoodBreak",
    "sfxArrowHitGround",
    "sfxArrowOut",
    "sfxBowPull",
    "sfxArrowMany",
    "sfxArrowSuper",
    "sfxBlast7",
    "sfxBlastHit3",
    "sfxRun3",
    "sfxRun4",
    "sfxSuper1",
    "sfxSuperSwing",
    "sfxM2Attack1",
    "sfxM4Attack1",
    "sfxM4Attack2",
    "sfxGameEnd",
    "sfxF4Hurt",
    "sfxF4Attack1",
    "sfxAxeHitGround",
    "sfxM1Attack1",
    "sfxAxeHitGround2",
    "sfxBlast1",
    "sfxHeal",
    "sfxStoneHitGround",
    "sfxMagic",
    "sfxCancel",
    "sfxCommand_Come",
    "sfxCommand_Move",
    "sfxCommand_Stay",
    "sfxIce1",
    "sfxIce2",
    "sfxMagicd",
    "sfxIce3",
    "sfxMagic8",
    "sfxMagic9",
    "sfxMagica",
    "sfxMagici",
    "sfxMetalHitGround",
    "sfxSwingSword3",
    "sfxChain",
    "sfxMonster4",
    "sfxMonster3",
    "sfxMagicg",
    "sfxMagich",
    "sfxMagicj",
    "sfxMagick",
    "sfxFire",
    "sfxFire2",
    "sfxFire3",
    "sfxFire4",
    "sfxFire5",
    "sfxMagic3",
    "sfxIce4",
    "sfxEle1",
    "sfxEle2",
    "sfxHireTroop",
    "sfxMagic7",
    "sfxMagic5",
    "sfxDemon_whoa",
    "sfxGuard_fist",
    "sfxGuard_fist2",
    "sfxGuard_fist3",
    "sfxHit_fist",
    "sfxHit_fist2",
    "sfxHit_fist3",
    "sfxHit_fist4",
    "sfxSword_hit",
    "sfxHit_fist5",
    "sfxHit_fist6",
    "sfxSword_hit2",
    "sfxGameWinBoss",
    "sfxGameWin",
    "sfxMoney",
    "sfxDizzy",
    "sfxCling",
    "sfxCard_Magic",
    "sfxReborn"
};

bool G::music_on;
bool G::sfx_on;
int G::bgm_rank;
std::optional<std::string> G::bgm_id;
std::optional<ClipId> G::bgm_sound;
std::optional<SoundTransform> G::bgm_soundTransform;
std::optional<ChannelId> G::bgm_soundChannel;
double G::bgm_pausePosition;
bool G::bgm_paused;
std::vector<std::string> G::last_bgm;
int G::bgm_looped;
std::unordered_map<int, ClipId> G::_sfx;
std::unordered_map<int, ChannelId> G::sfxchannel;
bool G::sfxInitialized;
std::vector<Sfx> G::sfx;
bool G::bgm_endRouted;
G::BgmRetry G::bgm_retry;
int G::bgm_retryCount;
int G::ei;
int G::new_rank;
std::string G::new_bg_id;
bool G::heard_enough;
std::string G::temps;
std::optional<std::string> G::lastid;
std::optional<std::string> G::lastid2;
SoundTransform G::temp_sf;

std::string G::gameLog;
std::vector<std::string> G::gameLogs;
int G::gameLogc;
bool G::gameLogUpdated;
std::vector<std::string> G::gameLogLater_s;
std::vector<int> G::gameLogLater_p;
std::shared_ptr<TextField> G::log_text;
int G::gi;

namespace {

// Rebuilds the map from background id to picture member. An id found in none of the four lists
// gets no entry, so a new background has to be added to one of them.
void FillSnapshots() {
  G::bg_snapshot.clear();
  static const char* const own[] = {
      "story01", "forest_mud", "story02a", "forest_night_ex", "story02b", "story02c",
      "story03a", "story03a_ex", "story03b2", "story03b", "story03c", "story03d",
      "story04a", "story04a_ex", "story04b", "story04b_ex", "story04c", "story05a",
      "story05a_drama", "story05b", "story05b_drama", "story06a", "story06a_ex", "story06b",
      "story06b2", "story06c", "story06c_ex", "story06d", "story06d_ex", "story06d2",
      "story06d2_ex", "story07a", "desert", "desert_ex", "story07b", "story07b_ex",
      "story07b2", "story07c", "desertnight", "desertnight_ex", "story07d", "prison",
      "prison_ex", "prison_drama", "prison2", "prison2_ex", "room1", "hill_dry",
      "temple", "rock_dry", "trees_grass", "trees_grass_night_ex", "village", "village2",
      "story07d_ex",
  };
  // The member name is composed, not checked: "desert" becomes "_bg_desert", and G_Assets::Find
  // knows it only if Members has a row of that name.
  for (const char* id : own) G::bg_snapshot[id] = std::string("_bg_") + id;
  // Every variant of a battle background shares its base's snapshot.
  static const char* const battle2[] = {
      "battle2", "battle2s", "battle2s2", "battle2s2g", "battle2s2f", "battle2s2g2",
      "battle2s2g3", "battle2s2g4", "battle2m", "battle2m2", "battle2m3", "battle2m3g",
      "battle2m3f", "battle2m4", "battle2m5", "battle2m5f", "battle2l2", "battle2l2g",
  };
  static const char* const battle3[] = {
      "battle3", "battle3m", "battle3mg", "battle3m2", "battle3m2g", "battle3m2g2",
      "battle3m2g3", "battle3m2g4", "battle3m2g5", "battle3m2g6", "battle3m2g7", "battle3m2g8",
      "battle3sw1", "battle3sw2", "battle3sw3",
  };
  static const char* const battle4[] = {
      "battle4", "battle4g", "battle4g2", "battle4g3", "battle4g4", "battle4g5",
      "battle4g6", "battle4g7", "battle4g8", "battle4f", "battle4f2",
  };
  // The lists are written out because the ids follow no rule the code could apply; "battle2s2g4"
  // and "battle2l2" both end up at _bg_battle2.
  for (const char* id : battle2) G::bg_snapshot[id] = G_Assets::_bg_battle2;
  for (const char* id : battle3) G::bg_snapshot[id] = G_Assets::_bg_battle3;
  for (const char* id : battle4) G::bg_snapshot[id] = G_Assets::_bg_battle4;
}

// Derives the avatar keys from the media table, so a new "_ava_" row there needs no change here.
void FillAvatars() {
  G::char_avatar.clear();
  for (const auto& m : G_Assets::Members()) {
    const std::string name = m.name;
    // rfind with position 0 tests the start of the name only. The prefix is 5 characters long, so
    // "_ava_leo__3" is stored under "leo__3", the form of key that LineUpAvatarKey and
    // MountAvatarKey return.
    if (name.rfind("_ava_", 0) == 0) G::char_avatar[name.substr(5)] = name;
  }
}

// The start values live in Reset alone; running it at load also fills the
// media look-ups before the first use.
[[maybe_unused]] const bool kStartValues = (G::Reset(), true);

}  // namespace

// Can be called again at any time after load, so containers are emptied and not assumed to be new.
// A field added to G needs a line here, or it keeps its old value across a reset.
void G::Reset() {
  pic_r = 1;
  bg_r0 = 2;
  bg_r = 2;
  ren_r = 2;
  draw_ren = false;
  sk_f = false;
  fs = 0;
  fs2 = 0;
  // Clearing drops only the pool's share of each node; one that another shared_ptr still holds
  // lives on.
  bm.clear();
  bm_i = 0;
  bm_len0 = 0;
  obm.clear();
  obm_i = 0;
  obm_len0 = 0;
  // The current and previous key states are zeroed together, so comparing the two right after a
  // reset shows no press or release.
  keyU = keyD = keyL = keyR = keyA = keyJ = keyG = keyC = keyCW = 0;
  keyU0 = keyD0 = keyL0 = keyR0 = keyA0 = keyJ0 = keyG0 = keyC0 = keyCW0 = 0;
  keySuper.fill(false);
  keySuper0.fill(false);
  keyC_whole = 1;
  keyC_hide = true;
  keyC_counter = 0;
  hp_bars_bmps.clear();
  hp_bars_w = 35;
  hp_bars_h = 20;
  hp_bars_back_bmps.clear();
  player_label_bmps.clear();
  player_label_w = 0;
  player_label_h = 0;
  command_label_bmps.clear();
  command_label_w = 0;
  command_label_h = 0;
  command_label_x = 0;
  command_label_z = 0;
  x_num_bmps.clear();
  earn_bmps.clear();
  current_lang.clear();
  lang_i = 0;
  FillSnapshots();
  FillAvatars();

  music_on = true;
  sfx_on = true;
  bgm_rank = 0;
  bgm_id.reset();
  // Only the stored ids and settings are dropped here. No call goes to the platform, so this is
  // not a way to stop a sound.
  bgm_sound.reset();
  bgm_soundTransform.reset();
  bgm_soundChannel.reset();
  bgm_pausePosition = 0;
  bgm_paused = false;
  // Unlike the other lists, this one starts with two elements, so indexes 0 and 1 exist from the
  // start.
  last_bgm = {"", ""};
  bgm_looped = 0;
  _sfx.clear();
  sfxchannel.clear();
  // Goes back to false along with the emptied tables around it, so the flag does not vouch for
  // clips that are no longer listed.
  sfxInitialized = false;
  sfx.clear();
  bgm_endRouted = false;
  bgm_retry = BgmRetry::None;
  bgm_retryCount = 0;
  ei = 0;
  new_rank = 0;
  new_bg_id.clear();
  heard_enough = false;
  temps.clear();
  lastid.reset();
  lastid2.reset();
  temp_sf = SoundTransform{};

  gameLog.clear();
  gameLogs.clear();
  gameLogc = 0;
  gameLogUpdated = false;
  gameLogLater_s.clear();
  gameLogLater_p.clear();
  log_text.reset();
  gi = 0;
}
