/*
 * Checks the conversion between UTF-8 and code page 936 text, and the file access built on it.
 * IconvCodePage is tested with tables of byte strings; PosixFiles then receives a converter and
 * paths in the local encoding and works on real files in a temporary folder. File contents are
 * bytes and pass through unconverted.
 */
#include "platform/linux/iconv_code_page.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/linux/file_bytes.h"
#include "platform/linux/posix_files.h"
#include "tests/support/temp_folder.h"

namespace korvane::platform::linux_host {
namespace {

// Each row is read in both directions, so it has to be a pair that survives the round trip.
TEST(IconvCodePage, ConvertsUtf8ToCodePage936AndBack) {
  IconvCodePage cp;
  struct Case {
    const char* name;
    Bytes utf8;
    Text local;
  };
  const Case cases[] = {
      {"ascii", "abc 1.2.3.4", "abc 1.2.3.4"},
      {"two Chinese characters", "\xE5\xA4\x87\xE6\xB3\xA8", "备注"},
      {"a character beyond code page 936 keeps its GB18030 form", "\xF0\x9F\x98\x80", "\x94\x39\xFC\x36"},
      {"a byte-order mark is an ordinary character", "\xEF\xBB\xBFx", "\x84\x31\x95\x33x"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cp.fromUtf8(c.utf8), c.local);
    EXPECT_EQ(cp.toUtf8(c.local), c.utf8);
  }
}

TEST(IconvCodePage, MalformedUtf8BecomesReplacementCharacters) {
  IconvCodePage cp;
  const Text replacement = "\x84\x31\xA4\x37";  // U+FFFD
  struct Case {
    const char* name;
    Bytes utf8;
    Text local;
  };
  // One replacement stands for a truncated prefix or an encoded surrogate, but C0 AF gives two.
  // The first literal is split because "b" is a hex digit and would join the escape.
  const Case cases[] = {
      {"lone continuation byte", "a\x80" "b", "a" + replacement + "b"},
      {"truncated sequence at the end", "a\xE5\xA4", "a" + replacement},
      {"overlong form", "\xC0\xAF", replacement + replacement},
      {"encoded surrogate", "\xED\xA0\x80", replacement},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cp.fromUtf8(c.utf8), c.local);
  }
}

TEST(PosixFiles, ReadsAndWritesPathsWithChineseNames) {
  testing::TempFolder folder;
  IconvCodePage cp;
  PosixFiles files(cp, cp.fromUtf8(folder.path()), "/desk/");
  const Text path = cp.fromUtf8(folder.path()) + "/批量ping.txt";
  EXPECT_FALSE(files.exists(path));
  EXPECT_FALSE(files.readWhole(path).has_value());
  // The explicit length keeps the zero byte, which must come back from the file.
  ASSERT_TRUE(files.writeWhole(path, Bytes("a\0b", 3)));
  EXPECT_TRUE(files.exists(path));
  EXPECT_EQ(files.readWhole(path), Bytes("a\0b", 3));
  EXPECT_TRUE(files.remove(path));
  EXPECT_TRUE(files.remove(path));  // a missing file is no error
  EXPECT_FALSE(files.exists(path));
  EXPECT_FALSE(files.exists(cp.fromUtf8(folder.path())));  // a folder is not a file
  EXPECT_FALSE(files.readWhole("").has_value());
  EXPECT_EQ(files.desktopFolder(), "/desk/");
}

TEST(PosixFiles, AFileTooLargeForASourceReadsAsUnreadable) {
  testing::TempFolder folder;
  IconvCodePage cp;
  PosixFiles files(cp, folder.path(), "/desk/");
  const Text path = folder.path() + "/big.txt";
  ASSERT_TRUE(files.writeWhole(path, "1.2.3.4"));
  std::filesystem::resize_file(path, kMaxFileBytes + 1);  // sparse: costs no disk
  EXPECT_TRUE(files.exists(path));
  EXPECT_FALSE(files.readWhole(path).has_value());
  // Growing the file left its first seven bytes alone, so cutting it back restores the content and
  // makes it readable.
  std::filesystem::resize_file(path, 7);
  EXPECT_EQ(files.readWhole(path), Bytes("1.2.3.4"));
}

// The two folders differ in form: a path below the program folder needs a slash added, one below
// the desktop folder does not.
TEST(PosixFiles, TheProgramFolderIsTheExecutablesFolderWithoutATrailingSlash) {
  IconvCodePage cp;
  const Text folder = PosixFiles::executableFolder(cp);
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  PosixFiles files(cp, folder, PosixFiles::userDesktopFolder(cp));
  EXPECT_EQ(files.desktopFolder().back(), '/');
}

}  // namespace
}  // namespace korvane::platform::linux_host
