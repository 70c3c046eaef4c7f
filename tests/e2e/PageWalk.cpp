// The page walks: a store made by the store tool, the game run headless on a
// walk's script, its last page and its trace checked and its screenshot kept;
// and the sheet of every walk's screenshots in both languages.
//   page_walk walk GAME SAVEPREP PACK WALK_FILE LANG SHOT_DIR WORK_DIR
//   page_walk sheet SHOT_DIR PAGE...
// A walk file starts with two lines:
//   # store: STORE-TOOL OPTIONS (without --data-dir and --lang)
//            or "fresh": an empty save folder, the game's own first start
//            (LANG then only names the shot)
//   # frames: N page: P
// and may go on with any of these, one a line:
//   # status: clock=1219 winTeam=1   (words the last status line must hold)
//   # size: 1024x768                 (the stage, 1280x720 when not given)
//   # play: duel/1/0 drew            (the match opened once the shell has started)
//   # texts: 0.035                   (every text the last frame shows on the
//                                     stage lies within it, over no other, its
//                                     font at least that many stage heights high;
//                                     the words drawn into its pictures too, but
//                                     for the height: art keeps its own sizes;
//                                     not the scene behind a page's dim layer)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codec/png/Png.h"
#include "support/DataErrors.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// The command's exit status, its output in `out_file`.
int Run(const std::string& command, const fs::path& out_file) {
  const int status = std::system((command + " >" + Quote(out_file.string()) + " 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int Fail(const std::string& why) {
  std::cerr << why << "\n";
  return 1;
}

struct Header {
  std::string store;
  int frames = 0;
  int page = -1;
  std::vector<std::string> status;
  std::string size;
  std::string play, heroes;
  double min_text = -1;  // in stage heights; below 0: texts not checked
};

// The text after `tag` when `line` starts with it.
bool Tagged(const std::string& line, const std::string& tag, std::string* rest) {
  if (line.rfind(tag, 0) != 0) return false;
  *rest = Trim(line.substr(tag.size()));
  return true;
}

bool ReadHeader(const fs::path& walk, Header* h) {
  std::ifstream in(walk);
  std::string l1, l2;
  if (!std::getline(in, l1) || !std::getline(in, l2)) return false;
  for (std::string line, rest; std::getline(in, line);) {
    if (Tagged(line, "# status:", &rest)) {
      std::istringstream words(rest);
      for (std::string w; words >> w;) h->status.push_back(w);
    } else if (Tagged(line, "# size:", &rest)) {
      h->size = rest;
    } else if (Tagged(line, "# texts:", &rest)) {
      std::istringstream words(rest);
      if (!(words >> h->min_text) || h->min_text < 0) return false;
    } else if (Tagged(line, "# play:", &rest)) {
      std::istringstream words(rest);
      if (!(words >> h->play >> h->heroes)) return false;
    } else {
      break;
    }
  }
  const std::string store_tag = "# store:";
  if (l1.rfind(store_tag, 0) != 0) return false;
  h->store = l1.substr(store_tag.size());
  std::istringstream s(l2);
  std::string hash, frames_tag, page_tag;
  s >> hash >> frames_tag >> h->frames >> page_tag >> h->page;
  return hash == "#" && frames_tag == "frames:" && page_tag == "page:" && h->frames > 0 && s;
}

// The stage's width and height from "WxH", 1280 x 720 when not given.
bool StageSize(const std::string& size, int* w, int* h) {
  *w = 1280, *h = 720;
  if (size.empty()) return true;
  char x = 0;
  std::istringstream in(size);
  return in >> *w >> x >> *h && x == 'x' && *w > 0 && *h > 0;
}

// The lines of the game's text list ("X Y W H SIZE TEXT", after "picture"
// for the words in a picture) shown on the stage that reach past its edges,
// whose font is smaller than `min_size` pixels (a text node's), or that lie
// over another shown text, but for those behind a page's shade; empty when
// all pass.
std::string CheckTexts(const std::string& list, int stage_w, int stage_h, double min_size) {
  struct Shown {
    double x, y, w, h;
    std::string text, line;
  };
  std::vector<Shown> shown;
  std::string faults;
  std::istringstream in(list);
  for (std::string line; std::getline(in, line);) {
    std::string rest = line;
    auto tagged = [&rest](const std::string& tag) {
      if (rest.rfind(tag + " ", 0) != 0) return false;
      rest = rest.substr(tag.size() + 1);
      return true;
    };
    // The scene a page shades is not read against the page.
    if (tagged("behind")) continue;
    const bool in_picture = tagged("picture");
    std::istringstream words(rest);
    double x, y, w, h, size;
    if (!(words >> x >> y >> w >> h >> size)) {
      faults += "\n  unreadable: " + line;
      continue;
    }
    std::string text;
    std::getline(words >> std::ws, text);
    // A text wholly off the stage (a map page scrolled away) is not shown;
    // half a pixel for the rounding of a placement.
    if (x >= stage_w || y >= stage_h || x + w <= 0 || y + h <= 0) continue;
    if (x < -0.5 || y < -0.5 || x + w > stage_w + 0.5 || y + h > stage_h + 0.5) {
      faults += "\n  off the stage: " + line;
    } else if (size < min_size && !in_picture) {
      char least[32];
      std::snprintf(least, sizeof least, "%.1f", min_size);
      faults += "\n  smaller than " + std::string(least) + " px: " + line;
    }
    // Boxes may touch by a pixel: each has its gutter. The same words where
    // they already are (a picture shown twice, a glow behind a label) are one text.
    for (const Shown& o : shown) {
      const bool again = o.text == text && std::abs(o.x - x) <= 2 && std::abs(o.y - y) <= 2 &&
                         std::abs(o.w - w) <= 2 && std::abs(o.h - h) <= 2;
      if (!again && x < o.x + o.w - 1 && o.x < x + w - 1 && y < o.y + o.h - 1 && o.y < y + h - 1)
        faults += "\n  over another text: " + line + "\n    that text: " + o.line;
    }
    shown.push_back({x, y, w, h, text, line});
  }
  return faults;
}

int Walk(const std::vector<std::string>& a) {
  if (a.size() != 8) return Fail("walk needs GAME SAVEPREP PACK WALK_FILE LANG SHOT_DIR WORK_DIR");
  const std::string game = a[1], saveprep = a[2], pack = a[3], lang = a[5];
  const fs::path walk = a[4], shots = a[6];
  const std::string name = walk.stem().string();
  Header h;
  if (!ReadHeader(walk, &h)) return Fail(walk.string() + ": the first two lines must be \"# store: ...\" and \"# frames: N page: P\"");
  const fs::path work = fs::path(a[7]) / (name + "_" + lang);
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work);
  fs::create_directories(shots);
  const fs::path data = work / "save";
  if (Trim(h.store) != "fresh" &&
      Run(Quote(saveprep) + " --data-dir " + Quote(data.string()) + " --lang " + lang + " " + h.store,
          work / "saveprep.out") != 0) {
    return Fail("the store tool failed:\n" + ReadAll(work / "saveprep.out"));
  }
  // Shot in the walk's own folder first: other tests may write the same name
  // into the shared folder, which only ever gets a whole file.
  const fs::path shot = work / "shot.png";
  const fs::path texts = work / "texts.txt";
  const std::string run = Quote(game) + " --headless --trace --frames " + std::to_string(h.frames) + " --package " +
                          Quote(pack) + " --data-dir " + Quote(data.string()) + " --script " + Quote(walk.string()) +
                          " --screenshot " + Quote(shot.string()) +
                          (h.min_text < 0 ? "" : " --texts " + Quote(texts.string())) +
                          (h.size.empty() ? "" : " --size " + Quote(h.size)) +
                          (h.play.empty() ? "" : " --play " + Quote(h.play) + " --heroes " + Quote(h.heroes));
  if (Run(run, work / "game.out") != 0) return Fail("the game failed:\n" + ReadAll(work / "game.out"));
  const std::string out = ReadAll(work / "game.out");
  // The game traces to its standard error with --trace, which game.out holds too.
  const std::vector<std::string> errors = DataErrors(out);
  if (!errors.empty()) {
    std::string lines;
    for (const auto& e : errors) lines += "\n  " + e;
    return Fail(name + " " + lang + ": the walk traced data errors:" + lines);
  }
  const size_t at = out.rfind("page=");
  const std::string want = "page=" + std::to_string(h.page);
  const std::string got = at == std::string::npos ? "(no page line)" : out.substr(at, out.find(' ', at) - at);
  if (got != want) return Fail(name + " " + lang + ": the walk ended on " + got + ", not " + want);
  const std::string line = out.substr(at, out.find('\n', at) - at);
  for (const std::string& w : h.status) {
    if ((" " + line + " ").find(" " + w + " ") == std::string::npos)
      return Fail(name + " " + lang + ": the last status line \"" + line + "\" lacks " + w);
  }
  if (h.min_text >= 0) {
    int sw = 0, sh = 0;
    if (!StageSize(h.size, &sw, &sh)) return Fail(name + ": \"# size: " + h.size + "\" is not WxH");
    if (!fs::exists(texts)) return Fail("no text list " + texts.string());
    const std::string faults = CheckTexts(ReadAll(texts), sw, sh, h.min_text * sh);
    if (!faults.empty()) return Fail(name + " " + lang + ": texts of the last frame (X Y W H SIZE TEXT):" + faults);
  }
  if (!fs::exists(shot)) return Fail("no screenshot " + shot.string());
  // The other language's shot, when it is there, must differ from this one.
  const fs::path other = fs::path(a[7]) / (name + "_" + (lang == "en" ? "b5" : "en")) / "shot.png";
  if (fs::exists(other) && ReadAll(other) == ReadAll(shot)) return Fail(name + ": the en and b5 shots are the same");
  const fs::path kept = shots / (name + "_" + lang + ".png");
  const fs::path part = shots / (name + "_" + lang + ".png.part");
  fs::copy_file(shot, part, fs::copy_options::overwrite_existing);
  fs::rename(part, kept);
  std::cout << name << " " << lang << ": " << got << ", " << kept.string() << "\n";
  return 0;
}

// Every walk's two shots in cells of a quarter of 1280 x 720, en left, b5 right.
int Sheet(const std::vector<std::string>& a) {
  if (a.size() < 3) return Fail("sheet needs SHOT_DIR PAGE...");
  const fs::path shots = a[1];
  const int cw = 320, ch = 180, gap = 4;
  const int rows = static_cast<int>(a.size()) - 2;
  png::Picture sheet;
  sheet.width = 2 * cw + 3 * gap;
  sheet.height = rows * (ch + gap) + gap;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, 0xFF202020);
  int missing = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 2; ++c) {
      const fs::path p = shots / (a[2 + r] + (c == 0 ? "_en" : "_b5") + ".png");
      const std::string bytes = ReadAll(p);
      png::Picture pic;
      try {
        pic = png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
      } catch (const std::exception& e) {
        std::cerr << p.string() << ": " << e.what() << "\n";
        ++missing;
        continue;
      }
      if (pic.width <= 0 || pic.height <= 0) {
        ++missing;
        continue;
      }
      // A shot narrower than 16:9 keeps its shape, centred in its cell.
      const int sw = std::min(cw, ch * pic.width / pic.height), sh = std::min(ch, cw * pic.height / pic.width);
      const int x0 = gap + c * (cw + gap) + (cw - sw) / 2, y0 = gap + r * (ch + gap) + (ch - sh) / 2;
      for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
          sheet.pixels[static_cast<size_t>(y0 + y) * sheet.width + x0 + x] =
              pic.pixels[static_cast<size_t>(y * pic.height / sh) * pic.width + x * pic.width / sw] | 0xFF000000;
    }
  }
  const std::vector<uint8_t> png = png::Encode(sheet);
  std::ofstream(shots / "pages.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  if (missing) return Fail(std::to_string(missing) + " shots could not be read");
  std::cout << (shots / "pages.png").string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  if (!a.empty() && a[0] == "walk") return Walk(a);
  if (!a.empty() && a[0] == "sheet") return Sheet(a);
  return Fail("usage: page_walk walk GAME SAVEPREP PACK WALK_FILE LANG SHOT_DIR WORK_DIR | sheet SHOT_DIR PAGE...");
}
