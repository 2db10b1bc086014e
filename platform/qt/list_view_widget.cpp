/*
 * Builds a list unit from a table view and its model, and turns header clicks, mouse clicks and
 * the menu key into the program's events. Mouse input is caught by a filter on the viewport before
 * the view sees it. Left clicks pass on to the view afterwards, while right clicks are handled
 * here entirely. The model must be attached before the header is set up, since only then do its
 * columns exist.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include "platform/qt/event_hook.h"
#include "platform/qt/list_model.h"
#include "platform/qt/unit_widgets.h"

namespace korvane::platform::qt {
namespace {

// A report-style list: whole rows selected one at a time, a grid, black on white.
void styleView(QTableView& view) {
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setShowGrid(true);
  // Rows are ordered through the model's own sort; a header click is just reported.
  view.setSortingEnabled(false);
  view.setWordWrap(false);
  view.setCornerButtonEnabled(false);
  view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Fixed colours keep the list black on white under a dark desktop theme too.
  QPalette colours = view.palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, Qt::black);
  view.setPalette(colours);
  auto* rows = view.verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  // The minimum is lowered first so that it cannot hold the row height up; a font 16 pixels high
  // gives rows of 20.
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(QFontMetrics(QApplication::font()).height() + 4);
}

void setUpHeader(QHeaderView& header, const UnitDefinition& definition, const UnitHooks& hooks) {
  header.setSectionsClickable(definition.headerClickable);
  header.setHighlightSections(false);
  header.setSectionsMovable(false);
  header.setStretchLastSection(false);
  // Lets a column be as narrow as its definition says, even 0 wide.
  header.setMinimumSectionSize(0);
  header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int c = 0; c < static_cast<int>(definition.columns.size()); ++c)
    header.resizeSection(c, definition.columns[c].width);
  // The callback is copied into the connection, which lasts longer than the hooks passed in.
  QObject::connect(&header, &QHeaderView::sectionClicked, hooks.context,
                   [raise = hooks.raise](int column) { raise(Event::HeaderClick, {{}, column, {}}); });
}

// A right click selects the row under it, or none over the empty area, and reports on
// its release; the view's own handling of the right button is swallowed.
bool rightButton(QTableView& view, QEvent::Type type, QMouseEvent& mouse, const UnitHooks& hooks) {
  // Selecting on the press means that the handler called on the release already finds the row
  // selected.
  if (type == QEvent::MouseButtonPress) {
    const QModelIndex at = view.indexAt(mouse.position().toPoint());
    if (at.isValid())
      view.selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
      view.selectionModel()->clearSelection();
  } else if (type == QEvent::MouseButtonRelease) {
    hooks.raise(Event::RightClick, {});
  }
  // A right double click arrives here as well and is swallowed without an event of its own.
  return true;
}

void watchClicks(QTableView& view, const UnitHooks& hooks) {
  // The viewport owns the hook, so the two go together and nothing has to delete it.
  new EventHook(view.viewport(), [&view, hooks](QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Raised on each release, so a double click gives two Click events. Returning false lets the
      // view finish its own handling.
      if (mouse->button() == Qt::LeftButton && type == QEvent::MouseButtonRelease) {
        hooks.raise(Event::Click, {});
        return false;
      }
      return mouse->button() == Qt::RightButton && rightButton(view, type, *mouse, hooks);
    }
    // A menu request by mouse is dropped because the button's release has already reported it; one
    // from the keyboard has no release and is reported here.
    if (type == QEvent::ContextMenu) {
      if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
        hooks.raise(Event::RightClick, {});
      return true;
    }
    return false;
  });
}

}  // namespace

Unit listViewUnit(const UnitDefinition& definition, QWidget* parent, const TextBridge& bridge,
                  const UnitHooks& hooks) {
  std::vector<QString> titles;
  for (const auto& column : definition.columns) titles.push_back(bridge.toQt(column.title));
  auto* view = new QTableView(parent);
  // The view is the model's parent and deletes it.
  auto* model = new ListModel(bridge, std::move(titles), view);
  view->setModel(model);
  styleView(*view);
  setUpHeader(*view->horizontalHeader(), definition, hooks);
  watchClicks(*view, hooks);
  Unit unit;
  unit.model = model;
  unit.view = view;
  unit.widget = view;
  return unit;
}

}  // namespace korvane::platform::qt
