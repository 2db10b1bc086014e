#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/message_boxes.h"
#include "platform/qt/text_bridge.h"
#include "platform/qt/window_thread.h"

class QMessageBox;

namespace korvane::platform::qt {

// Message boxes without an owner. One shown on the window's thread is modal and waits
// there; a worker's box leaves the window to the user and only its worker waits. When the
// program ends, every box answers as if closed from its frame.
class BoxDialogs {
 public:
  BoxDialogs(const TextBridge& bridge, WindowThread& thread);

  Answer show(const Text& text, const Text& title, Buttons buttons);
  // The workers' boxes open now.
  std::vector<QMessageBox*> workerBoxes() const;

 private:
  struct WorkerBox;

  Answer showHere(const Text& text, const Text& title, Buttons buttons);
  Answer showForWorker(const Text& text, const Text& title, Buttons buttons);
  void open(const Text& text, const Text& title, Buttons buttons, const std::shared_ptr<WorkerBox>& box);

  const TextBridge& bridge_;
  WindowThread& thread_;
  mutable std::mutex mutex_;
  std::set<std::shared_ptr<WorkerBox>> workerBoxes_;
};

}  // namespace korvane::platform::qt
