#pragma once
// Static runtime state of the game: render factors, the stage bitmap pool,
// tick pacing, the local pad, the fight HUD caches, language, sound and music,
// and the battle log. Fields are grouped by the source that implements their
// behaviour; Reset() puts every field back to its start value.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/C.h"
#include "core/Sfx.h"
#include "platform/api/Sound.h"
#include "platform/display/Stage.h"

class Bitmap;
struct TextField;

struct G {
  static void Reset();

  // ---- G.cpp: render factors (chosen by the RenderTier at start-up)
  static double pic_r;
  static double bg_r0;
  static double bg_r;
  static double ren_r;
  static bool draw_ren;

  // Tick pacing
  static bool sk_f;
  static int fs;
  static int fs2;

  // The stage bitmap pool (rules in StageBitmapPool.h)
  static std::vector<std::shared_ptr<DisplayNode>> bm;
  static constexpr int bm_len = 1000;
  static int bm_i;
  static int bm_len0;
  static std::vector<std::shared_ptr<DisplayNode>> obm;
  static constexpr int obm_len = 22;
  static int obm_i;
  static int obm_len0;

  // Pad key state of the local player: this tick and the previous one
  static int keyU, keyD, keyL, keyR, keyA, keyJ, keyG, keyC, keyCW;
  static int keyU0, keyD0, keyL0, keyR0, keyA0, keyJ0, keyG0, keyC0, keyCW0;
  static std::array<bool, 7> keySuper;
  static std::array<bool, 7> keySuper0;
  static int keyC_whole;
  static bool keyC_hide;
  static int keyC_counter;

  // Fight HUD picture caches; empty means none (built again by the next tick)
  static std::vector<std::shared_ptr<Bitmap>> hp_bars_bmps;
  static int hp_bars_w;
  static int hp_bars_h;
  static std::vector<std::shared_ptr<Bitmap>> hp_bars_back_bmps;
  static std::vector<std::shared_ptr<Bitmap>> player_label_bmps;
  static int player_label_w;
  static int player_label_h;
  static std::vector<std::shared_ptr<Bitmap>> command_label_bmps;
  static int command_label_w;
  static int command_label_h;
  static int command_label_x;
  static int command_label_z;
  static std::vector<std::shared_ptr<Bitmap>> x_num_bmps;
  static std::vector<std::shared_ptr<Bitmap>> earn_bmps;  // sparse: null entries

  // Language
  static std::string current_lang;
  static int lang_i;

  // Media registry look-ups: game id to a G_Assets member name
  static std::unordered_map<std::string, std::string> bg_snapshot;
  static std::unordered_map<std::string, std::string> char_avatar;

  // ---- G_sound.cpp: sound effects, interface sounds and music
  // Sound-effect ids; sprite files and story scripts name sounds by them.
  static constexpr int sfxFall = 0;
  static constexpr int sfxGuard = 1;
  static constexpr int sfxHit1 = 2;
  static constexpr int sfxHit2 = 3;
  static constexpr int sfxJump = 4;
  static constexpr int sfxRun1 = 5;
  static constexpr int sfxRun2 = 6;
  static constexpr int sfxRun_stop = 7;
  static constexpr int sfxSword_ching = 8;
  static constexpr int sfxSwish1 = 9;
  static constexpr int sfxSwish2 = 10;
  static constexpr int sfxSwish3 = 11;
  static constexpr int sfxFistHit1 = 12;
  static constexpr int sfxFistHit2 = 13;
  static constexpr int sfxFistGuard = 14;
  static constexpr int sfxM1Hurt = 15;
  static constexpr int sfxM2Hurt = 16;
  static constexpr int sfxM3Hurt = 17;
  static constexpr int sfxM4Hurt = 18;
  static constexpr int sfxF1Hurt = 19;
  static constexpr int sfxF2Hurt = 20;
  static constexpr int sfxF3Hurt = 21;
  static constexpr int sfxCatch = 22;
  static constexpr int sfxHorseRunning = 23;
  static constexpr int sfxHorseNeight = 24;
  static constexpr int sfxHorseWalk1 = 25;
  static constexpr int sfxHorseWalk2 = 26;
  static constexpr int sfxRockBreak = 27;
  static constexpr int sfxRockHit = 28;
  static constexpr int sfxWoodBreak = 29;
  static constexpr int sfxArrowHitGround = 30;
  static constexpr int sfxArrowOut = 31;
  static constexpr int sfxBowPull = 32;
  static constexpr int sfxArrowMany = 33;
  static constexpr int sfxArrowSuper = 34;
  static constexpr int sfxBlast7 = 35;
  static constexpr int sfxBlastHit3 = 36;
  static constexpr int sfxRun3 = 37;
  static constexpr int sfxRun4 = 38;
  static constexpr int sfxSuper1 = 39;
  static constexpr int sfxSuperSwing = 40;
  static constexpr int sfxM2Attack1 = 41;
  static constexpr int sfxM4Attack1 = 42;
  static constexpr int sfxM4Attack2 = 43;
  static constexpr int sfxGameEnd = 44;
  static constexpr int sfxF4Hurt = 45;
  static constexpr int sfxF4Attack1 = 46;
  static constexpr int sfxAxeHitGround = 47;
  static constexpr int sfxM1Attack1 = 48;
  static constexpr int sfxAxeHitGround2 = 49;
  static constexpr int sfxBlast1 = 50;
  static constexpr int sfxHeal = 51;
  static constexpr int sfxStoneHitGround = 52;
  static constexpr int sfxMagic = 53;
  static constexpr int sfxCancel = 54;
  static constexpr int sfxCommand_Come = 55;
  static constexpr int sfxCommand_Move = 56;
  static constexpr int sfxCommand_Stay = 57;
  static constexpr int sfxIce1 = 58;
  static constexpr int sfxIce2 = 59;
  static constexpr int sfxMagicd = 60;
  static constexpr int sfxIce3 = 61;
  static constexpr int sfxMagic8 = 62;
  static constexpr int sfxMagic9 = 63;
  static constexpr int sfxMagica = 64;
  static constexpr int sfxMagici = 65;
  static constexpr int sfxMetalHitGround = 66;
  static constexpr int sfxSwingSword3 = 67;
  static constexpr int sfxChain = 68;
  static constexpr int sfxMonster4 = 69;
  static constexpr int sfxMonster3 = 70;
  static constexpr int sfxMagicg = 71;
  static constexpr int sfxMagich = 72;
  static constexpr int sfxMagicj = 73;
  static constexpr int sfxMagick = 74;
  static constexpr int sfxFire = 75;
  static constexpr int sfxFire2 = 76;
  static constexpr int sfxFire3 = 77;
  static constexpr int sfxFire4 = 78;
  static constexpr int sfxFire5 = 79;
  static constexpr int sfxMagic3 = 80;
  static constexpr int sfxIce4 = 81;
  static constexpr int sfxEle1 = 82;
  static constexpr int sfxEle2 = 83;
  static constexpr int sfxHireTroop = 84;
  static constexpr int sfxMagic7 = 85;
  static constexpr int sfxMagic5 = 86;
  static constexpr int sfxDemon_whoa = 87;
  static constexpr int sfxGuard_fist = 88;
  static constexpr int sfxGuard_fist2 = 89;
  static constexpr int sfxGuard_fist3 = 90;
  static constexpr int sfxHit_fist = 91;
  static constexpr int sfxHit_fist2 = 92;
  static constexpr int sfxHit_fist3 = 93;
  static constexpr int sfxHit_fist4 = 94;
  static constexpr int sfxSword_hit = 95;
  static constexpr int sfxHit_fist5 = 96;
  static constexpr int sfxHit_fist6 = 97;
  static constexpr int sfxSword_hit2 = 98;
  static constexpr int sfxGameWinBoss = 99;
  static constexpr int sfxGameWin = 100;
  static constexpr int sfxMoney = 101;
  static constexpr int sfxDizzy = 102;
  static constexpr int sfxCling = 103;
  static constexpr int sfxCard_Magic = 104;
  static constexpr int sfxReborn = 105;
  static const std::vector<std::string> sfxName;

  // Interface sound ids (the shell carries their clips)
  static constexpr int _sfx_brick_burst = 4;
  static constexpr int _sfx_bubble = 5;
  static constexpr int _sfx_hire = 6;
  static constexpr int _sfx_click = 7;
  static constexpr int _sfx_loadgame = 13;
  static constexpr int _sfx_resume = 14;
  static constexpr int _sfx_levelup = 29;
  static constexpr int _sfx_click2 = 31;
  static constexpr int _sfx_chicken_head = 32;

  static bool music_on;
  static bool sfx_on;
  static int bgm_rank;
  static std::optional<std::string> bgm_id;
  static std::optional<ClipId> bgm_sound;
  static std::optional<SoundTransform> bgm_soundTransform;
  static std::optional<ChannelId> bgm_soundChannel;
  static double bgm_pausePosition;
  static bool bgm_paused;
  static std::vector<std::string> last_bgm;
  static int bgm_looped;
  static std::unordered_map<int, ClipId> _sfx;
  static std::unordered_map<int, ChannelId> sfxchannel;
  static bool sfxInitialized;
  static std::vector<Sfx> sfx;

  // Whether the music channel's end is routed to onBGMComplete.
  static bool bgm_endRouted;
  // A music start the platform refused, tried again on later frames.
  enum class BgmRetry { None, Start, Restart, Resume };
  static BgmRetry bgm_retry;
  static int bgm_retryCount;
  static constexpr int bgm_retryMax = 90;

  // Scratch values of the music choice and the sound calls
  static int ei;
  static int new_rank;
  static std::string new_bg_id;
  static bool heard_enough;
  static std::string temps;
  static std::optional<std::string> lastid;
  static std::optional<std::string> lastid2;
  static SoundTransform temp_sf;

  // Media file of an effect's clip, e.g. "mp3_007".
  static std::string SfxClipMember(int id);
  static void LoadSfx();
  static void PlaySfx(int id, double volume = 1);
  static void PlayBGM(const std::string& id, int rank = 0);
  static std::string GetRandomBGMid(int rank = 0);
  static int GetCharBGMRank(const std::string& id, const std::string& app);
  static void SeeIfChangeBGM(const std::string& id, const std::string& app);
  // `match_waiting`: the characters and slots the match world keeps waiting
  // (its two backup lists); none without a match world.
  static void onBGMComplete(std::optional<size_t> match_waiting);
  static void StopBGM();
  static void AllSoundOff();
  static void AllSoundRecover();
  // Once per display frame: routes the end of the music channel and retries a
  // refused music start. The only reader of the platform's end events.
  static void PollSound(std::optional<size_t> match_waiting = std::nullopt);

  // ---- G_log.cpp: battle log, text fitting, key reset, debug hook
  static std::string gameLog;
  static std::vector<std::string> gameLogs;
  static int gameLogc;
  static constexpr int gameLogc0 = 300;
  static bool gameLogUpdated;
  static std::vector<std::string> gameLogLater_s;
  static std::vector<int> gameLogLater_p;
  static std::shared_ptr<TextField> log_text;  // never created
  static int gi;

  static void AddGameLog(const std::string& line, int priority = 1);
  static void AddGameLogLater(const std::string& line, int priority = 1);
  static void GameLogLater_Go();
  static void ClearAddGameLogLater();
  static void ClearGameLog();
  static std::shared_ptr<TextField> GenTextA(double w, double h, const std::string& text, const std::string& font,
                                             uint32_t color, std::optional<bool> bold = std::nullopt,
                                             bool centred = false, bool html = false);
  static void ClearKeyStatus();
  static void log(const std::string& text);
};
