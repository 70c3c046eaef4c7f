/*
 * Resolves a font name and weight to a file through one process-wide map, falling back from the
 * asked face to the name's other face and then to the device font. A second map remembers which
 * names were already reported as unknown, so each is traced once until Reset.
 */
#include "platform/display/FontTable.h"

#include <unordered_map>

#include "platform/api/Trace.h"
#include "platform/display/FontCache.h"
#include "platform/display/TextLayout.h"

namespace {

struct Entry {
  std::string regular, bold;
};

std::unordered_map<std::string, Entry>& Table() {
  static std::unordered_map<std::string, Entry> table;
  return table;
}

std::unordered_map<std::string, bool>& Warned() {
  static std::unordered_map<std::string, bool> warned;
  return warned;
}

}  // namespace

void FontTable::Register(const std::string& name, bool bold, const std::string& file) {
  Entry& e = Table()[name];
  (bold ? e.bold : e.regular) = file;
  ClearRenderedText();
}

std::string FontTable::FileFor(const std::string& name, bool bold) {
  if (name != kDeviceFont) {
    auto it = Table().find(name);
    if (it != Table().end()) {
      // Bold with only a regular file registered settles for the regular one here; the reverse
      // case is caught two lines down.
      const std::string& file = bold && !it->second.bold.empty() ? it->second.bold : it->second.regular;
      if (!file.empty()) return file;
      if (!it->second.bold.empty()) return it->second.bold;
    }
    if (!Warned()[name]) {
      Warned()[name] = true;
      trace::Write("Font \"" + name + "\" is not in the font table; using " + kDeviceFont);
    }
  }
  return bold ? kBoldFile : kRegularFile;
}

void FontTable::Reset() {
  Table().clear();
  Warned().clear();
  font_cache::Clear();
  ClearRenderedText();
}
