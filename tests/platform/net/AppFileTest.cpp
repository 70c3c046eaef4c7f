/*
 * Checks the rule for package paths, IsSafeAppPath, and then ReadAppFile, which reads a file under
 * a given root. The fixture puts a readable file inside the package folder and another just
 * outside it.
 */
#include "platform/net/AppFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

namespace {

TEST(NetAppFile, PathsOutsideTheFolderAreRefused) {
  // ".." is refused as a whole path segment, even where "a/../b" would stay inside, while "a..",
  // "..a/b" and "..." pass as ordinary names. The explicit length 3 keeps the zero byte in the
  // string.
  const std::string refused[] = {"",     "/etc/passwd", "..",   "../x",          "a/../b",
                                 "a/..", "a\\b",        "..\\x", std::string("a\0b", 3), "/"};
  const std::string accepted[] = {"a.txt", "dir/a.png", "..a/b", "a..", "./a", "a/.../b"};
  std::string reason;
  for (const std::string& p : refused) {
    // Cleared for each path, so a reason left by the one before cannot satisfy the check.
    reason.clear();
    EXPECT_FALSE(net::IsSafeAppPath(p, &reason)) << p;
    EXPECT_FALSE(reason.empty()) << p;
  }
  for (const std::string& p : accepted) EXPECT_TRUE(net::IsSafeAppPath(p, &reason)) << p;
}

class NetAppFileRead : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root() / "sub");
    // The length is given because the middle byte is zero and would end a C string.
    std::ofstream(root() / "sub" / "data.bin", std::ios::binary).write("\x01\x00\x02", 3);
    std::ofstream(dir.path() / "secret.txt") << "outside";
  }
  std::filesystem::path root() const { return dir.path() / "package"; }
  TempDir dir;
};

TEST_F(NetAppFileRead, ReadsTheBytesOfAFileInTheFolder) {
  NetCompletion done = net::ReadAppFile(root().string(), "sub/data.bin", 7);
  EXPECT_TRUE(done.ok) << done.error;
  // The id passed in comes back unchanged, and status stays 0 because no HTTP reply is involved.
  EXPECT_EQ(done.id, 7u);
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.body, (std::vector<uint8_t>{1, 0, 2}));
}

TEST_F(NetAppFileRead, MissingRefusedOrNonFileGivesAnError) {
  // "sub" exists but is a folder. The last two paths both lead to the real secret.txt, so their
  // failure is not that of a missing file.
  const std::string paths[] = {"missing.bin", "sub", "../secret.txt", "sub/../../secret.txt"};
  for (const std::string& p : paths) {
    NetCompletion done = net::ReadAppFile(root().string(), p, 1);
    EXPECT_FALSE(done.ok) << p;
    EXPECT_TRUE(done.body.empty()) << p;
    EXPECT_FALSE(done.error.empty()) << p;
  }
}

}  // namespace
