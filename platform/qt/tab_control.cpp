/*
 * Builds a tab widget whose visible pages are overlays, plain child widgets that cover the whole
 * control, while the pages Qt manages stay empty. A page change arrives through currentChanged,
 * which shows the matching overlay and then calls the user's handler unless quiet_ is set. The tab
 * bar has to be raised again after the overlays change, or they would cover it.
 */
#include "platform/qt/tab_control.h"

#include <QResizeEvent>
#include <QTabBar>
#include <algorithm>

namespace korvane::platform::qt {
namespace {

// The design leaves about 20 pixels to the strip: a page's first units start below it.
class CompactTabBar final : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    // With a font 13 pixels high the cap is 20; a smaller hint from Qt stands.
    size.setHeight(std::min(size.height(), fontMetrics().height() + 7));
    return size;
  }
};

}  // namespace

TabControl::TabControl(const QStringList& pages, QWidget* parent) : QTabWidget(parent) {
  // Qt wants a custom tab bar set before the first tab is added.
  setTabBar(new CompactTabBar(this));
  quiet_ = true;
  for (const QString& title : pages) {
    // The tab widget's own page stays empty; the units live on the overlay.
    addTab(new QWidget(this), title);
    auto* overlay = new QWidget(this);
    overlay->setObjectName(title);
    pages_.push_back(overlay);
  }
  quiet_ = false;
  tabBar()->raise();
  // The signal is connected only below, so the first page has to be shown by hand.
  showPage(currentIndex());
  connect(this, &QTabWidget::currentChanged, this, [this](int index) {
    showPage(index);
    if (!quiet_ && onUserPick_) onUserPick_();
  });
}

QWidget* TabControl::page(int index) const {
  return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr;
}

void TabControl::setPageQuietly(int index) {
  quiet_ = true;
  // currentChanged is emitted inside this call, while quiet_ is still set; the overlay switches
  // but the handler stays silent.
  setCurrentIndex(index);
  quiet_ = false;
}

void TabControl::showPage(int index) {
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) pages_[i]->setVisible(i == index);
  tabBar()->raise();
}

void TabControl::resizeEvent(QResizeEvent* event) {
  QTabWidget::resizeEvent(event);
  for (auto* overlay : pages_) overlay->setGeometry(0, 0, event->size().width(), event->size().height());
  tabBar()->raise();
}

}  // namespace korvane::platform::qt
