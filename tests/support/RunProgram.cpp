/*
 * Starts child programs in three ways. RunProgram goes through the shell and reads the output back
 * from files. SpawnProgram starts the program directly, drains its pipes in a poll loop, then
 * collects exit status, time and memory. BackgroundProgram waits only for a first line and leaves
 * the child running until its destructor. The last two share Stream, which pairs the parent's read
 * end with the child's write end, and Pointers, which builds argument arrays.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

extern char** environ;

namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// NUL-ended pointers into `strings`, as exec takes them.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  // The pointers refer into the caller's strings, which must stay alive and unchanged until the
  // spawn call has returned.
  std::vector<char*> p;
  for (auto& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// A stream of the child: a pipe when the parent reads it, else /dev/null.
struct Stream {
  int fd = -1;  // the parent's end; -1: thrown away
  int child = -1;
  void Open(posix_spawn_file_actions_t* actions, int target, bool read) {
    int p[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 puts on
    // `target` does not carry the flag and stays open. If the pipe cannot be made, output goes to
    // /dev/null and `fd` stays -1.
    if (read && pipe2(p, O_CLOEXEC) == 0) {
      fd = p[0];
      child = p[1];
      posix_spawn_file_actions_adddup2(actions, child, target);
    } else {
      posix_spawn_file_actions_addopen(actions, target, "/dev/null", O_WRONLY, 0);
    }
  }
  void CloseChildEnd() {
    // The parent must drop its copy of the write end, or its reads would never see end of file
    // after the child exits.
    if (child >= 0) close(child);
    child = -1;
  }
};

}  // namespace

RunResult RunProgram(const std::string& exe, const std::string& args, const std::filesystem::path& dir) {
  const auto out = dir / "out.txt";
  const auto err = dir / "err.txt";
  const std::string command = exe + " " + args + " >" + out.string() + " 2>" + err.string();
  const int raw = std::system(command.c_str());
  RunResult r;
  // The value from system() is a wait status, so the exit code has to be unpacked from it.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

Spawned SpawnProgram(const std::vector<std::string>& argv, const SpawnOptions& options) {
  // The caller's entries go in front of the inherited ones, so a lookup that takes the first
  // match, as glibc's getenv does, finds them.
  std::vector<std::string> env_strings(options.env);
  for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
  std::vector<std::string> arg_strings(argv);
  const std::vector<char*> env = Pointers(env_strings), args = Pointers(arg_strings);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  Stream out, err;
  // A line callback alone also needs the pipe, even when the text itself is not kept.
  out.Open(&actions, STDOUT_FILENO, options.keep_out || options.out_line);
  err.Open(&actions, STDERR_FILENO, options.keep_err || options.err_line);
  Spawned run;
  const auto start = std::chrono::steady_clock::now();
  auto since = [&start] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  pid_t pid = -1;
  // Returns an error number instead of setting errno. On failure the read loop is skipped and the
  // result keeps its status of -1.
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  out.CloseChildEnd();
  err.CloseChildEnd();
  // Both streams are read to their ends, so the child never blocks on a full pipe.
  std::string lines[2];
  while (rc == 0 && (out.fd >= 0 || err.fd >= 0)) {
    // poll ignores a negative descriptor and sets its revents to 0, so a stream that has already
    // ended can stay in the array.
    pollfd fds[2] = {{out.fd, POLLIN, 0}, {err.fd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) break;
    for (int k = 0; k < 2; ++k) {
      Stream& s = k == 0 ? out : err;
      if (s.fd < 0 || fds[k].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(s.fd, buffer, sizeof buffer);
      // Zero means the write end is closed everywhere; an error is treated the same way. Setting
      // `fd` to -1 lets the outer loop finish.
      if (n <= 0) {
        close(s.fd);
        s.fd = -1;
        continue;
      }
      std::string& kept = k == 0 ? run.out : run.err;
      if (k == 0 ? options.keep_out : options.keep_err) kept.append(buffer, static_cast<size_t>(n));
      const auto& said = k == 0 ? options.out_line : options.err_line;
      if (said) {
        // Kept across reads, since a line may be split between them: "ab\ncd" followed by "e\n"
        // reports "ab" and then "cde".
        std::string& line = lines[k];
        for (ssize_t i = 0; i < n; ++i) {
          if (buffer[i] != '\n') {
            line += buffer[i];
            continue;
          }
          said(line, since());
          line.clear();
        }
      }
    }
  }
  for (Stream* s : {&out, &err}) {
    if (s->fd >= 0) close(s->fd);
  }
  if (rc != 0) return run;
  int status = 0;
  rusage usage{};
  // wait4 reaps the child and returns the resource use of that child, not a total over all
  // children run so far.
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.wall_ms = since();
  // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB.
  run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  // A child ended by signal 9 is reported as 137, following the shell's convention.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& argv, bool keep_err, int wait_ms) {
  std::vector<std::string> arg_strings(argv);
  const std::vector<char*> args = Pointers(arg_strings);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  Stream out;
  out.Open(&actions, STDOUT_FILENO, true);
  if (!keep_err) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  out.CloseChildEnd();
  // Without a pipe there is no first line to wait for, but a started child is still ended by the
  // destructor.
  if (out.fd < 0) return;
  std::string line;
  pollfd p{out.fd, POLLIN, 0};
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  char c = 0;
  while (pid_ > 0 && line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // Each poll gets only the time left until the shared deadline, so slow output cannot stretch
    // the wait. Single-byte reads stop right at the newline; a timeout, end of file or error ends
    // the loop.
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1 || read(out.fd, &c, 1) != 1) break;
    line += c;
  }
  close(out.fd);
  // A partial line is dropped, so a caller sees either a complete first line or an empty string.
  if (line.find('\n') != std::string::npos) first_line_ = line.substr(0, line.find('\n'));
}

BackgroundProgram::~BackgroundProgram() {
  // This guard matters because kill with -1 would signal every process the user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Waits without a time limit and reaps the child, so no zombie is left behind.
  waitpid(pid_, nullptr, 0);
}
