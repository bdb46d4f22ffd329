// The inventory against whatever machine it runs on: hardware IDs from the
// driver's slots, descriptions from the registry.
#include <gtest/gtest.h>

#include "context.h"
#include "inventory.h"
#include "outside_world.h"
#include "unicode_text.h"

namespace {

constexpr std::uint32_t REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4, REG_MULTI_SZ = 7;

outside::bytes utf16le(const std::u32string& text, bool terminated = true) {
    outside::bytes out;
    for (char16_t unit : to_utf16(text)) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    if (terminated) out.insert(out.end(), {0, 0});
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
    EXPECT_EQ(kbs[3].text, U"Device 3 \u2014 VID/PID ?\n?\n");
    EXPECT_EQ(ms[9].text, U"Device 19 \u2014 VID/PID ?\n?\n");
    EXPECT_EQ(kbs[3].hwid, U"");
}

TEST_F(Inventory, LabelOfADeviceWithoutRegistryEntry) {
    outside::setup machine;
    machine.hardware_ids[12] = utf16le(U"HID\\VID_1a2b&PID_3c4d&MI_01");
    start(machine);
    const auto entries = all_entries();
    EXPECT_EQ(entries[12].hwid, U"HID\\VID_1a2b&PID_3c4d&MI_01");
    EXPECT_EQ(entries[12].text, U"Device 12 \u2014 VID_1A2B PID_3C4D\n?\nHID\\VID_1a2b&PID_3c4d&MI_01");
}

TEST_F(Inventory, DuplicatesAreMarkedAcrossKeyboardAndMouseSlots) {
    outside::setup machine;
    const std::u32string shared = U"HID\\VID_1532&PID_0084&MI_01\\8&1d&0&0000";
    machine.hardware_ids[4] = utf16le(shared);
    machine.hardware_ids[15] = utf16le(U"  " + shared);  // the same text once cleaned
    machine.hardware_ids[5] = utf16le(U"HID\\VID_1532&PID_0084&MI_00");
    // Two IDs run together by the NUL removal, reported by two slots.
    const outside::bytes multi = [] {
        outside::bytes b = utf16le(U"HID\\VID_046D&PID_C31C&MI_00");
        const outside::bytes second = utf16le(U"HID_DEVICE");
        b.insert(b.end(), second.begin(), second.end());
        b.insert(b.end(), {0, 0});
        return b;
    }();
    machine.hardware_ids[1] = multi;
    machine.hardware_ids[2] = multi;
    start(machine);
    const auto entries = all_entries();
    const auto first_line = [](const device_entry& e) { return e.text.substr(0, e.text.find(U'\n')); };
    EXPECT_EQ(first_line(entries[4]), U"Device 4 \u2014 VID_1532 PID_0084 (dup)");
    EXPECT_EQ(first_line(entries[15]), U"Device 15 \u2014 VID_1532 PID_0084 (dup)");
    EXPECT_EQ(entries[5].text.find(U"(dup)"), std::u32string::npos);
    EXPECT_EQ(entries[1].hwid, U"HID\\VID_046D&PID_C31C&MI_00HID_DEVICE");
    EXPECT_NE(entries[2].text.find(U" (dup)\n"), std::u32string::npos);
    for (int empty : {0, 3, 19}) EXPECT_EQ(entries[static_cast<std::size_t>(empty)].text.find(U"(dup)"), std::u32string::npos);
}

TEST_F(Inventory, LongHardwareIdsAreShortenedByCodePoint) {
    const std::u32string exactly_62 = U"HID\\" + std::u32string(58, U'x');
    const std::u32string astral_63 = U"HID\\" + std::u32string(59, U'\U0001F5B1');
    outside::setup machine;
    machine.hardware_ids[0] = utf16le(exactly_62);
    machine.hardware_ids[1] = utf16le(exactly_62 + U"y");
    machine.hardware_ids[2] = utf16le(astral_63);
    start(machine);
    const auto entries = all_entries();
    const auto third_line = [](const device_entry& e) { return e.text.substr(e.text.rfind(U'\n') + 1); };
    EXPECT_EQ(third_line(entries[0]), exactly_62);
    EXPECT_EQ(third_line(entries[1]), exactly_62 + U"...");
    EXPECT_EQ(third_line(entries[2]), astral_63.substr(0, 62) + U"...");
    EXPECT_EQ(third_line(entries[2]).size(), 65u);
}

struct description_case {
    const char* what;
    std::vector<outside::registry_value> values;
    std::u32string description;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const description_case& c, std::ostream* out) { *out << c.what; }

class RegistryDescription : public Inventory, public ::testing::WithParamInterface<description_case> {};

const std::string KEY = "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_046D&PID_C31C&MI_00\\7&1a2b&0&0000";
const std::u32string HWID = U"HID\\VID_046D&PID_C31C&MI_00\\7&1a2b&0&0000\\extra";

outside::registry_value text(const char* name, const std::u32string& value, std::uint32_t type = REG_SZ,
                             bool terminated = true) {
    return {KEY, name, type, utf16le(value, terminated)};
}

TEST_P(RegistryDescription, ComesFromTheFirstNonBlankTextValue) {
    outside::setup machine;
    machine.registry = GetParam().values;
    start(machine);
    EXPECT_EQ(try_registry_desc(HWID), GetParam().description);
}

const std::u32string LONG_NAME = std::u32string(3000, U'ş') + U"\U0001F5B1 son";

INSTANTIATE_TEST_SUITE_P(
    Values, RegistryDescription,
    ::testing::Values(
        description_case{"no key", {}, U"?"},
        description_case{"friendly name", {text("FriendlyName", U"Logitech USB Keyboard")}, U"Logitech USB Keyboard"},
        description_case{"names ignore case", {text("friendlyname", U"Küçük harf")}, U"Küçük harf"},
        description_case{"blank friendly name falls to the description",
                         {text("FriendlyName", U" \t "), text("DeviceDesc", U"  HID Klavye Aygıtı \u3000")},
                         U"HID Klavye Aygıtı"},
        description_case{"multi-string friendly name is passed over",
                         {{KEY, "FriendlyName", REG_MULTI_SZ, utf16le(std::u32string(U"Çoklu\0", 6))}, text("DeviceDesc", U"Tek")},
                         U"Tek"},
        description_case{"number is passed over",
                         {{KEY, "FriendlyName", REG_DWORD, {1, 0, 0, 0}}, text("Mfg", U"Üretici")},
                         U"Üretici"},
        description_case{"binary is passed over", {{KEY, "DeviceDesc", REG_BINARY, utf16le(U"ikili")}}, U"?"},
        description_case{"expandable text is taken as stored",
                         {text("FriendlyName", U"%SystemRoot%\\fare", REG_EXPAND_SZ)}, U"%SystemRoot%\\fare"},
        description_case{"text without its NUL", {text("FriendlyName", U"Sonsuz", REG_SZ, false)}, U"Sonsuz"},
        description_case{"text up to its first NUL",
                         {{KEY, "FriendlyName", REG_SZ, utf16le(std::u32string(U"Bir\0iki", 7))}}, U"Bir"},
        description_case{"odd byte count ignores the last byte",
                         {{KEY, "FriendlyName", REG_SZ, {'O', 0, 'K', 0, 'X'}}}, U"OK"},
        description_case{"empty value", {{KEY, "FriendlyName", REG_SZ, {}}, text("DeviceDesc", U"Boş değil")},
                         U"Boş değil"},
        description_case{"value longer than any fixed buffer", {text("DeviceDesc", LONG_NAME)}, LONG_NAME},
        description_case{"all blank", {text("FriendlyName", U" "), text("DeviceDesc", U"\n"), text("Mfg", U"\u2003")},
                         U"?"}),
    [](const ::testing::TestParamInfo<description_case>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST_F(Inventory, LabelCarriesTheRegistryDescription) {
    outside::setup machine;
    machine.hardware_ids[11] = utf16le(U"HID\\VID_046D&PID_C31C&MI_00\\7&1a2b&0&0000");
    machine.registry = {text("FriendlyName", U"Razer DeathAdder V2")};
    start(machine);
    EXPECT_EQ(all_entries()[11].text,
              U"Device 11 \u2014 VID_046D PID_C31C\nRazer DeathAdder V2\nHID\\VID_046D&PID_C31C&MI_00\\7&1a2b&0&0000");
}

}  // namespace
