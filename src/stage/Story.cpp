#include "stage/Story.h"

#include <cstdlib>

#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "platform/codec/xml/Xml.h"
#include "stage/StoryXml.h"

using storyxml::Child;
using storyxml::ChildText;
using storyxml::ChildrenNamed;
using storyxml::Has;
using storyxml::Number;

namespace {

// A number element into an int field: the fraction cut toward zero; empty or
// non-numeric text gives 0.
void ReadInt(const xml::Element& e, const char* name, int& f, int absent) {
  auto t = ChildText(e, name);
  f = t ? ToInt32(Number(*t)) : absent;
}

void ReadText(const xml::Element& e, const char* name, std::optional<std::string>& f,
              std::optional<std::string> absent) {
  auto t = ChildText(e, name);
  f = t ? t : absent;
}

}  // namespace

void DramaTalk::LoadDramaTalk(const xml::Element& e) {
  s = ChildText(e, "s");
  n = s;
  if (auto own = ChildText(e, "n")) n = own;
  ReadInt(e, "i", i, 0);
  auto app = ChildText(e, "a");
  a = app ? *app : "0";
  ReadInt(e, "team", team, 0);
  txt.clear();
  for (const char* code : {"en", "b5"}) {
    if (auto t = ChildText(e, code)) txt[code] = *t;
  }
}

void DramaA::LoadDramaA(const xml::Element& e) {
  ReadText(e, "id", id, std::string());
  ReadInt(e, "x", x, -1);
  ReadInt(e, "z", z, 0);
  ReadInt(e, "y", y, -1);
  ReadInt(e, "f", f, -1);
  ReadInt(e, "t", t, -2);
  ReadInt(e, "c", c, -1);
  ReadText(e, "ac", ac, std::nullopt);
  ReadText(e, "wac", wac, std::nullopt);
}

void DramaAction::LoadDramaAction(const xml::Element& e) {
  if (const xml::Element* line = Child(e, "t")) {
    t = std::make_shared<DramaTalk>();
    t->LoadDramaTalk(*line);
    return;  // a spoken line leaves no room for moves
  }
  for (const xml::Element* m : ChildrenNamed(e, "a")) {
    if (!a) a.emplace();
    auto move = std::make_shared<DramaA>();
    move->LoadDramaA(*m);
    a->push_back(move);
  }
}

void DramaObj::LoadDramaObj(const xml::Element& e) {
  ReadText(e, "s", s, std::string());
  ReadText(e, "id", id, std::string());
  ReadText(e, "a", a, std::nullopt);
  ReadText(e, "ite", ite, std::nullopt);
  ReadText(e, "att", att, std::nullopt);
  ReadText(e, "rid", rid, std::nullopt);
  ReadInt(e, "f", f, 0);
  ReadInt(e, "t", t, 0);
  ReadInt(e, "x", x, 0);
  ReadInt(e, "y", y, 0);
  ReadInt(e, "z", z, 0);
  ReadInt(e, "c", c, -2);
}

void StoryDrama::LoadDrama(const xml::Element& e) {
  if (auto st = ChildText(e, "state")) state = *st;
  for (const xml::Element* child : ChildrenNamed(e, "o")) {
    if (!o) o.emplace();
    auto obj = std::make_shared<DramaObj>();
    obj->LoadDramaObj(*child);
    o->push_back(obj);
  }
  for (const xml::Element* child : ChildrenNamed(e, "a")) {
    if (!a) a.emplace();
    auto step = std::make_shared<DramaAction>();
    step->LoadDramaAction(*child);
    a->push_back(step);
  }
}

void StoryObj::LoadObj(const xml::Element& e) {
  auto ids = ChildrenNamed(e, "id");
  if (!ids.empty()) {
    id.emplace();
    for (const xml::Element* i : ids) id->push_back(i->Text());
  }
  ReadInt(e, "hp", hp, 100);
  allowsom = !Has(e, "nosom");
  ReadInt(e, "mp", mp, 0);
  ReadInt(e, "mmp", mmp, 0);
  ReadText(e, "h", h, std::nullopt);
  ReadText(e, "n", n, std::nullopt);
  ReadText(e, "po", po, std::nullopt);
  ReadText(e, "a", a, std::nullopt);
  ReadInt(e, "times", times, 1);
  ReadInt(e, "facing", facing, 1);
  ReadInt(e, "x", x, 0);
  ReadInt(e, "x1", x1, 0);
  ReadInt(e, "z", z, 0);
  ReadInt(e, "y", y, 0);
  if (Has(e, "zr")) ReadInt(e, "zr", zr, 0);
  if (Has(e, "grp")) ReadInt(e, "grp", grp, 0);
  if (Has(e, "bossGrp")) ReadInt(e, "bossGrp", bossGrp, -1);
  toHire = Has(e, "toHire");
  lie_invincible = Has(e, "linv");
  auto walker = ChildText(e, "wk");
  bool somersaults = false;
  if (!walker) {
    walker = ChildText(e, "wks");
    somersaults = true;
  }
  if (walker) {
    wk = walker;
    a = walker;
    hp = 50;
    allowsom = somersaults;
    if (Has(e, "hp")) ReadInt(e, "hp", hp, 50);
  } else {
    wk.reset();
  }
  if (x == 0) x = facing == 0 ? 1 : -1;
  auto ratios = ChildrenNamed(e, "ratio");
  if (!ratios.empty()) {
    ratio.emplace();
    for (const xml::Element* r : ratios) ratio->push_back(Number(r->Text()));
  }
}

void StoryBg::LoadBg(const xml::Element& e) {
  ReadText(e, "bgid", bgId, std::string());
  ReadInt(e, "x", x, 0);
  ReadInt(e, "z", z, 0);
  ReadInt(e, "y", y, 0);
  ReadInt(e, "facing", facing, 0);
}

void StoryBar::LoadBar(const xml::Element& e) {
  ReadInt(e, "left", left, -1234);
  ReadInt(e, "right", right, -1234);
  ReadInt(e, "bot", bot, -1234);
  ReadText(e, "bgm", bgm, std::nullopt);
  ReadText(e, "walk", walk, std::nullopt);
  ReadText(e, "effect", effect, std::nullopt);
  if (const xml::Element* b = Child(e, "bg")) {
    bg = std::make_shared<StoryBg>();
    bg->LoadBg(*b);
  }
  if (const xml::Element* d = Child(e, "drama")) {
    drama = std::make_shared<StoryDrama>();
    drama->LoadDrama(*d);
  }
  for (const xml::Element* child : ChildrenNamed(e, "obj")) {
    if (!obj) obj.emplace();
    auto entry = std::make_shared<StoryObj>();
    entry->LoadObj(*child);
    obj->push_back(entry);
  }
}

void Story::LoadStoryHeader(const xml::Element& e) {
  storyid = ChildText(e, "storyid").value_or("");
  bgid = ChildText(e, "bgid").value_or("");
  storyname.emplace();
  if (const xml::Element* names = Child(e, "storyname")) {
    for (const xml::Element* title : storyxml::Children(*names)) (*storyname)[title->Name()] = title->Text();
  }
}

void Story::LoadStoryBody(const xml::Element& root) {
  if (bodyLoaded) return;
  bodyLoaded = true;
  bar.clear();
  if (Has(root, "storylevel")) ReadInt(root, "storylevel", level, level);
  const std::string own_id = storyid.value_or("");
  for (const xml::Element* child : storyxml::Children(root)) {
    if (child->Name() == "storyid") {
      if (child->Text() != own_id) {
        trace::Write("warning 1443.  header " + own_id + " is loading body " + child->Text());
      }
    } else if (child->Name() == "bar") {
      auto b = std::make_shared<StoryBar>();
      b->LoadBar(*child);
      bar.push_back(b);
    }
  }
}
