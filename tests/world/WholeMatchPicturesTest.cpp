// Whole matches, computer against computer, in every mode on one stage of each
// act: the background covers the view in every screenshot outside a fade or a
// title card, and the match traces no data error. The pictures stay in the
// build tree's screenshots/ folder, one contact sheet per match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "content/Raster.h"
#include "platform/api/Trace.h"
#include "platform/codec/png/Png.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "support/DataErrors.h"
#include "support/PackFiles.h"
#include "support/TempDir.h"
#include "world/GamePlay.h"
#include "runner/MatchRunner.h"
#include "world/World.h"

namespace {

// One parameter set of the test. The mode and act form the --match argument, ticks is both the
// length of the run and the limit for the last screenshot, and a null story means that no --story
// option is passed.
struct MatchCase {
  const char* mode;
  int act;
  int ticks;
  const char* story;  // training stages play a named story
};

// Gives for instance "duel_act3". The result is the gtest name suffix, the screenshot folder and
// the sheet's file name at once, so it must differ for each case and keep to letters, digits and
// underscores.
std::string NameOf(const MatchCase& c) { return std::string(c.mode) + "_act" + std::to_string(c.act); }
// gtest finds this by argument-dependent lookup and prints "duel/3/0", the same form the --match
// option takes, instead of the raw bytes of the struct.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.mode << "/" << c.act << "/0"; }

// In ticks: a match of 900 ticks gives 6 shots, at 150, 300 and so on up to 900, and one of 1500
// gives 10.
constexpr int kShotEvery = 150;
// A share from 0 to 1, not a percentage. Both comparisons with it are strict, so a shot with
// exactly one clear pixel in a hundred still passes.
constexpr double kMostBlack = 0.01;

// A fade or a title card covers the view with the clear colour on purpose.
bool EffectCoversView(const World& w) {
  // The effect numbers 1 to 4999 and 6000 to 6999 count as covering, while 0 and 5000 to 5999 do
  // not unless the world is dark.
  const int e = w.storyEffect;
  return w.dark || (e >= 1 && e <= 4999) || (e >= 6000 && e <= 6999);
}

// A file that cannot be opened gives an empty vector rather than an error, so a missing screenshot
// first shows up in the decoder.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies row by row because the two layouts differ: the picture's pixels are packed at width per
// row, while the bitmap's rows start a stride apart, counted in bytes.
std::shared_ptr<Bitmap> ToBitmap(const png::Picture& pic) {
  auto bm = Bitmap::Create(pic.width, pic.height, false, 0xFF000000);
  for (int y = 0; y < pic.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(bm->MutableData() + static_cast<size_t>(y) * bm->Stride());
    for (int x = 0; x < pic.width; ++x) row[x] = pic.pixels[static_cast<size_t>(y) * pic.width + x];
  }
  // The pixels were written straight through MutableData, past the drawing calls, so the bitmap
  // has to be told that they changed.
  bm->MarkDirty();
  return bm;
}

// Filled in three stages: tick and path before the run, effect during it when the tick is drawn,
// and black afterwards from the saved picture. black is a share from 0 to 1.
struct Shot {
  int64_t tick;
  std::filesystem::path path;
  bool effect = false;
  double black = 0;
};

// Thumbnails of the match's shots in rows, each labelled with its tick and its share of clear colour.
void WriteSheet(const std::string& title, const std::vector<Shot>& shots, const std::filesystem::path& out) {
  const int perRow = 4, tw = 320, th = 180, label = 18;
  // Rounds up so that a part-filled last row gets its space: 6 shots give (6 + 3) / 4 = 2 rows.
  const int rows = (static_cast<int>(shots.size()) + perRow - 1) / perRow;
  Bitmap sheet(perRow * tw, label + rows * (th + label), false, 0xFF303038);
  content::Label(sheet, title, sheet.Width() / 2.0, label / 2.0, 12, 0xFFFFFF);
  for (size_t k = 0; k < shots.size(); ++k) {
    // The title strip pushes the rows down by one label height. Shot 5 lands in column 1 of row 1,
    // at x = 320 and y = 18 + 198 = 216.
    const int x = static_cast<int>(k) % perRow * tw, y = label + static_cast<int>(k) / perRow * (th + label);
    auto frame = ToBitmap(png::Decode(ReadBytes(shots[k].path)));
    Matrix m;
    // Width and height are scaled separately, so a shot of another shape is stretched to fill its
    // 320 by 180 cell.
    m.Scale(static_cast<double>(tw) / frame->Width(), static_cast<double>(th) / frame->Height());
    m.Translate(x, y);
    sheet.Draw(*frame, m, nullptr, BlendMode::Normal, nullptr, true);
    std::ostringstream text;
    text.precision(3);
    text << "tick " << shots[k].tick << "  " << 100 * shots[k].black << "% clear" << (shots[k].effect ? " (fade)" : "");
    // The same condition the test fails on, so the red labels mark the shots it reports.
    const bool bad = !shots[k].effect && shots[k].black > kMostBlack;
    content::Label(sheet, text.str(), x + tw / 2.0, y + th + label / 2.0, 10, bad ? 0xFF6060 : 0xFFFFFF, false);
  }
  const auto png = content::EncodePng(sheet);
  std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

class WholeMatchPictures : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WholeMatchPictures, BackgroundCoversTheViewAndNoDataErrorIsTraced) {
  const MatchCase& c = GetParam();
  if (!std::filesystem::exists(PackDir() / "global.dat")) GTEST_SKIP() << "no data pack in the build tree";
  const std::filesystem::path shots_dir = PackDir().parent_path() / "screenshots" / NameOf(c);
  // Old pictures go first, so that a shot the run did not write cannot be judged by a file from an
  // earlier run.
  std::filesystem::remove_all(shots_dir);
  std::filesystem::create_directories(shots_dir);
  TempDir data;

  std::vector<std::string> words = {"kordavine", "--headless", "--match", std::string(c.mode) + "/" + std::to_string(c.act) + "/0",
                                    "--ai-vs-ai", "--ticks", std::to_string(c.ticks), "--hash-every", "0",
                                    "--package", PackDir().string(), "--data-dir", data.path().string()};
  if (c.story) words.insert(words.end(), {"--story", c.story});
  std::vector<Shot> shots;
  for (int64_t t = kShotEvery; t <= c.ticks; t += kShotEvery) {
    shots.push_back({t, shots_dir / ("tick" + std::to_string(t) + ".png")});
    words.insert(words.end(), {"--screenshot-at", std::to_string(t), shots.back().path.string()});
  }
  std::vector<char*> argv;
  // argv points into the strings of words, so words must be complete by now: adding to it later
  // could move the strings and leave the pointers dangling.
  for (auto& w : words) argv.push_back(w.data());
  MatchRunner::Options options;
  std::string error;
  ASSERT_TRUE(MatchRunner::ParseArgs(static_cast<int>(argv.size()), argv.data(), &options, &error)) << error;
  // Whether a fade was on cannot be told from the saved picture, so it is sampled from the live
  // world when the tick is drawn. The lambda refers to shots, which has to outlive the run.
  options.tick_drawn = [&](int64_t tick) {
    for (auto& s : shots)
      if (s.tick == tick) s.effect = EffectCoversView(*GamePlay::world);
  };

  std::vector<std::string> traced;
  trace::SetSink([&traced](const std::string& line) { traced.push_back(line); });
  std::ostringstream out, err;
  const int status = MatchRunner::Run(options, out, err);
  // The sink refers to the local vector traced, so it is taken out before the ASSERT below, which
  // may leave the test early.
  trace::SetSink(nullptr);
  ASSERT_EQ(status, 0) << err.str();

  std::vector<std::string> data_errors;
  for (const auto& line : traced)
    if (DataError(line)) data_errors.push_back(line);
  EXPECT_TRUE(data_errors.empty()) << ::testing::PrintToString(data_errors);

  const uint32_t clear = Stage(1, 1).background_argb | 0xFF000000u;
  std::vector<std::string> uncovered;
  for (auto& s : shots) {
    const png::Picture pic = png::Decode(ReadBytes(s.path));
    size_t n = 0;
    // The first comparison ignores alpha and the second asks for an opaque pixel, so a see-through
    // pixel of the clear colour is not counted.
    for (uint32_t p : pic.pixels) n += (p | 0xFF000000u) == clear && (p >> 24) == 0xFF;
    s.black = static_cast<double>(n) / static_cast<double>(pic.pixels.size());
    if (!s.effect && s.black > kMostBlack)
      uncovered.push_back("tick " + std::to_string(s.tick) + ": " + std::to_string(100 * s.black) + "% clear colour");
  }
  // Written before the expectation on coverage, so that a failing match still leaves its sheet to
  // look at.
  WriteSheet(std::string(c.mode) + "/" + std::to_string(c.act) + "/0", shots,
             shots_dir.parent_path() / (NameOf(c) + ".png"));
  EXPECT_TRUE(uncovered.empty()) << ::testing::PrintToString(uncovered) << "\nsee " << shots_dir.string() << ".png";
}

// Long enough for a duel to end and its camera to settle, and for a mission
// or training to open its stage past its first two screens.
std::vector<MatchCase> Cases() {
  static const char* const kStories[] = {"story01", "story02", "story03", "story04", "story05", "story06", "story07"};
  std::vector<MatchCase> v;
  // Act 0 gives 5 cases and each of the other six acts gives 7, which makes 47 matches.
  for (int act = 0; act <= 6; ++act) {
    v.push_back({"duel", act, 900, nullptr});
    v.push_back({"mission", act, 1500, nullptr});
    v.push_back({"story", act, 1200, nullptr});
    v.push_back({"battle", act, 900, nullptr});
    if (act > 0) v.push_back({"tournament", act, 900, nullptr});  // act 0 has neither
    if (act > 0) v.push_back({"vs", act, 900, nullptr});
    v.push_back({"training", act, 1200, kStories[act]});
  }
  return v;
}

// The name function replaces gtest's running numbers, so a filter can pick a match by its mode and
// act.
INSTANTIATE_TEST_SUITE_P(EveryModeAndAct, WholeMatchPictures, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return NameOf(info.param); });

}  // namespace
