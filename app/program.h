#pragma once

#include <functional>
#include <map>

#include "app/state.h"
#include "platform/platform.h"
#include "platform/wiring.h"

namespace korvane::app {

using Handler = std::function<bool(const platform::EventArgs& args)>;

// One running instance of the program: its platform, its globals and the handlers that
// the window's events are bound to by name. Each subsystem adds its own handlers.
class Program {
 public:
  // `onFault` hears of every wiring fault; by default they are written to stderr.
  explicit Program(platform::Platform& platform, platform::FaultReport onFault = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Registers the exit callback, loads the main window and runs its loop; returns 0.
  int programEntry();

  // A name registered twice is a wiring fault; the first handler stays.
  void addHandler(const Text& name, Handler handler);
  // A handler that reads no event arguments and never refuses.
  void addAction(const Text& name, std::function<void()> action);
  // Puts `handler` in the place of a registered one (a test's stand-in); a name that
  // nobody registered is a wiring fault.
  void replaceHandler(const Text& name, Handler handler);
  bool hasHandler(const Text& name) const;
  // Runs a handler on the calling thread. A name nobody registered is a wiring fault and
  // runs nothing; the result is then true, as for a handler that did not refuse.
  bool invoke(const Text& name, const platform::EventArgs& args = {});
  void reportFault(const Text& fault);
  // Runs a handler on a new worker thread and gives its handle (0 when none started).
  platform::ThreadHandle startWorker(const Text& name, std::uint32_t param = 0,
                                     std::atomic<platform::ThreadHandle>* handle = nullptr);

  // A file in the program's folder.
  Text programFile(const Text& name) const;
  Text readSetting(const Text& key, const Text& fallback);
  void writeSetting(const Text& key, const Text& value);

  platform::Platform& platform;
  platform::WindowRuntime& ui;
  State state;

 private:
  // Filled before the window loads and read-only from then on, so workers may look up.
  std::map<Text, Handler> handlers_;
  platform::FaultReport onFault_;
};

}  // namespace korvane::app
