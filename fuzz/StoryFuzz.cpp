// A story body, read as the loader reads one into its registered story.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzPack.h"
#include "data/Global.h"
#include "stage/Story.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzpack::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto story = std::make_shared<Story>();
  story->storyid = "story01";
  Global::storyHash["story01"] = story;
  fuzzpack::Refusing([&] { Global::LoadStory(std::vector<uint8_t>(data, data + size), "story01"); });
  Global::storyHash.clear();
  return 0;
}
