#include "device_rows.h"

#include <QListWidget>
#include <QTextDocument>
#include <algorithm>

#include "inventory/shown_text.h"
#include "language/translation.h"

namespace {

// The slot's hardware IDs in full, one a line, and where the description came
// from: what the label's run-together third line cannot show. The driver's
// text is shown as text, never read as markup.
QString tooltip_of(const device_entry& entry) {
    if (entry.hardware_ids.empty()) return {};
    QStringList lines;
    for (const std::u16string& id : entry.hardware_ids) lines << QString::fromStdU16String(shown_text(id));
    if (!entry.description_source.empty()) {
        lines << QString()
              << translate("device_rows", "Açıklamanın kaynağı: %1")
                     .arg(QString::fromStdU16String(shown_text(entry.description_source)));
    }
    return Qt::convertFromPlainText(lines.join(QLatin1Char('\n')), Qt::WhiteSpaceNoWrap);
}

// What a row is made of.
bool shows_the_same(const device_entry& before, const device_entry& now) {
    return before.dev_id == now.dev_id && before.text == now.text && before.hardware_ids == now.hardware_ids &&
           before.description_source == now.description_source;
}

void write_tooltip(QListWidgetItem& row, const device_entry& entry) {
    const QString tooltip = tooltip_of(entry);
    if (!tooltip.isEmpty() || !row.toolTip().isEmpty()) row.setToolTip(tooltip);
}

void write_row(QListWidgetItem& row, const device_entry& entry) {
    row.setText(QString::fromStdU16String(entry.text));
    row.setData(Qt::UserRole, entry.dev_id);
    write_tooltip(row, entry);
}

}  // namespace

void show_entries(QListWidget& list, const std::vector<device_entry>& shown, const std::vector<device_entry>& entries) {
    const int kept = std::min({list.count(), static_cast<int>(shown.size()), static_cast<int>(entries.size())});
    for (int row = 0; row < kept; ++row) {
        const auto index = static_cast<std::size_t>(row);
        if (!shows_the_same(shown[index], entries[index])) write_row(*list.item(row), entries[index]);
    }
    while (list.count() > kept) delete list.takeItem(list.count() - 1);
    for (auto entry = entries.begin() + kept; entry != entries.end(); ++entry) {
        auto* row = new QListWidgetItem;
        write_row(*row, *entry);
        list.addItem(row);
    }
}

void retranslate_rows(QListWidget& list, const std::vector<device_entry>& shown) {
    const int rows = std::min(list.count(), static_cast<int>(shown.size()));
    for (int row = 0; row < rows; ++row) write_tooltip(*list.item(row), shown[static_cast<std::size_t>(row)]);
}
