// Writes the seed corpus of every fuzz target from the sample pack (and the
// salvage's from a store database the store writes):
//   fuzz_seeds OUT_DIR   (one folder per target under OUT_DIR)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzPack.h"
#include "PngSeeds.h"
#include "content/Pack.h"
#include "data/Global.h"
#include "platform/codec/amf/Amf.h"
#include "platform/store/SqliteStore.h"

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

// A small sound store database as the store writes it: a first run's
// progress, and beside it a store whose one value runs on two overflow pages.
std::vector<uint8_t> SoundStore(const fuzzpack::MemoryStore& first_run, const fs::path& scratch) {
  fs::create_directories(scratch.parent_path());
  fs::remove(scratch);
  {
    SqliteStoreProvider provider(scratch.string(), false);
    Store* save = provider.Open("kordavine", "/");
    Store* settings = provider.Open("kordavine", "");
    if (save == nullptr || settings == nullptr) return {};
    for (const std::string& key : first_run.Keys()) save->Set(key, *first_run.Get(key));
    settings->Set("long", amf::Value(std::string(10000, 'x')));
    if (!save->Flush() || !settings->Flush()) return {};
  }
  std::ifstream in(scratch, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(scratch);
  return bytes;
}

// The sound store and copies damaged as a disk or a player damages one: cut
// inside the header, at a page bound and inside the last page; a byte flipped
// in the header's page size, write version and page count, and in the first
// page's kind, cell count and first cell pointer.
bool PutStores(const fs::path& dir, const std::vector<uint8_t>& sound) {
  constexpr size_t kPage = 4096;
  if (sound.size() < 3 * kPage) return false;
  Put(dir, "sound", sound);
  for (const size_t cut : {size_t{60}, 2 * kPage, sound.size() - 100}) {
    Put(dir, "cut_" + std::to_string(cut), std::vector<uint8_t>(sound.begin(), sound.begin() + cut));
  }
  for (const size_t at : {16, 18, 28, 100, 103, 108}) {
    std::vector<uint8_t> flipped = sound;
    flipped[at] ^= 0xff;
    Put(dir, "flip_" + std::to_string(at), flipped);
  }
  return true;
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
  if (!PutStores(out / "salvage", SoundStore(first_run, out / "salvage_seed.db"))) {
    std::fprintf(stderr, "fuzz_seeds: the store seeds could not be written\n");
    return 1;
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
