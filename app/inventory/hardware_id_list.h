#pragma once
// A device's hardware-ID list, most specific first, as the driver replies it
// and as a device instance's HardwareID value holds it: strings ended by NUL.

#include <string>
#include <vector>

// Split at every NUL, each piece trimmed, empty pieces dropped.
std::vector<std::u16string> hardware_id_list(const std::u16string& text);

// Whether two hardware IDs name the same, as Windows compares them: ASCII
// letters without regard to case, everything else exactly.
bool same_hardware_id(const std::u16string& one, const std::u16string& other);

// The ID with its ASCII letters in upper case: equal for IDs that are the same.
std::u16string folded_hardware_id(std::u16string id);
