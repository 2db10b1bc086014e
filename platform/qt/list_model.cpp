#include "platform/qt/list_model.h"

#include <algorithm>
#include <numeric>

namespace korvane::platform::qt {

ListModel::ListModel(const TextBridge& bridge, std::vector<QString> titles, QObject* parent)
    : QAbstractTableModel(parent),
      bridge_(bridge),
      titles_(std::move(titles)),
      columns_(static_cast<int>(titles_.size())) {}

int ListModel::rowCount(const QModelIndex& parent) const {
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
    return bridge_.toQt(cells_[static_cast<std::size_t>(index.row()) * columns_ + index.column()]);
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
  cells_.resize(cells_.size() + columns_);
  values_.push_back(0);
  endInsertRows();
  return row;
}

void ListModel::insertRowAt(int index) {
  index = std::clamp(index, 0, rows());
  beginInsertRows({}, index, index);
  cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(index) * columns_, columns_, Text());
  values_.insert(values_.begin() + index, 0);
  endInsertRows();
}

void ListModel::removeAll() {
  beginResetModel();
  cells_.clear();
  values_.clear();
  endResetModel();
}

Text ListModel::cell(int row, int column) const {
  if (!has(row, column)) return {};
  return cells_[static_cast<std::size_t>(row) * columns_ + column];
}

void ListModel::setCell(int row, int column, const Text& text) {
  if (!has(row, column)) return;
  auto& slot = cells_[static_cast<std::size_t>(row) * columns_ + column];
  if (slot == text) return;
  slot = text;
  const QModelIndex at = index(row, column);
  emit dataChanged(at, at, {Qt::DisplayRole});
}

std::uint32_t ListModel::itemValue(int row) const {
  return row >= 0 && row < rows() ? values_[static_cast<std::size_t>(row)] : 0;
}

void ListModel::setItemValue(int row, std::uint32_t value) {
  if (row >= 0 && row < rows()) values_[static_cast<std::size_t>(row)] = value;
}

void ListModel::sortRows(const RowCompare& compare, std::uint32_t param) {
  const std::size_t n = values_.size();
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return compare(values_[a], values_[b], param) < 0;
  });

  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<Text> cells(cells_.size());
  std::vector<std::uint32_t> values(n);
  std::vector<int> newRow(n);
  for (std::size_t to = 0; to < n; ++to) {
    const std::size_t from = order[to];
    newRow[from] = static_cast<int>(to);
    values[to] = values_[from];
    std::move(cells_.begin() + static_cast<std::ptrdiff_t>(from * columns_),
              cells_.begin() + static_cast<std::ptrdiff_t>((from + 1) * columns_),
              cells.begin() + static_cast<std::ptrdiff_t>(to * columns_));
  }
  cells_.swap(cells);
  values_.swap(values);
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
