#include "core/G.h"
#include "core/TextFit.h"
#include "data/Global.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "platform/display/TextField.h"

namespace {

constexpr const char* kLineEnd = "<br/>\n";

size_t Capacity() { return Global::battleMode ? 5 : 8; }

}  // namespace

void G::AddGameLog(const std::string& line, int /*priority*/) {
  if (gameLogs.size() < Capacity()) {
    gameLogs.push_back(line);
    gameLog += line + kLineEnd;
  } else {
    // A log that holds more than the capacity (lines from before battle mode
    // was set) keeps its length.
    gameLogs.erase(gameLogs.begin());
    gameLogs.push_back(line);
    gameLog.clear();
    for (const auto& l : gameLogs) gameLog += l + kLineEnd;
  }
  // A fade-in under way is not restarted; a showing log comes back to full
  // view; a hidden one starts a full showing.
  if (gameLogc <= gameLogc0 - 10) gameLogc = gameLogc > 0 ? gameLogc0 - 10 : gameLogc0;
  gameLogUpdated = true;
}

void G::AddGameLogLater(const std::string& line, int priority) {
  gameLogLater_s.push_back(line);
  gameLogLater_p.push_back(priority);
}

void G::GameLogLater_Go() {
  for (gi = 0; gi < static_cast<int>(gameLogLater_s.size()); ++gi) {
    AddGameLog(gameLogLater_s[gi], gi < static_cast<int>(gameLogLater_p.size()) ? gameLogLater_p[gi] : 1);
  }
  ClearAddGameLogLater();
}

void G::ClearAddGameLogLater() {
  gameLogLater_s.clear();
  gameLogLater_p.clear();
}

void G::ClearGameLog() {
  gameLog.clear();
  gameLogs.clear();
  gameLogc = 0;
  gameLogUpdated = false;
}

std::shared_ptr<TextField> G::GenTextA(double w, double h, const std::string& text, const std::string& font,
                                       uint32_t color, std::optional<bool> bold, bool centred, bool html) {
  // The box, in whole pixels.
  const double gtr = ToInt32(w), gts = ToInt32(h);
  auto field = std::make_shared<TextField>();
  field->font = font;
  field->size = 5;
  field->bold = bold.value_or(false);
  if (!html) field->color = color & 0xFFFFFF;
  field->auto_size = true;
  field->word_wrap = false;
  if (centred) field->align = TextAlign::Center;
  field->html = html;
  field->text = text;

  FitTextSize(*field, gtr, gts);
  return field;
}

void G::ClearKeyStatus() {
  keyU = keyD = keyL = keyR = keyA = keyJ = keyG = 0;
  keyU0 = keyD0 = keyL0 = keyR0 = keyA0 = keyJ0 = keyG0 = 0;
  keySuper.fill(false);
  keySuper0.fill(false);
}

void G::log(const std::string& text) {
  // The diagnostic field is never created, so this stays silent in the game.
  if (!log_text) return;
  log_text->text = text + "\n" + log_text->text;
  trace::Write(text);
}
