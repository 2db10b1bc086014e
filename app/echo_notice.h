#pragma once

#include "app/program.h"

namespace korvane::app {

inline const Text kEchoesBlockedNotice =
    "本机不允许发送ICMP回显请求，所有结果都将显示为“*”。\r\n"
    "请以root身份运行，或执行 setcap cap_net_raw+ep 授予本程序权限，或放宽 net.ipv4.ping_group_range 设置。";

// Where this machine lets the program send no echo at all, every result would read "*" as
// if no host answered; so the first ping of each program start says why, once.
void noticeIfEchoesBlocked(Program& program);

}  // namespace korvane::app
