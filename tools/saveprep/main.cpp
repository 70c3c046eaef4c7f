// Writes a save store for a test run of the game (see SavePrep.h).
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "SavePrep.h"
#include "data/Global.h"
#include "data/Version.h"
#include "platform/api/CommandLine.h"
#include "platform/api/ExitStatus.h"
#include "platform/api/Trace.h"

int main(int argc, char** argv) {
  // Past a file-size limit the write fails and is said, as in the game.
  std::signal(SIGXFSZ, SIG_IGN);
  if (auto status = command_line::AnswerHelpOrVersion(argc, argv, "kordavine_saveprep", kSavePrepUsage, kVersionString)) {
    return *status;
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The trace, which says why a progress was refused, as the game shows it.
  trace::SetShown(trace::AskedInEnvironment());
  Global::Reset();
  SavePrepOptions options;
  std::string error;
  if (!ParseSavePrepArgs(args, &options, &error)) {
    std::fprintf(stderr, "kordavine_saveprep: %s\n%s\n", error.c_str(),
                 command_line::TryHelp("kordavine_saveprep").c_str());
    return exit_status::kBadArgument;
  }
  if (!WriteSavePrep(options, &error)) {
    std::fprintf(stderr, "kordavine_saveprep: %s\n", error.c_str());
    return exit_status::kFailed;
  }
  return exit_status::kRan;
}
