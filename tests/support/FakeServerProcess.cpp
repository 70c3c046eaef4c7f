/*
 * Starts the server through BackgroundProgram, learns its port from the first line it prints, and
 * then steers it with HTTP requests to its control paths.
 */
#include "support/FakeServerProcess.h"

#include <httplib.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

std::string EncodeValue(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes above 127 from turning negative, which isalnum and the table
  // index could not take. For example '/' is 0x2F and becomes "%2F".
  for (unsigned char ch : s) {
    if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

}  // namespace

FakeServerProcess::FakeServerProcess()
    : process_(std::vector<std::string>{KORDAVINE_FAKESERVER, "--port", "0"}, true) {
  // The first line names the port; it comes at once.
  const std::string prefix = "listening http://127.0.0.1:";
  const std::string& line = process_.FirstLine();
  // A line ending in ":40123" gives port 40123. With no line or another prefix the port stays 0
  // and Running() is false.
  if (line.rfind(prefix, 0) == 0) port_ = std::atoi(line.c_str() + prefix.size());
}

std::string FakeServerProcess::Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

bool FakeServerProcess::Next(const std::string& script, const std::string& outcome, const std::string& extra) {
  httplib::Client client("127.0.0.1", port_);
  auto res = client.Get(("/_control/next?script=" + EncodeValue(script) + "&do=" + EncodeValue(outcome) + extra).c_str());
  return res && res->status == 200;
}

std::string FakeServerProcess::Log() const {
  httplib::Client client("127.0.0.1", port_);
  auto res = client.Get("/_control/log");
  return res ? res->body : std::string();
}
