/*
 * Runs HTTP requests and file loads side by side and reports both through Poll. Start checks the
 * URL, sets up an easy handle and adds it to one shared multi handle; Poll drives that handle,
 * turns finished transfers into completions and frees them. Requests that cannot start go to
 * `ready`, so a failure too is reported by a later Poll and not by the call that made it. libcurl
 * is opened only when an HTTP request first needs it, so `curl` and `multi` may stay null for a
 * whole run.
 */
#include "platform/net/CurlNet.h"

#include <curl/curl.h>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/api/Trace.h"
#include "platform/dynlib/SharedLibrary.h"
#include "platform/net/AppFile.h"
#include "platform/net/UrlQuery.h"

namespace {

// State of one HTTP request. libcurl keeps raw pointers to it and to `error`, so it must stay at
// one address until the easy handle is cleaned up.
struct Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  size_t cap = 0;
  bool over_cap = false;
  std::vector<uint8_t> body;
  char error[CURL_ERROR_SIZE] = {};
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // The body never exceeds `cap`, so the subtraction cannot wrap. With a cap of 524289 and 524288
  // bytes held, one more byte is taken and two are refused.
  if (bytes > t->cap - t->body.size()) {
    t->over_cap = true;
    return 0;  // anything but `bytes` aborts the transfer
  }
  t->body.insert(t->body.end(), data, data + bytes);
  return bytes;
}

// libcurl's functions, from the library opened on the first request: most
// runs make none, and loading it with the libraries it needs would cost every
// start a share of its time and memory.
struct Curl {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_strerror) multi_strerror;
  decltype(&curl_multi_cleanup) multi_cleanup;

  // The functions once the library is open and started; null, with one trace
  // line, when it cannot be.
  static const Curl* Get() {
    // Runs once; a null result is kept too, so a failed load is neither retried nor traced again.
    static const Curl* const curl = []() -> const Curl* {
      static SharedLibrary library(KORDAVINE_CURL_LIBRARY);
      static Curl c;
      const bool all = library.Bind(c.global_init, "curl_global_init") &&
                       library.Bind(c.easy_init, "curl_easy_init") &&
                       library.Bind(c.easy_setopt, "curl_easy_setopt") &&
                       library.Bind(c.easy_getinfo, "curl_easy_getinfo") &&
                       library.Bind(c.easy_cleanup, "curl_easy_cleanup") &&
                       library.Bind(c.easy_strerror, "curl_easy_strerror") &&
                       library.Bind(c.multi_init, "curl_multi_init") &&
                       library.Bind(c.multi_add_handle, "curl_multi_add_handle") &&
                       library.Bind(c.multi_remove_handle, "curl_multi_remove_handle") &&
                       library.Bind(c.multi_perform, "curl_multi_perform") &&
                       library.Bind(c.multi_info_read, "curl_multi_info_read") &&
                       library.Bind(c.multi_strerror, "curl_multi_strerror") &&
                       library.Bind(c.multi_cleanup, "curl_multi_cleanup");
      if (!all || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        trace::Notice("net: libcurl unavailable (" + (all ? std::string("it did not start") : library.Error()) +
                     "); every request will fail");
        return nullptr;
      }
      return &c;
    }();
    return curl;
  }
};

NetCompletion Failure(RequestId id, std::string error) {
  NetCompletion done;
  done.id = id;
  done.error = std::move(error);
  return done;
}

}  // namespace

struct CurlNet::Impl {
  CurlNetSettings settings;
  const Curl* curl = nullptr;
  CURLM* multi = nullptr;  // made with the first request
  // Set on the first attempt whatever its outcome, so later requests do not repeat a failed one.
  bool pool_tried = false;
  // Holds each transfer from a successful start until it finishes or is cancelled. The map may
  // rehash without moving the Transfer itself, which libcurl points to.
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers;
  std::vector<std::pair<RequestId, std::string>> app_loads;
  std::vector<NetCompletion> ready;  // refusals, handed out on the next poll
  RequestId next_id = 1;

  RequestId Start(const std::string& url, bool post);
  bool Configure(Transfer& t, const std::string& url, bool post) const;
  NetCompletion Finish(Transfer& t, CURLcode result) const;
  // Takes the handle out of the pool before freeing it, the order libcurl asks for; the caller
  // still has to erase the Transfer.
  void Drop(Transfer& t) const {
    curl->multi_remove_handle(multi, t.easy);
    curl->easy_cleanup(t.easy);
  }
  // The library and the request pool, the first time a request needs them.
  bool Pool() {
    if (!pool_tried) {
      pool_tried = true;
      curl = Curl::Get();
      if (curl) multi = curl->multi_init();
      if (curl && !multi) trace::Notice("net: cannot create the request pool; every request will fail");
    }
    return multi != nullptr;
  }
};

bool CurlNet::Impl::Configure(Transfer& t, const std::string& url, bool post) const {
  CURL* e = t.easy;
  // libcurl takes -1 as no limit on redirects, so a negative setting is raised to 0, which turns
  // following off.
  const long redirects = post ? 0L : static_cast<long>(std::max(0, settings.max_download_redirects));
  // MAXFILESIZE stops a reply whose announced length is over the cap; OnData catches one that
  // gives no length.
  bool ok = curl->easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_PRIVATE, &t) == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData) == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t.error) == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, redirects > 0 ? 1L : 0L) == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_MAXREDIRS, redirects) == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, settings.connect_timeout_ms) == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, settings.total_timeout_ms) == CURLE_OK &&
            curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap)) == CURLE_OK;
  if (ok && post) {
    // The parameters travel in the URL, so the body is empty; without POSTFIELDS libcurl would ask
    // its read callback for one.
    ok = curl->easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK && curl->easy_setopt(e, CURLOPT_POSTFIELDS, "") == CURLE_OK &&
         curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L) == CURLE_OK;
  }
  return ok;
}

RequestId CurlNet::Impl::Start(const std::string& url, bool post) {
  RequestId id = next_id++;
  std::string reason;
  if (!net::IsFetchableUrl(url, &reason)) {
    ready.push_back(Failure(id, reason));
    return id;
  }
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->cap = post ? settings.max_post_bytes : settings.max_download_bytes;
  t->easy = Pool() ? curl->easy_init() : nullptr;
  if (t->easy == nullptr) {
    ready.push_back(Failure(id, "cannot start a request"));
    return id;
  }
  // Drop is not used on failure: the handle is not in the pool, so it is only cleaned up, and `t`
  // frees the Transfer on return.
  if (!Configure(*t, url, post) || curl->multi_add_handle(multi, t->easy) != CURLM_OK) {
    curl->easy_cleanup(t->easy);
    ready.push_back(Failure(id, "cannot start a request"));
    return id;
  }
  transfers.emplace(id, std::move(t));
  return id;
}

NetCompletion CurlNet::Impl::Finish(Transfer& t, CURLcode result) const {
  NetCompletion done;
  done.id = t.id;
  if (result != CURLE_OK) {
    // An abort by OnData arrives as a plain write error, so the flag is looked at first to give
    // the real reason.
    if (t.over_cap || result == CURLE_FILESIZE_EXCEEDED) {
      done.error = "reply larger than " + std::to_string(t.cap) + " bytes";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
      done.error = std::string("timed out: ") + (t.error[0] != '\0' ? t.error : curl->easy_strerror(result));
    } else {
      done.error = t.error[0] != '\0' ? t.error : curl->easy_strerror(result);
    }
    return done;
  }
  long status = 0;
  curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  done.status = static_cast<int>(status);
  if (status >= 200 && status < 300) {
    done.ok = true;
    done.body = std::move(t.body);
  } else {
    done.error = "HTTP status " + std::to_string(status);
    // A POST answered with 302 ends as "HTTP status 302 (redirect not followed)".
    if (status >= 300 && status < 400) done.error += " (redirect not followed)";
  }
  return done;
}

CurlNet::CurlNet(CurlNetSettings settings) : impl_(std::make_unique<Impl>()) { impl_->settings = std::move(settings); }

CurlNet::~CurlNet() {
  // A live transfer implies that `curl` and `multi` are set. The easy handles must go before the
  // multi handle is cleaned up.
  for (auto& [id, t] : impl_->transfers) impl_->Drop(*t);
  if (impl_->multi != nullptr) impl_->curl->multi_cleanup(impl_->multi);
}

RequestId CurlNet::LoadAppFile(const std::string& path) {
  // The counter is shared with Start, so one id never names both a file load and a transfer, and
  // Cancel can search all three containers by it.
  RequestId id = impl_->next_id++;
  impl_->app_loads.emplace_back(id, path);
  return id;
}

RequestId CurlNet::Post(const std::string& url, const QueryParams& query) {
  return impl_->Start(net::AppendQuery(url, query), true);
}

RequestId CurlNet::Download(const std::string& url) { return impl_->Start(url, false); }

void CurlNet::Cancel(RequestId id) {
  if (auto it = impl_->transfers.find(id); it != impl_->transfers.end()) {
    impl_->Drop(*it->second);
    impl_->transfers.erase(it);
  }
  std::erase_if(impl_->app_loads, [id](const auto& load) { return load.first == id; });
  std::erase_if(impl_->ready, [id](const NetCompletion& c) { return c.id == id; });
}

std::vector<NetCompletion> CurlNet::Poll() {
  std::vector<NetCompletion> done = std::move(impl_->ready);
  impl_->ready.clear();
  // Files are read here and not in LoadAppFile, so a load cancelled before the poll never touches
  // the disk.
  for (const auto& [id, path] : impl_->app_loads) {
    done.push_back(net::ReadAppFile(impl_->settings.package_dir, path, id));
  }
  impl_->app_loads.clear();
  if (impl_->multi == nullptr || impl_->transfers.empty()) return done;

  int running = 0;
  const Curl& curl = *impl_->curl;
  CURLMcode mc = curl.multi_perform(impl_->multi, &running);
  if (mc != CURLM_OK) trace::Write(std::string("net: ") + curl.multi_strerror(mc));
  int left = 0;
  while (CURLMsg* msg = curl.multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    // Copied out now, because removing the handle in Drop invalidates `msg`.
    CURLcode result = msg->data.result;
    Transfer* t = nullptr;
    curl.easy_getinfo(easy, CURLINFO_PRIVATE, &t);
    if (t == nullptr) continue;
    RequestId id = t->id;
    // Finish reads the status from the easy handle, so it must run before Drop; the id was copied
    // because erase destroys `t`.
    done.push_back(impl_->Finish(*t, result));
    impl_->Drop(*t);
    impl_->transfers.erase(id);
  }
  return done;
}
