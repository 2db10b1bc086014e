#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <vector>

#include "platform/text.h"

namespace korvane::testing {

// The calls a scripted service was asked, in order, and a gate they wait at while the
// test holds it: released a number at a time, one by its index, all at once, or at the
// test's end. Lets a test step a worker through its calls.
class CallGate {
 public:
  // Records the call and returns once the gate lets it through.
  void pass(const Text& call);

  void hold();
  // Lets `count` held calls through (all of them, and every later one, with a negative count).
  void release(int count = -1);
  // Lets the held call that was made `index`-th (from 0, in the order of calls()) through.
  void releaseCall(std::size_t index);
  void shutdown();
  std::vector<Text> calls() const;
  std::size_t waiting() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool shutdown_ = false;
  long passes_ = 0;
  std::size_t waiting_ = 0;
  std::vector<Text> calls_;
  std::set<std::size_t> releasedCalls_;
};

}  // namespace korvane::testing
