/*
 * Computes the main window's layout as flat lists of unit changes and then applies them.
 * layoutWindow first brings the window up to its smallest size, then runs widths, columns and
 * heights in turn, handing each list to applyChanges. Columns must follow widths, because they are
 * computed from list widths read back from the window. At exactly the smallest width or height,
 * fixed values replace most of the formulas.
 */
#include "app/layout.h"

#include "app/shell.h"
#include "app/source_pages.h"
#include "app/unit_names.h"

namespace korvane::app {
namespace {

// Outer size below which layoutWindow enlarges the window. The fixed values further down belong to
// this size.
constexpr int kMinWidth = 522;
constexpr int kMinHeight = 392;

// How one column takes part in a list's growth: base is its width at the smallest window, k the
// part of the extra width it receives.
struct ColumnShare {
  double k;
  int base;
};

// (k, base) per column; a column gets trunc(extra * k) + base.
const std::vector<ColumnShare> kSourceColumns = {{0.4, 160}, {0.2, 80}, {0.13, 50}, {0.13, 50}, {0.13, 50}};
// One entry fewer than the other source lists, since the GoAgent list has a single text column.
// Entries pair by position with the columns defined in main_window.cpp.
const std::vector<ColumnShare> kGoAgentColumns = {{0.6, 240}, {0.13, 50}, {0.13, 50}, {0.13, 50}};
const std::vector<ColumnShare> kSinglePingColumns = {{0.2, 100}, {0.35, 180}, {0.12, 60},
                                                     {0.1, 50},  {0.1, 50},   {0.1, 50}};
const std::vector<ColumnShare> kTraceColumns = {{0.086, 40}, {0.3, 140}, {0.215, 100}, {0.388, 180}};

// Source lists in the order the layout sets them.
std::vector<const SourcePage*> sourcesInLayoutOrder() {
  const auto& p = sourcePages();
  return {&p[0], &p[1], &p[3], &p[2]};
}

}  // namespace

std::vector<UnitChange> layoutWidths(int outerWidth) {
  std::vector<UnitChange> out;
  auto set = [&out](const Text& unit, Property property, int value) { out.push_back({unit, property, value}); };
  const bool fixed = outerWidth == kMinWidth;
  // At 522 these come to T 500, E 152, G 480, I 160, B 400 and L 412, the same as the fixed widths
  // below.
  const int T = outerWidth - 22;
  const int E = T - 348;
  const int G = T - 20;
  const int I = G - 320;
  const int B = G - 80;
  const int L = T - 88;

  auto sources = [&] {
    for (const auto* p : sourcesInLayoutOrder()) set(p->list, Property::Width, fixed ? 412 : L);
    for (const auto* p : sourcesInLayoutOrder()) set(p->pathLabel, Property::Width, fixed ? 412 : L);
    set(kUpdateButton, Property::Left, fixed ? 430 : L + 18);
    set(kAboutButton, Property::Left, fixed ? 430 : L + 18);
    // The formula gives 426 at width 522 where the fixed value is 427, so these units stay at 427
    // when the width goes from 522 to 523.
    for (const auto* p : sourcesInLayoutOrder()) {
      for (const auto* button : {&p->openButton, &p->reloadButton, &p->pingButton, &p->closeButton,
                                 &p->openFolderButton})
        set(*button, Property::Left, fixed ? 427 : L + 14);
    }
    for (const auto* p : sourcesInLayoutOrder()) set(p->countLabel, Property::Left, fixed ? 427 : L + 14);
  };
  auto others = [&] {
    set(kTabs, Property::Width, fixed ? 500 : T);
    set(kTraceEdit, Property::Width, fixed ? 152 : E);
    set(kTraceIpLabel, Property::Left, fixed ? 228 : E + 76);
    set(kTraceStartButton, Property::Left, fixed ? 372 : E + 220);
    set(kTraceClearButton, Property::Left, fixed ? 432 : E + 280);
    set(kSinglePingBox, Property::Width, fixed ? 480 : G);
    set(kBatchBox, Property::Width, fixed ? 480 : G);
    set(kSinglePingIpEdit, Property::Width, fixed ? 160 : I);
    set(kSinglePingButton, Property::Left, fixed ? 216 : I + 56);
    set(kSinglePingCountLabel, Property::Left, fixed ? 288 : I + 128);
    set(kSinglePingCountEdit, Property::Left, fixed ? 328 : I + 168);
    set(kSinglePingClearButton, Property::Left, fixed ? 408 : I + 248);
    set(kBatchEdit, Property::Width, fixed ? 400 : B);
    set(kBatchClearButton, Property::Left, fixed ? 416 : B + 16);
    set(kBatchStartButton, Property::Left, fixed ? 416 : B + 16);
    set(kSinglePingList, Property::Width, fixed ? 464 : G - 16);
    set(kTraceList, Property::Width, fixed ? 484 : T - 16);
  };
  // Both branches set the same units; the sequence differs, and applyChanges keeps it.
  if (fixed) {
    sources();
    others();
  } else {
    others();
    sources();
  }
  return out;
}

namespace {

// The cast drops fractions and each table's shares sum to less than 1, so columns never grow by
// more than the extra width. With 10 extra pixels the ShadowSocks columns grow by 4, 2, 1, 1 and
// 1.
std::vector<int> columnWidths(const std::vector<ColumnShare>& shares, int extra, bool fixed) {
  std::vector<int> widths;
  for (const auto& share : shares)
    widths.push_back(fixed ? share.base : static_cast<int>(extra * share.k) + share.base);
  return widths;
}

}  // namespace

std::vector<UnitChange> layoutColumns(int outerWidth, int sourceListWidth, int singlePingListWidth,
                                      int traceListWidth) {
  std::vector<UnitChange> out;
  const bool fixed = outerWidth == kMinWidth;
  auto apply = [&](const Text& list, const std::vector<ColumnShare>& shares, int extra) {
    const auto widths = columnWidths(shares, extra, fixed);
    for (std::size_t c = 0; c < widths.size(); ++c)
      out.push_back({list, Property::ColumnWidth, widths[c], static_cast<int>(c)});
  };
  const auto& p = sourcePages();
  // 412, 464 and 484 are the list widths at the smallest window, where the extra is therefore
  // zero.
  const int sourceExtra = sourceListWidth - 412;
  apply(p[0].list, kSourceColumns, sourceExtra);
  apply(p[1].list, kSourceColumns, sourceExtra);
  apply(p[2].list, kGoAgentColumns, sourceExtra);
  apply(p[3].list, kSourceColumns, sourceExtra);
  apply(kSinglePingList, kSinglePingColumns, singlePingListWidth - 464);
  apply(kTraceList, kTraceColumns, traceListWidth - 484);
  return out;
}

std::vector<UnitChange> layoutHeights(int outerHeight) {
  std::vector<UnitChange> out;
  auto set = [&out](const Text& unit, Property property, int value) { out.push_back({unit, property, value}); };
  const bool fixed = outerHeight == kMinHeight;
  const int TH = outerHeight - 64;
  const int tabHeight = fixed ? 328 : TH;
  // The two group boxes split what is left of the tab height after 40 pixels of margins. At outer
  // height 392 GH is 144, so the second box runs from 176 to 320, ending 8 above the tab's bottom.
  const int GH = static_cast<int>((tabHeight - 40) / 2.0);
  auto boxes = [&] {
    set(kSinglePingBox, Property::Height, GH);
    set(kBatchBox, Property::Height, GH);
    set(kSinglePingList, Property::Height, GH - 56);
    set(kBatchEdit, Property::Height, GH - 24);
    set(kBatchBox, Property::Top, GH + 32);
  };
  auto sources = [&] {
    for (const auto* p : sourcesInLayoutOrder()) set(p->list, Property::Height, fixed ? 256 : TH - 72);
  };
  if (fixed) {
    sources();
    set(kTabs, Property::Height, 328);
    set(kHintLabel, Property::Top, 332);
    set(kTraceList, Property::Height, 256);
    boxes();
  } else {
    set(kTabs, Property::Height, TH);
    boxes();
    set(kTraceList, Property::Height, TH - 72);
    set(kHintLabel, Property::Top, TH + 4);
    sources();
  }
  return out;
}

namespace {

void applyChanges(platform::WindowRuntime& ui, const std::vector<UnitChange>& changes) {
  for (const auto& c : changes) {
    switch (c.property) {
      case Property::Left: ui.setLeft(c.unit, c.value); break;
      case Property::Top: ui.setTop(c.unit, c.value); break;
      case Property::Width: ui.setWidth(c.unit, c.value); break;
      case Property::Height: ui.setHeight(c.unit, c.value); break;
      case Property::ColumnWidth: ui.setColumnWidth(c.unit, c.column, c.value); break;
    }
  }
}

}  // namespace

void layoutWindow(Program& program) {
  auto& ui = program.ui;
  const auto outer = ui.geometry(kMainWindow);
  if (outer.width < kMinWidth) {
    // The runs raised by these changes lay out the corrected size.
    ui.setWidth(kMainWindow, kMinWidth);
    if (outer.height < kMinHeight) ui.setHeight(kMainWindow, kMinHeight);
    return;
  }
  // A height correction alone does not return, so the size is read afresh below instead of reusing
  // outer.
  if (outer.height < kMinHeight) ui.setHeight(kMainWindow, kMinHeight);

  const int width = ui.geometry(kMainWindow).width;
  applyChanges(ui, layoutWidths(width));
  // The new widths are already applied, so geometry gives the lists' current widths. One source
  // list stands for all four, which are set to equal widths.
  applyChanges(ui, layoutColumns(width, ui.geometry(sourcePage(ListId::ShadowSocks).list).width,
                          ui.geometry(kSinglePingList).width, ui.geometry(kTraceList).width));
  applyChanges(ui, layoutHeights(ui.geometry(kMainWindow).height));
}

}  // namespace korvane::app
