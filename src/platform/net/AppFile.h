#pragma once
#include <string>

#include "platform/api/Net.h"

// Loading carried files from the application (package) folder.
namespace net {

// A path inside the folder: relative, no ".." segment, no backslash, no NUL.
bool IsSafeAppPath(const std::string& path, std::string* reason);

// Reads `path` under `root` (the working folder when empty) into a completion
// for `id`; a refused path or an unreadable file gives an error completion.
NetCompletion ReadAppFile(const std::string& root, const std::string& path, RequestId id);

}  // namespace net
