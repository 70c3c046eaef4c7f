#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Programs run by the tests and the benchmarks: the game, its tools, the fake
// server and the virtual X display.

struct RunResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `exe` with the shell words `args`, both streams captured in files of `dir`.
RunResult RunProgram(const std::string& exe, const std::string& args, const std::filesystem::path& dir);

struct SpawnOptions {
  std::vector<std::string> env;  // NAME=VALUE, added to the environment
  bool keep_out = false;         // standard output kept, else thrown away
  bool keep_err = false;         // standard error kept, else thrown away
  // Each line of standard output or error as it comes, with the milliseconds since the start.
  std::function<void(const std::string& line, double ms)> out_line, err_line;
};

struct Spawned {
  int status = -1;      // exit status, 128 + the signal that ended it, -1 when it did not start
  double wall_ms = 0;   // from the start to the exit
  double peak_mib = 0;  // the peak resident memory of the program, as the kernel counts it
  std::string out;
  std::string err;
};

// Runs the argument list `argv` (argv[0] a path, no shell between) and waits for it.
Spawned SpawnProgram(const std::vector<std::string>& argv, const SpawnOptions& options = {});

// A program left running: started from its argument list (argv[0] looked for
// on PATH), its first line of standard output awaited, and ended by its pid
// (SIGTERM, then waited for) when this goes.
class BackgroundProgram {
 public:
  // Standard error is the caller's when `keep_err`, else thrown away.
  BackgroundProgram(const std::vector<std::string>& argv, bool keep_err, int wait_ms = 5000);
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  // The first line it wrote, without its newline; empty when none came in time.
  const std::string& FirstLine() const { return first_line_; }

 private:
  pid_t pid_ = -1;
  std::string first_line_;
};
