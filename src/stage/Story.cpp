/*
 * Turns story XML into records of bars, spawns and cut scenes: the loader of each record fills its
 * fields and hands child elements to the loader below, from body to bar and from there to spawn,
 * background or drama. Numbers pass through one range check, where a bad value is traced and then
 * replaced by the caller's default or left out. A story is read in two steps. The header gives ids
 * and titles; the body, read once, fills the bars and compares its id with the header's, so the
 * header has to come first.
 */
#include "stage/Story.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/api/ShortCut.h"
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

// What a story number can mean; anything outside is a damaged file, skipped
// so that no spawn count or world coordinate can run away.
struct Range {
  // Both ends belong to the range, so a value equal to lo or hi passes.
  double lo, hi;
};
constexpr Range kPosition{-100000, 100000};  // world units, far beyond any stage
constexpr Range kPercent{0, 10000};
constexpr Range kMana{0, 100000};
constexpr Range kTimes{0, 1000};
constexpr Range kSpawnFacing{-99, 1};
constexpr Range kFacing{0, 1};
constexpr Range kMoveFacing{-1, 1};
constexpr Range kTeam{-1, 99};
constexpr Range kMoveTeam{-2, 99};
constexpr Range kController{-3, 23};  // the scene codes, or one of the 24 participant slots
constexpr Range kGroup{0, 5};
constexpr Range kBossGroup{-1, 5};
constexpr Range kRatio{0, 20};
constexpr Range kLine{0, 1000000};
constexpr Range kLevel{0, 999999};

// A number in its range, or none after one trace line.
std::optional<double> Bounded(const char* name, const std::string& text, Range range) {
  const double v = Number(text);
  if (v >= range.lo && v <= range.hi) return v;
  trace::Write(std::string("story: <") + name + "> " + ShortCut(text, 40) + " is outside " +
               std::to_string(static_cast<int64_t>(range.lo)) + " to " + std::to_string(static_cast<int64_t>(range.hi)) +
               "; skipped");
  return std::nullopt;
}

// A number element into an int field: the fraction cut toward zero; empty or
// non-numeric text gives 0; a value out of its range counts as absent.
void ReadInt(const xml::Element& e, const char* name, int& f, int absent, Range range) {
  // An empty hp element therefore stores 0, while a missing one stores its default of 100; 20000
  // lies past kPercent and also ends as 100.
  auto t = ChildText(e, name);
  std::optional<double> v = t ? Bounded(name, *t, range) : std::nullopt;
  f = v ? ToInt32(*v) : absent;
}

// A present element is stored even when its text is empty; `absent` is used just for a missing
// one.
void ReadText(const xml::Element& e, const char* name, std::optional<std::string>& f,
              std::optional<std::string> absent) {
  auto t = ChildText(e, name);
  f = t ? t : absent;
}

}  // namespace

void DramaTalk::LoadDramaTalk(const xml::Element& e) {
  s = ChildText(e, "s");
  // The name key follows the sprite unless the line carries its own n element.
  n = s;
  if (auto own = ChildText(e, "n")) n = own;
  ReadInt(e, "i", i, 0, kLine);
  auto app = ChildText(e, "a");
  a = app ? *app : "0";
  ReadInt(e, "team", team, 0, kTeam);
  txt.clear();
  // A language without a child stays out of the map, so a lookup has to allow for a missing key.
  for (const char* code : {"en", "b5"}) {
    if (auto t = ChildText(e, code)) txt[code] = *t;
  }
}

// The numeric defaults lie inside their ranges, so a file may also write them out; afterwards an
// absent value and a written one look the same.
void DramaA::LoadDramaA(const xml::Element& e) {
  ReadText(e, "id", id, std::string());
  ReadInt(e, "x", x, -1, kPosition);
  ReadInt(e, "z", z, 0, kPosition);
  ReadInt(e, "y", y, -1, kPosition);
  ReadInt(e, "f", f, -1, kMoveFacing);
  ReadInt(e, "t", t, -2, kMoveTeam);
  ReadInt(e, "c", c, -1, kController);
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
    // The list is created with the first move, so an action without moves leaves it unset rather
    // than empty. The other optional lists here are built the same way.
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
  ReadInt(e, "f", f, 0, kFacing);
  ReadInt(e, "t", t, 0, kTeam);
  ReadInt(e, "x", x, 0, kPosition);
  ReadInt(e, "y", y, 0, kPosition);
  ReadInt(e, "z", z, 0, kPosition);
  ReadInt(e, "c", c, -2, kController);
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
  ReadInt(e, "hp", hp, 100, kPercent);
  allowsom = !Has(e, "nosom");
  ReadInt(e, "mp", mp, 0, kMana);
  ReadInt(e, "mmp", mmp, 0, kMana);
  ReadText(e, "h", h, std::nullopt);
  ReadText(e, "n", n, std::nullopt);
  ReadText(e, "po", po, std::nullopt);
  ReadText(e, "a", a, std::nullopt);
  ReadInt(e, "times", times, 1, kTimes);
  ReadInt(e, "facing", facing, 1, kSpawnFacing);
  ReadInt(e, "x", x, 0, kPosition);
  ReadInt(e, "x1", x1, 0, kPosition);
  ReadInt(e, "z", z, 0, kPosition);
  ReadInt(e, "y", y, 0, kPosition);
  // These three are written only when their element is there: a missing one keeps what the record
  // already held, while an out-of-range one gets the default given here.
  if (Has(e, "zr")) ReadInt(e, "zr", zr, 0, kPosition);
  if (Has(e, "grp")) ReadInt(e, "grp", grp, 0, kGroup);
  if (Has(e, "bossGrp")) ReadInt(e, "bossGrp", bossGrp, -1, kBossGroup);
  toHire = Has(e, "toHire");
  lie_invincible = Has(e, "linv");
  // A wk child wins over wks. Either one also replaces `a`, and decides allowsom by itself,
  // overriding nosom: false for wk, true for wks.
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
    // Read a second time because the first read has already turned a missing hp into 100, and a
    // walker's default is 50.
    if (Has(e, "hp")) ReadInt(e, "hp", hp, 50, kPercent);
  } else {
    wk.reset();
  }
  // A zero x takes its sign from the facing, so both must be read by now. An entry with neither
  // element has facing 1 and ends with x -1.
  if (x == 0) x = facing == 0 ? 1 : -1;
  // A ratio out of range is left out; with none left the entry spawns one copy.
  for (const xml::Element* r : ChildrenNamed(e, "ratio")) {
    // Ratios keep their fraction, unlike the int fields: 1.5 stays 1.5.
    auto v = Bounded("ratio", r->Text(), kRatio);
    if (!v) continue;
    if (!ratio) ratio.emplace();
    ratio->push_back(*v);
  }
}

void StoryBg::LoadBg(const xml::Element& e) {
  ReadText(e, "bgid", bgId, std::string());
  ReadInt(e, "x", x, 0, kPosition);
  ReadInt(e, "z", z, 0, kPosition);
  ReadInt(e, "y", y, 0, kPosition);
  ReadInt(e, "facing", facing, 0, kFacing);
}

void StoryBar::LoadBar(const xml::Element& e) {
  // The default equals the member's initial value, so a bar read without the element matches one
  // built directly.
  ReadInt(e, "left", left, -1234, kPosition);
  ReadInt(e, "right", right, -1234, kPosition);
  ReadInt(e, "bot", bot, -1234, kPosition);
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
  // The map exists even when the header has no storyname element. Its keys are the child element
  // names, and a repeated name keeps the last title.
  storyname.emplace();
  if (const xml::Element* names = Child(e, "storyname")) {
    for (const xml::Element* title : storyxml::Children(*names)) (*storyname)[title->Name()] = title->Text();
  }
}

void Story::LoadStoryBody(const xml::Element& root) {
  // The flag goes up before the reading starts, so a second call returns without touching the
  // bars.
  if (bodyLoaded) return;
  bodyLoaded = true;
  bar.clear();
  // The current level doubles as the default, so an out-of-range value leaves it unchanged.
  if (Has(root, "storylevel")) ReadInt(root, "storylevel", level, level, kLevel);
  const std::string own_id = storyid.value_or("");
  for (const xml::Element* child : storyxml::Children(root)) {
    if (child->Name() == "storyid") {
      // A differing id is only traced; the bars are loaded all the same.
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
