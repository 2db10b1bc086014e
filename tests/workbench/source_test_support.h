#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/source_pages.h"
#include "tests/support/program_harness.h"

namespace korvane::testing {

inline const app::SourcePage& ssPage() { return *app::sourcePageById(app::ListId::ShadowSocks); }
inline const app::SourcePage& hostsPage() { return *app::sourcePageById(app::ListId::Hosts); }
inline const app::SourcePage& goAgentPage() { return *app::sourcePageById(app::ListId::GoAgent); }
inline const app::SourcePage& customPage() { return *app::sourcePageById(app::ListId::Custom); }

// A file of tests/data, as bytes.
inline Bytes testData(const Text& name) {
  const char* folder = std::getenv("KORVANE_TEST_DATA");
  const std::filesystem::path base =
      folder ? std::filesystem::path(folder) : std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
  std::ifstream in(base / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "no test data " << (base / name);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Rows = std::vector<std::vector<Text>>;

// Every row of a list, its first `columns` cells each.
inline Rows listRows(platform::headless::HeadlessWindow& ui, const Text& list, int columns) {
  Rows rows;
  ui.sync([&] {
    const int n = ui.rowCount(list);
    for (int r = 0; r < n; ++r) {
      std::vector<Text> cells;
      for (int c = 0; c < columns; ++c) cells.push_back(ui.cell(list, r, c));
      rows.push_back(std::move(cells));
    }
  });
  return rows;
}

// The page's Ping, 重载, 关闭 and 打开目录 buttons all enabled.
inline bool pageButtonsEnabled(platform::headless::HeadlessWindow& ui, const app::SourcePage& page) {
  return ui.isEnabled(page.pingButton) && ui.isEnabled(page.reloadButton) &&
         ui.isEnabled(page.closeButton) && ui.isEnabled(page.openFolderButton);
}

inline std::vector<Text> boxTexts(platform::headless::HeadlessWindow& ui) {
  std::vector<Text> texts;
  for (const auto& box : ui.boxes()) texts.push_back(box.text);
  return texts;
}

// Runs a loader the way the opener does, on the window's thread, with the page's path
// label set first.
inline void loadOnWindowThread(ProgramHarness& h, const app::SourcePage& page, const Text& path) {
  h.ui().sync([&] {
    h.ui().setCaption(page.pathLabel, path);
    h.program.invoke(page.loader);
  });
}

}  // namespace korvane::testing
