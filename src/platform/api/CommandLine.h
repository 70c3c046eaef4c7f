#pragma once
#include <string>
#include <string_view>

// What the game and the tools share on their command lines.
namespace command_line {

inline bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// Whether any argument asks for help: it is printed whatever else the line holds.
inline bool HelpAsked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (IsHelp(argv[i])) return true;
  }
  return false;
}

// The line that follows a bad command line's message.
inline std::string TryHelp(std::string_view program) { return "Try '" + std::string(program) + " --help'."; }

}  // namespace command_line
