/*
 * Only the call that turns pingNoticeShown from 0 to 1 shows the notice; allowed echoes leave it
 * untouched.
 */
#include "workbench/echo_notice.h"

namespace korvane::workbench {

void noticeIfEchoesBlocked(app::Program& program) {
  if (program.platform.ping.echoesAllowed()) return;
  if (program.state.pingNoticeShown.exchange(1) != 0) return;
  program.platform.boxes.show(kEchoesBlockedNotice);
}

}  // namespace korvane::workbench
