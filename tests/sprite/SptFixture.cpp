/*
 * Builds the test data for the sprite reader and writer: one sample character held in memory, and
 * helpers that assemble sprite files by hand from AMF values. A file goes through Object or List
 * to a value, through RecordItem to encoded bytes, and through File, which puts the magic text in
 * front and hands the body to Wrap for compression. The character is linked by hand, so each
 * stored position and the pointer beside it have to be changed together.
 */
#include "sprite/SptFixture.h"

#include "platform/codec/amf/Amf.h"
#include "platform/codec/zlib/Zlib.h"

namespace sprite_fixture {

namespace {

// Fills all 45 poses with values that differ by limb number, so a swapped or dropped limb shows up
// in a comparison. Rotation runs from -100 at limb 0 to 208 at limb 44, covering negative angles
// and ones beyond 180.
std::shared_ptr<Frame> PosedFrame(int32_t index) {
  auto f = std::make_shared<Frame>(45);
  f->index = index;
  for (int32_t k = 0; k < 45; ++k) {
    auto& pose = *f->limbPose[k];
    pose.limbPicIndex = k % 3;
    pose.rotation = k * 7 - 100;
    pose.xScale = 1.25;
    pose.matrix = Matrix{1, 0, 0, 1, 10.0 + k, 20.0 - k};
    pose.j = {XY{500.5 + k, 400.25 - k}, XY{510, 390}};
  }
  // Each limb number lands in exactly one of the two draw lists, in rising order.
  for (int32_t k = 0; k < 45; ++k) (Limb::LimbIsUpperBody(k) ? f->upLimbs : f->lowLimbs).push_back(k);
  return f;
}

}  // namespace

std::shared_ptr<Spt> MakeSampleSpt() {
  auto s = std::make_shared<Spt>();
  s->id = "lucas";
  s->name = "Lucas";
  s->RQ = 620;
  s->HQ = 0.25;
  s->st_rate = 1.05;
  s->auraColor = 0xFF8800u;
  s->teamApp = true;
  s->lmiFiles = {"lmi_data/lucas.lmi", "lmi_data/common.lmi"};

  auto f0 = PosedFrame(0);
  f0->name = "stand";
  f0->uz = std::vector<std::shared_ptr<LZ>>{};
  auto lz = std::make_shared<LZ>();
  lz->i = 3;
  lz->p = 1;
  lz->m = Matrix{0.5, 0.25, -0.25, 0.5, 100, 200};
  f0->uz->push_back(lz);
  // The second entry is empty on purpose: a limb without a placement has to keep its slot, or
  // later limbs would shift.
  f0->lmat = std::vector<std::optional<Matrix>>{Matrix{2, 0, 0, 2, 1, 2}, std::nullopt};
  f0->lp1 = std::make_shared<LP>();
  f0->lp1->rotation = 15;
  f0->cx1 = 300;
  f0->cy1 = 120;

  auto f1 = std::make_shared<Frame>();
  f1->index = 1;
  f1->rsi = 2;
  f1->rsn = "stand.2";
  // The poses outlive the temporary frame because they are held by shared pointers.
  f1->limbPose = PosedFrame(1)->limbPose;
  f1->upLimbs = {1, 0};
  f1->duration = 3;
  f1->refIndex = 2;

  auto f2 = PosedFrame(2);
  f2->last = true;
  f2->onGround = false;
  f2->sfx = 12;
  auto box = std::make_shared<Box>();
  box->refName = "punch";
  box->x1 = -20;
  box->x2 = 80;
  f2->attack = {box};
  f2->editAttack = {std::make_shared<Box>()};
  auto body = std::make_shared<Body>();
  body->g0 = 0.5;
  f2->body = {body};
  auto held = std::make_shared<Pt>();
  held->x = 40;
  held->vy = -12.5;
  held->refName = "throw1";
  f2->cat = held;
  f2->ite = held;
  auto created = std::make_shared<Pt>();
  created->int1 = 4;
  f2->cre = std::vector<std::shared_ptr<Pt>>{created, nullptr};
  s->frame = {f0, f1, f2};
  // Has to agree with refIndex 2 above, which is the position of f2 in the frame list.
  f1->ref = f2;

  auto stand = std::make_shared<Action>("STAND");
  stand->index = 0;
  stand->frameIndex = 0;
  stand->frame = f0;
  auto special = std::make_shared<Action>("SPECIAL", false, false);
  special->index = 1;
  special->frameIndex = 1;
  special->nextActionName = "STAND";
  auto trigger = std::make_shared<A_KeyTgr>();
  trigger->k = "rrA";
  trigger->kr = "llA";
  trigger->kl = 3;
  trigger->mp = 100;
  special->a_keyTgr = std::vector<std::shared_ptr<A_KeyTgr>>{trigger};
  s->action = {stand, special};

  auto normal = std::make_shared<ActionGroup>();
  normal->name = "normal";
  normal->index = 0;
  // Runs parallel to the action table below: 0 stands for stand, 1 for special and -1 for the null
  // entry.
  normal->actionIndex = {{0, -1}, {}, {1}, {}};
  normal->action = {{stand, nullptr}, {}, {special}, {}};
  auto riding = std::make_shared<ActionGroup>();
  riding->name = "riding";
  riding->index = 2;
  riding->speedXRate = 1.5;
  auto piece = std::make_shared<Piece>();
  piece->i = 3;
  piece->num = 4;
  riding->piece = {piece};
  s->actionGroup = {normal, nullptr, riding};

  // Slots 2 to 44 stay null; just the first two are filled.
  s->spriteLimb.resize(45);
  auto head = std::make_shared<SpriteLimb>();
  head->limbName = "lucas_head";
  head->limbNames = {{"a", "lucas_head_a"}, {"c", "lucas_head_c"}};
  head->xScale = 0.9;
  head->limb = std::make_shared<Limb>();
  s->spriteLimb[0] = head;
  auto chest = std::make_shared<SpriteLimb>();
  chest->limbName = "";
  chest->limbType = 1;
  s->spriteLimb[1] = chest;

  auto move = std::make_shared<KeyTgr>();
  move->keys = "rrA";
  move->toActionName = "SPECIAL";
  move->fromActionFlag = 9;
  move->mp = 100;
  s->keyTgr = {move};
  auto cad = std::make_shared<Cad>();
  cad->actionName = "STAND";
  s->cad = {cad};

  s->fh = {{"stand.0", 0}};
  s->fn = {"stand.0"};
  s->renderedPic["0"] = {std::make_shared<RenderedPic>()};
  s->all_limb_loaded["0"] = true;
  s->hire_id = {amf::Value(int32_t{3}), amf::Value("z_archer01")};
  return s;
}

amf::Value Object(const std::string& alias, std::initializer_list<std::pair<std::string, amf::Value>> members) {
  auto o = std::make_shared<amf::Object>();
  o->class_name = alias;
  // An object without an alias is dynamic and lists no sealed names; one with an alias seals every
  // member, in the order given.
  o->dynamic = alias.empty();
  for (const auto& [name, value] : members) {
    if (!alias.empty()) o->sealed_names.push_back(name);
    o->members.emplace_back(name, value);
  }
  return amf::Value(o);
}

amf::Value List(std::initializer_list<amf::Value> items) {
  auto a = std::make_shared<amf::Array>();
  a->dense.assign(items.begin(), items.end());
  return amf::Value(a);
}

amf::Bytes RecordItem(const amf::Value& value, RecordForm form) {
  if (form == RecordForm::Amf3) return amf::Write3(value);
  // The other form is AMF0 bytes carried inside an AMF3 byte array, so the outer layer is AMF3 in
  // both forms.
  return amf::Write3(amf::Value(std::make_shared<amf::Bytes>(amf::Write0(value))));
}

std::vector<uint8_t> Wrap(const std::vector<uint8_t>& body) {
  return amf::Write3(amf::Value(std::make_shared<amf::Bytes>(zlib::Deflate(body))));
}

std::vector<uint8_t> File(const std::string& magic, const std::vector<amf::Bytes>& items) {
  // The magic is preceded by its length in two bytes, high byte first: "SptO" gives 0, 4, then the
  // four letters.
  std::vector<uint8_t> body{static_cast<uint8_t>(magic.size() >> 8), static_cast<uint8_t>(magic.size())};
  body.insert(body.end(), magic.begin(), magic.end());
  for (const auto& item : items) body.insert(body.end(), item.begin(), item.end());
  return Wrap(body);
}

}  // namespace sprite_fixture
