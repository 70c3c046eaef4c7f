/*
 * Keeps each bitmap's list of drawn texts in step with its pixels. Drawing a text adds a note;
 * drawing or copying a bitmap carries its notes across, mapped by the matrix or offset and cut to
 * the touched area. Opaque pictures, copies and fills first remove the notes they wholly cover.
 * New notes go through Add, which keeps the list free of near duplicates and bounded, and the list
 * itself lives in the bitmap's Impl, ordered bottom first.
 */
#include "platform/display/DrawnTexts.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/display/BitmapImpl.h"
#include "platform/display/TextField.h"

namespace {

// Relaxed access is enough because the flag orders no other memory; it only switches the note
// keeping on or off.
std::atomic<bool> recording{false};

// A bitmap drawn into itself again and again (a pool's page, a frame never
// cleared) must not grow without end: past this many notes the oldest go.
constexpr size_t kMostNotes = 512;

struct Box {
  double x0, y0, x1, y1;
  bool Empty() const { return !(x1 > x0 && y1 > y0); }
};

Box Through(const Matrix& m, double x, double y, double w, double h) {
  const Matrix::Box b = m.MapBox(x, y, w, h);
  return Box{b.x0, b.y0, b.x1, b.y1};
}

// Boxes that do not meet come out with crossed edges, which Empty() reports, so callers need no
// overlap test of their own.
Box Cut(const Box& b, const IntRect& area) {
  return Box{std::max(b.x0, double(area.x)), std::max(b.y0, double(area.y)),
             std::min(b.x1, double(area.x) + area.width), std::min(b.y1, double(area.y) + area.height)};
}

// Shared edges count as inside. A note that sticks out even partly is not inside, so a partial
// cover leaves it whole.
bool Inside(const DrawnText& t, const Box& area) {
  return t.x >= area.x0 && t.y >= area.y0 && t.x + t.width <= area.x1 && t.y + t.height <= area.y1;
}

// The same words drawn again where they already are (a label drawn twice, a
// shadow a pixel off) show as one text: the newer note takes the older's place.
bool Again(const DrawnText& t, const Box& b, double size, const std::string& text) {
  // In pixels, for each of the four edges: a box from x 10 to 50 matches one from 11 to 51, but
  // not one from 13 to 53.
  constexpr double kNear = 2;
  return t.text == text && std::abs(t.size - size) < 0.5 && std::abs(t.x - b.x0) <= kNear &&
         std::abs(t.y - b.y0) <= kNear && std::abs(t.x + t.width - b.x1) <= kNear &&
         std::abs(t.y + t.height - b.y1) <= kNear;
}

void Add(std::vector<DrawnText>& notes, const Box& b, double size, const std::string& text) {
  if (b.Empty()) return;
  // Erasing the match and appending, rather than updating in place, moves the text to the top of
  // the order.
  notes.erase(std::remove_if(notes.begin(), notes.end(), [&](const DrawnText& t) { return Again(t, b, size, text); }),
              notes.end());
  // One removal makes room, since a call adds at most one note.
  if (notes.size() >= kMostNotes) notes.erase(notes.begin());
  notes.push_back(DrawnText{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, size, text});
}

void Drop(std::vector<DrawnText>& notes, const Box& area) {
  notes.erase(std::remove_if(notes.begin(), notes.end(), [&](const DrawnText& t) { return Inside(t, area); }),
              notes.end());
}

// The scale a matrix gives a font: the length its vertical unit takes.
double FontScale(const Matrix& m) { return std::hypot(m.c, m.d); }

}  // namespace

void RecordDrawnTexts(bool on) { recording.store(on, std::memory_order_relaxed); }

bool RecordingDrawnTexts() { return recording.load(std::memory_order_relaxed); }

const std::vector<DrawnText>& DrawnTexts(const Bitmap& bitmap) { return bitmap.impl().texts; }

void NoteText(Bitmap& target, const TextField& text, const Matrix& matrix, const IntRect& area) {
  if (!RecordingDrawnTexts() || text.text.empty()) return;
  const TextMetrics m = MeasureText(text);
  Add(target.impl().texts, Cut(Through(matrix, 0, 0, m.width, m.height), area), text.size * FontScale(matrix),
      text.text);
}

void CarryTexts(Bitmap& target, const Bitmap& source, const Matrix& matrix, const IntRect& area, bool covers) {
  if (!RecordingDrawnTexts()) return;
  std::vector<DrawnText>& notes = target.impl().texts;
  // Drop before adding, or the picture's own notes would be removed with those it hides.
  if (covers) Drop(notes, Cut(Through(matrix, 0, 0, source.Width(), source.Height()), area));
  // Drawn into itself, a bitmap gains no notes: adding to the list while looping over it would
  // invalidate the loop.
  if (&source == &target) return;
  const double scale = FontScale(matrix);
  for (const DrawnText& t : source.impl().texts)
    Add(notes, Cut(Through(matrix, t.x, t.y, t.width, t.height), area), t.size * scale, t.text);
}

void CopyTexts(Bitmap& target, const Bitmap& source, const IntRect& source_rect, int dest_x, int dest_y) {
  if (!RecordingDrawnTexts()) return;
  const IntRect dest = ClipToBounds(IntRect{dest_x, dest_y, source_rect.width, source_rect.height}, target.Width(),
                                    target.Height());
  if (dest.width == 0 || dest.height == 0) return;
  // A copy within one bitmap reads the notes as they were.
  const std::vector<DrawnText> from = source.impl().texts;
  std::vector<DrawnText>& notes = target.impl().texts;
  // The whole clipped target area is cleared, even where the source rectangle lies outside the
  // source.
  Drop(notes, Box{double(dest.x), double(dest.y), double(dest.x) + dest.width, double(dest.y) + dest.height});
  Matrix shift;
  // Taken from the unclipped corners, so clipping either side does not move the notes. Copying
  // from x 10 to x 0 shifts by -10: a note from 5 to 15 is cut to 10 to 15 and lands at 0 to 5.
  shift.tx = dest_x - source_rect.x;
  shift.ty = dest_y - source_rect.y;
  const IntRect read = ClipToBounds(source_rect, source.Width(), source.Height());
  for (const DrawnText& t : from) {
    const Box kept = Cut(Box{t.x, t.y, t.x + t.width, t.y + t.height}, read);
    if (kept.Empty()) continue;
    Add(notes, Cut(Through(shift, kept.x0, kept.y0, kept.x1 - kept.x0, kept.y1 - kept.y0), dest), t.size, t.text);
  }
}

void DropTexts(Bitmap& target, const IntRect& area) {
  if (!RecordingDrawnTexts() || target.impl().texts.empty()) return;
  Drop(target.impl().texts,
       Box{double(area.x), double(area.y), double(area.x) + area.width, double(area.y) + area.height});
}
