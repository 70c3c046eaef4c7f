// The pages that move a player's progress to another device through the
// server: the code check, the hold while another device imports it, the
// import's confirmation and load, and the page left after the erase.
#include <cmath>
#include <string>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "online/HTTP.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"

namespace {

// Each page function runs again and again while its page is shown. It draws its widgets, sends at
// most one request through HTTP, and on later calls reads the request flags,
// Global::server_op_state and a few Global fields to choose the next page. Counters such as
// save_hold_state remember between calls whether the request has gone out. A page that has changed
// `page` by the end of its call clears its whole block of widget ids, because the next page uses
// the same ids for other things.
constexpr int kBackdrop = 56999;
constexpr int kWait = 57001;  // the spinner (a picture) or the page text
constexpr int kFirst = 57002;
constexpr int kSecond = 57003;
constexpr int kBlockEnd = 99999;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0xAAAAAA;
constexpr double kHitScale = 1.3;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

void Backdrop(AppShell& a, double alpha) {
  // The layer has to exist before its alpha can be set through ui_bm. An alpha of 0.7 leaves the
  // page underneath visible behind a wait, while 1 covers it for the pages that ask or tell
  // something.
  a.ShowDimLayer(kBackdrop);
  a.ui_bm[kBackdrop]->alpha = alpha;
}

void Spinner(AppShell& a) {
  a.ShowRotateCircleW(kWait, 50, 45);
  TheStage().Add(a.ui_bm[kWait]);
}

// `top` and `height` are shares of the stage height: 0.25 and 0.3 give a text box from 25 % to 55
// % of it.
void PageText(AppShell& a, const std::string& key, double top, double height) {
  a.ShowUIText(kWait, a.Txt(key), kWhite, a.stageW * 0.05, a.stageH * top, a.stageW * 0.9, a.stageH * height, "c");
}

// A button whose label, in `colour` with centred lines, is drawn into both
// pictures, its middle at `atX` of the width (right of an icon when there is one).
void LabelledButton(AppShell& a, int id, const std::string& symbol, double widthPercent, double heightPercent,
                    const std::string& key, uint32_t colour, double atX = 0.5) {
  // Asked before AddButton, which creates the entry. The label is painted into the pictures
  // themselves, so it may be drawn only on the call that makes the button, not on each frame.
  const bool made = a.buttons_bm.count(id) != 0;
  a.AddButton(id, symbol, widthPercent, heightPercent);
  if (made) return;
  auto normal = a.buttons_bmp[id], on = a.buttons_on_bmp[id];
  if (!normal || !on) return;
  const double pw = normal->Width(), ph = normal->Height();
  // The label shrinks by twice its distance from the middle, plus a fixed 0.2. At 0.58 the share
  // is 1 - 0.16 - 0.2 = 0.64, so the widest label runs from 0.26 to 0.90 of the button; at 0.5 it
  // is 0.8.
  const double fit = 1 - 2 * std::abs(atX - 0.5) - 0.2;
  auto label = a.GenTextA(pw * fit, ph * 0.75, a.Txt(key), a.Txt("font"), colour, std::nullopt, true);
  const TextMetrics m = MeasureText(*label);
  Matrix at;
  at.Translate(pw * atX - m.width / 2, ph / 2 - m.height / 2);
  normal->DrawText(*label, at);
  on->DrawText(*label, at);
}

// x and y are the button's centre. An id that was not made is skipped, so no stray coordinates are
// stored for it.
void Place(AppShell& a, int id, double x, double y) {
  if (!a.buttons_bm.count(id)) return;
  a.buttons_x[id] = x;
  a.buttons_y[id] = y;
  a.PosButton(id);
}

bool Pressed(AppShell& a, int id) {
  return a.CheckPressButton(id, true, kHitScale, true, nullptr, true, G::_sfx_click2, true);
}

void ClearBlock(AppShell& a) {
  // Buttons, pictures and texts sit in separate tables under the same ids, so all three are
  // cleared. A button left behind would make LabelledButton return early and keep the previous
  // page's label.
  a.ButtonsClear(kBackdrop, kBlockEnd);
  a.UIClear(kBackdrop, kBlockEnd);
  a.UITextClear(kBackdrop, kBlockEnd);
}

// The server's reason as it came, else the game's own words.
void QueueFailure(AppShell& a) {
  if (!Global::op_failed_reason.empty()) {
    a.AddAlert(Global::op_failed_reason, true);
    // The reason is emptied once queued, or a later failure without a reason would show it again.
    Global::op_failed_reason.clear();
  } else {
    a.AddAlert(a.Txt("notconnect"));
  }
}

bool InFlight(int kind) { return HTTP::requests[kind].in_flight; }

// A wait that nothing more can end: no request of the page is out (none was
// sent for want of an invite code, or its reply matched no rule).
void QueueDeadEnd(AppShell& a) {
  trace::Write("migration: no reply left to wait for");
  // A state that matched no rule would otherwise still be there on the next visit.
  Global::server_op_state.clear();
  a.AddAlert(a.Txt("notconnect"));
}

// Every key goes, in one write; the settings store is another store.
void EraseSaveStore() {
  Store* store = Global::so;
  if (store == nullptr) {
    trace::Write("migration: save store not open, nothing erased");
    return;
  }
  store->Clear();
  std::string error;
  // The hold is still on disk then, so the next start's check erases again.
  if (!store->Flush(&error)) trace::Write("migration: erase not written: " + error);
}

}  // namespace

void AppShell::CodePage() {
  const PageId was = page;
  Backdrop(*this, 0.7);
  Spinner(*this);
  if (op_state == 0) {
    HTTP::Send(HTTP::op_code);
    op_state = 1;
  }
  if (op_state == 1) {
    HttpRequestState& check = HTTP::requests[HTTP::op_code];
    HttpRequestState& save = HTTP::requests[HTTP::op_save];
    // Both requests are watched, and the order of the tests matters: a failure wins over the hold,
    // the hold over an import, and the dead end comes last, when neither request is out.
    if (check.failed || save.failed) {
      QueueFailure(*this);
      SetPage(askname_return_page);
      // The flags outlive the page; left set, they would end the next visit with this old failure.
      check.failed = false;
      save.failed = false;
    } else if (Global::saved_hold) {
      SetPage(c_saved_hold_page);
    } else if (Global::toload != 0) {
      SetPage(c_toload_page);
      // Used up here, so that the next code check does not open the import question again.
      Global::toload = 0;
    } else if (Global::server_op_state == "toearn") {
      AddAlert(Txt("code_used_ok"));
      Global::server_op_state.clear();
      SetPage(askname_return_page);
    } else if (Global::server_op_state == "earned") {
      AddAlert(Txt("code_expired"));
      Global::server_op_state.clear();
      SetPage(askname_return_page);
    } else if (!InFlight(HTTP::op_code) && !InFlight(HTTP::op_save)) {
      QueueDeadEnd(*this);
      SetPage(askname_return_page);
    }
  }
  if (page != was) ClearBlock(*this);
}

void AppShell::SaveHoldPage() {
  const PageId was = page;
  Backdrop(*this, 1);
  PageText(*this, "pending_load", 0.25, 0.3);
  LabelledButton(*this, kFirst, "box_orange_restart_button", 30, 7.5, "refresh", kWhite, 0.58);
  Place(*this, kFirst, stageW * 0.5, stageH * 0.66);
  LabelledButton(*this, kSecond, "box_unchoose_button2", 27, 10, "cancel_process", kGrey);
  if (const DisplayNode* cancel = Widget(buttons_bm, kSecond)) {
    const double margin = stageH * 0.02;
    // The centre is worked back from the bottom right corner. On a 600 x 1000 stage the margin is
    // 20, so a 200 x 80 button is centred at (480, 940).
    Place(*this, kSecond, stageW - margin - DisplayedWidth(*cancel) / 2, stageH - margin - DisplayedHeight(*cancel) / 2);
  }
  // Both buttons lead to the refresh page, which sends the same code check. Cancelling differs
  // only by the flag, which is set well before that page sends anything.
  if (Pressed(*this, kFirst)) {
    SetPage(c_saved_hold_page_refresh);
  } else if (Pressed(*this, kSecond)) {
    SetPage(c_saved_hold_page_refresh);
    HTTP::wanted_cancel_save = true;
  }
  if (page != was) ClearBlock(*this);
}

void AppShell::SaveHoldPageRefresh() {
  const PageId was = page;
  Backdrop(*this, 0.7);
  Spinner(*this);
  // The first calls only show the spinner: 25, 50, 75, then 100 on the fourth, which sends. The
  // step to 101 keeps the request from being sent twice, and the reply is looked at from that same
  // call on.
  if (save_hold_state < 100) save_hold_state += 25;
  if (save_hold_state == 100) {
    HTTP::Send(HTTP::op_code);
    save_hold_state = 101;
  }
  if (save_hold_state == 101) {
    HttpRequestState& check = HTTP::requests[HTTP::op_code];
    bool answered = false;
    if (check.failed) {
      // A failure with the server's reason also ends the hold. One without a reason leaves the
      // hold alone, so the player can try again from the hold page.
      if (!Global::op_failed_reason.empty()) {
        AddAlert(Global::op_failed_reason, true);
        Global::op_failed_reason.clear();
        Global::EndSavedHold();
      } else {
        AddAlert(Txt("notconnect"));
      }
      check.failed = false;
      // Keeps the dead-end branch below from adding a second message in this call.
      answered = true;
    }
    const std::string& state = Global::server_op_state;
    if (state == "saved") {
      SetPage(c_saved_hold_page);
      Global::server_op_state.clear();
    } else if (state == "save_l" && Global::saved_hold) {
      // Only a device that holds a confirmed save gives its progress away.
      EraseSaveStore();
      // "save_l" without a hold on this device does not get here; it falls through to the dead end
      // and nothing is erased.
      SetPage(c_reboot_page);
    } else if (state == "x_save") {
      AddAlert(Txt("migration_cancel"));
      Global::server_op_state.clear();
    } else if (!answered && alertmsg.empty() && !InFlight(HTTP::op_code) && !InFlight(HTTP::op_save)) {
      QueueDeadEnd(*this);
    }
  }
  // Messages are run by this page itself, and the page is left only when the last one is closed.
  // Whether the hold still stands then decides between the hold page and the map.
  if (page == was && !alertmsg.empty()) {
    AlertRun();
    if (alertmsg.empty()) SetPage(Global::saved_hold ? c_saved_hold_page : c_gamemap);
  }
  if (page != was) {
    // Back to 0, so that the next visit counts up and sends a new check.
    save_hold_state = 0;
    ClearBlock(*this);
  }
}

void AppShell::ToLoadPage() {
  const PageId was = page;
  Backdrop(*this, 1);
  PageText(*this, "sure_load", 0.25, 0.3);
  AddDialogButton(kFirst, "box_orange_button", 40, "yes");
  AddDialogButton(kSecond, "box_red_button", 40, "cancel");
  for (const int id : {kFirst, kSecond}) {
    const DisplayNode* button = Widget(buttons_bm, id);
    if (!button) continue;
    // The centres lie 1.6 button widths apart, leaving 0.6 of a width between the edges: with
    // buttons 100 wide on a 400 wide stage they are at 120 and 280, with a gap of 60.
    const double offset = 0.8 * DisplayedWidth(*button);
    Place(*this, id, stageW / 2.0 + (id == kFirst ? -offset : offset), stageH * 0.7);
  }
  if (Pressed(*this, kFirst)) {
    SetPage(c_loadsave_page);
  } else if (Pressed(*this, kSecond)) {
    AddAlert(Txt("import_cancel"));
    SetPage(askname_return_page);
  }
  if (page != was) ClearBlock(*this);
}

void AppShell::LoadSavePage() {
  const PageId was = page;
  Backdrop(*this, 0.7);
  Spinner(*this);
  // The same count as in SaveHoldPageRefresh: the fourth call sends the load, and 101 marks it as
  // sent.
  if (loadsave_state < 100) loadsave_state += 25;
  if (loadsave_state == 100) {
    HTTP::Send(HTTP::op_load);
    loadsave_state = 101;
  }
  if (loadsave_state == 101) {
    HttpRequestState& load = HTTP::requests[HTTP::op_load];
    bool answered = false;
    if (load.failed) {
      QueueFailure(*this);
      load.failed = false;
      answered = true;
    }
    if (Global::server_op_state == "loaded") {
      AddAlert(Txt("migrate_success"));
      // The page stays until the message is closed; clearing the state keeps the message from
      // being queued again on each call.
      Global::server_op_state.clear();
    } else if (!answered && alertmsg.empty() && !InFlight(HTTP::op_load)) {
      QueueDeadEnd(*this);
    }
  }
  if (page == was && !alertmsg.empty()) {
    AlertRun();
    // Success, failure and dead end all leave by this one way.
    if (alertmsg.empty()) SetPage(askname_return_page);
  }
  if (page != was) {
    loadsave_state = 0;
    ClearBlock(*this);
  }
}

void AppShell::RebootPage() {
  // There is no button and no SetPage here: the save store has just been emptied, and going back
  // would run the game on it.
  Backdrop(*this, 1);
  PageText(*this, "migrate_restart", 0.4, 0.2);
}
