// The cover and its language selector, driven by pointer events as a player
// makes them.
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "menus/MenuPageFixture.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

namespace {

constexpr const char* kClick = "media/sfx_click.mp3";
constexpr const char* kBubble = "media/sfx_bubble.mp3";
constexpr const char* kMusic = "bgm/06.mp3";

// Reads the whole package file into memory and decodes it on every call. Each caller therefore
// gets its own ArtPackage and can drop or damage symbols without touching another test's copy.
ArtPackage PackArt() {
  std::ifstream in(std::string(KORDAVINE_PACK_DIR) + "/" + kArtPackagePath, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadArtFile(bytes);
}

}  // namespace

// Drives the cover through queued pointer events and whole frames, then checks the app's state,
// the display nodes, the sounds played and the stored values. Tests that go through several cases
// call Shutdown after each one, so the next Open starts from a new boot.
class Cover : public MenuPageTest {
 protected:
  // A fresh start up to the frame the cover is built.
  void Open(ShellSetup setup = {}) {
    Boot(setup);
    // The credit line being registered is taken as the sign that the cover is built. The limit of
    // ten frames turns a cover that never appears into a failed assertion instead of an endless
    // loop.
    for (int k = 0; k < 10 && !Image(CoverState::kCreditId); ++k) Frame();
    ASSERT_NE(Image(CoverState::kCreditId), nullptr);
  }
  // A press at (x, y) and, `held_ms` later, its release, a frame each.
  void Release(double x, double y, double held_ms = 30) {
    // Press and release go in separate frames, so the app handles the press before the release
    // arrives. The clock moves between them, and the default 30 ms stays far below the 2900 ms at
    // which a release no longer counts as a tap.
    platform->input().Push(InputEvent{InputEventKind::PointerDown, 0, x, y});
    Frame();
    platform->clock().Advance(held_ms);
    platform->input().Push(InputEvent{InputEventKind::PointerUp, 0, x, y});
    Frame();
  }
  // The centre is worked out before the first frame runs, so the node may be removed or rebuilt by
  // the release itself.
  void ReleaseOn(const DisplayNode& n) { Release(X(n) + W(n) / 2, Y(n) + H(n) / 2); }
  void MusicToggle(int times) {
    // The button is looked up again for each press, because the frames in between may replace it.
    // An even number of presses leaves the music setting where it started, an odd number inverts
    // it.
    for (int k = 0; k < times; ++k) ReleaseOn(*app->button_bgm_bm);
  }
  std::optional<bool> StoredBool(const std::string& key) {
    // A missing key or a value of another type gives nullopt. A comparison with false therefore
    // passes only when a boolean false was really stored, not when nothing was written.
    auto v = FlushedValue(key);
    if (!v || v->type() != amf::Type::Boolean) return std::nullopt;
    return v->AsBool();
  }
};

// ---- layout at 1280 x 720

TEST_F(Cover, StandsAsMeasuredAt1280By720) {
  Open();
  const DisplayNode& logo = *Image(CoverState::kLogoId);
  // 0.68 H high, top at 0.03 H + 0.5 H - (489.6 + 0.31 H) / 2.
  EXPECT_NEAR(H(logo), 489.6, 0.01);
  // With H = 720 this is 21.6 + 360 - (489.6 + 223.2) / 2 = 25.2. The logo's bottom is then 25.2 +
  // 489.6 = 514.8, the B from which the prompt is placed below.
  EXPECT_NEAR(Y(logo), 25.2, 0.01);
  EXPECT_NEAR(X(logo) + W(logo) / 2, 640, 0.01);
  // The prompt's middle: B + 0.55 x (669.6 - B), B = 514.8.
  const DisplayNode& prompt = *Text(CoverState::kPromptId);
  EXPECT_EQ(prompt.text->text, "Tap to start");
  // 514.8 + 0.55 x 154.8 = 599.94, a little below halfway between the logo's bottom and 669.6.
  EXPECT_NEAR(Y(prompt) + H(prompt) / 2, 599.94, 0.01);
  EXPECT_NEAR(Y(*Image(CoverState::kCreditId)), 684, 0.01);
  // Toggles 64.8 high plus a pixel; the music toggle's middle near (112, 680).
  const DisplayNode& music = *app->button_bgm_bm;
  EXPECT_NEAR(H(music), 65.8, 1);
  EXPECT_NEAR(X(music) + W(music) / 2, 112, 2);
  EXPECT_NEAR(Y(music) + H(music) / 2, 680, 2);
  // The selector's button 57.6 high, 7.2 in from the corner.
  const DisplayNode& lang = *app->langbut_bm;
  EXPECT_NEAR(H(lang), 57.6, 1);
  // The right edge is 1280 - 7.2 and the bottom edge 720 - 7.2. The tolerance of one pixel allows
  // for pictures drawn at whole pixel sizes.
  EXPECT_NEAR(X(lang) + W(lang), 1272.8, 1);
  EXPECT_NEAR(Y(lang) + H(lang), 712.8, 1);
  EXPECT_FALSE(app->langlist_bm->visible);
}

// A background whose pixels cannot be decoded when the cover first draws it
// leaves the cover as a missing one does: its trace line, the rest drawn.
TEST_F(Cover, AnUndecodableBackgroundIsDrawnAsAMissingOne) {
  ArtPackage missing = PackArt(), damaged = PackArt();
  std::erase_if(missing.symbols, [](const ArtSymbol& s) { return s.name == "cover_bg"; });
  for (ArtSymbol& s : damaged.symbols) {
    if (s.name != "cover_bg") continue;
    // XOR with a non-zero value changes every byte it touches, while the symbol keeps its name and
    // length. It is thus still found by name and fails only when its pixels are decoded, which is
    // what separates it from the missing symbol.
    for (size_t i = 41; i < s.png.size(); i += 7) s.png[i] ^= 0x5A;  // past the header
  }
  std::vector<uint8_t> shown[2];
  // The trace lines and the packages share the index k, so both arrays must keep the same order:
  // missing first, damaged second.
  const char* traced[2] = {"art: no picture named \"cover_bg\"", "art: picture \"cover_bg\" not drawn"};
  ArtPackage* packages[2] = {&missing, &damaged};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(traced[k]);
    Boot({}, std::make_shared<ArtLibrary>(std::move(*packages[k])));
    for (int f = 0; f < 10 && !Image(CoverState::kCreditId); ++f) Frame();
    ASSERT_NE(Image(CoverState::kCreditId), nullptr);
    EXPECT_EQ(app->page, AppShell::c_cover);
    EXPECT_TRUE(Traced(traced[k]));
    const Stage& stage = platform->display().GetStage();
    Bitmap picture(stage.Width(), stage.Height(), false, 0xFF000000u);
    CompositeStage(stage, picture);
    const uint8_t* rows = picture.Data();
    // The bytes are copied out because the bitmap ends with this turn of the loop, and the two
    // pictures are compared only after both runs. Stride times height takes in the full buffer,
    // not just width times height.
    shown[k].assign(rows, rows + static_cast<size_t>(picture.Stride()) * picture.Height());
    Shutdown();
  }
  EXPECT_TRUE(shown[0] == shown[1]);
}

// ---- releases

TEST_F(Cover, AReleaseLeavesOnlyWithinTheTapTime) {
  // The two values sit on either side of the limit: 2899 ms still leaves the cover, 2900 ms does
  // not.
  for (const auto& [held, leaves] : {std::pair{2899.0, true}, std::pair{2900.0, false}}) {
    SCOPED_TRACE(held);
    Open();
    platform->input().Push(InputEvent{InputEventKind::PointerDown, 0, 640, 360});
    Frame();
    platform->input().Push(InputEvent{InputEventKind::PointerUp, 0, 640, 360});
    // The press dated exactly `held` before the frame that takes the release.
    const auto held_ms = static_cast<int64_t>(held);
    // The frame's steps are spelled out here so that the press time can be set between them. It
    // must come after the events are taken and before OnFrame judges the release; reading the
    // clock in the same callback keeps the difference at exactly held_ms.
    platform->RunFrame([&](Platform&) {
      app->TakePlatformEvents();
      app->begin_touch_time = static_cast<uint32_t>(platform->clock().Milliseconds() - held_ms);
      app->OnFrame();
    });
    EXPECT_EQ(app->page == AppShell::c_gamemap, leaves);
    // The release is used up in both cases, so one that came too late cannot act on a later frame.
    EXPECT_FALSE(app->released);
    if (leaves) {
      EXPECT_EQ(Image(CoverState::kLogoId), nullptr) << "the registry cleared on leaving";
      EXPECT_EQ(app->langbut_bm, nullptr);
      EXPECT_EQ(app->button_sfx_bm, nullptr);
    }
    Shutdown();
  }
}

TEST_F(Cover, AReleaseBeforeTheBuildIsTakenOnTheBuildFrame) {
  Boot();
  platform->input().Push(InputEvent{InputEventKind::PointerDown, 0, 640, 360});
  Frame();
  platform->input().Push(InputEvent{InputEventKind::PointerUp, 0, 640, 360});
  Frame();
  ASSERT_EQ(app->page, AppShell::c_cover);
  for (int k = 0; k < 10 && app->page == AppShell::c_cover; ++k) {
    // Noted before the frame runs. If the cover is built but not left in that same frame, the loop
    // goes round once more, finds the credit already there and fails.
    const bool built_before = Image(CoverState::kCreditId) != nullptr;
    Frame();
    EXPECT_FALSE(built_before) << "left on a later frame than the build";
  }
  EXPECT_EQ(app->page, AppShell::c_gamemap);
}

TEST_F(Cover, WithTheListOpenAReleaseOnTheLogoOnlyClosesIt) {
  Open();
  // Counts are compared with a starting value, so sounds played while the cover opened do not
  // matter.
  const int clicks = Plays(kClick);
  ReleaseOn(*app->langbut_bm);
  ASSERT_TRUE(app->langlist_shown);
  EXPECT_TRUE(app->langlist_bm->visible);
  EXPECT_EQ(Plays(kClick), clicks + 1);
  const int bubbles = Plays(kBubble);
  ReleaseOn(*Image(CoverState::kLogoId));
  EXPECT_FALSE(app->langlist_shown);
  EXPECT_FALSE(app->langlist_bm->visible);
  EXPECT_EQ(Plays(kBubble), bubbles + 1);
  EXPECT_EQ(app->page, AppShell::c_cover);
  // The first release on the logo was spent on closing the list. The same release with the list
  // closed starts the game.
  ReleaseOn(*Image(CoverState::kLogoId));
  EXPECT_EQ(app->page, AppShell::c_gamemap);
}

TEST_F(Cover, PickingALanguageStoresItAndTheOtherRebuildsThePrompt) {
  struct Case {
    int row;
    std::string lang, prompt;
  } cases[] = {{0, "en", "Tap to start"}, {1, "b5", "點擊開始"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    ShellSetup setup;
    setup.stored = {{"current_lang", amf::Value(std::string("en"))}};
    Open(setup);
    const DisplayNode* prompt_before = Text(CoverState::kPromptId);
    ReleaseOn(*app->langbut_bm);
    ASSERT_TRUE(app->langlist_shown);
    const DisplayNode& list = *app->langlist_bm;
    // The list holds two rows of equal height, so a quarter and three quarters of the way down hit
    // the middle of the first and the second.
    Release(X(list) + W(list) / 2, Y(list) + H(list) * (c.row == 0 ? 0.25 : 0.75));
    EXPECT_FALSE(app->langlist_shown);
    EXPECT_EQ(app->current_lang, c.lang);
    auto stored = FlushedValue("current_lang");
    ASSERT_TRUE(stored && stored->type() == amf::Type::String);
    EXPECT_EQ(stored->AsString(), c.lang) << "stored even when unchanged";
    // The language changes on the release, but the prompt's text is read only after one more
    // frame.
    Frame();
    ASSERT_NE(Text(CoverState::kPromptId), nullptr);
    EXPECT_EQ(Text(CoverState::kPromptId)->text->text, c.prompt);
    EXPECT_EQ(Text(CoverState::kPromptId) == prompt_before, c.row == 0) << "only a new language rebuilds it";
    EXPECT_EQ(app->langbut_bm->bitmap, app->langbut_bmps[c.row]);
    EXPECT_EQ(app->page, AppShell::c_cover);
    Shutdown();
  }
}

// ---- toggles

TEST_F(Cover, SoundOffClicksAndSoundOnIsSilent) {
  Open();
  ASSERT_TRUE(app->sfx_on);
  const int clicks = Plays(kClick);
  ReleaseOn(*app->button_sfx_bm);
  EXPECT_FALSE(app->sfx_on);
  EXPECT_FALSE(G::sfx_on);
  EXPECT_EQ(Plays(kClick), clicks + 1);
  EXPECT_EQ(StoredBool("sfx_on"), false);
  Frame();
  EXPECT_NEAR(app->button_sfx_bm->alpha, 0.3, 1e-9);
  ReleaseOn(*app->button_sfx_bm);
  EXPECT_TRUE(app->sfx_on);
  // The count stays at the one click from switching off, so switching on added none.
  EXPECT_EQ(Plays(kClick), clicks + 1);
  EXPECT_EQ(StoredBool("sfx_on"), true);
  EXPECT_EQ(app->page, AppShell::c_cover);
}

TEST_F(Cover, MusicFollowsItsSettingFromTheStart) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    ShellSetup setup;
    setup.stored = {{"music_on", amf::Value(on)}};
    Open(setup);
    EXPECT_EQ(Plays(kMusic), on ? 1 : 0);
    ReleaseOn(*app->button_bgm_bm);
    EXPECT_EQ(app->music_on, !on);
    EXPECT_EQ(StoredBool("music_on"), !on);
    // Both cases end at one play. Starting with music on plays it at the opening and the press
    // switches it off; starting with music off plays nothing until the press.
    EXPECT_EQ(Plays(kMusic), 1) << "switching on starts the cover music";
    Shutdown();
  }
}

// ---- the hidden skip

TEST_F(Cover, TheThirteenthMusicPressSkipsTheFirstRunRaisingOnly) {
  struct Case {
    const char* name;
    int duel, mission, story, battle;
    int want_duel, want_mission;
  } cases[] = {
      {"fresh", 1, 0, 0, 0, 4, 3},
      {"battle open", 2, 0, 0, 1, 4, 3},
      {"act 0 cleared", 17, 17, 17, 17, 17, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    // A reference into the live table, so the values set here are what the skip sees, and its
    // changes can be read back through the same name.
    auto& row = Global::stages[0];
    row[C::mode_duel] = c.duel;
    row[C::mode_mission] = c.mission;
    row[C::mode_story] = c.story;
    row[C::mode_battle] = c.battle;
    const bool music = app->music_on;
    MusicToggle(12);
    EXPECT_EQ(row[C::mode_duel], c.duel) << "no skip before the 13th";
    MusicToggle(1);
    // The skip raises a lower count and leaves a higher one alone: duel goes from 1 or 2 to 4 and
    // mission from 0 to 3, while 17 stays 17. Story and battle keep the values they had.
    EXPECT_EQ(row[C::mode_duel], c.want_duel);
    EXPECT_EQ(row[C::mode_mission], c.want_mission);
    EXPECT_EQ(row[C::mode_story], c.story);
    EXPECT_EQ(row[C::mode_battle], c.battle);
    EXPECT_EQ(Global::pow["shawn"].state, "a");
    EXPECT_EQ(Global::pow["drew"].state, "a");
    EXPECT_EQ(Global::tutorial_done, 10);
    EXPECT_TRUE(Global::intro_done);
    EXPECT_EQ(app->music_on, !music) << "13 inversions";
    EXPECT_EQ(app->cover.begin_skip_count, 13);
    // Two presses bring the music setting back and would take a running count to 15. It stays at
    // 13 because the skip itself made shawn owned.
    MusicToggle(2);
    EXPECT_EQ(app->cover.begin_skip_count, 13) << "shawn owned: no more counting";
    EXPECT_EQ(app->page, AppShell::c_cover);
    Shutdown();
  }
}

TEST_F(Cover, WithShawnOwnedPressesOnlySwitchTheMusic) {
  Open();
  Own("shawn");
  const int duels = Global::stages[0][C::mode_duel];
  MusicToggle(13);
  EXPECT_EQ(app->cover.begin_skip_count, 0);
  EXPECT_EQ(Global::stages[0][C::mode_duel], duels);
  EXPECT_FALSE(app->music_on) << "13 inversions from on";
}

// ---- the selector

class LangSelector : public Cover {};

TEST_F(LangSelector, TutorialPlacementHangsTheListBelowTheButton) {
  Open();
  // The button made for the cover is taken away first, so the selector is built anew for the
  // tutorial placement. Setting langlist_shown beforehand makes it come up with its list open.
  app->RemoveLangBut();
  app->langlist_shown = true;
  app->LangSelectorRun(AppShell::LangPlacement::Tutorial, 40.0);
  const DisplayNode& but = *app->langbut_bm;
  const DisplayNode& list = *app->langlist_bm;
  // (H + W) x 0.0216 = 43.2 high, 7.2 from the left, centred on the caption.
  EXPECT_NEAR(H(but), 43.2, 1);
  EXPECT_NEAR(X(but), 7.2, 1e-9);
  EXPECT_NEAR(Y(but) + H(but) / 2, 40, 1e-9);
  EXPECT_NEAR(but.alpha, 0.6, 1e-9);
  EXPECT_NEAR(W(list), W(but), 1);
  EXPECT_NEAR(X(list), 7.2, 1e-9);
  EXPECT_NEAR(Y(list), Y(but) + H(but) + 3.6, 1e-9);
  EXPECT_TRUE(list.visible);
}

TEST_F(LangSelector, RemoveLangButForgetsTheObjectsAndKeepsTheState) {
  Open();
  ReleaseOn(*app->langbut_bm);
  ASSERT_TRUE(app->langlist_shown);
  // The pointers are copied first because RemoveLangBut clears the app's own, and the stage still
  // has to be asked whether it holds these objects.
  auto but = app->langbut_bm, list = app->langlist_bm;
  app->RemoveLangBut();
  EXPECT_EQ(app->langbut_bm, nullptr);
  EXPECT_EQ(app->langlist_bm, nullptr);
  EXPECT_TRUE(app->langbut_bmps.empty());
  EXPECT_TRUE(app->langlist_bmps.empty());
  EXPECT_FALSE(platform->display().GetStage().Contains(but));
  EXPECT_FALSE(platform->display().GetStage().Contains(list));
  // Only the objects and their pictures go. The open state stays, so a selector built later can
  // show its list again.
  EXPECT_TRUE(app->langlist_shown);
}
