/*
 * Warns that echoes are blocked; exchange marks the notice shown before the box opens.
 */
#include "app/echo_notice.h"

namespace korvane::app {

void noticeIfEchoesBlocked(Program& program) {
  if (program.platform.ping.echoesAllowed()) return;
  if (program.state.pingNoticeShown.exchange(1) != 0) return;
  program.platform.boxes.show(kEchoesBlockedNotice);
}

}  // namespace korvane::app
