// Writes the sample data pack into a package folder: datapack <folder>.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Mp3.h"
#include "content/Pack.h"
#include "data/Global.h"
#include "data/Version.h"
#include "platform/api/CommandLine.h"
#include "platform/api/ExitStatus.h"
#include "platform/api/ShortCut.h"

namespace fs = std::filesystem;

namespace {

// Leaves a file untouched when its bytes are already there, so that readers
// of the pack see stable modification times.
void Put(const fs::path& root, const std::string& relative, const std::vector<uint8_t>& bytes) {
  // The relative path may name subfolders, so the parent is made first; create_directories accepts
  // one that exists.
  const fs::path path = root / relative;
  fs::create_directories(path.parent_path());
  std::error_code ec;
  // Comparing sizes first saves reading a file that must differ anyway. For a missing file
  // file_size sets ec and returns the largest uintmax_t, so the code goes on to write it.
  if (fs::file_size(path, ec) == bytes.size() && !ec) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> old(bytes.size());
    in.read(reinterpret_cast<char*>(old.data()), static_cast<std::streamsize>(old.size()));
    if (old == bytes) return;
  }
  // The bytes go to a neighbouring name and the rename then puts them in place, so that a reader
  // does not open a half-filled file under the real name.
  const fs::path tmp = path.string() + ".tmp";
  {
    // The inner block ends the stream's life, which flushes and closes the file before it is
    // renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, path);
}

const char kUsage[] =
    "Usage: datapack FOLDER\n"
    "Writes the sample data pack into FOLDER, leaving the files that hold their bytes already untouched.\n"
    "A FOLDER whose name starts with \"-\" is named ./-NAME, since the options start so.\n"
    "\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Exit status: 0 written; 1 a file cannot be written; 2 a bad argument.\n";

int BadArgument(const std::string& error) {
  std::fprintf(stderr, "datapack: %s\n%s\n", error.c_str(), command_line::TryHelp("datapack").c_str());
  return exit_status::kBadArgument;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto status = command_line::AnswerHelpOrVersion(argc, argv, "datapack", kUsage, kVersionString)) {
    return *status;
  }
  // An option is never taken for the folder: a folder whose name starts with
  // "-" is named "./-NAME".
  for (int i = 1; i < argc; ++i) {
    // This runs before the count is checked, so "datapack -x a" is answered with the unknown
    // argument and not with the number of folders.
    if (argv[i][0] == '-') return BadArgument("unknown argument " + ShortCut(argv[i]));
  }
  if (argc != 2) return BadArgument(argc < 2 ? "no folder named" : "one folder only");
  // An empty root joined with a relative path gives just that relative path, so the pack would
  // land in the current directory.
  if (argv[1][0] == '\0') return BadArgument("the folder's name is empty");
  try {
    const auto start = std::chrono::steady_clock::now();
    const fs::path root = argv[1];
    Global::Reset();
    size_t files = 0, bytes = 0;
    // The one way by which content reaches the disk. It counts what is handed over, so files that
    // Put leaves untouched are in the totals as well.
    auto sink = [&](content::PackFile&& f) {
      Put(root, f.path, f.bytes);
      ++files;
      bytes += f.bytes.size();
    };
    content::WriteDataFiles(sink);
    content::WriteMediaPictures(sink);
    content::WriteInterfaceArt(sink);
    // Sounds come as raw samples, so they are encoded here before they take the same path as the
    // rest.
    for (const auto& s : content::MakeSounds()) sink(content::PackFile{s.path, EncodeMp3(s.samples, s.rate)});
    // Comes after the last Put and is rewritten on every run, even when no other file changed. A
    // throw above skips it and leaves an earlier stamp as it was.
    std::ofstream(root / ".stamp", std::ios::trunc) << files << "\n";
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("datapack: %zu files, %zu bytes in %.1f s\n", files, bytes, secs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datapack: %s\n", e.what());
    return exit_status::kFailed;
  }
  return exit_status::kRan;
}
