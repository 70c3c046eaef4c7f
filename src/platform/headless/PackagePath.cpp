/*
 * Hands the check to IsSafePackagePath, so both accept the same paths.
 */
#include "platform/headless/PackagePath.h"

#include "platform/api/PackagePath.h"

bool IsPackagePath(const std::string& path) { return IsSafePackagePath(path); }
