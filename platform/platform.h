/*
 * Bundles the system's services as references in one aggregate that owns none of them: whoever
 * builds it must bind every member at once and keep each service alive for as long as the bundle
 * is used.
 */
#pragma once

#include "platform/code_page.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/icmp_echo.h"
#include "platform/ini_files.h"
#include "platform/message_boxes.h"
#include "platform/network.h"
#include "platform/regex.h"
#include "platform/threads.h"
#include "platform/window_runtime.h"

namespace korvane::platform {

// Everything the system reaches outside itself, handed to the program instance.
struct Platform {
  WindowRuntime& window;
  MessageBoxes& boxes;
  Clipboard& clipboard;
  Shell& shell;
  Files& files;
  IniFiles& ini;
  CodePage& codePage;
  Threads& threads;
  PingService& ping;
  NameResolver& resolver;
  HttpClient& http;
  NetworkTest& network;
  RegexEngine& regex;
  IcmpEcho& icmp;
};

}  // namespace korvane::platform
