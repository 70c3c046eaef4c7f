#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ArtLibrary;
class Bitmap;

// The hero list's own state (the page c_herolist with its detail panel);
// AppShell holds one as `hero_list`. The selection `hero_chosen`, the slots
// and the remembered description sizes are the shell's, shared with the game
// setup.
struct HeroListPage {
  // Rows of hero display names in grid order; the lower-cased name is the id.
  std::vector<std::vector<std::string>> herolist;
  int herolist_w = 0;  // columns of the layout installed: 8 or 6
  // The selection as the panel step last saw it.
  std::optional<std::string> hero_chosen0;
  bool move_details = false;  // the move view is on

  // Where the panels stand this frame (stage pixels), set by the page's
  // panel step before anything reads them.
  double grid_x = 0, grid_y = 0, grid_w = 0, grid_h = 0;
  double panel_x = 0, panel_y = 0, panel_w = 0, panel_h = 0;
};

// Art symbol `symbol` (at frame `label` when one is given) drawn `height`
// pixels high with `margin` pixels around its bounds, and `width` wide (its
// own proportions when 0); null without the symbol.
std::shared_ptr<Bitmap> HeroListPicture(const ArtLibrary* art, const std::string& symbol, double width, double height,
                                        int margin = 0, const std::string& label = "");
