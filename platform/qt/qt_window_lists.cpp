/*
 * Reads and changes the rows, columns and selection of the lists, each call on the window's thread
 * while the caller waits. Cells, rows and item values go through the list's model; column widths
 * and the selection belong to its view. A read of an unknown list gives the same value as the
 * fallback passed to thread_.call, so callers have one "nothing" value to test for in each method.
 */
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "platform/qt/list_model.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/unit.h"

namespace korvane::platform::qt {

int QtWindow::rowCount(const Text& list) {
  return thread_.call<int>(
      [this, &list] {
        const ListModel* m = model(list);
        return m ? m->rows() : 0;
      },
      0);
}

int QtWindow::appendRow(const Text& list) {
  return thread_.call<int>(
      [this, &list] {
        ListModel* m = model(list);
        // Row indexes start at 0, so -1 cannot be mistaken for a new row.
        return m ? m->appendRow() : -1;
      },
      -1);
}

void QtWindow::insertRow(const Text& list, int index) {
  thread_.callVoid([this, &list, index] {
    if (ListModel* m = model(list)) m->insertRowAt(index);
  });
}

void QtWindow::deleteAllRows(const Text& list) {
  thread_.callVoid([this, &list] {
    if (ListModel* m = model(list)) m->removeAll();
  });
}

Text QtWindow::cell(const Text& list, int row, int column) {
  return thread_.call<Text>(
      [this, &list, row, column] {
        const ListModel* m = model(list);
        return m ? m->cell(row, column) : Text();
      },
      Text());
}

void QtWindow::setCell(const Text& list, int row, int column, const Text& text) {
  thread_.callVoid([this, &list, row, column, &text] {
    if (ListModel* m = model(list)) m->setCell(row, column, text);
  });
}

int QtWindow::columnWidth(const Text& list, int column) {
  return thread_.call<int>(
      [this, &list, column] {
        const Unit* u = unitOrFault(list);
        // A unit with a view must have a model too: the model is used here without a check of its
        // own. A column out of range reads as width 0.
        if (!u || !u->view || column < 0 || column >= u->model->columnCount()) return 0;
        return u->view->horizontalHeader()->sectionSize(column);
      },
      0);
}

void QtWindow::setColumnWidth(const Text& list, int column, int width) {
  thread_.callVoid([this, &list, column, width] {
    const Unit* u = unitOrFault(list);
    // A column out of range is ignored, and a negative width counts as 0: -5 gives a column of no
    // width.
    if (u && u->view && column >= 0 && column < u->model->columnCount())
      u->view->horizontalHeader()->resizeSection(column, std::max(0, width));
  });
}

int QtWindow::currentRow(const Text& list) {
  return thread_.call<int>(
      [this, &list] {
        const Unit* u = unitOrFault(list);
        if (!u || !u->view) return -1;
        // The selection is read, not the view's current index, because clearSelection in
        // setCurrentRow leaves that index where it was.
        const QModelIndexList rows = u->view->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
      },
      -1);
}

void QtWindow::setCurrentRow(const Text& list, int row) {
  thread_.callVoid([this, &list, row] {
    const Unit* u = unitOrFault(list);
    if (!u || !u->view) return;
    auto* selection = u->view->selectionModel();
    // A row outside the list clears the selection: with three rows, 0 to 2 select a row, while -1
    // and 3 select none.
    if (row >= 0 && row < u->model->rows())
      selection->setCurrentIndex(u->model->index(row, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
      selection->clearSelection();
  });
}

std::uint32_t QtWindow::itemValue(const Text& list, int row) {
  return thread_.call<std::uint32_t>(
      [this, &list, row]() -> std::uint32_t {
        const ListModel* m = model(list);
        // A stored value of 0 reads the same as a list that is unknown.
        return m ? m->itemValue(row) : 0;
      },
      0u);
}

void QtWindow::setItemValue(const Text& list, int row, std::uint32_t value) {
  thread_.callVoid([this, &list, row, value] {
    if (ListModel* m = model(list)) m->setItemValue(row, value);
  });
}

void QtWindow::sortRows(const Text& list, const RowCompare& compare, std::uint32_t param) {
  // The comparison is taken by reference, which holds because callVoid returns only after the work
  // is over.
  thread_.callVoid([this, &list, &compare, param] {
    if (ListModel* m = model(list)) m->sortRows(compare, param);
  });
}

}  // namespace korvane::platform::qt
