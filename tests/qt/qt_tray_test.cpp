/*
 * Checks the window's tray icon without a real notification area, by emitting the activated signal
 * of QSystemTrayIcon by hand and reading what the recording window delivered. The tests set the
 * icon before they use trayIcon(). The second one replaces and removes the icon and checks that
 * the window goes on.
 */
#include <gtest/gtest.h>

#include <QSystemTrayIcon>
#include <QWidget>
#include <optional>

#include "app/unit_names.h"
#include "tests/qt/qt_fixtures.h"

namespace korvane::testing {
namespace {

using platform::TrayEventKind;

TEST(QtTray, ActivationReasonsMapToTheTrayEventKinds) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  ui.setTrayIcon("Korvane");
  QSystemTrayIcon* tray = ui.trayIcon();
  ASSERT_NE(tray, nullptr);
  struct Case {
    QSystemTrayIcon::ActivationReason reason;
    std::optional<TrayEventKind> kind;  // nullopt: nothing is raised
  } cases[] = {{QSystemTrayIcon::Trigger, TrayEventKind::LeftClick},
               {QSystemTrayIcon::DoubleClick, TrayEventKind::DoubleClick},
               {QSystemTrayIcon::Context, TrayEventKind::MenuRequest},
               {QSystemTrayIcon::MiddleClick, std::nullopt},
               {QSystemTrayIcon::Unknown, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reason));
    // Clearing for each reason keeps a result from the round before out of this one. The
    // deliveries are read with no pumping, as the handler runs within the emit.
    w.clear();
    emit tray->activated(c.reason);
    const auto got = w.deliveries();
    if (!c.kind) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].binding, "主窗口:onTrayEvent");
    EXPECT_EQ(got[0].number, static_cast<int>(*c.kind));
  }
}

TEST(QtTray, WithoutANotificationAreaTheIconCanBeSetAndRemovedAndTheWindowGoesOn) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  // Qt's offscreen platform has no notification area.
  ASSERT_FALSE(ui.trayAvailable());
  ui.setTrayIcon("Korvane v1");
  ui.setTrayIcon("Korvane v2");
  ASSERT_NE(ui.trayIcon(), nullptr);
  EXPECT_EQ(ui.trayIcon()->toolTip(), QStringLiteral("Korvane v2"));
  ui.removeTrayIcon();
  // Removing hides the icon but keeps its object, so trayIcon() can still be asked.
  EXPECT_FALSE(ui.trayIcon()->isVisible());
  EXPECT_FALSE(ui.ended());
  EXPECT_TRUE(ui.mainWidget()->isVisible());
  ui.setCaption(app::kHintLabel, "still here");
  EXPECT_EQ(ui.caption(app::kHintLabel), "still here");
}

}  // namespace
}  // namespace korvane::testing
