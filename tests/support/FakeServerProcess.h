#pragma once
#include <string>

#include "support/RunProgram.h"

// The fake game server (kordavine-fakeserver) in a process of its own on a
// port of 127.0.0.1 picked at start; started by the fixture that makes it and
// ended by its pid when it goes.
class FakeServerProcess {
 public:
  FakeServerProcess();
  FakeServerProcess(const FakeServerProcess&) = delete;
  FakeServerProcess& operator=(const FakeServerProcess&) = delete;

  bool Running() const { return port_ > 0; }
  int Port() const { return port_; }
  // "http://127.0.0.1:PORT/", the server root the game is given.
  std::string Root() const;
  // Queues one outcome for a script ("beat.php", "pics", ...); `extra` is
  // more query text, already encoded ("&c=123&u=4").
  bool Next(const std::string& script, const std::string& outcome, const std::string& extra = "");
  // The request log, one line per request.
  std::string Log() const;

 private:
  BackgroundProgram process_;
  int port_ = 0;
};
