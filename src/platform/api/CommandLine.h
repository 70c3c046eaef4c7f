#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/api/ExitStatus.h"

// What the game and the tools share on their command lines.
namespace command_line {

inline bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// What the whole command line asks for, whatever else it holds: help or the
// version, wherever they stand, the first of them winning.
enum class Asked { Run, Help, Version };
inline Asked AskedFor(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (IsHelp(a)) return Asked::Help;
    if (a == "--version") return Asked::Version;
  }
  return Asked::Run;
}

// Prints the help or "PROGRAM VERSION" when the command line asks for
// either: the status to exit with then, none when the program is to run.
inline std::optional<int> AnswerHelpOrVersion(int argc, char** argv, std::string_view program,
                                              const std::string& usage, std::string_view version) {
  switch (AskedFor(argc, argv)) {
    case Asked::Help:
      std::fputs(usage.c_str(), stdout);
      return exit_status::kRan;
    case Asked::Version:
      std::printf("%.*s %.*s\n", static_cast<int>(program.size()), program.data(), static_cast<int>(version.size()),
                  version.data());
      return exit_status::kRan;
    case Asked::Run:
      break;
  }
  return std::nullopt;
}

// The line that follows a bad command line's message.
inline std::string TryHelp(std::string_view program) { return "Try '" + std::string(program) + " --help'."; }

// "1 hero", "2 heroes": a count with its noun, for the messages.
inline std::string Counted(long long n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace command_line
