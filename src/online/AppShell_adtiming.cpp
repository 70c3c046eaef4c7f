// When the game map may next offer a card for an ad: in memory only, on the
// application clock, so every start begins again from 0.
#include <algorithm>

#include "core/Runtime.h"
#include "shell/AppShell.h"

namespace {

int64_t NowMs() {
  const Clock* clock = Runtime::Get().clock;
  return clock ? clock->Milliseconds() : 0;
}

}  // namespace

void AppShell::StartNextAskAdTime() { nextAskAdTime = NowMs() + 60000; }

void AppShell::AddNextAskAdTime() { nextAskAdTime = NowMs() + 600000; }

void AppShell::AddNextAskAdTime30() { nextAskAdTime = std::max(nextAskAdTime, NowMs() + 30000); }

bool AppShell::AskAdTimePassed() const { return NowMs() > nextAskAdTime; }
