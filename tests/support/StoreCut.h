#pragma once

// Cuts the changes SQLite makes to its files, as a kill at that moment would:
// once armed, the Nth change (a write, a truncation, a sync or a deletion)
// and every one after it fail, and the files stay as the changes before left
// them. For its life it is the process's default SQLite file system, so it
// must be made before the databases it is to cut are opened. One at a time.
class StoreCut {
 public:
  StoreCut();
  ~StoreCut();
  StoreCut(const StoreCut&) = delete;
  StoreCut& operator=(const StoreCut&) = delete;

  // Counts from here; lets n - 1 changes through and fails the rest. 0: no cut.
  void CutAt(int n);
  // Changes let through or refused since the last CutAt.
  int Changes() const;
  // Rollback journals deleted since the last CutAt: the commits made.
  int Commits() const;
};
