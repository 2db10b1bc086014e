#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>

namespace korvane::testing {

// Runs `call` while a named pipe lies where it looks, and gives its result, or nothing
// when the call was still blocked in the pipe after a generous while. A blocked call is
// then released by opening both ends of the pipe, so a fault fails its test instead of
// hanging the whole suite.
template <typename Call>
auto callBesideFifo(const std::string& fifo, Call call) -> std::optional<decltype(call())> {
  auto future = std::async(std::launch::async, std::move(call));
  if (future.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return future.get();
  // Opening a pipe for reading and writing never waits, and counts as either end.
  const int release = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  future.wait();
  if (release >= 0) ::close(release);
  return std::nullopt;
}

}  // namespace korvane::testing
