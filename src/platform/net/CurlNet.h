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
  // A request reads at most what its answer may hold and fails past it: a
  // server reply is at most 512 KiB (the byte past it lets the reader refuse
  // it), a picture at most 8 MiB.
  size_t max_post_bytes = 512 * 1024 + 1;
  size_t max_download_bytes = 8 * 1024 * 1024;
  // Server requests follow no redirect (a 3xx is a failed request); downloads,
  // whose addresses may lie on any host, follow this many, to http or https only.
  int max_download_redirects = 3;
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
