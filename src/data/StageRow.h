#pragma once
#include <string>
#include <vector>

// One stage of the catalogue. The catalogue writes a row as a positional list of
// 9, 8, 6 or 0 entries; `length` keeps how many of the positions below the row
// holds, and readers ask Has(pos) before they use a later position.
struct StageRow {
  int hero_count = 0;                    // 0: heroes the player takes in, backups included
  int level_number = 0;                  // 1: nothing reads it
  int unlock_mode = -1;                  // 2: a mode, -1 no condition, -2 story lock
  int unlock_count = -1;                 // 3: 1-based stage of that mode to clear first
  std::vector<int> rules;                // 4: rule codes in decoding order (one code is a list of one)
  std::vector<std::string> lineup;       // 5: character references
  std::vector<std::string> strings;      // 6: army strings (battle) or the wave string (mission)
  std::vector<std::string> backgrounds;  // 7: background ids; entry 0 is the stage's
  std::vector<int> armies;               // 8: army of each line-up entry (battle only)
  int length = 0;

  bool Has(int pos) const { return pos >= 0 && pos < length; }
  int size() const { return length; }
};
