#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "app/program.h"
#include "platform/linux/iconv_code_page.h"
#include "platform/qt/qt_window.h"
#include "tests/support/program_services.h"

namespace korvane::testing {

// Runs the window's thread's events until `done` holds; false when it timed out.
bool pumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Runs the window's thread's events for a while.
void pumpFor(std::chrono::milliseconds duration);

// Fails the running test with the fault's text; what the Qt tests report faults to.
platform::FaultReport failTheTest(platform::CodePage& codePage);

// The main window on Qt with every binding recorded as "unit:handler" (and the event's
// number and text), and no program behind it: what the platform delivers, unaltered.
class RecordedQtWindow {
 public:
  struct Delivery {
    Text binding;
    int number = 0;
    Text text;
  };

  // Wiring faults fail the test unless `faults` hears them.
  explicit RecordedQtWindow(const platform::WindowDefinition& definition, platform::FaultReport faults = {});
  RecordedQtWindow();

  platform::qt::QtWindow& ui() { return window; }
  std::vector<Delivery> deliveries() const;
  std::vector<Text> bindings() const;
  void clear();
  // Handlers to run beside the recording, by handler name.
  void onHandler(const Text& handler, std::function<bool(const platform::EventArgs&)> run);

  platform::linux_host::IconvCodePage codePage;
  platform::qt::QtWindow window;

 private:
  mutable std::mutex mutex_;
  std::vector<Delivery> deliveries_;
  std::map<Text, std::function<bool(const platform::EventArgs&)>> extra_;
};

// A whole program on the Qt window: real files and ini in a folder of its own, scripted
// network, every subsystem's handlers. The window is loaded as the program's entry
// loads it; the test's own thread runs its events. The desktop has a notification area
// unless told otherwise (Qt's offscreen platform has none).
class QtProgram : public ProgramServices {
 public:
  explicit QtProgram(bool desktopHasTray = true);
  ~QtProgram();

  void load();
  platform::qt::QtWindow& ui() { return window; }

  platform::qt::QtWindow window;
  platform::Platform platform;
  app::Program program;
};

}  // namespace korvane::testing
