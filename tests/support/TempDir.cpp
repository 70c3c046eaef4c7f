/*
 * Makes a uniquely named directory and deletes the whole tree when the object goes.
 */
#include "support/TempDir.h"

#include <stdexcept>
#include <string>
#include <unistd.h>

TempDir::TempDir() {
  // mkdtemp writes the unique name over the X's in this string's own buffer.
  std::string pattern = (std::filesystem::temp_directory_path() / "kordavine-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create temp dir");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code a failed removal is ignored instead of thrown out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}
