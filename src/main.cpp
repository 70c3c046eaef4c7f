// The program entry: the SDL window, or the headless runner for tests and CI.
//
//   kordavine [--package DIR] [--data-dir DIR] [--frames N]
//   kordavine --headless --frames N [--script FILE] [--screenshot FILE.png] [--package DIR] [--data-dir DIR]
//   kordavine --headless --match MODE/ACT/STAGE ...   (world/MatchRunner.h)
//
// The script format is described in platform/headless/HeadlessScript.h.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "demo/DemoScene.h"
#include "platform/api/Trace.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/Screenshot.h"
#include "platform/sdl/SdlPlatform.h"
#include "world/MatchRunner.h"

namespace {

struct Options {
  bool headless = false;
  int64_t frames = -1;  // -1: not given
  std::string script;
  std::string screenshot;
  std::string package_dir;
  std::string data_dir;
};

constexpr int64_t kMaxFrames = 100000000;

const char kUsage[] =
    "usage: kordavine [--package DIR] [--data-dir DIR] [--frames N]\n"
    "       kordavine --headless --frames N [--script FILE] [--screenshot FILE.png]\n"
    "                 [--package DIR] [--data-dir DIR]\n";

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
    std::string frames;
    if (a == "--headless") {
      o->headless = true;
    } else if (a == "--frames") {
      if (!value(&frames)) return false;
      if (!ParseFrames(frames, &o->frames)) {
        *error = "--frames takes a count from 0 to " + std::to_string(kMaxFrames);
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
    } else {
      *error = "unknown argument " + a;
      return false;
    }
  }
  if (!o->headless && (!o->script.empty() || !o->screenshot.empty())) {
    *error = "--script and --screenshot need --headless";
    return false;
  }
  if (o->headless && o->frames < 0) {
    *error = "--headless needs --frames N";
    return false;
  }
  return true;
}

// data/ beside the executable.
std::string DefaultPackageDir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "data";
  buf[n] = '\0';
  return (std::filesystem::path(buf).parent_path() / "data").string();
}

int RunHeadless(const Options& o) {
  HeadlessOptions ho;
  ho.package_dir = o.package_dir;
  ho.data_dir = o.data_dir;
  HeadlessPlatform platform(ho);
  if (!o.script.empty()) {
    HeadlessScript script;
    std::string error;
    if (!script.Load(o.script, &error)) {
      std::fprintf(stderr, "kordavine: script %s: %s\n", o.script.c_str(), error.c_str());
      return 2;
    }
    platform.SetScript(std::move(script));
  }
  DemoScene scene(platform.display().GetStage());
  for (int64_t i = 0; i < o.frames; ++i) {
    platform.RunFrame([&](Platform& p) { scene.Frame(p, platform.FrameCount()); });
  }
  if (!o.screenshot.empty()) {
    std::string error;
    if (!WriteStagePng(platform.display().GetStage(), o.screenshot, &error)) {
      std::fprintf(stderr, "kordavine: screenshot: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

int RunWindow(const Options& o) {
  SdlOptions so;
  so.package_dir = o.package_dir;
  so.data_dir = o.data_dir;
  std::string error;
  auto platform = SdlPlatform::Create(so, &error);
  if (!platform) {
    std::fprintf(stderr, "kordavine: %s\n", error.c_str());
    return 1;
  }
  DemoScene scene(platform->Bundle().display->GetStage());
  int64_t frame = 0;
  return platform->Run([&](Platform& p) { scene.Frame(p, frame++); }, o.frames > 0 ? o.frames : 0);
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
  if (o.package_dir.empty()) o.package_dir = DefaultPackageDir();
  return o.headless ? RunHeadless(o) : RunWindow(o);
}
