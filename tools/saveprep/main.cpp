// Writes a save store for a test run of the game (see SavePrep.h).
#include <cstdio>
#include <string>
#include <vector>

#include "SavePrep.h"
#include "data/Global.h"
#include "platform/api/Trace.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::fputs(kSavePrepUsage, stdout);
    return 0;
  }
  Global::Reset();
  SavePrepOptions options;
  std::string error;
  if (!ParseSavePrepArgs(args, &options, &error)) {
    std::fprintf(stderr, "kordavine_saveprep: %s\n%s", error.c_str(), kSavePrepUsage);
    return 2;
  }
  if (!WriteSavePrep(options, &error)) {
    std::fprintf(stderr, "kordavine_saveprep: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
