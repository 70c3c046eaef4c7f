/*
 * Loads the stories from XML files carried in the package, in two stages. LoadStoryList reads the
 * headers and files each Story under its id; LoadStoryWithID or LoadStory later fills in the body
 * of one of them. The headers must come first, since a body whose id is not in storyHash is
 * refused.
 */
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/FileRead.h"
#include "platform/api/Trace.h"
#include "platform/codec/xml/Xml.h"
#include "stage/Story.h"
#include "stage/StoryXml.h"

namespace {

// The story files travel in the package; they are read whole at once, no
// larger than the XML reader takes.
std::vector<uint8_t> ReadCarried(const EmbeddedFile& file) {
  // Without a platform or package directory the path is used as it stands, relative to the working
  // directory.
  std::string root = Runtime::platform ? Runtime::Get().package_dir : std::string();
  std::string full = root.empty() ? file.path : root + "/" + file.path;
  std::vector<uint8_t> bytes;
  std::string error;
  if (ReadFileCapped(full, xml::kDefaultMaxBytes, &bytes, &error) != FileReadStatus::Ok) {
    trace::Write("Error! " + error);
  }
  return bytes;
}

const EmbeddedFile* StoryFileOf(const std::string& id) {
  static const std::pair<const char*, const EmbeddedFile*> kFiles[] = {
      {"story01", &Global::story01_xml}, {"story02", &Global::story02_xml}, {"story03", &Global::story03_xml},
      {"story04", &Global::story04_xml}, {"story05", &Global::story05_xml}, {"story06", &Global::story06_xml},
      {"story07", &Global::story07_xml}};
  for (const auto& [name, file] : kFiles) {
    if (id == name) return file;
  }
  return nullptr;
}

}  // namespace

std::string Global::GetDownloadPath(const std::string& /*file*/) { return "./"; }

void Global::LoadStoryList() {
  std::vector<uint8_t> bytes = ReadCarried(storylist_xml);
  std::string error;
  auto doc = storyxml::Parse(bytes, &error);
  if (!doc) {
    trace::Write("Error! t212 " + error);
    return;
  }
  for (const xml::Element* entry : storyxml::ChildrenNamed(storyxml::Root(*doc), "story")) {
    auto s = std::make_shared<Story>();
    s->LoadStoryHeader(*entry);
    story.push_back(s);
    // The list and the hash share one Story, so a body loaded through the hash also shows in the
    // list. With a repeated id the list keeps both and the hash the later one.
    storyHash[s->storyid.value_or("")] = s;
  }
}

void Global::LoadStoryWithID(const std::string& id) {
  // An id outside the fixed table is ignored without a trace message.
  const EmbeddedFile* file = StoryFileOf(id);
  if (!file) return;
  LoadStory(ReadCarried(*file), id);
}

void Global::LoadStory(const std::vector<uint8_t>& file, const std::string& id) {
  auto it = storyHash.find(id);
  if (it == storyHash.end() || !it->second) {
    trace::Write("Error! t928.  story header not loaded");
    return;
  }
  std::string error;
  auto doc = storyxml::Parse(file, &error);
  if (!doc) {
    trace::Write("Error! t212943. " + error);
    return;
  }
  it->second->LoadStoryBody(storyxml::Root(*doc));
}
