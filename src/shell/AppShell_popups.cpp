/*
 * Lays out and runs the pop-ups that announce won cards or a won hero. They are written to be
 * called repeatedly while an award is pending: pictures, texts and the box are made when their id
 * is absent from the UI tables, while positions are worked out again on each call. Pressing OK
 * clears the award and then the dialog. Both pop-ups use the same ids for the dim layer, caption,
 * button, box and heading, so one has to be cleared before the other is laid out.
 */
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

std::string CardName(int card) { return Global::GetWord("card_" + std::to_string(card)).value_or(""); }

// Looks up without inserting; operator[] would add a null entry and make the later count() checks
// believe the item exists.
std::shared_ptr<DisplayNode> At(const std::unordered_map<int, std::shared_ptr<DisplayNode>>& table, int id) {
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second;
}

// A missing node measures 0, so the layout sums still work when a picture could not be made.
double Width(const std::shared_ptr<DisplayNode>& n) { return n ? AppShell::DisplayedWidth(*n) : 0; }
double Height(const std::shared_ptr<DisplayNode>& n) { return n ? AppShell::DisplayedHeight(*n) : 0; }

void Raise(const std::shared_ptr<DisplayNode>& n) {
  if (n) TheStage().Add(n);
}

// The smallest font the card descriptions shrink to, like the fitting's.
constexpr double kSmallestDescription = 5;

// The parts both pop-ups lay out alike: `congratulations` under the box top,
// the OK button over its bottom, and the caption halfway between the
// pictures' bottom and the button.
double PlaceCongratulations(AppShell& a, double boxTop) {
  // Needs alerttext3 to be set. The heading's bottom edge is returned so that the caller can stack
  // the pictures beneath it.
  a.alerttext3->matrix.tx = a.stageW / 2.0 - Width(a.alerttext3) / 2;
  a.alerttext3->matrix.ty = boxTop + std::ceil(a.stageH * 0.03);
  Raise(a.alerttext3);
  return a.alerttext3->matrix.ty + Height(a.alerttext3);
}

void PlaceOkAndCaption(AppShell& a, double boxBottom, double picturesBottom) {
  const double butH = Height(a.alertbut);
  a.buttons_x[7003] = a.stageW / 2.0;
  // buttons_y is the button's centre, hence the half heights. With a stage height of 600, a box
  // bottom of 500 and a 60 high button the centre is 500 - 30 - 30 = 440; pictures ending at 350
  // then put the caption's middle at (350 + 410) / 2 = 380.
  a.buttons_y[7003] = boxBottom - butH / 2 - std::ceil(a.stageH * 0.05);
  a.PosButton(7003);
  Raise(a.alertbut);
  const double middle = (picturesBottom + a.buttons_y[7003] - butH / 2) / 2;
  a.alerttext->matrix.tx = a.stageW / 2.0 - Width(a.alerttext) / 2;
  a.alerttext->matrix.ty = middle - Height(a.alerttext) / 2;
  Raise(a.alerttext);
}

// Lets go of the shell's shortcuts only; the nodes are also held by the UI tables, which
// ClearDialog is called for separately.
void DropReferences(AppShell& a) {
  a.alertbut.reset();
  a.alertbox.reset();
  a.alerttext.reset();
  a.alerttext2.reset();
  a.alerttext3.reset();
  a.alertbm.reset();
}

}  // namespace

// ---- cards

std::string AppShell::CardSymbol(int card) { return (card < 9 ? "card0" : "card") + std::to_string(card + 1); }

// Fits a fixed sample sentence to the box and takes its font size, so the starting size does not
// depend on any card's own text.
double AppShell::CardDescriptionSize(double width, double height) const {
  return GenTextA(width, height, "this is a test to test", "Arial", 0xFFFFFF)->size;
}

std::shared_ptr<TextField> AppShell::CardDescriptionText(int card, double width, double height, double size,
                                                         bool shrink, bool* fitted) const {
  auto field = std::make_shared<TextField>();
  field->word_wrap = true;
  field->auto_size = true;
  field->width = width;
  field->text = Txt("card_desc_" + std::to_string(card));
  field->font = "Arial";
  field->color = 0xFFFFFF;
  field->size = size;
  // First three points, then two at a time, never below the fitting's floor.
  bool first_step = true;
  // A start size of 11 goes 8, 6, 5 and stops there, even if the text is still taller than the
  // box.
  while (shrink && MeasureText(*field).height > height && field->size > kSmallestDescription) {
    field->size = std::max(kSmallestDescription, field->size - (first_step ? 3 : 2));
    first_step = false;
  }
  // True when no shrinking step was taken, which is also the result whenever `shrink` is false.
  if (fitted) *fitted = first_step;
  return field;
}

void AppShell::MakeCardPictures() {
  const int n = static_cast<int>(getcard_card_id.size());
  for (int j = 0; j < n; ++j) {
    auto picture = CardTallFace(getcard_card_id[j]);
    // A card without a face leaves its slot empty; the layout skips that slot but keeps its place
    // in the row.
    if (!picture) continue;
    const int pw = picture->Width(), ph = picture->Height();
    double s = stageH * 0.6 / ph;
    // Faces are 60% of the stage height unless the row would be too wide, counting 1.2 widths per
    // card. Four 268 by 435 faces on a 1000 by 600 stage would start at scale 0.828 and need about
    // 1065, so the scale drops to 1000 / (268 * 4.8), about 0.777.
    if (pw * s * n * 1.2 > stageW) s = stageW / (pw * n * 1.2);
    auto node = TheStage().NewBitmapNode(picture);
    node->smoothing = false;
    node->SetPlacement(0, 0, s, s);
    ui_bmp[7100 + j] = picture;
    ui_bm[7100 + j] = node;
  }
}

void AppShell::MakeCardDescriptions() {
  auto first = At(ui_bm, 7100);
  // The text box is a fixed share of the first card's displayed size, and all cards use it. The
  // pictures must therefore be made before the descriptions.
  const double bw = Width(first) * 210 / 268, bh = Height(first) * 135 / 435;
  const double size = CardDescriptionSize(bw, bh);
  for (size_t j = 0; j < getcard_card_id.size(); ++j) {
    ui_texts[7200 + static_cast<int>(j)] =
        TheStage().NewTextNode(CardDescriptionText(getcard_card_id[j], bw, bh, size, true));
  }
}

void AppShell::GetCardRun() {
  const int n = static_cast<int>(getcard_card_id.size());
  ShowDimLayer(6999);
  // The first slot of each group stands for the whole group: once 7100 or 7200 exists, that group
  // is not built again, even if the card list changes.
  if (!ui_bm.count(7100)) MakeCardPictures();
  if (!ui_texts.count(7200)) MakeCardDescriptions();
  if (!ui_texts.count(7002)) {
    std::string caption;
    // Two equal cards get their own wording that names the card once; three or more share a
    // caption without names.
    if (n == 1) {
      caption = Txt("getcard1") + CardName(getcard_card_id[0]) + Txt("getcard2");
    } else if (n == 2 && getcard_card_id[0] == getcard_card_id[1]) {
      caption = Txt("get2card4") + CardName(getcard_card_id[0]) + Txt("get2card5");
    } else if (n == 2) {
      caption = Txt("get2card1") + CardName(getcard_card_id[0]) + Txt("get2card2") + CardName(getcard_card_id[1]) +
                Txt("get2card3");
    } else {
      caption = Txt("getcards");
    }
    ShowUIText(7002, caption, 0, 0, 0, stageW * 0.45, stageH * 0.06, "c");
  }
  ShowUIText(7005, Txt("congratulations"), 0, 0, 0, stageW * 0.75, stageH * 0.06, "c");
  AddDialogButton(7003, "box_orange_button", 30, "ok");

  alertbm = At(ui_bm, 7100);
  alerttext = At(ui_texts, 7002);
  alerttext2 = At(ui_texts, 7200);
  alerttext3 = At(ui_texts, 7005);
  alertbut = At(buttons_bm, 7003);
  const double wc = Width(alertbm), hc = Height(alertbm);
  // Cards are spaced 1.1 widths apart, less the gap after the last one. Three cards 200 wide give
  // 660 - 20 = 640.
  const double row = ToInt32(n * wc * 1.1 - wc * 0.1);
  // The missing box marks the first layout, so its size is settled and the sound played once per
  // pop-up. The caption, heading and button must exist by now because they are measured here.
  if (!ui_bm.count(7004)) {
    double w = std::max<double>(ToInt32(Width(alerttext)), ToInt32(wc));
    w = std::max<double>(w, ToInt32(Width(alertbut)));
    w = std::max<double>(w, ToInt32(stageW * 0.3));
    // The 60% of height minimum applies only where it takes less than 90% of the stage width,
    // which keeps a narrow stage from being overrun.
    if (stageH * 0.6 < stageW * 0.9) w = std::max<double>(w, ToInt32(stageH * 0.6));
    w = std::max(w, row);
    const double h = std::ceil(stageH * 0.14) + hc + Height(alerttext) + Height(alerttext3) + Height(alertbut);
    ShowFramedBox(7004, ToInt32(std::ceil(stageH * 0.1) + w), ToInt32(h));
    G::PlaySfx(G::_sfx_levelup);
  }
  alertbox = ui_bm[7004];
  Raise(alertbox);
  const double top = alertbox->matrix.ty, bottom = top + Height(alertbox);

  const double cardTop = PlaceCongratulations(*this, top) + std::ceil(stageH * 0.01);
  for (int i = 0; i < n; ++i) {
    auto card = At(ui_bm, 7100 + i);
    if (!card) continue;
    // Centres the whole row: on a 1000 wide stage three 200 wide cards start at 180, 400 and 620,
    // and the last ends at 820.
    card->matrix.tx = stageW / 2.0 - row / 2 + i * wc * 1.1;
    card->matrix.ty = cardTop;
    Raise(card);
    if (auto desc = At(ui_texts, 7200 + i)) {
      desc->matrix.tx = card->matrix.tx + Width(card) / 2 - Width(desc) / 2;
      // The text starts 279/435 down the card and its box is 135/435 high, so a description that
      // fits ends at 414/435, inside the card.
      desc->matrix.ty = cardTop + Height(card) * 279 / 435;
      Raise(desc);
    }
  }
  PlaceOkAndCaption(*this, bottom, cardTop + hc);

  // The press is checked last, since clearing empties the card list and the node references that
  // the layout above uses.
  if (CheckPressButton(7003, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
    ClearGetCardAlert();
    ClearDialog(6999);
  }
}

// ---- hero

void AppShell::GetHeroRun() {
  // A hero the table does not know (the server can name one) cannot be
  // shown; the award is dropped instead of failing.
  const auto pow = gethero_hero_id ? Global::pow.find(*gethero_hero_id) : Global::pow.end();
  // Catches a missing id as well as an unknown one, so the id and the table row can be used freely
  // below.
  if (pow == Global::pow.end()) {
    trace::Write("hero award dropped: no hero \"" + gethero_hero_id.value_or("") + "\"");
    ClearGetHeroAlert();
    ClearDialog(6999);
    return;
  }
  // A reference into the award itself: it dangles once ClearGetHeroAlert resets the id, so that
  // call has to stay after the last use.
  const std::string& id = *gethero_hero_id;
  // The dim layer is still absent on the first call only, so this has to come before ShowDimLayer
  // for the award to be traced once.
  if (!ui_bm.count(6999)) {
    trace::Write("**Main Get Hero " + id + " " + std::to_string(Global::playing_act) + " " +
                 std::to_string(Global::playing_mode) + " " + std::to_string(Global::playing_round));
  }
  ShowDimLayer(6999);
  if (!ui_bm.count(7000)) {
    auto member = G::char_avatar.find(id);
    auto picture = member == G::char_avatar.end() ? nullptr : G_Assets::NewPicture(member->second);
    // Without a picture the pop-up still runs; the avatar then counts as zero wide and high.
    if (picture) {
      const double s = stageH * 0.45 / picture->Height();
      auto node = TheStage().NewBitmapNode(picture);
      node->smoothing = false;
      node->SetPlacement(0, 0, s, s);
      ui_bmp[7000] = picture;
      ui_bm[7000] = node;
    }
  }
  const bool reason = !gethero_reason.empty();
  if (!ui_texts.count(7002)) {
    // A reason, such as a referral reward, goes on a line of its own above the award, and the text
    // box doubles in height for it. A hero with no translated name is shown by id.
    const std::string caption = (reason ? gethero_reason + "\n" : std::string()) + Txt("gethero1") +
                                std::to_string(pow->second.stars) + Txt("gethero2") +
                                Global::GetWord(id).value_or(id) + Txt("gethero3");
    ShowUIText(7002, caption, 0, 0, 0, stageW * 0.5, stageH * (reason ? 0.12 : 0.06), "c");
  }
  ShowUIText(7005, Txt("congratulations"), 0, 0, 0, stageW * 0.75, stageH * 0.06, "c");
  AddDialogButton(7003, "box_orange_button", 30, "ok");

  alertbm = At(ui_bm, 7000);
  alerttext = At(ui_texts, 7002);
  alerttext3 = At(ui_texts, 7005);
  alertbut = At(buttons_bm, 7003);
  if (!ui_bm.count(7004)) {
    double w = std::max({ToInt32(Width(alerttext)), ToInt32(Width(alertbm)), ToInt32(Width(alertbut))});
    w = std::max<double>(w, ToInt32(stageW * 0.3));
    if (stageH * 0.6 < stageW * 0.9) w = std::max<double>(w, ToInt32(stageH * 0.6));
    const double h =
        std::ceil(stageH * 0.09) + Height(alertbm) + Height(alerttext) + Height(alerttext3) + Height(alertbut);
    ShowFramedBox(7004, ToInt32(std::ceil(stageH * 0.1) + w), ToInt32(h));
    G::PlaySfx(G::_sfx_levelup);
  }
  alertbox = ui_bm[7004];
  Raise(alertbox);
  const double top = alertbox->matrix.ty, bottom = top + Height(alertbox);
  // The avatar begins above the heading's bottom edge: at a stage height of 600 the offset is 6 -
  // 30, or 24 up.
  const double avatarTop = PlaceCongratulations(*this, top) + std::ceil(stageH * 0.01) - std::ceil(stageH * 0.05);
  if (alertbm) {
    alertbm->matrix.tx = stageW / 2.0 - Width(alertbm) / 2;
    alertbm->matrix.ty = avatarTop;
    Raise(alertbm);
  }
  PlaceOkAndCaption(*this, bottom, avatarTop + Height(alertbm));

  if (CheckPressButton(7003, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
    ClearGetHeroAlert();
    ClearDialog(6999);
  }
}

void AppShell::ClearGetCardAlert() {
  DropReferences(*this);
  getcard_card_id.clear();
}

// The reason goes with the hero; left behind, it would head the caption of the next award.
void AppShell::ClearGetHeroAlert() {
  DropReferences(*this);
  gethero_hero_id.reset();
  gethero_reason.clear();
}

// Must test the same three sources as RunPendingPopup, or a pop-up could be reported that never
// runs.
bool AppShell::PopupPending() const { return !alertmsg.empty() || gethero_hero_id || !getcard_card_id.empty(); }

// One pop-up per call, in the order alert, hero, cards. Later ones wait until the earlier is
// cleared, which keeps the hero and card pop-ups from using their shared ids together.
void AppShell::RunPendingPopup() {
  if (!alertmsg.empty()) {
    AlertRun();
  } else if (gethero_hero_id) {
    GetHeroRun();
  } else if (!getcard_card_id.empty()) {
    GetCardRun();
  }
}
