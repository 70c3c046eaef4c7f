// The card list: the 20 cards in a grid on the left, the large view of the
// card last tapped on the right; in choose mode (from the game setup) the
// card of the next match is picked there, or none. The grid builds a row a
// frame and the large view a piece a frame; every widget is brought to the
// front as its step places it.
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Filters.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

// The helpers below that raise nodes, and the page itself, reach the stage through here, so the
// runtime's display must exist before this page runs.
Stage& TheStage() { return Runtime::Get().display->GetStage(); }

constexpr int kBack = 50, kDetailPanel = 110, kGridPanel = 111, kTitle = 113;
constexpr int kChoose = 114, kNotice = 115, kNoCard = 216;
// A change of card clears widgets 400 to 499 and texts 400 to 419, so whatever belongs to one card
// takes an id in there. The selection frame at 500 lies just outside and survives the change.
constexpr int kLargeView = 400, kDescription = 404, kCountLine = 405, kHint = 406, kFrame = 500, kCells = 22000;
// Ids below this are the top bar's, which outlive the page.
constexpr int kPageIds = 10;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kDarkRed = 0x990000;

// Both tables hold each card from 0 to 19 once and in the same reading order, so a cell's running
// index means the same card in either shape: index 13 is card 16 in both. Cells are keyed by that
// index, so an edit to one table's order must be made in the other too.
const std::vector<std::vector<int>> kThreeRows = {
    {0, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {16, 19, 14, 13, 15, 18, 17}};
const std::vector<std::vector<int>> kFourRows = {
    {0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 12, 16, 19}, {14, 13, 15, 18, 17}};

// The order of these calls within a frame is the stacking order: what is raised later lies on top.
void Raise(const std::shared_ptr<DisplayNode>& node) {
  if (node) TheStage().Add(node);
}

// Looks up with find, not [], because [] would insert an empty entry and the count() tests would
// then take the widget as built.
std::shared_ptr<DisplayNode> At(const std::unordered_map<int, std::shared_ptr<DisplayNode>>& table, int id) {
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second;
}

void Show(const std::shared_ptr<DisplayNode>& node, bool on) {
  if (node) node->visible = on;
}

// An id outside the table counts as none held, so -1 for no card can be passed.
int Held(int card) {
  return card >= 0 && card < static_cast<int>(Global::cards_num.size()) ? Global::cards_num[card] : 0;
}

// The largest uniform scale at which `w` x `h` fits `box_w` x `box_h`.
double FitScale(double w, double h, double box_w, double box_h) {
  // For example 200 x 300 into 100 x 120 gives min(0.5, 0.4) = 0.4. An empty source gives 1, which
  // avoids a division by zero.
  return w > 0 && h > 0 ? std::min(box_w / w, box_h / h) : 1;
}

}  // namespace

// ---- the usability rule of choose mode

int AppShell::CardUnusableReason(int card) const {
  // The reasons are tested in order and the first that applies is returned; 0 means the card can
  // be used. A card that is not held gives 1 even when the mode forbids it too.
  if (Held(card) <= 0) return 1;
  const auto& allowed = Global::card_allow_at_mode;
  // A card or mode with no entry in the table counts as forbidden, and the range tests must stay
  // ahead of the indexing.
  if (card < 0 || card >= static_cast<int>(allowed.size()) || playing_mode < 0 ||
      playing_mode >= static_cast<int>(allowed[card].size()) || !allowed[card][playing_mode]) {
    return 2;
  }
  // These two cards need two heroes on the field, backups not counted: with playing_hero_no 3 and
  // 2 backups one is left, so the reason is 3.
  if (card == C::card_4 || card == C::card_5) {
    const int backups = Global::player_backup;
    const int on_field = backups > 0 ? Global::playing_hero_no - backups : Global::playing_hero_no;
    if (on_field < 2) return 3;
  }
  return 0;
}

// Takes the result of CardUnusableReason. The text for 2 is put together around the name of the
// current mode, so it must be asked for while playing_mode is still that mode.
std::string AppShell::CardUnusableText(int reason) const {
  switch (reason) {
    case 1: return Txt("youhavecard2");
    case 2: return Txt("thiscardcannot") + Txt("playingmode" + std::to_string(playing_mode)) + Txt("thiscardcannot2");
    case 3: return Txt("thiscardneeds2onfield");
    default: return "";
  }
}

// A count badge drawn `badge_w` wide into the bottom-right corner of `face`,
// the count fitted into 90% of it.
void AppShell::DrawCardCount(Bitmap& face, int count, double badge_w) const {
  auto badge = art ? art->Make("card_num") : nullptr;
  // Without badge art the face keeps no count at all; the width test also guards the division
  // below.
  if (!badge || badge->Width() <= 0) return;
  HighQualityWhile high;
  const double s = badge_w / badge->Width(), bw = badge->Width() * s, bh = badge->Height() * s;
  // Both margins are measured on the face's width. On a face 200 wide with a badge 52 wide, x is
  // 200 - 6 - 52 = 142 and the gap below is 4.
  const double x = face.Width() - 0.03 * face.Width() - bw, y = face.Height() - 0.02 * face.Width() - bh;
  const ArtRect b = badge->Bounds();
  Matrix m;
  // The art's own origin is moved to 0,0 before scaling; otherwise its offset would be scaled
  // along and push the badge out of its corner.
  m.Translate(-b.x, -b.y);
  m.Scale(s, s);
  m.Translate(x, y);
  badge->DrawInto(face, m, nullptr, BlendMode::Normal, true);
  auto label = GenTextA(0.9 * bw, 0.9 * bh, std::to_string(count), Txt("font"), kBlack);
  const TextMetrics tm = MeasureText(*label);
  Matrix at;
  at.Translate(std::round(x + bw / 2 - tm.width / 2), std::round(y + bh / 2 - tm.height / 2));
  face.DrawText(*label, at);
}

// ---- the page

void AppShell::CardListRun() {
  // Read once, so the whole frame keeps to one mode even if a press below changes the page.
  const bool choose = gamesetup_page;
  const bool quiet = alertmsg.empty();  // while a message shows, nothing takes a press
  const double S = stageH;

  // Frame start.
  drawing = false;
  TheStage().background_argb = 0xFF000000;
  if (Runtime::Get().display->FrameRate() > defaultFrameRate + 1) Runtime::Get().display->SetFrameRate(defaultFrameRate);

  // Panels, just under the top border.
  const double full = std::ceil(S * (1 - gamemap_border_h_r));
  // py is taken from the full height, so the shortened panels keep their top edge and the free
  // strip opens at the bottom.
  double ph = full;
  if (TheStage().Height() > S) ph -= 0.01 * S;  // the banner strip stays free
  const double dw = std::ceil(ph / 1.7), gw = std::ceil(stageW - dw - 0.01 * S);
  const double px = stageW - dw, py = S - full, gx = 0;
  if (!ui_bm.count(kDetailPanel)) {
    // The counts must be loaded before any cell is built, since each cell has its count drawn into
    // its picture and is not drawn again while it exists.
    if (so) Global::LoadCardNum(*so);
    for (const auto& [id, w] : {std::pair{kDetailPanel, dw}, std::pair{kGridPanel, gw}}) {
      auto picture = Bitmap::Create(static_cast<int>(w), static_cast<int>(ph), true, 0);
      GenBoxBmpOnBmp(static_cast<int>(w), static_cast<int>(ph), *picture);
      ui_bmp[id] = picture;
      ui_bm[id] = TheStage().NewBitmapNode(picture);
      ui_bm[id]->SetPlacement(id == kDetailPanel ? px : gx, py);
    }
  }
  Raise(At(ui_bm, kDetailPanel));
  Raise(At(ui_bm, kGridPanel));

  // The map's top bar stays under the page, hidden.
  HideTopBar();

  // Back.
  {
    PlaceTitleCross(kBack);
    if (quiet && CheckPressButton(kBack, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true)) {
      if (!choose) {
        SetPage(c_gamemap);
      } else {
        // Going back from choose mode hands the setup the card it had before, not the one being
        // looked at here.
        CardListToSetup(gamesetup_card_was);
      }
    }
  }

  // Grid shape.
  const bool three = gw > (choose ? 1.38 : 1.104) * ph;
  // With ph 600 the three-row shape needs gw above 828 in choose mode and above 662.4 in browse
  // mode. The size test keeps the table from being copied anew every frame.
  if (three && cardlist.size() != 3) {
    cardlist = kThreeRows;
    cardlist_w = 7;
  } else if (!three && cardlist.size() != 4) {
    cardlist = kFourRows;
    cardlist_w = 5;
  }
  const int rows = static_cast<int>(cardlist.size());
  const double box_w = 0.94 * gw / cardlist_w, box_h = 0.85 * ph / rows;

  // Selection frame, hidden until a card is shown.
  if (!ui_bm.count(kFrame)) {
    if (auto clip = art ? art->Make("card_chosen_border") : nullptr) {
      // The same 0.95 fit into the same box as the cells get, so the frame matches them in size.
      const double s = 0.95 * FitScale(clip->Width(), clip->Height(), box_w, box_h);
      HighQualityWhile high;
      auto picture = Bitmap::Create(static_cast<int>(std::ceil(clip->Width() * s)),
                                    static_cast<int>(std::ceil(clip->Height() * s)), true, 0);
      const ArtRect b = clip->Bounds();
      Matrix m;
      m.Translate(-b.x, -b.y);
      m.Scale(s, s);
      clip->DrawInto(*picture, m, nullptr, BlendMode::Normal, true);
      ui_bmp[kFrame] = picture;
      ui_bm[kFrame] = TheStage().NewBitmapNode(picture);
      ui_bm[kFrame]->visible = false;
    }
  }
  const std::shared_ptr<DisplayNode> frame = At(ui_bm, kFrame);
  if (card_chosen < 0) Show(frame, false);

  // Cells, a row a frame.
  double pitch_x = box_w, pitch_y = box_h;
  int index = 0;
  for (int row = 0; row < rows; ++row) {
    bool built = false;
    const auto& cards = cardlist[row];
    for (size_t j = 0; j < cards.size(); ++j) {
      const int id = kCells + index + static_cast<int>(j), card = cards[j];
      // Cells built in earlier frames are skipped here but still placed and tested for presses by
      // the second loop.
      if (ui_bm.count(id)) continue;
      // Dimming is settled when the cell is built and stays in its picture.
      const bool dim = choose && CardUnusableReason(card) != 0;
      auto picture = CardShortFace(card, dim ? dimColorMatrix.get() : nullptr);
      if (!picture) continue;
      DrawCardCount(*picture, Held(card), 0.26 * picture->Width());
      const double s = 0.95 * FitScale(picture->Width(), picture->Height(), box_w, box_h);
      ui_bmp[id] = picture;
      auto node = TheStage().NewBitmapNode(picture);
      node->smoothing = true;
      // Only the scale matters here; the loop below sets the position.
      node->SetPlacement(0, 0, s, s);
      ui_bm[id] = node;
      built = true;
    }
    if (row == 0) {
      if (DisplayNode* first = AppShell::Widget(ui_bm, kCells)) {
        // The first row is built before this point, so its first cell can give the spacing for all
        // rows. With a box 140 wide and a cell 100 wide the pitch becomes 120, which draws the
        // grid together around the panel's centre.
        pitch_x = std::min(box_w, 1.2 * DisplayedWidth(*first));
        pitch_y = std::min(box_h, 1.2 * DisplayedHeight(*first));
      }
    }
    const double left = gx + (gw - cardlist_w * pitch_x) / 2, top = py + (ph - rows * pitch_y) / 2;
    // Half a pitch centres a row that is one card short, as the six-card row among sevens; a row
    // shorter by more would need a larger shift.
    const double shift = static_cast<int>(cards.size()) < cardlist_w ? pitch_x / 2 : 0;
    for (size_t j = 0; j < cards.size(); ++j) {
      const int id = kCells + index + static_cast<int>(j), card = cards[j];
      auto node = At(ui_bm, id);
      if (!node) continue;
      const double cw = DisplayedWidth(*node), chh = DisplayedHeight(*node);
      const double cx = left + shift + (j + 0.5) * pitch_x, cy = top + (row + 0.5) * pitch_y;
      node->matrix.tx = cx - cw / 2;
      node->matrix.ty = cy - chh / 2;
      const bool inside = touchx >= node->matrix.tx && touchx <= node->matrix.tx + cw && touchy >= node->matrix.ty &&
                          touchy <= node->matrix.ty + chh;
      // The alpha doubles as the pressed mark: 0.98 keeps a held finger from choosing again, and
      // it returns to 1 once the finger lifts or leaves the cell. The card is chosen on the press,
      // not on the release.
      if (quiet && inside && NewPress() && node->alpha == 1) {
        touchcount0 = touchcount;
        node->alpha = 0.98;
        card_chosen = card;
        G::PlaySfx(G::_sfx_click2);
      } else if (node->alpha < 1 && (touchcount == 0 || !inside)) {
        node->alpha = 1;
      }
      Raise(node);
      // Raised straight after its own cell, so the frame lies over that cell and below those
      // placed later.
      if (card == card_chosen && frame) {
        frame->matrix.tx = cx - DisplayedWidth(*frame) / 2;
        frame->matrix.ty = cy - DisplayedHeight(*frame) / 2;
        frame->visible = true;
        Raise(frame);
      }
    }
    index += static_cast<int>(cards.size());
    // The break comes after the row is placed, so a new row appears in the frame that built it.
    // The drawing flag holds the large view, its texts and the hint back until no row had to be
    // built.
    if (built) {
      drawing = true;
      break;
    }
  }

  // Another card: its large view and texts go.
  if (card_chosen != card_chosen0) {
    // Also puts off building the new large view to a later frame.
    drawing = true;
    UIClear(400, 499);
    UITextClear(400, 419);
    // The notice's id, 115, is outside the ranges above, so it needs a clear of its own.
    UITextClear(kNotice, kNotice);
  }

  // Large view.
  const bool shown = card_chosen >= 0 && card_chosen < 20;
  if (shown && !ui_bm.count(kLargeView) && !drawing) {
    drawing = true;
    if (auto picture = CardTallFace(card_chosen)) {
      // Smaller than on the cells: the description's box reaches near the corner.
      DrawCardCount(*picture, Held(card_chosen), 0.17 * picture->Width());
      // Height decides first, then width caps it. With ph 600, dw 353 and a picture of 268 x 435,
      // browse mode asks for 1.172, which is 314 wide and over the limit of 296.5, so s drops to
      // 1.106; choose mode's 1.0 stays.
      double s = (choose ? 0.725 : 0.85) * ph / picture->Height();
      if (picture->Width() * s > 0.84 * dw) s = 0.84 * dw / picture->Width();
      ui_bmp[kLargeView] = picture;
      auto node = TheStage().NewBitmapNode(picture);
      node->smoothing = true;
      node->SetPlacement(px + dw / 2 - picture->Width() * s / 2, py + (choose ? 0.035 : 0.06) * ph, s, s);
      ui_bm[kLargeView] = node;
    }
  }
  const std::shared_ptr<DisplayNode> large = At(ui_bm, kLargeView);
  Raise(large);
  // Without a large view these are all zero and mean nothing, so each step that uses them tests
  // `large` first.
  const double lx = large ? large->matrix.tx : 0, ly = large ? large->matrix.ty : 0;
  const double lw = large ? DisplayedWidth(*large) : 0, lh = large ? DisplayedHeight(*large) : 0;
  const double under_top = ly + lh, under_h = py + ph - under_top;

  // Description, at the size found for the card before when there is one.
  if (shown && large && !ui_texts.count(kDescription) && !drawing) {
    drawing = true;
    // In the tall face's units the box is 210 x 135 with its top at 279, and the text is centred
    // on its middle.
    const double bw = lw * 210 / 268, bh = lh * 135 / 435;
    std::shared_ptr<TextField> field;
    // A size already found for this card is used as it is, with the fitting switched off.
    if (auto known = cardlist_desc_font.find(card_chosen); known != cardlist_desc_font.end()) {
      field = CardDescriptionText(card_chosen, bw, bh, known->second, false);
    } else {
      const double start = CardDescriptionSize(bw, bh);
      bool fitted = false;
      field = CardDescriptionText(card_chosen, bw, bh, start, true, &fitted);
      cardlist_desc_font[card_chosen] = fitted ? start - 1 : field->size;
    }
    field->align = TextAlign::Center;
    auto node = TheStage().NewTextNode(field);
    node->SetPlacement(lx + lw / 2 - bw / 2, ly + lh * 279 / 435 + bh / 2 - DisplayedHeight(*node) / 2);
    ui_texts[kDescription] = node;
  }
  Raise(At(ui_texts, kDescription));

  // Browse mode: how many the player holds.
  if (!choose && shown && large && !ui_texts.count(kCountLine) && !drawing) {
    drawing = true;
    const int held = Held(card_chosen);
    const std::string text =
        held > 0 ? Txt("youhavecard0") + std::to_string(held) + Txt("youhavecard1") : Txt("youhavecard2");
    ShowUIText(kCountLine, text, kBlack, lx + 0.06 * lw, under_top + 0.2 * under_h, 0.88 * lw, 0.6 * under_h, "c");
  }
  Raise(At(ui_texts, kCountLine));

  // Choose mode: why the card cannot be used, or the choose button.
  if (choose && shown && large) {
    // Worked out anew each frame, so the notice and the button follow the current state.
    const int reason = CardUnusableReason(card_chosen);
    if (reason != 0) {
      ShowUIText(kNotice, CardUnusableText(reason), kDarkRed, px + 0.05 * dw, under_top + 0.05 * under_h, 0.9 * dw,
                 0.9 * under_h, "c");
    } else {
      UITextClear(kNotice, kNotice);
    }
    if (!buttons_bm.count(kChoose)) {
      // The sizes are in hundredths of the stage: 90 * dw / stageW is 90% of the panel's width,
      // and under_h * 100 / S is the whole strip under the card.
      AddLabelledButton(kChoose, "box_choose_button", 90 * dw / stageW, under_h * 100 / S, "choosethiscard", 0.65, 0.8,
                        0.64, 0.46);
      if (auto normal = buttons_bmp[kChoose]) {
        ui_bmp[kChoose] = normal->Clone();
        ui_bm[kChoose] = TheStage().NewBitmapNode(ui_bmp[kChoose]);
      }
    }
    const bool offered = reason == 0;
    // The button and its copy are shown and hidden together; the copy exists for BlinkButton.
    Show(At(buttons_bm, kChoose), offered);
    Show(At(ui_bm, kChoose), offered);
    if (offered && buttons_bm.count(kChoose)) {
      buttons_x[kChoose] = px + dw / 2;
      buttons_y[kChoose] = under_top + under_h / 2;
      PosButton(kChoose);
      Raise(buttons_bm[kChoose]);
      BlinkButton(ui_bm[kChoose], buttons_bm[kChoose], 0, 0.4);
      // The Back button may have changed the page earlier in this frame; the page test stops a
      // second choice from overriding it.
      if (quiet && page == c_cardlist &&
          CheckPressButton(kChoose, false, 1.3, true, nullptr, true, G::_sfx_click2, true)) {
        CardListToSetup(card_chosen);
      }
    }
  } else if (choose) {
    Show(At(buttons_bm, kChoose), false);
    Show(At(ui_bm, kChoose), false);
  }

  // The hint while no card is shown.
  if (!shown && !ui_texts.count(kHint) && !drawing) {
    ShowUIText(kHint, Txt("taponcard"), kBlack, px + 0.1 * dw, py + 0.25 * ph, 0.8 * dw, 0.5 * ph, "c");
  }
  Show(At(ui_texts, kHint), !shown);
  if (!shown) Raise(At(ui_texts, kHint));

  // Choose mode: no card at all.
  if (choose) {
    if (!buttons_bm.count(kNoCard) && !drawing) {
      AddLabelledButton(kNoCard, "box_unchoose_button", 90 * dw / stageW, 14 * ph / S, "choosenocard", 0.65, 0.8, 0.64,
                        0.46);
    }
    if (auto button = At(buttons_bm, kNoCard)) {
      // This button and the large view exclude each other, as both use the same panel.
      button->visible = !shown;
      if (!shown) {
        buttons_x[kNoCard] = px + dw / 2;
        buttons_y[kNoCard] = py + 0.85 * ph;
        PosButton(kNoCard);
        Raise(button);
        if (quiet && page == c_cardlist &&
            CheckPressButton(kNoCard, false, 1.3, true, nullptr, true, G::_sfx_click2, true)) {
          // -1 stands for playing without a card.
          CardListToSetup(-1);
        }
      }
    }
  }

  // Title.
  ShowUIText(kTitle, Txt(choose ? "usemagiccard" : "cardlist"), kWhite, 0, TopTitleY(), stageW, TopTitleH(), "c");

  // The card shown this frame, for the next frame's change test.
  card_chosen0 = card_chosen;

  // A message waits: shown here, the page's controls wait for its OK.
  if (!alertmsg.empty()) AlertRun();

  // Leaving.
  if (page != c_cardlist) {
    // Done after card_chosen0 was stored, so the next visit starts with no card shown and its
    // change test clears any leftovers of the last one.
    card_chosen = -1;
    Runtime::Get().display->SetFrameRate(defaultFrameRate);
    ClearGameMap();
    UITextClear(kPageIds);
    ButtonsClear(kPageIds);
    UIClear(kPageIds);
  }

  // The press is used up.
  touched = released = false;
}

// Called in the middle of CardListRun: the page changes at once, and the clearing follows at the
// end of that same frame. The card is stored in both places before the rule parameters are cleared
// and set again, so they are never rebuilt while the old choice stands.
void AppShell::CardListToSetup(int card) {
  SetPage(c_gamesetup);
  gamesetup_card = card;
  Global::gamesetup_card = card;
  Global::ClearRuleParameters();
  Global::SetRuleParameters(playing_act, playing_mode, playing_round);
}
