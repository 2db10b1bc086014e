/*
 * Carries calls from other threads onto the window's thread through Qt's event queue. handOver
 * enlists a waiter and queues runPending, which runs it, while end releases those still enlisted.
 * The mutex guards the waiting set, so a waiter is taken out of it by one side only.
 */
#include "platform/qt/window_thread.h"

#include <QMetaObject>

namespace korvane::platform::qt {

void Handover::done() {
  {
    // Without the lock, the flag could be set between wait's check and its sleep, and the
    // notification would be lost.
    std::lock_guard lock(mutex_);
    done_.store(true, std::memory_order_release);
  }
  woken_.notify_one();
}

void Handover::wait() {
  for (int spin = 0; spin < 4000; ++spin) {
    if (done_.load(std::memory_order_acquire)) return;
    if (spin > 200) std::this_thread::yield();
  }
  std::unique_lock lock(mutex_);
  woken_.wait(lock, [this] { return done_.load(std::memory_order_acquire); });
}

WindowThread::WindowThread() : id_(std::this_thread::get_id()), invoker_(new QObject) {}

WindowThread::~WindowThread() {
  end(std::nullopt);
  delete invoker_;
}

std::optional<int> WindowThread::exitCode() const {
  std::lock_guard lock(mutex_);
  return exitCode_;
}

void WindowThread::noteLoopResult(int code) {
  std::lock_guard lock(mutex_);
  if (!exitCode_) exitCode_ = code;
}

bool WindowThread::end(std::optional<int> exitCode) {
  std::set<std::shared_ptr<Waiter>> waiting;
  {
    // Marking the end and emptying the set under one lock means enlist either gets in before the
    // swap or is refused.
    std::lock_guard lock(mutex_);
    if (ended_) return false;
    ended_ = true;
    if (exitCode) exitCode_ = exitCode;
    waiting.swap(waiting_);
  }
  // Released outside the lock, as a release that called discharge would otherwise deadlock.
  for (const auto& waiter : waiting) waiter->release();
  return true;
}

void WindowThread::callVoid(const std::function<void()>& work) {
  call<bool>(
      [&work] {
        work();
        return true;
      },
      false);
}

void WindowThread::later(std::function<void()> work) {
  QMetaObject::invokeMethod(
      invoker_,
      [this, work = std::move(work)] {
        if (!ended_) work();
      },
      Qt::QueuedConnection);
}

bool WindowThread::enlist(const std::shared_ptr<Waiter>& waiter) {
  std::lock_guard lock(mutex_);
  if (ended_) return false;
  waiting_.insert(waiter);
  return true;
}

void WindowThread::discharge(const std::shared_ptr<Waiter>& waiter) {
  std::lock_guard lock(mutex_);
  waiting_.erase(waiter);
}

bool WindowThread::handOver(const std::shared_ptr<Waiter>& pending) {
  if (!enlist(pending)) return false;
  QMetaObject::invokeMethod(invoker_, [this, pending] { runPending(pending); }, Qt::QueuedConnection);
  return true;
}

void WindowThread::runPending(const std::shared_ptr<Waiter>& pending) {
  {
    std::lock_guard lock(mutex_);
    // Gone when the program's end has released it already.
    if (waiting_.erase(pending) == 0) return;
  }
  // The waiter has already left the set, so end can no longer release it and this must.
  if (ended_)
    pending->release();
  else
    pending->run();
}

}  // namespace korvane::platform::qt
