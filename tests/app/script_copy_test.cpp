// The row menu's submenu for scripts through the real window: its entries in
// order with their tooltips, what each copies, and where each is disabled.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include "gui_fixture.h"
#include "real_replies.h"

namespace {

const QString COPIED = u(u"\U0001F4CB Kopyaland\u0131: ");
const QString SUBMENU = u(u"\U0001F4CB Betik i\u00e7in kopyala");
const QString KANATA_TIP = u(u"kanata yap\u0131land\u0131rmas\u0131n\u0131n defcfg b\u00f6l\u00fcm\u00fcne "
                             u"yap\u0131\u015ft\u0131r\u0131n: kanata bu cihaz\u0131 yaln\u0131z bu bayt "
                             u"listesiyle tan\u0131r.");
const QString HANDLE_TIP = u(u"AutoHotkey v2 beti\u011finize yap\u0131\u015ft\u0131r\u0131n: AutoHotInterception "
                             u"cihaz\u0131n numaras\u0131n\u0131 donan\u0131m kimli\u011finden bulur.");
const QString VID_PID_TIP = u(u"AutoHotkey v2 beti\u011finize yap\u0131\u015ft\u0131r\u0131n: AutoHotInterception "
                              u"cihaz\u0131n numaras\u0131n\u0131 VID ve PID'sinden bulur.");
const QString NUMBER_TIP = u(u"Interception s\u00fcr\u00fcc\u00fcs\u00fcn\u00fcn C aray\u00fcz\u00fcn\u00fc ya da "
                             u"AutoHotInterception'\u0131 kullanan beti\u011fe cihaz numaras\u0131 olarak yaz\u0131n.");
const QString PS2_KANATA = QStringLiteral(
    "windows-interception-keyboard-hwids "
    "(\"65,0,67,0,80,0,73,0,92,0,80,0,78,0,80,0,48,0,51,0,48,0,51,0,0,0,42,0,80,0,78,0,80,0,48,0,51,0,48,0,51\")");

// A laptop with a PS/2 keyboard, a keyboard behind a byte-order mark, one with
// a reply of 602 bytes and one of 1,078, a receiver's mouse on two slots and
// a Bluetooth mouse.
class ScriptCopying : public WithContext {
protected:
    void SetUp() override {
        WithContext::SetUp();
        const std::pair<int, real_replies::bytes> replies[] = {
            {0, real_replies::PS2_KEYBOARD},      {4, real_replies::MARKED_KEYBOARD},
            {7, real_replies::long_list(8)},      {8, real_replies::long_list(15)},
            {12, real_replies::RECEIVER_MOUSE},   {13, real_replies::BLUETOOTH_MOUSE},
            {14, real_replies::RECEIVER_MOUSE},
        };
        for (const auto& [slot, reply] : replies) emulated::machine::set_hardware_id(slot, reply);
        QApplication::clipboard()->setText(QStringLiteral("before"));
    }

    static QListWidget* list_of(DeviceFinderWindow& w, int slot) { return slot < 10 ? w.kb_list : w.ms_list; }

    // The submenu of the slot's row as a right click opens the row's menu.
    static QMenu* script_menu(DeviceFinderWindow& w, int slot) {
        QListWidget* list = list_of(w, slot);
        const QPoint at = list->visualItemRect(list->item(slot % 10)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return nullptr;
        for (QAction* entry : menu->actions()) {
            if (entry->menu() != nullptr) return entry->menu();
        }
        return nullptr;
    }

    static void close_menus() {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
};

TEST_F(ScriptCopying, FollowsASeparatorWithItsFourEntriesInOrder) {
    DeviceFinderWindow& w = open_window();
    struct {
        int slot;
        QString kanata;
        QString number;
    } const cases[] = {
        {0, QStringLiteral("kanata: windows-interception-keyboard-hwids"), u(u"Interception numaras\u0131 (1\u201320): 1")},
        {14, QStringLiteral("kanata: windows-interception-mouse-hwids"), u(u"Interception numaras\u0131 (1\u201320): 15")},
        {19, QStringLiteral("kanata: windows-interception-mouse-hwids"), u(u"Interception numaras\u0131 (1\u201320): 20")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        QMenu* scripts = script_menu(w, c.slot);
        ASSERT_NE(scripts, nullptr);
        const QList<QAction*> row_entries = qobject_cast<QMenu*>(scripts->parentWidget())->actions();
        ASSERT_EQ(row_entries.size(), 7);  // the live watch comes last, after a separator of its own
        EXPECT_TRUE(row_entries[3]->isSeparator());
        EXPECT_EQ(row_entries[4]->text(), SUBMENU);
        EXPECT_TRUE(row_entries[5]->isSeparator());
        EXPECT_TRUE(scripts->toolTipsVisible());
        const QList<QAction*> entries = scripts->actions();
        ASSERT_EQ(entries.size(), 4);
        const QString texts[] = {c.kanata, QStringLiteral("AutoHotInterception: kimlikten"),
                                 QStringLiteral("AutoHotInterception: VID/PID'den"), c.number};
        const QString tips[] = {KANATA_TIP, HANDLE_TIP, VID_PID_TIP, NUMBER_TIP};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(entries[i]->text(), texts[i]);
            EXPECT_EQ(entries[i]->toolTip(), tips[i]);
        }
        close_menus();
    }
}

TEST_F(ScriptCopying, EachEntryCopiesItsFormAndTheStatusLineSaysWhat) {
    DeviceFinderWindow& w = open_window();
    struct {
        int slot;
        int entry;
        QString copied;
    } const cases[] = {
        {0, 0, PS2_KANATA},
        {0, 1, QStringLiteral("AHI.GetKeyboardIdFromHandle(\"ACPI\\PNP0303\")")},
        {0, 3, QStringLiteral("1")},
        {14, 1, QStringLiteral("AHI.GetMouseIdFromHandle(\"HID\\VID_046D&PID_C52B&MI_01&Col01\", 2)")},
        {14, 2, QStringLiteral("AHI.GetMouseId(0x046D, 0xC52B, 2)")},
        {12, 2, QStringLiteral("AHI.GetMouseId(0x046D, 0xC52B)")},
        {14, 3, QStringLiteral("15")},
        {4, 2, QStringLiteral("AHI.GetKeyboardId(0x046D, 0xC31C)")},
        {13, 1, QStringLiteral("AHI.GetMouseIdFromHandle(\"BTHENUM\\{00001124-0000-1000-8000-00805f9b34fb}"
                               "_VID&0002046d_PID&b016\")")},
        {7, 1, QStringLiteral("AHI.GetKeyboardIdFromHandle(\"HID\\VID_046D&PID_C31C&MI_00\")")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copied.toStdString());
        QMenu* scripts = script_menu(w, c.slot);
        ASSERT_NE(scripts, nullptr);
        QAction* action = scripts->actions()[c.entry];
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        close_menus();
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied);
        EXPECT_EQ(w.status->text(), COPIED + c.copied);
    }
}

TEST_F(ScriptCopying, AnEntryIsDisabledWhereItsFormCannotBeMade) {
    DeviceFinderWindow& w = open_window();
    struct {
        const char* what;
        int slot;
        bool kanata, handle, vid_pid, number;
    } const cases[] = {
        {"an empty slot", 3, false, false, false, false},
        {"an empty mouse slot", 19, false, false, false, false},
        {"a PS/2 keyboard: no VID/PID", 0, true, true, false, true},
        {"a byte-order mark: no handle to type", 4, true, false, true, true},
        {"a Bluetooth mouse: no VID/PID", 13, true, true, false, true},
        {"over 500 bytes: every form", 7, true, true, true, true},
        {"over 1,024 bytes: every form but kanata's", 8, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QMenu* scripts = script_menu(w, c.slot);
        ASSERT_NE(scripts, nullptr);
        const QList<QAction*> entries = scripts->actions();
        EXPECT_EQ(entries[0]->isEnabled(), c.kanata);
        EXPECT_EQ(entries[1]->isEnabled(), c.handle);
        EXPECT_EQ(entries[2]->isEnabled(), c.vid_pid);
        EXPECT_EQ(entries[3]->isEnabled(), c.number);
        for (QAction* disabled : entries) {
            if (!disabled->isEnabled()) disabled->trigger();  // a trigger past the menu copies nothing
        }
        close_menus();
    }
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

// The same keyboard on every keyboard slot, its reply stretched to each size
// around the buffers' edges: the row's menu reads the whole reply.
TEST_F(ScriptCopying, TheRowsMenuReadsTheWholeReplyOfEverySize) {
    const QString COPY_ID = u(u"\U0001F4CB Donan\u0131m kimli\u011fini kopyala");
    const QString WATCH = u(u"\U0001F441\uFE0F Canl\u0131 izle");
    const QString KEYBOARD_ID = QStringLiteral("HID\\VID_046D&PID_C31C&MI_00");
    struct {
        std::size_t size;
        bool ids;     // its hardware IDs: copy and watch; an odd count decodes to none
        bool kanata;  // within kanata's 1,024 bytes
        bool handle;  // the first string, read whole
    } const cases[] = {
        {499, false, true, true},  {500, true, true, true},    {501, false, true, true},  {502, true, true, true},
        {1024, true, true, true},  {1025, false, false, true}, {1026, true, false, true}, {5000, true, false, true},
        {8192, true, false, true}, {8194, false, false, false},
    };
    for (int slot = 0; slot < 10; ++slot) {
        emulated::machine::set_hardware_id(slot, real_replies::keyboard_list_of_size(cases[slot].size));
    }
    DeviceFinderWindow& w = open_window();
    for (int slot = 0; slot < 10; ++slot) {
        const auto& c = cases[slot];
        SCOPED_TRACE(c.size);
        QMenu* scripts = script_menu(w, slot);
        ASSERT_NE(scripts, nullptr);
        QMenu* row = qobject_cast<QMenu*>(scripts->parentWidget());
        const QList<QAction*> row_entries = row->actions();
        EXPECT_EQ(row_entries[0]->text(), COPY_ID);
        EXPECT_EQ(row_entries[0]->isEnabled(), c.ids);
        EXPECT_EQ(row_entries[6]->text(), WATCH);
        EXPECT_EQ(row_entries[6]->isEnabled(), c.ids);
        const QList<QAction*> entries = scripts->actions();
        EXPECT_EQ(entries[0]->isEnabled(), c.kanata);
        EXPECT_EQ(entries[1]->isEnabled(), c.handle);
        EXPECT_EQ(entries[2]->isEnabled(), c.handle);
        EXPECT_TRUE(entries[3]->isEnabled());  // a device is there, even one whose reply fits no buffer
        if (c.handle) {
            // Every lower slot gives the same handle: the instance is the slot's count.
            entries[1]->trigger();
            const QString instance = slot == 0 ? QString() : QStringLiteral(", %1").arg(slot + 1);
            EXPECT_EQ(QApplication::clipboard()->text(),
                      QStringLiteral("AHI.GetKeyboardIdFromHandle(\"") + KEYBOARD_ID + QStringLiteral("\"") + instance +
                          QLatin1Char(')'));
        }
        close_menus();
        if (c.ids) {
            row = qobject_cast<QMenu*>(script_menu(w, slot)->parentWidget());
            row->actions()[0]->trigger();
            close_menus();
            EXPECT_EQ(QApplication::clipboard()->text(), KEYBOARD_ID);
        }
    }
}

TEST_F(ScriptCopying, TheFormsFollowTheSlotsAfterARefresh) {
    DeviceFinderWindow& w = open_window();
    emulated::machine::set_hardware_id(12, {});
    w.refresh_lists();
    QMenu* scripts = script_menu(w, 14);
    ASSERT_NE(scripts, nullptr);
    scripts->actions()[1]->trigger();
    close_menus();
    // The lower slot of the same handle is gone: the instance is 1 again.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("AHI.GetMouseIdFromHandle(\"HID\\VID_046D&PID_C52B&MI_01&Col01\")"));
    scripts = script_menu(w, 12);
    ASSERT_NE(scripts, nullptr);
    for (QAction* entry : scripts->actions()) EXPECT_FALSE(entry->isEnabled());
    close_menus();
}

}  // namespace
