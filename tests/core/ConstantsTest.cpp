/*
 * Holds the constants of C, the sound ids of G and the strings of TextGlyph to literal values, so
 * renumbering one of those listed fails here. The last test covers how Main derives verticalScreen
 * from an orientation and a view size, and how GivesLandscapeView then reads that flag. These
 * tests use no fixture, so the orientation test calls Main::Reset itself to keep the shared flag
 * from leaking.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/C.h"
#include "core/G.h"
#include "core/Main.h"
#include "core/TextGlyph.h"

TEST(Constants, KeyBitIsOneShiftedByKeyIndex) {
  // The two arrays are parallel: the same position holds a key's index and its mask, so a new key
  // must go into both at the same place.
  const int index[] = {C::_keyU, C::_keyD, C::_keyL, C::_keyR, C::_keyA, C::_keyJ, C::_keyG, C::_keyC};
  const int bit[] = {C::_kU, C::_kD, C::_kL, C::_kR, C::_kA, C::_kJ, C::_kG, C::_kC};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(index[k], k);
    EXPECT_EQ(bit[k], 1 << k) << "key index " << k;
  }
  // Worked by hand: G has index 6, so its mask is 1 << 6 = 64 = 0x40, and adding U, 1 << 0, gives
  // 0x41.
  EXPECT_EQ(C::_kG, 0x40);
  EXPECT_EQ(C::_kU | C::_kG, 0x41);
}

// Such a number alone does not tell which name is meant; the context has to decide.
TEST(Constants, SharedIndexesMeanOneValueUnderTwoNames) {
  EXPECT_EQ(C::_rotate_end, 24);
  EXPECT_EQ(C::_rid_get_on, 24);
  EXPECT_EQ(C::_jump_attack, 7);
  EXPECT_EQ(C::_rid_catch_attack, 7);
  // This pair is compared with each other and not with a number, so both may move as long as they
  // move together.
  EXPECT_EQ(C::_rid_run_forward_attack, C::_dash_forward_attack);
  EXPECT_EQ(C::_fSpec_noFriction, 50);
  EXPECT_EQ(C::_fSpec_boomerang, 50);
  EXPECT_EQ(C::_fSpec_castleZ, 60);
  EXPECT_EQ(C::_fSpec_chaseball, 60);
  EXPECT_EQ(C::_fSpec_Zminus80, 70);
  EXPECT_EQ(C::_fSpec_chasebat, 70);
}

TEST(Constants, SpotValuesFromTheTables) {
  EXPECT_EQ(C::mode_tutorial, 0);
  EXPECT_EQ(C::mode_battle, 4);
  EXPECT_EQ(C::mode_vs, 6);
  EXPECT_EQ(C::mode_training, 7);
  EXPECT_EQ(C::card_19, 19);
  EXPECT_EQ(C::_kneel, 30);
  EXPECT_EQ(C::_fall_back1, 16);
  EXPECT_EQ(C::_lie, 33);
  EXPECT_EQ(C::_fall_thunder, 57);
  EXPECT_EQ(C::_back_attack, 18);
  EXPECT_EQ(C::_itemType_potion, 204);
  EXPECT_EQ(C::_itemType_effect, 299);
  EXPECT_EQ(C::_itemType_fence, 404);
  EXPECT_EQ(C::_90, 6);
  EXPECT_EQ(C::_bla_breakHit, 5);
  EXPECT_EQ(C::_potion_puppet_hp, 4);
  EXPECT_EQ(C::_spec_reboundVx, 30);
  EXPECT_EQ(C::_fSpec_selfKill, -1);
  EXPECT_EQ(C::_fSpec_easonball4, 93);
  EXPECT_EQ(C::_troopType_hero, 1);
  EXPECT_DOUBLE_EQ(C::pi_180, 3.14159265358979323846 / 180);
  // Doubling the half must give back the full size exactly, so an odd size halved with its
  // remainder dropped would fail.
  EXPECT_EQ(C::rfW_2 * 2, C::rfW);
  EXPECT_EQ(C::rfH_2 * 2, C::rfH);
}

TEST(Constants, RangeRulesOnItemTypesAndFrameSpecials) {
  // A hand weapon is carriable, casts a shadow and is no structure.
  EXPECT_LT(C::_itemType_weapon, 250);
  EXPECT_LT(C::_itemType_weapon, 380);
  EXPECT_LT(C::_itemType_weapon, 400);
  // 403 parts the gate from the camp and 400 parts the mine from the flag, so the number given to
  // an item type decides on which side of these limits it falls.
  EXPECT_GE(C::_itemType_gate, 403);
  EXPECT_LT(C::_itemType_camp, 403);
  EXPECT_GE(C::_itemType_mine, 400);
  EXPECT_LT(C::_itemType_flag, 400);
  // The chasing ball's stages are the range 60..62.
  EXPECT_GE(C::_fSpec_chaseball2, 60);
  EXPECT_LE(C::_fSpec_chaseball2, 62);
  EXPECT_EQ(C::_fSpec_chaseball3, 62);
}

TEST(Constants, SoundEffectIdsAndNames) {
  // ASSERT ends the test on a wrong size, so the reads below, up to the last index 105, stay
  // inside the list.
  ASSERT_EQ(G::sfxName.size(), 106u);
  EXPECT_EQ(G::sfxFall, 0);
  EXPECT_EQ(G::sfxGameEnd, 44);
  EXPECT_EQ(G::sfxHireTroop, 84);
  EXPECT_EQ(G::sfxGameWinBoss, 99);
  EXPECT_EQ(G::sfxReborn, 105);
  EXPECT_EQ(G::sfxName[0], "sfxFall");
  EXPECT_EQ(G::sfxName[44], "sfxGameEnd");
  EXPECT_EQ(G::sfxName[88], "sfxGuard_fist");
  EXPECT_EQ(G::sfxName[105], "sfxReborn");
  EXPECT_EQ(G::_sfx_click2, 31);
  EXPECT_EQ(G::_sfx_chicken_head, 32);
}

TEST(TextGlyphs, EqualTextsStaySeparateNames) {
  EXPECT_EQ(std::string(TextGlyph::C_to_zero), "!!!");
  EXPECT_EQ(std::string(TextGlyph::C_drop), "!!!");
  EXPECT_EQ(std::string(TextGlyph::C_AD), "x");
  EXPECT_EQ(std::string(TextGlyph::C_mult), "x");
  EXPECT_EQ(std::string(TextGlyph::C_to), ">");
  EXPECT_EQ(std::string(TextGlyph::C_stop), "!");
  EXPECT_EQ(std::string(TextGlyph::C_ally), "@");
  EXPECT_EQ(TextGlyph::C_mult + std::to_string(30), "x30");
}

TEST(MainOrientation, NaturalOrientationAndLandscapeViews) {
  struct Case {
    Orientation stage;
    int w, h;
    bool vertical;
  };
  // The flag is true when orientation and view shape agree, upright with a tall view or turned
  // with a wide one, and false when they disagree. Landscape with 720 by 1280 therefore means a
  // device whose natural pose is wide.
  const Case cases[] = {
      {Orientation::Portrait, 720, 1280, true},           // a phone held upright
      {Orientation::Portrait, 1280, 720, false},          // a landscape tablet in its default pose
      {Orientation::PortraitUpsideDown, 720, 1280, true},
      {Orientation::Landscape, 1280, 720, true},          // a phone turned
      {Orientation::LandscapeFlipped, 1280, 720, true},
      {Orientation::Landscape, 720, 1280, false},
  };
  for (const auto& c : cases) {
    // Reset puts the flag back to true, so each false case must really be set by the call that
    // follows.
    Main::Reset();
    Main::SetVerticalScreen(c.stage, c.w, c.h);
    EXPECT_EQ(Main::verticalScreen, c.vertical) << static_cast<int>(c.stage) << " " << c.w << "x" << c.h;
  }
  // On a naturally upright device the turned orientations give the wide view; with the flag false,
  // below, the portrait one does.
  Main::verticalScreen = true;
  EXPECT_TRUE(Main::GivesLandscapeView(Orientation::Landscape));
  EXPECT_TRUE(Main::GivesLandscapeView(Orientation::LandscapeFlipped));
  EXPECT_FALSE(Main::GivesLandscapeView(Orientation::Portrait));
  Main::verticalScreen = false;
  EXPECT_TRUE(Main::GivesLandscapeView(Orientation::Portrait));
  EXPECT_FALSE(Main::GivesLandscapeView(Orientation::Landscape));
  // Besides checking the default, this leaves the static flag in its first state for tests that
  // run later in the same process.
  Main::Reset();
  EXPECT_TRUE(Main::verticalScreen);
}
