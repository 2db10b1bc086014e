/*
 * Checks how writing a key treats the permission bits of the file on disk. Each test puts a
 * settings file of a chosen mode in a fresh temporary folder, or leaves it absent, calls
 * WindowsIniFiles, and then looks at the bytes and the mode through plain stream and stat calls.
 * The checks on content and mode therefore do not lean on the code under test.
 */
#include "platform/linux/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/linux/iconv_code_page.h"
#include "tests/support/temp_folder.h"

namespace korvane::platform::linux_host {
namespace {

constexpr const char* kSettings = "[设置]\r\n窗口宽度=800\r\n";

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string octal(mode_t mode) {
  char text[16];
  std::snprintf(text, sizeof text, "mode %04o", static_cast<unsigned>(mode));
  return text;
}

// Gives 0 when stat fails, which matches none of the modes expected here, so a vanished file fails
// the comparison. The mask drops the file type bits and keeps the permission bits.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::string makeSettings(const testing::TempFolder& folder, mode_t mode) {
  const std::string path = folder.path() + "/config.ini";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // mode is set. Setting it by chmod afterwards gives the exact bits whatever the umask is.
  std::ofstream(path, std::ios::binary) << kSettings;
  ::chmod(path.c_str(), mode);
  return path;
}

// The tests run as root, for whom every file passes access(W_OK): the owner's write bit
// is what marks a file read-only, for root as for anybody.
TEST(WindowsIniFiles, AReadOnlyFileIsNeverReplaced) {
  for (const mode_t mode : {0444, 0400, 0555, 0044}) {
    SCOPED_TRACE(octal(mode));
    testing::TempFolder folder;
    IconvCodePage codePage;
    WindowsIniFiles ini(codePage);
    const std::string path = makeSettings(folder, mode);
    EXPECT_FALSE(ini.write(path, "设置", "窗口宽度", "1024"));
    // The write above replaces a key that exists and this one would add a key; both must be
    // refused.
    EXPECT_FALSE(ini.write(path, "设置", "窗口高度", "600"));
    EXPECT_EQ(contentOf(path), kSettings);
    EXPECT_EQ(modeOf(path), mode);
    EXPECT_EQ(ini.read(path, "设置", "窗口宽度", ""), "800");
  }
}

TEST(WindowsIniFiles, AWrittenFileKeepsItsMode) {
  for (const mode_t mode : {0640, 0600, 0644, 0664}) {
    SCOPED_TRACE(octal(mode));
    testing::TempFolder folder;
    IconvCodePage codePage;
    WindowsIniFiles ini(codePage);
    const std::string path = makeSettings(folder, mode);
    ASSERT_TRUE(ini.write(path, "设置", "窗口高度", "600"));
    EXPECT_EQ(modeOf(path), mode);
    EXPECT_EQ(contentOf(path), std::string(kSettings) + "窗口高度=600\r\n");
  }
}

TEST(WindowsIniFiles, ANewFileFollowsTheUmask) {
  testing::TempFolder folder;
  IconvCodePage codePage;
  WindowsIniFiles ini(codePage);
  // The umask belongs to the whole process, so it is put back before the assertion, which may
  // leave the test early. A file asked for with 0666 under 027 comes out as 0640.
  const mode_t before = ::umask(027);
  const bool written = ini.write(folder.path() + "/config.ini", "设置", "窗口高度", "600");
  ::umask(before);
  ASSERT_TRUE(written);
  EXPECT_EQ(modeOf(folder.path() + "/config.ini"), 0640u);
}

}  // namespace
}  // namespace korvane::platform::linux_host
