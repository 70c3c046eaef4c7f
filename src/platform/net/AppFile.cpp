#include "platform/net/AppFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/api/PackagePath.h"

namespace net {

bool IsSafeAppPath(const std::string& path, std::string* reason) {
  std::string why;
  if (IsSafePackagePath(path, &why)) return true;
  *reason = "app file " + why;
  return false;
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
