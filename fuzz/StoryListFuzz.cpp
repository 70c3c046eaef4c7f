// The story list, entry by entry as the start-up reads it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzPack.h"
#include "stage/Story.h"
#include "stage/StoryXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzpack::Refusing([&] {
    std::string error;
    auto doc = storyxml::Parse(std::vector<uint8_t>(data, data + size), &error);
    if (!doc) return;
    for (const xml::Element* entry : storyxml::ChildrenNamed(storyxml::Root(*doc), "story")) {
      Story s;
      s.LoadStoryHeader(*entry);
    }
  });
  return 0;
}
