#include "monitor_rows.h"

#include <QStringList>

int MonitorRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MonitorRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : CELL_COUNT; }

QVariant MonitorRows::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    const row& shown = rows_[static_cast<std::size_t>(index.row())];
    if (shown.dropped != 0) return index.column() == 0 ? dropped_text(shown.dropped) : QString();
    return cells_of_row(shown)[static_cast<std::size_t>(index.column())];
}

QVariant MonitorRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= CELL_COUNT) return {};
    return cell_title(section);
}

const stroke_cells& MonitorRows::cells_of_row(const row& shown) const {
    if (!shown.cells) shown.cells = cells_of(shown.stroke, shown.moves);
    return *shown.cells;
}

// A relative movement alone, on the slot of a row that is one too.
bool MonitorRows::merges(const row& into, const decoded_stroke& stroke) {
    const auto* move = std::get_if<mouse_fields>(&stroke.fields);
    const auto* sum = std::get_if<mouse_fields>(&into.stroke.fields);
    return into.dropped == 0 && move != nullptr && sum != nullptr && move->only_moves() && sum->only_moves() &&
           !move->absolute && !sum->absolute && move->flags == sum->flags && stroke.slot == into.stroke.slot;
}

void MonitorRows::merge(row& into, const decoded_stroke& stroke) {
    auto& sum = std::get<mouse_fields>(into.stroke.fields);
    const auto& move = std::get<mouse_fields>(stroke.fields);
    sum.x += move.x;
    sum.y += move.y;
    sum.information = move.information;
    into.stroke.t_ms = stroke.t_ms;
    ++into.moves;
    into.cells.reset();
}

void MonitorRows::add(const std::vector<decoded_stroke>& strokes, std::uint64_t dropped) {
    const int before = rowCount();
    bool last_changed = false;
    std::deque<row> added;
    for (const decoded_stroke& stroke : strokes) {
        row* last = !added.empty() ? &added.back() : rows_.empty() ? nullptr : &rows_.back();
        if (last != nullptr && merges(*last, stroke)) {
            merge(*last, stroke);
            last_changed = last_changed || added.empty();
            continue;
        }
        added.push_back(row{stroke, 1, 0, std::nullopt});
        if (added.size() > ROW_LIMIT) added.pop_front();
    }
    if (dropped != 0) {
        added.push_back(row{decoded_stroke{}, 1, dropped, std::nullopt});
        if (added.size() > ROW_LIMIT) added.pop_front();
    }
    if (last_changed) emit dataChanged(index(before - 1, 0), index(before - 1, CELL_COUNT - 1));
    if (added.empty()) return;
    const int excess = before + static_cast<int>(added.size()) - ROW_LIMIT;
    if (excess > 0) {
        beginRemoveRows(QModelIndex(), 0, excess - 1);
        rows_.erase(rows_.begin(), rows_.begin() + excess);
        endRemoveRows();
    }
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(added.size()) - 1);
    for (row& next : added) rows_.push_back(std::move(next));
    endInsertRows();
}

void MonitorRows::retranslate() {
    for (const row& shown : rows_) shown.cells.reset();
    emit headerDataChanged(Qt::Horizontal, 0, CELL_COUNT - 1);
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, CELL_COUNT - 1));
}

void MonitorRows::clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

QString MonitorRows::text() const {
    QStringList lines;
    for (const row& shown : rows_) {
        if (shown.dropped != 0) {
            lines << dropped_text(shown.dropped);
            continue;
        }
        QStringList cells;
        for (const QString& cell : cells_of_row(shown)) cells << cell;
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}
