/*
 * Runs the whole program on its Qt window and checks its life cycle: starting size, relayout,
 * hiding to the tray, and the ways it ends. Each test loads a QtProgram, drives the window with Qt
 * calls, emitted signals or a process signal, and reads the state back through the same ui object.
 * The program ends while events run, so those tests pump until ended() before they read the exit
 * code and the saved size.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "app/settings.h"
#include "app/source_pages.h"
#include "app/unit_names.h"
#include "tests/qt/qt_fixtures.h"

namespace korvane::testing {
namespace {

TEST(QtProgram, StartsAtTheDesignSizeWithTrayAndDropTarget) {
  QtProgram p;
  p.load();
  auto& ui = p.ui();
  EXPECT_EQ(ui.mainWidget()->frameGeometry().size(), QSize(522, 392));
  EXPECT_TRUE(ui.isVisible(app::kMainWindow));
  ASSERT_NE(ui.trayIcon(), nullptr);
  EXPECT_EQ(ui.trayIcon()->toolTip(), QStringLiteral("Korvane v2.3.10"));
  EXPECT_TRUE(ui.mainWidget()->acceptDrops());
  // The first layout already replaced the design values of page 4.
  EXPECT_EQ(ui.widget("分组框_其他_批量ping")->geometry(), QRect(12, 176, 480, 144));
  EXPECT_EQ(ui.widget(app::kUpdateButton)->x(), 430);
}

TEST(QtProgram, TheWindowSnapsBackToItsMinimumAndLaysOutLargerSizes) {
  QtProgram p;
  p.load();
  auto& ui = p.ui();
  QWidget* frame = ui.mainWidget();
  struct Case {
    QSize asked;
    QSize outer;
    int sourceListWidth;
  } cases[] = {{{300, 200}, {522, 392}, 412}, {{822, 600}, {822, 600}, 712}, {{700, 300}, {700, 392}, 590}};
  const QSize frameExtra = frame->frameGeometry().size() - frame->size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked.width());
    frame->resize(c.asked - frameExtra);  // as a user's drag would
    pumpFor(std::chrono::milliseconds(5));
    // The minimum holds for each side on its own: asking for 700 x 300 keeps the width of 700 and
    // raises only the height to 392.
    EXPECT_EQ(frame->frameGeometry().size(), c.outer);
    const auto g = ui.geometry(app::kMainWindow);
    EXPECT_EQ(QSize(g.width, g.height), c.outer);
    // The list takes all of the extra width: it has 412 at 522 wide, so 412 + 300 = 712 at 822 and
    // 412 + 178 = 590 at 700.
    EXPECT_EQ(ui.widget(app::sourcePages()[0].list)->width(), c.sourceListWidth);
  }
  // The last case left the window 700 wide, 178 over the minimum; column 0 gets 0.4 of that, 71.2
  // cut to 71, on top of 160, which makes 231.
  EXPECT_EQ(ui.columnWidth(app::sourcePages()[0].list, 0), 160 + static_cast<int>(178 * 0.4));
}

TEST(QtProgram, CloseHidesToTheTrayWhoseClickBringsTheWindowBack) {
  QtProgram p;
  p.load();
  auto& ui = p.ui();
  // Each round closes the window again, so the second one also shows that a window brought back
  // once can still hide.
  for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}) {
    ui.mainWidget()->close();
    EXPECT_FALSE(ui.mainWidget()->isVisible());
    EXPECT_FALSE(ui.ended());
    emit ui.trayIcon()->activated(reason);
    EXPECT_TRUE(ui.mainWidget()->isVisible());
  }
}

TEST(QtProgram, ExitFromTheTrayMenuEndsWithCodeZeroAndSavesTheSize) {
  QtProgram p;
  p.load();
  auto& ui = p.ui();
  ui.mainWidget()->resize(QSize(640, 480) - (ui.mainWidget()->frameGeometry().size() - ui.mainWidget()->size()));
  ui.mainWidget()->close();
  // Let the hidden window's change of focus settle first, or it would close the menu.
  pumpFor(std::chrono::milliseconds(20));
  QStringList items;
  // The poll must be running before the menu is asked for, since a menu that opens in an event
  // loop of its own would hold up the emit below until it closes. The timer has no parent and
  // frees itself once it has found the menu.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, &items] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    for (QAction* a : menu->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QAction* exit = menu->actions().back();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exit).center());
  });
  poll->start(5);
  emit ui.trayIcon()->activated(QSystemTrayIcon::Context);
  ASSERT_TRUE(pumpUntil([&] { return ui.ended(); }));
  EXPECT_EQ(items, (QStringList{QStringLiteral(u"显示"), QStringLiteral("-"), QStringLiteral(u"退出")}));
  EXPECT_EQ(ui.exitCode(), 0);
  EXPECT_FALSE(ui.trayIcon()->isVisible());
  EXPECT_EQ(p.config(app::kWidthKey), "640");
  EXPECT_EQ(p.config(app::kHeightKey), "480");
}

// Resizes the window's outer frame as a user's drag would.
void userResizes(platform::qt::QtWindow& ui, QSize outer) {
  QWidget* frame = ui.mainWidget();
  frame->resize(outer - (frame->frameGeometry().size() - frame->size()));
  pumpFor(std::chrono::milliseconds(5));
}

TEST(QtProgram, WithoutATrayACloseRequestEndsWithCodeZeroAndSavesTheSize) {
  QtProgram p(false);
  p.load();
  auto& ui = p.ui();
  userResizes(ui, {700, 450});
  ui.mainWidget()->close();
  ASSERT_TRUE(pumpUntil([&] { return ui.ended(); }));
  EXPECT_EQ(ui.exitCode(), 0);
  // The saved numbers are the outer size, frame included, just as userResizes was given it.
  EXPECT_EQ(p.config(app::kWidthKey), "700");
  EXPECT_EQ(p.config(app::kHeightKey), "450");
}

TEST(QtProgram, SigtermEndsWithCodeZeroAndSavesTheSize) {
  QtProgram p;
  p.load();
  auto& ui = p.ui();
  userResizes(ui, {640, 480});
  ::kill(::getpid(), SIGTERM);
  ASSERT_TRUE(pumpUntil([&] { return ui.ended(); }));
  EXPECT_EQ(ui.exitCode(), 0);
  EXPECT_EQ(p.config(app::kWidthKey), "640");
  EXPECT_EQ(p.config(app::kHeightKey), "480");
}

}  // namespace
}  // namespace korvane::testing
