/*
 * Holds the table of characters and works out the colours of their alternative looks. Build fills
 * the table through Hero, Soldier and Mount, and Characters keeps the result for the life of the
 * program. FindCharacter returns pointers into that table. AppearanceLetters says which looks a
 * kind has, and LookFor turns one of those letters into colours with Shade, so the two must be
 * changed together.
 */
#include "content/Looks.h"

#include <algorithm>

namespace content {
namespace {

// The kind stays at its default, Kind::Hero, and the limb file defaults to the character's own id.
// Soldier and Mount start from this and overwrite what differs.
CharacterDef Hero(std::string id, std::string name, Look look, int weapon = 0, bool helmet = false,
                  bool braid = false, bool cape = false, double scale = 1) {
  CharacterDef d;
  // The id is copied, not moved, because it is read again for lmi below.
  d.id = id;
  d.name = std::move(name);
  d.look = look;
  d.weapon = weapon;
  d.helmet = helmet;
  d.braid = braid;
  d.cape = cape;
  d.scale = scale;
  d.lmi = id;
  return d;
}

CharacterDef Soldier(std::string id, std::string name, std::string lmi, Look look, int weapon, bool helmet,
                     double scale = 1) {
  CharacterDef d = Hero(std::move(id), std::move(name), look, weapon, helmet);
  d.kind = Kind::Soldier;
  d.scale = scale;
  // Replaces the id that Hero put here, since several soldiers keep their limbs in one shared
  // file.
  d.lmi = std::move(lmi);
  return d;
}

CharacterDef Mount(std::string id, std::string name, Look look, double scale) {
  CharacterDef d = Hero(std::move(id), std::move(name), look);
  d.kind = Kind::Mount;
  d.scale = scale;
  // The mounts share a single limb file, unlike heroes, which default to one each.
  d.lmi = "animal";
  return d;
}

std::vector<CharacterDef> Build() {
  std::vector<CharacterDef> v;
  CharacterDef model = Hero("model0", "Model", {0x9098A0, 0x707880, 0x606060, 0xB0B0B0, 0xFFFFFF, 0xC0C0C0});
  // Kind::Model gets no letters from AppearanceLetters, so the model exists in its default look
  // only.
  model.kind = Kind::Model;
  v.push_back(model);
  // Heroes: top, bottom, hair, skin, accent, metal.
  v.push_back(Hero("lucas", "Lucas", {0x2F6FE0, 0x23314F, 0x6B3A1E, 0xF2C9A0, 0xFFD24A, 0xD8DDE8}, 96));
  // The trailing arguments are positional: weapon, helmet, braid, cape, scale. To set a scale the
  // three flags must be written out, as a number put in a flag's place would silently convert to
  // true.
  v.push_back(Hero("saws", "Saws", {0x8E1B1B, 0x3A2A20, 0x222222, 0xD9A27A, 0xE0B050, 0x9A9AA8}, 104, true, false, false, 1.1));
  v.push_back(Hero("iczzy", "Iczzy", {0x7FE3F5, 0x2C6C8C, 0xF4F8FF, 0xF5D7BE, 0x1E90FF, 0xE6F6FF}));
  v.push_back(Hero("heater", "Heater", {0xF05A14, 0x5A1E0A, 0xD81E1E, 0xE8B48C, 0xFFD000, 0xB0B0B0}));
  v.push_back(Hero("azrael", "Azrael", {0x2A1038, 0x140A1C, 0xD8D8E8, 0xB8A0C8, 0xB020FF, 0x8060A0}, 0, false, false, true, 1.08));
  v.push_back(Hero("taylor", "Taylor", {0xF5F0E0, 0xB89A3C, 0xF0D060, 0xF5D0B0, 0xFFC400, 0xE0E0E0}, 0, false, true));
  // The package carries no limb file of its own for this look of Eason.
  CharacterDef eason0 = Hero("eason0", "Eason", {0x1C2E7A, 0x101828, 0x111111, 0xEEC49A, 0x40C0FF, 0xD0E0F0}, 100);
  // Only the file changes. The id stays "eason0", so limb names built from it remain distinct from
  // those of "eason".
  eason0.lmi = "eason";
  v.push_back(eason0);
  v.push_back(Hero("yaga", "Yaga", {0x6F7F1F, 0x3D3A1A, 0x1A1A1A, 0xD8AA80, 0xC8FF40, 0xB8B8B8}, 132));
  v.push_back(Hero("vivian", "Vivian", {0xF078B4, 0x6A2048, 0xFFE6A0, 0xF8D6C0, 0xFFFFFF, 0xE8D8E8}, 88, false, true));
  v.push_back(Hero("legge", "Legge", {0x8A5A2A, 0x4A2E14, 0xC0A060, 0xE2B48C, 0x30D070, 0x7A5A3A}, 72));
  v.push_back(Hero("jason", "Jason", {0x7C8088, 0x30343C, 0x404040, 0xE0B890, 0xFF3030, 0xD0D0D8}, 40, true));
  v.push_back(Hero("leo", "Leo", {0x1840B0, 0xC89A20, 0xE0C060, 0xF2C9A0, 0xFFFFFF, 0xF0E8C0}, 100, false, false, true));
  v.push_back(Hero("giggs", "Giggs", {0xC89A30, 0x5A4020, 0x2A1A0A, 0xE2B080, 0x902010, 0x8A6A3A}, 120));
  v.push_back(Hero("sinan", "Sinan", {0x7A3CC8, 0x2A1050, 0x101010, 0xF0D0C0, 0x40FFD0, 0xC0A0E0}, 0, false, true));
  v.push_back(Hero("gordon", "Gordon", {0x1E5A2E, 0x2A2A1A, 0x5A3A1A, 0xD0A070, 0xFF9020, 0x8A8A8A}, 90, false, false, false, 1.15));
  v.push_back(Hero("eason", "Eason", {0x8CC8FF, 0x1A2A4A, 0x111111, 0xEEC49A, 0xFFFFFF, 0xD0E0F0}));
  v.push_back(Hero("jenny", "Jenny", {0x17A89A, 0x0E4A44, 0x8A3A10, 0xF8D8C0, 0xFFF060, 0xD0F0E8}, 0, false, true));
  v.push_back(Hero("shawn", "Shawn", {0x2E7A1E, 0x4A3A1A, 0xE8C070, 0xF0C8A0, 0xA06020, 0x8A6A3A}, 80));
  v.push_back(Hero("drew", "Drew", {0xC81E1E, 0x141414, 0x2A2A2A, 0xC89070, 0xFFFFFF, 0x9A9A9A}, 0, false, false, false, 1.18));
  v.push_back(Hero("livermore", "Livermore", {0x8A0A2A, 0x1A0A10, 0xF0F0F0, 0xE0C0B0, 0xFF2040, 0x5A5A6A}, 0, true, false, true, 1.05));
  v.push_back(Hero("titto", "Titto", {0xF0D020, 0x6A4A10, 0x3A2010, 0xD8A878, 0x2040C0, 0xA0A0A0}, 96, false, false, false, 1.12));
  v.push_back(Hero("raye", "Raye", {0x5A2AA0, 0xF0E040, 0xF8F8F8, 0xF0CCA8, 0xFFFF60, 0xE0E0FF}));
  // Shares the display name "Lucas" with the hero "lucas", so look characters up by id and not by
  // name.
  v.push_back(Hero("lucas2", "Lucas", {0x2050A8, 0x18243A, 0x6B3A1E, 0xF2C9A0, 0xFFD24A, 0xD8DDE8}, 110, false, false, true));
  v.push_back(Hero("lincoln", "Lincoln", {0x5A6A2A, 0x2A3018, 0x8A8A8A, 0xE0B890, 0xE0E0A0, 0xB0B0B0}, 96, true));
  v.push_back(Hero("trevor", "Trevor", {0x3A3A6A, 0x1A1A2A, 0xA05020, 0xF0C8A0, 0xE06040, 0xC0C0C0}, 96));
  CharacterDef kids = Hero("kids", "Kid", {0xF0A040, 0x3A5AA0, 0x4A2A10, 0xF8D4B0, 0xFFFFFF, 0xD0D0D0}, 0, false, false, false, 0.7);
  // The limbs sit in the file of lucas2, yet keep names that begin with "kids".
  kids.lmi = "lucas2";
  v.push_back(kids);
  // Soldiers: the team colour replaces the top in every look but the default.
  v.push_back(Soldier("z_infantry01", "Infantry", "z_infantry01", {0x8A7A5A, 0x4A4030, 0x2A1A10, 0xE0B890, 0xC0C0C0, 0xB8B8C0}, 92, true));
  // From here on the third argument often names another soldier's file: archer and cavalry both
  // use that of the infantry.
  v.push_back(Soldier("z_archer01", "Archer", "z_infantry01", {0x6A8A4A, 0x3A4A2A, 0x3A2A10, 0xE0B890, 0xA07040, 0x8A6A3A}, 70, false));
  v.push_back(Soldier("z_cavalry01", "Cavalry", "z_infantry01", {0x5A5A7A, 0x2A2A3A, 0x1A1A1A, 0xE0B890, 0xD0D0D0, 0xC0C0C8}, 130, true));
  v.push_back(Soldier("z_dagger01", "Dagger", "z_bandit01", {0x4A4A4A, 0x2A2A2A, 0x1A1A1A, 0xD8B088, 0xA0A0A0, 0xD0D0D0}, 40, false));
  v.push_back(Soldier("z_sickle01", "Sickle", "z_villager01", {0x9A6A3A, 0x5A3A1A, 0x3A2A10, 0xE0B890, 0x808080, 0xA0A0A0}, 60, false));
  v.push_back(Soldier("z_sorcerer01", "Sorcerer", "z_woman01", {0x4A2A7A, 0x2A1A4A, 0xD0D0D0, 0xE8C8B0, 0xA060FF, 0x8A6A3A}, 110, false));
  v.push_back(Soldier("z_swordsman01", "Swordsman", "z_infantry01", {0x7A3A3A, 0x3A2020, 0x1A1A1A, 0xE0B890, 0xE0C060, 0xD0D0D8}, 96, false));
  v.push_back(Soldier("z_axeman", "Axeman", "z_wrestler", {0x6A4A2A, 0x3A2A1A, 0x6A2A10, 0xD0A070, 0xC0C0C0, 0xA0A0A0}, 90, true, 1.1));
  v.push_back(Soldier("z_iceman", "Iceman", "z_iceman", {0xB0E8FF, 0x5AA0C8, 0xFFFFFF, 0xD0F0FF, 0x2080FF, 0xE0F8FF}, 0, false, 1.05));
  v.push_back(Soldier("z_skull", "Skull", "z_skull", {0xE8E4D8, 0x9A968A, 0xE8E4D8, 0xF0ECE0, 0x202020, 0xA0A0A0}, 90, false));
  v.push_back(Soldier("z_villager01", "Villager", "z_villager01", {0xB89A6A, 0x6A5A3A, 0x4A3A2A, 0xE8C098, 0x8A6A3A, 0x8A6A3A}, 0, false));
  v.push_back(Soldier("z_bandit01", "Bandit", "z_bandit01", {0x5A3A2A, 0x2A1A10, 0x1A1A1A, 0xD0A078, 0xC02020, 0xB0B0B0}, 80, false));
  v.push_back(Soldier("z_woman01", "Woman", "z_woman01", {0xD88AA8, 0x7A3A5A, 0x3A1A0A, 0xF8D8C0, 0xFFFFFF, 0xD0D0D0}, 0, false));
  // Top and skin have the same colour, so chest and arms look bare in the default look. A team
  // look still colours the top.
  v.push_back(Soldier("z_wrestler", "Wrestler", "z_wrestler", {0xD0A070, 0x2A2A6A, 0x1A1A1A, 0xD0A070, 0xFFD000, 0xA0A0A0}, 0, false, 1.2));
  v.back().braid = false;
  // Mounts: hide, mane, hooves.
  v.push_back(Mount("horse", "Horse", {0x8A5A2A, 0x3A2410, 0x2A1A0A, 0x8A5A2A, 0xE0D0B0, 0x2A2A2A}, 1));
  // The horse painter takes the hide from top, the mane from hair, the hooves from metal and the
  // saddle from accent.
  v.push_back(Mount("horse_monster", "Beast", {0x4A5A2A, 0x2A3010, 0xC03020, 0x4A5A2A, 0xFF4020, 0x1A1A1A}, 1.1));
  v.push_back(Mount("horse_triceratops", "Triceratops", {0x6A7A8A, 0x3A4A5A, 0xE0C080, 0x6A7A8A, 0xF0E0C0, 0x2A2A2A}, 1.2));
  return v;
}

// Blends each colour channel in a straight line: t = 0 gives a, t = 1 gives b. Only the low 24
// bits are built, so any alpha in the inputs is dropped.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int s) {
    const double x = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
    // A t outside 0 to 1 can push a channel out of range. The clamp stops it from spilling into
    // its neighbour, and comes before the cast because casting a negative double to unsigned is
    // undefined. Fractions are cut off, not rounded.
    return static_cast<uint32_t>(std::clamp(x, 0.0, 255.0)) << s;
  };
  return ch(16) | ch(8) | ch(0);
}

}  // namespace

const std::vector<CharacterDef>& Characters() {
  // Built on the first call and never changed afterwards, so references and pointers into it stay
  // valid while the program runs.
  static const std::vector<CharacterDef> all = Build();
  return all;
}

// A linear search for an exact id. An unknown id gives nullptr, which callers must check for.
const CharacterDef* FindCharacter(const std::string& id) {
  for (const auto& c : Characters())
    if (c.id == id) return &c;
  return nullptr;
}

// The letters also become part of limb names and picture paths. Mounts and models return an empty
// list.
std::vector<std::string> AppearanceLetters(const CharacterDef& def) {
  if (def.kind == Kind::Soldier) return {"a", "b", "c", "d", "e", "f"};
  if (def.kind == Kind::Hero) return {"d", "e"};
  return {};
}

uint32_t Shade(uint32_t rgb, double factor) {
  // Below 1 the colour is scaled towards black, above 1 it is blended towards white, and 1 leaves
  // it as it is. A channel of 0x40 becomes 0x20 at 0.5 and, halfway to 0xFF, 0x9F at 1.5. Black
  // can therefore be lightened too, which plain multiplication could not do.
  return factor >= 1 ? Mix(rgb, 0xFFFFFF, factor - 1) : Mix(0x000000, rgb, factor);
}

Look LookFor(const CharacterDef& def, const std::string& app) {
  // Works on a copy, so the table entry keeps its colours. An empty or unknown letter returns the
  // default look unchanged.
  Look l = def.look;
  if (def.kind == Kind::Soldier) {
    static const uint32_t team[] = {0x3A7FE8, 0xE04848, 0x40B040, 0xE8A030, 0x9A40C8, 0x8A8A8A};
    // The length test comes first so that an empty string is never indexed, and the range test
    // keeps the index within the six team colours. Letter "c" gives index 2, 0x40B040.
    if (app.size() == 1 && app[0] >= 'a' && app[0] <= 'f') {
      l.top = team[app[0] - 'a'];
      // Derived from the team colour set just above, so the order of the two lines matters.
      l.accent = Shade(l.top, 1.4);
    }
  } else if (app == "d") {
    // The swap must come before the shading, so that the old bottom colour is the one lightened.
    // For "lucas" the top becomes 0x9198A7, from 0x23314F, and the bottom 0x2F6FE0.
    std::swap(l.top, l.bottom);
    l.top = Shade(l.top, 1.5);
  } else if (app == "e") {
    l.top = Shade(l.top, 0.55);
    l.hair = Shade(l.hair, 1.6);
  }
  return l;
}

}  // namespace content
