#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The sample data pack: every carried file of the game, generated in its own
// formats. The same bytes come out on every run.
namespace content {

struct PackFile {
  std::string path;  // relative to the package folder
  std::vector<uint8_t> bytes;
};

// A generated sound before encoding: mono 16-bit samples.
struct PackSound {
  std::string path;  // ".mp3" name the game loads it by
  int rate = 22050;
  std::vector<int16_t> samples;
};

using FileSink = std::function<void(PackFile&&)>;

// Sprite files (with "lincoln" and "trevor"), limb-picture files, "global.dat",
// the stage file and the stories.
void WriteDataFiles(const FileSink& out);
// The media registry's pictures.
void WriteMediaPictures(const FileSink& out);
// The interface's art symbols, "art/ui.art".
void WriteInterfaceArt(const FileSink& out);
// Sound effects, interface sounds and music, as samples to encode.
std::vector<PackSound> MakeSounds();

// Paths of the files above, for readers that walk the pack.
std::vector<std::string> SpritePaths();
std::vector<std::string> LimbFilePaths();

}  // namespace content
