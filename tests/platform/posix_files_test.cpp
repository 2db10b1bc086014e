/*
 * Checks that PosixFiles and readFileBytes deal with regular files alone. Both tests build the
 * same set of special files and run each call through callBesideFifo, so that a call stuck on the
 * named pipe shows up as an empty result and not as a hung test. The write test then confirms that
 * the pipe and the folder are still what they were, and that a regular file is replaced properly.
 */
#include "platform/linux/posix_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/linux/file_bytes.h"
#include "platform/linux/iconv_code_page.h"
#include "tests/platform/fifo_guard.h"
#include "tests/support/temp_folder.h"

namespace korvane::platform::linux_host {
namespace {

using korvane::testing::callBesideFifo;

struct SpecialFile {
  const char* name;
  std::string path;
};

// A named pipe, a folder and character devices: none of them is a source file, and
// opening the pipe the ordinary way would wait for a writer that never comes.
std::vector<SpecialFile> specialFiles(const std::string& folder) {
  const std::string fifo = folder + "/gui-config.json";
  const std::string subfolder = folder + "/hosts";
  // An empty list reports that the setup failed, and the tests assert on it before they index the
  // cases.
  if (::mkfifo(fifo.c_str(), 0644) != 0 || ::mkdir(subfolder.c_str(), 0755) != 0) return {};
  // The order matters: the tests use entry 0 as the pipe and entry 1 as the folder.
  return {{"named pipe", fifo},
          {"folder", subfolder},
          {"/dev/null", "/dev/null"},
          {"/dev/zero", "/dev/zero"}};
}

TEST(PosixFiles, OnlyARegularFileIsReadAndNothingWaitsForAPipe) {
  testing::TempFolder folder;
  IconvCodePage cp;
  PosixFiles files(cp, folder.path(), "/desk/");
  const auto cases = specialFiles(folder.path());
  ASSERT_FALSE(cases.empty()) << "cannot make the named pipe or the folder";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // There are two layers of optional here: the outer one is empty if the call had to wait, the
    // inner one if the file was not read. The pipe guarded is entry 0 for every case, whichever
    // path is being read.
    const auto read = callBesideFifo(cases[0].path, [&] { return files.readWhole(c.path); });
    ASSERT_TRUE(read.has_value()) << "readWhole waited for the pipe";
    EXPECT_EQ(*read, std::nullopt);
    // The path is there, yet exists must say false, in line with readWhole giving nothing for it.
    EXPECT_FALSE(files.exists(c.path));

    const auto bytes = callBesideFifo(cases[0].path, [&] { return readFileBytes(c.path); });
    ASSERT_TRUE(bytes.has_value()) << "readFileBytes waited for the pipe";
    EXPECT_EQ(bytes->bytes, std::nullopt);
    // The reason must be `unreadable`, so that a caller can tell something it cannot read from
    // other failures.
    EXPECT_EQ(bytes->failure, ReadFailure::unreadable);
  }
}

TEST(PosixFiles, WritesOnlyRegularFilesAndLeavesAnythingElseAlone) {
  testing::TempFolder folder;
  IconvCodePage cp;
  PosixFiles files(cp, folder.path(), "/desk/");
  const auto cases = specialFiles(folder.path());
  ASSERT_FALSE(cases.empty()) << "cannot make the named pipe or the folder";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto written =
        callBesideFifo(cases[0].path, [&] { return files.writeWhole(c.path, "x"); });
    ASSERT_TRUE(written.has_value()) << "writeWhole waited for the pipe";
    EXPECT_FALSE(*written);
  }
  struct stat st {};
  ASSERT_EQ(::stat(cases[0].path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_directory(cases[1].path));

  // A regular file is still replaced whole, shorter than before, and keeps its mode.
  const Text path = folder.path() + "/list.txt";
  std::ofstream(path) << "1.1.1.1\n2.2.2.2\n";
  // A mode set explicitly does not depend on the umask, so finding 0640 afterwards shows that the
  // write kept it.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(files.writeWhole(path, "3.3.3.3"));
  EXPECT_EQ(files.readWhole(path), Bytes("3.3.3.3"));
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace korvane::platform::linux_host
