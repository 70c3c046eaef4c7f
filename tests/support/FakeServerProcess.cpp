#include "support/FakeServerProcess.h"

#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace {

std::string EncodeValue(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : s) {
    if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

}  // namespace

FakeServerProcess::FakeServerProcess() {
  int out[2];
  if (pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(KORDAVINE_FAKESERVER, KORDAVINE_FAKESERVER, "--port", "0", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  if (pid_ < 0) {
    close(out[0]);
    return;
  }
  // The first line names the port; it comes at once.
  std::string line;
  pollfd fd{out[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos && poll(&fd, 1, 5000) > 0) {
    char buf[128];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  const std::string prefix = "listening http://127.0.0.1:";
  if (line.rfind(prefix, 0) == 0) port_ = std::atoi(line.c_str() + prefix.size());
}

FakeServerProcess::~FakeServerProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

std::string FakeServerProcess::Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

bool FakeServerProcess::Next(const std::string& script, const std::string& outcome, const std::string& extra) {
  httplib::Client client("127.0.0.1", port_);
  auto res = client.Get(("/_control/next?script=" + EncodeValue(script) + "&do=" + EncodeValue(outcome) + extra).c_str());
  return res && res->status == 200;
}

std::string FakeServerProcess::Log() const {
  httplib::Client client("127.0.0.1", port_);
  auto res = client.Get("/_control/log");
  return res ? res->body : std::string();
}
