#pragma once
// What the registry shows of the driver's installation: its two kernel
// services and their names in the two classes' upper filters. Only read:
// nothing is repaired or written.

#include <string>
#include <vector>

struct driver_installation {
    bool keyboard_service = false;  // Services\keyboard, whose ImagePath names keyboard.sys
    bool mouse_service = false;     // Services\mouse, whose ImagePath names mouse.sys
    bool keyboard_filter = false;   // "keyboard" in the keyboard class's UpperFilters
    bool mouse_filter = false;      // "mouse" in the mouse class's UpperFilters
};

enum class driver_state {
    running,
    not_installed,
    installed_not_running,
    incomplete,
    failing,  // there (a slot's file opens, or the failure is not of missing names), and it does not work
};

enum class installation_part { keyboard_service, mouse_service, keyboard_filter, mouse_filter };

driver_installation read_driver_installation();

// Whether a service's ImagePath ends in this file name, after a backslash or
// alone. Windows compares file and service names as it does hardware IDs.
bool image_path_names(const std::u16string& image_path, const std::u16string& file_name);

// Running whenever the slot files open; otherwise the registry tells: every
// part there is installed, none is not installed, anything between is incomplete.
driver_state driver_state_of(const driver_installation& installation, bool slots_open);

// The parts the registry lacks, in the order of installation_part.
std::vector<installation_part> missing_parts(const driver_installation& installation);
