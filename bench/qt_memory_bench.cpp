// The peak memory of the real program on the Qt window while it loads a large custom
// file, against the file's size. Each load runs in a child process of its own so that
// its peak (ru_maxrss) is that load's alone; an empty load gives the program's own
// footprint beside it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/main_window.h"
#include "app/program.h"
#include "app/source_pages.h"
#include "main/system.h"
#include "platform/qt/qt_window.h"
#include "tests/support/program_services.h"

namespace {

using namespace korvane;

// Addresses one to a line, every eighth with a remark after it, as people keep them.
std::size_t writeCustomFile(const std::string& path, std::size_t targetBytes) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> octet(0, 255);
  std::ofstream out(path, std::ios::binary);
  std::size_t written = 0;
  std::string line;
  for (int i = 0; written < targetBytes; ++i) {
    line = std::to_string(octet(random)) + "." + std::to_string(octet(random)) + "." +
           std::to_string(octet(random)) + "." + std::to_string(octet(random));
    line += (i % 8 == 7) ? " # \xE5\xA4\x87\xE7\x94\xA8\r\n" : "\r\n";
    out << line;
    written += line.size();
  }
  return written;
}

// The child: the whole program on the offscreen Qt window, one load of `path`.
int loadInChild(int argc, char** argv, const char* path) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  testing::ProgramServices services;
  platform::qt::QtWindow window(services.codePage);
  platform::Platform platform = services.platformOn(window);
  app::Program program(platform);
  registerAllHandlers(program);
  window.load(app::mainWindowDefinition(),
              [&program](const Text& handler, const platform::EventArgs& args) { return program.invoke(handler, args); });
  QCoreApplication::processEvents();
  const auto& page = *app::sourcePageById(app::ListId::Custom);
  if (*path) {
    window.setCaption(page.pathLabel, path);
    program.invoke(page.loader);
    QCoreApplication::processEvents();
  }
  const int rows = window.rowCount(page.list);
  window.endProgram(0);
  services.endWorkers();
  std::printf("%d\n", rows);
  std::fflush(stdout);
  std::_Exit(0);
}

struct Peak {
  double megabytes = 0;
  int rows = -1;  // what the child's list holds at the end; -1 when it failed
};

// The child answers with its row count on its standard output.
Peak peakOfChild(const char* self, const std::string& path) {
  int answer[2];
  if (pipe(answer) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(answer[1], STDOUT_FILENO);
    close(answer[0]);
    close(answer[1]);
    execl(self, self, "--load", path.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  close(answer[1]);
  std::string said;
  char buffer[64];
  for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  close(answer[0]);
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return {};
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !said.empty();
  return {static_cast<double>(usage.ru_maxrss) / 1024.0, ok ? std::atoi(said.c_str()) : -1};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--load") return loadInChild(1, argv, argv[2]);

  const auto folder = std::filesystem::temp_directory_path() / ("korvane_memory_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const Peak empty = peakOfChild(argv[0], "");
  std::printf("%-30s %9s %9s %10s %9s %9s\n", "load (MB = 2^20 bytes)", "file MB", "rows", "peak MB", "x file",
              "target x");
  std::printf("%-30s %9s %9d %10.1f %9s %9s\n", "the program, nothing loaded", "-", empty.rows, empty.megabytes, "-",
              "-");
  for (const std::size_t megabytes : {10u, 50u}) {
    const std::string path = (folder / ("custom_" + std::to_string(megabytes) + ".txt")).string();
    const double fileMb = static_cast<double>(writeCustomFile(path, megabytes * 1000 * 1000)) / (1024.0 * 1024.0);
    const Peak peak = peakOfChild(argv[0], path);
    std::printf("%-30s %9.1f %9d %10.1f %9.2f %9s%s\n", ("custom file, " + std::to_string(megabytes) + " MB").c_str(),
                fileMb, peak.rows, peak.megabytes, peak.megabytes / fileMb, "5.00",
                peak.rows > 0 ? "" : "  (the load failed)");
    std::filesystem::remove(path);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
