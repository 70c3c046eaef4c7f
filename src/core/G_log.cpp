#include <cmath>

#include "core/G.h"
#include "data/Global.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "platform/display/TextField.h"

namespace {

constexpr const char* kLineEnd = "<br/>\n";

size_t Capacity() { return Global::battleMode ? 5 : 8; }

// GenTextA's growing by ratio or by 1, then shrinking by 1, from `field` at
// its size measuring `m`.
void StepByOne(TextField& field, TextMetrics m) {
  while (field.size < 1000 && m.width <= G::gtr && m.height <= G::gts) {
    const double rw = m.width > 0 ? G::gtr / m.width : 1000;
    const double rh = m.height > 0 ? G::gts / m.height : 1000;
    if (field.size * (rw - 1) > 1 && field.size * (rh - 1) > 1) {
      field.size = std::floor(field.size * (rw > rh ? rh : rw));
    } else {
      field.size += 1;
    }
    m = MeasureText(field);
  }
  while (field.size > 5 && (m.width > G::gtr || m.height > G::gts)) {
    field.size -= 1;
    m = MeasureText(field);
  }
}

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
  gtr = ToInt32(w);
  gts = ToInt32(h);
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

  TextMetrics m = MeasureText(*field);
  auto fits = [](const TextMetrics& t) { return t.width <= gtr && t.height <= gts; };
  // Grow by the smaller of the two ratios while that is a real step.
  double lo = 0;  // the largest size seen to fit, 0 for none
  while (field->size < 1000 && fits(m)) {
    const double rw = m.width > 0 ? gtr / m.width : 1000;
    const double rh = m.height > 0 ? gts / m.height : 1000;
    if (!(field->size * (rw - 1) > 1 && field->size * (rh - 1) > 1)) break;
    lo = field->size;
    field->size = std::floor(field->size * (rw > rh ? rh : rw));
    m = MeasureText(*field);
  }
  if (field->size >= 1000 && fits(m)) return field;
  if (!fits(m) && lo == 0) return field;  // no fit even at 5
  // Steps of one up, then down, end on the largest size that fits; that size
  // is found instead by doubling the step until the text no longer fits, then
  // halving the gap, measuring a few sizes instead of a run of them.
  double hi = field->size;
  if (fits(m)) {
    const double from = field->size;
    const TextMetrics from_m = m;
    lo = from;
    for (double step = 1;; step *= 2) {
      if (lo + step >= 1000) {
        // Near 1000 a jump may end the growing: the steps of one from where they began.
        field->size = from;
        StepByOne(*field, from_m);
        return field;
      }
      field->size = lo + step;
      if (!fits(MeasureText(*field))) break;
      lo = field->size;
    }
    hi = field->size;
  }
  while (hi - lo > 1) {
    field->size = std::floor((lo + hi) / 2);
    (fits(MeasureText(*field)) ? lo : hi) = field->size;
  }
  field->size = lo;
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
