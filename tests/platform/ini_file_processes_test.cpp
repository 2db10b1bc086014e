#include "platform/linux/ini_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/linux/iconv_code_page.h"
#include "tests/support/temp_folder.h"

namespace korvane::platform::linux_host {
namespace {

// Forks `count` children that run `work(child)` together once a gate opens, and gives
// the exit code of each (-1 for one that could not start or did not exit). A child runs
// no test code of its own and leaves with _exit.
std::vector<int> runInChildren(int count, const std::function<bool(int)>& work) {
  int gate[2];
  if (::pipe(gate) != 0) return std::vector<int>(count, -1);
  std::vector<pid_t> children;
  for (int child = 0; child < count; ++child) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(gate[1]);
      char ignored;
      while (::read(gate[0], &ignored, 1) < 0 && errno == EINTR) {
      }
      ::_exit(work(child) ? 0 : 1);
    }
    children.push_back(pid);
  }
  // Every child reads the end of the pipe at once.
  ::close(gate[0]);
  ::close(gate[1]);
  std::vector<int> codes;
  for (const pid_t pid : children) {
    int status = 0;
    const bool exited = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status);
    codes.push_back(exited ? WEXITSTATUS(status) : -1);
  }
  return codes;
}

// The number of a process that has ended: nothing can be writing under it.
pid_t endedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  return pid;
}

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

TEST(WindowsIniFiles, ProgramsWritingAtOnceLoseNoKey) {
  testing::TempFolder folder;
  IconvCodePage codePage;
  WindowsIniFiles ini(codePage);
  const Text path = folder.path() + "/config.ini";
  ASSERT_TRUE(ini.write(path, "设置", "窗口宽度", "800"));
  constexpr int kPrograms = 8;
  constexpr int kKeys = 20;
  const auto keyName = [](int program, int key) {
    return "键" + std::to_string(program) + "_" + std::to_string(key);
  };
  const auto codes = runInChildren(kPrograms, [&](int program) {
    for (int key = 0; key < kKeys; ++key)
      if (!ini.write(path, "设置", keyName(program, key), "值" + std::to_string(key))) return false;
    return true;
  });
  for (int program = 0; program < kPrograms; ++program)
    EXPECT_EQ(codes[program], 0) << "program " << program << " saw a write fail";
  for (int program = 0; program < kPrograms; ++program)
    for (int key = 0; key < kKeys; ++key)
      EXPECT_EQ(ini.read(path, "设置", keyName(program, key), "lost"), "值" + std::to_string(key))
          << keyName(program, key);
  EXPECT_EQ(ini.read(path, "设置", "窗口宽度", "lost"), "800");
  EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"config.ini"});
}

// A program killed in the middle of a write leaves its temporary file behind.
TEST(WindowsIniFiles, AWriteRemovesTheTemporaryFilesOfEndedWritersOnly) {
  testing::TempFolder folder;
  IconvCodePage codePage;
  WindowsIniFiles ini(codePage);
  const pid_t ended = endedProcess();
  ASSERT_GT(ended, 0);
  const std::string dead = std::to_string(ended);
  const std::string folderPath = folder.path();
  std::ofstream(folderPath + "/config.ini") << "[设置]\r\n窗口宽度=800\r\n";
  // pid 1 is alive in every pid namespace.
  const std::set<std::string> kept = {"config.ini.tmp1",       "config.ini.tmp",
                                      "config.ini.tmp" + dead + "x", "other.ini.tmp" + dead,
                                      "config.ini.tmp-" + dead,       "config.ini"};
  for (const auto& name : kept)
    if (name != "config.ini") std::ofstream(folderPath + "/" + name) << "[设置]\r\n窗口";
  std::ofstream(folderPath + "/config.ini.tmp" + dead) << "[设置]\r\n窗口";

  ASSERT_TRUE(ini.write(folderPath + "/config.ini", "设置", "窗口高度", "600"));
  EXPECT_EQ(namesIn(folderPath), kept);
  EXPECT_EQ(ini.read(folderPath + "/config.ini", "设置", "窗口宽度", ""), "800");
  EXPECT_EQ(ini.read(folderPath + "/config.ini", "设置", "窗口高度", ""), "600");
}

}  // namespace
}  // namespace korvane::platform::linux_host
