#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/window_runtime.h"
#include "platform/wiring.h"

namespace korvane::testing {

// A small window of its own, so that what the cases see is the runtime's rule and not
// some handler of the program: two one-line edit boxes, a multi-line one, a button, a
// tab control of two pages and a list of three columns, all on the client area.
namespace contract {
inline const Text kWindow = "窗口";
inline const Text kEdit = "编辑框_a";
inline const Text kOtherEdit = "编辑框_b";
inline const Text kLines = "编辑框_多行";
inline const Text kButton = "按钮_a";
inline const Text kTabs = "选择夹";
inline const Text kList = "超级列表框";
inline const Text kStatus = "标签_状态";
inline constexpr int kOuterWidth = 420;
inline constexpr int kOuterHeight = 300;
inline constexpr int kColumnWidths[] = {30, 40, 50};
}  // namespace contract

// Every event of the window is bound to a handler of the event's own name: "created",
// "sized", "page", "edited", "otherEdited", "linesEdited", "clicked".
platform::WindowDefinition contractWindow();

// What reached the handlers, in order, with the thread each ran on; hooks run beside the
// recording, and the cases add steps of their own to the same sequence. Safe from any
// thread.
class HandlerLog {
 public:
  using Hook = std::function<void(const platform::EventArgs&)>;

  platform::Dispatcher dispatcher();
  // The wiring faults the window reports, kept apart from the steps.
  platform::FaultReport faultReport();
  std::vector<Text> faults() const;
  void clearFaults();
  void on(const Text& handler, Hook hook);
  void note(const Text& step);
  std::vector<Text> steps() const;
  int count(const Text& handler) const;
  std::vector<std::thread::id> threadsOf(const Text& handler) const;
  void clear();

 private:
  struct Step {
    Text text;
    std::thread::id thread;
  };
  mutable std::mutex mutex_;
  std::vector<Step> steps_;
  std::vector<Text> faults_;
  std::map<Text, Hook> hooks_;
};

}  // namespace korvane::testing
