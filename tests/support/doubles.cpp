#include "tests/support/doubles.h"

namespace korvane::testing {

int ScriptedPing::core_ping(const Text& host, int timeoutMs) {
  std::unique_lock lock(mutex_);
  const std::size_t index = calls_.size();
  calls_.push_back(host);
  ++waiting_;
  changed_.notify_all();
  changed_.wait(lock, [this, index] {
    return !held_ || passes_ != 0 || shutdown_ || releasedCalls_.count(index) != 0;
  });
  if (releasedCalls_.erase(index) == 0 && passes_ > 0) --passes_;
  --waiting_;
  changed_.notify_all();
  const auto it = replies_.find(host);
  const int ms = it == replies_.end() ? default_ : it->second;
  // A reply slower than the time-out is no reply, as on a real network.
  return ms > timeoutMs ? -1 : ms;
}

void ScriptedPing::setReply(const Text& host, int ms) {
  std::lock_guard lock(mutex_);
  replies_[host] = ms;
}

void ScriptedPing::setDefault(int ms) {
  std::lock_guard lock(mutex_);
  default_ = ms;
}

void ScriptedPing::hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
  passes_ = 0;
}

void ScriptedPing::release(int count) {
  std::lock_guard lock(mutex_);
  if (count < 0) {
    held_ = false;
  } else {
    passes_ += count;
  }
  changed_.notify_all();
}

void ScriptedPing::releaseCall(std::size_t index) {
  std::lock_guard lock(mutex_);
  releasedCalls_.insert(index);
  changed_.notify_all();
}

void ScriptedPing::setEchoesAllowed(bool allowed) {
  std::lock_guard lock(mutex_);
  echoesAllowed_ = allowed;
}

bool ScriptedPing::echoesAllowed() {
  std::lock_guard lock(mutex_);
  return echoesAllowed_;
}

void ScriptedPing::shutdown() {
  std::lock_guard lock(mutex_);
  shutdown_ = true;
  changed_.notify_all();
}

std::vector<Text> ScriptedPing::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::size_t ScriptedPing::waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

Text ScriptedResolver::resolveIpv4(const Text& host) {
  std::lock_guard lock(mutex_);
  const auto it = table_.find(host);
  return it == table_.end() ? Text() : it->second;
}

void ScriptedResolver::set(const Text& host, const Text& address) {
  std::lock_guard lock(mutex_);
  table_[host] = address;
}

Bytes ScriptedHttp::get(const Text& url) {
  std::lock_guard lock(mutex_);
  requests_.push_back(url);
  const auto it = bodies_.find(url);
  return it == bodies_.end() ? Bytes() : it->second;
}

void ScriptedHttp::set(const Text& url, const Bytes& body) {
  std::lock_guard lock(mutex_);
  bodies_[url] = body;
}

std::vector<Text> ScriptedHttp::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace korvane::testing
