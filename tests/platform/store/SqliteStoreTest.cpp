/*
 * Exercises the SQLite-backed store on real files, mostly by writing with one provider and reading
 * with a new one, so that what counts is what reached the file. Set, Remove and Clear change a
 * store's view in memory, Flush asks for the changes to be written, and an event holds such
 * requests back for one commit at its end. Some tests make writes fail through locks, file modes
 * or a size limit, and check that the values wait in memory. Others damage the file with raw
 * SQLite calls or byte edits, and check what is refused, copied aside or recovered.
 */
#include "platform/store/SqliteStore.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "StoreTestUtil.h"
#include "support/StoreCut.h"
#include "support/StoreFile.h"
#include "support/StoreLock.h"
#include "support/TempDir.h"

namespace {

// Serves both as a value of its own and as the object nested in SampleArray.
amf::Value SampleObject() {
  auto o = std::make_shared<amf::Object>();
  o->dynamic = true;
  o->Set("n", amf::Value("lucas"));
  o->Set("a", amf::Value(int32_t{3}));
  o->Set("u", amf::Value(int32_t{5}));
  return amf::Value(o);
}

// Fills both parts of an array: sixteen dense numbers from 0 to 105 in steps of 7, and a named
// entry that holds an object, so one value also covers nesting.
amf::Value SampleArray() {
  auto a = std::make_shared<amf::Array>();
  for (int32_t i = 0; i < 16; ++i) a->dense.push_back(amf::Value(i * 7));
  a->named.emplace_back("c123", SampleObject());
  return amf::Value(a);
}

amf::Value SampleBytes() {
  auto b = std::make_shared<amf::Bytes>();
  // The cast wraps at 256, so the 300 bytes run through 0 to 255 and then 0 to 43 again. Zero
  // bytes are among them, so the value survives only if it is stored by length.
  for (int i = 0; i < 300; ++i) b->push_back(static_cast<uint8_t>(i));
  return amf::Value(b);
}

// The first line of `pragma` ("quick_check", "integrity_check") on the file.
std::string Check(const std::string& path, const std::string& pragma) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA " + pragma).c_str(), -1, &st, nullptr);
    const int rc = sqlite3_step(st);
    // The text is copied into `result` before the statement is finalized, since SQLite frees the
    // column's memory with it. When no row comes, the connection's error message is the answer
    // instead, so a badly damaged file still gives something other than "ok".
    result = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : sqlite3_errmsg(db);
    sqlite3_finalize(st);
  }
  // Stands outside the `if` because sqlite3_open can hand out a handle even when it fails; closing
  // a null handle does nothing.
  sqlite3_close(db);
  return result;
}

// GoogleTest builds a new fixture object for each test, so each has a TempDir of its own and
// starts without another test's database.
class SqliteStoreTest : public ::testing::Test {
 protected:
  std::string DbPath() const { return (dir.path() / "store.db").string(); }

  TempDir dir;
};

TEST_F(SqliteStoreTest, ValuesOfEveryKindSurviveAReopen) {
  // One row per kind of value, plus awkward strings: digits too long for a double to hold exactly,
  // non-ASCII text with a quote, and an empty string as key. The null row must come back as a
  // value that is present, not as a missing key.
  const std::vector<std::pair<std::string, amf::Value>> values = {
      {"player_id", amf::Value("5123456789012345678")},
      {"player_name", amf::Value("\xE5\xBC\xB5\xE4\xB8\x89 O'Neil")},
      {"total_min", amf::Value(1234.5)},
      {"act_reached", amf::Value(int32_t{6})},
      {"sfx_on", amf::Value(false)},
      {"by_code", amf::Value::Null()},
      {"referrals", SampleArray()},
      {"ann", SampleObject()},
      {"picture", SampleBytes()},
      {"", amf::Value("empty key")},
  };
  {
    // This provider ends with the inner block, so the one below has to get its values from the
    // file.
    SqliteStoreProvider provider(DbPath());
    Store* so = provider.Open("kordavine", "");
    ASSERT_NE(so, nullptr);
    for (const auto& [key, value] : values) so->Set(key, value);
    std::string error;
    ASSERT_TRUE(so->Flush(&error)) << error;
  }
  SqliteStoreProvider provider(DbPath());
  std::string error;
  Store* so = provider.Open("kordavine", "", &error);
  ASSERT_NE(so, nullptr) << error;
  std::vector<std::string> keys;
  for (const auto& [key, value] : values) {
    keys.push_back(key);
    auto got = so->Get(key);
    ASSERT_TRUE(got.has_value()) << key;
    EXPECT_TRUE(*got == value) << key;
  }
  // Keys() is compared in sorted order, so the names gathered in table order are sorted first; the
  // empty key then leads the list.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(so->Keys(), keys);
}

TEST_F(SqliteStoreTest, ChangesAreVisibleAtOnceButStoredOnlyByFlush) {
  {
    SqliteStoreProvider provider(DbPath());
    Store* so = provider.Open("kordavine", "");
    so->Set("a", amf::Value(int32_t{1}));
    so->Set("b", amf::Value(int32_t{2}));
    so->Set("c", amf::Value(int32_t{3}));
    ASSERT_TRUE(so->Flush());
    // One deletion and one replacement by a value of another type go out together with the second
    // flush.
    so->Remove("b");
    so->Set("c", amf::Value("three"));
    EXPECT_FALSE(so->Get("b").has_value());
    ASSERT_TRUE(so->Flush());
    // Neither this value nor the removal after it is flushed, so both vanish with the provider:
    // the reopened store still has "a" and knows nothing of "unflushed".
    so->Set("unflushed", amf::Value(true));
    so->Remove("a");
    EXPECT_TRUE(so->Get("unflushed").has_value());
  }
  SqliteStoreProvider provider(DbPath());
  Store* so = provider.Open("kordavine", "");
  EXPECT_EQ(so->Keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(*so->Get("c") == amf::Value("three"));
}

TEST_F(SqliteStoreTest, ClearDropsEveryKeyOnTheNextFlush) {
  {
    SqliteStoreProvider provider(DbPath());
    Store* so = provider.Open("kordavine", "");
    so->Set("a", amf::Value(int32_t{1}));
    so->Set("b", amf::Value(int32_t{2}));
    ASSERT_TRUE(so->Flush());
    // Clear works on memory at once but on the file only at the flush. The key set after it must
    // not be swept away: "a" and "b" go, "d" stays.
    so->Clear();
    EXPECT_TRUE(so->Keys().empty());
    so->Set("d", amf::Value(int32_t{4}));
    ASSERT_TRUE(so->Flush());
  }
  SqliteStoreProvider provider(DbPath());
  EXPECT_EQ(provider.Open("kordavine", "")->Keys(), (std::vector<std::string>{"d"}));
}

TEST_F(SqliteStoreTest, SameNameAndPathGiveTheSameStore) {
  SqliteStoreProvider provider(DbPath());
  Store* a = provider.Open("kordavine", "");
  // The same pointer means that two callers share one view with its pending changes. The path is
  // part of the identity, so "/" gives another store under the same name.
  EXPECT_EQ(provider.Open("kordavine", ""), a);
  EXPECT_NE(provider.Open("kordavine", "/"), a);
}

TEST_F(SqliteStoreTest, StoresOfDifferentNamesAndPathsAreIndependent) {
  // Includes names that try to break out of SQL, and a name that looks like a generated table.
  const std::vector<std::pair<std::string, std::string>> stores = {
      {"kordavine", ""},
      {"kordavine", "/"},
      {"settings", ""},
      {"x'); DROP TABLE store_registry; --", ""},
      {"\"quoted\" ]name[ `tick`", "/'; DELETE FROM store_1; --"},
      {"store_1", "store_registry"},
      {std::string("nul\0name", 8), "/"},
  };
  {
    SqliteStoreProvider provider(DbPath());
    for (size_t i = 0; i < stores.size(); ++i) {
      Store* s = provider.Open(stores[i].first, stores[i].second);
      ASSERT_NE(s, nullptr) << i;
      // Every store gets the same two keys but its own index as content, so rows that land in the
      // wrong store show up as a wrong number.
      s->Set("k", amf::Value(static_cast<int32_t>(i)));
      s->Set("' OR 1=1; --", amf::Value("key " + std::to_string(i)));
      std::string error;
      ASSERT_TRUE(s->Flush(&error)) << i << ": " << error;
    }
    // Clearing one store leaves the others alone.
    Store* first = provider.Open(stores[0].first, stores[0].second);
    first->Clear();
    ASSERT_TRUE(first->Flush());
  }
  SqliteStoreProvider provider(DbPath());
  EXPECT_TRUE(provider.Open(stores[0].first, stores[0].second)->Keys().empty());
  // Starts at 1 because store 0 was cleared. Exactly two keys per store shows that neither the
  // clearing nor the SQL inside names and keys has touched its rows.
  for (size_t i = 1; i < stores.size(); ++i) {
    Store* s = provider.Open(stores[i].first, stores[i].second);
    ASSERT_NE(s, nullptr) << i;
    EXPECT_EQ(s->Keys().size(), 2u) << i;
    auto k = s->Get("k");
    ASSERT_TRUE(k.has_value()) << i;
    EXPECT_EQ(k->AsNumber(), static_cast<double>(i));
    EXPECT_EQ(s->Get("' OR 1=1; --")->AsString(), "key " + std::to_string(i));
  }
}

TEST_F(SqliteStoreTest, FailedFlushReportsAndKeepsChangesPending) {
  TraceCapture traces;
  SqliteStoreProvider provider(DbPath());
  Store* so = provider.Open("kordavine", "");
  so->Set("a", amf::Value(int32_t{1}));
  ASSERT_TRUE(so->Flush());

  // Another connection holding the write lock makes every write fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  so->Set("b", amf::Value(int32_t{2}));
  so->Remove("a");
  std::string error;
  EXPECT_FALSE(so->Flush(&error));
  // The reason passed out is expected to contain SQLite's own wording for a busy file, "database
  // is locked".
  EXPECT_NE(error.find("locked"), std::string::npos) << error;
  EXPECT_TRUE(traces.Contains("progress not saved"));
  // A failed flush must not roll the view back: "b" is still set and "a" still removed, and the
  // file is owed both changes.
  EXPECT_EQ(so->Keys(), (std::vector<std::string>{"b"}));

  // Ends the other connection's transaction and so frees the file. The next flush follows no new
  // change, so "b" can reach the file only if the failed flush kept it pending.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_TRUE(so->Flush(&error)) << error;

  // A second provider on the same file has its own view, so it shows what was committed and not
  // what the first one holds in memory.
  SqliteStoreProvider reopened(DbPath());
  EXPECT_EQ(reopened.Open("kordavine", "")->Keys(), (std::vector<std::string>{"b"}));
}

// Runs `body` in a child process, `unprivileged`: without root's rights (as
// nobody when the tests run as root, as CI does, since file modes do not bind
// root); gives the child's complaint, empty when everything held.
std::string InChild(bool unprivileged, const std::function<std::string()>& body) {
  constexpr uid_t kNobody = 65534;
  // The complaint travels through a pipe because a GoogleTest failure recorded in the child would
  // be lost with that process. This is why the bodies return a text instead of using EXPECT
  // macros.
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    close(fds[0]);
    std::string complaint;
    // The order matters: groups first, then the group id, then the user id. After setuid has given
    // up root, the process would no longer have the right to make the other two calls.
    if (unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      complaint = "cannot give up root's rights";
    } else if (unprivileged && geteuid() == 0) {
      // Reached only when the three calls reported success and the effective user is root all the
      // same; the body would then prove nothing about file modes.
      complaint = "still root";
    } else {
      complaint = body();
    }
    // An empty complaint writes zero bytes, which is no error. The child leaves through _exit, so
    // exit handlers do not run twice, buffers copied from the parent are not flushed twice, and
    // the fixture on the copied stack is not torn down.
    if (write(fds[1], complaint.data(), complaint.size()) < 0) _exit(2);
    _exit(complaint.empty() ? 0 : 1);
  }
  // The parent has to give up its own write end, or read would never report the end of the pipe
  // and the loop below would hang.
  close(fds[1]);
  std::string said;
  char buffer[512];
  ssize_t n = 0;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) said.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waiting comes after reading to the end: a child with a long complaint could block on a full
  // pipe, and a parent already waiting would never empty it.
  waitpid(child, &status, 0);
  // A child killed by a signal, or one that ended with a code other than 0 and said nothing, must
  // not pass for success. With code 1 and a complaint, the complaint itself is returned.
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && said.empty())) return "the child failed: " + said;
  return said;
}

TEST_F(SqliteStoreTest, FlushIntoAReadOnlyFolderFails) {
  constexpr uid_t kNobody = 65534;
  // Mode 0555 lets a user enter and list the folder but create nothing in it. In the second case
  // the database file itself may be written, yet SQLite has no place for its journal beside it. In
  // the third the folder is writable and only the file's mode stands in the way.
  const struct {
    const char* name;
    mode_t folder, file;
    bool own_folder;  // the folder belongs to the user who runs the game
  } cases[] = {
      {"ro-folder-ro-file", 0555, 0444, false},
      {"ro-folder-rw-file", 0555, 0666, false},
      {"own-folder-ro-file", 0755, 0444, true},
  };
  TraceCapture traces;
  // The child must reach the folders.
  chmod(dir.path().c_str(), 0755);
  for (const auto& c : cases) {
    const std::filesystem::path folder = dir.path() / c.name;
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "store.db").string();
    {
      // The store is made while folder and file are still writable; the modes change once this
      // provider has closed the file.
      SqliteStoreProvider provider(path);
      Store* so = provider.Open("kordavine", "");
      so->Set("a", amf::Value(int32_t{1}));
      ASSERT_TRUE(so->Flush());
    }
    // As root, the child turns into nobody, so nobody has to own the folder for this case.
    // Otherwise the folder already belongs to the user who runs the child.
    if (c.own_folder && geteuid() == 0) {
      ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    }
    chmod(path.c_str(), c.file);
    chmod(folder.c_str(), c.folder);
    const std::string complaint = InChild(true, [&path]() -> std::string {
      // The child opens a provider of its own, because an SQLite connection must not be carried
      // across a fork.
      SqliteStoreProvider provider(path);
      std::string error;
      Store* so = provider.Open("kordavine", "", &error);
      if (so == nullptr) return "cannot open: " + error;
      auto a = so->Get("a");
      if (!a || a->AsNumber() != 1.0) return "the stored value is not read";
      // With nothing to write, the check must still find out.
      if (StoreEvent(&provider).End(EventEnd::Check, &error)) return "the check passed";
      if (error.empty()) return "the check failed without a reason";
      so->Set("a", amf::Value(int32_t{2}));
      error.clear();
      if (so->Flush(&error) || error.empty()) return "the flush did not fail with a reason";
      // The new value 2 has to stay in memory although the file still says 1, so that a later
      // flush could write it.
      if (so->Get("a")->AsNumber() != 2.0) return "the value in memory was lost";
      return "";
    });
    EXPECT_EQ(complaint, "") << c.name;
    // Write permission comes back before the parent opens the file again, and so that an ordinary
    // user can delete what is in the folder.
    chmod(folder.c_str(), 0755);
    chmod(path.c_str(), 0644);
    SqliteStoreProvider provider(path);
    EXPECT_EQ(provider.Open("kordavine", "")->Get("a")->AsNumber(), 1.0) << c.name << ": the file is unchanged";
  }
}

// A full disk as a process meets it: no file may grow, the journal included.
TEST_F(SqliteStoreTest, OnAFullDiskTheCheckAndTheFlushFailAndTheValuesStayInMemory) {
  {
    SqliteStoreProvider provider(DbPath());
    Store* so = provider.Open("kordavine", "");
    so->Set("a", amf::Value(int32_t{1}));
    ASSERT_TRUE(so->Flush());
  }
  const std::string before = ReadBytes(DbPath());
  const std::string path = DbPath();
  const std::string complaint = InChild(false, [&path]() -> std::string {
    // A write beyond the limit raises SIGXFSZ, which by default kills the process. When it is
    // ignored, the write fails with an error instead, and SQLite can report that.
    signal(SIGXFSZ, SIG_IGN);
    // With a limit of 0 even bytes inside the existing file cannot be rewritten, as every offset
    // is at or past the limit. It is set in the child, so the parent can still write, and it does
    // not bind pipes, so the complaint gets through.
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) return "no file size limit";
    SqliteStoreProvider provider(path);
    std::string error;
    Store* so = provider.Open("kordavine", "", &error);
    if (so == nullptr) return "cannot open: " + error;
    if (StoreEvent(&provider).End(EventEnd::Check, &error)) return "the check passed";
    if (error.empty()) return "the check failed without a reason";
    so->Set("a", amf::Value(int32_t{2}));
    error.clear();
    if (so->Flush(&error) || error.empty()) return "the flush did not fail with a reason";
    // The change from the failed flush is still pending, so Commit has to try it again and must
    // not answer true without having written it.
    if (provider.Commit()) return "the exit's commit passed";
    if (so->Get("a")->AsNumber() != 2.0) return "the value in memory was lost";
    return "";
  });
  EXPECT_EQ(complaint, "");
  EXPECT_EQ(ReadBytes(DbPath()), before) << "the file is unchanged";
  // SQLite looks for a journal beside the database when it next reads it, so a failed write must
  // not leave one behind.
  EXPECT_FALSE(std::filesystem::exists(DbPath() + "-journal"));
}

TEST_F(SqliteStoreTest, AnEventWritesWhatItsStoresFlushedInOneCommitAtItsEnd) {
  StoreCut cut;
  SqliteStoreProvider provider(DbPath());
  Store* save = provider.Open("kordavine", "");
  Store* settings = provider.Open("kordavine", "/");
  Store* idle = provider.Open("other", "");
  cut.CutAt(0);
  // Events nest: this is the outer one, and `grant` below begins and ends inside it.
  provider.BeginEvent();
  save->Set("total_win", amf::Value(int32_t{1}));
  // Inside an event a true result means that the request was taken, not that the file was written;
  // the write and its outcome belong to EndEvent.
  EXPECT_TRUE(save->Flush());
  {
    // Ends by its destructor at the closing brace. As an inner event it writes nothing there, and
    // its change waits for the outer end.
    StoreEvent grant(&provider);
    save->Set("pow_c", amf::Value(int32_t{2000}));
    EXPECT_TRUE(save->Flush());
  }
  settings->Set("lang", amf::Value("b5"));
  EXPECT_TRUE(settings->Flush());
  // Changed but never flushed, so the commit at the event's end has to leave this store out.
  idle->Set("unflushed", amf::Value(true));
  EXPECT_EQ(cut.Commits(), 0) << "nothing is written before the event ends";
  EXPECT_TRUE(provider.EndEvent());
  // Three flushes over two stores make one commit, so the file holds either the whole event or
  // none of it.
  EXPECT_EQ(cut.Commits(), 1);

  SqliteStoreProvider reopened(DbPath());
  EXPECT_EQ(reopened.Open("kordavine", "")->Keys(), (std::vector<std::string>{"pow_c", "total_win"}));
  EXPECT_EQ(reopened.Open("kordavine", "/")->Keys(), (std::vector<std::string>{"lang"}));
  EXPECT_TRUE(reopened.Open("other", "")->Keys().empty()) << "a store that did not flush keeps its changes in memory";
}

// An event cut short by an exception is dropped: the stores are as it found
// them, and no later commit writes any part of it.
TEST_F(SqliteStoreTest, AnAbandonedEventIsDroppedAndTheNextCommitWritesNoneOfIt) {
  const struct {
    const char* name;
    bool nested;  // abandoned inside an event that goes on and ends
    bool opened_inside;  // the store first opened inside the abandoned event
  } cases[] = {{"outermost", false, false}, {"inside another", true, false}, {"store opened inside", false, true}};
  for (const auto& c : cases) {
    TempDir local;
    const std::string path = (local.path() / "store.db").string();
    // The provider is made anew for each case, in a folder of its own, so a dropped event cannot
    // leak from one case into the next.
    SqliteStoreProvider provider(path);
    Store* so = provider.Open("kordavine", "");
    so->Set("before", amf::Value(int32_t{1}));
    ASSERT_TRUE(so->Flush());
    so->Set("unflushed", amf::Value(int32_t{2}));  // changed before the event, not yet asked for
    Store* other = nullptr;
    {
      // Gets the provider only in the nested case. In the others it is given null, and `half` is
      // the outermost event.
      StoreEvent outer(c.nested ? &provider : nullptr);
      try {
        StoreEvent half(&provider);
        if (c.opened_inside) {
          // Here the opening of the store falls into the dropped event along with its value. The
          // pointer is used again after the drop and must then show a store without "setting".
          other = provider.Open("kordavine", "/");
          other->Set("setting", amf::Value(true));
          other->Flush();
        }
        so->Set("total_win", amf::Value(int32_t{1}));
        so->Flush();
        // "before" is already in the file, so the drop has to undo the removal of a stored value
        // as well as the setting of a new one.
        so->Remove("before");
        so->Flush();
        // Leaves `half` without a call to End, so its destructor runs while the exception unwinds
        // the stack, and that drops the event. In the test above, a destructor reached without an
        // exception kept the changes.
        throw std::runtime_error("stop");
      } catch (const std::runtime_error&) {
      }
      EXPECT_TRUE(so->Get("before").has_value()) << c.name << ": the view is as the event found it";
      EXPECT_FALSE(so->Get("total_win").has_value()) << c.name;
      EXPECT_TRUE(so->Get("unflushed").has_value()) << c.name << ": what came before the event stays";
      // The store must still work after the drop. In the nested case this flush joins `outer` and
      // is written at the closing brace; in the others it is written at once.
      so->Set("after", amf::Value(int32_t{3}));
      EXPECT_TRUE(so->Flush()) << c.name;
    }
    // Gives anything left over from the dropped event a chance to reach the file; the reopened
    // provider below shows that nothing did.
    EXPECT_TRUE(provider.Commit()) << c.name;
    if (other != nullptr) {
      EXPECT_FALSE(other->Get("setting").has_value()) << c.name;
    }

    SqliteStoreProvider reopened(path);
    // "unflushed" is stored too: the flush for "after" takes in what the store had pending from
    // before the event.
    EXPECT_EQ(reopened.Open("kordavine", "")->Keys(), (std::vector<std::string>{"after", "before", "unflushed"}))
        << c.name;
    EXPECT_TRUE(reopened.Open("kordavine", "/")->Keys().empty()) << c.name;
  }
}

TEST_F(SqliteStoreTest, UnsavedChangesAreSaidOnceAndWrittenWithTheNextEventOrAtExit) {
  const struct {
    const char* name;
    bool at_exit;  // else by the next event
  } cases[] = {{"next event", false}, {"exit", true}};
  for (const auto& c : cases) {
    TempDir local;
    const std::string path = (local.path() / "store.db").string();
    TraceCapture traces;
    SqliteStoreProvider provider(path);
    Store* so = provider.Open("kordavine", "");
    so->Set("a", amf::Value(int32_t{1}));
    ASSERT_TRUE(so->Flush());

    EXPECT_FALSE(provider.Unsaved()) << c.name;
    // Taken only after "a" is stored, so that the lock meets just the later writes.
    StoreLock lock(path);
    ASSERT_TRUE(lock.held());
    std::string error;
    provider.BeginEvent();
    so->Set("b", amf::Value(int32_t{2}));
    so->Flush();
    // The flush inside the event did not touch the file, so the lock shows itself here, at the
    // event's end, together with the reason.
    EXPECT_FALSE(provider.EndEvent(EventEnd::Write, &error)) << c.name;
    EXPECT_NE(error.find("locked"), std::string::npos) << c.name << ": " << error;
    so->Set("c", amf::Value(int32_t{3}));
    EXPECT_FALSE(so->Flush()) << c.name;
    EXPECT_FALSE(provider.Commit()) << c.name;
    // Three writes have failed by now: at the event's end, in Flush and in Commit. Still there is
    // one notice, so a lasting fault does not fill the trace.
    EXPECT_EQ(std::count_if(traces.lines().begin(), traces.lines().end(),
                            [](const std::string& line) { return line.find("progress not saved") != std::string::npos; }),
              1)
        << c.name;
    EXPECT_TRUE(provider.Unsaved()) << c.name;
    EXPECT_EQ(so->Keys(), (std::vector<std::string>{"a", "b", "c"})) << c.name;

    lock.Release();
    // At exit no new flush is needed, because "b" and "c" were already asked for and are still
    // pending. The next event, in turn, writes them along with its own "d".
    if (c.at_exit) {
      EXPECT_TRUE(provider.Commit()) << c.name;
    } else {
      StoreEvent next(&provider);
      so->Set("d", amf::Value(int32_t{4}));
      so->Flush();
      EXPECT_TRUE(next.End()) << c.name;
    }
    EXPECT_TRUE(traces.Contains("progress saved again")) << c.name;
    EXPECT_FALSE(provider.Unsaved()) << c.name;
    SqliteStoreProvider reopened(path);
    const std::vector<std::string> all = c.at_exit ? std::vector<std::string>{"a", "b", "c"}
                                                   : std::vector<std::string>{"a", "b", "c", "d"};
    EXPECT_EQ(reopened.Open("kordavine", "")->Keys(), all) << c.name;
  }
}

TEST_F(SqliteStoreTest, TheCheckWritesEvenWithNothingToWrite) {
  SqliteStoreProvider provider(DbPath());
  Store* so = provider.Open("kordavine", "");
  so->Set("a", amf::Value(int32_t{1}));
  ASSERT_TRUE(so->Flush());
  const std::string before = ReadBytes(DbPath());
  // No event was begun and nothing is pending, so an ordinary end would have nothing to write.
  // Check makes a commit all the same, which is the only way to learn whether the file can be
  // written.
  EXPECT_TRUE(provider.EndEvent(EventEnd::Check));
  const std::string after = ReadBytes(DbPath());
  // Bytes 24 to 27 of the header count the commits that changed the file.
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after.substr(24, 4), before.substr(24, 4));
  // The first 100 bytes are SQLite's header, where the counter is kept, so the comparison starts
  // behind them; tables and rows must be the same byte for byte.
  EXPECT_EQ(after.substr(100), before.substr(100)) << "nothing stored changes";
}

TEST_F(SqliteStoreTest, APlaceThatHoldsNoFileIsReportedAndAFileThatHoldsNoStoreIsSetAside) {
  TraceCapture traces;
  // The first path lacks its folder and the second is itself a folder. Neither can become a
  // database file, so Open gives null with a reason, and each failure leaves one trace line.
  for (const std::string& path : {(dir.path() / "missing-folder" / "store.db").string(), dir.path().string()}) {
    SqliteStoreProvider provider(path);
    std::string error;
    EXPECT_EQ(provider.Open("kordavine", "", &error), nullptr) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
  EXPECT_TRUE(traces.lines().size() == 2u);
  // The second text is 15 bytes long, one short of SQLite's 16-byte file mark, because the string
  // drops the closing NUL. The file looks like a database at its start but holds none.
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {{"garbage.db", std::string(4096, '\x5A')}, {"header-only.db", "SQLite format 3"}};
  for (const auto& f : files) {
    const std::string path = (dir.path() / f.name).string();
    // The stream is a temporary, so the file is complete and closed at the end of this statement,
    // before the provider opens it.
    std::ofstream(path, std::ios::binary) << f.bytes;
    // A new capture for each file, so that the count of one line below belongs to this file alone.
    TraceCapture kept;
    SqliteStoreProvider provider(path);
    std::string error;
    Store* so = provider.Open("kordavine", "", &error);
    ASSERT_NE(so, nullptr) << f.name << ": " << error;
    EXPECT_TRUE(so->Keys().empty()) << f.name;
    ASSERT_EQ(kept.lines().size(), 1u) << f.name;
    EXPECT_NE(kept.lines()[0].find("new, empty store"), std::string::npos) << kept.lines()[0];
    EXPECT_EQ(ReadBytes(path + ".damaged-1"), f.bytes) << f.name;
  }
}

TEST_F(SqliteStoreTest, ADamagedRegistryIsRefusedAndTheSavedValuesLeftUntouched) {
  // Both cases break the link from name and path to table while store_1 keeps its rows. Taking
  // this for a new store would hide the saved values behind an empty one, so Open has to refuse.
  const struct {
    const char* name;
    const char* damage;
  } kCases[] = {
      {"registry dropped", "DROP TABLE store_registry"},
      {"row names a missing table", "UPDATE store_registry SET id = 7 WHERE name = 'kordavine' AND path = ''"},
  };
  for (const auto& c : kCases) {
    TempDir local;
    const std::string path = (local.path() / "store.db").string();
    {
      SqliteStoreProvider provider(path);
      Store* so = provider.Open("kordavine", "");
      ASSERT_NE(so, nullptr);
      so->Set("player_id", amf::Value(std::string("1234567890123456789")));
      so->Set("total_win", amf::Value(int32_t{1}));
      ASSERT_TRUE(so->Flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Pins the generated name that the error check below relies on. With the id changed to 7, the
    // registry row leads to a table that does not exist, and store_1 is left without a row.
    ASSERT_EQ(TableOf(db, "kordavine", ""), "store_1");
    ASSERT_EQ(sqlite3_exec(db, c.damage, nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
    sqlite3_close(db);
    const auto before = ReadBytes(path);

    TraceCapture traces;
    SqliteStoreProvider provider(path);
    std::string error;
    EXPECT_EQ(provider.Open("kordavine", "", &error), nullptr) << c.name;
    // The message names the table that still holds the values, so whoever reads it knows where
    // they are.
    EXPECT_NE(error.find("store_1"), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(ReadBytes(path), before) << c.name << ": the file is left as it was";
  }
}

TEST_F(SqliteStoreTest, ADamagedStoreIsSetAsideAndANewOneKeepsEveryValueStillReadable) {
  const std::string id = "5123456789012345678";
  // Value i is one letter repeated 120 times, with the letter going round the alphabet: 0 gives
  // "a", 25 gives "z", 26 gives "a" again. A recovered value can thus be checked from its index
  // alone.
  auto filler = [](int i) { return amf::Value(std::string(120, static_cast<char>('a' + i % 26))); };
  constexpr int kFillers = 80;  // enough for the table and its key index to span several pages
  enum class Damage { IndexPage, LastPage, Byte };
  const struct {
    const char* name;
    Damage damage;
    size_t byte;  // turned over, for Damage::Byte
  } cases[] = {
      {"index page overwritten", Damage::IndexPage, 0},
      {"cut into its last page", Damage::LastPage, 0},
      // SQLite refuses these at open, before any check.
      {"header's page size", Damage::Byte, 16},
      {"header's page count", Damage::Byte, 28},
      {"schema page's cell count", Damage::Byte, 103},
      // This one it takes for a file it may only read.
      {"header's write version", Damage::Byte, 18},
  };
  for (const auto& c : cases) {
    TempDir local;
    const std::string path = (local.path() / "kordavine.db").string();
    {
      SqliteStoreProvider provider(path);
      Store* so = provider.Open("kordavine", "");
      Store* settings = provider.Open("kordavine", "/");
      // This value and "lang" have to survive in every case. Both are flushed before the fillers
      // make the file grow.
      so->Set("player_id", amf::Value(id));
      ASSERT_TRUE(so->Flush());
      settings->Set("lang", amf::Value("b5"));
      ASSERT_TRUE(settings->Flush());
      for (int i = 0; i < kFillers; ++i) so->Set("v" + std::to_string(1000 + i), filler(i));
      ASSERT_TRUE(so->Flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The index's root page is looked up in the schema, since its number depends on how SQLite
    // laid out the file.
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'store_1'", -1, &st,
                       nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const int index_page = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    const auto size = std::filesystem::file_size(path);
    if (c.damage == Damage::LastPage) {
      // Leaves one byte of the last 4096-byte page, so a file of 40960 bytes would shrink to 36865
      // and its last page could not be read whole.
      std::filesystem::resize_file(path, size - 4096 + 1);
    } else {
      std::string bytes = ReadBytes(path);
      if (c.damage == Damage::IndexPage) {
        // SQLite counts pages from 1, so page 5 would start at 4 * 4096 = 16384. The 64 bytes wipe
        // out the index page's header, while the table pages with the values stay as they are.
        bytes.replace(static_cast<size_t>(index_page - 1) * 4096, 64, std::string(64, '\xEE'));
      } else {
        // Flips all eight bits. The page size 4096 is stored at offset 16 as bytes 10 00, so the
        // first becomes EF and the size reads as 61184, which is not a power of two and so not
        // valid.
        bytes[c.byte] = static_cast<char>(~bytes[c.byte]);
      }
      std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    const std::string damaged = ReadBytes(path);
    // The byte cases are left out because the check need not show them: with only the write
    // version changed, for example, the pages themselves are still sound.
    if (c.damage != Damage::Byte) {
      ASSERT_NE(Check(path, "integrity_check"), "ok") << c.name << ": the damage must show";
    }

    TraceCapture traces;
    SqliteStoreProvider provider(path);
    std::string error;
    Store* so = provider.Open("kordavine", "", &error);
    ASSERT_NE(so, nullptr) << c.name << ": " << error;
    ASSERT_TRUE(so->Get("player_id").has_value()) << c.name;
    EXPECT_EQ(so->Get("player_id")->AsString(), id) << c.name;
    // The damaged file held two stores, and the new one has to carry over both, not just the one
    // opened first.
    EXPECT_EQ(provider.Open("kordavine", "/")->Get("lang")->AsString(), "b5") << c.name;
    int kept = 0;
    for (int i = 0; i < kFillers; ++i) {
      auto v = so->Get("v" + std::to_string(1000 + i));
      // After the cut a filler may be missing, and that is allowed here. One that is present must
      // be exact, so a garbled value cannot pass as recovered.
      if (!v) continue;
      ++kept;
      EXPECT_TRUE(*v == filler(i)) << c.name << ": value " << i;
    }
    if (c.damage != Damage::LastPage) {
      EXPECT_EQ(kept, kFillers) << c.name << ": the table itself is whole";
    }
    // For the cut file this is the real demand: at least 41 of the 80 fillers must come back.
    EXPECT_GT(kept, kFillers / 2) << c.name;
    ASSERT_EQ(traces.lines().size(), 1u) << c.name;
    // SQLite's complaints about a damaged file can span several lines; the notice must still fit
    // on one.
    EXPECT_EQ(traces.lines()[0].find('\n'), std::string::npos) << traces.lines()[0];
    EXPECT_TRUE(traces.Contains("kordavine.db.damaged-1")) << c.name;
    EXPECT_EQ(ReadBytes(path + ".damaged-1"), damaged) << c.name << ": the damaged file stays beside";
    // The new file has to be a working store and not just readable: it takes a write and then
    // passes SQLite's own check.
    so->Set("after", amf::Value(true));
    EXPECT_TRUE(so->Flush()) << c.name;
    EXPECT_EQ(Check(path, "integrity_check"), "ok") << c.name;
  }
}

TEST_F(SqliteStoreTest, UnreadableStoredValueIsTracedAndAbsent) {
  struct Case {
    const char* name;
    std::string sql_value;  // replaces the stored blob of "bad"
  };
  // The rows are spoilt in different ways. In AMF3, 06 7F 41 is a string whose length field says
  // 127 >> 1 = 63 bytes with one byte after it, and 04 01 FF is the integer 1 with a byte left
  // over. The last two rows are not blobs at all.
  const Case cases[] = {
      {"truncated string", "x'06'"},
      {"length beyond the blob", "x'067F41'"},
      {"unknown marker", "x'FF'"},
      {"empty", "x''"},
      {"trailing bytes", "x'0401FF'"},
      {"null", "NULL"},
      {"text", "'not amf'"},
  };
  for (const Case& c : cases) {
    TempDir local;
    std::string path = (local.path() / "store.db").string();
    {
      SqliteStoreProvider provider(path);
      Store* so = provider.Open("kordavine", "");
      so->Set("good", amf::Value(int32_t{1}));
      so->Set("bad", amf::Value(int32_t{2}));
      ASSERT_TRUE(so->Flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The table is looked up by name and path, because the SQL below has to change the row behind
    // the provider's back.
    std::string table = TableOf(db, "kordavine", "");
    ASSERT_FALSE(table.empty());
    // The NOT NULL column refuses a NULL; rebuild the row without the constraint for that case.
    std::string sql = "UPDATE " + table + " SET value = " + c.sql_value +
                      " WHERE key = 'bad'";
    if (std::string(c.sql_value) == "NULL") {
      // Copies the rows to a table without the constraint and gives that one the old name, so the
      // registry entry still leads to it.
      sql = "CREATE TABLE t(key TEXT PRIMARY KEY, value BLOB); INSERT INTO t SELECT key, value FROM " + table +
            "; DROP TABLE " + table + "; ALTER TABLE t RENAME TO " + table + "; UPDATE " + table +
            " SET value = NULL WHERE key = 'bad'";
    }
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << c.name << ": " << message;
    sqlite3_close(db);

    TraceCapture traces;
    SqliteStoreProvider provider(path);
    Store* so = provider.Open("kordavine", "");
    ASSERT_NE(so, nullptr) << c.name;
    // A value that cannot be decoded counts as absent in both Get and Keys, while "good" beside it
    // is still read. The trace names the key, so the loss is not silent.
    EXPECT_FALSE(so->Get("bad").has_value()) << c.name;
    EXPECT_EQ(so->Keys(), (std::vector<std::string>{"good"})) << c.name;
    EXPECT_TRUE(traces.Contains("\"bad\"")) << c.name;
  }
}

}  // namespace

namespace {

// A store whose value of "bad" no AMF reader takes, or (not `undecodable`)
// one its reader will refuse; "good" is sound.
void WriteStoreWithABadValue(const std::string& path, bool undecodable = true) {
  {
    SqliteStoreProvider provider(path);
    Store* so = provider.Open("kordavine", "");
    so->Set("good", amf::Value(int32_t{1}));
    so->Set("bad", undecodable ? amf::Value(int32_t{2}) : amf::Value("not a number"));
    // ASSERT macros return from the enclosing function without a value, so this helper has to
    // return void.
    ASSERT_TRUE(so->Flush());
  }
  // The refused kind needs no damage: the stored string decodes well, and it is the caller that
  // wanted a number.
  if (!undecodable) return;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Runs after the provider has closed the file. The table is store_1 because this is the first
  // store made in a new file.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE store_1 SET value = x'FF' WHERE key = 'bad'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(SqliteStoreTest, AValueThatCannotBeReadIsKeptInACopyOnceBeforeItIsWrittenOver) {
  // Three ways to lose the stored value. Removing or clearing destroys it as surely as a new value
  // does, so each has to make the copy first.
  enum class Over { Set, Remove, Clear };
  const struct {
    const char* name;
    bool undecodable;  // else decoded, and refused by its reader
    Over over;
  } cases[] = {
      {"undecodable, set", true, Over::Set},
      {"undecodable, removed", true, Over::Remove},
      {"undecodable, store cleared", true, Over::Clear},
      {"refused by its reader, set", false, Over::Set},
  };
  for (const auto& c : cases) {
    TempDir local;
    const std::string path = (local.path() / "kordavine.db").string();
    WriteStoreWithABadValue(path, c.undecodable);
    TraceCapture traces;
    SqliteStoreProvider provider(path);
    Store* so = provider.Open("kordavine", "");
    ASSERT_NE(so, nullptr) << c.name;
    EXPECT_EQ(so->Get("bad").has_value(), !c.undecodable) << c.name;
    // Only the code that reads the value can tell that it is of no use, so it has to say so. The
    // mark then gives the value the same protection as one that does not decode.
    if (!c.undecodable) so->MarkUnreadable("bad");
    // A flush that changes another key leaves "bad" in place, so no copy and no notice are due
    // yet.
    so->Set("good", amf::Value(int32_t{3}));
    EXPECT_TRUE(so->Flush()) << c.name;
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1")) << c.name << ": nothing was written over it yet";
    EXPECT_EQ(StoreNotices(traces.lines()), 0u) << c.name;

    // Read after "good" became 3, so the copy is expected to hold that 3 together with the old
    // "bad".
    const std::string before = ReadBytes(path);
    if (c.over == Over::Set) so->Set("bad", amf::Value(int32_t{4}));
    if (c.over == Over::Remove) so->Remove("bad");
    if (c.over == Over::Clear) so->Clear();
    ASSERT_TRUE(so->Flush()) << c.name;
    EXPECT_TRUE(ReadBytes(path + ".damaged-1") == before) << c.name << ": the copy is the file as it was";
    ASSERT_EQ(StoreNotices(traces.lines()), 1u) << c.name;
    // The notice has to name the key, the store and the copy's path, so that the old value can be
    // found again.
    EXPECT_NE(traces.lines().back().find("\"bad\" in store \"kordavine\""), std::string::npos) << traces.lines().back();
    EXPECT_NE(traces.lines().back().find(path + ".damaged-1"), std::string::npos) << traces.lines().back();

    // The value now being replaced is one the store wrote itself, or none after a removal or a
    // clear. Nothing unreadable is lost any more, so there is no second copy or notice.
    so->Set("bad", amf::Value(int32_t{5}));
    EXPECT_TRUE(so->Flush()) << c.name;
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-2")) << c.name << ": one copy";
    EXPECT_EQ(StoreNotices(traces.lines()), 1u) << c.name;
    SqliteStoreProvider reopened(path);
    EXPECT_EQ(reopened.Open("kordavine", "")->Get("bad")->AsNumber(), 5.0) << c.name;
  }
}

TEST_F(SqliteStoreTest, WithoutACopyAValueThatCannotBeReadIsNotWrittenOver) {
  const std::string path = (dir.path() / "kordavine.db").string();
  WriteStoreWithABadValue(path);
  // The copy's temporary name is taken by a folder.
  std::filesystem::create_directory(path + ".damaged-1.part");
  TraceCapture traces;
  SqliteStoreProvider provider(path);
  Store* so = provider.Open("kordavine", "");
  so->Set("bad", amf::Value(int32_t{4}));
  std::string error;
  // Set was accepted in memory; the refusal comes here, since the old value may be written over
  // only once its copy exists.
  EXPECT_FALSE(so->Flush(&error));
  EXPECT_NE(error.find("cannot keep a copy"), std::string::npos) << error;
  EXPECT_TRUE(traces.Contains("progress not saved"));
  {
    // A new provider reads the file as it stands. Had the 4 been written, Get would find it here.
    SqliteStoreProvider other(path);
    EXPECT_FALSE(other.Open("kordavine", "")->Get("bad").has_value()) << "the stored value is still the old one";
  }

  // Frees the temporary name. The next flush makes the copy first and then writes the 4 that was
  // still pending, without another Set.
  std::filesystem::remove(path + ".damaged-1.part");
  EXPECT_TRUE(so->Flush(&error)) << error;
  EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
  EXPECT_TRUE(traces.Contains("progress saved again"));
}

}  // namespace
