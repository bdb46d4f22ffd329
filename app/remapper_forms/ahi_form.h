#pragma once
// AutoHotInterception's calls that find a device, as an AutoHotkey v2 script
// writes them. Its IDs are the driver's own 1–20; the instance picks among
// devices that give the same handle or the same VID and PID, and is written
// only when it is above 1.

#include <cstdint>
#include <optional>
#include <string>

// AHI.GetKeyboardIdFromHandle("ACPI\PNP0303") or
// AHI.GetMouseIdFromHandle("HID\VID_046D&PID_C52B&MI_01&Col01", 2), with ",
// ` and ; escaped as `", `` and `;. None for a handle that cannot be typed: empty,
// beginning with a byte-order mark, or holding a control character or half of
// a surrogate pair.
std::optional<std::u16string> ahi_handle_call(bool keyboard, const std::u16string& handle, int instance);

// AHI.GetKeyboardId(0x046D, 0xC31C) or AHI.GetMouseId(0x046D, 0xC52B, 2).
std::u16string ahi_vid_pid_call(bool keyboard, std::uint16_t vid, std::uint16_t pid, int instance);
