/*
 * Starts sprite downloads in five numbered slots and keeps the books on their failures. Each
 * LoadFromURL method passes its slot number to StartSprite, which refuses unsuitable paths, marks
 * the path as loading and hands it to DownloadSlot. CountFileError removes the mark, so a later
 * start sees the path as not loaded.
 */
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "sprite/DownloadSlot.h"
#include "sprite/Spt.h"

namespace {

// Gives 0 while no platform is set.
int NowMs() { return Runtime::platform ? static_cast<int>(Runtime::Get().clock->Milliseconds()) : 0; }

void StartSprite(int number, const std::string& path) {
  G::log("LoadFromURL:" + path);
  if (!DownloadSlot::IsSafeDataPath(path)) {
    trace::Write("sprite file path \"" + path + "\" refused: not inside the application folder");
    Spt::CountFileError(path);
    return;
  }
  auto it = Global::spt.find(path);
  if (it == Global::spt.end() || !it->second.IsLoaded()) {
    Global::startLoadTime[path] = NowMs();
    auto trial = Global::reloadTrial.find(path);
    // The first start stores 0, and the next one before a successful load stores 1. CountFileError
    // leaves this entry alone, so the count runs on across failures.
    Global::reloadTrial[path] = trial == Global::reloadTrial.end() ? 0 : trial->second + 1;
    Global::spt[path] = LoadSlot<Spt>::Loading();
  }
  DownloadSlot::Start(DownloadSlot::Kind::Sprite, number, path);
}

}  // namespace

void Spt::LoadFromURL1(const std::string& path) { StartSprite(1, path); }
void Spt::LoadFromURL2(const std::string& path) { StartSprite(2, path); }
void Spt::LoadFromURL3(const std::string& path) { StartSprite(3, path); }
void Spt::LoadFromURL4(const std::string& path) { StartSprite(4, path); }
void Spt::LoadFromURL5(const std::string& path) { StartSprite(5, path); }

// A late error of a slot whose path another slot has already read keeps that
// sprite: clearing it would only make the loader read the file again.
void Spt::CountFileError(const std::string& path) {
  if (auto it = Global::spt.find(path); it != Global::spt.end() && it->second.IsLoaded()) {
    trace::Write(" error " + path + " ignored: already loaded");
    return;
  }
  const int count = ++Global::fileLoadError[path];
  trace::Write(" error " + path + " " + std::to_string(count));
  Global::startLoadTime.erase(path);
  Global::spt.erase(path);
}
