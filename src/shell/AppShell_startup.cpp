#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "online/PicLoad.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "shell/ShellSettings.h"
#include "stage/MapGadget.h"
#include "stage/Story.h"

namespace {

constexpr const char* kRunTwice =
    "Main Code Run twice.  Possibly added frame accidentally.  Please check and remove the redundant frame(s) at the "
    "main Timeline.";

// The part of the system text after its last blank: the device model.
std::string DeviceModel(const std::string& os_text) {
  const size_t blank = os_text.rfind(' ');
  return blank == std::string::npos ? std::string() : os_text.substr(blank + 1);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::optional<bool> StoredBool(const Store& store, const char* key) {
  auto v = savevalue::Get(store, key);
  return v ? savevalue::ReadBool(*v) : std::nullopt;
}

}  // namespace

void AppShell::StartUp() {
  // The guard comes first: a second run must not register every handler
  // again or reset a game in progress.
  ++check_run_count;
  if (check_run_count > 1) throw std::logic_error(kRunTwice);

  Platform& p = Runtime::Get();
  const DeviceInfo& device = p.device;

  // Interstitial ads: started only on the two phone platforms.
  interstitialService = p.services;
  if (interstitialService) {
    if (device.is_android) {
      interstitialService->StartInterstitial(ShellSettings::android_interstitial_app_id,
                                             ShellSettings::android_interstitial_app_signature);
    } else if (device.is_ios) {
      interstitialService->StartInterstitial(ShellSettings::ios_interstitial_app_id,
                                             ShellSettings::ios_interstitial_app_signature);
    }
  }
  AddDelegateMethods();

  // Video ads.
  videoAdSupported = false;
  if (p.services && p.services->VideoAdSupported()) {
    videoAdSupported = true;
    AddServiceListener(ServiceEventKind::VideoAdStatus, &AppShell::handleVideoAdEvent);
    // The service takes the app id of its platform.
    p.services->ConfigureVideoAd(device.is_ios ? ShellSettings::ios_video_app_id
                                               : ShellSettings::android_video_app_id);
  }

  // Ad offers.
  to_reward_card = interstitial_done = interstitial_error = false;

  // Sharing.
  sharingSupported = p.services && p.services->CreateSharing();

  // Notifications: there is no support test.
  notificationsReady = true;

  // Platform flag.
  android_version = device.is_android;
  Global::android_version = android_version;

  // Save store.
  std::string error;
  so = p.stores ? p.stores->Open("kordavine", "", &error) : nullptr;
  if (!so) {
    // Running on without it would lose every bit of progress in silence.
    if (!p.stores) throw std::runtime_error("cannot save progress: there is no save store");
    throw std::runtime_error(CannotSaveIn(p.stores->Folder(), error));
  }
  Global::so = so;
  // What the start-up writes is one commit, made at its end.
  StoreEvent startup(p.stores);
  PicLoad::init();
  InHouseAd::init(so);
  Announcement::init(so);

  // The map page and the bottom banners.
  gamemap_i = 0;
  training_was_locked = false;
  show_rate_ad = showing_rate_ad = show_referral_ad = showing_referral_ad = false;
  rate_ad_bm.reset();
  rate_ad_bmp.reset();
  referral_ad_bm.reset();
  referral_ad_bmp.reset();

  // Static tables.
  Global::CharRelationSetup();
  Global::LoadStoryList();
  MapGadget::OnLoad();

  // The invisible touch surface.
  hit_area.graphics.paths.clear();
  ShapePath square;
  square.fill.argb = 0xFF000000;
  square.commands.push_back(PathCommand{PathCommand::Op::Rect, 0, 0, 128, 128});
  hit_area.graphics.paths.push_back(square);
  hit_area.visible = false;
  hit_area.mouse_enabled = false;
  hit_area_sprite.hit_area = &hit_area;
  children.push_back(&hit_area);
  children.push_back(&hit_area_sprite);

  // Audio mixes with other applications.
  if (p.sound) p.sound->SetAmbient(true);

  // Diagnostics.
  TraceStageCounts();

  // Game map.
  BuildIconTables();
  map_bm.clear();
  gamemap_x = gamemap_w = gamemap_h = gamemap_w0 = gamemap_h0 = -10;
  gamemap_i0 = 0;
  gamemap_r = 1;
  gamemap_drag_x = gamemap_drag_x0 = gamemap_draged_x = 0;
  gamemap_border_h = 0;
  gamemap_border_h_r = 0.125;
  gamemap_border_bm.clear();
  gamemap_max_act_no = 8;
  gamemap_v = 0;
  gamemap_box_w_r = 0.25;
  icon_bms.clear();
  icon_bmps.clear();
  icon_text_bms.clear();
  icon_text_bmps.clear();
  icon_chosen = icon_chosen_map = icon_chosen0 = icon_chosen_map0 = -1;
  icon_stage_chosen = icon_stage_chosen0 = -1;
  playing_act = playing_mode = playing_round = -1;
  Training_story_restart.reset();
  box_bm.reset();
  box_bmp.reset();
  box_content_bm.reset();
  box_content_bmp.reset();
  box_text.reset();
  box_content_text.reset();
  box_stage_icons_bmps.clear();
  act_dots_bm.reset();
  act_dots_bmps.clear();
  act_text.reset();

  // Widgets and language defaults.
  buttons_bm.clear();
  buttons_bmp.clear();
  buttons_on_bmp.clear();
  buttons_x.clear();
  buttons_y.clear();
  ui_bm.clear();
  ui_bmp.clear();
  ui_texts.clear();
  langlist_shown = false;
  langlist_choice = 0;
  current_lang = "en";
  langtext.clear();

  // The tick length and the online pages' state.
  framedur = 33;
  op_state = 0;
  hide_detail_button_in_referfriend = false;
  player_name_before.clear();
  video_return_page = askname_return_page = referfriend_return_page = announcement_return_page = c_gamemap;

  // Stage size, in landscape.
  Stage& stage = p.display->GetStage();
  stageTop = 0;
  stageW = std::max(stage.Width(), stage.Height());
  stageH = std::min(stage.Width(), stage.Height());

  // Sound settings and the interface sounds.
  music_on = true;
  sfx_on = true;
  if (auto v = StoredBool(*so, "sfx_on")) sfx_on = *v;
  if (auto v = StoredBool(*so, "music_on")) music_on = *v;
  G::music_on = music_on;
  G::sfx_on = sfx_on;
  LoadInterfaceSounds();

  // Device model and screen density.
  ipad = false;
  const std::string model = DeviceModel(device.os_text);
  Global::dv = model;
  dpi = device.dpi;
  if (model == "iPad2,5" || model == "iPad2,6" || model == "iPad2,7") dpi = 163;
  if (model == "iPad4,4" || model == "iPad4,5") dpi = 326;
  ipad = device.os_text.find("iPad") != std::string::npos;

  // Render settings.
  SetRenderTier(device.os_text);

  // Saved progress; its end asks for an invite code when none is stored.
  Global::sendRequest = HTTP::Send;
  Global::LoadGameSaveData(*so);
  gamemap_i = GameMapIndexOfAct(Global::act_reached);

  // Pointer state and the first page.
  released = false;
  touchx = touchy = 0;
  touchdownexperienced = false;
  touch_to_be_up = 0;
  touchcount = touchcount0 = touchcount1 = 0;
  tap_x.clear();
  tap_y.clear();
  tap_no = 0;
  page = c_cover;
  gamesetup_page = gamesetup_page_removed_ad = stage_unlocked = act_unlocked = sfx_paused = false;

  // Stage and frame driver.
  stage.quality = StageQuality::High;
  AddEventListener(ShellEvent::EnterFrame, &AppShell::onEnterFrame);
  Init();

  // Frame and match state.
  fcount = 0;
  langlist_bm.reset();
  langlist_bmps.clear();
  langbut_bm.reset();
  langbut_bmps.clear();
  button_sfx_bm.reset();
  button_sfx_bmp.clear();
  button_bgm_bm.reset();
  button_bgm_bmp.clear();
  gamepaused = surrendered = false;
  gamepaused_and_quit = 0;
  loadingtext.reset();
  loading_state = 0;
  lasttime = 0;
  lastmoneyint.clear();
  moneyalign.clear();
  drawing = false;
  redraw_count = 0;

  // Interface language.
  ChooseLanguage();

  // Banner geometry and pad defaults.
  ad_y = ad_w = ad_h = 0;
  gamepad_dist = 1.05;
  gamepad_dir_scale = gamepad_buts_scale = gamepad_c_scale = 1;
  gamepad_super_percent_hardcode_width = 64;
  gamepad_super_n = 0;
  gamepad_dir_bmps.clear();
  gamepad_dir_bmps2.clear();
  gamepad_dir_bmps3.clear();
  gamepad_a_bmps.clear();
  gamepad_j_bmps.clear();
  gamepad_g_bmps.clear();
  gamepad_dir_bm.reset();
  gamepad_dir_bm2.reset();
  gamepad_a_bm.reset();
  gamepad_j_bm.reset();
  gamepad_g_bm.reset();
  gamepad_c_bmps.clear();
  gamepad_c_bm.reset();
  gamepad_cw_bm.reset();
  gamepad_super_bmps.clear();
  gamepad_super_bms.clear();
  gamepad_super_percent_bmps.clear();
  gamepad_super_percent_bms.clear();
  gamepad_super_keys_l.clear();
  gamepad_super_keys_r.clear();
  gamepad_super_mp.clear();
  gamepad_super_hp.clear();
  gamepad_super_a.clear();
  gamepad_super_x.clear();
  gamepad_super_y.clear();
  gamepad_super_py.clear();
  gamepad_super_x2.clear();
  gamepad_super_y2.clear();
  hire_but_scale = 1;
  hire_back_bmps.clear();
  hire_but_bmps.clear();

  // Move tables and card stars.
  BuildMoveTables();
  BuildCardStars();

  // Pad, map and list state.
  gamepad_setup = gamepad_adjusting = false;
  drama_count = 0;
  shift_up = 0;
  dir_x = dir_y = dir_r = dir_d = dir_d2 = dir_d3 = 0;
  dir_touched = dir_touched0 = false;
  a_x = a_y = a_x2 = a_y2 = j_x = j_y = j_x2 = j_y2 = g_x = g_y = g_x2 = g_y2 = 0;
  c_x = c_y = c_x2 = c_y2 = cw_x = cw_y = cw_x2 = cw_y2 = 0;
  toLastAct = false;
  intro = 0;
  new_ver_showing = false;
  next_ask_update_time = p.clock ? p.clock->EpochMilliseconds() : 0;
  nextAskAdTime = 0;
  hero_list = HeroListPage{};
  hero_chosen.reset();
  herolist_desc_font.clear();
  BuildColorFilters();
  cardlist.clear();
  cardlist_w = 0;
  card_chosen = card_chosen0 = -1;
  cardlist_desc_font.clear();
  gamesetup_hero_used_by_computer.clear();
  gamesetup_hero_assigned_to.clear();
  gamesetup_hero.clear();
  gamesetup_choosing = -1;
  gamesetup_hero_was.reset();
  gamesetup_card = -1;
  gamesetup_all_hero_chosen = false;
  enemy_option.clear();
  soldier_option.clear();
  store_mod_2 = -1;
  t = t2 = 0;

  // Input handlers, one for every kind the shell is sent (those of taps,
  // clicks and keys change nothing: AppShell_touch.cpp says why).
  AddEventListener(ShellEvent::TouchBegin, &AppShell::onTouchBegin);
  AddEventListener(ShellEvent::TouchEnd, &AppShell::onTouchEnd);
  AddEventListener(ShellEvent::TouchTap, &AppShell::taphandler);
  AddEventListener(ShellEvent::TouchMove, &AppShell::onTouchMove);
  AddEventListener(ShellEvent::Click, &AppShell::onClick);
  AddEventListener(ShellEvent::PointerDown, &AppShell::onDown);
  AddEventListener(ShellEvent::PointerUp, &AppShell::onUp);
  AddEventListener(ShellEvent::PointerMove, &AppShell::onMove);
  AddEventListener(ShellEvent::KeyDown, &AppShell::OnKeyDown);
  AddEventListener(ShellEvent::KeyUp, &AppShell::OnKeyUp);
  begin_touch_time = 0;
  tx.clear();
  ty.clear();
  tx0.clear();
  td.clear();
  tt.clear();
  noNeedTouchMoveEvent = false;

  // Lifecycle.
  AddEventListener(ShellEvent::Activate, &AppShell::Activate);
  AddEventListener(ShellEvent::Deactivate, &AppShell::Deactivate);
  AddEventListener(ShellEvent::FocusLost, &AppShell::FocusLost);
  game_deactivated = false;

  // Summary, messages, online pages and tutorial.
  levelup_drawing = 0;
  summary.clear();
  levelUpList.clear();
  summary_drawing = 0;
  summary_ava_top_y = 0.05;
  summary_left_r = 0.3;
  summary_row_name.reset();
  alertmsg.clear();
  alertmsg_plain.clear();
  alerttext3.reset();
  alertbm.reset();
  getcard_card_id.clear();
  gethero_hero_id.reset();
  gethero_reason.clear();
  referral_banner_without_code = false;
  entername_state = 0;
  entername_name.clear();
  loading_circle_count = 0;
  askcode_state = 0;
  askcode_pressing = askcode_pressing0 = -1;
  askcode_code.clear();
  genericShareSupported = has_weibo_button = false;
  waiting_social = 0;
  rf_referrals.clear();
  tutorial_p = 0;
  tutorial_first = 1;
  tutorial_last = 3;
  tutorial_allow_back = false;
  tutorial_exit = c_gamemap;

  // The progress-moving pages.
  save_hold_state = 0;
  loadsave_state = 0;

  // The commit writes even when nothing changed: a store that cannot take
  // writes stops the game now instead of losing the first match's results.
  if (!startup.End(EventEnd::Check, &error)) {
    throw std::runtime_error(CannotSaveIn(p.stores->Folder(), error));
  }
}

int AppShell::GameMapIndexOfAct(int act_reached) const {
  return act_reached >= gamemap_max_act_no - 1 ? gamemap_max_act_no - 2 : act_reached;
}

void AppShell::ChooseLanguage() {
  const auto& languages = Runtime::Get().device.languages;
  const std::string locale = languages.empty() ? std::string() : Lower(languages.front());
  if (locale == "zh-hans" || locale == "zh-cn" || locale == "zh-chs") Global::isCN = true;

  // Only the two codes the game speaks count as a stored choice; anything
  // else is chosen again as on a first start.
  auto stored = savevalue::Get(*so, "current_lang");
  auto code = stored ? savevalue::ReadText(*stored) : std::nullopt;
  if (code && (*code == "en" || *code == "b5")) {
    current_lang = *code;
  } else {
    current_lang = locale.size() >= 2 && locale.compare(0, 2, "zh") == 0 ? "b5" : "en";
    so->Set("current_lang", amf::Value(current_lang));
    std::string error;
    if (!so->Flush(&error)) trace::Write("save store: flush of \"current_lang\" failed: " + error);
  }
  SetLang(current_lang);
}

void AppShell::TraceStageCounts() const {
  static const int modes[] = {C::mode_duel, C::mode_mission, C::mode_story, C::mode_battle, C::mode_tournament,
                              C::mode_vs};
  static const char* const names[] = {"duel", "mission", "story", "battle", "tournament", "team fight"};
  const auto& catalogue = Global::stage_setting;
  int total = 0;
  int by_mode[6] = {};
  for (int act = 0; act <= 6; ++act) {
    int in_act = 0;
    for (int k = 0; k < 6; ++k) {
      const int mode = modes[k];
      if (act >= static_cast<int>(catalogue.size()) || mode >= static_cast<int>(catalogue[act].size())) continue;
      const int count = static_cast<int>(catalogue[act][mode].size());
      in_act += count;
      by_mode[k] += count;
    }
    total += in_act;
    trace::Write("stages of act " + std::to_string(act + 1) + ": " + std::to_string(in_act));
  }
  trace::Write("stages in all: " + std::to_string(total));
  for (int k = 0; k < 6; ++k) trace::Write(std::string("stages of ") + names[k] + ": " + std::to_string(by_mode[k]));
}
