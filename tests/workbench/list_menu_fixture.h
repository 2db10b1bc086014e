#pragma once

#include <optional>

#include "tests/workbench/list_fixture.h"

namespace korvane::testing {

// A right click on `row` of the page's list (-1: its empty area), with the page brought up
// first; `choice` is the item the user picks from the menu, none dismisses it.
inline bool rightClickList(ProgramHarness& h, const app::SourcePage& page, int row,
                           std::optional<Text> choice = std::nullopt) {
  h.ui().scriptMenuChoice(std::move(choice));
  return h.ui().pickTab(app::kTabs, page.tabIndex()) && h.ui().rightClick(page.list, row);
}

}  // namespace korvane::testing
