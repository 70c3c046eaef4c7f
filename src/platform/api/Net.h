#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using RequestId = uint64_t;

struct NetCompletion {
  RequestId id = 0;
  bool ok = false;
  int status = 0;             // HTTP status; 0 for application-folder loads and transport failures
  std::vector<uint8_t> body;  // bytes read; empty on failure
  std::string error;          // reason when !ok
};

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// Every operation starts work and returns at once; results arrive through Poll,
// which the frame driver calls once per frame. Nothing completes inside the call
// that started it.
class Net {
 public:
  virtual ~Net() = default;
  // Bytes of a file in the application folder (a relative path, no "..").
  virtual RequestId LoadAppFile(const std::string& path) = 0;
  // HTTP POST of `url` with the query built from `query` (every value
  // percent-encoded here) and an empty body. Only http and https are accepted;
  // no redirect is followed, so a 3xx answer is a failure.
  virtual RequestId Post(const std::string& url, const QueryParams& query) = 0;
  // GET of a picture or other bytes from http or https, following a few
  // redirects that stay on http or https.
  virtual RequestId Download(const std::string& url) = 0;
  virtual void Cancel(RequestId id) = 0;
  virtual std::vector<NetCompletion> Poll() = 0;
};
