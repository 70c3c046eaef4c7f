// The scene of the last step: background layers, objects far to near, the go
// arrow, the talk box, the tints and the story director's screen effects.
// Everything goes through the two pools of G; the few pictures made here stay
// in the static cache bmp. The only world state it changes is dark,
// yellowEffect and ff (and stunDx and the draw phases).
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/StageBitmapPool.h"
#include "core/TextPicture.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/api/Numeric.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/World.h"

namespace {

// Slots of the shared cache whose pictures are made here on first use. Slots 0, 1, 2 and 5 are
// used by bare number below, so a new slot must avoid those too.
constexpr int kTalkSlot = 3, kTitleSlot = 4, kRedSlot = 6, kAlertSlot = 7, kNameSlot = 13;
constexpr int kSmallestTalkSize = 5;
constexpr const char* kTalkSample = "It's been over a month now...  Guarding the gate these days gets";

// Averages the width and height ratios to a 960 by 540 stage: 1920 by 1080 gives 2, 1920 by 540
// gives 1.5.
double ScreenFactor() { return (World::stageW / 960.0 + World::stageH / 540.0) / 2; }

// A slot past the end reads as null, which Stretch and Overlay accept and skip.
std::shared_ptr<Bitmap> Slot(int i) {
  return i < static_cast<int>(World::bmp.size()) ? World::bmp[static_cast<size_t>(i)] : nullptr;
}

void SetSlot(int i, std::shared_ptr<Bitmap> picture) {
  if (static_cast<int>(World::bmp.size()) <= i) World::bmp.resize(static_cast<size_t>(i) + 1);
  World::bmp[static_cast<size_t>(i)] = std::move(picture);
}

// A plain-colour picture stretched over a screen area, on the stage pool or
// an overlay; nothing when the pool is used up or the slot is empty.
void Stretch(const std::shared_ptr<Bitmap>& picture, double x, double y, double w, double h, double alpha,
             bool overlay) {
  if (!picture) return;
  DisplayNode* node = overlay ? StageBitmapPool::TakeOverlay(picture) : StageBitmapPool::Take(picture);
  if (!node) return;
  node->SetPlacement(x, y, w / picture->Width(), h / picture->Height());
  // The clamp is needed because DrawStoryEffect passes values outside 0 to 1 for much of an
  // effect's range.
  node->alpha = std::clamp(alpha, 0.0, 1.0);
}

// The extra one percent runs past the right and bottom edges, so rounding leaves no uncovered
// strip there.
void FullScreen(const std::shared_ptr<Bitmap>& picture, double alpha) {
  Stretch(picture, 0, 0, 1.01 * World::stageW, 1.01 * World::stageH, alpha, true);
}

void Black(double alpha) { FullScreen(Slot(0), alpha); }

// Returns null for an empty picture or a used-up pool, so a caller that wants the node must test
// it. Unlike Stretch it keeps the picture's proportions and does not clamp alpha.
DisplayNode* Overlay(const std::shared_ptr<Bitmap>& picture, double x, double y, double scale = 1, double alpha = 1) {
  if (!picture) return nullptr;
  DisplayNode* node = StageBitmapPool::TakeOverlay(picture);
  if (!node) return nullptr;
  node->SetPlacement(x, y, scale, scale);
  node->alpha = alpha;
  node->smoothing = true;
  return node;
}

std::shared_ptr<Bitmap> MediaPicture(std::shared_ptr<Bitmap>& cache, const char* member) {
  if (!cache) cache = G_Assets::NewPicture(member);
  return cache;
}

// The talk line in the current language, else in English, else nothing.
std::string LineText(const DramaTalk& t) {
  if (auto it = t.txt.find(Global::lang); it != t.txt.end()) return it->second;
  if (auto it = t.txt.find("en"); it != t.txt.end()) return it->second;
  return "";
}

std::shared_ptr<Spt> SpeakerSprite(const DramaTalk& t) {
  if (!t.s) return nullptr;
  auto it = Global::sptHash.find(*t.s);
  return it == Global::sptHash.end() ? nullptr : it->second;
}

// The drawing-only world, made on first need with its fixed camera.
World& DrawingWorld(double x2) {
  // x2 counts only in the call that makes the world. Later calls return it with whatever camera
  // was set last, so each user sets its own before drawing.
  if (!World::dummyWorld) {
    World::dummyWorld = World::MakeDrawingWorld();
    World& d = *World::dummyWorld;
    d.scale = 1;
    d.sclX = d.sclY = 0;
    d.sclX2 = d.sclY2 = x2;
  }
  return *World::dummyWorld;
}

// An item layer's item: an item of the sprite "item" in the drawing-only world.
struct LayerItem : BgItemObj {
  std::shared_ptr<ObjI> item;
  void Run() override { item->Run(); }
  void Place(int x, int y, int z) override {
    // The two forms of each coordinate are written together, so the item can be drawn right after
    // being placed.
    item->x = item->ix = x;
    item->y = item->iy = y;
    item->z = item->iz = z;
  }
  void DrawCombinedOnStage() override { item->DrawCombinedOnStage(); }
};

}  // namespace

// Fills the two hooks through which Bg makes and views its item layers. DrawOnStage calls this
// before the first background drawing, and the test on createItemObj there keeps it from running
// again.
void World::PlugInBgItems() {
  Bg::createItemObj = [](const Bg_layer& layer) -> std::shared_ptr<BgItemObj> {
    auto sprite = Global::sptHash.find("item");
    auto group = Global::iteHash.find(layer.id);
    if (sprite == Global::sptHash.end() || !sprite->second || group == Global::iteHash.end()) return nullptr;
    World& d = DrawingWorld(99999);
    auto out = std::make_shared<LayerItem>();
    out->item = std::make_shared<ObjI>("dummy", &d, sprite->second, "", -1);
    out->item->SetA(group->second, C::_basic, C::_sky);
    out->item->setAGProperties();
    // The layer's yCenter value is used as the item's facing.
    out->item->facing = layer.yCenter;
    return out;
  };
  Bg::setItemCamera = [](double scale, double x1, double y1, double x2, double y2) {
    World& d = DrawingWorld(99999);
    d.scale = scale;
    d.sclX = x1;
    d.sclY = y1;
    d.sclX2 = x2;
    d.sclY2 = y2;
  };
}

// Draws each object and then, by recursion, whatever stands on it, so a stack is painted from the
// bottom up. The links must not form a loop, or the recursion would not end. The shared pointer
// keeps an object alive while its own drawing runs, and needs objects that are owned by one.
void World::DrawCombinedOnStageStandedBy(const std::vector<Obj*>& list) {
  for (Obj* o : list) {
    if (!o) continue;
    std::shared_ptr<Obj> keep = o->shared_from_this();
    o->DrawCombinedOnStage();
    if (!o->standedBy.empty()) DrawCombinedOnStageStandedBy(o->standedBy);
  }
}

namespace {

void DrawObject(const std::shared_ptr<Obj>& o) {
  auto* h = dynamic_cast<ObjH*>(o.get());
  // While G::fs is 0 the depth decides which characters draw themselves: iz 302 leaves 2 and does,
  // iz 304 leaves 4 and takes the combined way.
  if (h && G::draw_ren && G::fs2 > 0 && o->ren && (G::fs > 0 || o->iz % 6 < 3)) {
    h->DrawOnStage();
  } else {
    o->DrawCombinedOnStage();
  }
}

}  // namespace

void World::DrawOnStage() {
  const double W = stageW, H = stageH, k = ScreenFactor();
  drawdig2 = (drawdig2 + 1) % 2;
  drawdig4 = (drawdig4 + 1) % 4;
  // The sign flips with each picture, so an offset taken from stunDx swings from side to side.
  stunDx = -stunDx;

  if (bg) {
    if (!Bg::createItemObj) PlugInBgItems();
    // The background works in units twice the size of the world's, so positions are halved and the
    // scale doubled: sclX 400 at scale 0.5 is passed as 200 at scale 1.
    bg->DrawOnStage(static_cast<int>(sw), static_cast<int>(sh), ToInt32(sclX / 2), ToInt32(sclY / 2), scale * 2, true,
                    sh / 540.0);
  }

  for (size_t i = objZ.size(); i-- > 0;) {
    // The size is tested again because drawing may shorten the list, and the copied pointer keeps
    // the object alive meanwhile.
    if (i >= objZ.size()) continue;
    std::shared_ptr<Obj> o = objZ[i];
    di = static_cast<int>(i);
    // An object standing on another is skipped here, since it is drawn right after the one that
    // carries it.
    if (!o || o->standOn) continue;
    DrawObject(o);
    if (!o->standedBy.empty()) DrawCombinedOnStageStandedBy(o->standedBy);
  }
  for (size_t i = objT.size(); i-- > 0;) {
    if (i >= objT.size()) continue;
    std::shared_ptr<Obj> o = objT[i];
    di = static_cast<int>(i);
    if (!o || o->standOn) continue;
    DrawObject(o);
  }

  // Blinks in blocks of 20: shown from 1 to 19, hidden from 20 to 39, shown again from 40.
  if (goGoGo > 0 && (goGoGo / 20) % 2 == 0) {
    const auto arrow = goGoGoRight ? MediaPicture(goGoGo_RightBm, G_Assets::goGoGo_RightCls)
                                   : MediaPicture(goGoGo_LeftBm, G_Assets::goGoGo_LeftCls);
    if (arrow) {
      const double aw = arrow->Width() * k, ah = arrow->Height() * k;
      const double ax = goGoGoRight ? W * 940 / 960 - aw : W * 20 / 960;
      const double ay = gamepad_y == -1 ? H / 2 - ah / 2 : gamepad_y * 0.66 - ah / 2;
      Overlay(arrow, ax, ay, k);
    }
  }

  if (actionPerforming) DrawTalk();
  if (dark) FullScreen(Slot(0), 1);
  if (yellowEffect) FullScreen(Slot(5), 1);
  // Runs after the test of dark, so a change to dark made inside shows from the next picture on.
  if (storyEffect > 0) DrawStoryEffect();
}

void World::DrawTalk() {
  const double W = stageW, H = stageH, k = ScreenFactor();
  // Must come before the speaker is drawn, because that block uses dummyWorld without testing it.
  DrawingWorld(9999);
  if (!dramaAction || !dramaAction->t) return;
  const DramaTalk& t = *dramaAction->t;
  const std::shared_ptr<Spt> speaker = SpeakerSprite(t);
  Stretch(Slot(2), 0, 0.78 * H, 1.01 * W, 0.23 * H, 1, false);

  if (speaker) {
    World& d = *dummyWorld;
    d.scale = k;
    d.sclX = d.sclY = 0;
    d.sclX2 = d.sclY2 = 99999;
    dummyObj = std::make_shared<ObjH>("dummy", &d, speaker, "", t.team);
    ObjH& p = *dummyObj;
    // The camera scale is k, so stage positions are divided by it: a stage of 1920 by 1080 has k
    // 2, and 180 pixels become 90.
    p.x = 0.09375 * W / k;
    p.y = 0;
    p.z = 1.07 * H / k;
    p.facing = 0;
    p.isSoldier = true;
    p.LabelBig = -1;
    p.con = -2;
    p.SetA(C::_nor, C::_basic, C::_stand);
    p.SetApp(t.a);
    p.DrawCombinedOnStage();
    dummyObj = nullptr;
  }

  // -1 means not measured yet. The size that fits the sample line is then kept for all lines, so
  // short and long ones start from the same size.
  if (talktextsize == -1) {
    const double boxW = 0.74 * W * ((H / W) / 0.56 + 1) / 2;
    talktextsize = ToInt32(G::GenTextA(boxW, 0.1 * H, kTalkSample, "Arial", 0xFFFFFF, std::nullopt, true)->size);
  }
  const std::string text = LineText(t);
  const double u = H / 300;
  // The text pictures are costly to make, so they are rebuilt only when the line changes or its
  // slot is empty.
  if (!Slot(kTalkSlot) || talktext != text) {
    ff = false;
    TextField field;
    field.font = "Arial";
    field.size = talktextsize;
    field.color = speaker ? 0xFFFFFF : 0xFFFF44;
    field.multiline = true;
    field.word_wrap = true;
    field.auto_size = true;
    field.width = (speaker ? 0.65 : 0.72) * W;
    field.text = text;
    talktext = text;
    TextMetrics m = MeasureText(field);
    // The talk band holds about three lines; below the smallest size text
    // fitting uses, a longer line overflows instead of vanishing.
    while (m.height > 0.21 * H && field.size > kSmallestTalkSize) {
      // The lower bound also ends the loop: from size 6 the next try is 5, not 4, and the
      // condition then fails.
      field.size = std::max<double>(kSmallestTalkSize, field.size - 2);
      m = MeasureText(field);
    }
    if (!speaker && m.lines <= 1) field.align = TextAlign::Center;
    SetSlot(kTalkSlot, OutlinedTextPicture(field, u));
    if (speaker) {
      const std::string key = t.n.value_or(*t.s);
      TextField name;
      name.font = "Arial";
      name.size = talktextsize;
      name.color = 0xFFFFFF;
      name.multiline = false;
      // Falls back from the word for the key to the sprite's short name and last to its raw id, so
      // a speaker is never left without a label.
      name.text = Global::GetWord(key).value_or(Global::GetWordSN(*t.s).value_or(*t.s));
      TextMetrics nm = MeasureText(name);
      while (nm.width > 0.15 * W && name.size > kSmallestTalkSize) {
        name.size = std::max<double>(kSmallestTalkSize, name.size - 2);
        nm = MeasureText(name);
      }
      SetSlot(kNameSlot, OutlinedTextPicture(name, u));
    } else {
      // Without this the last speaker's name would stay cached beside a line that has none.
      SetSlot(kNameSlot, nullptr);
    }
  }
  if (const auto line = Slot(kTalkSlot)) {
    Overlay(line, (speaker ? 0.535 : 0.5) * W - line->Width() / 2.0, 0.89 * H - line->Height() / 2.0);
  }
  if (speaker) {
    if (const auto name = Slot(kNameSlot)) {
      Overlay(name, 0.09 * W - name->Width() / 2.0, H * 535 / 540 - name->Height());
    }
  }
}

// The thousands of storyEffect choose the effect and the rest is its tick, laid out to count down.
// In the 1000 range black rises from clear at 1000 + effectdur to almost full at 1001, where dark
// takes over and holds it; below 1000 it goes from full to clear. The tests for a single tick need
// a picture drawn at exactly that value.
void World::DrawStoryEffect() {
  const double W = stageW, H = stageH, k = ScreenFactor();
  const int e = storyEffect;
  const double fade = effectdur, fast = effectdurfast;
  if (e <= 999) {
    Black(e / fade);
    dark = false;
  } else if (e <= 1999) {
    Black((1000 + fade - e) / fade);
    if (e == 1001) dark = true;
  } else if (e >= 2000 && e <= 2099) {
    Black((e - 2000) / fade);
    dark = false;
  } else if (e >= 2100 && e <= 2199) {
    Black((e - 2100) / fast);
    dark = false;
  } else if (e >= 3000 && e <= 3099) {
    Black((3000 + fade - e) / fade);
    if (e == 3001) {
      dark = true;
      yellowEffect = false;
    }
  } else if (e >= 3100 && e <= 3199) {
    Black((3100 + fast - e) / fast);
    if (e == 3101) dark = true;
  } else if (e >= 4000 && e <= 4999) {
    // Counting down, the outer bars fade before the middle: with effectdur 25, tick 4020 has outer
    // at 0.4 and middle still at 1, and at 4010 the bars are gone.
    const double outer = e > 4025 ? 1 : (e - 4010) / fade;
    const double middle = e > 4015 ? 1 : (e - 4000) / fade;
    if (e > 4010) Stretch(Slot(0), 0, 0, 1.01 * W, 0.3 * H, outer, true);
    Stretch(Slot(1), 0, 0.3 * H, 1.01 * W, 0.4 * H, middle, true);
    if (e > 4010) Stretch(Slot(0), 0, 0.7 * H, 1.01 * W, 0.3 * H, outer, true);
    if (!Slot(kTitleSlot)) {
      std::string title;
      if (Global::storyChosen && Global::storyChosen->storyname) {
        const auto& names = *Global::storyChosen->storyname;
        if (auto it = names.find(Global::lang); it != names.end()) title = it->second;
        else if (auto en = names.find("en"); en != names.end()) title = en->second;
      }
      auto field = G::GenTextA(0.8 * W, 0.11 * H, title, "Arial", 0x000000, std::nullopt, true);
      const TextMetrics m = MeasureText(*field);
      // Rounding up keeps the last partial pixel row and column of the title.
      auto picture = Bitmap::Create(static_cast<int>(std::ceil(m.width)), static_cast<int>(std::ceil(m.height)), true, 0);
      picture->DrawText(*field, Matrix{});
      SetSlot(kTitleSlot, picture);
    }
    const auto title = Slot(kTitleSlot);
    Overlay(title, W / 2 - title->Width() / 2.0, H / 2 - title->Height() / 2.0, 1, middle);
  } else if (e >= 5000 && e <= 5999) {
    // Each picture holds for 25 ticks, with clear5 keeping everything from 5100 up; 5060 shows
    // clear3.
    const auto count = e >= 5100   ? MediaPicture(clear5Bm, G_Assets::clear5Cls)
                       : e >= 5075 ? MediaPicture(clear4Bm, G_Assets::clear4Cls)
                       : e >= 5050 ? MediaPicture(clear3Bm, G_Assets::clear3Cls)
                       : e >= 5025 ? MediaPicture(clear2Bm, G_Assets::clear2Cls)
                                   : MediaPicture(clear1Bm, G_Assets::clear1Cls);
    if (count) Overlay(count, W / 2 - count->Width() * k / 2, H * 5 / 540, k);
  } else if (e >= 6000 && e <= 6999) {
    // A plain colour needs no detail, so a tenth of the stage size is enough before stretching.
    if (!Slot(kRedSlot)) SetSlot(kRedSlot, Bitmap::Create(stageW / 10, stageH / 10, false, 0xFFFF0000));
    if (e == 6001) dark = true;
    // Lies under the red, so that when the red fades out below 6005 it uncovers black and not the
    // scene.
    if (e < 6010) Black(1);
    FullScreen(Slot(kRedSlot), e > 6020 ? (6025 - e) / fast : e < 6005 ? (e - 6000) / fast : 1);
    if (e > 6005 && e < 6020) FullScreen(Slot(1), e > 6015 ? (6020 - e) / fast : e < 6010 ? (e - 6005) / fast : 1);
  } else if (e >= 7000 && e <= 7999) {
    if (!Slot(kAlertSlot)) {
      // The tick matters only when the picture is made. Later ticks reuse it, so a new blinktext
      // appears only once the slot has been emptied.
      const double boxH = std::floor((e > 7250 ? 0.2 : 0.1) * H);
      const std::string text = blinkhtml ? "<font color='#FFFFFF'>" + blinktext + "</font>" : blinktext;
      auto field = G::GenTextA(0.8 * W, boxH, text, "Arial", blinkcolor, std::nullopt, true, blinkhtml);
      SetSlot(kAlertSlot, OutlinedTextPicture(*field, H / 200));
    }
    const auto alert = Slot(kAlertSlot);
    Overlay(alert, W / 2 - alert->Width() / 2.0, Global::storyMode ? H * 5 / 540 : 0.35 * H);
  }
}
