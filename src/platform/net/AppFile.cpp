#include "platform/net/AppFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace net {

bool IsSafeAppPath(const std::string& path, std::string* reason) {
  auto refuse = [&](const char* why) {
    *reason = "app file path \"" + path + "\" refused: " + why;
    return false;
  };
  if (path.empty()) return refuse("empty");
  if (path.find('\0') != std::string::npos) return refuse("contains a NUL byte");
  if (path.find('\\') != std::string::npos) return refuse("contains a backslash");
  if (path.front() == '/') return refuse("absolute");
  std::string_view rest = path;
  while (true) {
    size_t slash = rest.find('/');
    if (rest.substr(0, slash) == "..") return refuse("leaves the application folder");
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return true;
}

NetCompletion ReadAppFile(const std::string& root, const std::string& path, RequestId id) {
  NetCompletion done;
  done.id = id;
  if (!IsSafeAppPath(path, &done.error)) return done;
  std::filesystem::path full = root.empty() ? std::filesystem::path(path) : std::filesystem::path(root) / path;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) {
    done.error = "app file \"" + path + "\" not found";
    return done;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    done.error = "cannot read app file \"" + path + "\": " + std::strerror(errno);
    return done;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    done.error = "cannot read app file \"" + path + "\"";
    return done;
  }
  done.ok = true;
  done.body = std::move(bytes);
  return done;
}

}  // namespace net
