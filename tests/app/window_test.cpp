// The main window as built, refreshed and closed, read from its widgets.
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTextDocument>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <set>

#include "gui_fixture.h"
#include "text_bytes.h"
#include "window/style.h"

namespace {

std::vector<int> row_ids(const QListWidget* list) {
    std::vector<int> ids;
    for (int row = 0; row < list->count(); ++row) ids.push_back(list->item(row)->data(Qt::UserRole).toInt());
    return ids;
}

void expect_margins(const QLayout* layout, int left, int top, int right, int bottom) {
    const QMargins m = layout->contentsMargins();
    EXPECT_EQ(m, QMargins(left, top, right, bottom));
}

using Window = WithContext;

TEST_F(Window, StartsWithEverySlotListedAndNothingSelected) {
    DeviceFinderWindow& w = open_window();
    std::vector<int> keyboards(10), mice(10);
    for (int i = 0; i < 10; ++i) {
        keyboards[static_cast<std::size_t>(i)] = i;
        mice[static_cast<std::size_t>(i)] = 10 + i;
    }
    EXPECT_EQ(row_ids(w.kb_list), keyboards);
    EXPECT_EQ(row_ids(w.ms_list), mice);
    EXPECT_EQ(w.kb_list->currentRow(), -1);
    EXPECT_EQ(w.ms_list->currentRow(), -1);
    EXPECT_EQ(w.kb_list->item(3)->text(), u(u"Device 3 \u2014 VID/PID ?\n?\n"));
    EXPECT_EQ(w.status->text(), u(u"Haz\u0131r. Taranan: 10 klavye, 10 mouse"));
    EXPECT_EQ(w.lbl_pick_kb->text(), u(u"Klavye: \u2014"));
    EXPECT_EQ(w.lbl_pick_ms->text(), u(u"Mouse : \u2014"));
    EXPECT_FALSE(w.selected_keyboard_id.has_value());
    EXPECT_FALSE(w.selected_mouse_id.has_value());
    EXPECT_EQ(w.det_thread, nullptr);
    for (QWidget* control : {static_cast<QWidget*>(w.btn_refresh), static_cast<QWidget*>(w.btn_kb),
                             static_cast<QWidget*>(w.btn_ms), static_cast<QWidget*>(w.kb_list),
                             static_cast<QWidget*>(w.ms_list)}) {
        EXPECT_TRUE(control->isEnabled());
    }
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VORN - Mouse & Klavye Cihaz Tespiti"));
    EXPECT_EQ(w.minimumSize(), QSize(980, 640));
}

// The status line shows copied IDs and the driver's error texts, the pick box
// what a test found: no label reads its text as markup.
TEST_F(Window, EveryLabelShowsItsTextAsPlainText) {
    DeviceFinderWindow& w = open_window();
    const QList<QLabel*> labels = w.findChildren<QLabel*>();
    EXPECT_EQ(labels.size(), 10);  // title and subtitle, the notes' four, the pick box's three, the status line
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

TEST_F(Window, CannotBeMadeSmallerThanItsMinimum) {
    DeviceFinderWindow& w = open_window();
    w.show();
    w.resize(300, 200);
    EXPECT_GE(w.width(), 980);
    EXPECT_GE(w.height(), 640);
}

TEST_F(Window, WidgetTreeIsLaidOutAsDesigned) {
    DeviceFinderWindow& w = open_window();
    QWidget* central = w.centralWidget();
    ASSERT_NE(central, nullptr);
    EXPECT_EQ(central->styleSheet(), QString::fromLatin1(STYLE));
    EXPECT_TRUE(w.styleSheet().isEmpty());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(w.menuWidget(), nullptr);
    EXPECT_EQ(w.findChild<QStatusBar*>(), nullptr);

    auto* root = qobject_cast<QVBoxLayout*>(central->layout());
    ASSERT_NE(root, nullptr);
    expect_margins(root, 12, 12, 12, 12);
    EXPECT_EQ(root->spacing(), 10);
    ASSERT_EQ(root->count(), 4);
    EXPECT_EQ((std::vector<int>{root->stretch(0), root->stretch(1), root->stretch(2), root->stretch(3)}),
              (std::vector<int>{0, 1, 0, 0}));

    // Header bar: titles, a stretch, the language button and the refresh button.
    auto* header = qobject_cast<QFrame*>(root->itemAt(0)->widget());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->objectName(), QStringLiteral("HeaderBar"));
    EXPECT_EQ(header->minimumHeight(), 64);
    EXPECT_EQ(header->maximumHeight(), 64);
    auto* header_row = qobject_cast<QHBoxLayout*>(header->layout());
    ASSERT_NE(header_row, nullptr);
    expect_margins(header_row, 16, 10, 16, 10);
    EXPECT_EQ(header_row->spacing(), 12);
    ASSERT_EQ(header_row->count(), 4);
    auto* titles = qobject_cast<QVBoxLayout*>(header_row->itemAt(0)->layout());
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(titles->itemAt(0)->widget(), w.lbl_title);
    EXPECT_EQ(titles->itemAt(1)->widget(), w.lbl_sub);
    EXPECT_NE(header_row->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(header_row->stretch(1), 1);
    EXPECT_EQ(header_row->itemAt(2)->widget(), w.btn_language);
    EXPECT_EQ(header_row->itemAt(3)->widget(), w.btn_refresh);
    EXPECT_EQ(w.lbl_title->objectName(), QStringLiteral("HeaderTitle"));
    EXPECT_EQ(w.lbl_sub->objectName(), QStringLiteral("HeaderSub"));
    EXPECT_EQ(w.lbl_sub->text(), u(u"Listeden tahmin etme \u2192 Test ile dinleyip ger\u00e7ek ID\u2019yi yakala."));

    // Device row: two groups of a list over a button.
    auto* device_row = qobject_cast<QHBoxLayout*>(root->itemAt(1)->layout());
    ASSERT_NE(device_row, nullptr);
    EXPECT_EQ(device_row->spacing(), 10);
    ASSERT_EQ(device_row->count(), 2);
    struct {
        QListWidget* list;
        QPushButton* button;
        QString title;
    } const groups[] = {{w.kb_list, w.btn_kb, u(u"\u2328\uFE0F Klavyeler")},
                        {w.ms_list, w.btn_ms, u(u"\U0001F5B1\uFE0F Mouse'lar")}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* group = qobject_cast<QGroupBox*>(device_row->itemAt(i)->widget());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(device_row->stretch(i), 1);
        EXPECT_EQ(group->title(), groups[i].title);
        auto* column = qobject_cast<QVBoxLayout*>(group->layout());
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->spacing(), 8);
        ASSERT_EQ(column->count(), 2);
        EXPECT_EQ(column->itemAt(0)->widget(), groups[i].list);
        EXPECT_EQ(column->stretch(0), 1);
        EXPECT_EQ(column->itemAt(1)->widget(), groups[i].button);
        EXPECT_EQ(column->stretch(1), 0);
        EXPECT_TRUE(groups[i].list->wordWrap());
    }

    // Bottom row: notes and the pick box.
    auto* bottom_row = qobject_cast<QHBoxLayout*>(root->itemAt(2)->layout());
    ASSERT_NE(bottom_row, nullptr);
    EXPECT_EQ(bottom_row->spacing(), 10);
    ASSERT_EQ(bottom_row->count(), 2);
    EXPECT_EQ(bottom_row->stretch(0), 2);
    EXPECT_EQ(bottom_row->stretch(1), 1);
    auto* notes = qobject_cast<QFrame*>(bottom_row->itemAt(0)->widget());
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->objectName(), QStringLiteral("NotesFrame"));
    auto* notes_column = qobject_cast<QVBoxLayout*>(notes->layout());
    expect_margins(notes_column, 14, 12, 14, 12);
    EXPECT_EQ(notes_column->spacing(), 8);
    ASSERT_EQ(notes_column->count(), 4);  // no stretch at the end
    const QString note_texts[] = {
        u(u"\U0001F4DD Kullan\u0131m Notlar\u0131"),
        u(u"\u2022 Sol T\u0131k Test: 1 sol t\u0131kla \u2192 event \u00fcreten Device ger\u00e7ek mouse olur."),
        u(u"\u2022 Klavye Test: 1 tu\u015fa bas \u2192 event \u00fcreten Device ger\u00e7ek klavye olur."),
        u(u"\u2022 (dup) normal: ayn\u0131 fiziksel cihaz\u0131n farkl\u0131 HID aray\u00fczleri olabilir."),
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* label = qobject_cast<QLabel*>(notes_column->itemAt(i)->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), note_texts[i]);
        EXPECT_EQ(label->objectName(), i == 0 ? QStringLiteral("NotesTitle") : QString());
        EXPECT_EQ(label->wordWrap(), i != 0);
        EXPECT_EQ(label->styleSheet(), i == 0 ? QString() : QStringLiteral("color:#ddd;"));
    }
    auto* pick = qobject_cast<QFrame*>(bottom_row->itemAt(1)->widget());
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->objectName(), QStringLiteral("PickFrame"));
    auto* pick_column = qobject_cast<QVBoxLayout*>(pick->layout());
    expect_margins(pick_column, 14, 12, 14, 12);
    EXPECT_EQ(pick_column->spacing(), 8);
    ASSERT_EQ(pick_column->count(), 4);
    auto* pick_title = qobject_cast<QLabel*>(pick_column->itemAt(0)->widget());
    ASSERT_NE(pick_title, nullptr);
    EXPECT_EQ(pick_title->text(), u(u"\u2705 Se\u00e7ili Cihazlar"));
    EXPECT_EQ(pick_title->objectName(), QStringLiteral("PickTitle"));
    EXPECT_EQ(pick_column->itemAt(1)->widget(), w.lbl_pick_kb);
    EXPECT_EQ(pick_column->itemAt(2)->widget(), w.lbl_pick_ms);
    EXPECT_NE(pick_column->itemAt(3)->spacerItem(), nullptr);
    EXPECT_EQ(pick_column->stretch(3), 1);
    for (QLabel* line : {w.lbl_pick_kb, w.lbl_pick_ms}) {
        EXPECT_EQ(line->objectName(), QStringLiteral("PickLine"));
        EXPECT_TRUE(line->wordWrap());
    }

    // Status line.
    EXPECT_EQ(root->itemAt(3)->widget(), w.status);
    EXPECT_EQ(w.status->objectName(), QStringLiteral("StatusLine"));
    EXPECT_EQ(w.status->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(w.status->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    // Buttons.
    struct {
        QPushButton* button;
        QString text;
        const char* object_name;
    } const buttons[] = {{w.btn_language, u(u"\U0001F310 EN"), "BlueBtn"},
                         {w.btn_refresh, u(u"\U0001F504 Yenile"), "BlueBtn"},
                         {w.btn_kb, u(u"\u2328\uFE0F Klavye Test (1 tu\u015fa bas)"), "BlueBtn"},
                         {w.btn_ms, u(u"\U0001F5B1\uFE0F Sol T\u0131k Test (1 kez t\u0131kla)"), "GreenBtn"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.object_name);
        EXPECT_EQ(b.button->text(), b.text);
        EXPECT_EQ(b.button->objectName(), QString::fromLatin1(b.object_name));
        EXPECT_EQ(b.button->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST(Style, HoldsItsRulesInOrder) {
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"QWidget", {"background-color: #121212;", "color: #e0e0e0;", "font-family: \"Segoe UI\";", "font-size: 10pt;"}},
        {"QGroupBox",
         {"border: 1px solid #2b2b2b;", "border-radius: 10px;", "margin-top: 12px;", "background-color: #151515;",
          "font-weight: 700;"}},
        {"QGroupBox::title",
         {"subcontrol-origin: margin;", "left: 12px;", "padding: 0 6px;", "color: #00e676;",
          "background-color: #151515;"}},
        {"QListWidget",
         {"background-color: #0f0f0f;", "border: 1px solid #2b2b2b;", "border-radius: 8px;", "padding: 8px;",
          "font-family: \"Consolas\";", "font-size: 9.5pt;"}},
        {"QListWidget::item",
         {"padding: 10px;", "margin-bottom: 6px;", "border-radius: 8px;", "border: 1px solid transparent;"}},
        {"QListWidget::item:selected",
         {"background-color: rgba(0,230,118,0.12);", "border: 1px solid #00e676;", "color: #ffffff;"}},
        {"#HeaderBar",
         {"background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #070707, stop:1 #1b1b1b);",
          "border-bottom: 2px solid #00e676;"}},
        {"#HeaderTitle", {"color: #00e676;", "font-size: 13pt;", "font-weight: 900;"}},
        {"#HeaderSub", {"color: #8a8a8a;", "font-size: 9.5pt;"}},
        {"QPushButton",
         {"background-color: #1f1f1f;", "border: 1px solid #2b2b2b;", "border-radius: 8px;", "padding: 10px;",
          "font-weight: 800;"}},
        {"QPushButton:hover", {"border-color: #00e676;"}},
        {"QPushButton:disabled", {"color:#666;", "border-color:#222;"}},
        {"QPushButton#GreenBtn", {"background-color: #00e676;", "color: #000;", "border: 1px solid #00c853;"}},
        {"QPushButton#BlueBtn", {"background-color: #2979ff;", "color: #fff;", "border: 1px solid #1565c0;"}},
        {"#NotesFrame",
         {"background-color: #161616;", "border: 1px solid #3a3a3a;", "border-left: 5px solid #ff9100;",
          "border-radius: 10px;"}},
        {"#NotesTitle", {"color: #ffb300;", "font-size: 11.5pt;", "font-weight: 900;"}},
        {"#PickFrame", {"background-color: #0b0b0b;", "border: 1px solid #1f1f1f;", "border-radius: 10px;"}},
        {"#PickTitle", {"color: #00e676;", "font-size: 11pt;", "font-weight: 900;"}},
        {"#PickLine", {"color: #d7d7d7;", "font-family: \"Consolas\";", "font-size: 10pt;"}},
        {"#StatusLine",
         {"background-color: #0b0b0b;", "border: 1px solid #1f1f1f;", "border-radius: 8px;", "padding: 8px 10px;",
          "color: #9a9a9a;", "font-family: \"Consolas\";"}},
        {"QMenu::item:disabled", {"color: #6b6b6b;"}},
        {"QMenu::separator", {"height: 1px;", "margin: 4px 8px;", "background-color: #2a2a2a;"}},
    };
    // Line breaks and indentation carry no meaning: read the rules back by their braces.
    std::vector<std::pair<QString, QStringList>> rules;
    const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^{}]*)\\}"));
    for (auto match = rule.globalMatch(QString::fromLatin1(STYLE)); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        QStringList declarations;
        for (const QString& part : m.captured(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!part.trimmed().isEmpty()) declarations << part.trimmed() + QLatin1Char(';');
        }
        rules.emplace_back(m.captured(1).trimmed(), declarations);
    }
    EXPECT_EQ(rules, expected);
}

// A widget paints only inside itself: a title placed above the group's
// rectangle is cut off. In the margin above the frame, the title sits on its edge.
TEST_F(Window, EachGroupsTitleLiesWhollyInsideItAndOnTheFramesTopEdge) {
    DeviceFinderWindow& w = open_window();
    w.show();
    const QList<QGroupBox*> groups = w.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 2);
    for (QGroupBox* group : groups) {
        SCOPED_TRACE(group->title().toStdString());
        // What QGroupBox gives its style to paint with.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QStyle* style = group->style();
        const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        const QRect frame = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
        EXPECT_TRUE(group->rect().contains(title)) << "title at " << title.y() << ", height " << title.height();
        EXPECT_GE(title.height(), group->fontMetrics().height());
        EXPECT_LT(title.top(), frame.top()) << "frame at " << frame.top();
        EXPECT_GT(title.bottom(), frame.top());
        for (const QWidget* inside : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            EXPECT_GT(inside->geometry().top(), title.bottom());  // the list and its button start below
        }
    }
}

// The header bar has a fixed height: a label it squeezes below its font's
// height loses its descenders ("y", "p") at its last row.
TEST_F(Window, EachHeaderLabelIsAsTallAsItsFontAndLiesWhollyInsideTheBar) {
    DeviceFinderWindow& w = open_window();
    w.show();
    const QRect inside = w.lbl_title->parentWidget()->layout()->contentsRect();
    for (const QLabel* label : {w.lbl_title, w.lbl_sub}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->height(), label->fontMetrics().height());
        EXPECT_TRUE(inside.contains(label->geometry()))
            << "label at " << label->y() << ", height " << label->height() << "; bar inside from " << inside.top()
            << " to " << inside.bottom();
    }
    EXPECT_LT(w.lbl_title->geometry().bottom(), w.lbl_sub->geometry().top());
    EXPECT_GT(w.lbl_title->fontMetrics().height(), w.lbl_sub->fontMetrics().height());  // the style's fonts in effect
}

TEST_F(Window, RefreshKeepsRowsAndMarksRememberedSelectionsAgain) {
    DeviceFinderWindow& w = open_window();
    for (int remembered : {0, 3}) {
        SCOPED_TRACE(remembered);
        w.selected_keyboard_id = remembered;
        w.status->setText(QStringLiteral("eski"));
        QListWidgetItem* before = w.kb_list->item(0);
        w.refresh_lists();
        EXPECT_EQ(w.kb_list->item(0), before);  // the same rows, nothing changed in them
        EXPECT_EQ(w.kb_list->count(), 10);
        EXPECT_EQ(w.kb_list->currentRow(), remembered);
        EXPECT_EQ(w.ms_list->currentRow(), -1);
        EXPECT_EQ(w.status->text(), u(u"Haz\u0131r. Taranan: 10 klavye, 10 mouse"));
        EXPECT_EQ(w.lbl_pick_kb->text(), QStringLiteral("Klavye: Device %1").arg(remembered));
    }
    w.selected_mouse_id = 17;
    w.refresh_lists();
    EXPECT_EQ(w.ms_list->currentRow(), 7);
    EXPECT_EQ(w.lbl_pick_ms->text(), QStringLiteral("Mouse : Device 17"));
}

TEST_F(Window, RowClickedByHandIsNotCurrentAfterARefresh) {
    DeviceFinderWindow& w = open_window();
    w.kb_list->setCurrentRow(5);
    w.ms_list->setCurrentRow(2);
    w.refresh_lists();
    EXPECT_EQ(w.kb_list->currentRow(), -1);
    EXPECT_EQ(w.ms_list->currentRow(), -1);
    EXPECT_TRUE(w.kb_list->selectedItems().isEmpty());
    EXPECT_FALSE(w.selected_keyboard_id.has_value());

    // Beside a remembered selection: the remembered row is current again, and alone selected.
    w.selected_mouse_id = 12;
    w.refresh_lists();
    w.ms_list->setCurrentRow(6);
    w.refresh_lists();
    EXPECT_EQ(w.ms_list->currentRow(), 2);
    EXPECT_EQ(w.ms_list->selectedItems(), QList<QListWidgetItem*>{w.ms_list->item(2)});
}

// What each row shows, as a person and the row menu's Ctrl+C see it.
QStringList shown_rows(const DeviceFinderWindow& w) {
    QStringList rows;
    for (const QListWidget* list : {w.kb_list, w.ms_list}) {
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            rows << QStringLiteral("%1|%2|%3").arg(item->data(Qt::UserRole).toInt()).arg(item->text(), item->toolTip());
        }
    }
    return rows;
}

// After a device change most rows are as they were: only those whose slot
// shows something else are written again, and Qt lays out only those.
TEST_F(Window, ARefreshRewritesOnlyTheRowsWhoseSlotShowsSomethingElse) {
    const std::string receiver = "HID\\VID_046D&PID_C52B&MI_01";
    const std::string newcomer = "HID\\VID_AAAA&PID_BBBB\\1";
    emulated::machine::set_hardware_id(12, multi_string_bytes({receiver}));
    DeviceFinderWindow& w = open_window();
    std::vector<QListWidgetItem*> items;
    for (const QListWidget* list : {w.kb_list, w.ms_list}) {
        for (int row = 0; row < list->count(); ++row) items.push_back(list->item(row));
    }
    struct {
        const char* what;
        std::function<void()> change;
        std::set<int> rewritten;
    } const cases[] = {
        {"nothing changed", [] {}, {}},
        {"a device comes to slot 14",
         [&] { emulated::machine::set_hardware_id(14, multi_string_bytes({newcomer})); }, {14}},
        {"its description is found",
         [&] {
             emulated::machine::set_registry_value("SYSTEM\\CurrentControlSet\\Enum\\" + newcomer,
                                                   {"FriendlyName", 1, utf16le_z("Yeni Fare")});
         },
         {14}},
        {"the same device on slot 16 too: both rows say (dup)",
         [&] { emulated::machine::set_hardware_id(16, multi_string_bytes({newcomer})); }, {14, 16}},
        {"the receiver leaves, and a keyboard comes",
         [] {
             emulated::machine::set_hardware_id(12, {});
             emulated::machine::set_hardware_id(0, multi_string_bytes({"ACPI\\PNP0303"}));
         },
         {0, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const QListWidget* list : {w.kb_list, w.ms_list}) {
            for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
                spies.push_back(std::make_unique<QSignalSpy>(list->model(), signal));
            }
        }
        QSignalSpy keyboards_changed(w.kb_list->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy mice_changed(w.ms_list->model(), &QAbstractItemModel::dataChanged);
        w.refresh_lists();
        std::set<int> rewritten;
        for (const auto& [spy, first_slot] : {std::pair{&keyboards_changed, 0}, std::pair{&mice_changed, 10}}) {
            for (const QList<QVariant>& signal : *spy) rewritten.insert(first_slot + signal[0].toModelIndex().row());
        }
        EXPECT_EQ(rewritten, c.rewritten);
        for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0);
        std::vector<QListWidgetItem*> now;
        for (const QListWidget* list : {w.kb_list, w.ms_list}) {
            for (int row = 0; row < list->count(); ++row) now.push_back(list->item(row));
        }
        EXPECT_EQ(now, items);
        const DeviceFinderWindow afresh;
        EXPECT_EQ(shown_rows(w), shown_rows(afresh));  // as a window made now shows them
    }
}

TEST_F(Window, RefreshShowsTheMachineAsItIsNow) {
    DeviceFinderWindow& w = open_window();
    const std::string id = "HID\\VID_AAAA&PID_BBBB";
    std::vector<std::uint8_t> reply;
    for (char c : id) reply.insert(reply.end(), {static_cast<std::uint8_t>(c), 0});
    emulated::machine::set_hardware_id(14, reply);
    w.refresh_lists();
    EXPECT_EQ(w.ms_list->item(4)->text(), u(u"Device 14 \u2014 VID_AAAA PID_BBBB\n?\nHID\\VID_AAAA&PID_BBBB"));
}

TEST_F(Window, RowsShowEveryCodePointOfIdAndDescription) {
    const std::string id = "HID\\VID_00E9&PID_0001\\Ω🖱";
    emulated::machine::set_hardware_id(5, utf16le(id));
    emulated::machine::set_registry_value("SYSTEM\\CurrentControlSet\\Enum\\" + id,
                                          {"FriendlyName", 1, utf16le("Fare 🖱️ é")});
    const DeviceFinderWindow& w = open_window();
    EXPECT_EQ(w.kb_list->item(5)->text(), u(u"Device 5 \u2014 VID_00E9 PID_0001\n"
                                              u"Fare \U0001F5B1\uFE0F \u00e9\n"
                                              u"HID\\VID_00E9&PID_0001\\\u03A9\U0001F5B1"));
}

TEST_F(Window, ARowsTooltipListsItsHardwareIdsInFullAndWhereItsDescriptionCameFrom) {
    const std::vector<std::string> ids = {"HID\\VID_046D&PID_C52B&REV_1211&MI_01&Col01",
                                          "HID\\VID_046D&PID_C52B&MI_01&Col01", "<b>HID_DEVICE</b>"};
    std::vector<std::uint8_t> reply;
    for (const std::string& id : ids) {
        const auto bytes = utf16le(id);
        reply.insert(reply.end(), bytes.begin(), bytes.end());
        reply.insert(reply.end(), {0, 0});
    }
    emulated::machine::set_hardware_id(12, reply);
    const std::string instance = "HID\\VID_046D&PID_C52B&MI_01&Col01\\7&2a8b1f3c&0&0000";
    std::vector<std::uint8_t> listed = reply;
    listed.insert(listed.end(), {0, 0});
    emulated::machine::set_registry_value("SYSTEM\\CurrentControlSet\\Enum\\" + instance,
                                          {"HardwareID", 7, listed});
    emulated::machine::set_registry_value("SYSTEM\\CurrentControlSet\\Enum\\" + instance,
                                          {"DeviceDesc", 1, utf16le("@msmouse.inf,%hid.mousedevice%;HID uyumlu fare")});
    emulated::machine::set_hardware_id(13, utf16le("HID\\VID_1234&PID_5678"));
    const DeviceFinderWindow& w = open_window();

    // The tooltip as a person reads it: its markup rendered, line breaks as line ends.
    const auto read = [](const QString& tooltip) {
        QTextDocument shown;
        shown.setHtml(tooltip);
        return shown.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n')).toStdString();
    };
    EXPECT_EQ(read(w.ms_list->item(2)->toolTip()), u(u"HID\\VID_046D&PID_C52B&REV_1211&MI_01&Col01\n"
                                     u"HID\\VID_046D&PID_C52B&MI_01&Col01\n"
                                     u"<b>HID_DEVICE</b>\n"  // as text: the driver's words are no markup
                                     u"A\u00e7\u0131klaman\u0131n kayna\u011f\u0131: "
                                     u"HID\\VID_046D&PID_C52B&MI_01&COL01\\7&2A8B1F3C&0&0000")
                                       .toStdString());
    EXPECT_NE(w.ms_list->item(2)->text().indexOf(QStringLiteral("\nHID uyumlu fare\n")), -1);
    EXPECT_EQ(read(w.ms_list->item(3)->toolTip()), "HID\\VID_1234&PID_5678");  // no description, no source
    EXPECT_TRUE(w.ms_list->item(4)->toolTip().isEmpty());                    // an empty slot has none
}

TEST_F(Window, HighlightOfAnUnknownNumberChangesNothing) {
    DeviceFinderWindow& w = open_window();
    w._highlight(w.kb_list, 14);
    EXPECT_EQ(w.kb_list->currentRow(), -1);
    w._highlight(w.kb_list, 4);
    w._highlight(w.kb_list, -1);
    EXPECT_EQ(w.kb_list->currentRow(), 4);
}

TEST_F(Window, IconComesFromTheWorkingDirectoryWhenThere) {
    const QString before = QDir::currentPath();
    QTemporaryDir empty;
    ASSERT_TRUE(QDir::setCurrent(empty.path()));
    EXPECT_TRUE(open_window().windowIcon().isNull());
    ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_ICON_FILE), empty.filePath(QStringLiteral("vorn.ico"))));
    EXPECT_FALSE(open_window().windowIcon().isNull());
    QDir::setCurrent(before);
}

// Each slot in turn: what it holds read, its filter cleared, what it held meanwhile read.
TEST_F(Window, CloseClearsEveryFilterEachBesideItsDrainThenReleasesTheDriver) {
    constexpr std::uint32_t IOCTL_SET_FILTER = 0x222010;
    constexpr std::uint32_t IOCTL_READ = 0x222100;
    DeviceFinderWindow& w = open_window();
    context->set_filter(interception::is_keyboard, 0xFFFF);
    context->set_filter(interception::is_mouse, 0x1000);
    recorded.forget();
    QCloseEvent event;
    QApplication::sendEvent(&w, &event);
    released = true;
    EXPECT_TRUE(event.isAccepted());
    EXPECT_TRUE(all_filters_clear());
    EXPECT_EQ(emulated::machine::open_handles(), 0);
    const auto calls = recorded.exchanges();
    ASSERT_EQ(calls.size(), 3u * 20u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE("exchange " + std::to_string(i));
        EXPECT_EQ(calls[i].slot, static_cast<int>(i / 3));
        EXPECT_EQ(calls[i].code, i % 3 == 1 ? IOCTL_SET_FILTER : IOCTL_READ);
    }
}

TEST_F(Window, CloseIsAcceptedEvenWhenTheDriverRefusesFilters) {
    DeviceFinderWindow& w = open_window();
    context->set_filter(interception::is_mouse, 1);
    emulated::machine::set_fault(emulated::fault_kind::filter, 2, true);
    QCloseEvent event;
    QApplication::sendEvent(&w, &event);
    released = true;
    EXPECT_TRUE(event.isAccepted());
    EXPECT_TRUE(all_filters_clear());  // the mouse slots are cleared although a keyboard slot refused
    EXPECT_EQ(emulated::machine::open_handles(), 0);
}

}  // namespace
