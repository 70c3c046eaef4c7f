#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/Net.h"

// One request kind's state.
struct HttpRequestState {
  int tries = 0;            // trial: sends since the last successful reply
  int64_t sent_ms = 0;      // send_time: Clock::Milliseconds at the last send
  bool in_flight = false;   // connecting: sent, reply or failure not yet handled
  bool failed = false;      // error: the last attempt failed or its reply counted as one
};

// The game server's client: seven request kinds, their resend rule and their
// reply handlers. Requests go out only through Net::Post; completions come back
// through Poll, which the frame driver calls once per frame.
struct HTTP {
  static constexpr int request_invite_code = 1;
  static constexpr int request_name_change = 2;
  static constexpr int submit_by_code = 3;
  static constexpr int heart_beat = 4;
  static constexpr int op_code = 5;
  static constexpr int op_save = 6;
  static constexpr int op_load = 7;
  static constexpr int kinds = 8;  // the per-kind arrays, index 0 unused

  // The resend period; the heart beat's is 30 times as long.
  static constexpr int64_t timeoutvalue = 30000;

  using Request = HttpRequestState;
  static std::array<Request, kinds> requests;
  // Set by the held-progress page; the next operator check carries it and clears it.
  static bool wanted_cancel_save;

  // Sends one request of the kind, unless no invite code is stored (every kind
  // but the invite code) or one of the kind is in flight without an error.
  static void Send(int kind);
  // Sends when idle; sends again when a failed or unanswered try has waited
  // its tries times the period, never more than 30 periods.
  static void Check_Resend(int kind);
  // Handles the completions of this client's requests (and the failures of
  // sends made without a server) and hands back every other completion.
  static std::vector<NetCompletion> Poll(std::vector<NetCompletion> completions);
  static void Reset();

  // The query pairs of a kind in order, with the URL's script (for tests and
  // the benchmark; Send uses them).
  static QueryParams Pairs(int kind);
  static std::string Script(int kind);
  // urlbase: the server root followed by "1.05/"; empty without a server.
  static std::string urlbase();
  // The check value `r` of kinds 1 to 4 for a nonce of 100000 to 199998.
  static std::string CheckValue(int kind, int nonce, const QueryParams& pairs);

  // Reply handlers: each takes the reply body; the body is checked whole
  // before anything applies, and a reply that fails the check is a failure.
  static void Invite_Code_Result(const std::vector<uint8_t>& body);
  static void Name_Change_Result(const std::vector<uint8_t>& body);
  static void Submit_By_Code_Result(const std::vector<uint8_t>& body);
  static void Heart_Beat_Result(const std::vector<uint8_t>& body);
  static void Op_Code_Result(const std::vector<uint8_t>& body);
  static void Op_Save_Result(const std::vector<uint8_t>& body);
  static void Op_Load_Result(const std::vector<uint8_t>& body);
  // Failure handlers: the kind failed and is no longer in flight.
  static void Invite_Code_Fault();
  static void Name_Change_Fault();
  static void Submit_By_Code_Fault();
  static void Heart_Beat_Fault();
  static void Op_Code_Fault();
  static void Op_Save_Fault();
  static void Op_Load_Fault();

 private:
  static void Fault(int kind);
  static void Result(int kind, const std::vector<uint8_t>& body);
  static std::vector<std::pair<RequestId, int>> outstanding;
  static std::vector<int> offline_failures;
  static bool offline_traced;
};
