#pragma once
// The monitor window's rows: the last strokes of a watch, newest last, at most
// ROW_LIMIT of them. Consecutive movements of a mouse are one row that sums
// them; a note row tells of lines dropped. A row's text is made only when the
// view shows or copies it, so any rate of strokes costs the view the same.

#include <QAbstractTableModel>
#include <cstdint>
#include <deque>
#include <optional>

#include "monitor_words/stroke_cells.h"
#include "monitor/stroke_fields.h"

class MonitorRows : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int ROW_LIMIT = 1000;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The strokes taken since the last call, oldest first, and how many lines
    // were dropped after them.
    void add(const std::vector<decoded_stroke>& strokes, std::uint64_t dropped);
    void clear();
    // Every cell and title again, in the language now in use.
    void retranslate();
    // Every row, its cells a tab apart, one row a line.
    QString text() const;

private:
    struct row {
        decoded_stroke stroke;
        int moves = 1;              // movements summed into it
        std::uint64_t dropped = 0;  // a note row when not 0
        mutable std::optional<stroke_cells> cells;
    };

    std::deque<row> rows_;

    const stroke_cells& cells_of_row(const row& shown) const;
    static bool merges(const row& into, const decoded_stroke& stroke);
    static void merge(row& into, const decoded_stroke& stroke);
};
