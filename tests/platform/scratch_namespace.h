#pragma once

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace korvane::testing {

// A network namespace of the test's own: echoes that must go unanswered and names that
// must not be looked up stay inside it, and nothing reaches a real network. Removed
// again when the test ends, passed or failed.
class ScratchNamespace {
 public:
  ScratchNamespace() {
    static std::atomic<int> made{0};
    name_ = "korvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(made++);
    if (::geteuid() != 0) {
      problem_ = "network namespaces need root";
    } else if (std::system("command -v ip >/dev/null 2>&1") != 0) {
      problem_ = "the ip command is not installed";
    } else if (!shell("ip netns add " + name_)) {
      problem_ = "ip netns add failed";
    } else {
      created_ = true;
      if (!ip("link set lo up")) problem_ = "cannot bring up lo in " + name_;
    }
  }
  ~ScratchNamespace() {
    if (created_) shell("ip netns del " + name_);
  }
  ScratchNamespace(const ScratchNamespace&) = delete;
  ScratchNamespace& operator=(const ScratchNamespace&) = delete;

  bool ok() const { return problem_.empty(); }
  const std::string& name() const { return name_; }
  const std::string& problem() const { return problem_; }

  // An `ip` command run against this namespace.
  bool ip(const std::string& arguments) { return shell("ip -n " + name_ + " " + arguments); }

  // Sets a kernel setting of this namespace; false, with a problem to skip on, where it
  // cannot be set. Written under /proc/sys from inside, so no sysctl tool is needed.
  bool sysctl(const std::string& key, const std::string& value) {
    std::string file = "/proc/sys/" + key;
    std::replace(file.begin() + 10, file.end(), '.', '/');
    bool written = false;
    const bool joined = inside([&] {
      std::ofstream out(file);
      written = static_cast<bool>(out << value << '\n') && static_cast<bool>(out.flush());
    });
    if (!joined || !written) problem_ = "cannot set " + key + " in " + name_;
    return joined && written;
  }

  // 10.200.0.2 behind a veth pair inside the namespace: the echo leaves without an
  // error, and nobody answers it.
  bool addSilentNeighbour() {
    return ip("link add kv0 type veth peer name kv1") && ip("addr add 10.200.0.1/24 dev kv0") &&
           ip("link set kv0 up") && ip("link set kv1 up") &&
           ip("neigh replace 10.200.0.2 lladdr 02:00:0a:c8:00:02 dev kv0 nud permanent");
  }

  // `router` at 10.200.1.2 behind a veth pair, this namespace at 10.200.1.1, and
  // 10.200.9.0/24 reached through the router. The router forwards nothing until its
  // net.ipv4.ip_forward is set; what it does with each address is up to its routes.
  bool addRouter(ScratchNamespace& router) {
    return ip("link add kr0 type veth peer name kr1 netns " + router.name_) &&
           ip("addr add 10.200.1.1/24 dev kr0") && ip("link set kr0 up") &&
           router.ip("addr add 10.200.1.2/24 dev kr1") && router.ip("link set kr1 up") &&
           ip("route add 10.200.9.0/24 via 10.200.1.2");
  }

  // Runs `work` on a thread that has joined the namespace; false when it could not join.
  template <typename Work>
  bool inside(Work&& work) {
    bool joined = false;
    std::thread([&] {
      const int fd = ::open(("/var/run/netns/" + name_).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return;
      joined = ::setns(fd, CLONE_NEWNET) == 0;
      ::close(fd);
      if (joined) work();
    }).join();
    return joined;
  }

 private:
  static bool shell(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
  }

  std::string name_;
  std::string problem_;
  bool created_ = false;
};

}  // namespace korvane::testing
