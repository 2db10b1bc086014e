#pragma once

#include <QMetaObject>
#include <csignal>
#include <functional>
#include <memory>

class QObject;
class QSocketNotifier;

namespace korvane::platform::qt {

// Turns SIGTERM, SIGINT and SIGHUP, and the end of the desktop session, into calls of
// `requested` on the window's thread. The signal handler only writes a byte to a pipe
// that the window's thread watches. A signal that was ignored when this began (as
// nohup leaves SIGHUP) stays ignored. One at a time per process; the signals' former
// handling comes back when it goes.
class EndRequests {
 public:
  EndRequests(QObject* context, std::function<void()> requested);
  EndRequests(const EndRequests&) = delete;
  EndRequests& operator=(const EndRequests&) = delete;
  ~EndRequests();

 private:
  struct Former {
    int signal;
    struct sigaction action;
    bool replaced;
  };

  void drain();

  std::function<void()> requested_;
  QMetaObject::Connection sessionEnd_;
  std::unique_ptr<QSocketNotifier> notifier_;
  Former former_[3];
};

}  // namespace korvane::platform::qt
