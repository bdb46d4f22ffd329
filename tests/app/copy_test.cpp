// Copying from the lists through the real window: a row's menu, Ctrl+C, an
// empty slot, and the locked lists while a test listens.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <algorithm>

#include "gui_fixture.h"
#include "text_bytes.h"
#include "utf.h"

namespace {

const QString COPY_ID = u(u"\U0001F4CB Donan\u0131m kimli\u011fini kopyala");
const QString COPY_NUMBER = u(u"\U0001F4CB Cihaz numaras\u0131n\u0131 kopyala");
const QString COPY_ROW = u(u"\U0001F4CB Sat\u0131r\u0131 kopyala");
const QString COPIED = u(u"\U0001F4CB Kopyaland\u0131: ");
const QString RECEIVER = QStringLiteral("HID\\VID_046D&PID_C52B&REV_1211&MI_01&Col01");

class Copying : public WithContext {
protected:
    void SetUp() override {
        WithContext::SetUp();
        std::vector<std::uint8_t> reply;
        for (const char* id : {"HID\\VID_046D&PID_C52B&REV_1211&MI_01&Col01", "HID\\VID_046D&PID_C52B&MI_01&Col01"}) {
            const auto bytes = utf16le(id);
            reply.insert(reply.end(), bytes.begin(), bytes.end());
            reply.insert(reply.end(), {0, 0});
        }
        emulated::machine::set_hardware_id(12, reply);
        QApplication::clipboard()->setText(QStringLiteral("before"));
    }

    // The row's menu as a right click opens it; none when the list offers nothing.
    static QMenu* menu_of(QListWidget* list, int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &click);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    static QAction* entry(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) return action;
        }
        return nullptr;
    }

    static void press_copy(QListWidget* list) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
        QApplication::sendEvent(list, &press);
    }
};

// The clipboard takes the text as it is; the status line says it on one line,
// a row as its three lines joined, as --list prints it.
TEST_F(Copying, ARowsMenuCopiesItsFirstHardwareIdItsNumberOrItsLabel) {
    DeviceFinderWindow& w = open_window();
    const QString label = w.ms_list->item(2)->text();
    ASSERT_EQ(label.count(QLatin1Char('\n')), 2);
    struct {
        QString entry;
        QString copied;
        QString shown;
    } const cases[] = {
        {COPY_ID, RECEIVER, RECEIVER},
        {COPY_NUMBER, QStringLiteral("12"), QStringLiteral("12")},
        {COPY_ROW, label, QString(label).replace(QLatin1Char('\n'), QStringLiteral(" | "))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        QMenu* menu = menu_of(w.ms_list, 2);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->actions().size(), 7);  // then a separator, the submenu for scripts, a separator, the watch
        QAction* action = entry(menu, c.entry);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        menu->close();
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied);
        EXPECT_EQ(w.status->text(), COPIED + c.shown);
    }
    EXPECT_FALSE(w.selected_mouse_id.has_value());  // copying selects nothing
}

// A status line of three lines, or one broken by an ID's line feed, made
// the whole layout jump until the next message.
TEST_F(Copying, WhatWasCopiedShowsOnOneLineAndTheLayoutStaysStill) {
    const std::u16string odd_id = u"HID\\VID_1234&PID_5678\tA\nB\rC\u0085D\u007FE";
    std::u16string reply = odd_id + u'\0' + u"HID_DEVICE" + u'\0' + u'\0';
    emulated::machine::set_hardware_id(13, utf::utf16le_bytes(reply));
    DeviceFinderWindow& w = open_window();
    w.resize(1100, 720);
    w.show();
    // A copy's line of one height, beside which the others are measured: the emoji's font is a little taller.
    QMenu* first = menu_of(w.ms_list, 3);
    ASSERT_NE(first, nullptr);
    entry(first, COPY_NUMBER)->trigger();
    first->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.status->text(), COPIED + QStringLiteral("13"));
    const QRect status_before = w.status->geometry();
    const QRect list_before = w.ms_list->geometry();
    const QString odd = QString::fromStdU16String(odd_id);
    const QString odd_shown = QStringLiteral("HID\\VID_1234&PID_5678 A B C D E");
    struct {
        int row;
        QString entry;
        QString copied;
        QString shown;
    } const cases[] = {
        {3, COPY_ID, odd, odd_shown},
        {3, COPY_ROW, w.ms_list->item(3)->text(),
         u(u"Device 13 \u2014 VID_1234 PID_5678 | ? | ") + odd_shown + QStringLiteral("HID_DEVICE")},
        {2, COPY_ROW, w.ms_list->item(2)->text(),
         QString(w.ms_list->item(2)->text()).replace(QLatin1Char('\n'), QStringLiteral(" | "))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        QMenu* menu = menu_of(w.ms_list, c.row);
        ASSERT_NE(menu, nullptr);
        entry(menu, c.entry)->trigger();
        menu->close();
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied);
        EXPECT_EQ(w.status->text(), COPIED + c.shown);
        QCoreApplication::processEvents();  // the layout, as the event loop makes it
        EXPECT_EQ(w.status->geometry(), status_before);
        EXPECT_EQ(w.ms_list->geometry(), list_before);
    }
    w.ms_list->setCurrentRow(3);
    press_copy(w.ms_list);
    EXPECT_EQ(QApplication::clipboard()->text(), odd);
    EXPECT_EQ(w.status->text(), COPIED + odd_shown);
}

TEST_F(Copying, AnEmptySlotHasNoHardwareIdToCopy) {
    DeviceFinderWindow& w = open_window();
    QMenu* menu = menu_of(w.kb_list, 7);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(entry(menu, COPY_ID)->isEnabled());
    entry(menu, COPY_NUMBER)->trigger();
    menu->close();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("7"));

    const QString status = w.status->text();
    w.kb_list->setCurrentRow(7);
    press_copy(w.kb_list);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("7"));  // Ctrl+C copies nothing here
    EXPECT_EQ(w.status->text(), status);
}

TEST_F(Copying, CtrlCCopiesTheCurrentRowsFirstHardwareId) {
    DeviceFinderWindow& w = open_window();
    w.ms_list->setCurrentRow(2);
    press_copy(w.ms_list);
    EXPECT_EQ(QApplication::clipboard()->text(), RECEIVER);  // not the row's text, Qt's own Ctrl+C
    EXPECT_EQ(w.status->text(), COPIED + RECEIVER);
}

// Copied text is the device's own: markup in it is shown as written, never drawn.
TEST_F(Copying, AHardwareIdThatLooksLikeMarkupShowsAsWritten) {
    const struct {
        int slot;
        const char* id;
    } cases[] = {{13, "<b>X</b>"}, {14, "<img src=\"vorn.ico\">"}, {15, "a &amp; b<br>c"}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> reply = utf16le(c.id);
        reply.insert(reply.end(), {0, 0});
        emulated::machine::set_hardware_id(c.slot, reply);
    }
    DeviceFinderWindow& w = open_window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        w.ms_list->setCurrentRow(c.slot - 10);
        press_copy(w.ms_list);
        EXPECT_EQ(w.status->text(), COPIED + QString::fromUtf8(c.id));
        EXPECT_EQ(w.status->textFormat(), Qt::PlainText);
    }
}

// The brightest of an image's pixels, as the largest of its three channels.
int brightest(const QImage& image) {
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            most = std::max({most, qRed(pixel), qGreen(pixel), qBlue(pixel)});
        }
    }
    return most;
}

// The rows of an image that are one colour from the first pixel to the last but `inset` at each end.
int rows_of_colour(const QImage& image, QRgb colour, int inset) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool whole = image.width() > 2 * inset;
        for (int x = inset; whole && x < image.width() - inset; ++x) whole = image.pixel(x, y) == colour;
        rows += whole ? 1 : 0;
    }
    return rows;
}

// A disabled entry drawn as bright as the others is clicked in vain, and the
// menu's groups run together without their lines. Read from what the style
// paints: the entries of the submenu for scripts have no emoji, whose colours
// would stand out.
TEST_F(Copying, DisabledEntriesAreDrawnDimmedAndSeparatorsAsALine) {
    DeviceFinderWindow& w = open_window();
    struct {
        const char* what;
        QListWidget* list;
        int row;
        int brightest;
    } const cases[] = {{"the receiver's: every form enabled", w.ms_list, 2, 0xe0},
                       {"an empty slot's: every form disabled", w.kb_list, 7, 0x6b}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QMenu* menu = menu_of(c.list, c.row);
        ASSERT_NE(menu, nullptr);
        QMenu* scripts = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                const QImage line = menu->grab(menu->actionGeometry(action)).toImage();
                EXPECT_EQ(rows_of_colour(line, qRgb(0x2a, 0x2a, 0x2a), 8), 1) << "separator of height " << line.height();
            }
            if (action->menu() != nullptr) scripts = action->menu();
        }
        ASSERT_NE(scripts, nullptr);
        scripts->popup(menu->mapToGlobal(menu->rect().topRight()));
        ASSERT_TRUE(eventually([&] { return scripts->isVisible(); }));
        for (QAction* form : scripts->actions()) {
            SCOPED_TRACE(form->text().toStdString());
            EXPECT_EQ(form->isEnabled(), c.brightest == 0xe0);
            // The text's stems are drawn in its colour, its edges blended into the ground.
            EXPECT_EQ(brightest(scripts->grab(scripts->actionGeometry(form)).toImage()), c.brightest);
        }
        scripts->close();
        menu->close();
    }
}

TEST_F(Copying, NothingIsOfferedWhileATestListens) {
    DeviceFinderWindow& w = open_window();
    w.start_detect(QStringLiteral("mouse"));
    ASSERT_TRUE(eventually([&] { return w.status->text().contains(QStringLiteral("Dinleniyor")); }));
    EXPECT_EQ(menu_of(w.ms_list, 2), nullptr);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    emulated::machine::arrive(12, click());
    ASSERT_TRUE(eventually([&] { return w.ms_list->isEnabled(); }));
    QMenu* menu = menu_of(w.ms_list, 2);
    ASSERT_NE(menu, nullptr);  // offered again once the test has ended
    menu->close();
}

}  // namespace
