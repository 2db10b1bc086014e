/*
 * Compares the Qt window with its written-out design table, unit by unit, and checks that user
 * actions reach the handlers bound to them. RecordedQtWindow notes each event as a delivery with
 * its binding and a number or text; the tests act on widgets through QTest, sent events or emitted
 * signals, then read the deliveries and clear them between steps. The ui side speaks Text in the
 * program's code page while Qt holds Unicode, so internal() and qt() convert one into the other
 * before a comparison.
 */
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include "app/source_pages.h"
#include "app/unit_names.h"
#include "tests/contract/main_window_table.h"
#include "tests/qt/qt_fixtures.h"

namespace korvane::testing {
namespace {

using platform::UnitKind;

Text internal(platform::CodePage& codePage, const QString& text) {
  return codePage.fromUtf8(text.toUtf8().toStdString());
}

QString qt(platform::CodePage& codePage, const Text& text) {
  return QString::fromUtf8(codePage.toUtf8(text));
}

namespace design = main_window;

// The tab page that shows a unit of the table, or -1 for one on the client area.
int tabPageOf(const design::UnitRow& row) {
  if (Text(row.parent).empty()) return -1;
  if (row.parent == app::kTabs) return row.page;
  // A unit inside another one, such as a group box, is on the page of its parent, so the search
  // climbs until it meets the tab control or a unit with no parent.
  for (const auto& parent : design::kUnits)
    if (Text(parent.name) == row.parent) return tabPageOf(parent);
  // The parent is not in the table; the design test fails on this value through its
  // ASSERT_GE(page, -1).
  return -2;
}

TEST(QtUnits, EveryUnitShowsItsWrittenOutDesign) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  QWidget* frame = ui.mainWidget();
  EXPECT_EQ(internal(w.codePage, frame->windowTitle()), design::kCaption);
  EXPECT_EQ(frame->frameGeometry().size(), QSize(design::kOuterWidth, design::kOuterHeight));
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(ui.currentPage(app::kTabs), 0);
  for (const auto& row : design::kUnits) {
    SCOPED_TRACE(row.name);
    QWidget* widget = ui.widget(row.name);
    // These two kinds have no widget: the window answers null for them, and there is nothing more
    // to compare.
    if (row.kind == UnitKind::DropTarget || row.kind == UnitKind::FileDialog) {
      EXPECT_EQ(widget, nullptr);
      continue;
    }
    ASSERT_NE(widget, nullptr);
    const auto& g = row.geometry;
    EXPECT_EQ(widget->geometry(), QRect(g.left, g.top, g.width, g.height));
    EXPECT_EQ(ui.geometry(row.name), g);
    EXPECT_EQ(widget->isEnabled(), row.enabled);
    EXPECT_EQ(ui.isEnabled(row.name), row.enabled);
    // Shown where its own flag says so and its page is the current one, page 0.
    EXPECT_EQ(!widget->isHidden(), row.visible);
    EXPECT_EQ(ui.isVisible(row.name), row.visible);
    const int page = tabPageOf(row);
    ASSERT_GE(page, -1);
    // isHidden() tells of the widget's own flag, isVisible() also of its parents'. A unit on page
    // 4 whose flag is set is thus not hidden and yet not visible; -1, the client area, passes the
    // test because switching pages does not touch it.
    EXPECT_EQ(widget->isVisible(), row.visible && page <= 0);
    QString shown;
    // None of these classes derives from another, so at most one cast fits and sets the text.
    if (auto* button = qobject_cast<QPushButton*>(widget)) shown = button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) shown = box->title();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) shown = line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) shown = plain->toPlainText();
    EXPECT_EQ(internal(w.codePage, shown), row.caption);
    EXPECT_EQ(ui.caption(row.name), row.caption);
  }
}

TEST(QtUnits, PageUnitsAreMeasuredFromTheTabControlWithItsStrip) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  QWidget* tabs = ui.widget(app::kTabs);
  const auto& ss = app::sourcePages()[0];
  struct Case {
    Text unit;
    QPoint inTabs;
  } cases[] = {{ss.openButton, {427, 29}}, {ss.list, {8, 64}}, {"分组框_其他_单独ping", {12, 24}}};
  ui.setCurrentPage(app::kTabs, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    // mapTo adds up the offsets of the widgets between the unit and the tab control, so the page's
    // own place inside the control is counted in.
    EXPECT_EQ(ui.widget(c.unit)->mapTo(tabs, QPoint(0, 0)), c.inTabs);
  }
  // Inside a group box the box's own corner counts.
  EXPECT_EQ(ui.widget("编辑框_其他_ip")->mapTo(ui.widget("分组框_其他_单独ping"), QPoint(0, 0)), QPoint(48, 16));
  // The page's units stand over the tab strip's page, not under the strip itself.
  auto* bar = tabs->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  // 24 is the top of the highest unit checked above, the group box at (12, 24); a taller strip
  // would reach over it.
  EXPECT_LE(bar->height(), 24);
}

TEST(QtUnits, TabsListsAndFontsAreAsDesigned) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  auto* tabs = qobject_cast<QTabWidget*>(ui.widget(app::kTabs));
  ASSERT_NE(tabs, nullptr);
  std::vector<Text> titles;
  for (int i = 0; i < tabs->count(); ++i) titles.push_back(internal(w.codePage, tabs->tabText(i)));
  EXPECT_EQ(titles, std::vector<Text>(design::kPages.begin(), design::kPages.end()));

  for (const auto& row : design::kLists) {
    SCOPED_TRACE(row.list);
    QTableView* view = ui.listView(row.list);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->horizontalHeader()->sectionsClickable(), row.headerClickable);
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(view->showGrid());
    EXPECT_FALSE(view->isSortingEnabled());
    // The loop below indexes the model's columns by the table's, so a different count has to stop
    // the test here.
    ASSERT_EQ(view->model()->columnCount(), static_cast<int>(row.columns.size()));
    for (int c = 0; c < static_cast<int>(row.columns.size()); ++c) {
      EXPECT_EQ(ui.columnWidth(row.list, c), row.columns[c].width) << c;
      EXPECT_EQ(view->horizontalHeader()->sectionSize(c), row.columns[c].width) << c;
      EXPECT_EQ(internal(w.codePage, view->model()->headerData(c, Qt::Horizontal).toString()),
                row.columns[c].title)
          << c;
    }
  }

  const QFont hint = ui.widget(app::kHintLabel)->font();
  EXPECT_EQ(hint.families().value(0), QStringLiteral(u"宋体"));
  // value() gives an empty string for a missing entry, so a shorter list of families fails the
  // check instead of being read past its end.
  EXPECT_EQ(hint.families().value(1), QStringLiteral("WenQuanYi Micro Hei"));
  EXPECT_EQ(hint.pixelSize(), 12);
  // Chinese text has glyphs here, whichever face supplies them.
  EXPECT_TRUE(QFontMetrics(hint).inFont(QChar(0x62D6)));
}

// The count label keeps its design place and font for short counts; a count of millions
// shows whole in a smaller font, and a short count brings the design font back.
TEST(QtUnits, CountLabelsShowTheirWholeTextInTheirDesignPlace) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  const QFont designFont = QApplication::font();
  ASSERT_GT(QFontMetrics(designFont).horizontalAdvance(QStringLiteral(u"共100000个IP")), 65)
      << "this machine's font fits long counts anyway: the test would prove nothing";
  // The last case repeats the first, so the design font must come back after two shrunk texts; a
  // label that could only shrink would fail there.
  struct Case {
    Text caption;
    QString shown;
    bool designFont;
  } cases[] = {{"共0个IP", QStringLiteral(u"共0个IP"), true},
               {"共100000个IP", QStringLiteral(u"共100000个IP"), false},
               {"共9999999个IP", QStringLiteral(u"共9999999个IP"), false},
               {"共0个IP", QStringLiteral(u"共0个IP"), true}};
  for (const auto& page : app::sourcePages()) {
    auto* label = qobject_cast<QLabel*>(ui.widget(page.countLabel));
    ASSERT_NE(label, nullptr) << w.codePage.toUtf8(page.countLabel);
    for (const auto& c : cases) {
      SCOPED_TRACE(w.codePage.toUtf8(page.countLabel + " " + c.caption));
      ui.setCaption(page.countLabel, c.caption);
      EXPECT_EQ(ui.caption(page.countLabel), c.caption);
      EXPECT_EQ(label->text(), c.shown);
      // Whatever the font, the text has to fit the width inside the label, while the label itself
      // stays at 65 x 24.
      EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width());
      EXPECT_EQ(label->geometry(), QRect(427, 181, 65, 24));
      const auto g = ui.geometry(page.countLabel);
      EXPECT_EQ(QRect(g.left, g.top, g.width, g.height), QRect(427, 181, 65, 24));
      EXPECT_EQ(label->font() == designFont, c.designFont);
    }
  }
}

TEST(QtEvents, UserActionsReachTheirBoundHandlers) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  const auto& ss = app::sourcePages()[0];

  QTest::mouseClick(ui.widget(app::kAboutButton), Qt::LeftButton);
  QTest::mouseClick(ui.widget(ss.pingButton), Qt::LeftButton);  // disabled: nothing
  QTest::mouseClick(ui.widget(app::kHintLabel), Qt::LeftButton);
  // The click on the disabled ping button leaves no trace, while the hint label answers a click
  // just as the button does.
  EXPECT_EQ(w.bindings(), (std::vector<Text>{"按钮_关于:showAbout", "透明标签4:openHelpPage"}));

  w.clear();
  auto* bar = ui.widget(app::kTabs)->findChild<QTabBar*>();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(4).center());
  EXPECT_EQ(ui.currentPage(app::kTabs), 4);
  ui.setCurrentPage(app::kTabs, 5);
  EXPECT_EQ(ui.currentPage(app::kTabs), 5);
  // Only the click on the tab raised the event; the change to page 5 made from code raised none.
  EXPECT_EQ(w.bindings(), (std::vector<Text>{"选择夹1:onTabChanged"}));

  w.clear();
  auto* edit = ui.widget("编辑框_其他_ip");
  ui.setCurrentPage(app::kTabs, 4);
  QTest::keyClicks(edit, "1.2");
  EXPECT_EQ(ui.caption("编辑框_其他_ip"), "1.2");
  // One event for each of the three typed characters. The switch to page 4 after clear() adds
  // none.
  EXPECT_EQ(w.bindings(), std::vector<Text>(3, "编辑框_其他_ip:onSinglePingTargetChanged"));

  // Of the characters typed into the count box only digits and "-" go in.
  QTest::keyClicks(ui.widget("编辑框_其他_次数"), "a1-b2");
  EXPECT_EQ(ui.caption("编辑框_其他_次数"), "1-2");
}

TEST(QtEvents, HeaderClicksAndRightClicksOnLists) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  const auto& ss = app::sourcePages()[0];
  for (int i = 0; i < 3; ++i) ui.setCell(ss.list, ui.appendRow(ss.list), 0, "10.0.0." + std::to_string(i));

  auto clickHeader = [&](const Text& list, int column) {
    QHeaderView* header = ui.listView(list)->horizontalHeader();
    // Five pixels past the section's left edge lies inside it. The click goes to the header's
    // viewport, so the point is in the viewport's coordinates and takes scrolling into account.
    const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  };
  clickHeader(ss.list, 2);
  // The trace list's page is made current so that its header can be clicked; that header raises
  // nothing, so the two clicks leave one delivery.
  ui.setCurrentPage(app::kTabs, 5);
  clickHeader(app::kTraceList, 1);
  ui.setCurrentPage(app::kTabs, 0);
  const auto headers = w.deliveries();
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].binding, "超级列表框_ss:onSsHeaderClick");
  EXPECT_EQ(headers[0].number, 2);

  w.clear();
  QTableView* view = ui.listView(ss.list);
  // visualRect answers in viewport coordinates, the ones the click is sent in.
  const QPoint row1 = view->visualRect(view->model()->index(1, 0)).center();
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, row1);
  EXPECT_EQ(ui.currentRow(ss.list), 1);
  // Over the empty area no row stays selected.
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(20, view->viewport()->height() - 5));
  EXPECT_EQ(ui.currentRow(ss.list), -1);
  // Both right clicks ask for the menu, the one over the empty area too.
  EXPECT_EQ(w.bindings(), std::vector<Text>(2, "超级列表框_ss:showSsListMenu"));
}

// Drags files onto the window as a desktop would: enter first, then the drop.
bool drop(QWidget* target, QMimeData& data) {
  QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  // Qt sends no drop to a widget that refused the enter, so the drop is left out here too.
  if (!enter.isAccepted()) return false;
  QDropEvent dropped(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &dropped);
  return dropped.isAccepted();
}

TEST(QtEvents, DroppedFilesReachTheDropTargetAsOneText) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  QWidget* frame = ui.mainWidget();
  QMimeData one;
  one.setUrls({QUrl::fromLocalFile(QStringLiteral(u"/tmp/新建/gui-config.json"))});
  EXPECT_FALSE(drop(frame, one)) << "accepted before the drop target was registered";

  ui.registerDropTarget(app::kDropTarget);
  QMimeData two;
  two.setUrls({QUrl::fromLocalFile("/a/hosts"), QUrl::fromLocalFile("/b/proxy.ini")});
  // Neither of the next two can be opened as a file: one carries no URLs, the other a URL that is
  // not local.
  QMimeData words;
  words.setText("just text");
  QMimeData remote;
  remote.setUrls({QUrl("https://127.0.0.1/x.txt")});
  EXPECT_TRUE(drop(frame, one));
  EXPECT_TRUE(drop(frame, two));
  EXPECT_FALSE(drop(frame, words));
  EXPECT_FALSE(drop(frame, remote));
  // Deliveries may come after drop() has returned, so they are awaited; the extra 20 ms give a
  // wrongly raised third one time to show up.
  ASSERT_TRUE(pumpUntil([&] { return w.deliveries().size() == 2; }));
  pumpFor(std::chrono::milliseconds(20));
  const auto got = w.deliveries();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].binding, "拖放对象1:openSourceFile");
  EXPECT_EQ(got[0].text, "/tmp/新建/gui-config.json");
  // A single file comes as its bare path; with two, each path ends with \r\n, the last one
  // included.
  EXPECT_EQ(got[1].text, "/a/hosts\r\n/b/proxy.ini\r\n");
}

TEST(QtEvents, SettingAnEditBoxFromCodeRaisesItsEventOnceEachTime) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  struct Case {
    Text box;
    Text text;
  } cases[] = {{"编辑框_其他_ip", "8.8.8.8"},
               {"编辑框_其他_ip", "8.8.8.8"},  // the same again still counts
               {"编辑框_其他_ip", ""},
               {"编辑框_路由追踪", "例子.cn"},
               {"编辑框_其他_批量ping", "1.1.1.1\r\n2.2.2.2\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box + " <- " + c.text);
    w.clear();
    ui.setCaption(c.box, c.text);
    EXPECT_EQ(w.deliveries().size(), 1u);
    EXPECT_EQ(ui.caption(c.box), c.text);
  }
  auto* batch = qobject_cast<QPlainTextEdit*>(ui.widget("编辑框_其他_批量ping"));
  ASSERT_NE(batch, nullptr);
  // The box holds \n where the caption has \r\n. The loop's last case read the \r\n back, so line
  // ends are converted both ways.
  EXPECT_EQ(batch->toPlainText(), QStringLiteral("1.1.1.1\n2.2.2.2\n"));
  EXPECT_EQ(batch->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(QtEvents, TrayIconEventsCarryTheirKind) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  ui.setTrayIcon("Korvane v2.3.10");
  QSystemTrayIcon* tray = ui.trayIcon();
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->toolTip(), QStringLiteral("Korvane v2.3.10"));
  EXPECT_FALSE(tray->icon().isNull());
  EXPECT_TRUE(tray->icon().availableSizes().contains(QSize(64, 64)));
  for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context,
                      QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Unknown})
    emit tray->activated(reason);
  std::vector<int> kinds;
  for (const auto& d : w.deliveries()) {
    EXPECT_EQ(d.binding, "主窗口:onTrayEvent");
    kinds.push_back(d.number);
  }
  // Three kinds for five reasons, in the order emitted: Trigger gives 1, DoubleClick 2 and Context
  // 3, while MiddleClick and Unknown deliver nothing.
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3}));
}

TEST(QtEvents, CaptionsCrossInTheCodePage) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  const auto& custom = app::sourcePages()[3];
  // A GB18030 path with a character outside code page 936 proper.
  const Text path = "/home/用户/😀/列表.txt";
  ui.setCaption(custom.pathLabel, path);
  // Getting the same bytes back shows that the character survives the way into Unicode and out
  // again.
  EXPECT_EQ(ui.caption(custom.pathLabel), path);
  EXPECT_EQ(qobject_cast<QLabel*>(ui.widget(custom.pathLabel))->text(),
            QStringLiteral(u"/home/用户/😀/列表.txt"));
  ui.setCaption(app::kMainWindow, "Korvane v2");
  EXPECT_EQ(ui.mainWidget()->windowTitle(), QStringLiteral("Korvane v2"));
  EXPECT_EQ(qt(w.codePage, ui.caption(app::kAboutButton)), QStringLiteral(u"关于"));
}

}  // namespace
}  // namespace korvane::testing
