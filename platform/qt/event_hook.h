#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

namespace korvane::platform::qt {

// Calls `hook` for the events of the object it watches, which owns it; true swallows the
// event.
class EventHook final : public QObject {
 public:
  EventHook(QObject* watched, std::function<bool(QEvent*)> hook)
      : QObject(watched), hook_(std::move(hook)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override { return hook_(event); }

 private:
  std::function<bool(QEvent*)> hook_;
};

}  // namespace korvane::platform::qt
