#pragma once
// The one application object: the shell's own state, the fields that the fight
// screen, the menu screens and the online pages keep on it, the page constants
// and the tables several pages share. Every field is public; page code of every
// subsystem reads and writes them. Members are grouped by the source that
// implements them; a field nobody has written yet holds the empty value of its
// type (0, false, none; an unwritten real is NaN).

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "data/ReferralEntry.h"
#include "data/SummaryRow.h"
#include "menus/Cover.h"
#include "menus/GameMap.h"
#include "menus/GameSetup.h"
#include "menus/HeroList.h"
#include "online/Banners.h"
#include "platform/api/Input.h"
#include "platform/api/Matrix.h"
#include "platform/api/Services.h"
#include "platform/display/Filters.h"
#include "platform/display/Shape.h"
#include "shell/ShellSettings.h"

class Bitmap;
class Store;
struct DisplayNode;
struct PadPlace;
struct Story;
class ArtClip;
class ArtLibrary;
struct ArtRect;
struct TextField;
struct World;
struct ObjH;

// A page constant of the shell; `page` holds one.
using PageId = int;

// One text of `langtext`: a text, or the one word-order flag.
using LangValue = std::variant<std::string, bool>;

// A display object of the shell itself (not on the stage): the invisible touch
// surface and its holder.
struct ShellSprite {
  Shape graphics;
  bool visible = true;
  bool mouse_enabled = true;
  double scale_x = 1, scale_y = 1;
  ShellSprite* hit_area = nullptr;  // not owned
};

// The events the shell's handlers are registered for.
enum class ShellEvent {
  EnterFrame,
  TouchBegin,
  TouchEnd,
  TouchTap,
  TouchMove,
  Click,
  PointerDown,
  PointerUp,
  PointerMove,
  KeyDown,
  KeyUp,
  Activate,
  Deactivate,
  FocusLost,
  OrientationChange,
};

struct AppShell {
  static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

  // ---- AppShell.cpp: construction, the first frame, handler registration
  AppShell();
  AppShell(const AppShell&) = delete;
  AppShell& operator=(const AppShell&) = delete;
  ~AppShell();

  // The runtime's frame event: the first one runs StartUp, the later ones
  // reach the registered frame handlers.
  void OnFrame();
  bool StartUpPending() const { return startup_pending; }

  using Handler = void (AppShell::*)(const InputEvent&);
  struct Listener {
    ShellEvent on;
    Handler handler;
  };
  using ServiceHandler = void (AppShell::*)(const ServiceEvent&);
  struct ServiceListener {
    ServiceEventKind on;
    ServiceHandler handler;
    // An ad callback's listener hears only its own kind and event.
    AdKind ad_kind = AdKind::Interstitial;
    AdEvent ad_event = AdEvent::Cached;
  };
  // Registered in order; dispatching calls each handler of the event in turn.
  std::vector<Listener> listeners;
  std::vector<ServiceListener> service_listeners;
  void AddEventListener(ShellEvent on, Handler handler);
  void AddServiceListener(ServiceEventKind on, ServiceHandler handler);
  void AddAdCallback(AdKind kind, AdEvent event, ServiceHandler handler);
  int ListenerCount(ShellEvent on) const;
  int ServiceListenerCount(ServiceEventKind on) const;
  void Dispatch(ShellEvent on, const InputEvent& e);
  void DispatchService(const ServiceEvent& e);

  // The interface's art symbols, loaded from the package before StartUp (a
  // test may put its own in place first). A refused file stops start-up.
  void LoadArt();
  std::shared_ptr<const ArtLibrary> art;

  bool startup_pending = false;
  ShellSprite hit_area;
  ShellSprite hit_area_sprite;
  std::vector<ShellSprite*> children;  // not owned: the two above once added

  // Page constants
  static constexpr PageId c_cover = 12;
  static constexpr PageId c_to_play = 13;
  static constexpr PageId c_play = 14;
  static constexpr PageId c_gamemap = 100;
  static constexpr PageId c_herolist = 101;
  static constexpr PageId c_cardlist = 102;
  static constexpr PageId c_gamesetup = 103;
  static constexpr PageId c_full_screen_ad = 104;
  static constexpr PageId c_summary = 105;
  static constexpr PageId c_askname = 107;
  static constexpr PageId c_referfriend = 108;
  static constexpr PageId c_referhowitworks = 109;
  static constexpr PageId c_askcode = 110;
  static constexpr PageId c_friendlist = 111;
  static constexpr PageId c_tutorial = 113;
  static constexpr PageId c_options = 114;
  static constexpr PageId c_wait_load_video = 117;
  static constexpr PageId c_wait_playing_reward = 119;
  static constexpr PageId c_wait_playing_interstitial = 120;
  static constexpr PageId c_ask_play_interstitial = 124;
  static constexpr PageId c_code_enter_page = 125;
  static constexpr PageId c_saved_hold_page = 126;
  static constexpr PageId c_saved_hold_page_refresh = 127;
  static constexpr PageId c_toload_page = 128;
  static constexpr PageId c_loadsave_page = 129;
  static constexpr PageId c_reboot_page = 130;
  static constexpr PageId c_in_house_ad = 131;
  static constexpr PageId c_announcement = 132;

  // Other constants
  static constexpr double uiFrameRate = 58.83;
  static constexpr double defaultFrameRate = 30.303;
  static constexpr int oneweek_s = 864000;  // ten days: the reminder delay unit
  static constexpr int icon_no = 15;
  static constexpr double gamepad_low_alpha = 0.4;
  static constexpr double gamepad_hi_alpha = 0.8;
  static constexpr double dir_max = 1.5;
  static constexpr double dir_min = 0.9;
  static constexpr double but_max = 0.7;
  static constexpr double but_min = 0.55;
  static constexpr double but_max_w = 0.14;

  // ---- AppShell_startup.cpp: start-up, services, device, language choice
  void StartUp();
  void ChooseLanguage();
  // The game map's first act page: the act reached, but never the last one.
  int GameMapIndexOfAct(int act_reached) const;
  void TraceStageCounts() const;

  int check_run_count = 0;  // never reset: the guard against a second start-up
  Services* interstitialService = nullptr;  // not owned: the platform's
  bool videoAdSupported = false;
  bool sharingSupported = false;
  bool notificationsReady = false;
  bool to_reward_card = false;
  bool interstitial_done = false;
  bool interstitial_error = false;
  bool android_version = false;
  Store* so = nullptr;  // not owned: the platform's store provider keeps it
  int stageW = 0;
  int stageH = 0;
  int stageTop = 0;
  double dpi = kUnset;
  bool ipad = false;
  bool music_on = false;
  bool sfx_on = false;
  // Links the build sets (empty by default): the store page, the download page
  // for simplified-Chinese players and the game's web page.
  std::string rate_link = ShellSettings::rate_link;
  std::string download_page_link = ShellSettings::download_page_link;
  std::string share_url = ShellSettings::share_url;
  // The options page's two web buttons: the game's web page and its group page.
  std::string website_link = ShellSettings::website_link;
  std::string group_link = ShellSettings::group_link;

  // ---- AppShell_tables.cpp: render flags, move tables, card stars, colour
  //      filters, map icons, interface sounds
  void SetRenderTier(const std::string& os_text);
  void BuildMoveTables();
  void BuildCardStars();
  void BuildColorFilters();
  void BuildIconTables();
  static void LoadInterfaceSounds();

  bool cl_q = false;
  bool gs_q = false;
  bool gm_q = false;
  bool hl_q = false;
  std::unordered_map<std::string, std::vector<std::string>> mosb;
  std::unordered_map<std::string, std::vector<int>> mosi;
  std::unordered_map<std::string, std::vector<std::array<int, 5>>> mosa;
  std::unordered_map<std::string, std::unordered_map<std::string, std::vector<std::string>>> mo_name;
  std::unordered_map<std::string, std::unordered_map<std::string, std::vector<std::string>>> mo_req;
  std::unordered_map<std::string, std::vector<int>> moMP;
  std::unordered_map<std::string, std::vector<int>> moHP;
  std::vector<int> card_stars;
  std::array<double, 20> darkMatrix{};
  std::array<double, 20> dim3Matrix{};
  std::array<double, 20> dimMatrix{};
  std::array<double, 20> transMatrix{};
  std::array<double, 20> enemyheroMatrix{};
  std::shared_ptr<const ColorMatrixFilter> darkColorMatrix;
  std::shared_ptr<const ColorMatrixFilter> dim3ColorMatrix;
  std::shared_ptr<const ColorMatrixFilter> dimColorMatrix;
  std::shared_ptr<const ColorMatrixFilter> transColorMatrix;
  std::shared_ptr<const ColorMatrixFilter> enemyheroColorMatrix;
  std::vector<std::string> map_pics;
  std::vector<double> icon_x;
  std::vector<double> icon_y;
  std::vector<std::string> icon_a;

  // ---- AppShell_lang.cpp: interface texts and the language switch
  void SetLang(const std::string& code);
  void SetLang_en();
  void SetLang_b5();
  // The text of a key in the language in force; none for a missing key or
  // the flag. Txt gives the empty text instead of none, for joining pieces.
  std::optional<std::string> LangText(const std::string& key) const;
  std::string Txt(const std::string& key) const;
  bool LangFlag(const std::string& key) const;

  std::string current_lang;
  std::unordered_map<std::string, LangValue> langtext;
  std::unordered_map<std::string, double> herolist_desc_font;
  std::unordered_map<int, double> cardlist_desc_font;

  // ---- menus/GameMap.cpp: the game map page and its clean-ups
  void GameMapRun();
  // No pop-up is pending on the map: no message, hero or card award, no
  // introduction step and no update prompt. Taps, paging and dragging wait otherwise.
  bool MapPopupPending() const;
  // The training wait runs: its end lies at least a whole second ahead.
  static bool TrainingWaiting();
  // The map's choice of act, mode and stage, copied to the playing fields with its background.
  void ChooseOnMap(int act, int mode, int stage);
  // The steps of a frame, in order.
  void QueueEarnedHero();
  void MapUpdatePrompt();
  // While the guided first run lasts: the next duel stage straight to the game setup.
  void FirstRunSkip();
  void JumpToLastAct();
  void TrainingWaitMessage();
  void ActPictures();
  // The page's preload: starts decoding the act pictures not yet kept.
  void GameMapPreload();
  void MapLayout();
  void StripPosition();
  void PreselectStoredChoice();
  void PlaceActPages();
  void ClosingPageText();
  void BottomRow();
  // One act on (1) or back (-1); the glide then slides the strip there.
  void PageStrip(int step);
  void DragAndGlide();
  void MapPopups();

  // ---- menus/GameMap_icons.cpp: the mode icons of the act pages
  void OpenUnconditionedModes(int act);
  void MakeIconPictures();
  // Draw into gamemap.kept_icons: the looks of every mode icon with the marker, and the captions.
  void DrawIconLooks();
  void DrawIconCaptions();
  void ActIcons(int act);
  void HideActIcons(int act);
  // Index into icon_bmps of the picture of a mode's icon on an act page.
  int IconLook(int act, int mode) const;
  void IconTap(int act, int mode);

  // ---- menus/GameMap_box.cpp: the stage box and FIGHT
  void StageBoxFrame();
  void StageBoxTexts();
  bool StagePlayable(int act, int mode, int stage) const;
  std::string ModeLockSentence(int act, int mode) const;
  // What a lock sentence waits for: mode u by name, all its stages, or its stage c.
  std::string LockWhat(int act, int u, int c) const;
  // A lock text: the font size and wrap width of the sizing sentence, the sentence itself.
  std::shared_ptr<TextField> LockText(const std::string& sentence, double width, double height) const;
  void MakeFightButton(double box_w, double box_h);
  void FightPress(int act, int mode, int stage);
  void RemoveBox();
  void RemoveBoxContent();
  void RemoveActText();
  void RemoveBoxText();
  void RemoveBoxContentText();
  void RemoveBoxStageIconsBmps();
  void RemoveIcons();
  void ClearGameMap();

  // ---- menus/GameMap_stage.cpp: the stage buttons, the preview and its
  //      caption, the ad offer, the hand-over to in-house ads and notices,
  //      the friend-code bonus
  void StageButtonPictures();
  void StageButtons();
  void StagePreview();
  void PreviewCaption();
  // True when the offer page opened: the rest of the map's frame is skipped.
  bool MapAdOffer();
  void InHouseAdAndNotices();
  void FriendCodeBonus();
  // The lock message of a stage whose own condition waits (k above 0: "This stage").
  std::string StageLockSentence(int act, int mode, int stage) const;

  // ---- menus/Intro.cpp: the first-run introduction over the map
  void IntroRun();
  // Step 3's text under widget text `id`, made when its place is known.
  void IntroFightHint(int id);

  // ---- menus/StageChoice.cpp: the stage's background, the computer's heroes, leaving the map
  void SetPlayingBg();
  void AddRecentBg(const std::string& id);
  void GenHeroUsedByComputerList();
  void LeaveGameMap();

  // ---- AppShell_events.cpp: the platform's events reach the handlers
  // Hands every input and service event since the last frame to the handlers
  // registered for it, in the order they happened.
  void TakePlatformEvents();

  // ---- AppShell_frame.cpp: the frame driver and the page machine
  void onEnterFrame(const InputEvent& e);
  void SetPage(PageId p);
  void OnPageChange();
  bool PageHasAd(PageId p);
  void AdSize();
  void showBannerAdBottom();
  void destroyBannerAd();
  // First run: fewer than four duel stages of act 0 open.
  static bool IsFirstRun();
  // A forced garbage collection: System_gc, then the collection finished at once.
  void ForceGc();
  // The driver's pieces, in frame order.
  void CheckStageSize();
  // False when the frame ends early (loading or a tutorial page).
  bool FightFrame();
  void PageFrame();
  // Once a page has stood half a second, each page's preload starts
  // decoding off the frame thread what its first frame would decode.
  void PreloadPages();
  void ServerRequests();
  void MatchStart();
  void ReferralRewards();
  // The fight tick the driver calls: GamePlayRun unless a test puts its own in place.
  std::function<void(AppShell&)> fightTick;
  // The parts of GamePlayRun after the pad, marked as each begins so a
  // benchmark can time them; nothing is marked in play.
  enum class FightPart { Step, Scene, Hud };
  std::function<void(FightPart)> fightPartBegins;

  // ---- AppShell_touch.cpp: touch and pointer input, orientation, lifecycle
  void Init();
  void onTouchBegin(const InputEvent& e);
  void onTouchEnd(const InputEvent& e);
  void taphandler(const InputEvent& e);
  void onTouchMove(const InputEvent& e);
  void onClick(const InputEvent& e);
  void onDown(const InputEvent& e);
  void onUp(const InputEvent& e);
  void onMove(const InputEvent& e);
  void OnKeyDown(const InputEvent& e);
  void OnKeyUp(const InputEvent& e);
  void orientationChangeListener(const InputEvent& e);
  void Activate(const InputEvent& e);
  void Deactivate(const InputEvent& e);
  // A desktop window that stays shown but lost the keyboard: the fight
  // pauses as it does in the background; drawing and sound go on.
  void FocusLost(const InputEvent& e);
  void PauseRunningFight();
  // Once per frame, before any page reads the pointer.
  void PointerFrameStep();
  // What a touch and the primary pointer share on going down and up.
  void PressPointer(const InputEvent& e);
  void ReleasePointer(const InputEvent& e);
  void ClearTouch();
  void System_gc();
  void AllSoundOff();
  void AllSoundRecover();
  void thisAddChild(const std::shared_ptr<DisplayNode>& object, int depth = 0);
  // The training reminder cancelled once due; the six come-back reminders
  // cancelled and scheduled anew from now.
  void RescheduleReminders();

  // ---- menus/Cover.cpp: the cover page
  void CoverRun();
  // The cover's release tests after the selector's, in their order.
  void CoverReleases();
  void CoverSoundToggle();
  void CoverMusicToggle();
  // The hidden skip of the guided first run.
  void CoverSkip();
  void CoverLeave();

  // ---- menus/LangSelector.cpp: the language selector of the cover and the
  //      tutorial pages
  enum class LangPlacement { Cover, Tutorial };
  // One frame of the selector: built, placed, and the pending release taken
  // when it is on the selector or the list is open. True when a release
  // picked the other language. `caption_cy`: the tutorial caption's middle.
  bool LangSelectorRun(LangPlacement where, std::optional<double> caption_cy = std::nullopt);
  void RemoveLangBut();

  // ---- menus/CardList.cpp: the card list page
  void CardListRun();
  // Choose mode: why card `card` cannot be used for the stage being set up:
  // 0 usable, 1 not held, 2 not allowed in the mode, 3 fewer than two heroes on the field.
  int CardUnusableReason(int card) const;
  std::string CardUnusableText(int reason) const;
  // The count badge in the bottom-right corner of a card picture, `badge_w` wide.
  void DrawCardCount(Bitmap& face, int count, double badge_w) const;
  // Back to the game setup with `card` in both card fields and the rules decoded anew.
  void CardListToSetup(int card);

  // ---- menus/CardFace.cpp: the short face of a card, shared by the card
  //      list's grid and the game setup's card slot
  // Card `card` (0 to 19; -1 the face of no card) from its art with `back` at
  // its second frame, drawn one pixel in on a picture of the art's size
  // rounded up plus one; a card gets its name in white fitted into 217/268 x
  // 53/305 of the picture centred on (1/2, 46/305), then its stars 32/305
  // high, star i's left edge at (33 + 31 i)/268, their middles at 88.5/305.
  // `filter` (the list's dimColorMatrix) darkens the art only. Null without
  // the art.
  std::shared_ptr<Bitmap> CardShortFace(int card, const ColorMatrixFilter* filter = nullptr) const;
  // Either face, drawn by one routine (menus/CardFace.cpp).
  std::shared_ptr<Bitmap> CardFace(int card, bool tall, const ColorMatrixFilter* filter) const;

  // ---- menus/Options.cpp: the options page
  void OptionsRun();
  // The win-rate figure: whole percent, halves upward; "0%" before any match.
  static std::string WinRateText(int wins, int losses);
  // Whole hours and the whole minutes left over, with their unit words.
  std::string TimePlayedText(double minutes) const;
  // The top of row `row`'s band on the options panel.
  double OptionsRowTop(int row) const;

  // ---- menus/Tutorial.cpp: the tutorial pages
  void TutorialRun();
  // The tutorial's whole widget block, from 20000 up.
  void ClearTutorialWidgets();
  // A tutorial button fitted into 40% of the width by 0.75 of the title band,
  // its label fitted into `fitW` of its width and drawn onto both pictures.
  void AddTutorialButton(int id, const std::string& symbol, const std::string& labelKey, double fitW);
  // Next page of the set, or the set closed after its last.
  void TutorialAdvance();

  // ---- menus/GameSetup.cpp: the game setup page, one step per method in frame order
  void GameSetupRun();
  // First run: straight to the match when the one hero is chosen, else to the
  // hero list; false when the page runs normally.
  bool GameSetupForward();
  // The choice as the match takes it: act, mode, stage, level, heroes, card.
  void GameSetupHandOver();
  void GameSetupBoxes();
  void GameSetupHeadings();
  void GameSetupSlots();
  void GameSetupPortrait(int k, double w, double h);
  void GameSetupCard();
  void GameSetupFight();
  void GameSetupCross();
  void GameSetupLeave();
  // Where the hero slots stand in the hero box built.
  SetupSlots GameSetupSlotSizes() const;
  // The slots' labels, built together at one size.
  void GameSetupSlotLabels(const SetupSlots& s);

  // ---- menus/GameSetup_stage.cpp: the stage panel of the game setup
  // True when a stage arrow changed the stage: the frame ends there.
  bool GameSetupStagePanel();
  void GameSetupPreview();
  // The preview's width for a snapshot `snapshot_w` wide at the preview's height.
  int SetupPreviewWidth(double snapshot_w) const;
  void GameSetupTitle();
  bool GameSetupArrows();
  void GameSetupChangeStage(int step);
  void GameSetupRulesText();
  // The portrait reference that stands for line-up entry `entry` in the preview.
  std::string SetupLineUpLook(const std::string& entry) const;

  // ---- menus/RulesText.cpp: the rules summary of the chosen stage
  std::string GenRulesText() const;

  // ---- menus/TopBar.cpp: the game map's four labelled buttons
  void DrawTopBar();
  void HideTopBar();

  // ---- menus/HeroList.cpp: the hero list page
  void HeroListRun();
  // Choose mode: `gamesetup_choosing` moved to the next empty slot; false when
  // every slot holds a hero.
  bool HeroListNextSlot();
  // Pre-selects an owned hero without a slot, the computer's heroes last.
  void HeroListRandomChoice();
  // Back to the game setup, with the stage's rules decoded anew.
  void HeroListToSetup();
  // What the tile of the hero in slot `s` reads: player, teammate or backup.
  std::string HeroSlotLabel(int s) const;

  // ---- menus/HeroDetails.cpp: the detail panel's three steps, in the
  //      places the hero list's frame runs them
  void HeroPanelStep();
  void HeroMoveViewStep();
  void HeroDetailsLinkStep();

  // ---- fight/AppShell_training.cpp, fight/AppShell_mission.cpp: the stories
  // of training and mission stages, built into Global::storyChosen
  void GenTrainingStory();
  // Reads only Global's stage choice, so the match runner makes the same story.
  static void GenMissionStory();

  // ---- fight/AppShell_loading.cpp: match loading, one state per frame
  void LoadGamePlay();
  // A rule announcement for the game log: the short form first, "en" losing
  // its first ". ", other languages their first full stop.
  void AddGameLogLater_s(const std::string& key);
  void AddGameLogLater_s_with_dot(const std::string& key);
  std::string RuleText(const std::string& key) const;
  // The stage's rules told in their fixed order, after the world's own lines.
  void QueueRuleAnnouncements();
  void ShowLoadingPercent();
  void LoadCleanSlate();
  void LoadStory();
  void LoadFailed();
  void LoadLogAndWorld();
  void LoadSceneButtons();
  void OpeningBanners();

  // ---- fight/AppShell_tick.cpp: the fight tick
  void GamePlayRun();
  void PausedTick();
  void SceneControls();
  void PauseTrigger();
  void TimeLabel();
  void CardLine();
  void TimeAccounting();
  void SetUpG_bm();
  void CleanUpG_bm();
  void GamePlayClearButtons();

  // ---- fight/AppShell_padkeys.cpp: touch to keys
  void TouchToKeys();
  // The player's character for the tick: slot 0's, when the pad has super moves.
  ObjH* PadCharacter() const;
  // MP, HP and hands allow super move j; startable also checks the posture.
  bool SuperMoveAffordable(int j, const ObjH& me) const;
  bool SuperMoveStartable(int j, const ObjH& me) const;
  void ForgetTouch(int id);
  void TouchOnPad(World& w, int x, int y, int state, ObjH* me);
  void StickDirections(int x, int y, int state);
  void SendPadKeys(World& w, ObjH* me);
  void FireSuperMoves(World& w, ObjH& me);

  // ---- fight/AppShell_pad.cpp: the pad's pictures, layout and per-tick look
  void DrawGamePad();
  void HideGamePad();
  void GamePadLook();
  // Clean-up: the flag keeps the main pad (its elements, its stick pictures).
  void RemoveGamePlayGamePad(bool keep_main = false);
  void RemoveGamePlayGamePad_bmps(bool keep_main = false);
  // The picture list from listLabel of an art symbol, shifted by its bounds at
  // boundsLabel (with a one-pixel margin when asked) and scaled.
  std::vector<std::shared_ptr<Bitmap>> PadPictures(const std::string& symbol, const std::string& boundsLabel,
                                                   const std::string& listLabel, double scale, bool margin);
  void StickPictures();
  void ButtonPictures(ObjH* me);
  void PlaceMainElements();
  void PlaceStick();
  void PlaceCluster();
  void PlaceCommandButton(double inner_edge);
  void CommandButtonLook();
  // Where the keyboard's fingers go, after each layout.
  void PublishKeyFingers();

  // ---- fight/AppShell_supermoves.cpp: super-move buttons and their gauges
  void SuperMoveTable(ObjH& me);
  // A trigger's keys as the button types them facing right, and mirrored.
  // Player 1's key code of binding k (0 when unbound).
  static uint32_t PlayerKeyCode(int k);
  static std::string SuperMoveKeysRight(const std::string& keys);
  static std::string SuperMoveKeysLeft(const std::string& right);
  void GaugePictures();
  void PlaceSuperMoves();
  // How far above and below the attack button's centre the super-move buttons
  // reach, for an attack button A by Ah shown.
  struct Reach {
    double above, below;
  };
  Reach SuperMovesReach(double A, double Ah) const;
  void UpdateSuperMoves();

  // ---- fight/AppShell_stageend.cpp: the stage end, booked once per finished match
  void StageResult();
  // The experience of a hero of progress c for a stage of level L (both level
  // x 1000) after t ticks of active play, times the match's factor f. Each
  // draw comes from `draw`, the platform's generator when none is given.
  static int CalcExpGained(int c, int L, double t, double f, const std::function<double()>& draw = nullptr);
  // The message that stage j of mode i is open, in the word order of the language.
  std::string StageOpenedText(int i, int j) const;
  // The stage's map selection: mode i, stage j, with its background and the stored preselection.
  void SelectStageOnMap(int i, int j);

  // ---- fight/AppShell_summary.cpp: the results page and the level-up pop-up
  void SummaryRun();
  void LevelUpRun();

  // ---- fight/AppShell_hud.cpp: the HUD step and its widgets
  void DrawFightHud();
  void MakeLogTexts();
  void InitHudValues();
  // Battle: the money labels and timer beside the mini-map, then the hire bar.
  void MakeBattleHud();
  void MiniMap();
  void BattleTimer();
  void MoneyLabels();
  void BackupLine();

  // ---- fight/AppShell_hirebar.cpp: the battle hire bar
  void HireBarBuild();
  // The drawing with automatic hiring, then the frame's taps.
  void HireBarRun();
  void HireBarTaps();
  void RemoveHireButtons();

  // ---- fight/AppShell_padadjust.cpp: the pad adjusting page (state 4 of the paused tick)
  void PadAdjustRun();
  // A handle picture of the page, made 9% of the stage high when missing and brought to the top.
  DisplayNode& PadHandle(int id, const std::string& picture);
  // An enlarge or reduce handle under drag handle `drag`, sizing `factor`
  // (the stick's when `stick`, else the cluster's).
  void SizeHandle(int id, int drag, bool enlarge, double& factor, bool stick);
  // Where the cluster's size handles, spanning `left` to `right` and `hh`
  // high, stand: below their drag handle (top `below`), over the cluster,
  // under it, or beside it (top `mid`), the first that keeps off every pad
  // button and on the stage, else `fallback`.
  PadPlace ClusterHandlesPlace(double left, double right, double hh, double below, double mid,
                               PadPlace fallback) const;
  void RemoveAdjustWidgets();

  // ---- fight/AppShell_gamelog.cpp: the game log's display, one HUD step
  void GameLogDisplay();

  // ---- fight/AppShell_pause.cpp: the pause menu, its confirmations, quit and surrender
  void PauseMenuRun();
  void ConfirmRun();
  void QuitMatch();
  void Surrender();
  // Back to the game setup of the same stage: widgets, pools, pad and hire bar dropped, nothing booked.
  void LeaveMatchForSetup();
  // A button whose label is drawn once into both pictures, white, fitted to
  // fitW x fitH of the button, its middle at atX across and its 46% point at atY down.
  void AddLabelledButton(int id, const std::string& symbol, double widthPercent, double heightPercent,
                         const std::string& labelKey, double fitW, double fitH, double atX, double atY,
                         double glow = 0.15);

  // ---- online/AppShell_askname.cpp: the display-name page, its keywords and the operator code
  void ResetDisplayName();
  void EnterDisplayName();
  void EnterNameHitReturn();
  void EnterName_Text_Remove();
  void keyUpEventHandler(int key_code);
  // Reads the key of a 13-character operator code into Global::op_key and
  // tests its three check groups against `invite`.
  bool CheckNameCode(int64_t invite, const std::string& text);

  // ---- online/AppShell_codebox.cpp: the code box and the share picture
  // The three uses of the code box, each with its own stretch of the middle.
  enum class CodeBoxRow { ReferFriends, SharePicture, ReferralBanner };
  // The middle's horizontal stretch for a code of n characters (1 below 4).
  static double CodeBoxStretch(CodeBoxRow row, size_t n);
  // Draws the code box of `code` into `target`, `h` high, its top at `top`
  // and its left edge at `x` less `anchor` times its width (0: x is the left
  // edge, 0.5: its middle); the rectangle it covers (0 x 0 without its art).
  ArtRect DrawCodeBox(Bitmap& target, const std::string& code, CodeBoxRow row, double h, double x, double top,
                      double anchor = 0);
  // A new share picture of the invite code in the current language.
  std::shared_ptr<Bitmap> GenShareCodePic();

  // ---- online/AppShell_askcode.cpp: the referral-code page
  void ResetAskCode();
  void AskCodeRun();
  // State 1, and states 3 and 5, under the panel at panelY, panelH high.
  void AskCodeTyping(double panelY, double panelH);
  void AskCodeWaiting(double panelY, double panelH);

  // ---- online/AppShell_referfriend.cpp: the refer-friends page and sharing
  void ReferFriendsRun();
  // The layout without an invite code: title, panel, notice and Back.
  void ReferFriendsNotice();
  // Once per visit, on the first frame with an invite code.
  void ReferFriendsBuild();
  // The service buttons and the general share button: made, placed, polled.
  void ReferFriendsShareRow();
  void ReferFriendsCountLine();
  // A press of a service button: the picture once per visit, then the
  // platform's share for the target.
  void ReferFriendsShare(ShareTarget target);
  void ReferFriendsWait();

  // ---- online/AppShell_migration.cpp: moving the progress to another device
  void CodePage();
  void SaveHoldPage();
  void SaveHoldPageRefresh();
  void ToLoadPage();
  void LoadSavePage();
  void RebootPage();

  // ---- online/AppShell_howitworks.cpp: what sharing the referral code earns
  void ReferHowItWorksRun();

  // ---- online/AppShell_friendlist.cpp: the friends who entered the player's code
  void FriendListRun();

  // ---- fight/AppShell_hpbars.cpp: the match's overhead picture tables of G
  //      (bars and their backing, labels, order labels, counts, money gains)
  // From the shell's art at its stage size; the drawing itself is
  // match_screen::DrawHpBarsBmps (fight/MatchScreen.h), which the match runner calls too.
  void DrawHpBarsBmps();
  void RemoveHpBarsBmps();
  // After the drawing of a fight tick: the player's label copied onto the next
  // overlay, so that it stays above the whole scene (not while a scene plays).
  static void CopyPlayerLabel(const World& world);

  // ---- online/AppShell_banners.cpp: the referral and rating banners
  void ShowReferralAd();
  void ShowRateAd();
  void ReferralAdRun();
  void RateAdRun();
  void ReferralAdCheckPress();
  void RateAdCheckPress();
  void DestroyReferralAd();
  void DestroyRateAd();
  void CleanReferralAd();
  void CleanRateAd();
  // New opaque pictures of the strip's size with the banner drawn on them.
  std::shared_ptr<Bitmap> GenReferralBanner(int width, int height);
  std::shared_ptr<Bitmap> GenRateBanner(int width, int height);
  // Shown only while no message, award pop-up or introduction waits.
  bool BannerVisible() const;
  BannerDrawings banners;  // what the last drawing of each placed

  // ---- online/AppShell_notices.cpp: the in-house ad page and the notice page
  //      (widget ids 36999 to 37050 with the offset 30000)
  void InHouseAdRun(int offset = 30000);
  void AnnouncementRun(int offset = 30000);

  // ---- online/AppShell_titles.cpp: page titles and waiting spinners
  // The title band: the smaller of 6 % of the width and 85 % of the top
  // border, centred in the border; computed on every call.
  double TopTitleH() const;
  double TopTitleY() const;
  // The close cross `button_cross2` of a titled page: 0.8 of the title band
  // at most, at the right end of the band.
  void PlaceTitleCross(int id);
  // A turning circle under widget `id`, centred at x % of stageW and y % of
  // stageH; one step of the shared counter per call. W: the white kind.
  void ShowRotateCircle(int id, int x, int y);
  void HideRotateCircle(int id);
  void LoadRotateCircle(int id);
  void ShowRotateCircleW(int id, int x, int y);
  void HideRotateCircleW(int id);
  void LoadRotateCircleW(int id);

  // ---- online/AppShell_adtiming.cpp: when the next ad offer may come
  void StartNextAskAdTime();
  void AddNextAskAdTime();
  void AddNextAskAdTime30();
  // The clock is strictly past nextAskAdTime.
  bool AskAdTimePassed() const;

  // ---- online/AppShell_adoffer.cpp: the ad offer, the wait page, the card
  //      reward and the ad services' callbacks
  void AskPlayInterstitial(int offset = 30000);
  void WaitLoadVideo();
  void AddDelegateMethods();
  // Every callback of the interstitial-ad service: a trace line, and the card
  // reward for an interstitial clicked, closed or dismissed.
  void onAdCallback(const ServiceEvent& e);
  void handleVideoAdEvent(const ServiceEvent& e);
  // The pending card, once: the next card of the draw queue, put first in the
  // pop-up's list.
  void GrantAdCard();

  // ---- Frame driver and page machine
  PageId page = 0;
  // Page frames the page has stood since it was set, counted up to the preloads' frame.
  int page_frames = 0;
  int fcount = 0;
  uint32_t framedur = 0;
  // Signed 64-bit: the clamp below the clock must not wrap near 0.
  int64_t t = 0;
  int64_t t2 = 0;
  int last_w = 0;
  int last_h = 0;
  int playing_act = 0;
  int playing_mode = 0;
  int playing_round = 0;
  // The page is to clear and rebuild its widgets this frame; nothing sets it
  // while the window keeps its size.
  bool resized = false;
  PageId referfriend_return_page = 0;
  PageId askname_return_page = 0;
  PageId video_return_page = 0;
  PageId announcement_return_page = 0;
  bool show_rate_ad = false;
  bool showing_rate_ad = false;
  bool show_referral_ad = false;
  bool showing_referral_ad = false;
  std::shared_ptr<DisplayNode> rate_ad_bm;
  std::shared_ptr<Bitmap> rate_ad_bmp;
  std::shared_ptr<DisplayNode> referral_ad_bm;
  std::shared_ptr<Bitmap> referral_ad_bmp;
  int ad_y = 0;
  int ad_w = 0;
  int ad_h = 0;
  double gamemap_border_h = kUnset;
  double gamemap_border_h_r = kUnset;
  double gamemap_box_w_r = kUnset;
  double shift_up = kUnset;
  bool gamesetup_page = false;
  bool gamesetup_page_removed_ad = false;
  bool stage_unlocked = false;
  bool act_unlocked = false;
  // Application clock milliseconds, signed 64-bit so that neither wraps.
  int64_t nextAskAdTime = 0;
  int64_t play_ad_start_time = 0;
  int op_state = 0;
  bool drawing = false;
  int redraw_count = 0;
  double lasttime = kUnset;

  // ---- Touch input and lifecycle
  bool touched = false;
  bool released = false;
  int touchx = 0;
  int touchy = 0;
  bool touchdownexperienced = false;
  int touch_to_be_up = 0;
  int touchcount = 0;
  int touchcount0 = 0;
  // The first frame of a press: down now, not down the frame before.
  bool NewPress() const { return touchcount != 0 && touchcount0 == 0; }
  int touchcount1 = 0;
  uint32_t begin_touch_time = 0;
  bool noNeedTouchMoveEvent = false;
  std::vector<double> tap_x;
  std::vector<double> tap_y;
  int tap_no = 0;
  std::unordered_map<int, double> tx;
  std::unordered_map<int, double> ty;
  std::unordered_map<int, double> tx0;
  std::unordered_map<int, int> td;
  std::unordered_map<int, int64_t> tt;
  bool game_deactivated = false;
  bool sfx_paused = false;

  // ---- AppShell_widgets.cpp: the widget toolkit and its registry
  std::shared_ptr<TextField> GenTextA(double width, double height, const std::string& text, const std::string& font,
                                      uint32_t colour, std::optional<bool> bold = std::nullopt,
                                      bool centred = false) const;
  std::shared_ptr<TextField> GenText(double widthPercent, double heightPercent, const std::string& text,
                                     const std::string& font, uint32_t colour, std::optional<bool> bold = std::nullopt,
                                     bool centred = false) const;
  void ShowUIText(int id, const std::string& text, uint32_t colour, double x, double y, double width, double height,
                  const std::string& align);
  void ShowLoading();
  void AddButton(int id, const std::string& symbol, double widthPercent, double heightPercent, double glow = 0.15);
  void AddButtonBitmap(int id, const std::string& pictureSymbol, double widthPercent, double heightPercent,
                       double glow = 0.15);
  void AddButtonWithBMP(int id, std::shared_ptr<Bitmap> normal, std::shared_ptr<Bitmap> highlighted);
  void PosButton(int id);
  bool CheckPressButton(int id, bool style, double hitScale = 1, bool enabled = true,
                        const DisplayNode* extraText = nullptr, bool highlight = true, int sound = 31,
                        bool onPress = false);
  void ButtonsClear(int from = 0, int to = 99999);
  void UIClear(int from = 0, int to = 99999);
  void UITextClear(int from = 0, int to = 99999);
  void AddChildIfNotContains(const std::shared_ptr<DisplayNode>& object, int depth = 0);
  void RemoveChildIfContainsTextField(const std::shared_ptr<DisplayNode>& textField);
  void RemoveChildIfContainsBitmap(const std::shared_ptr<DisplayNode>& bitmap);
  std::shared_ptr<DisplayNode> RemoveAndNullBitmap(const std::shared_ptr<DisplayNode>& bitmap);
  void GenBoxBmpOnBmp(int width, int height, Bitmap& target);
  // The width of a framed box's gold frame.
  double BoxFrameWidth() const { return std::ceil(stageH * 0.025); }
  void GenBoxBmp(int width, int height);
  void DrawRect(Bitmap& target, int x, int y, int width, int height, uint32_t lineColour, double lineAlpha,
                uint32_t fill = 123);
  static ArtRect GetMCbounds(ArtClip& clip, const std::string& label = "bounds");
  std::vector<std::shared_ptr<Bitmap>> GetMCbmps(ArtClip& clip, const std::string& label, const Matrix& matrix,
                                                 int width, int height, ArtClip* overlay = nullptr);
  // The same with the even/odd choice given instead of read from store_mod_2.
  static std::vector<std::shared_ptr<Bitmap>> GetMCbmps(ArtClip& clip, const std::string& label, const Matrix& matrix,
                                                        int width, int height, ArtClip* overlay, int mod_2);
  // The glow of a button pulsing over it (the game map reuses it).
  void BlinkButton(const std::shared_ptr<DisplayNode>& glow, const std::shared_ptr<DisplayNode>& button,
                   double phase = 0, double maxAlpha = 1, int unused = 0);
  // Displayed size of a widget: its picture or measured text times its own scale.
  static double DisplayedWidth(const DisplayNode& node);
  static double DisplayedHeight(const DisplayNode& node);
  // A widget of one of the tables below, or null when that id is not there.
  static DisplayNode* Widget(const std::unordered_map<int, std::shared_ptr<DisplayNode>>& table, int id);

  std::unordered_map<int, std::shared_ptr<DisplayNode>> buttons_bm;
  std::unordered_map<int, std::shared_ptr<Bitmap>> buttons_bmp;
  std::unordered_map<int, std::shared_ptr<Bitmap>> buttons_on_bmp;
  std::unordered_map<int, double> buttons_x;
  std::unordered_map<int, double> buttons_y;
  std::unordered_map<int, std::shared_ptr<DisplayNode>> ui_bm;
  std::unordered_map<int, std::shared_ptr<Bitmap>> ui_bmp;
  std::unordered_map<int, std::shared_ptr<DisplayNode>> ui_texts;
  std::shared_ptr<Bitmap> box_bmp;
  int store_mod_2 = 0;
  std::shared_ptr<DisplayNode> loadingtext;

  // ---- AppShell_alert.cpp: the message box, the update prompt and the
  //      dialog building blocks
  // A plain text (from the server) is shown whole: its first character is
  // never read as markup.
  void AddAlert(const std::string& text, bool plain = false);
  void AlertRun(int offset = 0);
  void ClearAlert();
  void AskUpdateAppRun();
  void ShowDimLayer(int id);
  void AddDialogButton(int id, const std::string& symbol, double widthPercent, const std::string& labelKey);
  void ShowFramedBox(int id, int width, int height);
  void ClearDialog(int from);
  void PlayRebornSound();

  std::vector<std::string> alertmsg;
  std::vector<bool> alertmsg_plain;  // beside alertmsg, entry by entry
  std::shared_ptr<DisplayNode> alertbox, alerttext, alertbut;
  bool new_ver_showing = false;
  double next_ask_update_time = kUnset;  // wall clock, epoch milliseconds

  // ---- AppShell_popups.cpp: the card and hero reward pop-ups
  void GetCardRun();
  void GetHeroRun();
  // Whether a message, hero or card pop-up waits to be shown.
  bool PopupPending() const;
  // One frame of the first waiting pop-up: message, then hero, then card.
  void RunPendingPopup();
  void ClearGetCardAlert();
  void ClearGetHeroAlert();
  void MakeCardPictures();
  void MakeCardDescriptions();
  // The tall face of card k with its name and stars, at the art's size plus
  // a pixel; the pop-up and the card list's large view. Null without the art.
  std::shared_ptr<Bitmap> CardTallFace(int k) const;
  // The font size at which the sample sentence fills a description box.
  double CardDescriptionSize(double width, double height) const;
  // A card's description in white, word-wrapped to `width`, at `size`; with
  // `shrink`, made smaller (three points, then two a step, never below 5)
  // while taller than `height`. `fitted`: it needed no step.
  std::shared_ptr<TextField> CardDescriptionText(int card, double width, double height, double size, bool shrink,
                                                 bool* fitted = nullptr) const;
  // The art symbol of card 0 to 19: "card01" to "card09", then "card10" to "card20".
  static std::string CardSymbol(int card);

  std::shared_ptr<DisplayNode> alerttext2, alerttext3, alertbm;
  std::vector<int> getcard_card_id;
  std::optional<std::string> gethero_hero_id;
  std::string gethero_reason;

  // ---- Fight screen: loading, pause, pad, hire bar, summary
  int loading_state = 0;
  std::shared_ptr<Story> Training_story_restart;
  bool gamepaused = false;
  bool surrendered = false;
  int gamepaused_and_quit = 0;
  // What the time label and the card line last showed; cardtime2 -1: hidden.
  int time1 = 0, time2 = 0;
  int cardtime1 = 0, cardtime2 = -1;
  int text4320_h = 0, text4319_h = 0;
  int textlog_y = 0;
  double gamepad_dist = kUnset;
  double gamepad_dir_scale = kUnset;
  double gamepad_buts_scale = kUnset;
  double gamepad_c_scale = kUnset;
  int gamepad_super_percent_hardcode_width = 0;
  int gamepad_super_n = 0;
  std::vector<std::shared_ptr<Bitmap>> gamepad_dir_bmps, gamepad_dir_bmps2, gamepad_dir_bmps3;
  std::vector<std::shared_ptr<Bitmap>> gamepad_a_bmps, gamepad_j_bmps, gamepad_g_bmps, gamepad_c_bmps;
  std::shared_ptr<DisplayNode> gamepad_dir_bm, gamepad_dir_bm2;
  std::shared_ptr<DisplayNode> gamepad_a_bm, gamepad_j_bm, gamepad_g_bm, gamepad_c_bm, gamepad_cw_bm;
  std::vector<std::vector<std::shared_ptr<Bitmap>>> gamepad_super_bmps;
  std::vector<std::shared_ptr<DisplayNode>> gamepad_super_bms;
  std::vector<std::shared_ptr<Bitmap>> gamepad_super_percent_bmps;
  std::vector<std::shared_ptr<DisplayNode>> gamepad_super_percent_bms;
  std::vector<std::string> gamepad_super_keys_l, gamepad_super_keys_r;
  std::vector<double> gamepad_super_mp, gamepad_super_hp;
  std::vector<std::array<int, 5>> gamepad_super_a;
  std::vector<double> gamepad_super_x, gamepad_super_y, gamepad_super_py, gamepad_super_x2, gamepad_super_y2;
  bool gamepad_setup = false;
  bool gamepad_adjusting = false;
  // The command picture scale of the last stick build.
  double gamepad_c_sc = 1;
  // The super-move caches and elements exist (a hero without moves has empty ones).
  bool gamepad_super_bmps_made = false;
  bool gamepad_super_percent_bmps_made = false;
  bool gamepad_super_bms_made = false;
  // Per button: the move has its key trigger (without one it never fires).
  std::vector<bool> gamepad_super_found;
  int dir_bm_x0 = 0, dir_bm_y0 = 0, dir_bm_x1 = 0, dir_bm_y1 = 0;
  int drama_count = 0;
  double dir_x = kUnset, dir_y = kUnset, dir_r = kUnset;
  double dir_d = kUnset, dir_d2 = kUnset, dir_d3 = kUnset;
  bool dir_touched = false;
  bool dir_touched0 = false;
  double a_x = kUnset, a_y = kUnset, a_x2 = kUnset, a_y2 = kUnset;
  double j_x = kUnset, j_y = kUnset, j_x2 = kUnset, j_y2 = kUnset;
  double g_x = kUnset, g_y = kUnset, g_x2 = kUnset, g_y2 = kUnset;
  double c_x = kUnset, c_y = kUnset, c_x2 = kUnset, c_y2 = kUnset;
  // The keyboard's command finger has its anchor (only while the button shows).
  bool key_fingers_command = false;
  double cw_x = kUnset, cw_y = kUnset, cw_x2 = kUnset, cw_y2 = kUnset;
  double hire_but_scale = kUnset;
  int hire_but_w = 0, hire_but_h = 0;
  double hire_but_mx = kUnset, hire_but_my = kUnset, hire_but_ay = kUnset, hire_but_lx = kUnset;
  std::string lastbackupstr;
  std::vector<std::shared_ptr<Bitmap>> hire_back_bmps, hire_but_bmps;
  std::vector<int> lastmoneyint;
  std::vector<int> moneyalign;
  int levelup_drawing = 0;
  std::vector<std::shared_ptr<SummaryRow>> summary;
  std::vector<LevelUpEntry> levelUpList;
  std::string summary_title;
  int summary_drawing = 0;
  double summary_ava_top_y = kUnset;
  double summary_left_r = kUnset;
  std::optional<std::vector<std::string>> summary_row_name;
  int summary_row = 0;
  int summary_ava_w = 0, summary_ava_h = 0;
  int summary_row_h = 0, summary_row_top = 0;
  std::shared_ptr<Bitmap> summary_temp_box;
  std::shared_ptr<Bitmap> levelup_box;

  // ---- Menu screens: game map, cover, hero list, card list, game setup, tutorial
  int gamemap_i = 0;
  int gamemap_i0 = 0;
  int gamemap_max_act_no = 0;
  bool training_was_locked = false;
  std::vector<std::shared_ptr<DisplayNode>> map_bm;  // the eight act pictures, made on demand
  double gamemap_x = kUnset, gamemap_w = kUnset, gamemap_h = kUnset;
  double gamemap_w0 = kUnset, gamemap_h0 = kUnset;
  double gamemap_r = kUnset;
  double gamemap_drag_x = kUnset, gamemap_drag_x0 = kUnset, gamemap_draged_x = kUnset;
  std::vector<std::shared_ptr<DisplayNode>> gamemap_border_bm;
  GameMapState gamemap;  // the map's own fields
  CoverState cover;  // the cover's own fields
  uint32_t blink_t = 0;  // the last BlinkButton call: clock and pulse
  double blink_a = 0;
  double gamemap_v = kUnset;
  std::vector<std::shared_ptr<DisplayNode>> icon_bms;
  std::vector<std::shared_ptr<Bitmap>> icon_bmps;
  std::vector<std::shared_ptr<DisplayNode>> icon_text_bms;
  std::vector<std::shared_ptr<Bitmap>> icon_text_bmps;
  int icon_chosen = 0, icon_chosen_map = 0, icon_chosen0 = 0, icon_chosen_map0 = 0;
  int icon_stage_chosen = 0, icon_stage_chosen0 = 0;
  std::shared_ptr<DisplayNode> box_bm;
  std::shared_ptr<DisplayNode> box_content_bm;
  std::shared_ptr<Bitmap> box_content_bmp;
  std::shared_ptr<DisplayNode> box_text;
  std::shared_ptr<DisplayNode> box_content_text;
  std::vector<std::shared_ptr<Bitmap>> box_stage_icons_bmps;
  std::shared_ptr<DisplayNode> act_dots_bm;
  std::vector<std::shared_ptr<Bitmap>> act_dots_bmps;
  std::shared_ptr<DisplayNode> act_text;
  bool toLastAct = false;
  int intro = 0;
  bool langlist_shown = false;
  int langlist_choice = 0;
  std::shared_ptr<DisplayNode> langlist_bm;
  std::vector<std::shared_ptr<Bitmap>> langlist_bmps;
  std::shared_ptr<DisplayNode> langbut_bm;
  std::vector<std::shared_ptr<Bitmap>> langbut_bmps;
  std::shared_ptr<DisplayNode> button_sfx_bm;
  std::vector<std::shared_ptr<Bitmap>> button_sfx_bmp;
  std::shared_ptr<DisplayNode> button_bgm_bm;
  std::vector<std::shared_ptr<Bitmap>> button_bgm_bmp;
  HeroListPage hero_list;
  std::optional<std::string> hero_chosen;
  std::vector<std::vector<int>> cardlist;  // rows of card ids in grid order
  int cardlist_w = 0;                       // cells of a full row: 7 or 5
  int card_chosen = 0;
  int card_chosen0 = 0;
  std::unordered_map<std::string, bool> gamesetup_hero_used_by_computer;
  std::unordered_map<std::string, int> gamesetup_hero_assigned_to;
  std::vector<std::optional<std::string>> gamesetup_hero;
  int gamesetup_choosing = 0;
  // The hero the game setup took out of the slot being refilled.
  std::optional<std::string> gamesetup_hero_was;
  int gamesetup_card = 0;
  // The card in force when the card list was opened from the game setup.
  int gamesetup_card_was = -1;
  bool gamesetup_all_hero_chosen = false;
  std::vector<std::string> enemy_option;
  std::vector<std::string> soldier_option;
  int tutorial_p = 0;
  int tutorial_first = 0;
  int tutorial_last = 0;
  bool tutorial_allow_back = false;
  PageId tutorial_exit = 0;

  // ---- Online pages: display name, referral, sharing, progress moving
  bool hide_detail_button_in_referfriend = false;
  std::string player_name_before;
  bool referral_banner_without_code = false;
  int entername_state = 0;
  std::string entername_name;
  TextInput* entername_text = nullptr;  // the platform's field while the name page edits
  int loading_circle_count = 0;
  int askcode_state = 0;
  int askcode_pressing = 0;
  int askcode_pressing0 = 0;
  std::string askcode_code;
  bool genericShareSupported = false;
  bool has_weibo_button = false;
  int waiting_social = 0;
  int rf_referral_num = 0;
  std::shared_ptr<Bitmap> share_code_bmp;  // made on a visit's first share
  std::vector<ReferralEntry> rf_referrals;
  int save_hold_state = 0;
  int loadsave_state = 0;
};
