#pragma once
#include <filesystem>
#include <string>

struct RunResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `exe` with the shell words `args`, both streams captured in files of `dir`.
RunResult RunProgram(const std::string& exe, const std::string& args, const std::filesystem::path& dir);
