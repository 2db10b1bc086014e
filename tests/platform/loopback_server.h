#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace korvane::testing {

// A cpp-httplib server on an ephemeral port of 127.0.0.1: routes go on `routes()`, then
// `start()` serves them from a thread of its own until the server goes out of scope.
class LoopbackServer {
 public:
  LoopbackServer() = default;
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    woken_.notify_all();
    if (!listener_.joinable()) return;
    server_.stop();
    listener_.join();
  }

  httplib::Server& routes() { return server_; }

  void start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0 || !server_.widenBacklog())
      throw std::runtime_error("cannot listen on a loopback port");
    listener_ = std::thread([this] { server_.listen_after_bind(); });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running() && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

  // For slow handlers: waits, and says false when the server is going away instead, so
  // that no handler keeps the server's destructor waiting.
  bool pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !woken_.wait_for(lock, duration, [this] { return stopping_; });
  }

 private:
  // The library listens with a backlog of 5, and a burst of connections beyond it loses
  // handshakes that the kernel retries only a second or more later; listening again
  // widens the queue.
  struct Server : httplib::Server {
    bool widenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }
  };

  Server server_;
  std::thread listener_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool stopping_ = false;
};

// A TCP socket bound to an ephemeral port of 127.0.0.1, listening with `backlog` or not
// listening at all. The kernel completes a listener's handshakes without any accept, so
// a listener that is never read is a server that accepts and never answers; a bound
// socket that does not listen refuses every connection and keeps its port from others.
class RawPort {
 public:
  enum class Mode { refusing, silent };

  explicit RawPort(Mode mode, int backlog = 16) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        (mode == Mode::silent && ::listen(fd_, backlog) != 0))
      throw std::runtime_error("no loopback port to bind");
    port_ = ntohs(address.sin_port);
  }
  RawPort(const RawPort&) = delete;
  RawPort& operator=(const RawPort&) = delete;
  ~RawPort() {
    if (filler_ >= 0) ::close(filler_);
    if (fd_ >= 0) ::close(fd_);
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Fills the accept queue of a listener made with a backlog of 0, which holds one
  // connection; the kernel then drops new handshakes, so a further connect waits for as
  // long as its own time-out allows.
  bool fillQueue() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return filler_ >= 0 &&
           ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  int filler_ = -1;
};

}  // namespace korvane::testing
