#pragma once
#include <string>

#include "content/Pack.h"

// The story list and the stories "story01" to "story07" in their XML form.
namespace content {

std::string StoryListXml();
std::string StoryXml(int number);
// The backgrounds that the stories switch to.
std::vector<std::string> StoryBackgrounds();
void WriteStories(const FileSink& out);

}  // namespace content
