/*
 * Kills a child process with SIGKILL while it flushes numbered states to a store, then checks that
 * the reopened database holds exactly one of them. Each state's contents follow from its number,
 * so ReadState can rebuild what WriteState wrote and spot a mix of two states. The child sends
 * each number through a pipe once its flush has returned, which tells the parent the lowest state
 * it may find. All rounds work on the same database file.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "platform/store/SqliteStore.h"
#include "support/TempDir.h"

namespace {

// Flushed state number i: keys k0..k(n-1) holding "i:key", plus a picture-sized
// blob filled with i, so that one flush spans many database pages.
int KeyCount(int i) { return 1 + i % 6; }

std::string KeyName(int k) { return "k" + std::to_string(k); }

amf::Value KeyValue(int i, int k) { return amf::Value(std::to_string(i) + ":" + KeyName(k)); }

// The size cycles through 6000, 11000, 16000 and 21000 bytes, so the blob both grows and shrinks
// between states.
amf::Value BlobValue(int i) {
  auto b = std::make_shared<amf::Bytes>(6000 + (i % 4) * 5000, static_cast<uint8_t>(i));
  return amf::Value(b);
}

// Every fifth state starts from Clear, the others drop only surplus keys: state 5 has k0..k5 and
// state 6 just k0, so k1..k5 are removed.
void WriteState(Store& so, int i) {
  if (i % 5 == 0) {
    so.Clear();
  } else {
    for (const std::string& key : so.Keys()) {
      // The two names are tested first because std::stoi would throw on "lob" or "tate".
      if (key != "blob" && key != "state" && std::stoi(key.substr(1)) >= KeyCount(i)) so.Remove(key);
    }
  }
  for (int k = 0; k < KeyCount(i); ++k) so.Set(KeyName(k), KeyValue(i, k));
  so.Set("blob", BlobValue(i));
  so.Set("state", amf::Value(static_cast<int32_t>(i)));
}

// Checks that the store is exactly state i; returns i, or -1 with a message.
int ReadState(Store& so, std::string* why) {
  auto state = so.Get("state");
  if (!state) {
    *why = "no state key";
    return -1;
  }
  int i = static_cast<int>(state->AsNumber());
  std::set<std::string> expected = {"blob", "state"};
  for (int k = 0; k < KeyCount(i); ++k) {
    expected.insert(KeyName(k));
    auto v = so.Get(KeyName(k));
    if (!v || !(*v == KeyValue(i, k))) {
      *why = "key " + KeyName(k) + " is not of state " + std::to_string(i);
      return -1;
    }
  }
  auto blob = so.Get("blob");
  if (!blob || !(*blob == BlobValue(i))) {
    *why = "blob is not of state " + std::to_string(i);
    return -1;
  }
  std::vector<std::string> keys = so.Keys();
  // Comparing the whole set also catches a key left over from an earlier state.
  if (std::set<std::string>(keys.begin(), keys.end()) != expected) {
    *why = "key set is not of state " + std::to_string(i);
    return -1;
  }
  return i;
}

// Flushes states first, first+1, ... and reports each one done through the pipe.
[[noreturn]] void FlushForever(const std::string& path, int first, int ack_fd) {
  SqliteStoreProvider provider(path);
  Store* so = provider.Open("kordavine", "");
  // _exit ends the forked child without running the exit handlers it inherited from the test
  // process.
  if (so == nullptr) _exit(2);
  for (int i = first;; ++i) {
    WriteState(*so, i);
    if (!so->Flush()) _exit(3);
    if (write(ack_fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
  }
}

// Drains the pipe until the writer is gone; `last` comes back unchanged if nothing more was sent.
int LastAck(int fd, int last) {
  int value = 0;
  while (read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
  return last;
}

TEST(StoreCrash, KilledMidFlushLeavesOneWholeFlushedState) {
  TempDir dir;
  const std::string path = (dir.path() / "store.db").string();
  std::random_device seed_source;
  const unsigned seed = seed_source();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delay_us(0, 40000);

  int state = 0;
  for (int round = 0; round < 12; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      FlushForever(path, state + 1, fds[1]);
    }
    // With the parent's copy still open, LastAck would never meet end of file and would block.
    close(fds[1]);
    // Wait (bounded) for the first flush, then kill at a random moment.
    int first = 0;
    pollfd pfd{fds[0], POLLIN, 0};
    bool started = poll(&pfd, 1, 10000) == 1 && read(fds[0], &first, sizeof first) == sizeof first;
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    int acked = LastAck(fds[0], first);
    close(fds[0]);
    ASSERT_TRUE(started) << "child never flushed (exit status " << status << ")";
    ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;

    SqliteStoreProvider provider(path);
    std::string error;
    Store* so = provider.Open("kordavine", "", &error);
    ASSERT_NE(so, nullptr) << error;
    std::string why;
    int found = ReadState(*so, &why);
    ASSERT_GE(found, 0) << "round " << round << ": " << why;
    // The last acknowledged flush is durable; the one in progress may or may not have landed.
    EXPECT_TRUE(found == acked || found == acked + 1) << "found " << found << ", acknowledged " << acked;
    // The next child starts at found + 1, so a state that landed unacknowledged is not written
    // again.
    state = found;
  }
}

}  // namespace
