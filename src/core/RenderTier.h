#pragma once
#include <string>
#include <vector>

// Device-dependent render settings, one row chosen at start-up from the
// operating-system description.
struct RenderTier {
  int row = 5;
  std::vector<std::string> texts;  // substrings that select the row
  double pic_r = 1;
  double bg_r0 = 2;
  double ren_r = 1.414;
  bool draw_ren = true;
  int mapC_ = 11;
  // Pages that switch the stage to high quality while they turn vector art
  // into pictures: game map, hero list, card list, game setup.
  bool gm_q = true;
  bool hl_q = false;
  bool cl_q = false;
  bool gs_q = false;

  static const std::vector<RenderTier>& Rows();
  // The first row with a text found anywhere in `os_text`, else the last row.
  // Start-up applies it (AppShell::SetRenderTier): G's render factors,
  // World.mapC_, Global.hmat, Spt.Mrx and the shell's page quality flags.
  static const RenderTier& Choose(const std::string& os_text);
};
