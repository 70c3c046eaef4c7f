#pragma once
// A headless platform with its canned-reply net, a temporary save store and
// a test server root; the server client, the lists and Global fresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CannedNet& Net() { return *platform->canned_net(); }
  // One frame's poll: the net's completions through the server client and the downloads.
  void Poll();
  // The reply to every request of a script from now on.
  void Reply(const std::string& script, const std::string& body, int delay_polls = 0);
  // Sends the kind and hands its reply (just set) back.
  void SendAndAnswer(int kind, const std::string& script, const std::string& body);
  // The query pairs of the i-th recorded request, decoded.
  std::vector<std::pair<std::string, std::string>> PairsOf(size_t i) const;
  std::string ScriptOf(size_t i) const;
  int Traced(const std::string& part) const;
  void Advance(double ms) { platform->clock().Advance(ms); }

  std::unique_ptr<HeadlessPlatform> platform;
  Store* store = nullptr;
  std::vector<std::string> traces;
};

// Percent-decoding of a query value.
std::string Decoded(const std::string& text);
