/*
 * Builds and drives the shell's on-screen widgets: texts, buttons, framed boxes and pictures cut
 * from clips. Widgets sit in tables keyed by an integer id. The adding methods build a node on the
 * first call for an id and afterwards only put that same node back on the stage, so changed
 * arguments count again once the id has been cleared. PosButton places a button around its centre
 * in buttons_x and buttons_y, and CheckPressButton tests the touch against that same centre,
 * keeping the pressed state in the node's alpha.
 */
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/Runtime.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// GetMCbmps takes its smoothing from this, so a caller holding a HighQualityWhile gets smoothed
// frames.
bool HighQuality() { return TheStage().quality >= StageQuality::High; }

// The length of the transformed x axis, so rotation does not change it and mirroring does not make
// it negative: a = 0, b = 2 gives 2.
double NodeScale(const Matrix& m) { return std::hypot(m.a, m.b); }
double NodeScaleY(const Matrix& m) { return std::hypot(m.c, m.d); }

// An id without an entry gives NaN. Comparisons with NaN are false, so a button whose centre was
// never set cannot be hit in CheckPressButton.
double ValueAt(const std::unordered_map<int, double>& table, int id) {
  auto it = table.find(id);
  return it == table.end() ? std::nan("") : it->second;
}

template <class Table>
void EraseRange(Table& table, int from, int to) {
  std::erase_if(table, [from, to](const auto& entry) { return entry.first >= from && entry.first <= to; });
}

}  // namespace

// The pointer is borrowed: the table keeps ownership, so it must not be held across a clear.
DisplayNode* AppShell::Widget(const std::unordered_map<int, std::shared_ptr<DisplayNode>>& table, int id) {
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second.get();
}

// Size on the stage, after the node's own scale. When a node has both a bitmap and a text, the
// text's measured width wins.
double AppShell::DisplayedWidth(const DisplayNode& node) {
  double w = 0;
  if (node.bitmap) w = node.bitmap->Width();
  if (node.text) w = MeasureText(*node.text).width;
  return w * NodeScale(node.matrix);
}

double AppShell::DisplayedHeight(const DisplayNode& node) {
  double h = 0;
  if (node.bitmap) h = node.bitmap->Height();
  if (node.text) h = MeasureText(*node.text).height;
  return h * NodeScaleY(node.matrix);
}

// ---- texts

std::shared_ptr<TextField> AppShell::GenTextA(double width, double height, const std::string& text,
                                              const std::string& font, uint32_t colour, std::optional<bool> bold,
                                              bool centred) const {
  return G::GenTextA(width, height, text, font, colour, bold, centred, false);
}

// The box is given in percent of the stage: 35 on a stage 800 wide makes a field 280 wide.
std::shared_ptr<TextField> AppShell::GenText(double widthPercent, double heightPercent, const std::string& text,
                                             const std::string& font, uint32_t colour, std::optional<bool> bold,
                                             bool centred) const {
  return GenTextA(widthPercent * stageW / 100, heightPercent * stageH / 100, text, font, colour, bold, centred);
}

// Text, colour and place are used only when the id is new; for an existing id the call just shows
// the old node again. UITextClear has to drop the id before a different text can appear under it.
void AppShell::ShowUIText(int id, const std::string& text, uint32_t colour, double x, double y, double width,
                          double height, const std::string& align) {
  auto& node = ui_texts[id];
  if (!node) {
    auto field = GenTextA(width, height, text, Txt("font"), colour, std::nullopt, align == "c");
    const TextMetrics m = MeasureText(*field);
    node = TheStage().NewTextNode(field);
    // Any align other than "l" centres the measured text in the box: x = 100, width = 200 and a
    // text 80 wide give left = 160. Vertically it is centred in both cases.
    const double left = align == "l" ? x : x + width / 2 - m.width / 2;
    node->SetPlacement(left, y + height / 2 - m.height / 2);
  }
  TheStage().Add(node);
}

void AppShell::ShowLoading() {
  if (!loadingtext) loadingtext = TheStage().NewTextNode(GenText(35, 11, Txt("loading"), Txt("font"), 0xFFFFFF, std::nullopt, true));
  TheStage().Add(loadingtext);
  // The text is set again on each call, because the node is kept and the table's wording may have
  // changed since it was made. This has to precede the placement, which measures the new text.
  loadingtext->text->text = Txt("loading");
  loadingtext->SetPlacement((stageW - DisplayedWidth(*loadingtext)) / 2, (stageH - DisplayedHeight(*loadingtext)) / 2);
  loadingtext->visible = true;
}

// ---- buttons

void AppShell::AddButton(int id, const std::string& symbol, double widthPercent, double heightPercent, double glow) {
  auto& node = buttons_bm[id];
  if (!node) {
    auto clip = art ? art->Make(symbol) : nullptr;
    if (!clip) {
      trace::Write("button " + std::to_string(id) + ": no art \"" + symbol + "\"");
      // The lookup above has already inserted an empty entry. Taking it out lets a later call try
      // again; `node` refers to that entry and must not be touched after this.
      buttons_bm.erase(id);
      return;
    }
    HighQualityWhile high;
    const double w = clip->Width(), h = clip->Height();
    // Fits the width first, then shrinks if the height is over its limit, keeping the proportions.
    // On an 800 by 480 stage with 50 and 10 percent, a 200 by 100 clip starts at scale 2, is 200
    // high against a limit of 48, and ends at 0.48, or 96 by 48.
    double scale = w > 0 ? stageW * widthPercent / 100 / w : 1;
    if (h * scale > stageH * heightPercent / 100 && h > 0) scale = stageH * heightPercent / 100 / h;
    const ArtRect b = clip->Bounds();
    Matrix m;
    // The bounds need not start at the origin, so their corner is moved to 0,0 before scaling;
    // otherwise part of the art could fall outside the bitmap.
    m.Translate(-b.x, -b.y);
    m.Scale(scale, scale);
    const int pw = static_cast<int>(std::ceil(w * scale)), ph = static_cast<int>(std::ceil(h * scale));
    auto normal = Bitmap::Create(pw, ph, true, 0);
    clip->DrawInto(*normal, m, nullptr, BlendMode::Normal, true);
    auto on = Bitmap::Create(pw, ph, true, 0);
    clip->DrawInto(*on, m, nullptr, BlendMode::Normal, true);
    ColorTransform shine;
    shine.alpha_mul = glow;
    // The highlight is the same art added on top of itself, with `glow` as the strength of the
    // second layer; 0 leaves it equal to the normal picture.
    clip->DrawInto(*on, m, &shine, BlendMode::Add, true);
    buttons_bmp[id] = normal;
    buttons_on_bmp[id] = on;
    node = TheStage().NewBitmapNode(normal);
  }
  TheStage().Add(node);
}

// Unlike AddButton this scales the node and not the pixels, and both states share one picture, so
// pressing shows no change of image. The last argument is ignored.
void AppShell::AddButtonBitmap(int id, const std::string& pictureSymbol, double widthPercent, double heightPercent,
                               double) {
  auto& node = buttons_bm[id];
  if (!node) {
    auto picture = art ? art->Picture(pictureSymbol) : nullptr;
    if (!picture) {
      buttons_bm.erase(id);
      return;
    }
    double scale = stageW * widthPercent / 100 / picture->Width();
    if (picture->Height() * scale > stageH * heightPercent / 100) scale = stageH * heightPercent / 100 / picture->Height();
    buttons_bmp[id] = picture;
    buttons_on_bmp[id] = picture;
    node = TheStage().NewBitmapNode(picture);
    node->smoothing = true;
    node->SetPlacement(0, 0, scale, scale);
  }
  TheStage().Add(node);
}

void AppShell::AddButtonWithBMP(int id, std::shared_ptr<Bitmap> normal, std::shared_ptr<Bitmap> highlighted) {
  auto& node = buttons_bm[id];
  if (!node) {
    // Copied here before the pointer is moved into the node below; the other order would store an
    // empty pointer.
    buttons_bmp[id] = normal;
    buttons_on_bmp[id] = std::move(highlighted);
    node = TheStage().NewBitmapNode(std::move(normal));
  }
  TheStage().Add(node);
}

// Turns the stored centre into the top left corner the matrix needs. It uses the current displayed
// size, so call it again after the size or the centre changes.
void AppShell::PosButton(int id) {
  auto it = buttons_bm.find(id);
  if (it == buttons_bm.end() || !it->second) return;
  DisplayNode& node = *it->second;
  node.matrix.tx = ValueAt(buttons_x, id) - DisplayedWidth(node) / 2;
  node.matrix.ty = ValueAt(buttons_y, id) - DisplayedHeight(node) / 2;
}

// Call it once per frame for a button. A new press inside lowers alpha from 1 to 0.99, which marks
// the button as held; with onPress the result comes at that moment, otherwise when the touch ends
// while still inside. Sliding off restores alpha to 1 and so cancels the press. A disabled button
// plays a different sound and returns false.
bool AppShell::CheckPressButton(int id, bool, double hitScale, bool enabled, const DisplayNode* extraText,
                                bool highlight, int sound, bool onPress) {
  // Only the dimming feedback is built: no page asks for the shrinking one.
  auto it = buttons_bm.find(id);
  if (it == buttons_bm.end() || !it->second) return false;
  DisplayNode& node = *it->second;
  const double cx = ValueAt(buttons_x, id), cy = ValueAt(buttons_y, id);
  // hitScale widens or narrows the touch area around the centre: a button 100 wide with 1.2 reacts
  // within 60 to either side. The edge itself does not count.
  const double hw = DisplayedWidth(node) * hitScale / 2, hh = DisplayedHeight(node) * hitScale / 2;
  bool inside = std::fabs(touchx - cx) < hw && std::fabs(touchy - cy) < hh;
  // A touch on the caption counts as one on the button; its matrix holds its top left corner, not
  // its centre.
  if (!inside && extraText) {
    const double ex = extraText->matrix.tx, ey = extraText->matrix.ty;
    inside = touchx > ex && touchx < ex + DisplayedWidth(*extraText) && touchy > ey &&
             touchy < ey + DisplayedHeight(*extraText);
  }
  if (!inside) {
    node.bitmap = buttons_bmp[id];
    node.alpha = 1;
    return false;
  }
  auto sounds = [&] { G::PlaySfx(enabled ? sound : G::_sfx_brick_burst); };
  // Alpha is tested before it is lowered below, so the highlighted picture appears from the call
  // after the press.
  if (highlight && node.alpha < 1) node.bitmap = buttons_on_bmp[id];
  if (node.alpha == 1 && NewPress()) {
    node.alpha = 0.99;
    if (onPress) {
      touchcount0 = touchcount;
      sounds();
      return enabled;
    }
  }
  if (node.alpha < 1 && touchcount == 0) {
    // Moves the stored touch to the stage corner, so that the finished press does not keep hitting
    // a button that lies elsewhere.
    touchx = 0;
    touchy = 0;
    if (!onPress) {
      sounds();
      return enabled;
    }
  }
  return false;
}

// ---- clearing

void AppShell::ButtonsClear(int from, int to) {
  Stage& stage = TheStage();
  if (from == 0 && to == 99999) {
    for (auto& [id, node] : buttons_bm)
      if (node) stage.Remove(node);
    buttons_bm = {};
    buttons_bmp = {};
    buttons_on_bmp = {};
    return;
  }
  for (auto& [id, node] : buttons_bm)
    if (id >= from && id <= to && node) stage.Remove(node);
  EraseRange(buttons_bm, from, to);
  EraseRange(buttons_bmp, from, to);
  EraseRange(buttons_on_bmp, from, to);
}

void AppShell::UIClear(int from, int to) {
  Stage& stage = TheStage();
  for (auto& [id, node] : ui_bm)
    if (id >= from && id <= to && node) stage.Remove(node);
  if (from == 0 && to == 99999) {
    ui_bm = {};
    ui_bmp = {};
    return;
  }
  EraseRange(ui_bm, from, to);
  EraseRange(ui_bmp, from, to);
}

void AppShell::UITextClear(int from, int to) {
  Stage& stage = TheStage();
  for (auto& [id, node] : ui_texts)
    if (id >= from && id <= to && node) stage.Remove(node);
  if (from == 0 && to == 99999) {
    ui_texts = {};
    return;
  }
  EraseRange(ui_texts, from, to);
}

// ---- stage operations

void AppShell::AddChildIfNotContains(const std::shared_ptr<DisplayNode>& object, int depth) {
  thisAddChild(object, depth);
}

void AppShell::RemoveChildIfContainsTextField(const std::shared_ptr<DisplayNode>& textField) {
  if (textField && TheStage().Contains(textField)) TheStage().Remove(textField);
}

void AppShell::RemoveChildIfContainsBitmap(const std::shared_ptr<DisplayNode>& bitmap) {
  if (bitmap && TheStage().Contains(bitmap)) TheStage().Remove(bitmap);
}

// The argument cannot be changed through its const reference, so the null is returned for the
// caller to assign to its own pointer.
std::shared_ptr<DisplayNode> AppShell::RemoveAndNullBitmap(const std::shared_ptr<DisplayNode>& bitmap) {
  RemoveChildIfContainsBitmap(bitmap);
  return nullptr;
}

// ---- frames and drawing

void AppShell::GenBoxBmpOnBmp(int width, int height, Bitmap& target) {
  auto box = art ? art->Make("ui_box") : nullptr;
  if (!box) return;
  HighQualityWhile high;
  const double e = BoxFrameWidth();
  auto part = [&](const char* name) {
    auto c = box->Child(name);
    if (!c) trace::Write(std::string("ui_box: no part ") + name);
    return c;
  };
  // Width and height are set at rotation 0, so `length` runs along the part's own x axis; the turn
  // comes last and swings it into place.
  auto edge = [&](const char* name, double length, double x, double y, double rotation) {
    if (auto c = part(name)) {
      c->SetRotation(0);
      c->SetWidth(length);
      c->SetHeight(e);
      c->SetX(x);
      c->SetY(y);
      c->SetRotation(rotation);
    }
  };
  double s = 1;
  if (auto body = part("body")) {
    body->SetWidth(width);
    body->SetHeight(height);
  }
  edge("c8", width, 0, 0, 0);
  // The top edge has just been set to the frame's thickness, so its vertical scale tells how much
  // to scale the corners to match. The corners therefore have to come after it.
  if (auto c8 = part("c8")) s = c8->ScaleY();
  auto corner = [&](const char* name, double x, double y) {
    if (auto c = part(name)) {
      c->SetScale(s);
      c->SetX(x);
      c->SetY(y);
    }
  };
  corner("c7", 0, 0);
  // Clockwise from here, edges start at the corner where the previous side ended. For a 200 by 100
  // box this one is 100 long, starts at 200,0 and is turned 90 degrees to run down the right side.
  edge("c6", height, width, 0, 90);
  corner("c9", width, 0);
  edge("c2", width, width, height, 180);
  corner("c3", width, height);
  edge("c4", height, 0, height, 270);
  corner("c1", 0, height);
  box->DrawInto(target, Matrix{}, nullptr, BlendMode::Normal, true);
}

void AppShell::GenBoxBmp(int width, int height) {
  box_bmp = Bitmap::Create(width, height, true, 0);
  GenBoxBmpOnBmp(width, height, *box_bmp);
}

void AppShell::DrawRect(Bitmap& target, int x, int y, int width, int height, uint32_t lineColour, double lineAlpha,
                        uint32_t fill) {
  Shape shape;
  // The value 123 stands for no fill, so that exact colour cannot be used as one. Other fills are
  // fully opaque whatever lineAlpha says.
  if (fill != 123) {
    ShapePath inside;
    inside.fill.argb = 0xFF000000 | (fill & 0xFFFFFF);
    inside.commands.push_back(PathCommand{PathCommand::Op::Rect, double(x), double(y), double(width), double(height)});
    shape.paths.push_back(inside);
  }
  ShapePath line;
  line.fill.kind = Fill::Kind::None;
  const double a = std::clamp(lineAlpha, 0.0, 1.0);
  // Alpha goes into the top byte: 0.5 becomes 128, or 0x80.
  line.stroke = Stroke{1, (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (lineColour & 0xFFFFFF)};
  // The line's centre on the half pixel keeps it one pixel wide.
  line.commands.push_back(PathCommand{PathCommand::Op::Rect, x + 0.5, y + 0.5, double(width), double(height)});
  shape.paths.push_back(line);
  target.DrawShape(shape, Matrix{}, nullptr, BlendMode::Normal, nullptr, false);
}

// Returns the box in the coordinates of the clip's parent, and leaves the clip stopped at the
// label.
ArtRect AppShell::GetMCbounds(ArtClip& clip, const std::string& label) {
  clip.StopAt(label);
  const ArtRect b = clip.Bounds();
  const Matrix m = clip.Placement();
  const double xs[4] = {b.x, b.x + b.width, b.x, b.x + b.width};
  const double ys[4] = {b.y, b.y, b.y + b.height, b.y + b.height};
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  // All four corners are mapped, because a turned clip can have its extremes at any of them: a 10
  // by 20 box turned by 90 degrees comes out 20 by 10.
  for (int i = 0; i < 4; ++i) {
    x0 = std::min(x0, m.MapX(xs[i], ys[i]));
    x1 = std::max(x1, m.MapX(xs[i], ys[i]));
    y0 = std::min(y0, m.MapY(xs[i], ys[i]));
    y1 = std::max(y1, m.MapY(xs[i], ys[i]));
  }
  return ArtRect{x0, y0, x1 - x0, y1 - y0};
}

std::vector<std::shared_ptr<Bitmap>> AppShell::GetMCbmps(ArtClip& clip, const std::string& label, const Matrix& m,
                                                         int width, int height, ArtClip* overlay) {
  return GetMCbmps(clip, label, m, width, height, overlay, store_mod_2);
}

// Draws the frames from the label onward into bitmaps of equal size. With an overlay, a second
// pass from the label appends the frames again with the overlay on top, so the plain ones come
// first in the list. The overlay is not stepped here.
std::vector<std::shared_ptr<Bitmap>> AppShell::GetMCbmps(ArtClip& clip, const std::string& label, const Matrix& m,
                                                         int width, int height, ArtClip* overlay, int mod_2) {
  std::vector<std::shared_ptr<Bitmap>> out;
  const bool smooth = HighQuality();
  auto pass = [&](bool with_overlay) {
    if (!clip.StopAt(label)) trace::Write("GetMCbmps: " + clip.Name() + " has no label \"" + label + "\"");
    int n = 0;
    // A frame no more than 2 high ends the sequence, as does a step that jumps back to an earlier
    // frame. An unknown label is only traced, and drawing goes on from where the clip stands.
    while (clip.Height() > 2) {
      // With mod_2 0 frames 0, 2, 4 are kept, with 1 frames 1, 3, 5, and any other value keeps
      // them all. Five frames with mod_2 = 1 give two bitmaps.
      if (!((mod_2 == 0 || mod_2 == 1) && n % 2 != mod_2)) {
        auto bmp = Bitmap::Create(width, height, true, 0);
        clip.DrawInto(*bmp, m, nullptr, BlendMode::Normal, smooth);
        if (with_overlay) overlay->DrawInto(*bmp, m, nullptr, BlendMode::Normal, smooth);
        out.push_back(std::move(bmp));
      }
      const int before = clip.CurrentFrame();
      clip.Step();
      if (clip.CurrentFrame() < before) break;
      // n counts skipped frames too, so the limit is on frames visited, at most 201 in a pass. It
      // also ends a clip whose frame number never falls.
      if (++n > 200) {
        trace::Write("WARNING!!! more than 200 frames generated!!!  " + clip.Name());
        break;
      }
    }
  };
  pass(false);
  if (overlay) pass(true);
  return out;
}

void AppShell::BlinkButton(const std::shared_ptr<DisplayNode>& glow, const std::shared_ptr<DisplayNode>& button,
                           double phase, double maxAlpha, int) {
  if (!glow || !button) return;
  blink_t = static_cast<uint32_t>(Runtime::Get().clock->Milliseconds());
  // A cosine wave between 0 and 1 that repeats every 1500 milliseconds; `phase` shifts it in
  // milliseconds.
  blink_a = (std::cos((blink_t + phase) / 750 * Matrix::kPi) + 1) / 2;
  // Strong glows are cubed, which keeps them dim for longer between peaks. At blink_a = 0.5 a
  // maxAlpha of 0.8 gives 0.1, while 0.6 gives 0.3.
  const double a = maxAlpha >= 0.7 ? blink_a * blink_a * blink_a : blink_a;
  TheStage().Add(glow);
  glow->matrix.tx = button->matrix.tx;
  glow->matrix.ty = button->matrix.ty;
  glow->visible = true;
  glow->blend = BlendMode::Add;
  glow->alpha = a * maxAlpha;
}
