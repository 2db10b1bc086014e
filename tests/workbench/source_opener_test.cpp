/*
 * Checks which source page a path belongs to and what opening it there changes, for dropped files
 * and for the open buttons. The end of the path alone decides: proxy.ini, hosts and
 * gui-config.json have their own pages and everything else goes to Custom. Both ways in must lead
 * to the same routing, so the page whose button was pressed affects the dialog but not where the
 * file lands. Each case that opens a file uses a fresh ProgramHarness, because the checks expect
 * the other pages to be untouched.
 */
#include <gtest/gtest.h>

#include "app/unit_names.h"
#include "tests/workbench/source_test_support.h"
#include "workbench/source_opener.h"

namespace korvane {
namespace {

using testing::ProgramHarness;
using enum app::ListId;

// A small file of the kind that the name routes to, so that its loader finds rows.
Bytes contentFor(const app::SourcePage& page) {
  // Chosen by page and not by name, so callers work out the page first. The default serves Custom,
  // which takes plain addresses.
  switch (page.listId) {
    case app::ListId::ShadowSocks: return R"({"configs":[{"server":"1.1.1.1","remarks":"r"}]})";
    case app::ListId::Hosts: return "1.1.1.1 a\r\n";
    case app::ListId::GoAgent: return "[iplist]\r\ngoogle_cn=1.1.1.1\r\n";
    default: return "1.1.1.1\r\n";
  }
}

// Only the page of the path's kind shows the path, it is the current page, and its
// open-folder button is enabled.
void expectOpenedOn(ProgramHarness& h, const Text& path, app::ListId listId) {
  // Holds only if nothing else was opened in this harness before, since the labels of the other
  // pages must still be empty.
  auto& ui = h.ui();
  for (const auto& page : app::sourcePages()) {
    SCOPED_TRACE(page.key);
    EXPECT_EQ(ui.caption(page.pathLabel), page.listId == listId ? path : "");
    EXPECT_EQ(ui.isEnabled(page.openFolderButton), page.listId == listId);
  }
  EXPECT_EQ(ui.currentPage(app::kTabs), app::sourcePage(listId).tabIndex());
}

// path is a complete path in the SourceKind test, but a bare name inside the harness folder in the
// DroppedFile test.
struct RouteCase {
  Text path;
  app::ListId listId;
};

TEST(SourceKind, IsChosenByTheNameEndAloneBytewiseAndWithCase) {
  // The match is a plain suffix test that needs no separator, so myhosts counts as hosts. The name
  // osts is shorter than the suffix and must fall through to Custom without reading before its
  // start. Two joined paths end in a line break, so neither name matches.
  const std::vector<RouteCase> cases = {
      {"/home/u/proxy.ini", GoAgent},        {"proxy.ini", GoAgent},
      {"/home/u/PROXY.INI", Custom},        {"/home/u/proxy.ini.bak", Custom},
      {"/etc/hosts", Hosts},               {"/home/u/myhosts", Hosts},
      {"hosts", Hosts},                    {"osts", Custom},
      {"/home/u/hosts.txt", Custom},        {"/home/u/HOSTS", Custom},
      {"/home/u/gui-config.json", ShadowSocks},  {"/home/u/old-gui-config.json", ShadowSocks},
      {"/home/u/config.json", Custom},      {"/home/u/gui-config.json.bak", Custom},
      {"/a/hosts\r\n/b/proxy.ini\r\n", Custom},
      {"/home/u/列表proxy.ini", GoAgent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(workbench::sourcePageForPath(c.path).listId, c.listId);
  }
}

TEST(DroppedFile, OpensOnThePageOfItsKind) {
  const std::vector<RouteCase> cases = {
      {"proxy.ini", GoAgent},       {"PROXY.INI", Custom},  {"proxy.ini.bak", Custom}, {"myhosts", Hosts},
      {"hosts", Hosts},           {"hosts.txt", Custom},  {"gui-config.json", ShadowSocks}, {"config.json", Custom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ProgramHarness h;
    h.start();
    const Text path = h.file(c.path);
    h.writeFile(path, contentFor(workbench::sourcePageForPath(c.path)));
    ASSERT_TRUE(h.ui().dropFiles({path}));
    expectOpenedOn(h, path, c.listId);
  }
}

TEST(DroppedFile, TwoFilesAtOnceAreOneUnreadableCustomFile) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const Text first = h.file("hosts");
  const Text second = h.file("proxy.ini");
  h.writeFile(first, "1.1.1.1 a\r\n");
  h.writeFile(second, "[iplist]\r\ngoogle_cn=1.1.1.1\r\n");
  ASSERT_TRUE(ui.dropFiles({first, second}));
  // A drop of several files arrives as one text with a line break after each path, the last
  // included. That text ends in none of the known names, so it goes to Custom, where no such file
  // can be read.
  const Text joined = first + "\r\n" + second + "\r\n";
  EXPECT_EQ(testing::boxTexts(ui), std::vector<Text>{"读入文件失败！"});
  expectOpenedOn(h, joined, Custom);
  EXPECT_EQ(ui.rowCount(testing::customPage().list), 0);
  // Unlike the failed hosts read in the next test, this one leaves Ping disabled and stores no
  // path.
  EXPECT_FALSE(ui.isEnabled(testing::customPage().pingButton));
  EXPECT_EQ(h.config("自定义文件名"), "<missing>");
}

TEST(DroppedFile, AFailedReadStillShowsThePageWithThePath) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  // The folder gone does not exist, so the read fails after the page was chosen. The path and all
  // buttons, reload among them, must still be there, so the user can try again once the file
  // exists.
  const Text path = h.file("gone/hosts");
  ASSERT_TRUE(ui.dropFiles({path}));
  EXPECT_EQ(testing::boxTexts(ui), std::vector<Text>{"读入文件失败！"});
  expectOpenedOn(h, path, Hosts);
  EXPECT_TRUE(testing::pageButtonsEnabled(ui, testing::hostsPage()));
}

TEST(DroppedFile, FromTheToolPagesSwitchesBackAndShowsUpdateAndAbout) {
  // Tabs 4 and 5 hide the update and about buttons. Opening a file must therefore do all that a
  // tab change does, not merely show the other page.
  for (const int toolPage : {4, 5}) {
    SCOPED_TRACE(toolPage);
    ProgramHarness h;
    h.start();
    auto& ui = h.ui();
    ASSERT_TRUE(ui.pickTab(app::kTabs, toolPage));
    ASSERT_FALSE(ui.isVisible(app::kUpdateButton));
    ASSERT_FALSE(ui.isVisible(app::kAboutButton));
    const Text path = h.file("list.txt");
    h.writeFile(path, "1.1.1.1");
    ASSERT_TRUE(ui.dropFiles({path}));
    EXPECT_EQ(ui.currentPage(app::kTabs), 3);
    EXPECT_TRUE(ui.isVisible(app::kUpdateButton));
    EXPECT_TRUE(ui.isVisible(app::kAboutButton));
  }
}

// buttonPage and openedOn differ where the chosen name belongs to another page than the button.
struct OpenButtonCase {
  app::ListId buttonPage;  // the page whose open button is pressed
  Text filter;
  Text chosenName;
  app::ListId openedOn;
};

TEST(OpenButton, OffersItsFilterFromTheDesktopAndOpensByKind) {
  // A filter does not bind the result: config.json passes the ShadowSocks filter but opens on
  // Custom. The Hosts button offers no filter at all.
  const std::vector<OpenButtonCase> cases = {
      {ShadowSocks, "ShadowSocks配置文件（*.json）|*.json", "config.json", Custom},
      {ShadowSocks, "ShadowSocks配置文件（*.json）|*.json", "gui-config.json", ShadowSocks},
      {Hosts, "", "proxy.ini", GoAgent},
      {GoAgent, "GoAgent配置文件(*.ini)|*.ini", "myhosts", Hosts},
      {Custom, "自定义文件(*.*)", "hosts.txt", Custom},
      {Custom, "自定义文件(*.*)", "hosts", Hosts},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosenName);
    ProgramHarness h;
    h.start();
    auto& ui = h.ui();
    const auto& page = *app::sourcePageById(c.buttonPage);
    const Text path = h.file(c.chosenName);
    h.writeFile(path, contentFor(*app::sourcePageById(c.openedOn)));
    ASSERT_TRUE(ui.pickTab(app::kTabs, page.tabIndex()));
    // The answer must be in place before the click, which runs the dialog.
    ui.scriptFileDialog(path);
    ASSERT_TRUE(ui.click(page.openButton));
    const auto dialogs = ui.dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog, app::kFileDialog);
    EXPECT_EQ(dialogs[0].filter, c.filter);
    EXPECT_EQ(dialogs[0].initialFolder, h.folder() + "/desktop/");
    expectOpenedOn(h, path, c.openedOn);
  }
}

TEST(OpenButton, ACancelledOrEmptyChoiceChangesNothing) {
  // A cancelled dialog gives no value and an empty choice gives an empty text; both must stop
  // before the opener.
  for (const std::optional<Text>& answer : {std::optional<Text>(), std::optional<Text>("")}) {
    SCOPED_TRACE(answer ? "empty name" : "cancelled");
    ProgramHarness h;
    h.start();
    auto& ui = h.ui();
    ASSERT_TRUE(ui.pickTab(app::kTabs, 2));
    ui.scriptFileDialog(answer);
    ASSERT_TRUE(ui.click(testing::goAgentPage().openButton));
    // Shows that the button did open its dialog, so the unchanged pages below are not due to a
    // click without effect.
    EXPECT_EQ(ui.dialogs().size(), 1u);
    EXPECT_EQ(ui.currentPage(app::kTabs), 2);
    EXPECT_TRUE(ui.boxes().empty());
    for (const auto& page : app::sourcePages()) {
      EXPECT_EQ(ui.caption(page.pathLabel), "");
      EXPECT_FALSE(ui.isEnabled(page.openFolderButton));
    }
  }
}

}  // namespace
}  // namespace korvane
