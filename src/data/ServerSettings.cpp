/*
 * Keeps one process-wide settings object, built on first use from the compiled-in server root,
 * checks whether a root may be used, and forms the prefix of request addresses from it.
 */
#include "data/ServerSettings.h"

#ifndef KORDAVINE_SERVER_ROOT
#define KORDAVINE_SERVER_ROOT ""
#endif

namespace {

ServerSettings Built() {
  ServerSettings s;
  s.server_root = KORDAVINE_SERVER_ROOT;
  return s;
}

}  // namespace

ServerSettings& ServerSettings::Current() {
  static ServerSettings settings = Built();
  return settings;
}

// Assigns into the same static object, so references obtained from Current() earlier stay valid
// and see the restored values.
void ServerSettings::Reset() { Current() = Built(); }

bool ServerSettings::UsableRoot(const std::string& root) {
  size_t host = 0;
  if (root.rfind("http://", 0) == 0) {
    host = 7;
  } else if (root.rfind("https://", 0) == 0) {
    host = 8;
  } else {
    return false;
  }
  if (root.size() <= host || root[host] == '/' || root[host] == ':') return false;
  for (unsigned char ch : root) {
    // A query, fragment, blank or control character would change every request.
    if (ch <= ' ' || ch == 0x7f || ch == '?' || ch == '#' || ch == '\\' || ch == '"') return false;
  }
  return true;
}

std::string ServerSettings::UrlBase() const {
  std::string base = server_root;
  if (base.empty() || base.back() != '/') base += '/';
  return base + "1.05/";
}
