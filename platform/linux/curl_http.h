#pragma once

#include "platform/network.h"

namespace korvane::platform::linux_host {

// HTTP GET on libcurl. Every call is bounded by its limits, so a silent or endless
// server costs a worker at most the total time-out and never more than the body cap in
// memory; a reply that goes over the cap fails as a whole. Each call has its own easy
// handle and nothing is shared between calls, so any number of worker threads may call
// at once. Only http and https are spoken and redirects are not followed, so a URL made
// from outside input cannot reach a local file or another scheme. Proxies named in the
// environment (http_proxy, no_proxy and the like) are honoured, as curl does.
class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(HttpLimits limits = {});

  Bytes get(const Text& url) override;

 private:
  const HttpLimits limits_;
};

}  // namespace korvane::platform::linux_host
