#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/api/Net.h"

// What a canned URL answers.
struct CannedReply {
  int status = 200;
  std::vector<uint8_t> body;
  bool fail = false;        // a transport failure (no status) instead of a reply
  std::string error;        // reason given when failing
  int delay_polls = 0;      // polls that pass before the answer arrives
};

// One request as the game made it.
struct CannedRequest {
  RequestId id = 0;
  std::string method;  // "POST", "GET" or "APP"
  std::string url;     // with its query; the path for app-folder loads
};

// The headless net: answers from canned replies, records every request and,
// like the real one, completes only on a later Poll.
class CannedNet : public Net {
 public:
  CannedNet() = default;

  // Replies are looked up by the full URL first, then by the URL without its query.
  void SetReply(const std::string& url, CannedReply reply);
  void SetAppFile(const std::string& path, std::vector<uint8_t> bytes);
  // App files without canned bytes are read from this folder (none when empty).
  void SetAppFolder(std::string folder);

  const std::vector<CannedRequest>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  size_t PendingCount() const { return pending_.size(); }

  RequestId LoadAppFile(const std::string& path) override;
  RequestId Post(const std::string& url, const QueryParams& query) override;
  RequestId Download(const std::string& url) override;
  void Cancel(RequestId id) override;
  std::vector<NetCompletion> Poll() override;

 private:
  struct Pending {
    NetCompletion result;
    int polls_left = 0;
  };
  RequestId StartHttp(const std::string& method, const std::string& url);
  RequestId Record(const std::string& method, const std::string& url);

  std::unordered_map<std::string, CannedReply> replies_;
  std::unordered_map<std::string, std::vector<uint8_t>> app_files_;
  std::string app_folder_;
  std::vector<CannedRequest> requests_;
  std::vector<Pending> pending_;
  RequestId next_id_ = 1;
};
