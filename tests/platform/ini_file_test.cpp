/*
 * Tests the ini code at two levels. iniRead, iniReadUncut and iniWrite work on bytes in memory, so
 * tables of small texts pin down the parsing and editing rules. WindowsIniFiles applies them to
 * real paths, where the tests cover long values, threads writing together, missing or oversized
 * files, folders, pipes and devices. Across both levels a read that finds nothing gives the
 * caller's fallback, while a refused write returns false and leaves what was at the path.
 */
#include "platform/linux/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include <fstream>

#include "platform/linux/file_bytes.h"
#include "platform/linux/iconv_code_page.h"
#include "tests/platform/fifo_guard.h"
#include "tests/support/temp_folder.h"

namespace korvane::platform::linux_host {
namespace {

// One lookup in a text held in memory. Rows that must find nothing expect "<fallback>", which
// tells a missing key from a key whose value is empty.
struct ReadCase {
  const char* name;
  Bytes file;
  Text section;
  Text key;
  Text expected;
};

TEST(IniRead, FollowsTheWindowsConventions) {
  // Blanks are dropped around section, key and value, and then one matching pair of quotes. The
  // first equals sign splits the line, so "k=a=b" gives "a=b". A key counts just inside its own
  // section: "k" under [a] is not found when [b] is asked for.
  const ReadCase cases[] = {
      {"plain", "[设置]\r\n窗口高度=600\r\n", "设置", "窗口高度", "600"},
      {"LF line ends", "[设置]\n窗口宽度=800\n", "设置", "窗口宽度", "800"},
      {"names ignore ASCII case", "[IpList]\r\nGOOGLE_CN=1.1.1.1\r\n", "iplist", "google_cn", "1.1.1.1"},
      {"blanks around names and value", "  [ iplist ]  \r\n google_cn =  a|b  \r\n", "iplist", "google_cn", "a|b"},
      {"one pair of quotes is stripped", "[s]\r\nk=\"x y\"\r\n", "s", "k", "x y"},
      {"unmatched quote stays", "[s]\r\nk=\"x\r\n", "s", "k", "\"x"},
      {"first key wins", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "1"},
      {"key of another section", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n", "b", "k", "<fallback>"},
      {"missing section", "[a]\r\nk=1\r\n", "s", "k", "<fallback>"},
      {"empty value", "[s]\r\nk=\r\n", "s", "k", ""},
      {"comment line", "[s]\r\n;k=1\r\n", "s", "k", "<fallback>"},
      {"value keeps its equals signs", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
      {"no final line end", "[s]\r\nk=last", "s", "k", "last"},
      {"empty file", "", "s", "k", "<fallback>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(iniRead(c.file, c.section, c.key, "<fallback>"), c.expected);
    // These values are all far below the length limit, so the cut and the uncut read must agree on
    // every row.
    EXPECT_EQ(iniReadUncut(c.file, c.section, c.key, "<fallback>"), c.expected);
  }
}

TEST(IniRead, GivesAtMostTheFirst10239BytesOfAValueAndTheUncutReadAllOfIt) {
  const Text longValue(20000, 'x');
  // Blanks and quotes surround the value, so the cut has to come after they are stripped. Cutting
  // the raw text first would leave a leading quote and one x too few.
  const Bytes file = "[S]\r\n K = \"" + longValue + "\" \r\n";
  EXPECT_EQ(iniRead(file, "s", "k", ""), longValue.substr(0, 10239));
  // The limit holds for a fallback too: with an empty file, 20000 bytes of fallback come back as
  // 10239.
  EXPECT_EQ(iniRead("", "s", "k", longValue), longValue.substr(0, 10239));
  EXPECT_EQ(iniReadUncut(file, "s", "k", ""), longValue);
  EXPECT_EQ(iniReadUncut("", "s", "k", longValue), longValue);
}

// Five thousand addresses make a value of about 60,000 bytes.
TEST(WindowsIniFiles, ALongListComesBackWholeFromTheUncutRead) {
  testing::TempFolder folder;
  IconvCodePage codePage;
  WindowsIniFiles ini(codePage);
  Text addresses;
  for (int n = 0; n < 5000; ++n) {
    if (n > 0) addresses += '|';
    addresses += "10.0." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
  }
  const Text path = folder.path() + "/proxy.ini";
  std::ofstream(path, std::ios::binary) << "[iplist]\r\ngoogle_cn = " << addresses << "\r\nx=1\r\n";
  EXPECT_EQ(ini.readUncut(path, "IPLIST", "Google_CN", "none"), addresses);
  EXPECT_EQ(ini.read(path, "iplist", "google_cn", "none"), addresses.substr(0, 10239));
  EXPECT_EQ(ini.readUncut(path, "iplist", "google_hk", "none"), "none");
  EXPECT_EQ(ini.readUncut(folder.path() + "/missing.ini", "iplist", "google_cn", "none"), "none");
}

// One edit of a text in memory: `after` is the entire expected result, so any change to a line
// that should have been left alone fails the row.
struct WriteCase {
  const char* name;
  Bytes before;
  Text section;
  Text key;
  Text value;
  Bytes after;
};

TEST(IniWrite, SetsOneKeyAndKeepsEveryOtherLine) {
  // A replaced line takes the caller's spelling of the key, "K=new" for "k=old", and keeps its own
  // line end, while added lines end in CR LF. A new key goes before the blank line that closes its
  // section. A last line without an end, as in "[t]\nx=9", is ended first so that the new section
  // starts on its own line. A value stops at its first line break.
  const WriteCase cases[] = {
      {"new file", "", "设置", "SS文件名", "/a/gui-config.json", "[设置]\r\nSS文件名=/a/gui-config.json\r\n"},
      {"replaces in place", "; note\r\n[s]\r\na=1\r\nk=old\r\nb=2\r\n", "s", "K", "new",
       "; note\r\n[s]\r\na=1\r\nK=new\r\nb=2\r\n"},
      {"adds after the section's last line", "[s]\r\na=1\r\n\r\n[t]\r\nx=9\r\n", "s", "k", "v",
       "[s]\r\na=1\r\nk=v\r\n\r\n[t]\r\nx=9\r\n"},
      {"adds a section at the end", "[t]\nx=9", "s", "k", "v", "[t]\nx=9\r\n[s]\r\nk=v\r\n"},
      {"keeps LF line ends of others", "[s]\na=1\nk=2\n", "s", "k", "3", "[s]\na=1\nk=3\n"},
      {"empty value", "[s]\r\nk=1\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
      {"a line break cannot plant another key", "", "s", "k", "a\r\n窗口宽度=1", "[s]\r\nk=a\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(iniWrite(c.before, c.section, c.key, c.value), c.after);
  }
}

// Eight threads share one WindowsIniFiles and add 25 keys each to a file that does not exist yet.
// Every write must build on the result of the one before it, or some of the 200 keys would be
// missing at the end.
TEST(WindowsIniFiles, ConcurrentWritersLoseNoKeyAndLeaveNoTemporaryFile) {
  testing::TempFolder folder;
  IconvCodePage codePage;
  WindowsIniFiles ini(codePage);
  const Text path = folder.path() + "/配置.ini";
  std::vector<std::thread> writers;
  for (int t = 0; t < 8; ++t) {
    // The thread number is captured by value, since the loop variable goes on changing while the
    // threads run.
    writers.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i)
        ini.write(path, "设置", "键" + std::to_string(t) + "_" + std::to_string(i), std::to_string(i));
    });
  }
  for (auto& w : writers) w.join();
  for (int t = 0; t < 8; ++t)
    for (int i = 0; i < 25; ++i)
      EXPECT_EQ(ini.read(path, "设置", "键" + std::to_string(t) + "_" + std::to_string(i), "lost"),
                std::to_string(i));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  // The ini file must be the sole entry left, so a forgotten temporary or lock file would raise
  // the count.
  EXPECT_EQ(files, 1);
}

TEST(WindowsIniFiles, AMissingFileReadsAsTheFallbackAndAFolderThatIsGoneFailsTheWrite) {
  testing::TempFolder folder;
  IconvCodePage codePage;
  WindowsIniFiles ini(codePage);
  EXPECT_EQ(ini.read(folder.path() + "/none.ini", "s", "k", "392"), "392");
  // The parent folder does not exist, and the write is expected to fail rather than create it.
  EXPECT_FALSE(ini.write(folder.path() + "/gone/x.ini", "s", "k", "v"));
}

// A write has to read the old text first to keep its other keys. Taking an unreadable file for an
// empty one would replace everything in it with a single key, so the write must fail instead.
TEST(WindowsIniFiles, AFileThatExistsButCannotBeReadIsNeverRewritten) {
  testing::TempFolder folder;
  IconvCodePage codePage;
  WindowsIniFiles ini(codePage);
  const Text folderNamedLikeAFile = folder.path() + "/config.ini";
  std::filesystem::create_directory(folderNamedLikeAFile);
  EXPECT_FALSE(ini.write(folderNamedLikeAFile, "设置", "k", "v"));
  EXPECT_TRUE(std::filesystem::is_directory(folderNamedLikeAFile));

  // Too large to be a settings file: refused whole, and left as it was.
  const Text huge = folder.path() + "/huge.ini";
  // The lambda creates and closes the file while the arguments are evaluated, so it exists by the
  // time it is resized. Growing it to one byte over the limit keeps the real key at its start,
  // which shows that the size, not the content, causes the refusal.
  std::filesystem::resize_file(
      [&] {
        std::ofstream(huge) << "[设置]\r\nk=old\r\n";
        return huge;
      }(),
      kMaxFileBytes + 1);
  EXPECT_EQ(ini.read(huge, "设置", "k", "fallback"), "fallback");
  EXPECT_FALSE(ini.write(huge, "设置", "k", "new"));
  EXPECT_EQ(std::filesystem::file_size(huge), kMaxFileBytes + 1);
}

// A named pipe dropped where config.ini belongs: opened the ordinary way it would hold
// the window's thread until some writer came.
TEST(WindowsIniFiles, ANamedPipeReadsAsMissingAndIsNeverWritten) {
  testing::TempFolder folder;
  IconvCodePage codePage;
  WindowsIniFiles ini(codePage);
  const Text fifo = folder.path() + "/config.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const auto read = testing::callBesideFifo(fifo, [&] { return ini.read(fifo, "设置", "k", "fallback"); });
  const auto uncut =
      testing::callBesideFifo(fifo, [&] { return ini.readUncut(fifo, "设置", "k", "fallback"); });
  const auto written = testing::callBesideFifo(fifo, [&] { return ini.write(fifo, "设置", "k", "v"); });
  // An empty result means that the call did not come back by itself, so all three are checked
  // before they are dereferenced below.
  ASSERT_TRUE(read && uncut && written) << "the ini layer waited for the pipe";
  EXPECT_EQ(*read, "fallback");
  EXPECT_EQ(*uncut, "fallback");
  EXPECT_FALSE(*written);
  struct stat st {};
  // The pipe itself must still be there: a write that renamed a new file over it would leave a
  // regular file under this name.
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// /dev/zero never reports an end of file, so a reader that did not check the file type first would
// go on until some size limit stopped it.
TEST(WindowsIniFiles, ACharacterDeviceReadsAsMissing) {
  IconvCodePage codePage;
  WindowsIniFiles ini(codePage);
  EXPECT_EQ(ini.read("/dev/zero", "s", "k", "fallback"), "fallback");
  EXPECT_EQ(ini.readUncut("/dev/zero", "s", "k", "fallback"), "fallback");
}

}  // namespace
}  // namespace korvane::platform::linux_host
