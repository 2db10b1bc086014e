#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace korvane::platform::qt {

// Something another thread waits for on the window's thread. `run` (none for a waiter
// that is only ever released) runs there; `release` lets the waiter go when the program
// ends first.
struct Waiter {
  std::function<void()> run;
  std::function<void()> release;
};

// The worker's side of one handed-over call. It spins briefly before it sleeps: most
// calls are back within microseconds, sooner than a sleeping thread would wake. Both
// sides hold it, since a worker that sees the flag while spinning returns at once, while
// the window's thread may still be signalling.
class Handover {
 public:
  void done();
  void wait();

 private:
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::condition_variable woken_;
};

// The thread that made the QApplication and everything that crosses onto it: another
// thread's call is handed over and waits for its result, and the window's thread never
// waits for another thread. Once the program has ended nothing handed over runs.
class WindowThread {
 public:
  WindowThread();  // the calling thread is the window's
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;
  ~WindowThread();

  bool onIt() const { return std::this_thread::get_id() == id_; }
  bool ended() const { return ended_; }
  std::optional<int> exitCode() const;
  // The loop's own result counts only where the program set none.
  void noteLoopResult(int code);
  // Marks the program ended (with `exitCode` where given) and releases every waiter;
  // false when it had ended already.
  bool end(std::optional<int> exitCode);

  // What Qt connections use as their context, so that their slots run on this thread
  // and stop once the runtime is gone.
  QObject* context() const { return invoker_; }

  // Runs `work` here and returns its result; `fallback` once the program has ended.
  template <typename R>
  R call(const std::function<R()>& work, R fallback);
  void callVoid(const std::function<void()>& work);
  // Queues `work` here; it does not run once the program has ended.
  void later(std::function<void()> work);

  // A waiter that the program's end releases; false (and not kept) once it has ended.
  bool enlist(const std::shared_ptr<Waiter>& waiter);
  void discharge(const std::shared_ptr<Waiter>& waiter);

 private:
  bool handOver(const std::shared_ptr<Waiter>& pending);
  void runPending(const std::shared_ptr<Waiter>& pending);

  std::thread::id id_;
  QObject* invoker_;
  mutable std::mutex mutex_;
  std::atomic<bool> ended_{false};
  std::optional<int> exitCode_;
  std::set<std::shared_ptr<Waiter>> waiting_;
};

template <typename R>
R WindowThread::call(const std::function<R()>& work, R fallback) {
  if (onIt()) return ended_ ? fallback : work();
  std::optional<R> result;
  auto handover = std::make_shared<Handover>();
  auto pending = std::make_shared<Waiter>();
  // Both write into this frame, which lives until one of them has set the handover.
  pending->run = [&result, &work, handover] {
    result = work();
    handover->done();
  };
  pending->release = [&result, &fallback, handover] {
    result = fallback;
    handover->done();
  };
  if (!handOver(pending)) return fallback;
  handover->wait();
  return std::move(*result);
}

}  // namespace korvane::platform::qt
