// Key files of the match runner.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzPack.h"
#include "runner/MatchKeyEvent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<MatchKeyEvent> events;
  std::string error;
  // The string is built from a range, so a zero byte in the input reaches the parser instead of
  // ending the text.
  fuzzpack::Refusing([&] { MatchKeyFile::Parse(std::string(data, data + size), &events, &error); });
  return 0;
}
