/*
 * Answers requests from stored replies without using the network. Each start method records the
 * call, works out the whole result at once and queues it in `pending_` for Poll to hand out, so a
 * reply must be set before the request that uses it.
 */
#include "platform/net/CannedNet.h"

#include <algorithm>
#include <utility>

#include "platform/net/AppFile.h"
#include "platform/net/UrlQuery.h"

void CannedNet::SetReply(const std::string& url, CannedReply reply) { replies_[url] = std::move(reply); }

void CannedNet::SetAppFile(const std::string& path, std::vector<uint8_t> bytes) {
  app_files_[path] = std::move(bytes);
}

void CannedNet::SetAppFolder(std::string folder) { app_folder_ = std::move(folder); }

RequestId CannedNet::Record(const std::string& method, const std::string& url) {
  RequestId id = next_id_++;
  requests_.push_back(CannedRequest{id, method, url});
  return id;
}

RequestId CannedNet::LoadAppFile(const std::string& path) {
  RequestId id = Record("APP", path);
  Pending p;
  p.result.id = id;
  // A refused path leaves its reason in the result, which is still queued and reaches the caller
  // through Poll.
  if (net::IsSafeAppPath(path, &p.result.error)) {
    // Stored bytes come before the folder and are copied, so a file can be loaded again.
    if (auto it = app_files_.find(path); it != app_files_.end()) {
      p.result.ok = true;
      p.result.body = it->second;
    } else if (!app_folder_.empty()) {
      p.result = net::ReadAppFile(app_folder_, path, id);
    } else {
      p.result.error = "app file \"" + path + "\" not found";
    }
  }
  pending_.push_back(std::move(p));
  return id;
}

RequestId CannedNet::Post(const std::string& url, const QueryParams& query) {
  return StartHttp("POST", net::AppendQuery(url, query));
}

RequestId CannedNet::Download(const std::string& url) { return StartHttp("GET", url); }

RequestId CannedNet::StartHttp(const std::string& method, const std::string& url) {
  RequestId id = Record(method, url);
  Pending p;
  p.result.id = id;
  if (!net::IsFetchableUrl(url, &p.result.error)) {
    pending_.push_back(std::move(p));
    return id;
  }
  auto it = replies_.find(url);
  // A reply stored for /a also answers /a?x=1; without a '?' the same URL is simply looked up
  // again.
  if (it == replies_.end()) it = replies_.find(url.substr(0, url.find('?')));
  if (it == replies_.end()) {
    p.result.error = "no reply for " + url;
  } else {
    const CannedReply& reply = it->second;
    // With a delay of 2, two polls count down and the third delivers; a negative delay counts as
    // 0.
    p.polls_left = std::max(0, reply.delay_polls);
    if (reply.fail) {
      p.result.error = reply.error.empty() ? "request failed" : reply.error;
    } else {
      p.result.status = reply.status;
      p.result.ok = reply.status >= 200 && reply.status < 300;
      if (p.result.ok) {
        p.result.body = reply.body;
      } else {
        p.result.error = "HTTP status " + std::to_string(reply.status);
      }
    }
  }
  pending_.push_back(std::move(p));
  return id;
}

void CannedNet::Cancel(RequestId id) {
  // Only the queued result goes; the entry in `requests_` stays.
  std::erase_if(pending_, [id](const Pending& p) { return p.result.id == id; });
}

std::vector<NetCompletion> CannedNet::Poll() {
  std::vector<NetCompletion> done;
  std::vector<Pending> waiting;
  for (Pending& p : pending_) {
    if (p.polls_left > 0) {
      --p.polls_left;
      waiting.push_back(std::move(p));
    } else {
      done.push_back(std::move(p.result));
    }
  }
  pending_ = std::move(waiting);
  return done;
}
