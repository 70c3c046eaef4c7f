#pragma once
// The shell against the project's fake game server on 127.0.0.1, started for
// the case and ended with it, over the real net with short timeouts.
#include <functional>

#include "shell/ShellFixture.h"
#include "support/FakeServerProcess.h"

class ServerShellTest : public ShellTest {
 protected:
  // The platform made by Make talks to the server from now on.
  void UseServer(int total_timeout_ms = 2000);
  // Frames with a little real time between them until `done` holds (10 s at most).
  bool FramesUntil(const std::function<bool()>& done);
  // No request of the server client is on its way.
  static bool Idle();

  FakeServerProcess server;
};
