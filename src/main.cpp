// The program entry: the SDL window, or the headless runner for tests and CI.
// Both run the application shell; the headless match runner (--match) runs a
// match on its own.
//
// The script format is described in platform/headless/HeadlessScript.h.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/ServerSettings.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/Screenshot.h"
#include "platform/net/CurlNet.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/ShellHost.h"
#include "world/MatchChoice.h"
#include "runner/MatchRunner.h"

namespace {

struct Options {
  bool help = false;
  bool headless = false;
  int64_t frames = -1;  // -1: not given
  std::string script;
  std::string screenshot;
  std::string package_dir;
  std::string data_dir;
  std::optional<std::string> server_root;
  std::optional<MatchChoice> play;
  bool heroes_or_card = false;
  int width = 1280, height = 720;
};

constexpr int64_t kMaxFrames = 100000000;
constexpr int kMinSide = 16, kMaxSide = 4096;

const char kUsage[] =
    "usage: kordavine [--frames N] [--script FILE] [--screenshot FILE.png] [PLAY] [--package DIR] [--data-dir DIR]\n"
    "                 [--server-root URL] [--size WxH]\n"
    "       kordavine --headless --frames N [--script FILE] [--screenshot FILE.png] [PLAY]\n"
    "                 [--package DIR] [--data-dir DIR] [--server-root URL] [--size WxH]\n"
    "       kordavine --help\n"
    "  PLAY: --play MODE/ACT/STAGE --heroes ID[,ID...] [--card N] opens that match once the shell has started\n"
    "        (MODE: duel, mission, story, battle, tournament, vs, training; ACT 0 to 6; CARD 0 to 19)\n"
    "  --server-root URL: the game server (http or https, scheme and host); without it the game\n"
    "        runs offline. The headless runner then uses the real net and paces frames to the clock.\n"
    "  --size WxH: the stage (or the window) in pixels, 1280x720 by default; each side 16 to 4096.\n"
    "  The headless runner ends with the line \"page=P loading_state=L clock=C winTeam=W\".\n";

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

bool ParseFrames(const std::string& s, int64_t* out) {
  if (s.empty() || s.size() > 12) return false;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
  }
  *out = std::stoll(s);
  return *out <= kMaxFrames;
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
    std::string frames, v;
    MatchChoice& choice = o->play ? *o->play : o->play.emplace();
    if (a == "--help") {
      o->help = true;
    } else if (a == "--play") {
      if (!value(&v) || !choice.ParseStage(v, error)) return false;
    } else if (a == "--heroes") {
      if (!value(&v) || !choice.ParseHeroes(v, error)) return false;
      o->heroes_or_card = true;
    } else if (a == "--card") {
      if (!value(&v) || !choice.ParseCard(v, error)) return false;
      o->heroes_or_card = true;
    } else if (a == "--headless") {
      o->headless = true;
    } else if (a == "--frames") {
      if (!value(&frames)) return false;
      if (!ParseFrames(frames, &o->frames)) {
        *error = "--frames takes a count from 0 to " + std::to_string(kMaxFrames);
        return false;
      }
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
    } else if (a == "--package") {
      if (!value(&o->package_dir)) return false;
    } else if (a == "--data-dir") {
      if (!value(&o->data_dir)) return false;
    } else if (a == "--server-root") {
      if (!value(&v)) return false;
      if (!ServerSettings::UsableRoot(v)) {
        *error = "--server-root takes an http or https URL with a host";
        return false;
      }
      o->server_root = v;
    } else {
      *error = "unknown argument " + a;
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
  if (o->help) return true;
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

int RunHeadless(const Options& o) {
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
    if (!script.Load(o.script, &error)) {
      std::fprintf(stderr, "kordavine: script %s: %s\n", o.script.c_str(), error.c_str());
      return 2;
    }
    platform.SetScript(std::move(script));
  }
  ShellHost host(platform.Bundle());
  if (o.play) host.PlayOnStart(*o.play);
  const auto wall_start = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < o.frames; ++i) {
    bool ok = true;
    platform.RunFrame([&](Platform&) { ok = host.Frame(); });
    // With a real server the virtual clock must not run ahead of its replies.
    if (o.server_root) std::this_thread::sleep_until(wall_start + std::chrono::milliseconds(platform.clock().Milliseconds()));
    if (!ok) {
      std::fprintf(stderr, "kordavine: %s\n", host.Error().c_str());
      return 2;
    }
  }
  if (!o.screenshot.empty()) {
    std::string error;
    if (!WriteStagePng(platform.display().GetStage(), o.screenshot, &error)) {
      std::fprintf(stderr, "kordavine: screenshot: %s\n", error.c_str());
      return 1;
    }
  }
  std::cout << host.StatusLine() << std::endl;
  return 0;
}

int RunWindow(const Options& o) {
  SdlOptions so;
  so.package_dir = o.package_dir;
  so.width = o.width;
  so.height = o.height;
  so.data_dir = o.data_dir;
  // A scripted run draws as the headless runner does, so their pictures compare.
  if (!o.script.empty()) so.seed = HeadlessOptions{}.seed;
  std::string error;
  auto platform = SdlPlatform::Create(so, &error);
  if (!platform) {
    std::fprintf(stderr, "kordavine: %s\n", error.c_str());
    return 1;
  }
  if (!o.script.empty()) {
    HeadlessScript script;
    if (!script.Load(o.script, &error)) {
      std::fprintf(stderr, "kordavine: script %s: %s\n", o.script.c_str(), error.c_str());
      return 2;
    }
    platform->SetScript(std::move(script));
  }
  platform->SetScreenshot(o.screenshot);
  ShellHost host(platform->Bundle());
  if (o.play) host.PlayOnStart(*o.play);
  const int status = platform->Run(
      [&](Platform&) {
        if (!host.Frame()) platform->RequestQuit();
      },
      o.frames > 0 ? o.frames : 0);
  if (!host.Error().empty()) {
    std::fprintf(stderr, "kordavine: %s\n", host.Error().c_str());
    return 2;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (MatchRunner::Wanted(argc, argv)) return MatchRunner::Main(argc, argv, DefaultPackageDir(), std::cout, std::cerr);
  Options o;
  std::string error;
  if (!ParseArgs(argc, argv, &o, &error)) {
    std::fprintf(stderr, "kordavine: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (o.help) {
    std::fputs(kUsage, stdout);
    std::fputs(MatchRunner::kUsage, stdout);
    return 0;
  }
  if (o.package_dir.empty()) o.package_dir = DefaultPackageDir();
  if (o.server_root) ServerSettings::Current().server_root = *o.server_root;
  try {
    return o.headless ? RunHeadless(o) : RunWindow(o);
  } catch (const std::exception& e) {
    // Start-up refuses to run without its art or its save store.
    std::fprintf(stderr, "kordavine: %s\n", e.what());
    return 1;
  }
}
