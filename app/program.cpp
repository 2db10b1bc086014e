/*
 * Connects events to code through a map of named handlers. The constructor registers the shell's
 * handlers, programEntry loads the window with invoke as its event callback, and startWorker sends
 * a named handler through the same invoke on another thread. The platform is held by reference, so
 * it must outlive the Program.
 */
#include "app/program.h"

#include <cstdio>

#include "app/main_window.h"
#include "app/settings.h"
#include "app/shell.h"

namespace korvane::app {

Program::Program(platform::Platform& p, platform::FaultReport onFault)
    : platform(p), ui(p.window), onFault_(std::move(onFault)) {
  registerShellHandlers(*this);
}

// Can run on a worker thread, because startWorker calls invoke there; a callback in onFault_ has
// to cope with that.
void Program::reportFault(const Text& fault) {
  if (onFault_) {
    onFault_(fault);
    return;
  }
  const Bytes utf8 = platform.codePage.toUtf8(fault);
  std::fprintf(stderr, "korvane: wiring fault: %s\n", utf8.c_str());
}

int Program::programEntry() {
  // Set first, so that freeGlobalsAtExit is in place before the start-up routine and the window
  // load.
  ui.setExitCallback([this] { freeGlobalsAtExit(*this); });
  runStartUpRoutine();
  ui.load(mainWindowDefinition(),
          [this](const Text& handler, const platform::EventArgs& args) { return invoke(handler, args); });
  ui.runMessageLoop();
  return 0;
}

void Program::addHandler(const Text& name, Handler handler) {
  if (!handlers_.emplace(name, std::move(handler)).second) reportFault("handler registered twice: " + name);
}

void Program::addAction(const Text& name, std::function<void()> action) {
  addHandler(name, [action = std::move(action)](const platform::EventArgs&) {
    action();
    return true;
  });
}

void Program::replaceHandler(const Text& name, Handler handler) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) {
    reportFault("no handler named " + name + " to replace");
    return;
  }
  it->second = std::move(handler);
}

bool Program::hasHandler(const Text& name) const { return handlers_.count(name) > 0; }

bool Program::invoke(const Text& name, const platform::EventArgs& args) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) {
    reportFault("no handler named " + name);
    return true;
  }
  return it->second(args);
}

platform::ThreadHandle Program::startWorker(const Text& name, std::uint32_t param,
                                            std::atomic<platform::ThreadHandle>* handle) {
  // name is captured by value because the thread may outlast the caller's string.
  return platform.threads.start(
      [this, name](std::uint32_t value) {
        platform::EventArgs args;
        // A value above 2147483647 turns negative: 0xFFFFFFFF reaches the handler as -1.
        args.number = static_cast<int>(value);
        invoke(name, args);
      },
      param, handle);
}

Text Program::programFile(const Text& name) const {
  return platform.files.programFolder() + "/" + name;
}

Text Program::readSetting(const Text& key, const Text& fallback) {
  return platform.ini.read(programFile(kConfigFile), kSettingsSection, key, fallback);
}

void Program::writeSetting(const Text& key, const Text& value) {
  platform.ini.write(programFile(kConfigFile), kSettingsSection, key, value);
}

}  // namespace korvane::app
