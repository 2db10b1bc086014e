/*
 * Carries end requests from signal handlers and the desktop session to one callback. A signal puts
 * a byte into a process-wide pipe; the notifier wakes the event loop, which empties the pipe and
 * makes the call. The pipe has to be open before any handler is installed.
 */
#include "platform/qt/end_requests.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>

namespace korvane::platform::qt {
namespace {

// Made once and kept for the process's life: a handler may still write after the
// runtime that read it has gone.
int endPipe[2] = {-1, -1};

void onSignal(int) {
  // The interrupted code may be about to read errno, so the write must not change it.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(endPipe[1], &byte, 1);
  errno = saved;
}

bool openPipe() {
  if (endPipe[0] >= 0) return true;
  // Non-blocking ends let drain() stop at an empty pipe and keep a handler from hanging on a full
  // one.
  if (::pipe2(endPipe, O_NONBLOCK | O_CLOEXEC) == 0) return true;
  std::perror("korvane: end request pipe");
  return false;
}

}  // namespace

EndRequests::EndRequests(QObject* context, std::function<void()> requested)
    : requested_(std::move(requested)),
      former_{{SIGTERM, {}, false}, {SIGINT, {}, false}, {SIGHUP, {}, false}} {
#ifndef QT_NO_SESSIONMANAGER
  sessionEnd_ = QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, context,
                   [this](QSessionManager&) { requested_(); });
#endif
  if (!openPipe()) return;
  drain();  // what an earlier runtime left unread is not this one's
  notifier_ = std::make_unique<QSocketNotifier>(endPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, context, [this] {
    // Unread bytes would fire the notifier again; several signals waiting together become one
    // request.
    drain();
    requested_();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (auto& former : former_) {
    if (::sigaction(former.signal, nullptr, &former.action) != 0 || former.action.sa_handler == SIG_IGN)
      continue;
    former.replaced = ::sigaction(former.signal, &action, nullptr) == 0;
  }
}

EndRequests::~EndRequests() {
  // The session's signal comes from the application, which outlives this object, and its handler
  // uses this object.
  QObject::disconnect(sessionEnd_);
  for (auto& former : former_)
    if (former.replaced) ::sigaction(former.signal, &former.action, nullptr);
}

void EndRequests::drain() {
  char bytes[64];
  while (::read(endPipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace korvane::platform::qt
