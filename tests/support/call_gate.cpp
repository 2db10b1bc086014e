/*
 * Makes scripted calls wait on one condition variable while the gate is held. pass() logs the call
 * before it waits, so a test can see what is held before it releases anything. After shutdown()
 * the gate stays open, even if hold() follows.
 */
#include "tests/support/call_gate.h"

namespace korvane::testing {

void CallGate::pass(const Text& call) {
  std::unique_lock lock(mutex_);
  const std::size_t index = calls_.size();
  calls_.push_back(call);
  ++waiting_;
  changed_.notify_all();
  changed_.wait(lock, [this, index] {
    return !held_ || passes_ != 0 || shutdown_ || releasedCalls_.count(index) != 0;
  });
  // A call released by its index leaves the count alone. After release(1) with two waiting, both
  // wake, one takes the pass and the other waits again.
  if (releasedCalls_.erase(index) == 0 && passes_ > 0) --passes_;
  --waiting_;
  changed_.notify_all();
}

void CallGate::hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
  passes_ = 0;
}

void CallGate::release(int count) {
  std::lock_guard lock(mutex_);
  if (count < 0) {
    held_ = false;
  } else {
    passes_ += count;
  }
  changed_.notify_all();
}

void CallGate::releaseCall(std::size_t index) {
  std::lock_guard lock(mutex_);
  releasedCalls_.insert(index);
  changed_.notify_all();
}

void CallGate::shutdown() {
  std::lock_guard lock(mutex_);
  shutdown_ = true;
  changed_.notify_all();
}

std::vector<Text> CallGate::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::size_t CallGate::waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

}  // namespace korvane::testing
