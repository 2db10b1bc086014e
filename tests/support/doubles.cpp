/*
 * Answers pings, name lookups and downloads from tables the test fills, with no network. Pings and
 * downloads pass their gate before they take the mutex, so a test can still change a reply while
 * the call is held, and the call then gets the new one. What is not in a table gets the default
 * time, an empty address or an empty body.
 */
#include "tests/support/doubles.h"

namespace korvane::testing {

int ScriptedPing::core_ping(const Text& host, int timeoutMs) {
  gate_.pass(host);
  std::lock_guard lock(mutex_);
  const auto it = replies_.find(host);
  // With a reply of 50 and a time-out of 40 the result is -1; a reply of exactly 40 still counts.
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

void ScriptedPing::setEchoesAllowed(bool allowed) {
  std::lock_guard lock(mutex_);
  echoesAllowed_ = allowed;
}

bool ScriptedPing::echoesAllowed() {
  std::lock_guard lock(mutex_);
  return echoesAllowed_;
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
  gate_.pass(url);
  std::lock_guard lock(mutex_);
  const auto it = bodies_.find(url);
  return it == bodies_.end() ? Bytes() : it->second;
}

void ScriptedHttp::set(const Text& url, const Bytes& body) {
  std::lock_guard lock(mutex_);
  bodies_[url] = body;
}

}  // namespace korvane::testing
