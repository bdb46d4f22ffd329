// The inventory against whatever machine it runs on: hardware IDs from the
// driver's slots, descriptions from the registry.
#include <gtest/gtest.h>

#include "context.h"
#include "inventory.h"
#include "outside_world.h"
#include "utf.h"

namespace {

using namespace std::string_literals;

constexpr std::uint32_t REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4, REG_MULTI_SZ = 7;

// A string as the driver and the registry keep it: UTF-16LE ended by a NUL.
outside::bytes stored(const std::u16string& text) { return utf::utf16le_bytes(text + u'\0'); }

std::u16string repeated(const std::u16string& text, std::size_t times) {
    std::u16string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Runs the inventory over a machine whose slots answer as given.
class Inventory : public ::testing::Test {
protected:
    void start(const outside::setup& machine) {
        outside::reset(machine);
        context = std::make_unique<interception>();
    }
    void TearDown() override {
        if (context) context->_destroy_context();
        context.reset();
        EXPECT_EQ(outside::open_handles(), 0);
    }
    static std::vector<device_entry> all_entries() {
        auto [kbs, ms] = enumerate_devices();
        kbs.insert(kbs.end(), ms.begin(), ms.end());
        return kbs;
    }
};

TEST_F(Inventory, ListsEverySlotEvenWithoutDevices) {
    start({});
    const auto [kbs, ms] = enumerate_devices();
    ASSERT_EQ(kbs.size(), 10u);
    ASSERT_EQ(ms.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(kbs[static_cast<std::size_t>(i)].dev_id, i);
        EXPECT_EQ(ms[static_cast<std::size_t>(i)].dev_id, 10 + i);
    }
    EXPECT_EQ(kbs[3].text, u"Device 3 \u2014 VID/PID ?\n?\n");
    EXPECT_EQ(ms[9].text, u"Device 19 \u2014 VID/PID ?\n?\n");
    EXPECT_EQ(kbs[3].hwid, u"");
}

TEST_F(Inventory, LabelOfADeviceWithoutRegistryEntry) {
    outside::setup machine;
    machine.hardware_ids[12] = stored(u"HID\\VID_1a2b&PID_3c4d&MI_01");
    start(machine);
    const auto entries = all_entries();
    EXPECT_EQ(entries[12].hwid, u"HID\\VID_1a2b&PID_3c4d&MI_01");
    EXPECT_EQ(entries[12].text, u"Device 12 \u2014 VID_1A2B PID_3C4D\n?\nHID\\VID_1a2b&PID_3c4d&MI_01");
}

TEST_F(Inventory, DuplicatesAreMarkedAcrossKeyboardAndMouseSlots) {
    outside::setup machine;
    const std::u16string shared = u"HID\\VID_1532&PID_0084&MI_01\\8&1d&0&0000";
    machine.hardware_ids[4] = stored(shared);
    machine.hardware_ids[15] = stored(u"  " + shared);  // the same text once cleaned
    machine.hardware_ids[5] = stored(u"HID\\VID_1532&PID_0084&MI_00");
    // Two IDs run together by the NUL removal, reported by two slots.
    const outside::bytes multi = [] {
        outside::bytes b = stored(u"HID\\VID_046D&PID_C31C&MI_00");
        const outside::bytes second = stored(u"HID_DEVICE");
        b.insert(b.end(), second.begin(), second.end());
        b.insert(b.end(), {0, 0});
        return b;
    }();
    machine.hardware_ids[1] = multi;
    machine.hardware_ids[2] = multi;
    start(machine);
    const auto entries = all_entries();
    const auto first_line = [](const device_entry& e) { return e.text.substr(0, e.text.find(u'\n')); };
    EXPECT_EQ(first_line(entries[4]), u"Device 4 \u2014 VID_1532 PID_0084 (dup)");
    EXPECT_EQ(first_line(entries[15]), u"Device 15 \u2014 VID_1532 PID_0084 (dup)");
    EXPECT_EQ(entries[5].text.find(u"(dup)"), std::u16string::npos);
    EXPECT_EQ(entries[1].hwid, u"HID\\VID_046D&PID_C31C&MI_00HID_DEVICE");
    EXPECT_NE(entries[2].text.find(u" (dup)\n"), std::u16string::npos);
    for (int empty : {0, 3, 19}) EXPECT_EQ(entries[static_cast<std::size_t>(empty)].text.find(u"(dup)"), std::u16string::npos);
}

TEST_F(Inventory, LongHardwareIdsAreShortenedByCodePoint) {
    const std::u16string mouse = u"\U0001F5B1";  // one code point, two UTF-16 units
    const std::u16string exactly_62 = u"HID\\" + std::u16string(58, u'x');
    const std::u16string astral_63 = u"HID\\" + repeated(mouse, 59);
    outside::setup machine;
    machine.hardware_ids[0] = stored(exactly_62);
    machine.hardware_ids[1] = stored(exactly_62 + u"y");
    machine.hardware_ids[2] = stored(astral_63);
    start(machine);
    const auto entries = all_entries();
    const auto third_line = [](const device_entry& e) { return e.text.substr(e.text.rfind(u'\n') + 1); };
    EXPECT_EQ(third_line(entries[0]), exactly_62);
    EXPECT_EQ(third_line(entries[1]), exactly_62 + u"...");
    EXPECT_EQ(third_line(entries[2]), u"HID\\" + repeated(mouse, 58) + u"...");
    EXPECT_EQ(utf::code_point_count(third_line(entries[2])), 65u);
}

struct description_case {
    const char* what;
    std::vector<outside::registry_value> values;
    std::u16string description;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const description_case& c, std::ostream* out) { *out << c.what; }

class RegistryDescription : public Inventory, public ::testing::WithParamInterface<description_case> {};

const std::string KEY = "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_046D&PID_C31C&MI_00\\7&1a2b&0&0000";
const std::u16string HWID = u"HID\\VID_046D&PID_C31C&MI_00\\7&1a2b&0&0000\\extra";

outside::registry_value text(const char* name, const std::u16string& value, std::uint32_t type = REG_SZ) {
    return {KEY, name, type, stored(value)};
}

TEST_P(RegistryDescription, ComesFromTheFirstNonBlankTextValue) {
    outside::setup machine;
    machine.registry = GetParam().values;
    start(machine);
    EXPECT_EQ(try_registry_desc(HWID), GetParam().description);
}

const std::u16string LONG_NAME = std::u16string(3000, u'ş') + u"\U0001F5B1 son";

INSTANTIATE_TEST_SUITE_P(
    Values, RegistryDescription,
    ::testing::Values(
        description_case{"no key", {}, u"?"},
        description_case{"friendly name", {text("FriendlyName", u"Logitech USB Keyboard")}, u"Logitech USB Keyboard"},
        description_case{"names ignore case", {text("friendlyname", u"Küçük harf")}, u"Küçük harf"},
        description_case{"blank friendly name falls to the description",
                         {text("FriendlyName", u" \t "), text("DeviceDesc", u"  HID Klavye Aygıtı \u3000")},
                         u"HID Klavye Aygıtı"},
        description_case{"multi-string friendly name is passed over",
                         {{KEY, "FriendlyName", REG_MULTI_SZ, stored(u"Çoklu\0"s)}, text("DeviceDesc", u"Tek")},
                         u"Tek"},
        description_case{"number is passed over",
                         {{KEY, "FriendlyName", REG_DWORD, {1, 0, 0, 0}}, text("Mfg", u"Üretici")},
                         u"Üretici"},
        description_case{"binary is passed over", {{KEY, "DeviceDesc", REG_BINARY, stored(u"ikili")}}, u"?"},
        description_case{"expandable text is taken as stored",
                         {text("FriendlyName", u"%SystemRoot%\\fare", REG_EXPAND_SZ)}, u"%SystemRoot%\\fare"},
        description_case{"text without its NUL",
                         {{KEY, "FriendlyName", REG_SZ, utf::utf16le_bytes(u"Sonsuz")}}, u"Sonsuz"},
        description_case{"text up to its first NUL",
                         {{KEY, "FriendlyName", REG_SZ, stored(u"Bir\0iki"s)}}, u"Bir"},
        description_case{"odd byte count ignores the last byte",
                         {{KEY, "FriendlyName", REG_SZ, {'O', 0, 'K', 0, 'X'}}}, u"OK"},
        description_case{"empty value", {{KEY, "FriendlyName", REG_SZ, {}}, text("DeviceDesc", u"Boş değil")},
                         u"Boş değil"},
        description_case{"value longer than any fixed buffer", {text("DeviceDesc", LONG_NAME)}, LONG_NAME},
        description_case{"all blank", {text("FriendlyName", u" "), text("DeviceDesc", u"\n"), text("Mfg", u"\u2003")},
                         u"?"}),
    [](const ::testing::TestParamInfo<description_case>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST_F(Inventory, LabelCarriesTheRegistryDescription) {
    outside::setup machine;
    machine.hardware_ids[11] = stored(u"HID\\VID_046D&PID_C31C&MI_00\\7&1a2b&0&0000");
    machine.registry = {text("FriendlyName", u"Razer DeathAdder V2")};
    start(machine);
    EXPECT_EQ(all_entries()[11].text,
              u"Device 11 \u2014 VID_046D PID_C31C\nRazer DeathAdder V2\nHID\\VID_046D&PID_C31C&MI_00\\7&1a2b&0&0000");
}

}  // namespace
