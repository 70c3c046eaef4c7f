// The program entry: the SDL window, or the headless runner for tests and CI.
// Both run the application shell; the headless match runner (--match) runs a
// match on its own.
//
// The script format is described in platform/headless/HeadlessScript.h.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/Global.h"
#include "data/ServerSettings.h"
#include "data/Version.h"
#include "platform/api/CommandLine.h"
#include "platform/api/ExitStatus.h"
#include "platform/api/Numeric.h"
#include "platform/api/ShortCut.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/DrawnTexts.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/Screenshot.h"
#include "platform/headless/TextList.h"
#include "platform/net/CurlNet.h"
#include "platform/sdl/ErrorBox.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/FolderLock.h"
#include "shell/ShellHost.h"
#include "world/MatchChoice.h"
#include "runner/MatchRunner.h"

namespace {

struct Options {
  bool headless = false;
  bool trace = false;
  int64_t frames = -1;  // -1: not given
  std::string script;
  std::string screenshot;
  std::string texts;
  std::string package_dir;
  std::string data_dir;
  std::optional<std::string> server_root;
  std::optional<MatchChoice> play;
  bool heroes_or_card = false;
  int width = 1280, height = 720;
};

constexpr int64_t kMaxFrames = 100000000;
constexpr int kMinSide = 16, kMaxSide = 4096;

// "WxH" with both sides whole numbers within the bounds.
bool ParseSize(const std::string& s, int* w, int* h) {
  const size_t x = s.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= s.size() || s.size() > 9) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i != x && (s[i] < '0' || s[i] > '9')) return false;
  }
  *w = std::stoi(s.substr(0, x));
  *h = std::stoi(s.substr(x + 1));
  return *w >= kMinSide && *w <= kMaxSide && *h >= kMinSide && *h <= kMaxSide;
}

// False with a message on a bad command line.
bool ParseArgs(int argc, char** argv, Options* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    std::string v;
    MatchChoice& choice = o->play ? *o->play : o->play.emplace();
    if (a == "--play") {
      if (!value(&v) || !choice.ParseStage(v, error)) return false;
    } else if (a == "--heroes") {
      if (!value(&v) || !choice.ParseHeroes(v, error)) return false;
      o->heroes_or_card = true;
    } else if (a == "--card") {
      if (!value(&v) || !choice.ParseCard(v, error)) return false;
      o->heroes_or_card = true;
    } else if (a == "--headless") {
      o->headless = true;
    } else if (a == "--trace") {
      o->trace = true;
    } else if (a == "--frames") {
      if (!value(&v)) return false;
      uint64_t n = 0;
      if (!ParseWholeNumber(v, kMaxFrames, &n) || n == 0) {
        *error = "--frames takes a count from 1 to " + std::to_string(kMaxFrames) + ", not \"" + ShortCut(v) + "\"";
        return false;
      }
      o->frames = static_cast<int64_t>(n);
    } else if (a == "--size") {
      if (!value(&v)) return false;
      if (!ParseSize(v, &o->width, &o->height)) {
        *error = "--size takes WxH, each side from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide);
        return false;
      }
    } else if (a == "--script") {
      if (!value(&o->script)) return false;
    } else if (a == "--screenshot") {
      if (!value(&o->screenshot)) return false;
      if (!IsPngName(o->screenshot)) {
        *error = "--screenshot takes a file name ending in .png, not \"" + ShortCut(o->screenshot) + "\"";
        return false;
      }
    } else if (a == "--texts") {
      if (!value(&o->texts)) return false;
    } else if (a == "--package") {
      if (!value(&o->package_dir)) return false;
    } else if (a == "--data-dir") {
      if (!value(&o->data_dir)) return false;
      // An empty name, as a failed $(mktemp -d) gives, would mean the player's own save.
      if (o->data_dir.empty()) {
        *error = "--data-dir takes a folder's name, not \"\"";
        return false;
      }
    } else if (a == "--server-root") {
      if (!value(&v)) return false;
      if (!ServerSettings::UsableRoot(v)) {
        *error = "--server-root takes an http or https URL with a host";
        return false;
      }
      o->server_root = v;
    } else {
      *error = "unknown argument " + ShortCut(a);
      return false;
    }
  }
  // The choice made for the parsers stands only when --play named a stage.
  if (o->play && o->play->mode < 0) {
    if (o->heroes_or_card) {
      *error = "--heroes and --card need --play";
      return false;
    }
    o->play.reset();
  }
  if (!o->texts.empty() && !o->headless) {
    *error = "--texts needs --headless";
    return false;
  }
  if (o->headless && o->frames < 0) {
    *error = "--headless needs --frames N";
    return false;
  }
  return true;
}

// Whether `path` lies inside `folder`.
bool Within(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code ec;
  const auto p = std::filesystem::weakly_canonical(path, ec);
  const auto f = std::filesystem::weakly_canonical(folder, ec);
  if (ec || f.empty()) return false;
  const auto stop = std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first;
  return stop == f.end() || (std::next(stop) == f.end() && stop->empty());
}

// The package folder when --package names none: the first that holds the art
// file of data/ beside the executable, the build tree's data/ (for a program
// run from its build tree) and share/kordavine/data of the install prefix the
// executable's bin/ lies in. None: data/ beside the executable, so that the
// start-up error names it.
std::string DefaultPackageDir() {
  namespace fs = std::filesystem;
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "data";
  buf[n] = '\0';
  const fs::path exe_dir = fs::path(buf).parent_path();
  std::vector<fs::path> places = {exe_dir / "data"};
  const fs::path build = KORDAVINE_BUILD_DIR;
  if (Within(exe_dir, build)) places.push_back(build / "data");
  places.push_back(exe_dir.parent_path() / KORDAVINE_INSTALL_PACK_DIR);
  for (const fs::path& p : places) {
    std::error_code ec;
    if (fs::is_regular_file(p / kArtPackagePath, ec)) return p.string();
  }
  return places.front().string();
}

// One line per option, with what it does and its default.
std::string Usage() {
  const std::string root = ServerSettings::Current().server_root;
  return "Usage: kordavine [OPTION]...                                   plays in a window\n"
         "       kordavine --headless --frames N [OPTION]...             runs the game without a window\n"
         "       kordavine --headless --match MODE/ACT/STAGE [OPTION]... plays one match on its own\n"
         "A stage is MODE/ACT/STAGE: MODE duel, mission, story, battle, tournament, vs or training;\n"
         "ACT 0 to 6 (the map's acts 1 to 7); STAGE from 0 (the act's first stage of that mode).\n"
         "\n"
         "  --data-dir DIR          keep the save in DIR (default: " + DefaultDataDir() +
         "; headless: a temporary folder)\n"
         "  --package DIR           read the game's data from DIR (default: " + DefaultPackageDir() + ")\n"
         "  --play MODE/ACT/STAGE   open that match once the game has started (default: the cover)\n"
         "  --heroes ID[,ID...]     the heroes of the --play match, which needs them (lucas, drew, jenny, ...)\n"
         "  --card N                the card taken into the --play match, 0 to 19 (default: none)\n"
         "  --server-root URL       the game server, an http or https URL with a host (default: " +
         (root.empty() ? std::string("none, so the game is offline") : root) + ")\n"
         "  --size WxH              the window's size, or the stage's, each side 16 to 4096 (default: 1280x720)\n"
         "  --frames N              stop after N frames, 1 or more (default: when the window is closed)\n"
         "  --script FILE           play the taps and keys of FILE, each before its frame (default: none)\n"
         "  --screenshot FILE.png   save the last frame as a PNG picture (default: none)\n"
         "  --headless              run without a window, sound or network, on a virtual clock; needs --frames\n"
         "  --texts FILE            with --headless, list the last frame's texts in FILE, one a line:\n"
         "                          X Y W H SIZE TEXT in stage pixels (default: none)\n"
         "  --trace                 write the developers' trace to standard error, as KORDAVINE_TRACE=1 does\n"
         "  -h, --help              print this help and exit\n"
         "  --version               print the version and exit\n"
         "A headless run ends with the line \"page=P loading_state=L clock=C winTeam=W\" on standard output.\n"
         "\n";
}

const char kExitStatus[] =
    "\nExit status: 0 it ran; 1 missing data or an input/output failure; 2 a bad argument.\n";

// A bad argument, also one found once the game has started (a script, the
// --play stage): its line, then where help is.
int BadArgument(const std::string& error) {
  std::fprintf(stderr, "kordavine: %s\n%s\n", error.c_str(), command_line::TryHelp("kordavine").c_str());
  return exit_status::kBadArgument;
}

// Takes the save folder for this run; false with the one line said when
// another copy holds it or the folder cannot hold the lock.
bool TakeSaveFolder(const std::string& folder, FolderLock* lock, std::string* line) {
  std::string error;
  if (lock->Take(folder, &error)) return true;
  *line = CannotSaveIn(folder, error);
  return false;
}

int RunHeadless(const Options& o) {
  // A run on its own temporary folder shares it with nobody.
  FolderLock lock;
  std::string refused;
  if (!o.data_dir.empty() && !TakeSaveFolder(o.data_dir, &lock, &refused)) {
    std::fprintf(stderr, "kordavine: %s\n", refused.c_str());
    return exit_status::kFailed;
  }
  // The list names the words drawn into pictures too, noted from the first drawing on.
  if (!o.texts.empty()) RecordDrawnTexts(true);
  HeadlessOptions ho;
  ho.package_dir = o.package_dir;
  ho.width = o.width;
  ho.height = o.height;
  ho.data_dir = o.data_dir;
  HeadlessPlatform platform(ho);
  if (o.server_root) {
    CurlNetSettings ns;
    ns.package_dir = o.package_dir;
    platform.SetNet(std::make_unique<CurlNet>(ns));
  }
  if (!o.script.empty()) {
    HeadlessScript script;
    std::string error;
    if (!script.Load(o.script, &error)) return BadArgument("script " + o.script + ": " + error);
    platform.SetScript(std::move(script));
  }
  ShellHost host(platform.Bundle());
  if (o.play) host.PlayOnStart(*o.play);
  const auto wall_start = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < o.frames; ++i) {
    // Flushed: whoever drives the run may wait for it.
    if (platform.StatusAsked(i)) std::cout << host.StatusLine() << std::endl;
    bool ok = true;
    platform.RunFrame([&](Platform&) { ok = host.Frame(); });
    // With a real server the virtual clock must not run ahead of its replies.
    if (o.server_root) std::this_thread::sleep_until(wall_start + std::chrono::milliseconds(platform.clock().Milliseconds()));
    if (!ok) return BadArgument(host.Error());
  }
  // Progress left unsaved is tried once more before anything else can fail.
  const bool saved = host.SaveAtExit();
  if (!o.screenshot.empty()) {
    std::string error;
    if (!WriteStagePng(platform.display().GetStage(), o.screenshot, &error)) {
      std::fprintf(stderr, "kordavine: screenshot: %s\n", error.c_str());
      return exit_status::kFailed;
    }
  }
  if (!o.texts.empty()) {
    std::string error;
    if (!WriteStageTexts(platform.display().GetStage(), o.texts, &error)) {
      std::fprintf(stderr, "kordavine: texts: %s\n", error.c_str());
      return exit_status::kFailed;
    }
  }
  std::cout << host.StatusLine() << std::endl;
  return saved ? exit_status::kRan : exit_status::kFailed;
}

// An error that stops the window's game: the line on standard error, and the
// desktop's message box for a player who started it from a menu.
int WindowFailed(const std::string& text) {
  std::fprintf(stderr, "kordavine: %s\n", text.c_str());
  ShowErrorBox(text);
  return exit_status::kFailed;
}

int RunWindow(const Options& o) {
  SdlOptions so;
  so.package_dir = o.package_dir;
  so.width = o.width;
  so.height = o.height;
  so.data_dir = o.data_dir.empty() ? DefaultDataDir() : o.data_dir;
  // Refused before the window opens, which would only flash.
  FolderLock lock;
  std::string error;
  if (!TakeSaveFolder(so.data_dir, &lock, &error)) return WindowFailed(error);
  // A scripted run draws as the headless runner does, so their pictures compare.
  if (!o.script.empty()) so.seed = HeadlessOptions{}.seed;
  auto platform = SdlPlatform::Create(so, &error);
  if (!platform) return WindowFailed(error);
  if (!o.script.empty()) {
    HeadlessScript script;
    if (!script.Load(o.script, &error)) return BadArgument("script " + o.script + ": " + error);
    platform->SetScript(std::move(script));
  }
  platform->SetScreenshot(o.screenshot);
  ShellHost host(platform->Bundle());
  if (o.play) host.PlayOnStart(*o.play);
  int status = 0;
  try {
    status = platform->Run(
        [&](Platform&) {
          if (!host.Frame()) platform->RequestQuit();
        },
        o.frames > 0 ? o.frames : 0);
  } catch (const std::exception& e) {
    // Start-up refuses to run without its art or its save store.
    return WindowFailed(e.what());
  }
  if (!host.Error().empty()) return BadArgument(host.Error());
  // Progress left unsaved is tried once more whatever else failed.
  const bool saved = host.SaveAtExit();
  if (status != 0) {
    std::fprintf(stderr, "kordavine: screenshot: %s\n", platform->ScreenshotError().c_str());
    return exit_status::kFailed;
  }
  return saved ? exit_status::kRan : exit_status::kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write fails and the save says so, instead of
  // the signal ending the game with its progress.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string help = Usage() + MatchRunner::kUsage + kExitStatus;
  if (auto status = command_line::AnswerHelpOrVersion(argc, argv, "kordavine", help, kVersionString)) {
    return *status;
  }
  trace::SetShown(trace::AskedInEnvironment());
  if (MatchRunner::Wanted(argc, argv)) return MatchRunner::Main(argc, argv, DefaultPackageDir(), std::cout, std::cerr);
  Options o;
  std::string error;
  if (!ParseArgs(argc, argv, &o, &error)) return BadArgument(error);
  if (o.trace) trace::SetShown(true);
  if (o.package_dir.empty()) o.package_dir = DefaultPackageDir();
  if (o.server_root) ServerSettings::Current().server_root = *o.server_root;
  try {
    return o.headless ? RunHeadless(o) : RunWindow(o);
  } catch (const std::exception& e) {
    // Start-up refuses to run without its art or its save store.
    std::fprintf(stderr, "kordavine: %s\n", e.what());
    return exit_status::kFailed;
  }
}
