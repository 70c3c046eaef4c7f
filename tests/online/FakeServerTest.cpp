/*
 * Runs the fake server program from its command line and checks exit status, standard output and
 * standard error. Bad arguments end it with status 2 before it listens, a port already in use ends
 * it with status 1, and asking for help gives status 0. RunServer starts the servers that are
 * expected to stop by themselves, while FakeServerProcess keeps one running to hold a port.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/FakeServerProcess.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// A server that should not have started is ended by the time-out (status 124).
RunResult RunServer(const std::string& args, const TempDir& dir) {
  return RunProgram("timeout 10 " + std::string(KORDAVINE_FAKESERVER), args, dir.path());
}

}  // namespace

TEST(FakeServerCommandLine, APortIsDigitsFrom0To65535) {
  TempDir dir;
  const struct {
    const char* args;
    const char* says;
  } kCases[] = {
      {"--port abc", "--port takes a port number from 0 to 65535, not \"abc\""},
      {"--port 99999", "not \"99999\""},
      {"--port 65536", "not \"65536\""},
      {"--port -1", "not \"-1\""},
      {"--port 80x", "not \"80x\""},
      {"--port ''", "not \"\""},
      {"--port", "--port needs a value"},
      {"--bogus", "unknown argument --bogus"},
  };
  for (const auto& c : kCases) {
    const RunResult r = RunServer(c.args, dir);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args << ": nothing listens";
    // One line naming the fault, then where help is.
    const std::string try_help = "\nTry 'kordavine-fakeserver --help'.\n";
    EXPECT_EQ(r.err.rfind("kordavine-fakeserver: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The first line break must be where the help hint begins, which proves that the fault takes a
    // single line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - try_help.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.find('\n')), try_help) << r.err;
  }
  // Help wins over the bad port given before it.
  const RunResult help = RunServer("--port abc -h", dir);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("  --port N "), std::string::npos) << help.out;
}

TEST(FakeServerCommandLine, ASecondServerOnATakenPortFails) {
  FakeServerProcess first;
  ASSERT_TRUE(first.Running());
  TempDir dir;
  const RunResult second = RunServer("--port " + std::to_string(first.Port()), dir);
  EXPECT_EQ(second.status, 1) << second.out << second.err;
  EXPECT_EQ(second.err, "kordavine-fakeserver: cannot listen on 127.0.0.1:" + std::to_string(first.Port()) + "\n");
  // The first still answers.
  EXPECT_EQ(first.Log(), "");
  EXPECT_TRUE(first.Next("create.php", "model"));
}
