#pragma once
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Reads a whole file of at most `max_bytes`. A folder, a missing file and
// anything longer are refused before a byte is kept, and nothing longer than
// the cap is ever read, so a special file (/dev/zero, a pipe) cannot run away.
// On refusal `error` says why, naming the path.
enum class FileReadStatus { Ok, Missing, NotAFile, TooLarge, Unreadable };

inline FileReadStatus ReadFileCapped(const std::filesystem::path& path, size_t max_bytes, std::vector<uint8_t>* out,
                                     std::string* error) {
  const std::string name = "cannot read \"" + path.string() + "\"";
  auto refuse = [&](FileReadStatus status, const std::string& why) {
    if (error) *error = why;
    out->clear();
    return status;
  };
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return refuse(FileReadStatus::Missing, name + ": no such file");
  if (std::filesystem::is_directory(status)) return refuse(FileReadStatus::NotAFile, name + ": it is a folder");
  const auto too_large = [&] { return name + ": larger than " + std::to_string(max_bytes) + " bytes"; };
  std::uintmax_t size = 0;
  if (std::filesystem::is_regular_file(status)) {
    size = std::filesystem::file_size(path, ec);
    if (ec) size = 0;
    if (size > max_bytes) return refuse(FileReadStatus::TooLarge, too_large());
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse(FileReadStatus::Unreadable, name + ": " + std::strerror(errno));
  out->clear();
  out->reserve(static_cast<size_t>(size));
  char buf[65536];
  try {
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
      const auto n = static_cast<size_t>(in.gcount());
      if (out->size() + n > max_bytes) return refuse(FileReadStatus::TooLarge, too_large());
      out->insert(out->end(), buf, buf + n);
    }
  } catch (const std::exception&) {
    // The stream buffer throws on a read error whatever the stream's mask says.
    return refuse(FileReadStatus::Unreadable, name);
  }
  if (in.bad()) return refuse(FileReadStatus::Unreadable, name);
  return FileReadStatus::Ok;
}

inline FileReadStatus ReadFileCapped(const std::filesystem::path& path, size_t max_bytes, std::string* out,
                                     std::string* error) {
  std::vector<uint8_t> bytes;
  const FileReadStatus status = ReadFileCapped(path, max_bytes, &bytes, error);
  out->assign(bytes.begin(), bytes.end());
  return status;
}
