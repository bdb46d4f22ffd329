// Devices that come and go while the window is open: the lists refresh by
// themselves, once for a burst of reports, and never while a test listens.
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

#include "device_change_watch.h"
#include "gui_fixture.h"
#include "text_bytes.h"

namespace {

const QString DEVICES_CHANGED = u(u"\U0001F50C Cihazlar de\u011fi\u015fti, liste yenilendi");
constexpr std::uint32_t GET_HWID_CODE = 0x222200;

class DeviceChanges : public WithContext {
protected:
    // Hardware-ID queries since the recorder last forgot: forty a refresh.
    std::size_t hardware_id_queries() const {
        std::size_t queries = 0;
        for (const auto& call : recorded.exchanges()) queries += call.code == GET_HWID_CODE ? 1 : 0;
        return queries;
    }
    // Waits for the watch to speak, so that a refresh that should not come would have come.
    static bool watch_spoke(QSignalSpy& spy, int times) {
        return eventually([&] { return spy.count() >= times; });
    }
};

TEST_F(DeviceChanges, APlugAndAnUnplugRefreshTheListsOnceEach) {
    DeviceFinderWindow& w = open_window();
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    recorded.forget();
    emulated::machine::plug(3, utf16le(std::string("HID\\VID_1234&PID_5678\0", 23)));
    ASSERT_TRUE(watch_spoke(spoke, 1));
    EXPECT_EQ(w.status->text(), DEVICES_CHANGED);
    EXPECT_TRUE(w.kb_list->item(3)->text().startsWith(u(u"Device 3 \u2014 VID_1234 PID_5678")));
    EXPECT_EQ(hardware_id_queries(), 40u);

    recorded.forget();
    emulated::machine::plug(3, {});
    ASSERT_TRUE(watch_spoke(spoke, 2));
    EXPECT_EQ(w.kb_list->item(3)->text(), u(u"Device 3 \u2014 VID/PID ?\n?\n"));
    EXPECT_EQ(hardware_id_queries(), 40u);
}

TEST_F(DeviceChanges, ABurstOfReportsMakesOneRefresh) {
    DeviceFinderWindow& w = open_window();
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    recorded.forget();
    for (int slot : {12, 13, 14}) emulated::machine::plug(slot, utf16le(std::string("HID\\VID_0001&PID_0002\0", 23)));
    ASSERT_TRUE(watch_spoke(spoke, 1));
    EXPECT_EQ(spoke.count(), 1);
    EXPECT_EQ(hardware_id_queries(), 40u);
    EXPECT_NE(w.ms_list->item(4)->text().indexOf(QStringLiteral("(dup)")), -1);
}

TEST_F(DeviceChanges, AChangeDuringATestWaitsForItsEndAndTheSelectionStays) {
    DeviceFinderWindow& w = open_window();
    QSignalSpy spoke(w.findChild<DeviceChangeWatch*>(), &DeviceChangeWatch::changed);
    w.start_detect(QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually([&] { return w.status->text().contains(QStringLiteral("Dinleniyor")); }));
    recorded.forget();
    emulated::machine::plug(5, utf16le(std::string("HID\\VID_AAAA&PID_BBBB\0", 23)));
    ASSERT_TRUE(watch_spoke(spoke, 1));
    EXPECT_EQ(hardware_id_queries(), 0u);  // the context is the worker's: no query while it listens
    EXPECT_TRUE(w.status->text().contains(QStringLiteral("Dinleniyor")));

    emulated::machine::arrive(5, key_press());
    ASSERT_TRUE(eventually([&] { return w.status->text() == DEVICES_CHANGED; }));
    EXPECT_EQ(w.selected_keyboard_id, 5);
    EXPECT_EQ(w.kb_list->currentRow(), 5);
    EXPECT_TRUE(w.kb_list->item(5)->text().startsWith(u(u"Device 5 \u2014 VID_AAAA PID_BBBB")));
    EXPECT_EQ(hardware_id_queries(), 40u);

    // The selected device leaves: still selected by its number, on an empty row.
    recorded.forget();
    emulated::machine::plug(5, {});
    ASSERT_TRUE(watch_spoke(spoke, 2));
    EXPECT_EQ(w.selected_keyboard_id, 5);
    EXPECT_EQ(w.kb_list->currentRow(), 5);
    EXPECT_EQ(w.kb_list->item(5)->text(), u(u"Device 5 \u2014 VID/PID ?\n?\n"));
    EXPECT_EQ(hardware_id_queries(), 40u);
}

}  // namespace
