#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

FolderLock::~FolderLock() { Release(); }

bool FolderLock::Take(const std::string& folder, std::string* error) {
  Release();
  std::error_code made, probe;
  std::filesystem::create_directories(folder, made);
  if (!std::filesystem::is_directory(folder, probe)) {
    *error = made && !std::filesystem::exists(folder, probe) ? made.message() : "it is not a folder";
    return false;
  }
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  // Not inherited: a program the game starts (the link opener) must not keep
  // the folder locked after the game ends.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  const int create_errno = errno;
  // Another user's lock file may be read-only to this one, and locks as well;
  // when there is none, the reason the folder refused to make one is the
  // true one.
  if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = std::strerror(create_errno);
    return false;
  }
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    *error = errno == EWOULDBLOCK ? "another run of the game is using it" : std::strerror(errno);
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void FolderLock::Release() {
  // Closing the only descriptor of the file drops the lock.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}
