#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "platform/icmp_echo.h"
#include "platform/linux/icmp_sockets.h"

namespace korvane::platform::linux_host {

// The route trace's socket library and echo operations on Linux. There is no library to
// start here, but the count is kept as the contract says: with no start that is still
// owed its release, host lookups find nothing and no handle opens, so a caller that
// skips the start fails in tests as it would elsewhere. Each handle is a socket of its
// own, chosen as the ping service chooses (datagram where the system allows, else raw).
class IcmpEchoLibrary final : public IcmpEcho {
 public:
  explicit IcmpEchoLibrary(EchoSockets sockets = EchoSockets::datagramThenRaw);

  bool startSockets() override;
  void releaseSockets() override;
  std::optional<std::array<std::uint8_t, 4>> hostAddress(const Text& host) override;
  std::uint32_t addressFromText(const Text& dotted) override;
  DottedAddress addressToDotted(std::uint32_t address) override;
  IcmpHandle openHandle() override;
  void closeHandle(IcmpHandle handle) override;
  std::uint32_t sendEcho(IcmpHandle handle, std::uint32_t destination, const Bytes& payload,
                         const EchoOptions& options, std::span<unsigned char> reply,
                         std::uint32_t timeoutMs) override;

  // How many starts are not released yet.
  int starts() const { return starts_.load(); }

 private:
  bool started() const { return starts_.load() > 0; }
  std::shared_ptr<const IcmpSocket> socketOf(IcmpHandle handle);

  const EchoSockets sockets_;
  std::atomic<int> starts_{0};
  std::mutex mutex_;
  // Shared, so that a handle closed by another thread while its echo is out keeps its
  // socket until the echo has returned.
  std::map<IcmpHandle, std::shared_ptr<const IcmpSocket>> handles_;
  IcmpHandle lastHandle_ = 0;
};

}  // namespace korvane::platform::linux_host
