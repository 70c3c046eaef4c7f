#pragma once
#include <string>

// A data file that the application package carries, by its path inside the
// package folder. The package is taken as valid: readers of these files do not
// retry them.
struct EmbeddedFile {
  std::string path;
};
