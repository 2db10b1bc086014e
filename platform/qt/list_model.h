#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "platform/qt/packed_row.h"
#include "platform/qt/text_bridge.h"
#include "platform/window_runtime.h"

namespace korvane::platform::qt {

// The rows of one report-style list view. Cells stay in the system's code page, packed a
// row to a buffer, and are converted only when a view paints them, so that lists of any
// length fill cheaply and hold little more than their text.
class ListModel final : public QAbstractTableModel {
 public:
  ListModel(const TextBridge& bridge, std::vector<QString> titles, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int rows() const { return static_cast<int>(rows_.size()); }
  int appendRow();
  void insertRowAt(int index);
  void removeAll();
  Text cell(int row, int column) const;
  void setCell(int row, int column, const Text& text);
  std::uint32_t itemValue(int row) const;
  void setItemValue(int row, std::uint32_t value);
  // Moves whole rows into the order that `compare` gives, equal rows keeping theirs;
  // the selection travels with its row.
  void sortRows(const RowCompare& compare, std::uint32_t param);

 private:
  bool has(int row, int column) const;

  const TextBridge& bridge_;
  std::vector<QString> titles_;
  int columns_;
  std::vector<PackedRow> rows_;
};

}  // namespace korvane::platform::qt
