#include "core/Sfx.h"

#include <string>

#include "core/G.h"
#include "core/Runtime.h"
#include "platform/api/Trace.h"

Sfx::Sfx(ClipId clip, int voices) : total(voices < 1 ? 1 : voices) {
  s.assign(total, clip);
  t.assign(total, SoundTransform{});
}

void Sfx::Play(double volume, double pan) {
  if (!G::sfx_on) return;
  const int v = cur;
  cur = (cur + 1) % total;
  t[v] = SoundTransform{volume, pan};
  // A missing clip was traced when the table was built; it stays silent.
  if (s[v] < 0 || !Runtime::platform || !Runtime::Get().sound) return;
  if (!Runtime::Get().sound->Play(s[v], 0, 1, t[v].volume, t[v].pan)) {
    trace::Write("Sfx: the mixer refused clip " + std::to_string(s[v]));
  }
}
