/*
 * Presses the reload, close and open-folder buttons of each page and checks what changes and what
 * has to stay. The parameterised tests open a real file by dropping it on the window: fileFor
 * writes content of the page's kind and fileNameFor supplies the name that leads the drop to that
 * page. After a button is clicked, they compare rows, labels, button states, message boxes and the
 * stored setting. The last test needs no files, as it writes paths straight into the path label
 * and checks the folder cut out of each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/unit_names.h"
#include "tests/workbench/list_fixture.h"
#include "tests/workbench/source_test_support.h"

namespace korvane {
namespace {

using testing::listFlags;
using testing::ProgramHarness;
using testing::Rows;
using testing::sourcePage;
using testing::waitRestored;

// A file of the page's kind that lists `addresses`, and the name the opener routes there.
Bytes fileFor(const app::SourcePage& page, const std::vector<Text>& addresses) {
  Bytes out;
  switch (page.listId) {
    case app::ListId::ShadowSocks:
      // The comma is added only once out has content, so the array has no leading comma and an
      // empty address list still gives valid JSON.
      for (const auto& a : addresses) out += Bytes(out.empty() ? "" : ",") + R"({"server":")" + a + R"(","remarks":"r"})";
      return R"({"configs":[)" + out + "]}";
    case app::ListId::Hosts:
      for (const auto& a : addresses) out += a + " h\r\n";
      return out;
    case app::ListId::GoAgent:
      for (const auto& a : addresses) out += (out.empty() ? "" : "|") + a;
      return "[iplist]\r\ngoogle_cn=" + out + "\r\n";
    default:
      for (const auto& a : addresses) out += a + "\r\n";
      return out;
  }
}

// A drop selects the page by file name. The first three names belong to one page each, and
// "servers.txt" is a name that ends up on the custom page.
Text fileNameFor(const app::SourcePage& page) {
  switch (page.listId) {
    case app::ListId::ShadowSocks: return "gui-config.json";
    case app::ListId::Hosts: return "hosts";
    case app::ListId::GoAgent: return "proxy.ini";
    default: return "servers.txt";
  }
}

std::string pageName(const ::testing::TestParamInfo<int>& info) {
  return sourcePage(info.param).isCustom() ? std::string("custom") : sourcePage(info.param).key;
}

// The parameter is the page number. Each test has its own program and folder content, so a
// remembered file or setting does not reach the next test.
class PageButtons : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { h.start(); }
  const app::SourcePage& page() const { return sourcePage(GetParam()); }
  Text path() const { return h.file(fileNameFor(page())); }

  // Opens the page's file as a drop does, which also brings its page up.
  void open(const std::vector<Text>& addresses) {
    // Works for a first opening and leaves the page's tab selected. The row count is checked here
    // so that later comparisons start from a known list.
    h.writeFile(path(), fileFor(page(), addresses));
    ASSERT_TRUE(h.ui().dropFiles({path()}));
    ASSERT_EQ(h.ui().rowCount(page().list), static_cast<int>(addresses.size()));
  }
  Rows rows() { return testing::listRows(h.ui(), page().list, 5); }
  // The user's view of the page: is it reachable and enabled, then a click.
  bool click(const Text& button) {
    // The click is sent only if the tab could be picked, and the result is false if either step
    // fails.
    return h.ui().pickTab(app::kTabs, page().tabIndex()) && h.ui().click(button);
  }

  ProgramHarness h;
};

INSTANTIATE_TEST_SUITE_P(EveryPage, PageButtons, ::testing::Values(1, 2, 3, 4), pageName);

TEST_P(PageButtons, ReloadShowsTheFilesNewContentWithFreshPingCells) {
  open({"10.0.0.1", "10.0.0.2"});
  // Values other than "0" are planted in the old row, so that the fresh cells expected after the
  // reload cannot be leftovers.
  testing::setPingCells(h, page(), 0, {"12ms", "*", "7ms"});
  // The file changes on disk only and gains a row; the page still shows the old two until the
  // button is pressed.
  h.writeFile(path(), fileFor(page(), {"10.0.0.7", "10.0.0.8", "10.0.0.9"}));

  ASSERT_TRUE(click(page().reloadButton));
  auto& ui = h.ui();
  ASSERT_EQ(ui.rowCount(page().list), 3);
  const std::vector<Text> addresses{"10.0.0.7", "10.0.0.8", "10.0.0.9"};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(ui.cell(page().list, row, 0), addresses[row]) << row;
    EXPECT_EQ(testing::pingCells(h, page(), row), (std::vector<Text>{"0", "0", "0"})) << row;
  }
  EXPECT_EQ(ui.caption(page().countLabel), "共3个IP");
  EXPECT_EQ(ui.caption(page().pathLabel), path());
  EXPECT_TRUE(testing::pageButtonsEnabled(ui, page()));
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_P(PageButtons, ReloadOfADeletedFileSaysSoAndKeepsTheRows) {
  open({"10.0.0.1", "10.0.0.2"});
  testing::setPingCells(h, page(), 1, {"12ms", "*", "7ms"});
  // The snapshot covers five columns and is taken after the ping cells were set, so a reload that
  // rebuilt the rows before noticing the missing file would show.
  const Rows before = rows();
  ASSERT_TRUE(h.files.remove(path()));

  ASSERT_TRUE(click(page().reloadButton));
  const auto boxes = h.ui().boxes();
  // Fatal, because the lines below index the first box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "文件不存在！");
  EXPECT_EQ(boxes[0].title, "信息：");
  EXPECT_EQ(boxes[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(h.ui().caption(page().pathLabel), path());
  EXPECT_EQ(h.ui().caption(page().countLabel), "共2个IP");
  EXPECT_TRUE(testing::pageButtonsEnabled(h.ui(), page()));
}

TEST_P(PageButtons, ReloadWithNoFileOpenedSaysSoAndLoadsNothing) {
  // With no file opened the button is disabled, so it is switched on by hand to get the click
  // through to the handler.
  h.ui().sync([&] { h.ui().setEnabled(page().reloadButton, true); });
  ASSERT_TRUE(click(page().reloadButton));
  EXPECT_EQ(testing::boxTexts(h.ui()), std::vector<Text>{"未打开过文件！"});
  EXPECT_EQ(h.ui().rowCount(page().list), 0);
  EXPECT_EQ(h.ui().caption(page().countLabel), "共0个IP");
  // The failed reload must not leave an entry for the page in the settings either.
  EXPECT_EQ(h.config(page().configKey), "<missing>");
}

TEST_P(PageButtons, CloseEmptiesThePageButKeepsTheCountFlagAndSetting) {
  open({"10.0.0.1", "10.0.0.2", "10.0.0.3"});
  // A completed ping sets the finished flag, so the check after the close can tell a kept flag
  // from one that was never set.
  ASSERT_TRUE(testing::pressPing(h, page()));
  ASSERT_TRUE(waitRestored(h, page()));

  ASSERT_TRUE(click(page().closeButton));
  auto& ui = h.ui();
  EXPECT_EQ(ui.rowCount(page().list), 0);
  EXPECT_EQ(ui.caption(page().pathLabel), "");
  for (const auto& button : {page().openFolderButton, page().reloadButton, page().pingButton, page().closeButton})
    EXPECT_FALSE(ui.isEnabled(button)) << h.codePage.toUtf8(button);
  EXPECT_TRUE(ui.isEnabled(page().openButton));
  // The label deliberately disagrees with the list now: it still counts the three rows that the
  // close removed.
  EXPECT_EQ(ui.caption(page().countLabel), "共3个IP");
  EXPECT_EQ(listFlags(h, page()).finished, 1);
  EXPECT_EQ(h.config(page().configKey), path());
  EXPECT_TRUE(ui.boxes().empty());
}

// Only the custom page's close clears the leftover that the exit clears too; the batch
// ping's own file stays for the next batch.
TEST_P(PageButtons, OnlyTheCustomCloseRemovesTheBatchLeftover) {
  const Text leftover = h.file("批量ping.txt");
  const Text batch = h.file("ping.txt");
  h.writeFile(leftover, "1.1.1.1");
  h.writeFile(batch, "2.2.2.2");
  open({"10.0.0.1"});

  ASSERT_TRUE(click(page().closeButton));
  // One expectation serves all four pages: the leftover must be gone on the custom page and still
  // be there on the others.
  EXPECT_EQ(h.files.exists(leftover), !page().isCustom());
  EXPECT_TRUE(h.files.exists(batch));
  EXPECT_TRUE(h.files.exists(path()));
}

TEST_P(PageButtons, OpenFolderWithNoFileOpensNothing) {
  // Enabled by hand, as the button is off until a file has been opened; the handler itself has to
  // cope with the empty path label.
  h.ui().sync([&] { h.ui().setEnabled(page().openFolderButton, true); });
  ASSERT_TRUE(click(page().openFolderButton));
  EXPECT_TRUE(h.ui().exploredFolders().empty());
  EXPECT_TRUE(h.ui().boxes().empty());
}

TEST_P(PageButtons, OpenFolderAfterAnOpeningOpensTheFilesFolder) {
  open({"10.0.0.1"});
  ASSERT_TRUE(click(page().openFolderButton));
  // The folder keeps its trailing separator.
  EXPECT_EQ(h.ui().exploredFolders(), std::vector<Text>{h.folder() + "/"});
}

// A path as it stands in the page's label, and the folder that has to be opened for it.
struct FolderCase {
  app::ListId listId;
  Text path;
  Text folder;
};

TEST(OpenFolder, CutsEachPagesFolderOutOfItsPathLabel) {
  // Code page 936 as GB18030: 籠 is BB 5C, whose second byte is "\"; 㐀 takes four bytes.
  ASSERT_EQ(Text("籠"), "\xBB\x5C");
  // These two checks pin down the bytes that the cases below depend on, so a change in the
  // conversion fails here and not in a puzzling folder.
  ASSERT_EQ(Text("㐀"), "\x81\x39\xEE\x39");
  using enum app::ListId;
  // The cut falls after the last "/" that is a character of its own. In "/data/x\x81/b.txt" the
  // byte 81 takes the second "/" with it, so the cut comes after "/data". Shell characters such as
  // "$(" and ";" pass through unchanged.
  const std::vector<FolderCase> cases = {
      {ShadowSocks, "/home/u/.shadowsocks/gui-config.json", "/home/u/.shadowsocks/"},
      {ShadowSocks, "/home/u/籠/gui-config.json", "/home/u/籠/"},
      // A name that only ends like the kind's own name is cut at its folder too.
      {ShadowSocks, "/home/u/old-gui-config.json", "/home/u/"},
      {ShadowSocks, "gui-config.json", ""},
      {Hosts, "/etc/hosts", "/etc/"},
      {Hosts, "/home/u/myhosts", "/home/u/"},
      {Hosts, "hosts", ""},
      {GoAgent, "/opt/goagent/local/proxy.ini", "/opt/goagent/local/"},
      {GoAgent, "/opt/列表/proxy.ini", "/opt/列表/"},
      {GoAgent, "oxy.ini", ""},
      {Custom, "/data/lists/mine.txt", "/data/lists/"},
      {Custom, "/data/籠/a籠b.txt", "/data/籠/"},
      {Custom, "/data/㐀/a㐀.txt", "/data/㐀/"},
      // "\" is a file name's own byte on this system, not a separator.
      {Custom, "/data/a\\b.txt", "/data/"},
      // A lead byte takes the byte after it, even a "/".
      {Custom, "/data/x\x81/b.txt", "/data/"},
      {Custom, "/data/$(touch x)/a;b.txt", "/data/$(touch x)/"},
      {Custom, "/mine.txt", "/"},
      {Custom, "mine.txt", ""},
  };
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  // The list of explored folders grows with each click, so the expected list grows along with it,
  // and an extra or missing opening shows at the case that caused it.
  std::vector<Text> expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(h.codePage.toUtf8(c.path));
    const auto& page = app::sourcePage(c.listId);
    // The label is the only source of the path here, so none of these files has to exist. The
    // button is enabled by hand because nothing was opened.
    ui.sync([&] {
      ui.setCaption(page.pathLabel, c.path);
      ui.setEnabled(page.openFolderButton, true);
    });
    ASSERT_TRUE(ui.pickTab(app::kTabs, page.tabIndex()));
    ASSERT_TRUE(ui.click(page.openFolderButton));
    expected.push_back(c.folder);
    // A path without a separator still adds an entry, unlike an empty label, which opens nothing.
    ASSERT_EQ(ui.exploredFolders(), expected);
  }
  EXPECT_TRUE(ui.boxes().empty());
}

}  // namespace
}  // namespace korvane
