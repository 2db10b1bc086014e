/*
 * Serves packed rows to Qt's table views and lets the program edit and sort them. Reads and writes
 * check their row and column first, so a position outside the table gives an empty result or does
 * nothing. Changes to the rows are wrapped in the model's begin and end signals, which keep
 * attached views in step. Sorting also remaps the persistent indexes that views hold.
 */
#include "platform/qt/list_model.h"

#include <algorithm>
#include <numeric>

namespace korvane::platform::qt {

// The column count is taken from titles_, which therefore has to be declared before columns_. The
// bridge is kept by reference and must outlive the model.
ListModel::ListModel(const TextBridge& bridge, std::vector<QString> titles, QObject* parent)
    : QAbstractTableModel(parent),
      bridge_(bridge),
      titles_(std::move(titles)),
      columns_(static_cast<int>(titles_.size())) {}

int ListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells in a table have no children.
  return parent.isValid() ? 0 : rows();
}

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

bool ListModel::has(int row, int column) const {
  return row >= 0 && row < rows() && column >= 0 && column < columns_;
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!has(index.row(), index.column())) return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
    return bridge_.toQt(rows_[static_cast<std::size_t>(index.row())].cell(index.column()));
  return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
  if (role == Qt::DisplayRole) return titles_[static_cast<std::size_t>(section)];
  return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int ListModel::appendRow() {
  const int row = rows();
  beginInsertRows({}, row, row);
  rows_.emplace_back();
  endInsertRows();
  return row;
}

void ListModel::insertRowAt(int index) {
  // With 3 rows, index 9 inserts at the end and index -1 at the front.
  index = std::clamp(index, 0, rows());
  beginInsertRows({}, index, index);
  rows_.emplace(rows_.begin() + index);
  endInsertRows();
}

void ListModel::removeAll() {
  beginResetModel();
  std::vector<PackedRow>().swap(rows_);  // a closed list gives its memory back
  endResetModel();
}

Text ListModel::cell(int row, int column) const {
  if (!has(row, column)) return {};
  return rows_[static_cast<std::size_t>(row)].cell(column);
}

void ListModel::setCell(int row, int column, const Text& text) {
  if (!has(row, column)) return;
  // The views are told only when the row reports that the cell was set.
  if (!rows_[static_cast<std::size_t>(row)].setCell(column, text)) return;
  const QModelIndex at = index(row, column);
  emit dataChanged(at, at, {Qt::DisplayRole});
}

std::uint32_t ListModel::itemValue(int row) const {
  // A missing row gives 0, just like a row whose value is 0.
  return row >= 0 && row < rows() ? rows_[static_cast<std::size_t>(row)].value() : 0;
}

void ListModel::setItemValue(int row, std::uint32_t value) {
  // No view shows this value, so none is notified.
  if (row >= 0 && row < rows()) rows_[static_cast<std::size_t>(row)].setValue(value);
}

void ListModel::sortRows(const RowCompare& compare, std::uint32_t param) {
  const std::size_t n = rows_.size();
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  // Sorts row numbers, not rows, so that the comparison reads rows still in their places and each
  // row moves once afterwards.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return compare(rows_[a].value(), rows_[b].value(), param) < 0;
  });

  // Has to come before any row moves, so that views can store their positions as persistent
  // indexes.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<PackedRow> sorted;
  sorted.reserve(n);
  std::vector<int> newRow(n);
  for (std::size_t to = 0; to < n; ++to) {
    const std::size_t from = order[to];
    // The inverse of order: values 30, 10, 20 give order 1, 2, 0 and newRow 2, 0, 1, so old row 0
    // is now row 2.
    newRow[from] = static_cast<int>(to);
    sorted.push_back(std::move(rows_[from]));
  }
  rows_.swap(sorted);
  // Selection and current row live in these indexes. Invalid ones stay invalid, which keeps both
  // lists the same length.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& i : before)
    after << (i.isValid() && i.row() < static_cast<int>(n) ? index(newRow[static_cast<std::size_t>(i.row())], i.column())
                                                            : QModelIndex());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace korvane::platform::qt
