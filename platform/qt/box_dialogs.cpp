/*
 * Shows a message box from any thread and returns its answer. On the window's thread the box runs
 * its own modal loop; for a worker, the widget's creation is queued to the window's thread and the
 * worker blocks on a future. That future is settled by the box's finished signal or by the release
 * callback, whichever comes first. The set of worker boxes is shared between threads under the
 * mutex.
 */
#include "platform/qt/box_dialogs.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <atomic>
#include <future>

namespace korvane::platform::qt {
namespace {

Answer fallbackFor(Buttons buttons) { return buttons == Buttons::Ok ? Answer::Ok : Answer::No; }

Answer answerOf(QMessageBox& box, Buttons buttons) {
  // A box closed with no button recorded matches none of the cases and takes the fallback.
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return fallbackFor(buttons);
  }
}

QMessageBox* makeBox(const QString& text, const QString& title, Buttons buttons) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, title, text,
                              buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No);
  if (auto* ok = box->button(QMessageBox::Ok)) ok->setText(QStringLiteral(u"确定"));
  if (auto* yes = box->button(QMessageBox::Yes)) yes->setText(QStringLiteral(u"是(&Y)"));
  if (auto* no = box->button(QMessageBox::No)) no->setText(QStringLiteral(u"否(&N)"));
  return box;
}

}  // namespace

// A worker's box, which its worker waits for: the first answer counts, the user's or the
// program's end.
struct BoxDialogs::WorkerBox {
  std::promise<Answer> answer;
  std::atomic<bool> answered{false};
  Answer fallback = Answer::Ok;
  QPointer<QMessageBox> widget;  // the window's thread only

  void settle(Answer given) {
    // The exchange lets one caller through; a second set_value on the same promise would throw.
    if (!answered.exchange(true)) answer.set_value(given);
  }
};

BoxDialogs::BoxDialogs(const TextBridge& bridge, WindowThread& thread) : bridge_(bridge), thread_(thread) {}

Answer BoxDialogs::show(const Text& text, const Text& title, Buttons buttons) {
  if (thread_.ended()) return fallbackFor(buttons);
  return thread_.onIt() ? showHere(text, title, buttons) : showForWorker(text, title, buttons);
}

Answer BoxDialogs::showHere(const Text& text, const Text& title, Buttons buttons) {
  std::unique_ptr<QMessageBox> box(makeBox(bridge_.toQt(text), bridge_.toQt(title), buttons));
  box->exec();
  // The loop may have returned because the program is ending, so that is checked before the button
  // counts.
  if (thread_.ended()) return fallbackFor(buttons);
  return answerOf(*box, buttons);
}

Answer BoxDialogs::showForWorker(const Text& text, const Text& title, Buttons buttons) {
  auto box = std::make_shared<WorkerBox>();
  box->fallback = fallbackFor(buttons);
  auto answer = box->answer.get_future();
  auto waiter = std::make_shared<Waiter>();
  waiter->release = [box] {
    // Settling comes before closing: close() emits finished, and its handler would otherwise
    // answer first.
    box->settle(box->fallback);
    if (box->widget) box->widget->close();
  };
  // Enlisting precedes queueing, so a worker never waits without a way to be released; if refused,
  // no box is opened.
  if (!thread_.enlist(waiter)) return box->fallback;
  {
    std::lock_guard lock(mutex_);
    workerBoxes_.insert(box);
  }
  thread_.later([this, text, title, buttons, box] { open(text, title, buttons, box); });
  // Waits without holding the mutex, so the list of boxes stays readable meanwhile.
  const Answer result = answer.get();
  thread_.discharge(waiter);
  std::lock_guard lock(mutex_);
  workerBoxes_.erase(box);
  return result;
}

void BoxDialogs::open(const Text& text, const Text& title, Buttons buttons,
                      const std::shared_ptr<WorkerBox>& box) {
  // Not modal: it keeps its worker waiting and leaves the window to the user.
  auto* widget = makeBox(bridge_.toQt(text), bridge_.toQt(title), buttons);
  widget->setAttribute(Qt::WA_DeleteOnClose);
  widget->setWindowModality(Qt::NonModal);
  box->widget = widget;
  // The connection shares ownership of the state, and the signal comes from the widget itself, so
  // both exist when it runs.
  QObject::connect(widget, &QDialog::finished, thread_.context(),
                   [widget, box, buttons] { box->settle(answerOf(*widget, buttons)); });
  widget->show();
}

std::vector<QMessageBox*> BoxDialogs::workerBoxes() const {
  std::vector<QMessageBox*> open;
  std::lock_guard lock(mutex_);
  // A closed box stays in the set until its worker wakes, hence the test for a visible widget.
  for (const auto& box : workerBoxes_)
    if (box->widget && box->widget->isVisible()) open.push_back(box->widget);
  return open;
}

}  // namespace korvane::platform::qt
