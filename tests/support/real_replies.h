#pragma once
// Hardware-ID replies as drivers give them for real devices, and the odd ones
// a remapper's form must either take whole or refuse.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "utf.h"

namespace real_replies {

using bytes = std::vector<std::uint8_t>;

// A list as Windows keeps one: each ID ended by a NUL, one more NUL after the last.
inline bytes multi(std::initializer_list<std::u16string> ids) {
    std::u16string text;
    for (const std::u16string& id : ids) text += id + u'\0';
    text += u'\0';
    return utf::utf16le_bytes(text);
}

inline bytes joined(bytes first, const bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

inline const bytes PS2_KEYBOARD = multi({u"ACPI\\PNP0303", u"*PNP0303"});
// A USB receiver: its keyboard interface, and its mouse interface.
inline const bytes RECEIVER_KEYBOARD =
    multi({u"HID\\VID_046D&PID_C52B&REV_1211&MI_00", u"HID\\VID_046D&PID_C52B&MI_00", u"HID_DEVICE_SYSTEM_KEYBOARD",
           u"HID_DEVICE"});
inline const bytes RECEIVER_CONSUMER_KEYS =
    multi({u"HID\\VID_046D&PID_C52B&MI_02&Col01", u"HID_DEVICE_UP:000C_U:0001", u"HID_DEVICE"});
inline const bytes RECEIVER_MOUSE =
    multi({u"HID\\VID_046D&PID_C52B&MI_01&Col01", u"HID_DEVICE_SYSTEM_MOUSE", u"HID_DEVICE"});
inline const bytes BLUETOOTH_MOUSE =
    multi({u"BTHENUM\\{00001124-0000-1000-8000-00805f9b34fb}_VID&0002046d_PID&b016", u"HID_DEVICE_SYSTEM_MOUSE"});
inline const bytes USB_KEYBOARD = multi({u"HID\\VID_046D&PID_C31C&REV_6400&MI_00", u"HID\\VID_046D&PID_C31C&MI_00"});
// The same keyboard's reply behind a little-endian or a big-endian byte-order mark.
inline const bytes MARKED_KEYBOARD = joined({0xFF, 0xFE}, USB_KEYBOARD);
inline bytes big_endian_marked_keyboard() {
    bytes swapped = USB_KEYBOARD;
    for (std::size_t at = 0; at + 1 < swapped.size(); at += 2) std::swap(swapped[at], swapped[at + 1]);
    return joined({0xFE, 0xFF}, swapped);
}
// An odd length: a last byte that runs into the first ID, and one after its NUL.
inline const bytes ODD_UNENDED = {0x41, 0, 0x42};
inline const bytes ODD_AFTER_THE_FIRST_ID = joined(multi({u"ACPI\\PNP0303"}), {0x2A});

// The keyboard's list with `extra` more IDs, 68 bytes each with its NUL:
// 8 make 602 bytes (over 500, under 1,024), 15 make 1,078 (over 1,024).
inline bytes long_list(int extra) {
    std::u16string text = u"HID\\VID_046D&PID_C31C&MI_00";
    text += u'\0';
    for (int i = 0; i < extra; ++i) {
        text += u"HID\\VID_046D&PID_C31C&EXTRA_" + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u"1234";
        text += u'\0';
    }
    text += u'\0';
    return utf::utf16le_bytes(text);
}

// The keyboard's first ID and one long ID after it, exactly `size` bytes in
// all (at least 62); an odd size ends in a stray byte after the list.
inline bytes keyboard_list_of_size(std::size_t size) {
    const std::size_t even = size - size % 2;
    std::u16string text = u"HID\\VID_046D&PID_C31C&MI_00";
    text += u'\0';
    const std::size_t filler = even / 2 - text.size() - 2;
    for (std::size_t i = 0; i < filler; ++i) text += static_cast<char16_t>(u'A' + i % 26);
    text += u'\0';
    text += u'\0';
    bytes reply = utf::utf16le_bytes(text);
    if (size % 2 != 0) reply.push_back(0x2A);
    return reply;
}

}  // namespace real_replies
