#pragma once
#include <array>

// One request kind's sends so far.
struct HttpRequestState {
  int tries = 0;
  double sent_ms = 0;  // wall clock of the last send
  // A request out and not yet answered; with `failed`, its answer was an error.
  // Nothing sets them until requests leave the device.
  bool in_flight = false;
  bool failed = false;
};

// The server client. Until the online services exist no request leaves the
// device: a send only counts its try and reaches Global::sendRequest (which
// tests set to record requests).
struct HTTP {
  static constexpr int request_invite_code = 1;
  static constexpr int request_name_change = 2;
  static constexpr int submit_by_code = 3;
  static constexpr int heart_beat = 4;

  // Sends the request of `kind` when none is out; a request out is sent again
  // once 30 s times its tries have passed since it went (15 min for the heart
  // beat), and in any case after 30 such periods.
  static void Check_Resend(int kind);
  // Sends at once, unless one of `kind` is out without an error, or no invite
  // code is stored and `kind` is not the invite-code request; counts the try
  // and notes the time.
  static void Send(int kind);
  static void Reset();

  using Request = HttpRequestState;
  static std::array<Request, 5> requests;
};
