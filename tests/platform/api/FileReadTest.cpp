/*
 * Checks that a capped read reports why it refused a path, with the path in the message, and that
 * long lines are shortened for messages. Each row of the first case pairs a path and a cap with
 * the status and words expected.
 */
#include "platform/api/FileRead.h"
#include "platform/api/ShortCut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

TEST(FileRead, RefusesWhatIsNoFileOrTooLargeBeforeReadingIt) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "folder");
  // Exactly twelve bytes, so a cap of 12 still reads the file and 11 refuses it.
  std::ofstream(dir.path() / "small.txt", std::ios::binary) << "twelve bytes";
  // A sparse gigabyte: refused from its size, never read.
  {
    std::ofstream(dir.path() / "huge.bin", std::ios::binary).put('x');
  }
  std::filesystem::resize_file(dir.path() / "huge.bin", size_t{1} << 30);
  const struct {
    std::filesystem::path path;
    size_t cap;
    FileReadStatus status;
    const char* says;
  } kCases[] = {
      {dir.path() / "small.txt", 12, FileReadStatus::Ok, ""},
      {dir.path() / "small.txt", 11, FileReadStatus::TooLarge, "larger than 11 bytes"},
      {dir.path() / "folder", 1 << 20, FileReadStatus::NotAFile, "it is a folder"},
      {dir.path() / "none.txt", 1 << 20, FileReadStatus::Missing, "no such file"},
      {dir.path() / "huge.bin", 1 << 20, FileReadStatus::TooLarge, "larger than 1048576 bytes"},
      // Endless: the read stops at the cap.
      {"/dev/zero", 1 << 20, FileReadStatus::TooLarge, "larger than"},
  };
  for (const auto& c : kCases) {
    // Filled beforehand, so the check for emptiness below shows that a failed read clears the
    // buffer.
    std::vector<uint8_t> bytes{1, 2, 3};
    std::string error;
    EXPECT_EQ(ReadFileCapped(c.path, c.cap, &bytes, &error), c.status) << c.path;
    // An empty `says` is found in any string, so the Ok row asks nothing of the message here.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    if (c.status == FileReadStatus::Ok) {
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "twelve bytes");
    } else {
      EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
      EXPECT_TRUE(bytes.empty()) << c.path;
    }
  }
}

TEST(FileRead, ShortCutKeepsShortLinesAndCutsLongOnes) {
  EXPECT_EQ(ShortCut("12 hold a"), "12 hold a");
  // The cut keeps ten characters and then gives the full length, 1000.
  const std::string cut = ShortCut(std::string(1000, 'x'), 10);
  EXPECT_EQ(cut, "xxxxxxxxxx... (1000 characters)");
}

}  // namespace
