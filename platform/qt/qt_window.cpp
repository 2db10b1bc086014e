#include "platform/qt/qt_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QUrl>
#include <QValidator>
#include <algorithm>
#include <condition_variable>
#include <future>

#include "platform/qt/file_filter.h"
#include "platform/qt/list_model.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/tab_control.h"

namespace korvane::platform::qt {
namespace {

// Calls `hook` for the events of the object it watches; true swallows the event.
class EventHook final : public QObject {
 public:
  EventHook(QObject* watched, std::function<bool(QEvent*)> hook)
      : QObject(watched), hook_(std::move(hook)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override { return hook_(event); }

 private:
  std::function<bool(QEvent*)> hook_;
};

// Of the characters typed, only digits and "-" go in.
class DigitsAndMinus final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override {
    QString kept;
    int before = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
      const QChar c = input[i];
      if ((c >= u'0' && c <= u'9') || c == u'-') {
        kept += c;
        if (i < position) ++before;
      }
    }
    input = kept;
    position = before;
    return Acceptable;
  }
};

// The design's fallback for a face this machine lacks: a CJK face that is always there.
const QString kCjkFallback = QStringLiteral("WenQuanYi Micro Hei");

// An edit box's content as the system sees it, with CR LF line ends.
QString contentOf(QWidget* widget) {
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
    return plain->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  return {};
}

Answer fallbackFor(Buttons buttons) { return buttons == Buttons::Ok ? Answer::Ok : Answer::No; }

Answer answerOf(QMessageBox& box, Buttons buttons) {
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return fallbackFor(buttons);
  }
}

}  // namespace

struct QtWindow::Unit {
  UnitDefinition definition;
  QWidget* widget = nullptr;  // none for the drop target and the file dialog
  Rect geometry;
  bool enabled = true;
  bool visible = true;
  Text caption;     // every kind but the edit box
  QString lastQt;   // edit box: the content as last set or seen, CR LF line ends
  Text lastText;    // ... and the same in the system's code page
  ListModel* model = nullptr;
  QTableView* view = nullptr;
  TabControl* tabs = nullptr;
};

// A unit operation of another thread, waiting for the window's thread.
struct QtWindow::Pending {
  std::function<void()> run;
  std::function<void()> cancel;
};

// A message box of a worker, which waits for its answer.
struct QtWindow::WorkerBox {
  std::promise<Answer> answer;
  bool answered = false;  // under the window's mutex
  Answer fallback = Answer::Ok;
  QPointer<QMessageBox> widget;
};

QtWindow::QtWindow(CodePage& codePage, QIcon icon)
    : bridge_(codePage),
      icon_(icon.isNull() ? QIcon(QStringLiteral(":/korvane/korvane.png")) : std::move(icon)),
      windowThread_(std::this_thread::get_id()),
      invoker_(new QObject) {}

QtWindow::~QtWindow() {
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }
  cancelWaiting();
  delete tray_;
  delete frame_;
  delete invoker_;
}

bool QtWindow::onWindowThread() const { return std::this_thread::get_id() == windowThread_; }

namespace {

// The worker's side of one handed-over call. It spins briefly before it sleeps: most
// calls are back within microseconds, sooner than a sleeping thread would wake. Both
// sides hold it, since a worker that sees the flag while spinning returns at once, while
// the window's thread may still be signalling.
class Handover {
 public:
  void done() {
    {
      std::lock_guard lock(mutex_);
      done_.store(true, std::memory_order_release);
    }
    woken_.notify_one();
  }
  void wait() {
    for (int spin = 0; spin < 4000; ++spin) {
      if (done_.load(std::memory_order_acquire)) return;
      if (spin > 200) std::this_thread::yield();
    }
    std::unique_lock lock(mutex_);
    woken_.wait(lock, [this] { return done_.load(std::memory_order_acquire); });
  }

 private:
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::condition_variable woken_;
};

}  // namespace

template <typename R>
R QtWindow::call(std::function<R()> work, R fallback) {
  if (onWindowThread()) return ended_ ? fallback : work();
  std::optional<R> result;
  auto handover = std::make_shared<Handover>();
  auto pending = std::make_shared<Pending>();
  // Both write into this frame, which lives until one of them has set the handover.
  pending->run = [&result, &work, handover] {
    result = work();
    handover->done();
  };
  pending->cancel = [&result, &fallback, handover] {
    result = fallback;
    handover->done();
  };
  {
    std::lock_guard lock(mutex_);
    if (ended_) return fallback;
    pending_.insert(pending);
  }
  QMetaObject::invokeMethod(invoker_, [this, pending] { runPending(pending); }, Qt::QueuedConnection);
  handover->wait();
  return std::move(*result);
}

void QtWindow::callVoid(std::function<void()> work) {
  call<bool>(
      [&work] {
        work();
        return true;
      },
      false);
}

void QtWindow::runPending(const std::shared_ptr<Pending>& pending) {
  {
    std::lock_guard lock(mutex_);
    if (pending_.erase(pending) == 0) return;
  }
  if (ended_)
    pending->cancel();
  else
    pending->run();
}

void QtWindow::later(std::function<void()> work) {
  QMetaObject::invokeMethod(
      invoker_,
      [this, work = std::move(work)] {
        if (!ended_) work();
      },
      Qt::QueuedConnection);
}

void QtWindow::cancelWaiting() {
  std::set<std::shared_ptr<Pending>> pending;
  std::set<std::shared_ptr<WorkerBox>> boxes;
  {
    std::lock_guard lock(mutex_);
    pending.swap(pending_);
    boxes = workerBoxes_;
    for (const auto& box : boxes) {
      if (box->answered) continue;
      box->answered = true;
      box->answer.set_value(box->fallback);
    }
  }
  for (const auto& p : pending) p->cancel();
  for (const auto& box : boxes)
    if (box->widget) box->widget->close();
}

std::optional<int> QtWindow::exitCode() const {
  std::lock_guard lock(mutex_);
  return exitCode_;
}

// ---- building ----

void QtWindow::load(const WindowDefinition& definition, Dispatcher dispatcher) {
  definition_ = definition;
  dispatcher_ = std::move(dispatcher);
  windowName_ = definition.name;
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(icon_);
  // The design's 9-point text at 96 dots per inch, whatever the desktop's default size.
  QFont font = QApplication::font();
  font.setPixelSize(12);
  QApplication::setFont(font);

  MainFrame::Hooks hooks;
  hooks.closeRequested = [this] {
    if (!ended_ && raiseClose()) endProgram(0);
  };
  hooks.resized = [this] { windowResized(); };
  hooks.framed = [this] { windowFramed(); };
  hooks.filesDropped = [this](const QStringList& paths) { dropped(paths); };
  frame_ = new MainFrame(std::move(hooks));
  frame_->setWindowTitle(bridge_.toQt(definition.caption));
  frame_->setWindowIcon(icon_);

  auto window = std::make_unique<Unit>();
  window->definition.name = definition.name;
  window->definition.kind = UnitKind::Window;
  window->widget = frame_;
  window->caption = definition.caption;
  units_[definition.name] = std::move(window);

  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
  outer_ = {area.x() + (area.width() - definition.outerWidth) / 2,
            area.y() + (area.height() - definition.outerHeight) / 2, definition.outerWidth,
            definition.outerHeight};
  frame_->move(outer_.left, outer_.top);
  applyWindowSize();

  for (const auto& unit : definition.units) build(unit);

  raise(windowName_, Event::Created);
  raise(windowName_, Event::SizeChanged);
  if (ended_) return;
  windowVisible_ = true;
  frame_->show();
}

QWidget* QtWindow::parentFor(const UnitDefinition& definition) const {
  if (definition.parent.empty()) return frame_;
  const Unit* parent = find(definition.parent);
  if (!parent || !parent->widget) return frame_;
  if (parent->tabs) {
    QWidget* page = parent->tabs->page(definition.page);
    return page ? page : parent->tabs;
  }
  return parent->widget;
}

void QtWindow::build(const UnitDefinition& definition) {
  auto unit = std::make_unique<Unit>();
  Unit& u = *unit;
  u.definition = definition;
  u.geometry = definition.geometry;
  u.enabled = definition.enabled;
  u.visible = definition.visible;
  u.caption = definition.caption;
  QWidget* parent = parentFor(definition);
  const QString caption = bridge_.toQt(definition.caption);
  const Text name = definition.name;

  switch (definition.kind) {
    case UnitKind::Window:
    case UnitKind::DropTarget:
    case UnitKind::FileDialog:
      break;
    case UnitKind::TabControl: {
      QStringList pages;
      for (const auto& page : definition.pages) pages << bridge_.toQt(page);
      u.tabs = new TabControl(pages, parent);
      u.tabs->onUserPick([this, name] { raise(name, Event::PageChanged); });
      u.widget = u.tabs;
      break;
    }
    case UnitKind::Label:
    case UnitKind::TransparentLabel: {
      auto* label = new QLabel(caption, parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      new EventHook(label, [this, name](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
          raise(name, Event::LeftButtonDown);
        return false;
      });
      const bool link = std::any_of(definition_.bindings.begin(), definition_.bindings.end(),
                                    [&](const Binding& b) {
                                      return b.unit == name && b.event == Event::LeftButtonDown;
                                    });
      if (link) label->setCursor(Qt::PointingHandCursor);
      u.widget = label;
      break;
    }
    case UnitKind::Button: {
      auto* button = new QPushButton(caption, parent);
      button->setAutoDefault(false);
      QObject::connect(button, &QPushButton::clicked, invoker_, [this, name] { raise(name, Event::Click); });
      u.widget = button;
      break;
    }
    case UnitKind::EditBox: {
      if (definition.multiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setAcceptDrops(false);
        QObject::connect(edit, &QPlainTextEdit::textChanged, invoker_, [this, name] {
          if (auto* unit = find(name)) editedByUser(*unit);
        });
        u.widget = edit;
      } else {
        auto* edit = new QLineEdit(parent);
        edit->setAcceptDrops(false);
        if (definition.digitsAndMinusOnly) edit->setValidator(new DigitsAndMinus(edit));
        QObject::connect(edit, &QLineEdit::textEdited, invoker_, [this, name] {
          if (auto* unit = find(name)) editedByUser(*unit);
        });
        u.widget = edit;
      }
      u.lastText = definition.caption;
      u.widget->setProperty("korvaneSetting", true);
      if (auto* line = qobject_cast<QLineEdit*>(u.widget)) line->setText(caption);
      if (auto* plain = qobject_cast<QPlainTextEdit*>(u.widget))
        plain->setPlainText(QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
      u.widget->setProperty("korvaneSetting", false);
      u.lastQt = contentOf(u.widget);
      break;
    }
    case UnitKind::GroupBox:
      u.widget = new QGroupBox(caption, parent);
      break;
    case UnitKind::ListView: {
      std::vector<QString> titles;
      for (const auto& column : definition.columns) titles.push_back(bridge_.toQt(column.title));
      auto* view = new QTableView(parent);
      auto* model = new ListModel(bridge_, std::move(titles), view);
      view->setModel(model);
      view->setSelectionBehavior(QAbstractItemView::SelectRows);
      view->setSelectionMode(QAbstractItemView::SingleSelection);
      view->setEditTriggers(QAbstractItemView::NoEditTriggers);
      view->setShowGrid(true);
      view->setSortingEnabled(false);
      view->setWordWrap(false);
      view->setCornerButtonEnabled(false);
      view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
      QPalette colours = view->palette();
      colours.setColor(QPalette::Base, Qt::white);
      colours.setColor(QPalette::Text, Qt::black);
      view->setPalette(colours);
      auto* rows = view->verticalHeader();
      rows->hide();
      rows->setSectionResizeMode(QHeaderView::Fixed);
      rows->setMinimumSectionSize(1);
      rows->setDefaultSectionSize(QFontMetrics(QApplication::font()).height() + 4);
      auto* header = view->horizontalHeader();
      header->setSectionsClickable(definition.headerClickable);
      header->setHighlightSections(false);
      header->setSectionsMovable(false);
      header->setStretchLastSection(false);
      header->setMinimumSectionSize(0);
      header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      for (int c = 0; c < static_cast<int>(definition.columns.size()); ++c)
        header->resizeSection(c, definition.columns[c].width);
      QObject::connect(header, &QHeaderView::sectionClicked, invoker_, [this, name](int column) {
        raise(name, Event::HeaderClick, {{}, column, {}});
      });
      new EventHook(view->viewport(), [this, name, view](QEvent* event) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick) {
          auto* mouse = static_cast<QMouseEvent*>(event);
          if (mouse->button() == Qt::LeftButton && type == QEvent::MouseButtonRelease) {
            raise(name, Event::Click);
            return false;
          }
          if (mouse->button() != Qt::RightButton) return false;
          // A right click selects the row under it, or none over the empty area.
          if (type == QEvent::MouseButtonPress) {
            const QModelIndex at = view->indexAt(mouse->position().toPoint());
            if (at.isValid())
              view->selectionModel()->setCurrentIndex(
                  at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            else
              view->selectionModel()->clearSelection();
          } else if (type == QEvent::MouseButtonRelease) {
            raise(name, Event::RightClick);
          }
          return true;
        }
        if (type == QEvent::ContextMenu) {
          if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
            raise(name, Event::RightClick);
          return true;
        }
        return false;
      });
      u.model = model;
      u.view = view;
      u.widget = view;
      break;
    }
  }

  if (u.widget) {
    if (!definition.fontFace.empty()) {
      QFont font = u.widget->font();
      font.setFamilies({bridge_.toQt(definition.fontFace), kCjkFallback});
      if (definition.fontPixelHeight > 0) font.setPixelSize(definition.fontPixelHeight);
      u.widget->setFont(font);
    }
    u.widget->setGeometry(u.geometry.left, u.geometry.top, std::max(0, u.geometry.width),
                          std::max(0, u.geometry.height));
    u.widget->setEnabled(u.enabled);
    u.widget->setVisible(u.visible);
  }
  units_[name] = std::move(unit);
}

// ---- events ----

void QtWindow::raise(const Text& unit, Event event, EventArgs args, int item) {
  if (ended_ || !dispatcher_) return;
  args.unit = unit;
  for (const auto& binding : definition_.bindings) {
    if (binding.unit != unit || binding.event != event || binding.item != item) continue;
    dispatcher_(binding.handler, args);
    if (ended_) return;
  }
}

bool QtWindow::raiseClose() {
  bool close = true;
  for (const auto& binding : definition_.bindings) {
    if (binding.unit != windowName_ || binding.event != Event::CloseRequested) continue;
    if (dispatcher_ && !dispatcher_(binding.handler, EventArgs{windowName_, 0, {}})) close = false;
    if (ended_) return false;
  }
  return close;
}

void QtWindow::editedByUser(Unit& unit) {
  if (unit.widget->property("korvaneSetting").toBool()) return;
  const QString now = contentOf(unit.widget);
  if (now == unit.lastQt) return;
  unit.lastQt = now;
  unit.lastText = bridge_.fromQt(now);
  raise(unit.definition.name, Event::ContentChanged);
}

Text QtWindow::editText(const Unit& unit) const {
  const QString now = contentOf(unit.widget);
  return now == unit.lastQt ? unit.lastText : bridge_.fromQt(now);
}

void QtWindow::dropped(const QStringList& paths) {
  if (dropTarget_.empty() || paths.isEmpty()) return;
  Text joined;
  if (paths.size() == 1) {
    joined = bridge_.fromQt(paths.front());
  } else {
    for (const QString& path : paths) joined += bridge_.fromQt(path) + "\r\n";
  }
  // As a posted message would: the drag has ended before the handler runs.
  later([this, joined] { raise(dropTarget_, Event::FilesDropped, {{}, 0, joined}); });
}

// ---- the window's size ----

QSize QtWindow::frameExtra() const {
  if (!frame_->isVisible()) return extra_;
  const QSize extra = frame_->frameGeometry().size() - frame_->size();
  return {std::max(0, extra.width()), std::max(0, extra.height())};
}

void QtWindow::applyWindowSize() {
  const QSize client(std::max(1, outer_.width - extra_.width()), std::max(1, outer_.height - extra_.height()));
  if (frame_->size() == client) return;
  sizing_ = true;
  frame_->resize(client);
  sizing_ = false;
}

void QtWindow::windowResized() {
  if (sizing_ || ended_) return;
  const QSize now = frame_->size() + extra_;
  if (now.width() == outer_.width && now.height() == outer_.height) return;
  outer_.width = now.width();
  outer_.height = now.height();
  raise(windowName_, Event::SizeChanged);
}

void QtWindow::windowFramed() {
  // A window manager frames the window only once it is shown; the outer size stays.
  const QSize extra = frameExtra();
  if (extra == extra_) return;
  extra_ = extra;
  applyWindowSize();
}

void QtWindow::setWindowSize(std::optional<int> width, std::optional<int> height) {
  const Rect old = outer_;
  if (width) outer_.width = *width;
  if (height) outer_.height = *height;
  applyWindowSize();
  if (outer_.width != old.width || outer_.height != old.height) raise(windowName_, Event::SizeChanged);
}

// ---- the program's end ----

int QtWindow::runMessageLoop() {
  if (!ended_) {
    looping_ = true;
    const int code = QApplication::exec();
    looping_ = false;
    std::lock_guard lock(mutex_);
    if (!exitCode_) exitCode_ = code;
  }
  std::lock_guard lock(mutex_);
  return exitCode_.value_or(0);
}

void QtWindow::setExitCallback(std::function<void()> callback) {
  callVoid([this, callback = std::move(callback)] { exitCallback_ = callback; });
}

void QtWindow::endProgram(int exitCode) {
  if (!onWindowThread()) {
    callVoid([this, exitCode] { endProgram(exitCode); });
    return;
  }
  if (ended_) return;
  if (exitCallback_) exitCallback_();
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
    exitCode_ = exitCode;
  }
  cancelWaiting();
  if (tray_) tray_->hide();
  // Outside the loop an exit would make every later nested loop return at once.
  if (looping_) QApplication::exit(exitCode);
}

void QtWindow::runOnWindowThread(const std::function<void()>& work) { callVoid(work); }

void QtWindow::postToWindowThread(std::function<void()> work) {
  if (!ended_) later(std::move(work));
}

// ---- units ----

QtWindow::Unit* QtWindow::find(const Text& unit) {
  auto it = units_.find(unit);
  return it == units_.end() ? nullptr : it->second.get();
}

const QtWindow::Unit* QtWindow::find(const Text& unit) const {
  auto it = units_.find(unit);
  return it == units_.end() ? nullptr : it->second.get();
}

ListModel* QtWindow::model(const Text& list) {
  auto* u = find(list);
  return u ? u->model : nullptr;
}

Text QtWindow::caption(const Text& unit) {
  return call<Text>(
      [this, unit]() -> Text {
        const auto* u = find(unit);
        if (!u) return {};
        return u->definition.kind == UnitKind::EditBox ? editText(*u) : u->caption;
      },
      Text());
}

void QtWindow::setCaption(const Text& unit, const Text& text) {
  callVoid([this, unit, text] {
    auto* u = find(unit);
    if (!u) return;
    const QString q = bridge_.toQt(text);
    switch (u->definition.kind) {
      case UnitKind::Window: frame_->setWindowTitle(q); break;
      case UnitKind::Label:
      case UnitKind::TransparentLabel: static_cast<QLabel*>(u->widget)->setText(q); break;
      case UnitKind::Button: static_cast<QPushButton*>(u->widget)->setText(q); break;
      case UnitKind::GroupBox: static_cast<QGroupBox*>(u->widget)->setTitle(q); break;
      case UnitKind::EditBox: {
        u->widget->setProperty("korvaneSetting", true);
        if (auto* line = qobject_cast<QLineEdit*>(u->widget)) line->setText(q);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(u->widget))
          plain->setPlainText(QString(q).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        u->widget->setProperty("korvaneSetting", false);
        u->lastQt = contentOf(u->widget);
        u->lastText = u->lastQt == q ? text : bridge_.fromQt(u->lastQt);
        raise(unit, Event::ContentChanged);
        return;
      }
      default: break;
    }
    u->caption = text;
  });
}

bool QtWindow::isEnabled(const Text& unit) {
  return call<bool>(
      [this, unit] {
        const auto* u = find(unit);
        return u && u->enabled;
      },
      false);
}

void QtWindow::setEnabled(const Text& unit, bool enabled) {
  callVoid([this, unit, enabled] {
    auto* u = find(unit);
    if (!u) return;
    u->enabled = enabled;
    if (u->widget) u->widget->setEnabled(enabled);
  });
}

bool QtWindow::isVisible(const Text& unit) {
  return call<bool>(
      [this, unit] {
        if (unit == windowName_) return windowVisible_;
        const auto* u = find(unit);
        return u && u->visible;
      },
      false);
}

void QtWindow::setVisible(const Text& unit, bool visible) {
  callVoid([this, unit, visible] {
    if (unit == windowName_) {
      if (!frame_) return;
      windowVisible_ = visible;
      frame_->setVisible(visible);
      return;
    }
    auto* u = find(unit);
    if (!u) return;
    u->visible = visible;
    if (u->widget) u->widget->setVisible(visible);
  });
}

Rect QtWindow::geometry(const Text& unit) {
  return call<Rect>(
      [this, unit]() -> Rect {
        if (unit == windowName_ && frame_) return {frame_->x(), frame_->y(), outer_.width, outer_.height};
        const auto* u = find(unit);
        return u ? u->geometry : Rect{};
      },
      Rect{});
}

void QtWindow::setLeft(const Text& unit, int left) {
  callVoid([this, unit, left] {
    if (unit == windowName_) {
      if (frame_) frame_->move(left, frame_->y());
      return;
    }
    auto* u = find(unit);
    if (!u) return;
    u->geometry.left = left;
    if (u->widget) u->widget->move(left, u->geometry.top);
  });
}

void QtWindow::setTop(const Text& unit, int top) {
  callVoid([this, unit, top] {
    if (unit == windowName_) {
      if (frame_) frame_->move(frame_->x(), top);
      return;
    }
    auto* u = find(unit);
    if (!u) return;
    u->geometry.top = top;
    if (u->widget) u->widget->move(u->geometry.left, top);
  });
}

void QtWindow::setWidth(const Text& unit, int width) {
  callVoid([this, unit, width] {
    if (unit == windowName_) {
      if (frame_) setWindowSize(width, std::nullopt);
      return;
    }
    auto* u = find(unit);
    if (!u) return;
    u->geometry.width = width;
    if (u->widget) u->widget->resize(std::max(0, width), std::max(0, u->geometry.height));
  });
}

void QtWindow::setHeight(const Text& unit, int height) {
  callVoid([this, unit, height] {
    if (unit == windowName_) {
      if (frame_) setWindowSize(std::nullopt, height);
      return;
    }
    auto* u = find(unit);
    if (!u) return;
    u->geometry.height = height;
    if (u->widget) u->widget->resize(std::max(0, u->geometry.width), std::max(0, height));
  });
}

int QtWindow::currentPage(const Text& tabs) {
  return call<int>(
      [this, tabs] {
        const auto* u = find(tabs);
        return u && u->tabs ? u->tabs->currentIndex() : 0;
      },
      0);
}

void QtWindow::setCurrentPage(const Text& tabs, int page) {
  callVoid([this, tabs, page] {
    auto* u = find(tabs);
    if (u && u->tabs && page >= 0 && page < u->tabs->count()) u->tabs->setPageQuietly(page);
  });
}

// ---- list views ----

int QtWindow::rowCount(const Text& list) {
  return call<int>(
      [this, list] {
        auto* m = model(list);
        return m ? m->rows() : 0;
      },
      0);
}

int QtWindow::appendRow(const Text& list) {
  return call<int>(
      [this, list] {
        auto* m = model(list);
        return m ? m->appendRow() : -1;
      },
      -1);
}

void QtWindow::insertRow(const Text& list, int index) {
  callVoid([this, list, index] {
    if (auto* m = model(list)) m->insertRowAt(index);
  });
}

void QtWindow::deleteAllRows(const Text& list) {
  callVoid([this, list] {
    if (auto* m = model(list)) m->removeAll();
  });
}

Text QtWindow::cell(const Text& list, int row, int column) {
  return call<Text>(
      [this, list, row, column] {
        auto* m = model(list);
        return m ? m->cell(row, column) : Text();
      },
      Text());
}

void QtWindow::setCell(const Text& list, int row, int column, const Text& text) {
  callVoid([this, list, row, column, &text] {
    if (auto* m = model(list)) m->setCell(row, column, text);
  });
}

int QtWindow::columnWidth(const Text& list, int column) {
  return call<int>(
      [this, list, column] {
        auto* u = find(list);
        if (!u || !u->view || column < 0 || column >= u->model->columnCount()) return 0;
        return u->view->horizontalHeader()->sectionSize(column);
      },
      0);
}

void QtWindow::setColumnWidth(const Text& list, int column, int width) {
  callVoid([this, list, column, width] {
    auto* u = find(list);
    if (u && u->view && column >= 0 && column < u->model->columnCount())
      u->view->horizontalHeader()->resizeSection(column, std::max(0, width));
  });
}

int QtWindow::currentRow(const Text& list) {
  return call<int>(
      [this, list] {
        auto* u = find(list);
        if (!u || !u->view) return -1;
        const QModelIndexList rows = u->view->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
      },
      -1);
}

void QtWindow::setCurrentRow(const Text& list, int row) {
  callVoid([this, list, row] {
    auto* u = find(list);
    if (!u || !u->view) return;
    auto* selection = u->view->selectionModel();
    if (row >= 0 && row < u->model->rows())
      selection->setCurrentIndex(u->model->index(row, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
      selection->clearSelection();
  });
}

std::uint32_t QtWindow::itemValue(const Text& list, int row) {
  return call<std::uint32_t>(
      [this, list, row]() -> std::uint32_t {
        auto* m = model(list);
        return m ? m->itemValue(row) : 0;
      },
      0u);
}

void QtWindow::setItemValue(const Text& list, int row, std::uint32_t value) {
  callVoid([this, list, row, value] {
    if (auto* m = model(list)) m->setItemValue(row, value);
  });
}

void QtWindow::sortRows(const Text& list, const RowCompare& compare, std::uint32_t param) {
  callVoid([this, list, &compare, param] {
    if (auto* m = model(list)) m->sortRows(compare, param);
  });
}

// ---- desktop ----

void QtWindow::bringToFront() {
  callVoid([this] {
    if (!frame_ || !windowVisible_) return;
    frame_->raise();
    frame_->activateWindow();
  });
}

Point QtWindow::cursorPosition() {
  return call<Point>(
      [] {
        const QPoint at = QCursor::pos();
        return Point{at.x(), at.y()};
      },
      Point{});
}

void QtWindow::popupMenu(const Text& menu, Point corner, MenuAnchor anchor,
                         const MenuShowing& showing) {
  callVoid([this, menu, corner, anchor, &showing] {
    const MenuDefinition* definition = nullptr;
    for (const auto& m : definition_.menus)
      if (m.name == menu) definition = &m;
    if (!definition) return;
    QMenu popup;
    std::map<QAction*, int> items;
    for (int i = 0; i < static_cast<int>(definition->items.size()); ++i) {
      const auto& item = definition->items[i];
      if (item.separator) {
        popup.addSeparator();
        continue;
      }
      if (showing.hidden.count(item.caption)) continue;
      QAction* action = popup.addAction(bridge_.toQt(item.caption));
      action->setEnabled(!showing.disabled.count(item.caption));
      items[action] = i;
    }
    const QSize size = popup.sizeHint();
    QPoint at(corner.x, corner.y);
    if (anchor == MenuAnchor::TopRight) at.rx() -= size.width();
    const QScreen* screen = QGuiApplication::screenAt(QPoint(corner.x, corner.y));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
      const QRect area = screen->availableGeometry();
      at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
      at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    }
    QAction* chosen = popup.exec(at);
    const auto it = items.find(chosen);
    if (it == items.end()) return;
    const int index = it->second;
    later([this, menu, index] { raise(menu, Event::Click, {}, index); });
  });
}

bool QtWindow::trayAvailable() {
  return call<bool>([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, false);
}

void QtWindow::setTrayIcon(const Text& tip) {
  callVoid([this, tip] {
    if (!tray_) {
      tray_ = new QSystemTrayIcon(icon_);
      QObject::connect(tray_, &QSystemTrayIcon::activated, invoker_,
                       [this](QSystemTrayIcon::ActivationReason reason) {
                         int kind = 0;
                         if (reason == QSystemTrayIcon::Trigger) kind = 1;
                         if (reason == QSystemTrayIcon::DoubleClick) kind = 2;
                         if (reason == QSystemTrayIcon::Context) kind = 3;
                         if (kind) raise(windowName_, Event::TrayIcon, {{}, kind, {}});
                       });
    }
    tray_->setToolTip(bridge_.toQt(tip));
    tray_->show();
  });
}

void QtWindow::removeTrayIcon() {
  callVoid([this] {
    if (tray_) tray_->hide();
  });
}

void QtWindow::registerDropTarget(const Text& dropTarget) {
  callVoid([this, dropTarget] {
    dropTarget_ = dropTarget;
    if (frame_) frame_->acceptFiles(!dropTarget.empty());
  });
}

std::optional<Text> QtWindow::showOpenFileDialog(const Text&, const Text& filter,
                                                 const Text& initialFolder) {
  return call<std::optional<Text>>(
      [this, filter, initialFolder]() -> std::optional<Text> {
        const QString chosen = QFileDialog::getOpenFileName(
            windowVisible_ ? frame_ : nullptr, QString(), bridge_.toQt(initialFolder),
            qtNameFilters(bridge_.toQt(filter)));
        if (chosen.isEmpty() || ended_) return std::nullopt;
        return bridge_.fromQt(chosen);
      },
      std::nullopt);
}

// ---- message boxes ----

namespace {

QMessageBox* makeBox(const QString& text, const QString& title, Buttons buttons) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, title, text,
                              buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No);
  if (auto* ok = box->button(QMessageBox::Ok)) ok->setText(QStringLiteral(u"确定"));
  if (auto* yes = box->button(QMessageBox::Yes)) yes->setText(QStringLiteral(u"是(&Y)"));
  if (auto* no = box->button(QMessageBox::No)) no->setText(QStringLiteral(u"否(&N)"));
  return box;
}

}  // namespace

Answer QtWindow::show(const Text& text, const Text& title, Buttons buttons) {
  if (ended_) return fallbackFor(buttons);
  if (onWindowThread()) return showOnWindowThread(text, title, buttons);
  auto box = std::make_shared<WorkerBox>();
  box->fallback = fallbackFor(buttons);
  auto answer = box->answer.get_future();
  {
    std::lock_guard lock(mutex_);
    if (ended_) return box->fallback;
    workerBoxes_.insert(box);
  }
  later([this, text, title, buttons, box] { openWorkerBox(text, title, buttons, box); });
  const Answer result = answer.get();
  std::lock_guard lock(mutex_);
  workerBoxes_.erase(box);
  return result;
}

Answer QtWindow::showOnWindowThread(const Text& text, const Text& title, Buttons buttons) {
  std::unique_ptr<QMessageBox> box(makeBox(bridge_.toQt(text), bridge_.toQt(title), buttons));
  box->exec();
  if (ended_) return fallbackFor(buttons);
  return answerOf(*box, buttons);
}

void QtWindow::openWorkerBox(const Text& text, const Text& title, Buttons buttons,
                             std::shared_ptr<WorkerBox> box) {
  // Not modal: it keeps its worker waiting and leaves the window to the user.
  auto* widget = makeBox(bridge_.toQt(text), bridge_.toQt(title), buttons);
  widget->setAttribute(Qt::WA_DeleteOnClose);
  widget->setWindowModality(Qt::NonModal);
  box->widget = widget;
  QObject::connect(widget, &QDialog::finished, invoker_, [this, widget, box, buttons] {
    const Answer answer = answerOf(*widget, buttons);
    std::lock_guard lock(mutex_);
    if (box->answered) return;
    box->answered = true;
    box->answer.set_value(answer);
  });
  widget->show();
}

std::vector<QMessageBox*> QtWindow::workerBoxes() const {
  std::vector<QMessageBox*> open;
  std::lock_guard lock(mutex_);
  for (const auto& box : workerBoxes_)
    if (box->widget && box->widget->isVisible()) open.push_back(box->widget);
  return open;
}

// ---- clipboard and shell ----

bool QtWindow::setText(const Text& text) {
  return call<bool>(
      [this, &text] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return false;
        clipboard->setText(bridge_.toQt(text));
        return true;
      },
      false);
}

void QtWindow::exploreFolder(const Text& folder) {
  callVoid([this, &folder] {
    if (folder.empty()) return;
    const QString path = QFileInfo(bridge_.toQt(folder)).absoluteFilePath();
    QProcess::startDetached(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)});
  });
}

void QtWindow::openUrl(const Text& url) {
  callVoid([this, &url] {
    const QUrl address(bridge_.toQt(url), QUrl::StrictMode);
    // Web pages only: the opener would run anything else that it knows how to open.
    if (!address.isValid() || (address.scheme() != u"http" && address.scheme() != u"https")) return;
    QProcess::startDetached(QStringLiteral("xdg-open"), {address.toString(QUrl::FullyEncoded)});
  });
}

// ---- for tests ----

QWidget* QtWindow::widget(const Text& unit) const {
  const auto* u = find(unit);
  return u ? u->widget : nullptr;
}

QWidget* QtWindow::mainWidget() const { return frame_; }

QTableView* QtWindow::listView(const Text& list) const {
  const auto* u = find(list);
  return u ? u->view : nullptr;
}

}  // namespace korvane::platform::qt
