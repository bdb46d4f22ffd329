// The inventory against whatever machine it runs on: hardware IDs from the
// driver's slots, descriptions from the registry.
#include <gtest/gtest.h>

#include "context/context.h"
#include "inventory/hardware_id_list.h"
#include "inventory/inventory.h"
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

// A hardware-ID list as a driver replies it, or as a REG_MULTI_SZ value holds it.
outside::bytes multi_string(const std::vector<std::u16string>& ids) {
    std::u16string text;
    for (const std::u16string& id : ids) text += id + u'\0';
    return utf::utf16le_bytes(text + u'\0');
}

// Real replies name no Enum key by their first three parts: the description
// comes from the device instance that holds the first ID of the list.
TEST_F(Inventory, ADescriptionIsFoundThroughTheDeviceTree) {
    const std::vector<std::u16string> mouse = {u"HID\\VID_046D&PID_C52B&REV_1211&MI_01&Col01",
                                               u"HID\\VID_046D&PID_C52B&MI_01&Col01", u"HID\\VID_046D&UP:0001_U:0002",
                                               u"HID_DEVICE"};
    const std::string enum_key = "SYSTEM\\CurrentControlSet\\Enum\\";
    const std::string mouse_key = enum_key + "HID\\VID_046D&PID_C52B&MI_01&Col01\\7&2a8b1f3c&0&0000";
    const std::string keyboard_key = enum_key + "ACPI\\PNP0303\\4&2f94427b&0";
    const outside::bytes mouse_class = stored(u"{4d36e96f-e325-11ce-bfc1-08002be10318}");
    const outside::bytes keyboard_class = stored(u"{4d36e96b-e325-11ce-bfc1-08002be10318}");
    outside::setup machine;
    machine.hardware_ids[12] = multi_string(mouse);
    machine.hardware_ids[3] = multi_string({u"ACPI\\PNP0303", u"*PNP0303"});
    machine.hardware_ids[5] = multi_string({u"HID\\VID_9999&PID_0001", u"HID_DEVICE"});  // no instance holds it
    machine.registry = {
        // The instance's list in another case: IDs compare without regard to it.
        {mouse_key, "HardwareID", REG_MULTI_SZ,
         multi_string({u"HID\\VID_046D&PID_C52B&REV_1211&MI_01&COL01", u"HID\\VID_046D&PID_C52B&MI_01&COL01"})},
        {mouse_key, "DeviceDesc", REG_SZ, stored(u"@msmouse.inf,%hid.mousedevice%;HID-compliant mouse")},
        {mouse_key, "ClassGUID", REG_SZ, mouse_class},
        // The list holds the slot's first ID further down, and only a maker's name is there.
        {keyboard_key, "HardwareID", REG_MULTI_SZ,
         multi_string({u"ACPI\\VEN_PNP&DEV_0303", u"ACPI\\PNP0303", u"*PNP0303"})},
        {keyboard_key, "FriendlyName", REG_SZ, stored(u"   ")},
        {keyboard_key, "Mfg", REG_SZ, stored(u"@keyboard.inf,%std-keyboards%;(Standart klavyeler)")},
        {keyboard_key, "ClassGUID", REG_SZ, keyboard_class},
    };
    start(machine);
    const auto entries = all_entries();
    std::u16string run_together;
    for (const std::u16string& id : mouse) run_together += id;
    EXPECT_EQ(entries[12].text, u"Device 12 \u2014 VID_046D PID_C52B\nHID-compliant mouse\n" +
                                    std::u16string(utf::first_code_points(run_together, 62)) + u"...");
    EXPECT_EQ(entries[12].hardware_ids, mouse);
    EXPECT_TRUE(same_hardware_id(entries[12].description_source, u"HID\\VID_046D&PID_C52B&MI_01&Col01\\7&2a8b1f3c&0&0000"));
    EXPECT_EQ(entries[3].text, u"Device 3 \u2014 VID/PID ?\n(Standart klavyeler)\nACPI\\PNP0303*PNP0303");
    EXPECT_TRUE(same_hardware_id(entries[3].description_source, u"ACPI\\PNP0303\\4&2f94427b&0"));
    EXPECT_EQ(entries[5].text.substr(0, entries[5].text.rfind(u'\n')), u"Device 5 \u2014 VID_9999 PID_0001\n?");
    EXPECT_EQ(entries[5].description_source, u"");
    EXPECT_EQ(entries[0].hardware_ids, std::vector<std::u16string>{});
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
