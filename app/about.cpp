/*
 * Builds the box text on each call from the version in state and a fixed guide; the handler lives
 * inside the program it captures.
 */
#include "app/about.h"

#include "app/handler_names.h"

namespace korvane::app {
namespace {

const Text kAboutText =
    "\r\nKorvane 为代理服务器的地址测速：三列同时 Ping，找出响应最快的服务器。"
    "\r\n打开或拖入客户端配置、hosts 文件或任意文本，即可列出其中的地址及所在地。"
    "\r\n在“其他”页可连续 Ping 一个地址，在“路由追踪”页可逐跳查看去往它的路由。";

}  // namespace

void registerAboutHandlers(Program& program) {
  program.addAction(handler::showAbout, [&program] {
    program.platform.boxes.show("当前版本：v" + program.state.appVersion + kAboutText);
  });
}

}  // namespace korvane::app
