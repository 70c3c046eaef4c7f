/*
 * Loads one carried file into a completion: the path is checked first, then the file is read under
 * a size cap, and `ok` is set only once the read succeeds.
 */
#include "platform/net/AppFile.h"

#include <filesystem>
#include <string_view>

#include "platform/api/FileRead.h"
#include "platform/api/PackagePath.h"

namespace net {

namespace {
// As large as a carried data file may be.
constexpr size_t kMaxAppFileBytes = size_t{64} << 20;
}  // namespace

bool IsSafeAppPath(const std::string& path, std::string* reason) {
  std::string why;
  if (IsSafePackagePath(path, &why)) return true;
  *reason = "app file " + why;
  return false;
}

NetCompletion ReadAppFile(const std::string& root, const std::string& path, RequestId id) {
  NetCompletion done;
  done.id = id;
  // The check writes its refusal straight into the completion, which already carries `id`.
  if (!IsSafeAppPath(path, &done.error)) return done;
  std::filesystem::path full = root.empty() ? std::filesystem::path(path) : std::filesystem::path(root) / path;
  std::vector<uint8_t> bytes;
  std::string why;
  const FileReadStatus status = ReadFileCapped(full, kMaxAppFileBytes, &bytes, &why);
  if (status != FileReadStatus::Ok) {
    // A missing file is named by its package path; other failures pass on the reader's text.
    done.error = status == FileReadStatus::Missing ? "app file \"" + path + "\" not found" : why;
    return done;
  }
  done.ok = true;
  done.body = std::move(bytes);
  return done;
}

}  // namespace net
