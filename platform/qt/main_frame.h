#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QMimeData;

namespace korvane::platform::qt {

// The main window's top-level widget: hands close requests, size changes and dropped
// files to the window runtime.
class MainFrame final : public QWidget {
 public:
  struct Hooks {
    std::function<void()> closeRequested;
    std::function<void()> resized;
    std::function<void()> framed;  // moved or shown: the frame may have changed
    std::function<void(const QStringList& paths)> filesDropped;
  };

  explicit MainFrame(Hooks hooks);

  void acceptFiles(bool accept) { acceptFiles_ = accept; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QStringList localFiles(const QMimeData* data) const;

  Hooks hooks_;
  bool acceptFiles_ = false;
};

}  // namespace korvane::platform::qt
