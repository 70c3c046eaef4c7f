#pragma once
// The one shared static game context. Fields and operations are grouped by the
// source that implements them; each group keeps its own reset, and Reset()
// runs them all so tests start from the first-use state.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/EmbeddedFile.h"
#include "data/HeroPow.h"
#include "data/LangWord.h"
#include "data/LoadSlot.h"
#include "data/ReferralEntry.h"
#include "data/StageRow.h"
#include "platform/api/Clock.h"
#include "platform/api/Matrix.h"
#include "platform/api/Net.h"
#include "platform/api/Sound.h"

class Bitmap;
class Store;
struct Spt;
struct LimbInfoFile;
struct Limb;
struct Attack;
struct PtWithName;
struct BgInfoFile;
struct Bg;
struct Bg_obs;
struct Story;
struct Obj;
struct AttackingInfo;
struct ManList;
struct Client;
struct SummaryRow;
namespace xml {
struct Document;
}

struct Global {
  // Puts every field back to its first-use value: each section's own reset,
  // then the resets that later sections registered.
  static void Reset();
  using ResetFn = void (*)();
  // A section whose source is added later registers its reset once, from a
  // static object of that source.
  static bool AddResetHook(ResetFn fn);

  // ---- Global.cpp: the shared context (match choice, flags of the running match,
  //      per-match rule flags, stored progress fields)
  static void ResetContext();

  // Current match choice
  static int playing_act;
  static int playing_mode;
  static int playing_round;
  static std::string playing_bg;
  static double playing_lv;
  static int playing_hero_no;
  static int hero_no;
  static std::unordered_map<std::string, bool> enemy_hero;
  static std::vector<std::string> gamesetup_hero;
  static std::unordered_map<std::string, int> gamesetup_hero_assigned_to;
  static int gamesetup_card;
  static int mode_to_choose;
  static int stage_to_choose;
  static std::shared_ptr<Story> storyChosen;
  static int storyChosen_i;
  static double storyLevel;
  static std::vector<std::string> story_gen_char;
  static std::unordered_map<std::string, int> recent_bg;
  static std::unordered_map<int, bool> stage_start_check;
  static int act_max;

  // Match kind and battle layout
  static std::string gameMode;
  static bool vsMode;
  static bool battleMode;
  static bool storyMode;
  static int battleType;
  static int battleTeamNo;
  static int battle3ArmyOrder;
  static int battleLocalTeam;
  static bool smart_defense;

  // Values of a running match
  static int time1;
  static int time2;
  static int cardtime1;
  static int cardtime2;
  static int card_counter;
  static int card_timer;
  static bool card_show_inuse;
  static std::vector<std::shared_ptr<SummaryRow>> summary;
  static int diff;
  static constexpr double hp_mult = 1.2;

  // Read by live code, never changed from these values
  static bool norlev;
  static bool autoZoom;
  static bool halfres;
  static bool loadingLang_justdone;
  static bool smoo;
  static bool smoo_backup;
  static bool smoo_backuped;

  // Per-match rule flags; each initial value is its reset value
  static int add_hero_when_clear;
  static int hire_only;
  static double enemy_castle_hp;
  static bool enemy_die_join_remain;
  static bool not_allow_choose_enemy;
  static bool event_ambush;
  static bool event_final_blow;
  static bool event_enemy_earn_when_someone_out;
  static int enemy_up_ad;
  static int enemy_up_money;
  static double enemy_soldier_hp_x;
  static bool enemy_soldier_hp_500;
  static int enemy_backup;
  static int player_backup;
  static int enemy_team_ally;
  static double enemy_hp_x;
  static double enemy_attack_x;
  static int enemy_start_money;
  static bool enemy_drain_blood;
  static bool has_drain_effect;
  static bool enemy_unlimited_mp;
  static bool you_can_ally_green;
  static int green_cheat;
  static bool have_2_troop_only;
  static bool enemy_cavalry_only;
  static bool enemy_regen_hp;
  static int bt_tl0;
  static int bt_tl;
  static int time_limit;
  static int time_count;
  static int get_potion_every_defeat;
  static bool player_hp_lose_if_no_hit_for_7s;
  static bool player_mp_stop;
  static bool player_mp_stop_and_gain_by_attack;
  static bool player_mp_stop_if_no_hit_for_7s;
  static bool player_mp_lose_if_no_hit_for_7s;
  static bool player_mp_lose_when_hit;
  static bool player_no_jump;
  static bool player_no_guard;
  static bool enemy_will_ally_at_middle;
  static bool player_fix_money;
  static int fix_money_amount;
  static double player_soldier_hp_x;

  // Progress and settings kept in the save store (dates: none until set)
  static Store* so;  // not owned: the platform's store provider keeps it
  static std::vector<std::vector<int>> stages;
  static int act_reached;
  static std::unordered_map<int, std::unordered_map<int, std::unordered_map<int, int>>> stage_lv;
  static int last_lv;
  static double lv_adjust;
  static double lv_last_adjust;
  static bool intro_done;
  static int tutorial_done;
  static std::optional<LocalTime> training_date;
  static std::optional<LocalTime> last_play_date;
  static std::optional<LocalTime> next_ad_date;
  static double total_min;
  static int total_day;
  static int total_training;
  static int total_win;
  static int total_lose;
  static double dir_s;
  static double buttons_s;
  static double dir_x;
  static double dir_y;
  static double buttons_x;
  static double buttons_y;
  static double command_x;
  static double command_y;
  static bool crazy;
  static std::vector<std::string> earnedHero;
  static std::optional<LocalTime> now_date;

  // Online identity and server exchange
  static std::string player_id;
  static std::string player_name;
  static std::string invite_code;
  static std::string by_code;
  static std::string by_code_submitting;
  static std::string by_code_failed_reason;
  static std::unordered_map<std::string, ReferralEntry> referrals;
  static int referral_num;
  // Friends the server listed beyond the 1000 the list keeps; stored (only
  // while above 0) so the refer-friends count stays what the server sent.
  static int referral_num_cut;
  static bool referral_list_updated;
  static bool all_referral_u;
  static bool gained_3_star_by_entercode;
  static bool name_changed;
  static std::optional<LocalTime> next_check_name_time;
  static std::optional<LocalTime> last_namechange_time;
  static std::optional<LocalTime> next_beat_time;
  static int need_hard_beat;
  static int update_u;
  static int op_key;
  static bool saved_hold;
  static std::string server_op_state;
  static int toload;
  static std::string op_failed_reason;
  static int this_ver;
  static int get_ver;
  static std::string version_string;
  static std::string dv;
  static bool android_version;
  static bool isCN;

  // Language and sound
  static std::string lang;  // empty until the shell picks "en" or "b5"
  static double soundVol;
  static double musicVol;
  static std::string music;
  static std::optional<ChannelId> musicC;

  // Shared random table
  static std::vector<double> r;
  static int rp;
  static int randomseed1;
  static int randomseed2;
  static uint32_t randomu;

  // Participant slots and key bindings
  static std::vector<std::shared_ptr<ManList>> manlist;
  static std::vector<std::shared_ptr<Client>> client;
  static int cid;
  static std::vector<std::string> playerNames;
  static std::vector<std::vector<int>> keys;
  static std::unordered_map<int, int> keysP;
  static std::unordered_map<int, int> keysB;
  static bool connecting;
  static int latency;
  static std::shared_ptr<ManList> tempManList;

  // Scratch values of the sorts, the rule decoder and the save store's check
  static int i;
  static Obj* tO;  // not owned: the element being swapped
  static Bg_obs* tObs;
  static AttackingInfo* tAinfo;
  static int tempi;
  static bool temphack;

  // ---- Global_catalogue.cpp: the stage catalogue, rule codes, unit and mount letters
  static void ResetCatalogue();

  // Mode numbers of the catalogue, equal to the modes of C
  static constexpr int s_tutorial = 0;
  static constexpr int s_duel = 1;
  static constexpr int s_mission = 2;
  static constexpr int s_story = 3;
  static constexpr int s_battle = 4;
  static constexpr int s_tournament = 5;
  static constexpr int s_vs = 6;
  static constexpr int s_training = 7;

  // Rule codes: a code is a sum of at most one constant per digit group
  static constexpr int r_tutorial_1 = -10;
  static constexpr int r_tutorial_2 = -20;
  static constexpr int r_tutorial_3 = -30;
  static constexpr int r_tutorial_4 = -40;
  static constexpr int r_tutorial_5 = -50;
  static constexpr int r_tutorial_6 = -60;
  static constexpr int no_rule = 0;
  static constexpr int r_enemy_high_income = 1;
  static constexpr int r_hire_infantry_only = 2;
  static constexpr int r_enemy_soldier_500_hp = 3;
  static constexpr int r_all_money_200 = 4;
  static constexpr int r_hire_archer_only = 5;
  static constexpr int r_hire_villager_and_woman_only = 6;
  static constexpr int r_enemy_money_200 = 7;
  static constexpr int r_no_jump = 8;
  static constexpr int r_enemy_unlimited_mp = 9;
  static constexpr int r_enemy_drain_blood = 10;
  static constexpr int r_get_mp_by_attack = 11;
  static constexpr int r_hire_bandit_only = 12;
  static constexpr int r_enemy_soldier_2x_hp = 13;
  static constexpr int r_enemy_ambush = 14;
  static constexpr int r_enemy_hire_cavalry_only = 15;
  static constexpr int r_enemy_ally_at_middle = 16;
  static constexpr int r_you_fix_money_1000 = 17;
  static constexpr int r_no_guard = 18;
  static constexpr int r_enemy_hp_regenerates = 19;
  static constexpr int r_enemy_final_blow = 20;
  static constexpr int r_you_can_ally_green = 23;
  static constexpr int r_you_can_ally_green_2_troop = 24;
  static constexpr int r_you_can_ally_green_cheat2 = 25;
  static constexpr int r_enemy_up_ad_3 = 26;
  static constexpr int r_player_mp_stop_if_no_hit_for_7s = 27;
  static constexpr int r_your_mp_dont_regenerates = 28;
  static constexpr int r_enemy_15x_attack = 29;
  static constexpr int r_lose_mp_when_being_hit = 30;
  static constexpr int r_get_mp_by_attack_and_enemy_15x_attack = 32;
  static constexpr int r_you_fix_money_500 = 33;
  static constexpr int r_enemy_up_money_5 = 34;
  static constexpr int r_enemy_die_join_remain = 35;
  static constexpr int r_hire_cavalry_only = 36;
  static constexpr int r_enemy_up_money_3 = 37;
  static constexpr int r_player_hp_lose_if_no_hit_for_7s = 38;
  static constexpr int r_no_jump_attack_to_get_mp = 39;
  static constexpr int r_enemy_15x_attack_and_drain_blood = 40;
  static constexpr int r_enemy_15x_attack_and_unlimited_mp = 41;
  static constexpr int r_enemy_15x_attack_and_unlimited_mp_you_lose_mp_when_no_hit_7s = 42;
  static constexpr int r_enemy_15x_attack_and_unlimited_mp_and_drain_blood = 43;
  static constexpr int r_enemy_castle_hp_x_3 = 44;
  static constexpr int r_enemy_castle_hp_x_2 = 45;
  static constexpr int r_you_can_ally_green_cheat = 46;
  static constexpr int r_you_can_ally_green_cheat3 = 47;
  static constexpr int r_enemy_earn_when_someone_out = 50;
  static constexpr int r_time_limit_1_min = 61;
  static constexpr int r_time_limit_2_min = 62;
  static constexpr int r_time_limit_3_min = 63;
  static constexpr int r_time_limit_4_min = 64;
  static constexpr int r_time_limit_5_min = 65;
  static constexpr int r_time_limit_7_min = 66;  // six minutes, as the rule always gave
  static constexpr int r_time_limit_10_min = 67;
  static constexpr int r_time_limit_12_min = 68;
  static constexpr int r_time_limit_15_min = 69;
  static constexpr int r_time_limit_20_min = 70;
  static constexpr int r_time_limit_40_min = 71;
  static constexpr int r_get_potion_every_1_defeat = 80;
  static constexpr int r_get_potion_every_2_defeat = 81;
  static constexpr int r_get_potion_every_3_defeat = 82;
  static constexpr int r_get_potion_every_3_defeat_and_you_lose_mp_when_no_hit_7s = 83;
  static constexpr int r_enemy_1_5x_hp = 100;
  static constexpr int r_enemy_2x_hp = 200;
  static constexpr int r_enemy_2_5x_hp = 300;
  static constexpr int r_enemy_3x_hp = 400;
  static constexpr int r_enemy_4x_hp = 500;
  static constexpr int r_enemy_5x_hp = 600;
  static constexpr int r_no_repeat_hero = 1000;
  static constexpr int r_no_repeat_hero_2 = 2000;
  static constexpr int r_no_repeat_hero_3 = 3000;
  static constexpr int r_no_repeat_hero_4 = 4000;
  static constexpr int r_no_repeat_hero_5 = 5000;
  static constexpr int r_no_repeat_hero_6 = 6000;
  static constexpr int r_no_repeat_hero_7 = 7000;
  static constexpr int r_no_repeat_hero_8 = 8000;
  static constexpr int r_no_repeat_hero_all = 9000;
  static constexpr int r_player_1_backup = 10000;
  static constexpr int r_player_2_backup = 20000;
  static constexpr int r_player_3_backup = 30000;
  static constexpr int r_player_4_backup = 40000;
  static constexpr int r_player_5_backup = 50000;
  static constexpr int r_enemy_1_backup = 100000;
  static constexpr int r_enemy_2_backup = 200000;
  static constexpr int r_enemy_3_backup = 300000;
  static constexpr int r_enemy_4_backup = 400000;
  static constexpr int r_enemy_5_backup = 500000;
  static constexpr int r_enemy_team13_team24_ally = 700000;
  static constexpr int r_enemy_team1_team2_ally = 800000;
  static constexpr int r_enemy_team1_team2_team3_ally = 900000;
  static constexpr int r_add_3star_hero_when_clear = 3000000;
  static constexpr int r_add_4star_hero_when_clear = 4000000;
  static constexpr int r_add_5star_hero_when_clear = 5000000;
  static constexpr int r_add_6star_hero_when_clear = 6000000;

  // [act][mode][stage]; acts 0..8, modes 0..7
  static std::vector<std::vector<std::vector<StageRow>>> stage_setting;
  // Training and card tables, by act 0..7
  static std::vector<std::vector<std::string>> training_bg;
  static std::vector<std::vector<std::string>> act_enemy_option;
  static std::vector<std::vector<std::string>> act_soldier_option;
  static std::vector<std::vector<std::string>> my_soldier_option;
  // [card 0..19][mode 0..7]
  static std::vector<std::vector<bool>> card_allow_at_mode;

  // Soldier sprite of a unit letter of an army or wave string: "z_villager01"
  // for any lower-case letter outside the table, empty for mount letters and
  // for characters that name no unit.
  static std::string UnitOfLetter(char letter);
  // Sprite id of a mount letter ("H"/"h", "M"/"m", "T"/"t"), else empty.
  static std::string MountOfLetter(char letter);
  // The sprite id of a character reference: a reference longer than 4
  // characters whose second and third characters from the end are "__" loses
  // its last three characters.
  static std::string SptIdOfRef(const std::string& ref);
  // The sprite id and appearance letter a character is built with: "__3",
  // "__4" and "__0" give "d", "e" and "a"; any other reference is used whole
  // with no letter (empty).
  struct CharRef {
    std::string id;
    std::string app;
  };
  static CharRef CutCharRef(const std::string& ref);
  // The duplicate rule, applied before cutting: a hero the player also fields
  // ("eason" and "eason0" count as one) gets "__3"; otherwise "livermore__0"
  // becomes "livermore__4" while the player fields "livermore".
  static std::string DuplicateLookRef(const std::string& ref);

  // ---- Global_heroes.cpp: the hero table, grant lists, relations, default keys
  static void ResetHeroes();
  // Hero ids in the table's own order (by save slot, then id): walks whose
  // result depends on order use it instead of the hash order of `pow`.
  static std::vector<std::string> PowIdsInTableOrder();
  // The hero's row, or null for an id the table does not hold.
  static const HeroPow* FindPow(const std::string& id);
  static bool HeroOwned(const std::string& id);

  static std::unordered_map<std::string, HeroPow> pow;
  static std::vector<std::string> get_hero_sequence;
  static std::vector<std::string> get_hero_sequence_by_ref;
  static std::vector<std::string> get_hero_5star;
  static std::vector<std::string> get_hero_5star_3;
  static std::vector<int> cards_num;
  static std::vector<int> card_random_num;
  static std::optional<std::vector<int>> get_card_sequence;  // none until the first draw
  static std::vector<std::vector<std::string>> crt;
  static std::unordered_map<std::string, std::unordered_map<std::string, bool>> cr;
  static std::vector<std::string> cloneRefI;
  static std::vector<std::vector<int>> defaultKeys;

  // ---- Global_registries.cpp: sprite reference lists, embedded data registries,
  //      loaded-data registries and loader state
  static void ResetRegistries();

  // Reference sprites by sprite id, ".spt" path and ".spt0" path; the three keys
  // of one sprite share one list.
  static std::unordered_map<std::string, std::shared_ptr<const std::vector<std::string>>> SptRefList;
  static std::unordered_map<std::string, bool> draw_cache;
  static std::vector<std::vector<std::string>> bgms;
  static std::unordered_map<std::string, EmbeddedFile> bgmFilesEmbedded;
  static std::unordered_map<std::string, EmbeddedFile> sptFilesEmbedded;
  static std::unordered_map<std::string, EmbeddedFile> lmiFilesEmbedded;
  static EmbeddedFile storylist_xml;
  static EmbeddedFile story01_xml;
  static EmbeddedFile story02_xml;
  static EmbeddedFile story03_xml;
  static EmbeddedFile story04_xml;
  static EmbeddedFile story05_xml;
  static EmbeddedFile story06_xml;
  static EmbeddedFile story07_xml;
  static EmbeddedFile globalDat;
  static EmbeddedFile bg0Bgi;

  // Registries of loaded data; every one starts empty and keeps what it read
  static std::unordered_map<std::string, LoadSlot<Spt>> spt;
  static std::unordered_map<std::string, std::shared_ptr<Spt>> sptHash;
  static std::unordered_map<std::string, int> iteHash;
  static std::unordered_map<std::string, LoadSlot<LimbInfoFile>> limbInfoFile;
  static std::unordered_map<std::string, std::shared_ptr<Limb>> limb;
  static std::unordered_map<std::string, std::string> limbBelongsTo;
  static std::unordered_map<std::string, LoadSlot<Bitmap>> bitmapData;
  static std::unordered_map<std::string, std::vector<uint8_t>> pngByteArray;
  static std::unordered_map<std::string, double> r0;
  struct CropOffset {
    double x = 0;
    double y = 0;
  };
  static std::unordered_map<std::string, CropOffset> crop;
  static std::unordered_map<std::string, LoadSlot<BgInfoFile>> bgInfoFile;
  static std::unordered_map<std::string, std::shared_ptr<Bg>> bg;
  static std::vector<std::shared_ptr<Story>> story;
  static std::unordered_map<std::string, std::shared_ptr<Story>> storyHash;
  static std::vector<std::shared_ptr<Attack>> attack;
  static std::unordered_map<std::string, int> attackHash;
  static std::vector<std::shared_ptr<PtWithName>> pt;
  static std::unordered_map<std::string, int> ptHash;
  static int atk_canBePicked;
  static int atk_catcheeThrown;
  static int atk_catch;
  static int atk_ride;
  static int atk_pick;
  static int atk_canBeStanded;
  static int atk_burnOther;
  static int atk_shockOther;
  static std::shared_ptr<Bitmap> shadowBm;
  static std::shared_ptr<Bitmap> shadowBmB;
  static std::shared_ptr<Bitmap> shadowBmH;
  static std::shared_ptr<Bitmap> shadowBmBH;

  // Match loader state
  static bool loading;
  static int loadpercent;
  static std::vector<std::string> sptFilesToLoad;
  static std::unordered_map<std::string, bool> sptFilesToLoad_hash;
  static std::vector<std::string> lmiFilesToLoad;
  static std::unordered_map<std::string, std::string> bmpFilesToLoad;
  static std::unordered_map<std::string, int> itemAgToLoad;
  static std::unordered_map<int, int> itemFrameToLoad;
  static std::vector<std::string> bgToLoad;
  static std::unordered_map<std::string, bool> bgToLoad_hash;
  static bool demandSptLoaded;
  static bool demandLmiLoaded;
  static bool demandBmpLoaded;
  static bool globalDatLoaded;
  static bool allBgiLoaded;
  static int loading_take_rest;
  static int loading_take_rest0;
  static std::unordered_map<std::string, int> startLoadTime;
  static std::unordered_map<std::string, int> reloadTrial;
  static std::unordered_map<std::string, int> fileLoadError;
  static constexpr int reloadTime = 500;
  static constexpr int reloadTimeSptLmi = 3000;
  static constexpr int reloadTimeSptLmiAdd = 200;
  static std::unordered_map<std::string, bool> spt_is_being_loaded;
  static std::unordered_map<std::string, bool> lmi_is_being_loaded;
  static std::unordered_map<std::string, bool> bmp_need_halved;
  static Matrix hmat;
  static constexpr const char* exte = ".spt";

  // Scratch values of the frame records and the loader
  static int gL;
  static int gJ;
  static int gX;
  static int gY;
  static bool nowSaving;
  static int tgdlp;
  static int tgdlpi;
  static int tgdlpj;
  static int PNGelapsedTime;
  static int PNGreloadTimeLimit;
  static std::shared_ptr<xml::Document> txtXml;  // the story list or story being read

  // ---- Global_words.cpp: the message catalogue and its look-ups
  static void ResetWords();

  static std::unordered_map<std::string, LangWord> langWords;
  // The text in the current language; nullopt when there is no record or no
  // text in that language (no fallback to the other language).
  static std::optional<std::string> GetWord(const std::string& key);
  // The English text whatever the current language.
  static std::optional<std::string> GetWordEn(const std::string& key);
  // Short name of a sprite id: a soldier ("z_...") in the current language,
  // anyone else in English, from the id's "_s" record when there is one.
  static std::optional<std::string> GetWordSN(const std::string& id);

  // ---- Global_utils.cpp: language, player names, sorts, background cache
  // Language of in-game texts; also written to the settings store.
  static void SetLang(const std::string& code);
  // Names local player slot 0..2 in memory and in the settings store.
  static void SetPlayerName(int slot, const std::string& name);
  // In-place quicksorts of the range first..last, both included.
  static void ObsSortOnXDesc(std::vector<Bg_obs>& list, int first, int last);
  static void AInfoSortOnX1(std::vector<AttackingInfo>& list, int first, int last);
  static void AInfoSortOnX2Desc(std::vector<AttackingInfo>& list, int first, int last);
  static void SortIntegerArrayDesc(std::vector<int>& list, int first, int last);
  // The object sorts (positions lo to hi, both included): by iz + psz, and by b.
  static void SortOnIz(std::vector<std::shared_ptr<Obj>>& list, int lo, int hi);
  static void SortOnIz(std::vector<Obj*>& list, int lo, int hi);
  static void SortOnIzDesc(std::vector<std::shared_ptr<Obj>>& list, int lo, int hi);
  static void SortOnBDesc(std::vector<std::shared_ptr<Obj>>& list, int lo, int hi);
  // Drops the decoded background pictures (not the torch frames) before the
  // next match loads.
  static void CleanBackgroundCache();

  // ---- Global_rules.cpp, Global_stats.cpp, Global_random.cpp, Global_cards.cpp,
  //      Global_save.cpp, Global_level.cpp, Global_progress.cpp: rules and progress

  // Rule decoding (Global_rules.cpp)
  static void ClearRuleParameters();
  // The row stage_setting[act][mode][round] must exist; a missing one only
  // writes a trace line.
  static void SetRuleParameters(int act, int mode, int round);

  // Hero stats and levels (Global_stats.cpp)
  // False, with a trace line, for an entry that has progress but is not owned.
  static bool CalcPow(const std::string& heroId);
  // Stops at the first broken entry and returns false.
  static bool InitPow();
  static void CalcObjLevel(Obj& obj, double level, int hpPercent = 100);
  static void SetStrDef(Obj& obj);
  static void CharRelationSetup();

  // Shared random table (Global_random.cpp)
  static constexpr int random_table_size = 5000;
  static uint32_t RandGetUint();
  static double RandGetDouble();
  static void GenerateRandomNumbers();
  // One draw: the entry at rp, then rp moves on. rp is kept below the table
  // size, which reads the same entries as an endless counter without ever
  // overflowing; an empty table gives 0.
  static double NextRandom();

  // Cards and hero awards (Global_cards.cpp). Operations that store return
  // false when the flush failed; the values stay set in memory.
  static constexpr int card_count_max = 999;
  // What the pad's adjusting page can set: the scale of the stick and of the
  // button group, and the centres on the stage in pixels.
  static constexpr double pad_scale_min = 0.5, pad_scale_max = 1.7;
  static constexpr double pad_centre_max = 16384;
  static bool GenFirstTimeCardSequence(Store& store);
  static bool GenCardSequence(Store& store);
  static int GetACard(Store& store);
  static void LoadCardNum(Store& store);
  static bool SaveCardNum(Store& store);
  static bool CheckHeroLeft_star(int stars);
  static void GetHeroWithId(const std::string& heroId, int level = 1);
  static std::string GetHeroWithStar(int stars, Store& store, bool byReferral, int level);
  static bool GainedHeroByEnterCode();
  static void CountHeroNo();

  // Save store and progress bookkeeping (Global_save.cpp, Global_save_setters.cpp)
  static constexpr int request_invite_code = 1;
  static constexpr int request_name_change = 2;
  // Global's way to the server client's send (HTTP::Send), set by start-up
  // before LoadGameSaveData; tests set it to record requests. Unset: nothing is sent.
  static std::function<void(int kind)> sendRequest;
  static void LoadGameSaveData(Store& store);
  static std::string GenNewID_64();
  static void GetNowTime();
  static bool SaveStages(Store& store);
  static bool SaveStageLevel(Store& store);
  static bool SaveStageLevelAdjust(Store& store);
  static bool SaveHardBeat();
  static bool SaveOpKey();
  static bool SaveSavedHold();
  // The hold is over: saved_hold false and the stored key gone, in one write.
  static bool EndSavedHold();
  static bool SaveNextAdTime();
  static bool SaveTrainingTime(Store& store);
  static bool SavePow_C(Store& store);
  static bool CheckIfThisIsAnotherDay(Store& store);
  static bool Win_add_one(Store& store);
  static bool Lose_add_one(Store& store);
  static bool Training_add_one(Store& store);
  static bool Add_Total_min(double ticks, Store& store);
  static bool SetInviteCode(const std::string& code);
  static bool SetName(const std::string& name, Store& store);
  static bool NameReceivedByServer();
  static bool ReferralCodeSubmitted(const std::string& code);
  static void ReferralCodeSubmitFailed(const std::string& reason);
  static bool SetUpdate_u(int number);
  static bool SetTutorial_done(int page);
  static bool SetIntro_done();
  static bool SetModeAndStage(int mode, int stage);
  static bool SetGamePadPosition();
  static bool ResetGamePadPosition();
  static bool SetGlobalReferrals(const std::unordered_map<std::string, ReferralEntry>& list, int cut = 0);
  static bool SaveReferrals();
  static std::vector<ReferralEntry> GetReferralArray();
  static bool SetAllReferralU();
  static void SetNextBeatTime(double seconds = 1800);
  // Flushes the store; a failure is traced and returned, never taken as saved.
  static bool FlushSave(Store& store);

  // The catalogue's row of a stage, or null when there is none (Global_rules.cpp).
  static const StageRow* StageRowAt(int act, int mode, int round);
  // The catalogue's stage count of a mode in an act; 0 when there is none.
  static int StageCount(int act, int mode);
  // Stages open in a mode of an act (`stages`); 0 out of range.
  static int OpenStages(int act, int mode);

  // Stage level (Global_level.cpp)
  static int AverageLevel();
  static int NewHeroLevel();
  static int GetStageLevel(int act, int mode, int stage);
  static int CalcStageLevel(int act, int mode, int stage);
  static std::string LevelString(int act, int mode, int stage);
  // Drops the render caches of every loaded sprite, in sprite-id order.
  static void ClearAllSptBitmapCache();

  // Progress snapshot and import (Global_progress.cpp)
  static constexpr int progress_act_max = 8;     // the catalogue's last act
  static constexpr int progress_stage_max = 17;  // a cell's 16 stages, all cleared
  static constexpr int progress_number_max = 999999;
  static std::string HTTPSaveString();
  // The same snapshot as query pairs, in order, for the operator save.
  static QueryParams HTTPSavePairs();
  // The check value "cc" of a snapshot or reply, shared with the server.
  static int ProgressCheckValue(const std::vector<int>& lv, const std::vector<int>& lc, const std::vector<int>& cards,
                                int opKey, int gems, int full);
  // Both imports check every value first and return false, changing nothing,
  // when one is out of range. stg is indexed by mode id (entry 0 unused).
  static bool ReplaceGameProgress(const std::string& id, int act, const std::vector<std::optional<int>>& stg,
                                  const std::vector<int>& lv, const std::vector<int>& lc,
                                  const std::vector<int>& cards, int lastLv, int win, int lose, double min, int day,
                                  int train, int gems, int full, int64_t code);
  static bool EarnGameProgress(int act, const std::vector<std::optional<int>>& stg, const std::vector<int>& lv,
                               const std::vector<int>& lc, int full);

  // ---- Global_data.cpp: the global data file and picture decoding
  static void ResetData();
  static void LoadGlobalDatFromCompressedBytes(const std::vector<uint8_t>& bytes);
  // The writer beside the reader, for the data pack and the tests.
  static std::vector<uint8_t> SaveGlobalDatToCompressedBytes(const std::vector<std::shared_ptr<Attack>>& attacks,
                                                             const std::vector<std::shared_ptr<PtWithName>>& points);
  static void GenerateAttackHash();
  static void GeneratePtHash();
  static void GenerateIteHash();
  static void LoadBitmapData(const std::string& path);
  static void LoadPng(const std::string& path);
  // Keeps the picture decoded for this path, reduced where it is marked to be;
  // an unreduced one is kept as it is.
  static void PngLoadComplete(const std::string& path, const std::shared_ptr<Bitmap>& decoded);
  // Completes the picture decodes that have finished off the frame thread;
  // the frame driver polls it once per frame, so a decode always completes on
  // a later frame (the next one where the platform waits for its workers).
  static void RunPngDecodes();
  // A picture still not decoded after this many starts within one load is
  // given up on, so a load never waits for it for ever; it is then listed in
  // bitmapFailed. StartLoad clears both.
  static constexpr int maxPictureTrials = 10;
  static std::unordered_map<std::string, bool> bitmapFailed;
  static std::unordered_map<std::string, int> pictureStarts;

  // ---- stage/Global_story.cpp: the story list and story bodies
  static void LoadStoryList();
  static void LoadStoryWithID(const std::string& id);
  static void LoadStory(const std::vector<uint8_t>& file, const std::string& id);
  static std::string GetDownloadPath(const std::string& file);

  // ---- Global_loader.cpp, Global_assets.cpp, Global_keys.cpp: the match loader,
  //      asset collection, key bindings and participant slots
  static void ResetLoader();

  // Match loader (Global_loader.cpp)
  static void StartLoad();
  static void AddPrepareSptAndBgToLoadForStory();
  static void SptFilesToLoad_push(const std::string& id);
  static void SptFilesToLoad_push_with_app_check(const std::string& ref);
  static void Loading();
  // A deep copy; the containers the loader copies hold only values.
  template <typename T>
  static T clone(const T& value) {
    return value;
  }
  // A sprite or limb-picture file is given up on after this many starts of
  // its download within one load, so a file that never arrives ends the load.
  static constexpr int maxFileTrials = 8;
  // Set when a load ended without some file or picture; loadFailedPaths names
  // them. `loading` turns false all the same.
  static bool loadFailed;
  static std::vector<std::string> loadFailedPaths;
  // Download starts of each file in the current load.
  static std::unordered_map<std::string, int> loadAttempts;

  // Match asset collection (Global_assets.cpp)
  static void AfterSptLoaded();
  static void AfterLmiLoaded();

  // Key bindings and participant slots (Global_keys.cpp)
  static constexpr int key_code_count = 300;
  static void InitKeys();
  static void CopyKeys(std::vector<std::vector<int>>& to, const std::vector<std::vector<int>>& from);
  static void KeysChanged();
  static void CreateManList();
  static void CreateClientList();
  static void ResetPlayerNames();
  static void CopyNames(const std::vector<std::string>& names);
  static void NotConnectVariablesInit();
  // The once-per-run part of a match load: client records, the stored player
  // names and connection settings, then local play.
  static void SetUpPlayersOnFirstLoad();
};
