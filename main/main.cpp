#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/endpoints.h"
#include "app/program.h"
#include "main/system.h"
#include "platform/linux/curl_http.h"
#include "platform/linux/icmp_echo_library.h"
#include "platform/linux/icmp_ping.h"
#include "platform/linux/iconv_code_page.h"
#include "platform/linux/ini_file.h"
#include "platform/linux/name_resolver.h"
#include "platform/linux/network_test.h"
#include "platform/linux/pcre2_regex.h"
#include "platform/linux/posix_files.h"
#include "platform/linux/std_threads.h"
#include "platform/qt/qt_window.h"

int main(int argc, char** argv) {
  using namespace korvane;
  namespace host = platform::linux_host;

  // The program reads no command line; Qt gets only the program's name.
  int qtArgc = argc > 0 ? 1 : 0;
  QApplication application(qtArgc, argv);

  host::IconvCodePage codePage;
  host::PosixFiles files(codePage, host::PosixFiles::executableFolder(codePage),
                         host::PosixFiles::userDesktopFolder(codePage));
  // Relative paths of the program mean its own folder, wherever it was started from.
  if (::chdir(codePage.toUtf8(files.programFolder()).c_str()) != 0) std::perror("chdir");

  host::WindowsIniFiles ini(codePage);
  host::StdThreads threads;
  host::IcmpPingService ping;
  host::GetaddrinfoResolver resolver;
  host::Pcre2RegexEngine regex;
  host::CurlHttpClient http(app::readHttpLimits(ini, files));
  host::RouteAndPageNetworkTest network(http, app::readEndpoints(ini, files).networkTestPage);
  host::IcmpEchoLibrary icmp;
  platform::qt::QtWindow window(codePage);
  platform::Platform platform{window, window,   window, window, files,   ini,   codePage,
                              threads, ping,    resolver, http, network, regex, icmp};

  app::Program program(platform);
  registerAllHandlers(program);
  const int entry = program.programEntry();

  // Workers are never joined and may still be running: end here, before any static
  // object they might touch is destroyed.
  std::fflush(nullptr);
  std::_Exit(window.exitCode().value_or(entry));
}
