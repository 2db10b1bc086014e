#include "app/update_check.h"

#include <atomic>
#include <memory>

#include "app/endpoints.h"
#include "app/handler_names.h"
#include "app/unit_names.h"

namespace korvane::app {
namespace {

const Text kNothingNewCaption = "检测更新";
const Text kNewVersionCaption = "发现新版本";

Text versionCaption(const Text& version) { return "Korvane v" + version; }

// The version the update server names; "" when it names none or cannot be asked.
Text latestVersion(Program& program) {
  auto& p = program.platform;
  // A service that is off is asked nothing, and the test page is not asked on its behalf.
  const Text url = httpUrl(program.state.endpoints.updateHost, kUpdatePath);
  if (url.empty() || !p.network.online()) return {};
  const Bytes reply = p.http.get(url);
  if (reply.empty()) return {};
  const Text file = program.programFile(kUpdateFile);
  p.files.writeWhole(file, reply);
  return p.ini.read(file, kUpdateSection, kLatestVersionKey, "");
}

}  // namespace

void checkForUpdate(Program& program, const Text& version) {
  auto& ui = program.ui;
  const Text latest = latestVersion(program);
  // Any version other than ours is announced, an older one too: the server names the
  // version that users should run.
  if (latest.empty() || latest == version) {
    ui.setCaption(kMainWindow, versionCaption(version));
    ui.setCaption(kUpdateButton, kNothingNewCaption);
  } else {
    ui.setCaption(kMainWindow, versionCaption(version) + "  -  发现新版本！v" + latest);
    program.platform.boxes.show("发现新版本！v" + latest);
    ui.setCaption(kUpdateButton, kNewVersionCaption);
  }
  program.platform.files.remove(program.programFile(kUpdateFile));
}

void registerUpdateCheckHandlers(Program& program) {
  // Every check uses the one Ver.ini, so one check runs at a time: a second would delete
  // the file that the first is about to read, or announce the same version again.
  auto running = std::make_shared<std::atomic<bool>>(false);
  program.addHandler(handler::startUpdateCheck, [&program, running](const platform::EventArgs&) {
    if (running->exchange(true)) return true;
    // Taken on the window's thread, which alone may free it at exit.
    const Text version = program.state.appVersion;
    const auto started = program.platform.threads.start(
        [&program, running, version](std::uint32_t) {
          checkForUpdate(program, version);
          running->store(false);
        },
        0, &program.state.updateThread);
    if (started == 0) running->store(false);
    return true;
  });
}

}  // namespace korvane::app
