#pragma once

#include <QTabWidget>
#include <functional>
#include <vector>

namespace korvane::platform::qt {

// A tab control whose pages are laid over the whole control, tab strip included, so
// that a unit on a page stands where its design coordinates put it.
class TabControl final : public QTabWidget {
 public:
  TabControl(const QStringList& pages, QWidget* parent);

  QWidget* page(int index) const;
  // Changes the page without telling anyone, as a program does.
  void setPageQuietly(int index);
  // Runs on every change of the page that the user makes.
  void onUserPick(std::function<void()> handler) { onUserPick_ = std::move(handler); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showPage(int index);

  std::vector<QWidget*> pages_;
  std::function<void()> onUserPick_;
  bool quiet_ = false;
};

}  // namespace korvane::platform::qt
