#pragma once
#include <string>

// One program at a time on a save folder: two copies that each keep progress
// in memory would write over each other's. The lock is an advisory one on
// kordavine.lock beside the store, held while the object lives; the system
// drops it when the process ends however it ends, so a crash never leaves
// the folder locked.
class FolderLock {
 public:
  static constexpr const char* kFileName = "kordavine.lock";

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Makes the folder when it is missing and takes its lock; false with the
  // reason when the folder cannot hold the lock file or another process
  // holds the lock.
  bool Take(const std::string& folder, std::string* error);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
