#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/api/Net.h"

struct CurlNetSettings {
  std::string package_dir;  // application folder for LoadAppFile; the working folder when empty
  long connect_timeout_ms = 10000;
  // Below the game's 30 s resend period, so a hung request fails before it is sent again.
  long total_timeout_ms = 20000;
  // Server replies and pictures are small; anything larger is cut off with an error.
  size_t max_reply_bytes = 8 * 1024 * 1024;
  int max_redirects = 3;  // 0 turns redirects off; they only ever go to http or https
};

// The device's net on libcurl's multi interface: requests run while the frame
// loop calls Poll once per frame, which never waits.
class CurlNet : public Net {
 public:
  explicit CurlNet(CurlNetSettings settings = {});
  ~CurlNet() override;
  CurlNet(const CurlNet&) = delete;
  CurlNet& operator=(const CurlNet&) = delete;

  RequestId LoadAppFile(const std::string& path) override;
  RequestId Post(const std::string& url, const QueryParams& query) override;
  RequestId Download(const std::string& url) override;
  // A cancelled request reports nothing.
  void Cancel(RequestId id) override;
  std::vector<NetCompletion> Poll() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
