// Writes the seed corpus of every fuzz target from the sample pack:
//   fuzz_seeds OUT_DIR   (one folder per target under OUT_DIR)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzPack.h"
#include "PngSeeds.h"
#include "content/Pack.h"
#include "data/Global.h"
#include "platform/codec/amf/Amf.h"

namespace fs = std::filesystem;

namespace {

void Put(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Put(const fs::path& dir, const std::string& name, const std::string& text) {
  Put(dir, name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string Flat(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '_';
  }
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR\n");
    return 2;
  }
  fuzzpack::Quiet();
  const fs::path out = argv[1];
  for (const auto& [path, bytes] : fuzzpack::DataFiles()) {
    const std::string name = Flat(path);
    if (path.rfind("spt_data/", 0) == 0) Put(out / "sprite", name, bytes);
    if (path.rfind("lmi_data/", 0) == 0) Put(out / "limbs", name, bytes);
    if (path.rfind("bgi_data/", 0) == 0) Put(out / "stage", name, bytes);
    if (path == "global.dat") Put(out / "global", name, bytes);
    if (path == "story/storylist.xml") Put(out / "storylist", name, bytes);
    if (path.rfind("story/story0", 0) == 0) Put(out / "story", name, bytes);
    // Every data file is an AMF3 byte array: the smaller ones seed the value reader.
    if (path.find(".xml") == std::string::npos && bytes.size() < (64u << 10)) Put(out / "amf", name, bytes);
  }
  int pictures = 0;
  content::WriteMediaPictures([&](content::PackFile&& f) {
    if (pictures < 24 && f.bytes.size() < (64u << 10)) {
      Put(out / "png", std::to_string(pictures) + ".png", f.bytes);
      Put(out / "pic", std::to_string(pictures++) + ".png", f.bytes);
    }
  });
  for (const auto& [name, bytes] : PngSeeds()) {
    Put(out / "png", name, bytes);
    Put(out / "pic", name, bytes);
  }

  // The first-run values of the save store, as the store keeps them.
  fuzzpack::MemoryStore first_run;
  Global::LoadGameSaveData(first_run);
  for (const std::string& key : first_run.Keys()) {
    const amf::Bytes bytes = amf::Write3(*first_run.Get(key));
    Put(out / "stored", key, bytes);
    Put(out / "amf", "stored_" + key, bytes);
    Put(out / "amf", "stored0_" + key, amf::Write0(*first_run.Get(key)));
  }

  Put(out / "keys", "walk", "# walk, jump, attack\n0 press r\n30 press j\n31 release j\n40 press a\n41 special A\n"
                            "90 release r\n100 press 68\n");
  Put(out / "keys", "specials", "5 special J\n5 press 65535\n7 release 0\n");
  Put(out / "script", "tap", "# a tap on the cover\nframe 10 touch_begin 1 100 200\nframe 12 touch_end 1 100 200\n");
  Put(out / "script", "actions",
      "frame 1 pointer_down 1.5 2e-3\nframe 2 key_down right\nframe 3 key_up 68\nframe 4 deactivate\n"
      "frame 5 activate\nframe 6 turn portrait\nframe 7 type Player One\nframe 8 backspace\nframe 9 return\n"
      "frame 10 advance_ms 5000\n");
  return 0;
}
