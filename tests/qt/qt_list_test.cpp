/*
 * Exercises the window's lists and popup menus through real Qt widgets. The list tests write cells
 * and item values by row, sort with a caller's comparison, and check that cells, value and
 * selection travel together, both in the window's answers and in the view. The menu tests arm a
 * timer before calling popupMenu, because the menu is up only during that call; the timer's
 * callback inspects the menu and then clicks or closes it. A chosen item's handler is delivered
 * only later, when events are pumped.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/source_pages.h"
#include "app/unit_names.h"
#include "tests/qt/qt_fixtures.h"

namespace korvane::testing {
namespace {

const Text& ssList() { return app::sourcePages()[0].list; }

// Orders by item value, highest first, the way the system's comparison answers.
int descending(std::uint32_t a, std::uint32_t b, std::uint32_t) {
  // Negative puts a first: 9 against 3 gives 3 - 9 = -6. The casts keep the order only for values
  // that fit an int, as the ones used here do.
  return static_cast<int>(b) - static_cast<int>(a);
}

TEST(QtLists, RowsHoldCellsAndItemValuesAndReadEmptyOutsideTheList) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  const Text& list = ssList();
  EXPECT_EQ(ui.appendRow(list), 0);
  EXPECT_EQ(ui.appendRow(list), 1);
  ui.setCell(list, 0, 0, "1.1.1.1");
  ui.setCell(list, 1, 4, "12ms");
  ui.insertRow(list, 0);
  ui.setItemValue(list, 0, 77);
  struct Case {
    int row, column;
    Text expected;
  } cases[] = {{0, 0, ""}, {1, 0, "1.1.1.1"}, {2, 4, "12ms"}, {3, 0, ""}, {-1, 0, ""}, {1, 5, ""}, {1, -1, ""}};
  for (const auto& c : cases) EXPECT_EQ(ui.cell(list, c.row, c.column), c.expected) << c.row << "," << c.column;
  EXPECT_EQ(ui.rowCount(list), 3);
  EXPECT_EQ(ui.itemValue(list, 0), 77u);
  EXPECT_EQ(ui.itemValue(list, 9), 0u);
  ui.setCell(list, 7, 0, "x");  // outside: ignored
  EXPECT_EQ(ui.rowCount(list), 3);
  ui.setColumnWidth(list, 1, 123);
  EXPECT_EQ(ui.columnWidth(list, 1), 123);
  EXPECT_EQ(ui.columnWidth(list, 9), 0);
  ui.deleteAllRows(list);
  EXPECT_EQ(ui.rowCount(list), 0);
  // With no rows left there is no selection either.
  EXPECT_EQ(ui.currentRow(list), -1);
}

TEST(QtLists, SortingMovesWholeRowsStablyWithTheirSelection) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  const Text& list = ssList();
  // value per row; rows with equal values keep their order
  const std::vector<std::uint32_t> values = {3, 9, 3, 1, 9};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int row = ui.appendRow(list);
    ui.setCell(list, row, 0, "r" + std::to_string(i));
    ui.setCell(list, row, 2, std::to_string(values[i]) + "ms");
    ui.setItemValue(list, row, values[i]);
  }
  // Selects r2, the second of the two rows with value 3. The sort puts both 9s and r0 before it,
  // so the selection must end at row 3.
  ui.setCurrentRow(list, 2);
  ui.sortRows(list, descending, 0);
  std::vector<Text> order;
  for (int r = 0; r < ui.rowCount(list); ++r) order.push_back(ui.cell(list, r, 0) + "/" + ui.cell(list, r, 2));
  EXPECT_EQ(order, (std::vector<Text>{"r1/9ms", "r4/9ms", "r0/3ms", "r2/3ms", "r3/1ms"}));
  EXPECT_EQ(ui.itemValue(list, 0), 9u);
  EXPECT_EQ(ui.currentRow(list), 3);
  EXPECT_EQ(ui.cell(list, ui.currentRow(list), 0), "r2");
  // What the view paints follows the model.
  EXPECT_EQ(ui.listView(list)->model()->index(4, 0).data().toString(), QStringLiteral("r3"));
}

TEST(QtLists, AHundredThousandRowsFillAndSort) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  const Text& list = ssList();
  constexpr int kRows = 100000;
  for (int i = 0; i < kRows; ++i) {
    const int row = ui.appendRow(list);
    // Spreads i over the last three parts of an address, so each row's text is different: 12345
    // becomes 10.0.48.57.
    ui.setCell(list, row, 0, "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "." +
                                 std::to_string(i % 256));
    // 7919 shares no factor with 100000, so each value from 0 to 99999 occurs exactly once, in
    // scattered order. The largest product, about 792 million, still fits an int.
    ui.setItemValue(list, row, static_cast<std::uint32_t>((i * 7919) % kRows));
  }
  ui.setCurrentRow(list, 12345);
  // Values are unique, so this one identifies the row after the sort: 12345 * 7919 % 100000 is
  // 60055, which descending order puts at row 39944.
  const std::uint32_t selectedValue = ui.itemValue(list, 12345);
  ui.sortRows(list, descending, 0);
  ASSERT_EQ(ui.rowCount(list), kRows);
  for (int r = 1; r < kRows; ++r) ASSERT_GE(ui.itemValue(list, r - 1), ui.itemValue(list, r)) << r;
  EXPECT_EQ(ui.itemValue(list, ui.currentRow(list)), selectedValue);
  QTableView* view = ui.listView(list);
  view->scrollToBottom();
  pumpFor(std::chrono::milliseconds(10));
  // Asks which row is painted just above the viewport's lower edge; rowAt would give -1 if the
  // rows stopped short of it.
  EXPECT_EQ(view->rowAt(view->viewport()->height() - 2), kRows - 1);
}

// Answers the next popup menu on the window's thread once it is up.
void whenMenuShows(std::function<void(QMenu&)> act) {
  // Must be armed before popupMenu is called, since the menu is gone by the time that call
  // returns. The timer has no parent and deletes itself after it fires on a visible menu.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    // Stopped before act runs, as a click or close can process events and a further tick would act
    // on the menu twice.
    poll->stop();
    poll->deleteLater();
    act(*menu);
  });
  poll->start(5);
}

TEST(QtMenus, ItemsHiddenOrDisabledForOneShowingAndTheChoiceRunsAfterTheMenu) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  QStringList shown, enabled;
  QRect where;
  whenMenuShows([&](QMenu& menu) {
    where = menu.geometry();
    for (QAction* a : menu.actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      shown << a->text();
      if (a->isEnabled()) enabled << a->text();
    }
    // A separate pass, so that everything is recorded before the click closes the menu.
    for (QAction* a : menu.actions())
      if (a->text() == QStringLiteral(u"路由追踪"))
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(a).center());
  });
  // The first list hides items for this showing and the second greys them: the two hidden texts
  // are missing from shown, while the greyed one is in shown but not in enabled.
  ui.popupMenu(app::kListMenu, {100, 120}, platform::MenuAnchor::TopLeft,
               {{"应用可用IP", "复制全部IP"}, {"复制Ping结果"}});
  // The item's handler has not run inside the showing.
  EXPECT_TRUE(w.deliveries().empty());
  ASSERT_TRUE(pumpUntil([&] { return !w.deliveries().empty(); }));
  EXPECT_EQ(w.bindings(), (std::vector<Text>{"列表框右键:traceSelectedIp"}));
  EXPECT_EQ(shown, (QStringList{"Ping", QStringLiteral(u"单独Ping"), QStringLiteral(u"复制当前IP"),
                                QStringLiteral(u"复制Ping结果"), QStringLiteral(u"路由追踪")}));
  EXPECT_FALSE(enabled.contains(QStringLiteral(u"复制Ping结果")));
  EXPECT_EQ(enabled.size(), 4);
  EXPECT_EQ(where.topLeft(), QPoint(100, 120));
}

TEST(QtMenus, TheTrayMenuHangsFromItsTopRightCornerAndStaysOnTheScreen) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    // The first corner leaves room for the menu. At the second it would run off the bottom, and at
    // the third off the left edge, so there it has to be moved.
    QPoint corner;
  } cases[] = {{{400, 300}}, {{screen.right() - 3, screen.bottom() - 3}}, {{2, 2}}};
  for (const auto& c : cases) {
    QRect where;
    whenMenuShows([&](QMenu& menu) {
      where = menu.geometry();
      menu.close();
    });
    ui.popupMenu(app::kTrayMenu, {c.corner.x(), c.corner.y()}, platform::MenuAnchor::TopRight, {});
    // Still null if the timer never saw a menu.
    ASSERT_FALSE(where.isNull());
    EXPECT_TRUE(screen.contains(where)) << where.x() << "," << where.y();
    if (c.corner == QPoint(400, 300)) {
      // QRect::right() is the last column inside the rectangle, so a menu 100 wide hanging from x
      // = 400 covers 300 to 399 and needs the + 1.
      EXPECT_EQ(QPoint(where.right() + 1, where.top()), c.corner);
    }
  }
  // Gives a late delivery the chance to arrive, so the empty list shows that closing without a
  // choice runs nothing.
  pumpFor(std::chrono::milliseconds(10));
  EXPECT_TRUE(w.deliveries().empty());
}

}  // namespace
}  // namespace korvane::testing
