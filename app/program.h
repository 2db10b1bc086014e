#pragma once

#include <functional>
#include <map>

#include "app/state.h"
#include "platform/platform.h"

namespace korvane::app {

using Handler = std::function<bool(const platform::EventArgs& args)>;

// One running instance of the program: its platform, its globals and the handlers that
// the window's events are bound to by name. Each subsystem adds its own handlers.
class Program {
 public:
  explicit Program(platform::Platform& platform);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Registers the exit callback, loads the main window and runs its loop; returns 0.
  int programEntry();

  void addHandler(const Text& name, Handler handler);
  bool hasHandler(const Text& name) const;
  // Runs a handler on the calling thread; a name nobody registered does nothing.
  bool invoke(const Text& name, const platform::EventArgs& args = {});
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
  std::map<Text, Handler> handlers_;
};

}  // namespace korvane::app
