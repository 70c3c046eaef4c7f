// The interface art as the build wrote it: the symbols the shell names are
// there with their parts, and a sheet of every symbol and frame, named, is
// written beside the pack (art_sheet.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "support/PackFiles.h"
#include "content/InterfaceArt.h"
#include "content/Raster.h"
#include "content/TutorialArt.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "shell/AppShell.h"

// Compares the stored file with one written afresh from the current art, so art changed without
// rebuilding the pack fails here.
TEST(ContentArt, PackFileIsTheGeneratedPackage) {
  EXPECT_EQ(ReadPackFile(kArtPackagePath), WriteArtFile(content::InterfaceArtPackage()));
}

TEST(ContentArt, SymbolsTheShellNames) {
  const auto lib = ArtLibrary::FromFile((PackDir() / kArtPackagePath).string());
  auto box = lib->Make("ui_box");
  ASSERT_TRUE(box);
  // A missing symbol ends the test, but missing parts are only recorded, so one run names them
  // all.
  for (const char* part : {"body", "c1", "c2", "c3", "c4", "c6", "c7", "c8", "c9"}) EXPECT_TRUE(box->Child(part)) << part;
  for (const char* name : {"black", "box_orange_button", "box_fight_button", "box_red_button", "box_orange_short_button",
                           "box_announcement_button", "box_announcement_button2"}) {
    auto clip = lib->Make(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->Width(), 0) << name;
  }
  // Card -1 is the face of no card; every face is tall first, then short.
  for (int k = -1; k < 20; ++k) {
    auto card = lib->Make(AppShell::CardSymbol(k));
    ASSERT_TRUE(card) << k;
    auto back = card->Child("back");
    ASSERT_TRUE(back) << k;
    ASSERT_TRUE(back->StopAt(0));
    // Taken by value before the clip moves on, so it stays the size of the tall face.
    const ArtRect face = back->Bounds();
    EXPECT_NEAR(face.width, 268, 3) << k;
    EXPECT_NEAR(face.height, 435, 3) << k;
    ASSERT_TRUE(back->StopAt(1));
    // Measured on the whole card, not on its back: with the short face showing, no other part may
    // reach beyond 268 by 305.
    EXPECT_NEAR(card->Width(), 268, 3) << k;
    EXPECT_NEAR(card->Height(), 305, 3) << k;
  }
  auto slot = lib->Make("select_char_box_b");
  ASSERT_TRUE(slot);
  EXPECT_TRUE(slot->Child("box"));
  for (const char* name : {"stage_arrow", "stage_arrow2", "box_ok_button", "button_cross3"}) {
    auto clip = lib->Make(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->Width(), 0) << name;
  }
  for (const char* name : {"icon_sfx", "icon_bgm", "icon_language"}) {
    auto icon = lib->Make(name);
    ASSERT_TRUE(icon) << name;
    // The icons are reached by frame label, so the label itself must exist.
    EXPECT_TRUE(icon->StopAt("bounds")) << name;
  }
  auto star = lib->Make("card_star");
  ASSERT_TRUE(star);
  // The star's drawing must begin exactly at its own origin, with no offset to allow for.
  EXPECT_NEAR(star->Bounds().x, 0, 1e-9);
  EXPECT_NEAR(star->Bounds().y, 0, 1e-9);
}

TEST(ContentArt, TheTagsWearTheirSidesTextColoursAsTheFirstLessonSays) {
  // A tag's plate, left of its word, leans to its side's text colour: blue
  // (#4f9bff, team 0) for the player, a team-mate and a hireling, red
  // (#FF7777) for a foe and the red army, green (#99FF99) for the green army;
  // the status-bar lesson gives the player's allies blue, not green.
  const auto lib = ArtLibrary::FromFile((PackDir() / kArtPackagePath).string());
  auto tag = lib->Make("player_label");
  ASSERT_TRUE(tag && tag->StopAt("bmps"));
  // Tag frames are counted from the labelled one, not from the start of the clip.
  const int first = tag->CurrentFrame();
  enum Hue { kBlue, kRed, kGreen };
  struct Case {
    int kind;
    Hue hue;
  };
  for (const Case c : {Case{0, kBlue}, Case{1, kBlue}, Case{3, kBlue}, Case{4, kRed}, Case{5, kRed}, Case{6, kGreen}}) {
    for (int lang = 0; lang < 2; ++lang) {
      SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(lang));
      // Each kind has two frames in a row, one per language: kind 4 in language 1 is the ninth
      // after the first.
      ASSERT_TRUE(tag->StopAt(first + 2 * c.kind + lang));
      // A fresh bitmap for each frame, so no earlier plate shows through.
      Bitmap plate(100, 80);
      tag->DrawInto(plate, Matrix{});
      const uint32_t p = plate.GetPixel32(12, 28);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      const int lead = c.hue == kBlue ? b : c.hue == kRed ? r : g;
      for (const int other : {r, g, b}) {
        if (other != lead) {
          EXPECT_GT(lead, other) << std::hex << p;
        }
      }
    }
  }
  // Cuts out the part of a sentence around a word, from the last colon or comma before it to the
  // next comma, which is included. In "a: allies blue, foes red" the word "allies" gives " allies
  // blue,". An absent word gives an empty string, and the search for the colour then fails the
  // test.
  auto clause = [](const std::string& text, const std::string& word) {
    const size_t at = text.find(word);
    if (at == std::string::npos) return std::string();
    const size_t from = text.find_last_of(":,", at), to = text.find(',', at);
    return text.substr(from == std::string::npos ? 0 : from + 1, to == std::string::npos ? std::string::npos : to - from);
  };
  const std::string en = content::TagColoursText(true), b5 = content::TagColoursText(false);
  EXPECT_NE(clause(en, "allies").find("blue"), std::string::npos) << en;
  // Searched in the whole text, not only in the allies' clause: green may not be mentioned at all.
  EXPECT_EQ(en.find("green"), std::string::npos) << en;
  EXPECT_NE(clause(b5, "隊友").find("藍色"), std::string::npos) << b5;
  EXPECT_EQ(b5.find("綠色"), std::string::npos) << b5;
}

TEST(ContentArt, SheetOfEverySymbolAndFrame) {
  const auto lib = ArtLibrary::FromFile((PackDir() / kArtPackagePath).string());
  struct Cell {
    std::string label;
    std::shared_ptr<ArtClip> clip;
  };
  std::vector<Cell> cells;
  for (const auto& name : lib->Names()) {
    auto clip = lib->Make(name);
    for (int f = 0; f < clip->TotalFrames(); ++f) {
      // Each cell needs its own clip, because StopAt changes the clip; a shared one would be drawn
      // at its last frame in every cell.
      auto at = lib->Make(name);
      at->StopAt(f);
      cells.push_back({clip->TotalFrames() > 1 ? name + " #" + std::to_string(f) : name, at});
    }
  }
  const int cellW = 170, cellH = 190, perRow = 10;
  // Rounds up, so 23 cells take 3 rows.
  const int rows = (static_cast<int>(cells.size()) + perRow - 1) / perRow;
  Bitmap sheet(cellW * perRow, cellH * rows, false, 0xFF404850);
  for (size_t i = 0; i < cells.size(); ++i) {
    const int x = static_cast<int>(i % perRow) * cellW, y = static_cast<int>(i / perRow) * cellH;
    const ArtRect b = cells[i].clip->Bounds();
    // Fits the picture into 150 by 160 without distortion, enlarging small ones too: 300 by 160 is
    // drawn at 0.5. An empty clip takes 1, which avoids dividing by zero.
    const double s = b.width > 0 && b.height > 0 ? std::min(150 / b.width, 160 / b.height) : 1;
    Matrix m;
    // The order matters: the picture's corner goes to the origin first, so that scaling does not
    // shift it, and only then does it move to its cell.
    m.Translate(-b.x, -b.y);
    m.Scale(s, s);
    m.Translate(x + 10, y + 4);
    cells[i].clip->DrawInto(sheet, m, nullptr, BlendMode::Normal, true);
    content::Label(sheet, cells[i].label, x + cellW / 2.0, y + cellH - 12, 11, 0xFFFFFF, false);
  }
  const auto png = content::EncodePng(sheet);
  const auto path = PackDir().parent_path() / "art_sheet.png";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // when its size is read below.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}
