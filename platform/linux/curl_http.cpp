#include "platform/linux/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace korvane::platform::linux_host {

namespace {

// curl_global_init is not safe to race with itself or with a first curl_easy_init.
bool curlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

struct Reply {
  Bytes body;
  std::size_t cap = 0;
};

// Grows the body at most to the cap, so an over-long reply never costs more memory than
// the limit allows; returning fewer bytes than were given aborts the transfer.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* target) {
  Reply& reply = *static_cast<Reply*>(target);
  const std::size_t bytes = size * count;
  if (bytes > reply.cap - reply.body.size()) return 0;
  const std::size_t needed = reply.body.size() + bytes;
  if (needed > reply.body.capacity())
    reply.body.reserve(std::min(reply.cap, std::max(needed, 2 * reply.body.capacity())));
  reply.body.append(data, bytes);
  return bytes;
}

bool allowOnlyHttp(CURL* curl) {
#if LIBCURL_VERSION_NUM >= 0x075500
  return curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
  return curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long{CURLPROTO_HTTP | CURLPROTO_HTTPS}) ==
         CURLE_OK;
#endif
}

bool configure(CURL* curl, const Text& url, const HttpLimits& limits, Reply& reply) {
  const long connectMs = std::max(0, limits.connectTimeoutMs);
  const long totalMs = std::max(0, limits.totalTimeoutMs);
  const auto declaredCap = static_cast<curl_off_t>(
      std::min<std::uintmax_t>(limits.maxBodyBytes, std::numeric_limits<curl_off_t>::max()));
  // The protocol list goes first: a URL must never be accepted before it is restricted.
  return allowOnlyHttp(curl) &&
         curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalMs) == CURLE_OK &&
         // Refuses a declared length over the cap before any of the body arrives.
         curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, declaredCap) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &keepBody) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply) == CURLE_OK;
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits) : limits_(limits) { curlReady(); }

Bytes CurlHttpClient::get(const Text& url) {
  // An embedded NUL would silently cut the URL short and fetch another address.
  if (url.empty() || url.find('\0') != Text::npos || !curlReady()) return {};
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                 &curl_easy_cleanup);
  if (!curl) return {};
  Reply reply;
  reply.cap = limits_.maxBodyBytes;
  if (!configure(curl.get(), url, limits_, reply)) return {};
  if (curl_easy_perform(curl.get()) != CURLE_OK) return {};
  return std::move(reply.body);
}

}  // namespace korvane::platform::linux_host
